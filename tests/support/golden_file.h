#pragma once
// Golden files: the text a test produces compared with a file kept beside
// its sources; with VLM_UPDATE_GOLDEN=1 in the environment the file is
// written instead.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace vlmtest {

inline void expectGoldenFile(const std::filesystem::path& path, const std::string& actual) {
    if (std::getenv("VLM_UPDATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "no golden file " << path << " (VLM_UPDATE_GOLDEN=1 writes it)";
    const std::string expected{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(expected, actual) << "differs from " << path << " (VLM_UPDATE_GOLDEN=1 rewrites it)";
}

}  // namespace vlmtest
