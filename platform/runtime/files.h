#pragma once
// File services: names and folders, copies, listings, temporary files and
// running other programs.
//
// Names are accepted as the module writes them, with "\" between parts. Every
// service here maps "\" to "/", drops a drive letter ("C:"), treats a run of
// separators as one, and resolves a relative name against the calling
// thread's current folder. Failures throw FileError, whose text names the
// file and the cause.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "runtime/date.h"

namespace rt {

class FileError : public std::runtime_error {
public:
    // what() is "<what was tried>: <cause>"; `err` is an errno value.
    FileError(const std::string& attempt, int err);
    std::error_code code() const noexcept { return code_; }

private:
    std::error_code code_;
};

// ---- Names -----------------------------------------------------------------

// The name as the file system sees it: separators mapped and the name made
// absolute against the thread's current folder. Refuses a name holding a NUL.
std::string mapPath(std::string_view name);
// folder and name joined by exactly one "/", whatever separators either
// already has at the join ("C:\data\" + "a.tps" = "/data/a.tps"); relative
// stays relative. An empty folder gives the name alone.
std::string joinPath(std::string_view folder, std::string_view name);
// joinPath for a name that must stay inside `base`: refuses (FileError) an
// absolute name, a drive letter, ".." parts that climb above base, and any
// name whose joined path would not be inside base (an empty base keeps the
// result relative).
// "a\..\b" is fine and gives base/b.
std::string safeJoin(std::string_view base, std::string_view name);

// The calling thread's current folder (absolute, no trailing "/"): the
// process's working folder until the thread sets its own.
std::string currentFolder();
// Makes `folder` (relative to the current one) this thread's current folder;
// other threads keep theirs. Refuses a name that is not a folder.
void setCurrentFolder(std::string_view folder);

// ---- Files -----------------------------------------------------------------

bool fileExists(std::string_view name);  // a file or a folder
std::uint64_t fileSize(std::string_view name);
struct FileStamp {
    Date date;
    Time time;
};
// Last change, in local time.
FileStamp fileModified(std::string_view name);

// Copies a file over `to` (replacing it). The copy is written beside `to`,
// each write and the final size checked and the data flushed to the disk,
// and only then renamed into place: `to` is either the whole copy or left as
// it was (a full disk is a FileError with "No space left on device").
void copyFile(std::string_view from, std::string_view to);
// Writes `bytes` as the whole content of `name` the same way: a new file
// beside it, flushed and renamed over it, keeping an existing file's
// permissions; on failure the old file stays whole.
void writeFile(std::string_view name, std::string_view bytes);
// Renames or moves a file or folder; refuses when `to` exists.
void renameFile(std::string_view from, std::string_view to);
// Deletes a file (not a folder); a missing file is an error.
void removeFile(std::string_view name);

// Does `name` match a pattern of "*" (any run) and "?" (one character)?
// Letters match without regard to case, and a pattern ending in ".*" also
// matches a name without that extension ("*.*" matches everything).
bool wildcardMatch(std::string_view pattern, std::string_view name);
struct FolderEntry {
    std::string name;
    bool folder;
};
// The entries of `folder` whose names match `pattern`, sorted by name
// without regard to case.
std::vector<FolderEntry> listFolder(std::string_view folder, std::string_view pattern);

// ---- Temporary files ---------------------------------------------------------

// The system's temporary folder ($TMPDIR, else /tmp).
std::string tempFolder();
// A new file for the caller's own scratch data in the temporary folder,
// open for reading and writing, its descriptor; it has no name (unlinked as
// soon as made), so nothing of it stays behind however the program ends.
// -1, with errno set, when none can be made.
int makeSpillFile();
// Creates a new empty file named prefix + a unique part + extension in
// `folder` (the temporary folder when empty) and returns its full name. The
// name never collides with another thread's or process's: the file is
// created exclusively. `mode` is the permission before the umask.
std::string makeTempFile(std::string_view folder, std::string_view prefix, std::string_view extension,
                         unsigned mode = 0600);
// Creates a new empty folder named prefix + a unique part in the temporary
// folder, open to this user only, and returns its full name. A file written
// into it is private to the caller: no other run can choose the same name.
std::string makeTempFolder(std::string_view prefix);
// Deletes a folder made by makeTempFolder with whatever it holds; a missing
// folder is no error.
void removeTempFolder(std::string_view folder);

// ---- Programs ----------------------------------------------------------------

// Starts args[0] with the arguments args[1...] as they stand (no shell reads
// them) in the thread's current folder, and returns without waiting for it.
// A program name without "/" or "\" is looked up on PATH.
void runProgram(const std::vector<std::string>& args);

}  // namespace rt
