// Running another program: an argument vector handed to the kernel as it
// stands, never a command line for a shell.

#include <array>
#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "runtime/file_descriptor.h"
#include "runtime/files.h"
#include "runtime/program_to_end.h"

namespace rt {

namespace {

constexpr std::size_t kOutputKept = 4000;

// Starts the program in the thread's current folder; with `output`, its
// standard input reads nothing and its output and error output go to that
// descriptor.
pid_t spawn(const std::vector<std::string>& args, int output) {
    if (args.empty() || args[0].empty()) throw FileError("Cannot run a program without a name", EINVAL);
    for (const std::string& arg : args)
        if (arg.find('\0') != std::string::npos) throw FileError("Cannot run '" + args[0] + "'", EINVAL);

    const bool onPath = args[0].find_first_of("/\\") == std::string::npos;
    const std::string program = onPath ? args[0] : mapPath(args[0]);
    const std::string folder = currentFolder();
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (std::size_t i = 1; i < args.size(); ++i) argv.push_back(const_cast<char*>(args[i].c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int err = posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    if (!err && output >= 0) err = posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (!err && output >= 0) err = posix_spawn_file_actions_adddup2(&actions, output, 1);
    if (!err && output >= 0) err = posix_spawn_file_actions_adddup2(&actions, output, 2);
    if (!err) err = posix_spawn_file_actions_addclosefrom_np(&actions, 3);  // keep our files and locks to ourselves
    pid_t pid;
    if (!err)
        err = onPath ? posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ)
                     : posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (err) throw FileError("Cannot run '" + args[0] + "'", err);
    return pid;
}

int waitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

}  // namespace

void runProgram(const std::vector<std::string>& args) {
    const pid_t pid = spawn(args, -1);
    // Nobody waits for the program; this thread collects its exit status so
    // that it does not linger as a zombie.
    std::thread([pid] { waitFor(pid); }).detach();
}

ProgramOutcome runProgramToEnd(const std::vector<std::string>& args) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) throw FileError("Cannot run '" + (args.empty() ? "" : args[0]) + "'", errno);
    Fd reader(ends[0]);
    pid_t pid;
    {
        Fd writer(ends[1]);
        pid = spawn(args, writer.get());
    }
    ProgramOutcome outcome;
    std::array<char, 4096> block;
    for (;;) {
        const ssize_t got = ::read(reader.get(), block.data(), block.size());
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;  // the program and its children closed their output
        const std::size_t room = kOutputKept - std::min(kOutputKept, outcome.output.size());
        outcome.output.append(block.data(), std::min(room, static_cast<std::size_t>(got)));
    }
    const int status = waitFor(pid);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return outcome;
}

}  // namespace rt
