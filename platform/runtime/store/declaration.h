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
};

template <class T, class M>
std::size_t memberOffset(M T::*member) {
    const T probe{};
    return std::size_t(reinterpret_cast<const char*>(&(probe.*member)) -
                       reinterpret_cast<const char*>(&probe));
}

template <class M>
const FieldType& fieldTypeAs(Kind as) {
    const FieldType& type = FieldTypeOf<M>::get();
    if (as == type.kind) return type;
    if constexpr (std::is_same_v<M, int32_t>) {
        if (as == Kind::Date) return dateFieldType();
        if (as == Kind::Time) return timeFieldType();
    }
    throw std::logic_error("a field of this member type cannot be declared " + std::string(kindName(as)));
}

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

// Fields, stretches and groups of a struct T; Self is the builder returned.
template <class T, class Self>
class LayoutBuilder {
public:
    template <class M>
    Self& field(std::string_view name, M T::*member) {
        using E = std::remove_extent_t<M>;
        return add(name, member, FieldTypeOf<E>::get());
    }
    template <class M>
    Self& field(std::string_view name, M T::*member, Kind as) {
        using E = std::remove_extent_t<M>;
        return add(name, member, fieldTypeAs<E>(as));
    }
    Self& skip(int bytes) {
        entries_.push_back({{}, nullptr, 0, bytes});
        return self();
    }
    // A nested struct (or an array of them) whose fields `inner` lists.
    template <class G, class Inner>
    Self& group(G T::*member, const Inner& inner) {
        std::size_t base = memberOffset(member);
        if constexpr (std::is_array_v<G>) {
            using E = std::remove_extent_t<G>;
            for (std::size_t i = 0; i < std::extent_v<G>; ++i)
                append(inner.entries(), base + i * sizeof(E), "[" + std::to_string(i + 1) + "]");
        } else {
            append(inner.entries(), base, "");
        }
        return self();
    }
    const std::vector<Entry>& entries() const { return entries_; }

protected:
    std::vector<Entry> entries_;

private:
    Self& self() { return static_cast<Self&>(*this); }
    template <class M>
    Self& add(std::string_view name, M T::*member, const FieldType& type) {
        std::size_t base = memberOffset(member);
        if constexpr (std::is_array_v<M>) {
            using E = std::remove_extent_t<M>;
            static_assert(!std::is_array_v<E>, "one dimension only");
            for (std::size_t i = 0; i < std::extent_v<M>; ++i)
                entries_.push_back({std::string(name) + "[" + std::to_string(i + 1) + "]", &type,
                                    base + i * sizeof(E), 0});
        } else {
            entries_.push_back({std::string(name), &type, base, 0});
        }
        return self();
    }
    void append(const std::vector<Entry>& inner, std::size_t base, const std::string& suffix) {
        for (const Entry& e : inner)
            entries_.push_back({e.name.empty() ? e.name : e.name + suffix, e.type, base + e.member, e.bytes});
    }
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

private:
    std::string name_, prefix_;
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
        keys_.push_back({std::string(name), parts, options, {}});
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
