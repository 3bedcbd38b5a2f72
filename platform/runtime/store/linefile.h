#pragma once
// Line files: text files read line by line and written by appending lines,
// as the import and export work files are. Lines are written with CR LF and
// read with CR LF or LF endings; a last line without an ending still reads.
//
// Like the record store's files, every operation sets this thread's
// ERRORCODE (store/errors.h) and answers it, 0 when it succeeded:
//   2   the file (or its folder) does not exist
//   5   the file may not be read or written
//   33  NEXT found no more lines
//   37  the file is not open
//   47  a line that does not fit the file: longer than its line length, or
//       holding a line break
//   52  OPEN or CREATE while the file is open
//   90  anything else the file system refused (FILEERROR says what)
// Names are given as the module writes them ("…\Import.txt") and mapped by
// the runtime's file services, relative names against the thread's current
// folder. An object is used by one thread at a time.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

namespace store_detail {

// An open file that is read from a position of its own and appended to.
// A failed append leaves the file as it was before it.
class SequentialFile {
public:
    SequentialFile() = default;
    ~SequentialFile();
    SequentialFile(const SequentialFile&) = delete;
    SequentialFile& operator=(const SequentialFile&) = delete;

    int create(std::string_view name);  // an empty file, replacing one there; left closed
    int open(std::string_view name);
    int close();
    bool isOpen() const { return fd_ >= 0; }
    const std::string& name() const { return name_; }

    int append(std::string_view bytes);
    // The next line without its LF (a CR before it is kept). At most `keep`
    // bytes are kept; `overlong` tells that the line had more. 33 at the end.
    int readLine(std::string& line, std::size_t keep, bool& overlong);
    // Up to `n` bytes; fewer only at the end of the file. 33 when none are left.
    int read(std::string& bytes, std::size_t n);

    // Sets ERRORCODE for a fault of this file's content or use.
    int fail(int code, std::string_view detail = {}) const;

private:
    int mapName(std::string_view name, std::string& path);
    int failErrno(std::string_view attempt, int err) const;
    long fill();
    void consume(std::size_t n);

    int fd_ = -1;
    std::string name_;
    std::string buffer_;         // bytes read ahead; the unread ones start at bufferPos_
    std::size_t bufferPos_ = 0;
    std::int64_t readPos_ = 0;   // file offset of buffer_[bufferPos_]
};

}  // namespace store_detail

class LineFile {
public:
    // lineLength: the longest line, in characters (1024 for an import file).
    explicit LineFile(std::size_t lineLength) : length_(lineLength) {}

    int CREATE(std::string_view name);
    int OPEN(std::string_view name);
    int CLOSE();
    bool isOpen() const { return file_.isOpen(); }

    // Appends `line` and CR LF.
    int ADD(std::string_view line);
    // Reads the next line, without its ending, into `line`.
    int NEXT(std::string& line);

    std::size_t lineLength() const { return length_; }

private:
    std::size_t length_;
    std::int64_t lineNumber_ = 0;  // of the line last read
    store_detail::SequentialFile file_;
};

}  // namespace rt
