#pragma once
// Golden page dumps: compared with the files under golden/; with
// VLM_UPDATE_GOLDEN=1 in the environment the files are written instead.

#include <string>

namespace vlmtest {

void expectGolden(const std::string& fileName, const std::string& actual);

}  // namespace vlmtest
