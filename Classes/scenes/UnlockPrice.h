#pragma once

// What a locked song asks for: the player level that opens it on its own
// (songs 2N and 2N + 1 open at level N) or the notes that open it now.
// Songs 1 to 3 are never locked; the rule is meant for 4 to 25.
int unlockPlayerLevel(int level);
int unlockPrice(int level);
