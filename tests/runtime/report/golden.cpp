// Golden files beside the test sources.

#include "runtime/report/golden.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace vlmtest {

void expectGolden(const std::string& fileName, const std::string& actual) {
    const auto path = std::filesystem::path(__FILE__).parent_path() / "golden" / fileName;
    if (std::getenv("VLM_UPDATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "no golden file " << path << " (VLM_UPDATE_GOLDEN=1 writes it)";
    const std::string expected{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(expected, actual) << "page dump differs from " << path << " (VLM_UPDATE_GOLDEN=1 rewrites it)";
}

}  // namespace vlmtest
