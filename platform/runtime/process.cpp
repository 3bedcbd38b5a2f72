// Running another program: an argument vector handed to the kernel as it
// stands, never a command line for a shell.

#include <cerrno>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "runtime/files.h"

namespace rt {

void runProgram(const std::vector<std::string>& args) {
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
    if (!err) err = posix_spawn_file_actions_addclosefrom_np(&actions, 3);  // keep our files and locks to ourselves
    pid_t pid;
    if (!err)
        err = onPath ? posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ)
                     : posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (err) throw FileError("Cannot run '" + args[0] + "'", err);

    // Nobody waits for the program; this thread collects its exit status so
    // that it does not linger as a zombie.
    std::thread([pid] {
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

}  // namespace rt
