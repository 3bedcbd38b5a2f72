/*
 * Finds a record buffer's field by its prefixed name and reads its current value in the form a
 * filter compares. resolve does the lookup, field and find wrap its answer as a reader, and
 * fieldFilterValue converts the member through its FieldType. Readers hold plain pointers to the
 * buffers, so the buffers must outlive them.
 */
#include "runtime/store/field_names.h"

#include "runtime/store/bind.h"
#include "runtime/store/file.h"
#include "runtime/store/names.h"

namespace rt {

bool FieldNames::resolve(std::string_view name, std::size_t& file, const FieldDecl*& field) const {
    std::size_t colon = name.find(':');
    if (colon == std::string_view::npos) return false;
    std::string_view prefix = name.substr(0, colon), rest = name.substr(colon + 1);
    for (std::size_t i = 0; i < files_.size(); ++i) {
        // The first file with the prefix decides: when it lacks the field, a later file with the
        // same prefix is not tried.
        if (!sameName(files_[i]->prefix(), prefix)) continue;
        int f = files_[i]->declaration().findField(rest);
        if (f < 0) return false;
        file = i;
        field = &files_[i]->declaration().fields()[std::size_t(f)];
        return true;
    }
    return false;
}

FieldReader FieldNames::field(std::string_view name) const {
    std::size_t file;
    const FieldDecl* field;
    if (!resolve(name, file, field)) return {};
    return {files_[file], field};
}

FilterReader FieldNames::find(std::string_view name) const {
    FieldReader reader = field(name);
    if (!reader) return {};
    // The record is read when the returned function runs, not here, so one reader follows the
    // buffer from row to row.
    return [reader] { return fieldFilterValue(*reader.field, reader.buffer->recordData()); };
}

void FieldReader::readInto(FilterValue& into) const {
    const FieldType& type = *field->type;
    if (type.kind == Kind::Text)
        into.setText(type.text(static_cast<const char*>(buffer->recordData()) + field->member));
    else
        into = fieldFilterValue(*field, buffer->recordData());
}

FilterValue fieldFilterValue(const FieldDecl& field, const void* record) {
    const FieldType& type = *field.type;
    const void* member = static_cast<const char*>(record) + field.member;
    if (type.kind == Kind::Text) return FilterValue(std::string(type.text(member)));
    SqlValue v = type.store(member);
    switch (type.kind) {
    case Kind::Real:
    case Kind::SReal: return bind_detail::realValue(v.d);
    case Kind::Decimal:
        // A narrow decimal arrives as whole units: 1250 with two places is 12.50.
        return FilterValue(type.textStored() ? Decimal::fromText(v.s) : Decimal::fromUnits(v.i, type.places));
    default: return FilterValue(Decimal(static_cast<long long>(v.i)));
    }
}

}  // namespace rt
