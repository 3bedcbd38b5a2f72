// Golden files beside the test sources.

#include "runtime/report/golden.h"

#include <filesystem>

#include "support/golden_file.h"

namespace vlmtest {

void expectGolden(const std::string& fileName, const std::string& actual) {
    expectGoldenFile(std::filesystem::path(__FILE__).parent_path() / "golden" / fileName, actual);
}

}  // namespace vlmtest
