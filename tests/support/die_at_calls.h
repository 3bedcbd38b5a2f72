#pragma once
// A run killed at an exact point of its way, for tests that fork it: the
// kernel kills the process the moment it makes one of the given system
// calls.

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

#include <cstddef>
#include <vector>

namespace vlmtest {

// From here on the kernel kills this process the moment it makes one of
// the system calls `calls`. False when the filter cannot be set.
inline bool dieAtCalls(const std::vector<long>& calls) {
    std::vector<sock_filter> filter{BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
    for (long call : calls) {
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<__u32>(call), 0, 1));
        filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS));
    }
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// The system calls of a write's rename into place.
inline std::vector<long> renameCalls() {
#ifdef SYS_rename
    return {SYS_rename, SYS_renameat, SYS_renameat2};
#else
    return {SYS_renameat, SYS_renameat2};
#endif
}

}  // namespace vlmtest
