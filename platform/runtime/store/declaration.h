#pragma once
// File declarations: a file's name, prefix, fields in record order, unused
// stretches and keys, built once from a plain record struct.
//
//   struct APVENDORRecord { uint32_t VendorID; rt::Text<50> VendorName; ... };
//   static const rt::Declaration decl =
//       rt::Declare<APVENDORRecord>("APVENDOR", "APV")
//           .field("VendorID", &APVENDORRecord::VendorID)
//           .skip(30)                                   // not used here
//           .field("InvoiceDate", &R::InvoiceDate, rt::Kind::Date)
//           .key("KEYVENDORID", {rt::asc("VendorID")}, rt::Unique);
//
// A numbered key (AutoInc) draws from a sequence of its own, unless it
// shares its numbers with other files (sharesNumbersWith): a batch invoice
// that the posting moves to the posted file keeps its number there.
//
// The kind, width and places of a field follow from its member type (a LONG
// member may be declared a DATE or TIME). An array member becomes one field
// per element, named "Address[1]", "Address[2]" …; a group (a nested struct,
// or an array of them) adds its members under their own names. Offsets are
// those of the packed layout: each field starts where the one before ends.
// Names of fields and keys are matched without regard to case. A declaration
// that does not hold together (an unknown key field, a name that is not an
// identifier, a name used twice) throws std::logic_error when it is built.

#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/store/field_type.h"

namespace rt {

struct FieldDecl {
    std::string name;        // as declared; an array element "Address[2]"
    const FieldType* type;
    std::size_t member;      // byte offset of the member in the record struct
    int offset;              // byte offset in the packed layout
};

enum KeyOption : unsigned { Dup = 0, Unique = 1, NoCase = 2, AutoInc = 4 };
constexpr KeyOption operator|(KeyOption a, KeyOption b) { return KeyOption(unsigned(a) | unsigned(b)); }

struct KeyPart {
    std::string field;
    bool descending = false;
};
inline KeyPart asc(std::string_view field) { return {std::string(field), false}; }
inline KeyPart desc(std::string_view field) { return {std::string(field), true}; }

struct KeyDecl {
    std::string name;
    std::vector<int> fields;        // field indexes, most significant first
    std::vector<bool> descending;
    bool unique = false;
    bool nocase = false;
    bool autoinc = false;           // the last component is numbered
    // Files whose same-named field shares this key's numbers (upper case).
    std::vector<std::string> sharesNumbersWith;
    // Fields a second index of the key holds after its components and the
    // record's id (field indexes; none: no second index).
    std::vector<int> covers;
};

// Whole-record operations on the record struct.
struct RecordOps {
    void* (*create)();
    void (*destroy)(void*);
    void (*copy)(void* to, const void* from);
    void (*swap)(void* a, void* b);
    void (*reset)(void*);  // blanks and zeros
};

namespace store_detail {
struct Entry {
    std::string name;              // empty for an unused stretch
    const FieldType* type = nullptr;
    std::size_t member = 0;
    int bytes = 0;                 // of an unused stretch
};
struct KeySpec {
    std::string name;
    std::vector<KeyPart> parts;
    KeyOption options;
    std::vector<std::string> sharesNumbersWith;
    std::vector<std::string> covers;
};
void addKey(std::vector<KeySpec>& keys, std::string_view name, std::initializer_list<KeyPart> parts,
            KeyOption options);

// One record of T made once, to find where its members lie; a probe per
// record type (not per field) keeps declarations cheap to compile.
template <class T>
const T& probe() {
    static const T record{};
    return record;
}

template <class T, class M>
std::size_t memberOffset(M T::*member) {
    const T& record = probe<T>();
    return std::size_t(reinterpret_cast<const char*>(&(record.*member)) - reinterpret_cast<const char*>(&record));
}

// `type`, or for a LONG the DATE or TIME type when `as` asks for it; throws
// std::logic_error for any other change of kind.
const FieldType& fieldTypeAs(const FieldType& type, Kind as);

template <class R>
const RecordOps& recordOpsOf() {
    static const RecordOps ops{
        [] { return static_cast<void*>(new R{}); },
        [](void* p) { delete static_cast<R*>(p); },
        [](void* to, const void* from) { *static_cast<R*>(to) = *static_cast<const R*>(from); },
        [](void* a, void* b) { std::swap(*static_cast<R*>(a), *static_cast<R*>(b)); },
        [](void* p) { *static_cast<R*>(p) = R{}; }};
    return ops;
}

// The entries a builder collects. The work is done here, out of line, so a
// declaration of a hundred fields compiles to a hundred plain calls.
class Layout {
public:
    const std::vector<Entry>& entries() const { return entries_; }

protected:
    // A field at `offset`; `count` elements `stride` bytes apart for an
    // array member (named "name[1]" …), 0 for a single one.
    void addField(std::string_view name, std::size_t offset, const FieldType& type, std::size_t count,
                  std::size_t stride);
    void addStretch(int bytes);
    // A group's entries at `offset`, `count` times `stride` bytes apart for
    // an array of groups, 0 for a single one.
    void addGroup(const std::vector<Entry>& inner, std::size_t offset, std::size_t count, std::size_t stride);

