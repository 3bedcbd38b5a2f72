// Flat record files over the sequential file of linefile.h.

#include "runtime/store/flatfile.h"

#include "runtime/store/errors.h"

namespace rt {

int FlatFile::CREATE(std::string_view name) { return file_.create(name); }

int FlatFile::OPEN(std::string_view name) {
    int rc = file_.open(name);
    if (rc == 0) recordNumber_ = 0;
    return rc;
}

int FlatFile::CLOSE() { return file_.close(); }

int FlatFile::ADD(std::string_view record) {
    if (!file_.isOpen()) return file_.fail(kFileNotOpen);
    if (record.size() != length_)
        return file_.fail(kDeclarationMismatch, "a record of " + std::to_string(record.size()) +
                                                    " bytes, not " + std::to_string(length_));
    std::string bytes(record);
    bytes += "\r\n";
    return file_.append(bytes);
}

int FlatFile::NEXT(std::string& record) {
    std::string bytes;
    int rc = file_.read(bytes, length_ + 2);
    record.clear();
    if (rc) return rc;
    ++recordNumber_;
    if (bytes.size() < length_ + 2 || bytes.compare(length_, 2, "\r\n") != 0)
        return file_.fail(kDeclarationMismatch, "record " + std::to_string(recordNumber_) + " is not " +
                                                    std::to_string(length_) + " bytes and CR LF");
    record.assign(bytes, 0, length_);
    return rc;
}

}  // namespace rt
