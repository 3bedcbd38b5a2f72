#pragma once
// Who holds a transaction or a reserved number: a process, known by host,
// boot, process id and the process's start time (so a reused id is told
// apart). Internal to the store.

#include <cstdint>
#include <string>

namespace rt::store_detail {

struct ProcessIdentity {
    std::string host;
    std::string boot;
    int64_t pid = 0;
    int64_t start = 0;
};

const ProcessIdentity& thisProcess();
// False only when the process is known to be gone: same host, and another
// boot, no such process, or one started at another time. A process on
// another host is taken to be alive.
bool processAlive(const ProcessIdentity& who);

}  // namespace rt::store_detail
