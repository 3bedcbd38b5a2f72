#pragma once
// Counts the syncs SQLite asks of the files it opens while a SyncCount is
// alive: for as long as it lives it is SQLite's default file system, passing
// every call on to the one it replaced. Connections opened before it keep
// the file system they were opened with.

#include <atomic>

namespace storetest {

class SyncCount {
public:
    SyncCount();
    ~SyncCount();
    SyncCount(const SyncCount&) = delete;
    SyncCount& operator=(const SyncCount&) = delete;

    // The syncs so far.
    int syncs() const;
};

}  // namespace storetest
