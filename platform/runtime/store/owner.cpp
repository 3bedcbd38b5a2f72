#include "runtime/store/owner.h"

#include <fstream>
#include <mutex>
#include <sstream>

#include <unistd.h>

namespace rt::store_detail {

namespace {

std::string readLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// Start time of a running process in clock ticks since boot (field 22 of its
// stat line), or -1 when there is no such process or it has ended (a zombie
// waiting for its parent).
int64_t startTime(int64_t pid) {
    std::string line = readLine("/proc/" + std::to_string(pid) + "/stat");
    std::size_t paren = line.rfind(')');
    if (paren == std::string::npos) return -1;
    std::istringstream rest(line.substr(paren + 1));
    std::string field;
    for (int i = 3; i <= 22 && rest >> field; ++i)
        if (i == 3 && (field == "Z" || field == "X")) return -1;
    return rest ? std::stoll(field) : -1;
}

}  // namespace

const ProcessIdentity& thisProcess() {
    // Looked up again after fork(): a child is a process of its own.
    static ProcessIdentity me;
    static std::mutex guard;
    std::lock_guard<std::mutex> lock(guard);
    if (me.pid != int64_t(::getpid())) {
        char host[256] = {};
        ::gethostname(host, sizeof host - 1);
        me.host = host;
        me.boot = readLine("/proc/sys/kernel/random/boot_id");
        me.pid = ::getpid();
        me.start = startTime(me.pid);
    }
    return me;
}

bool processAlive(const ProcessIdentity& who) {
    const ProcessIdentity& me = thisProcess();
    if (who.host != me.host) return true;
    if (who.boot != me.boot) return false;
    return startTime(who.pid) == who.start;
}

}  // namespace rt::store_detail
