/*
 * Puts a wrapper around SQLite's default file system that counts syncs and can fail those of
 * write-ahead logs. The constructor copies the default, replaces its open call and registers the
 * copy as the new default. Each file opened through it then carries this file's method table,
 * whose entries hand the call to the real file stored behind the wrapper. The counter, the failure
 * switch and both file system records are shared by the whole process, so two counts alive at once
 * would disturb each other. Connections should be closed before the count ends, since their files
 * still run through these methods.
 */
#include "support/sync_count.h"

#include <stdexcept>
#include <string_view>

#include <sqlite3.h>

namespace vlmtest {

namespace {

std::atomic<int> counted{0};
std::atomic<bool> failingLogs{false};
sqlite3_vfs* real = nullptr;
// SQLite keeps the address it is given at registration, so this record has static storage and
// outlives the constructor that fills it.
sqlite3_vfs counting;

// A file of the counting file system: its own methods, then the real file.
struct CountedFile {
    // Must stay the first member: SQLite knows the file only as an sqlite3_file pointer, and the
    // methods cast that pointer back to CountedFile.
    sqlite3_file base;
    bool log;
    // The real file lies directly after this struct, in the same block SQLite allocates from
    // szOsFile.
    sqlite3_file* of() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_file* realOf(sqlite3_file* f) { return reinterpret_cast<CountedFile*>(f)->of(); }

int close(sqlite3_file* f) { return realOf(f)->pMethods->xClose(realOf(f)); }
int read(sqlite3_file* f, void* b, int n, sqlite3_int64 at) { return realOf(f)->pMethods->xRead(realOf(f), b, n, at); }
int write(sqlite3_file* f, const void* b, int n, sqlite3_int64 at) {
    return realOf(f)->pMethods->xWrite(realOf(f), b, n, at);
}
int truncate(sqlite3_file* f, sqlite3_int64 size) { return realOf(f)->pMethods->xTruncate(realOf(f), size); }
int sync(sqlite3_file* f, int flags) {
    // Counted before the failure is decided, so a sync made to fail still adds one.
    ++counted;
    if (failingLogs && reinterpret_cast<CountedFile*>(f)->log) return SQLITE_IOERR_FSYNC;
    return realOf(f)->pMethods->xSync(realOf(f), flags);
}
int fileSize(sqlite3_file* f, sqlite3_int64* size) { return realOf(f)->pMethods->xFileSize(realOf(f), size); }
int lock(sqlite3_file* f, int level) { return realOf(f)->pMethods->xLock(realOf(f), level); }
int unlock(sqlite3_file* f, int level) { return realOf(f)->pMethods->xUnlock(realOf(f), level); }
int reserved(sqlite3_file* f, int* out) { return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out); }
int control(sqlite3_file* f, int op, void* arg) { return realOf(f)->pMethods->xFileControl(realOf(f), op, arg); }
int sectorSize(sqlite3_file* f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); }
int characteristics(sqlite3_file* f) { return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f)); }
int shmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return realOf(f)->pMethods->xShmMap(realOf(f), region, size, extend, out);
}
int shmLock(sqlite3_file* f, int offset, int n, int flags) {
    return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags);
}
void shmBarrier(sqlite3_file* f) { realOf(f)->pMethods->xShmBarrier(realOf(f)); }
int shmUnmap(sqlite3_file* f, int remove) { return realOf(f)->pMethods->xShmUnmap(realOf(f), remove); }
int fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
    return realOf(f)->pMethods->xFetch(realOf(f), at, n, out);
}
int unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return realOf(f)->pMethods->xUnfetch(realOf(f), at, p); }

// The 3 is the version of the method table; it tells SQLite that the shared memory entries, which
// a write-ahead log needs, and the fetch pair are filled in.
const sqlite3_io_methods methods = {3,       close,    read,     write,      truncate,   sync,
                                    fileSize, lock,    unlock,   reserved,   control,    sectorSize,
                                    characteristics, shmMap, shmLock, shmBarrier, shmUnmap, fetch,
                                    unfetch};

int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<CountedFile*>(f);
    // SQLite closes a file after a failed open if its methods are set, so they stay null until the
    // real open has succeeded.
    file->base.pMethods = nullptr;
    // SQLite passes a null name for temporary files; those count as no log.
    const std::string_view opened = name ? std::string_view(name) : std::string_view();
    file->log = opened.ends_with("-wal");
    int rc = real->xOpen(real, name, file->of(), flags, outFlags);
    if (rc == SQLITE_OK && file->of()->pMethods) file->base.pMethods = &methods;
    return rc;
}

}  // namespace

SyncCount::SyncCount() {
    real = sqlite3_vfs_find(nullptr);
    if (!real || real->iVersion < 2) throw std::runtime_error("no file system to count the syncs of");
    counting = *real;
    counting.zName = "vlm-sync-count";
    counting.pNext = nullptr;
    // Room for the wrapper plus the real file behind it; with less, the real open would write past
    // the block.
    counting.szOsFile = int(sizeof(CountedFile)) + real->szOsFile;
    counting.xOpen = open;
    counted = 0;
    failingLogs = false;
    if (sqlite3_vfs_register(&counting, 1) != SQLITE_OK) throw std::runtime_error("the sync count did not start");
}

// Unregisters the wrapper first, then registers the real file system again with 1, which makes it
// the default for later connections.
SyncCount::~SyncCount() {
    sqlite3_vfs_unregister(&counting);
    sqlite3_vfs_register(real, 1);
}

int SyncCount::syncs() const { return counted; }

void SyncCount::failLogSyncs(bool fail) { failingLogs = fail; }

}  // namespace vlmtest
