#pragma once
// The process's memory as /proc/self/status tells it, for the benchmarks'
// peak-memory counters.

#include <fstream>
#include <string>

namespace bench {

// A line of /proc/self/status in kB ("VmHWM", "VmRSS"); -1 when missing.
inline long statusKb(const std::string& name) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(name + ":", 0) == 0) return std::stol(line.substr(name.size() + 1));
    return -1;
}

// Sets the peak resident memory back to what the process holds now.
inline void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

}  // namespace bench
