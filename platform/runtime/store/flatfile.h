#pragma once
// Flat record files: records of one fixed length in bytes, each followed by
// CR LF, written by appending and read in order (the 1099 electronic-filing
// work file: 748 bytes and CR LF). A record of any other length is refused
// when added, and a record that is cut short or not followed by CR LF is an
// error when read; nothing is ever cut or padded to fit.
//
// Errors and names as for line files (linefile.h); 47 is a record of the
// wrong length, 33 the end of the file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/store/linefile.h"

namespace rt {

class FlatFile {
public:
    // recordLength: bytes per record, without the CR LF.
    explicit FlatFile(std::size_t recordLength) : length_(recordLength) {}

    int CREATE(std::string_view name);
    int OPEN(std::string_view name);
    int CLOSE();
    bool isOpen() const { return file_.isOpen(); }

    int ADD(std::string_view record);
    int NEXT(std::string& record);

    std::size_t recordLength() const { return length_; }

private:
    std::size_t length_;
    std::int64_t recordNumber_ = 0;  // of the record last read
    store_detail::SequentialFile file_;
};

}  // namespace rt
