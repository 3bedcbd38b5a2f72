// What each row of a browse keeps of its read, packed in one block of the
// row's own: a list loaded whole holds thousands of rows, and each row is
// one allocation, not one for each part.
//
// The block: the number of positions, then each position; then each term's
// value, a text after its kind and length, a number as its bytes; then each
// field's plain value after its length.

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "classlib/browse_class.h"
#include "classlib/relation_manager.h"
#include "runtime/picture.h"

namespace cl {

namespace {

static_assert(std::is_trivially_copyable_v<rt::Decimal>, "a term's number is kept as its bytes");

void putLength(std::string& out, std::size_t length) {
    const auto n = uint32_t(length);
    out.append(reinterpret_cast<const char*>(&n), sizeof n);
}

void putPart(std::string& out, std::string_view part) {
    putLength(out, part.size());
    out += part;
}

// The next length off the front of `rest`; false when none is left.
bool nextLength(std::string_view& rest, uint32_t& length) {
    if (rest.size() < sizeof length) return false;
    std::memcpy(&length, rest.data(), sizeof length);
    rest.remove_prefix(sizeof length);
    return true;
}

bool nextPart(std::string_view& rest, std::string_view& part) {
    uint32_t length = 0;
    if (!nextLength(rest, length)) return false;
    part = rest.substr(0, length);
    rest.remove_prefix(part.size());
    return true;
}

enum TermKind : char { kNumber = 'N', kText = 'T' };

}  // namespace

std::vector<std::string> BrowseClass::Row::positions() const {
    std::string_view rest = std::string_view(block).substr(0, termsAt), part;
    uint32_t count = 0;
    std::vector<std::string> all;
    if (!nextLength(rest, count)) return all;
    all.reserve(count);
    while (all.size() < count && nextPart(rest, part)) all.emplace_back(part);
    return all;
}

std::string_view BrowseClass::Row::primaryPosition() const {
    std::string_view rest = std::string_view(block).substr(0, termsAt), part;
    uint32_t count = 0;
    if (!nextLength(rest, count) || count == 0 || !nextPart(rest, part)) return {};
    return part;
}

std::vector<rt::FilterValue> BrowseClass::Row::terms() const {
    std::string_view rest = std::string_view(block).substr(termsAt, valuesAt - termsAt), text;
    std::vector<rt::FilterValue> all;
    while (!rest.empty()) {
        const char kind = rest.front();
        rest.remove_prefix(1);
        if (kind == kText) {
            if (!nextPart(rest, text)) break;
            all.emplace_back(std::string(text));
            continue;
        }
        if (rest.size() < sizeof(rt::Decimal)) break;
        rt::Decimal number;
        std::memcpy(static_cast<void*>(&number), rest.data(), sizeof number);
        rest.remove_prefix(sizeof number);
        all.emplace_back(number);
    }
    return all;
}

void BrowseClass::keepRead(Row& row) {
    packing_.clear();
    putLength(packing_, 1 + joins_.size());
    putPart(packing_, Primary().Manager().File().POSITION());
    for (const BrowseJoin& j : joins_) putPart(packing_, j.file->POSITION());
    row.termsAt = uint32_t(packing_.size());
    rt::FilterValue& value = termRead_;
    for (std::size_t i = 0; i < readTerms_.size(); ++i) {
        if (i < readReaders_.size() && readReaders_[i]) readReaders_[i].readInto(value);
        else value = rt::FilterValue();
        if (value.isText()) {
            packing_ += kText;
            putPart(packing_, value.text());
        } else {
            packing_ += kNumber;
            const rt::Decimal number = value.number();
            packing_.append(reinterpret_cast<const char*>(&number), sizeof number);
        }
    }
    row.valuesAt = uint32_t(packing_.size());
}

// The values follow the read, each after its length, written once the value
// is in; the block is made once at its size.
void BrowseClass::keepValues(Row& row) {
    packing_.resize(row.valuesAt);
    for (const Field& f : fields_) {
        const std::size_t at = packing_.size();
        putLength(packing_, 0);
        f.use.appendPlain(packing_);
        const auto length = uint32_t(packing_.size() - at - sizeof(uint32_t));
        std::memcpy(packing_.data() + at, &length, sizeof length);
    }
    row.block.assign(packing_);
}

bool BrowseClass::rowValue(int row, const void* field, rt::Use into) const {
    if (row < 1 || row > int(rows_.size())) return false;
    std::string_view rest = rows_[std::size_t(row) - 1].values(), value;
    for (const Field& f : fields_) {
        if (!nextPart(rest, value)) return false;
        if (f.at != field) continue;
        try {
            into.setPlain(value);
            return true;
        } catch (const rt::DeformatError&) {
            return false;
        }
    }
    return false;
}

void BrowseClass::setValues(const Row& row) {
    std::string_view rest = row.values(), value;
    for (Field& f : fields_) {
        if (!nextPart(rest, value)) return;  // a field added after the row was read
        try {
            f.use.setPlain(value);
        } catch (const rt::DeformatError&) {
            // A value that no longer fits its variable leaves it as it is.
        }
    }
}

}  // namespace cl
