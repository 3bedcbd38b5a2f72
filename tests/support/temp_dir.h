#pragma once
// A fresh folder per test, removed when the test ends.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

namespace vlmtest {

class TempDir {
public:
    TempDir() {
        const char* base = std::getenv("VLM_TEST_TMP");
        std::filesystem::path root = base ? base : std::filesystem::temp_directory_path();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "vlm";
        for (char& c : name)
            if (c == '/') c = '_';
        // Kept short: some tests put files at paths whose length is limited.
        if (name.size() > 48) name.resize(48);
        path_ = root / (name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace vlmtest
