#pragma once
// A private work file of one export or import run: "<stem>-XXXXXX.txt" in the
// company's data folder, made with a name no other run has, and removed when
// the object goes, whatever way the run ends.

#include <string>

namespace vlmap::batchio {

class WorkFile {
public:
    // Throws std::runtime_error, the system's error text, when the file
    // cannot be made.
    WorkFile(const std::string& folder, const std::string& stem);
    ~WorkFile();
    WorkFile(const WorkFile&) = delete;
    WorkFile& operator=(const WorkFile&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace vlmap::batchio