    std::vector<Entry> entries_;
};

// Fields, stretches and groups of a struct T; Self is the builder returned.
template <class T, class Self>
class LayoutBuilder : public Layout {
public:
    template <class M>
    Self& field(std::string_view name, M T::*member) {
        using E = std::remove_extent_t<M>;
        static_assert(!std::is_array_v<E>, "one dimension only");
        addField(name, memberOffset(member), FieldTypeOf<E>::get(), std::extent_v<M>, sizeof(E));
        return self();
    }
    template <class M>
    Self& field(std::string_view name, M T::*member, Kind as) {
        using E = std::remove_extent_t<M>;
        static_assert(!std::is_array_v<E>, "one dimension only");
        addField(name, memberOffset(member), fieldTypeAs(FieldTypeOf<E>::get(), as), std::extent_v<M>, sizeof(E));
        return self();
    }
    Self& skip(int bytes) {
        addStretch(bytes);
        return self();
    }
    // A nested struct (or an array of them) whose fields `inner` lists.
    template <class G, class Inner>
    Self& group(G T::*member, const Inner& inner) {
        addGroup(inner.entries(), memberOffset(member), std::extent_v<G>, sizeof(std::remove_extent_t<G>));
        return self();
    }

private:
    Self& self() { return static_cast<Self&>(*this); }
};
}  // namespace store_detail

class Declaration {
public:
    Declaration(std::string name, std::string prefix, std::vector<store_detail::Entry> entries,
                const std::vector<store_detail::KeySpec>& keys, const RecordOps& ops);

    const std::string& name() const { return name_; }
    const std::string& prefix() const { return prefix_; }
    int recordSize() const { return recordSize_; }
    const std::vector<FieldDecl>& fields() const { return fields_; }
    const std::vector<KeyDecl>& keys() const { return keys_; }
    const RecordOps& record() const { return *ops_; }

    // Index of a field or key by name (any case), or -1.
    int findField(std::string_view name) const;
    int findKey(std::string_view name) const;
    // The field by name; throws std::invalid_argument when there is none.
    const FieldDecl& field(std::string_view name) const;

    // The layout as the catalogue keeps it, one line per field
    // ("VENDORNAME STRING(50)") and per key ("KEYVENDORID UNIQUE +VENDORID"),
    // and both joined: what a stored table is checked against.
    const std::vector<std::string>& fieldSignatures() const { return fieldSignatures_; }
    const std::vector<std::string>& keySignatures() const { return keySignatures_; }
    const std::string& signature() const { return signature_; }

private:
    std::string name_, prefix_;
    std::vector<std::string> fieldSignatures_, keySignatures_;
    std::string signature_;
    std::vector<FieldDecl> fields_;
    std::vector<KeyDecl> keys_;
    int recordSize_ = 0;
    const RecordOps* ops_;
};

// Builds the declaration of record struct R, converting to a Declaration.
template <class R>
class Declare : public store_detail::LayoutBuilder<R, Declare<R>> {
public:
    Declare(std::string_view name, std::string_view prefix) : name_(name), prefix_(prefix) {}

    Declare& key(std::string_view name, std::initializer_list<KeyPart> parts, KeyOption options = Dup) {
        store_detail::addKey(keys_, name, parts, options);
        return *this;
    }
    // The last key's numbered (last) component takes its numbers from one
    // sequence with the same field of `files`, which declare the same: a
    // number drawn or stored in any of them is not drawn again in the others.
    Declare& sharesNumbersWith(std::initializer_list<std::string_view> files) {
        if (keys_.empty()) throw std::logic_error(name_ + ": sharesNumbersWith needs a key first");
        for (std::string_view f : files) keys_.back().sharesNumbersWith.emplace_back(f);
        return *this;
    }
    // The last key gets a second index that also holds `fields`: a view in
    // the key's order that reads no other fields (a list's columns) reads
    // that index alone, without a look into the table for every row. Each
    // write of the key or of those fields writes both indexes. A file made
    // without it gets it when it is next opened; the key itself is unchanged.
    Declare& covering(std::initializer_list<std::string_view> fields) {
        if (keys_.empty()) throw std::logic_error(name_ + ": covering needs a key first");
        for (std::string_view f : fields) keys_.back().covers.emplace_back(f);
        return *this;
    }
    operator Declaration() const {
        return Declaration(name_, prefix_, this->entries_, keys_, store_detail::recordOpsOf<R>());
    }

private:
    std::string name_, prefix_;
    std::vector<store_detail::KeySpec> keys_;
};

// The fields of a nested struct G, for Declare::group.
template <class G>
class Group : public store_detail::LayoutBuilder<G, Group<G>> {};

}  // namespace rt
