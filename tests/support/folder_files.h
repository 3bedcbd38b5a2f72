#pragma once
// The files of a folder whose names end in a given text, as sorted paths.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace vlmtest {

// Empty when the folder does not exist.
inline std::vector<std::string> filesEndingIn(const std::filesystem::path& folder, const std::string& ending) {
    std::vector<std::string> files;
    if (std::filesystem::exists(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().string().ends_with(ending)) files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace vlmtest
