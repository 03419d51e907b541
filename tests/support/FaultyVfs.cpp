/*
 * Puts a shim between SQLite and its default file layer, so that tests can make writes or opens
 * fail, make files read-only, or kill the process at a chosen operation. SQLite calls the shim's
 * functions, which consult one shared set of faults and then forward to the real layer. The
 * constructor installs the shim as the default and the destructor restores the real one, so
 * databases must be opened and closed within the object's lifetime. Only one such object may exist
 * at a time, as a second would take the shim for the real layer.
 */
#include "support/FaultyVfs.h"

#include <sqlite3.h>

#include <csignal>
#include <cstring>
#include <string>

#include <unistd.h>

namespace testsupport {
namespace {

// The default values mean no fault, so assigning a fresh Faults switches everything off and also
// sets the operation count back to 0.
struct Faults {
    int writeCode = SQLITE_OK;
    int writeAfter = 0;
    std::string writeSuffix;
    int openCode = SQLITE_OK;
    std::string openSuffix;
    bool writeProtect = false;
    std::string writeProtectSuffix;
    int killAt = 0;
    int operations = 0;
};

Faults& faults() {
    static Faults f;
    return f;
}

sqlite3_vfs* realVfs = nullptr;
sqlite3_vfs shimVfs;

// SQLite sees only the base, which must stay the first member for the casts between the two types
// to work. The real layer's file object follows directly behind this struct in the same block.
struct ShimFile {
    sqlite3_file base;
    sqlite3_file* real;
    std::string* name;
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f)->real; }

bool endsWith(const std::string& text, const std::string& suffix) {
    // An empty suffix matches every name, so a fault set with one applies to all files.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Counts a changing operation; kills or fails it when told to.
int changing(sqlite3_file* f) {
    Faults& x = faults();
    ++x.operations;
    // SIGKILL cannot be caught, so no destructor or flush runs and the files stay as a sudden
    // crash would leave them. The operation that reaches the count is not carried out.
    if (x.killAt > 0 && x.operations >= x.killAt) {
        std::raise(SIGKILL);
        _exit(137);
    }
    const std::string& name = *reinterpret_cast<ShimFile*>(f)->name;
    if (x.writeCode != SQLITE_OK && endsWith(name, x.writeSuffix)) {
        // Only operations on matching files use up the allowance. With writeAfter at 2, two of
        // them succeed and the third fails, as does each one after it until the faults are
        // changed.
        if (x.writeAfter > 0) {
            --x.writeAfter;
        } else {
            return x.writeCode;
        }
    }
    return SQLITE_OK;
}

int shimClose(sqlite3_file* f) {
    auto* shim = reinterpret_cast<ShimFile*>(f);
    const int rc = shim->real->pMethods->xClose(shim->real);
    // SQLite owns the memory of the file object itself, so only the separately allocated name is
    // freed here.
    delete shim->name;
    shim->name = nullptr;
    return rc;
}
int shimRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), b, n, o); }
int shimWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    // Write, truncate and sync ask changing() first, so an injected failure leaves the real file
    // untouched.
    if (const int rc = changing(f); rc != SQLITE_OK) return rc;
    return real(f)->pMethods->xWrite(real(f), b, n, o);
}
int shimTruncate(sqlite3_file* f, sqlite3_int64 size) {
    if (const int rc = changing(f); rc != SQLITE_OK) return rc;
    return real(f)->pMethods->xTruncate(real(f), size);
}
int shimSync(sqlite3_file* f, int flags) {
    if (const int rc = changing(f); rc != SQLITE_OK) return rc;
    return real(f)->pMethods->xSync(real(f), flags);
}
int shimFileSize(sqlite3_file* f, sqlite3_int64* s) { return real(f)->pMethods->xFileSize(real(f), s); }
int shimLock(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
int shimUnlock(sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
int shimCheckReservedLock(sqlite3_file* f, int* r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); }
int shimFileControl(sqlite3_file* f, int op, void* a) { return real(f)->pMethods->xFileControl(real(f), op, a); }
int shimSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int shimDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int shimShmMap(sqlite3_file* f, int i, int sz, int ext, void volatile** p) {
    return real(f)->pMethods->xShmMap(real(f), i, sz, ext, p);
}
int shimShmLock(sqlite3_file* f, int o, int n, int fl) { return real(f)->pMethods->xShmLock(real(f), o, n, fl); }
void shimShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int shimShmUnmap(sqlite3_file* f, int del) { return real(f)->pMethods->xShmUnmap(real(f), del); }
int shimFetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return real(f)->pMethods->xFetch(real(f), o, n, p); }
int shimUnfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return real(f)->pMethods->xUnfetch(real(f), o, p); }

// Version 3 tells SQLite that the shared memory and fetch functions are present too, which
// write-ahead logging and memory mapping use.
const sqlite3_io_methods shimMethods = {
    3,
    shimClose,
    shimRead,
    shimWrite,
    shimTruncate,
    shimSync,
    shimFileSize,
    shimLock,
    shimUnlock,
    shimCheckReservedLock,
    shimFileControl,
    shimSectorSize,
    shimDeviceCharacteristics,
    shimShmMap,
    shimShmLock,
    shimShmBarrier,
    shimShmUnmap,
    shimFetch,
    shimUnfetch,
};

int shimOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* shim = reinterpret_cast<ShimFile*>(f);
    // SQLite calls xClose after a failed open only if pMethods is set. Clearing it first means an
    // early return below leaves nothing to close.
    shim->base.pMethods = nullptr;
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    shim->name = nullptr;
    // SQLite passes a null name for temporary files, which counts as an empty string here.
    const std::string fileName = name != nullptr ? name : "";
    const Faults& x = faults();
    if (x.openCode != SQLITE_OK && endsWith(fileName, x.openSuffix)) return x.openCode;
    if (x.writeProtect && endsWith(fileName, x.writeProtectSuffix) && (flags & SQLITE_OPEN_READWRITE) != 0) {
        // What the system's own file layer does when the file's mode refuses writing.
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    const int rc = realVfs->xOpen(realVfs, name, shim->real, flags, outFlags);
    // The real layer's methods decide, not rc: if they are set, even a failed open will be
    // followed by xClose, which then needs the shim's methods and frees the name.
    if (shim->real->pMethods == nullptr) return rc;
    shim->name = new std::string(fileName);
    shim->base.pMethods = &shimMethods;
    return rc;
}

// Deletions bypass changing(), so they are neither counted nor made to fail.
int shimDelete(sqlite3_vfs*, const char* n, int s) { return realVfs->xDelete(realVfs, n, s); }
int shimAccess(sqlite3_vfs*, const char* n, int fl, int* r) { return realVfs->xAccess(realVfs, n, fl, r); }
int shimFullPathname(sqlite3_vfs*, const char* n, int size, char* out) {
    return realVfs->xFullPathname(realVfs, n, size, out);
}
void* shimDlOpen(sqlite3_vfs*, const char* n) { return realVfs->xDlOpen(realVfs, n); }
void shimDlError(sqlite3_vfs*, int n, char* m) { realVfs->xDlError(realVfs, n, m); }
void (*shimDlSym(sqlite3_vfs*, void* h, const char* s))(void) { return realVfs->xDlSym(realVfs, h, s); }
void shimDlClose(sqlite3_vfs*, void* h) { realVfs->xDlClose(realVfs, h); }
int shimRandomness(sqlite3_vfs*, int n, char* out) { return realVfs->xRandomness(realVfs, n, out); }
int shimSleep(sqlite3_vfs*, int us) { return realVfs->xSleep(realVfs, us); }
int shimCurrentTime(sqlite3_vfs*, double* t) { return realVfs->xCurrentTime(realVfs, t); }
int shimGetLastError(sqlite3_vfs*, int n, char* m) { return realVfs->xGetLastError(realVfs, n, m); }
int shimCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* t) { return realVfs->xCurrentTimeInt64(realVfs, t); }

} // namespace

FaultyVfs::FaultyVfs() {
    sqlite3_initialize();
    // The default must be looked up before the shim is registered, or the shim would find itself.
    realVfs = sqlite3_vfs_find(nullptr);
    std::memset(&shimVfs, 0, sizeof shimVfs);
    // Version 2 ends with xCurrentTimeInt64, the last function filled in below.
    shimVfs.iVersion = 2;
    // SQLite allocates this many bytes for each open file: the shim's part followed by the real
    // layer's, which is where shimOpen places it.
    shimVfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + realVfs->szOsFile;
    shimVfs.mxPathname = realVfs->mxPathname;
    shimVfs.zName = "tessavo-faulty";
    shimVfs.xOpen = shimOpen;
    shimVfs.xDelete = shimDelete;
    shimVfs.xAccess = shimAccess;
    shimVfs.xFullPathname = shimFullPathname;
    shimVfs.xDlOpen = shimDlOpen;
    shimVfs.xDlError = shimDlError;
    shimVfs.xDlSym = shimDlSym;
    shimVfs.xDlClose = shimDlClose;
    shimVfs.xRandomness = shimRandomness;
    shimVfs.xSleep = shimSleep;
    shimVfs.xCurrentTime = shimCurrentTime;
    shimVfs.xGetLastError = shimGetLastError;
    shimVfs.xCurrentTimeInt64 = shimCurrentTimeInt64;
    clearFaults();
    sqlite3_vfs_register(&shimVfs, 1);
}

FaultyVfs::~FaultyVfs() {
    sqlite3_vfs_unregister(&shimVfs);
    // Registering the real layer again with 1 makes it the default for connections opened from now
    // on.
    sqlite3_vfs_register(realVfs, 1);
    clearFaults();
}

void FaultyVfs::failWrites(int code, int afterOps, std::string suffix) {
    faults().writeCode = code;
    faults().writeAfter = afterOps;
    faults().writeSuffix = std::move(suffix);
}

void FaultyVfs::failOpens(int code, std::string suffix) {
    faults().openCode = code;
    faults().openSuffix = std::move(suffix);
}

void FaultyVfs::writeProtect(std::string suffix) {
    faults().writeProtect = true;
    faults().writeProtectSuffix = std::move(suffix);
}

// The count is relative to now: after 10 operations, n = 3 sets killAt to 13, so two more go
// through and the third kills the process. An n that gives 0 or less leaves killing off.
void FaultyVfs::killAtOperation(int n) { faults().killAt = faults().operations + n; }

void FaultyVfs::clearFaults() { faults() = Faults{}; }

int FaultyVfs::operations() const { return faults().operations; }

} // namespace testsupport
