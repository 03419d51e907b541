#pragma once

namespace web {

// The progress store's file lives on IDBFS, which the page mounts and loads
// from IndexedDB before the game starts (or, when IndexedDB is refused or
// another tab holds the progress, leaves in memory and tells the player).
// Each committed write asks the page to copy the files back to IndexedDB.
void keepProgressInIndexedDb();

} // namespace web
