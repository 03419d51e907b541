#include "scenes/UnlockPrice.h"

namespace {

// Songs open in pairs from song 4 on; integer division pairs them.
int pairIndex(int level) { return (level - 4) / 2; }

} // namespace

int unlockPlayerLevel(int level) { return pairIndex(level) + 2; }

int unlockPrice(int level) { return pairIndex(level) * 24 + 100; }
