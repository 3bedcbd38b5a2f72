#pragma once
// The fields of record buffers as a filter reads them: "PREFIX:Field" (and
// "PREFIX:Field[2]" for an array element) names the field's value in this
// thread's buffer at the moment the filter is evaluated.

#include <vector>

#include "runtime/store/filter.h"

namespace rt {

class FileBase;
struct FieldDecl;

// One field of a buffer, read as a filter sees it.
struct FieldReader {
    const FileBase* buffer = nullptr;
    const FieldDecl* field = nullptr;

    explicit operator bool() const { return field != nullptr; }
    // The field's value in the buffer now, into `into`: a text in the room
    // `into` holds already, so a value read row after row is not made anew.
    void readInto(FilterValue& into) const;
};

class FieldNames : public FilterNames {
public:
    explicit FieldNames(std::vector<FileBase*> files) : files_(std::move(files)) {}
    FilterReader find(std::string_view name) const override;
    // The field a "PREFIX:Field" name stands for; empty when it names none.
    FieldReader field(std::string_view name) const;

    // The file (index in the list) and field a "PREFIX:Field" name stands
    // for; false when it names none of them.
    bool resolve(std::string_view name, std::size_t& file, const FieldDecl*& field) const;

private:
    std::vector<FileBase*> files_;
};

// The value of a field of a record as a filter sees it.
FilterValue fieldFilterValue(const FieldDecl& field, const void* record);

}  // namespace rt
