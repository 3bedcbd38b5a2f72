#pragma once
// Programs the system starts (a print queue's lp, a viewer) stood in for by
// small shell scripts, and waiting for what such a program writes.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace vlmtest {

// Writes an executable shell script `name` into `folder`.
inline void writeProgram(const std::string& folder, const std::string& name, const std::string& script) {
    const std::filesystem::path path = std::filesystem::path(folder) / name;
    std::ofstream(path) << "#!/bin/sh\n" << script << "\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

// PATH set to `path` for the life of the object.
class ScopedPath {
public:
    explicit ScopedPath(const std::string& path) {
        const char* old = std::getenv("PATH");
        saved_ = old ? old : "";
        ::setenv("PATH", path.c_str(), 1);
    }
    ~ScopedPath() { ::setenv("PATH", saved_.c_str(), 1); }
    ScopedPath(const ScopedPath&) = delete;
    ScopedPath& operator=(const ScopedPath&) = delete;

    const std::string& saved() const { return saved_; }

private:
    std::string saved_;
};

// The contents of `file` once a program started earlier has written it
// (whole: programs write it aside and rename it); fails the test after 30
// seconds and answers "".
inline std::string waitForFile(const std::string& file) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!std::filesystem::exists(file)) {
        if (std::chrono::steady_clock::now() > until) {
            ADD_FAILURE() << file << " was not written";
            return "";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace vlmtest
