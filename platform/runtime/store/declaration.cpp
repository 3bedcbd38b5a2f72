/*
 * Turns the entries and key specs a builder collected into a checked declaration with packed
 * offsets and text signatures. The layout functions flatten arrays and groups into one list of
 * entries, in record order. The constructor then walks that list once, resolves the key parts
 * against the finished fields, and writes the signatures last. The order matters: keys hold field
 * indexes, and key signatures look names up through them. Each broken rule throws, so no
 * half-built declaration reaches a caller.
 */
#include "runtime/store/declaration.h"

#include "runtime/store/names.h"

namespace rt {

namespace {

// A field's name without its "[n]" element suffix must be an identifier.
bool validFieldName(std::string_view name) {
    // For "Address[2]" the identifier test sees "Address", and the last character must be the
    // closing bracket.
    std::size_t bracket = name.find('[');
    if (bracket == std::string_view::npos) return isIdentifier(name);
    return isIdentifier(name.substr(0, bracket)) && name.back() == ']';
}

// "VendorName STRING(50)", "Balance DECIMAL(15,2)", "VendorID ULONG".
std::string fieldSignature(const FieldDecl& f) {
    const FieldType& t = *f.type;
    std::string s = f.name + " " + kindName(t.kind);
    if (t.kind == Kind::Text) s += "(" + std::to_string(t.width) + ")";
    if (t.kind == Kind::Decimal) s += "(" + std::to_string(t.width) + "," + std::to_string(t.places) + ")";
    return upperAscii(s);
}

// "KEYVENDORNAME DUP NOCASE +VENDORNAME,+VENDORID".
std::string keySignature(const std::vector<FieldDecl>& fields, const KeyDecl& k) {
    // The flags come in a fixed order, so equal keys give equal text. Covered fields and shared
    // files are left out, so changing either keeps the signature the same.
    std::string s = k.name + (k.unique ? " UNIQUE" : " DUP") + (k.nocase ? " NOCASE" : "") +
                    (k.autoinc ? " AUTOINC" : "") + " ";
    for (std::size_t i = 0; i < k.fields.size(); ++i)
        s += (i ? "," : "") + std::string(k.descending[i] ? "-" : "+") + fields[std::size_t(k.fields[i])].name;
    return upperAscii(s);
}

[[noreturn]] void fail(const std::string& file, const std::string& what) {
    throw std::logic_error("declaration of " + file + ": " + what);
}

}  // namespace

namespace store_detail {

const FieldType& fieldTypeAs(const FieldType& type, Kind as) {
    if (as == type.kind) return type;
    // Types are compared by address, so the member must use the very type object of int32_t;
    // another type of the same kind does not qualify.
    if (&type == &FieldTypeOf<int32_t>::get()) {
        if (as == Kind::Date) return dateFieldType();
        if (as == Kind::Time) return timeFieldType();
    }
    throw std::logic_error("a field of this member type cannot be declared " + std::string(kindName(as)));
}

void Layout::addField(std::string_view name, std::size_t offset, const FieldType& type, std::size_t count,
                      std::size_t stride) {
    // A count of 0 means a plain member, since std::extent_v gives 0 for a type that is not an
    // array.
    if (count == 0) {
        entries_.push_back({std::string(name), &type, offset, 0});
        return;
    }
    // Names count from 1 but offsets from 0: three 4-byte elements at offset 8 become [1] at 8,
    // [2] at 12 and [3] at 16.
    for (std::size_t i = 0; i < count; ++i)
        entries_.push_back({std::string(name) + "[" + std::to_string(i + 1) + "]", &type, offset + i * stride, 0});
}

void Layout::addStretch(int bytes) { entries_.push_back({{}, nullptr, 0, bytes}); }

void Layout::addGroup(const std::vector<Entry>& inner, std::size_t offset, std::size_t count, std::size_t stride) {
    // Inner offsets are relative to the group's start, so the base is added: with a group at 40
    // and a stride of 24, an inner member at 4 lands at 44, then 68. The group's suffix follows an
    // inner one, as in "Line[1][2]". Stretches stay nameless and are repeated for each element.
    const auto append = [&](std::size_t base, const std::string& suffix) {
        for (const Entry& e : inner)
            entries_.push_back({e.name.empty() ? e.name : e.name + suffix, e.type, base + e.member, e.bytes});
    };
    if (count == 0) append(offset, "");
    for (std::size_t i = 0; i < count; ++i) append(offset + i * stride, "[" + std::to_string(i + 1) + "]");
}

void addKey(std::vector<KeySpec>& keys, std::string_view name, std::initializer_list<KeyPart> parts,
            KeyOption options) {
    // The two empty lists are filled later by sharesNumbersWith and covering, which act on the
    // last key added.
    keys.push_back({std::string(name), parts, options, {}, {}});
}

}  // namespace store_detail

Declaration::Declaration(std::string name, std::string prefix, std::vector<store_detail::Entry> entries,
                         const std::vector<store_detail::KeySpec>& keys, const RecordOps& ops)
    : name_(std::move(name)), prefix_(std::move(prefix)), ops_(&ops) {
    if (!isIdentifier(name_)) fail(name_, "the file name is not an identifier");
    if (!isIdentifier(prefix_)) fail(name_, "the prefix is not an identifier");
    for (const store_detail::Entry& e : entries) {
        if (!e.type) {
            if (e.bytes <= 0) fail(name_, "an unused stretch needs a positive size");
            // The record size doubles as the offset of the next field: after a 4-byte field and a
            // stretch of 30, the next field starts at 34.
            recordSize_ += e.bytes;
            continue;
        }
        if (!validFieldName(e.name)) fail(name_, "\"" + e.name + "\" is not a field name");
        // Only the fields added so far are searched, so this must come before the push or each
        // field would find itself.
        if (findField(e.name) >= 0) fail(name_, "field " + e.name + " is declared twice");
        fields_.push_back({e.name, e.type, e.member, recordSize_});
        recordSize_ += e.type->size;
    }
    for (const store_detail::KeySpec& spec : keys) {
        if (!isIdentifier(spec.name)) fail(name_, "\"" + spec.name + "\" is not a key name");
        if (findKey(spec.name) >= 0) fail(name_, "key " + spec.name + " is declared twice");
        if (spec.parts.size() == 0) fail(name_, "key " + spec.name + " has no components");
        KeyDecl key;
        key.name = spec.name;
        // Options are bits: Unique | AutoInc is 5, which sets these two flags and leaves nocase
        // false.
        key.unique = spec.options & Unique;
        key.nocase = spec.options & NoCase;
        key.autoinc = spec.options & AutoInc;
        for (const KeyPart& part : spec.parts) {
            int f = findField(part.field);
            if (f < 0) fail(name_, "key " + spec.name + " names no field " + part.field);
            key.fields.push_back(f);
            key.descending.push_back(part.descending);
        }
        for (const std::string& file : spec.sharesNumbersWith) {
            if (!isIdentifier(file)) fail(name_, "\"" + file + "\" is not a file name");
            key.sharesNumbersWith.push_back(upperAscii(file));
        }
        for (const std::string& field : spec.covers) {
            int f = findField(field);
            if (f < 0) fail(name_, "key " + spec.name + " covers no field " + field);
            key.covers.push_back(f);
        }
        if (key.autoinc || !key.sharesNumbersWith.empty()) {
            // The last component exists because a key without parts was refused above. Earlier
            // components may be of any kind.
            Kind k = fields_[std::size_t(key.fields.back())].type->kind;
            if (k == Kind::Text || k == Kind::Decimal || k == Kind::Real || k == Kind::SReal)
                fail(name_, "the numbered component of key " + spec.name + " must be a whole number");
        }
        keys_.push_back(std::move(key));
    }
    for (const FieldDecl& f : fields_) fieldSignatures_.push_back(fieldSignature(f));
    for (const KeyDecl& k : keys_) keySignatures_.push_back(keySignature(fields_, k));
    for (const std::string& line : fieldSignatures_) signature_ += line + "\n";
    for (const std::string& line : keySignatures_) signature_ += line + "\n";
}

int Declaration::findField(std::string_view name) const {
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (sameName(fields_[i].name, name)) return int(i);
    return -1;
}

int Declaration::findKey(std::string_view name) const {
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (sameName(keys_[i].name, name)) return int(i);
    return -1;
}

const FieldDecl& Declaration::field(std::string_view name) const {
    int f = findField(name);
    // std::invalid_argument derives from std::logic_error, so a handler for declaration errors
    // catches this one too.
    if (f < 0) throw std::invalid_argument(name_ + " has no field " + std::string(name));
    return fields_[std::size_t(f)];
}

}  // namespace rt
