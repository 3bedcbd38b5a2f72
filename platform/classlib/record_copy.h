#pragma once
// A copy of one file's record kept outside the file's buffer: the record as
// a form read it, the history copy of the record a form saved last.

#include "runtime/store/file.h"

namespace cl {

class RecordCopy {
public:
    // A cleared record of the file's layout.
    explicit RecordCopy(const rt::FileBase& file);
    ~RecordCopy();
    RecordCopy(const RecordCopy&) = delete;
    RecordCopy& operator=(const RecordCopy&) = delete;

    // The copy takes what the file's buffer holds.
    void takeFrom(const rt::FileBase& file);
    // The file's buffer takes the copy.
    void putInto(rt::FileBase& file) const;
    bool sameAs(const rt::FileBase& file) const { return file.sameRecord(data_); }

private:
    const rt::RecordOps& ops_;
    void* data_;
};

}  // namespace cl
