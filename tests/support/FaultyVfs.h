#pragma once

// A SQLite file system that passes everything to the real one but can be told
// to fail (a full disk, a denied permission) or to kill the process at its
// n-th write, sync or truncate: what a hostile environment does to the store.

#include <string>

namespace testsupport {

class FaultyVfs {
public:
    // Installs itself as SQLite's default for its lifetime; faults start off.
    FaultyVfs();
    ~FaultyVfs();
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    // Writes, syncs and truncates of files whose name ends in `suffix` ("" for
    // all) fail with `code` (e.g. SQLITE_FULL) once `afterOps` more have passed.
    void failWrites(int code, int afterOps = 0, std::string suffix = "");
    // Opening a file whose name ends in `suffix` fails with `code`.
    void failOpens(int code, std::string suffix);
    // Files whose name ends in `suffix` open read-only, as for a file whose
    // mode refuses writing.
    void writeProtect(std::string suffix);
    // The `n`-th write, sync or truncate from now (1 is the next) kills the
    // process with SIGKILL before it happens.
    void killAtOperation(int n);
    void clearFaults();
    // Writes, syncs and truncates seen since the last clearFaults().
    int operations() const;
};

} // namespace testsupport
