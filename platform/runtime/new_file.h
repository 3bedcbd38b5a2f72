#pragma once
// Output files. Every file the system writes for the user (a report's PDF,
// an export, the e-file, a print file, a copy: copyFile and writeFile of
// files.h) is a NewFile: written beside its name and renamed over it once
// whole and flushed to the disk, so the name holds either the whole new file
// or what it held before. A name that exists and is not a plain file (a
// link, a folder, a device, a FIFO) is refused, and so is one of the
// company's own files (protectFiles) and one with a link among the parts of
// its path below the company's folder (output_folder.h); all before
// anything is written. The file beside the name is locked while it is
// written, and such files of earlier writers no live run holds are removed
// when the name is written again.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/file_descriptor.h"
#include "runtime/files.h"

namespace rt {

// A name no output may take; what() is "<what was tried>: <cause>".
class OutputRefused : public FileError {
public:
    OutputRefused(const std::string& attempt, int err, std::string cause);
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& cause() const noexcept { return cause_; }

private:
    std::string cause_, message_;
};

// Why a file service failed, for the user: "No space left on device", "it is
// a symbolic link, not a plain file".
std::string causeOf(const FileError& error);

class NewFile {
public:
    // Refuses the name (OutputRefused) or makes the file beside it
    // (FileError). `mode` is the new file's permissions; without it an
    // existing file's are kept, else the umask's. `companyFile` is for the
    // company's own files (a settings file): it is written whole as any
    // other, and nothing is refused.
    explicit NewFile(std::string_view name, std::optional<unsigned> mode = std::nullopt, bool companyFile = false);
    ~NewFile();  // a file never put in place goes
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    const std::string& name() const { return name_; }  // the name it goes to
    const std::string& path() const { return path_; }  // the file beside it, while it is written
    int fd() const { return fd_; }
    // Appends to the file; FileError on a failed write.
    void write(std::string_view bytes);
    // Flushes the file and renames it over the name (with `flushFolder`, the
    // folder too, so the name lasts a crash). FileError on failure, with the
    // earlier file left as it was.
    void commit(bool flushFolder = false);

private:
    void discard();

    std::string name_, path_, attempt_;
    Fd folder_;              // the folder of the name, opened part by part
    std::string leaf_;       // the name in it
    std::string temporary_;  // the file beside it, while it is written
    int fd_ = -1;
};

// Refuses (OutputRefused) a name no output may be written to: one that
// exists and is not a plain file, one of the company's own files, or one
// whose path has a link below the company's folder. A folder that cannot
// be opened for another cause is left for the write to tell.
void checkOutputName(std::string_view name, const std::string& attempt);

// Declares the files of `folder` matching any of `patterns` (wildcardMatch)
// as the company's own: no output is written over them. `what` names the
// group: a second call for the same group replaces it (the next company's
// folder), an empty folder removes it.
void protectFiles(std::string_view what, std::string_view folder, std::vector<std::string> patterns);

}  // namespace rt
