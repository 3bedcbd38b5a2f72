#pragma once
// Counts the syncs SQLite asks of the files it opens while a SyncCount is
// alive, and fails the syncs of their logs when asked to, as a disk that
// stopped answering would: for as long as it lives it is SQLite's default
// file system, passing every other call on to the one it replaced.
// Connections opened before it keep the file system they were opened with.

#include <atomic>

namespace vlmtest {

class SyncCount {
public:
    SyncCount();
    ~SyncCount();
    SyncCount(const SyncCount&) = delete;
    SyncCount& operator=(const SyncCount&) = delete;

    // The syncs so far.
    int syncs() const;
    // From now on (until set back), each sync of a database's log (its
    // "-wal" file) fails with SQLITE_IOERR_FSYNC and writes nothing.
    void failLogSyncs(bool fail);
};

}  // namespace vlmtest
