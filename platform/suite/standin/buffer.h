#pragma once
// Small helpers the stand-ins share to work on a thread's record buffers.

#include <string>

#include "runtime/store/file.h"

namespace suite {

// Keeps a file open while a stand-in works on it: opens the buffer when it
// is closed (creating the file when it does not exist yet) and closes it
// again at the end; a buffer the caller has open stays open.
class UseFile {
public:
    explicit UseFile(rt::FileBase& file);
    ~UseFile();
    UseFile(const UseFile&) = delete;
    UseFile& operator=(const UseFile&) = delete;

    // The file is open; otherwise ERRORCODE says why.
    bool ok() const { return ok_; }

private:
    rt::FileBase& file_;
    bool opened_ = false;
    bool ok_ = false;
};

// A copy of a buffer's record, to compare with or to put back.
class SavedRecord {
public:
    explicit SavedRecord(rt::FileBase& file);
    ~SavedRecord();
    SavedRecord(const SavedRecord&) = delete;
    SavedRecord& operator=(const SavedRecord&) = delete;

    const void* data() const { return copy_; }
    // Puts the saved record back into the buffer.
    void restore();

private:
    rt::FileBase& file_;
    void* copy_;
};

// Reads the stored row that the buffer holds, so that PUT and DELETE reach
// it: by the file's first unique key, or, in a file without one, the first
// row equal to the buffer in every field. False (buffer unchanged) when
// there is no such row.
bool locate(rt::FileBase& file);

}  // namespace suite
