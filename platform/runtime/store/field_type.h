#pragma once
// The kinds of field a record holds, and how each C++ member type is written
// to, read from and cleared in the store.
//
// Storage: whole numbers and dates are INTEGER; REAL and SREAL are REAL;
// texts are TEXT without trailing blanks; a DECIMAL(n,p) with n <= 18 is the
// INTEGER value × 10^p (exact, ordered), a wider one its plain text ("12.50"),
// compared as a number by the collation VLM_DECIMAL.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/decimal.h"
#include "runtime/text.h"

struct sqlite3_stmt;

namespace rt {

enum class Kind : uint8_t { Byte, Short, UShort, Long, ULong, SReal, Real, Date, Time, Text, Decimal };

// Name of a kind as a declaration writes it: "ULONG", "STRING", "DECIMAL".
const char* kindName(Kind kind);

// One value as SQLite holds it.
struct SqlValue {
    enum class Type : uint8_t { Null, Int, Real, Text };
    Type type = Type::Null;
    int64_t i = 0;
    double d = 0;
    std::string s;

    static SqlValue integer(int64_t v) { return {Type::Int, v, 0, {}}; }
    static SqlValue real(double v) { return {Type::Real, 0, v, {}}; }
    static SqlValue text(std::string v) { return {Type::Text, 0, 0, std::move(v)}; }
    friend bool operator==(const SqlValue&, const SqlValue&) = default;
};

// How CLEAR leaves a field: blank or zero, or the lowest or highest value it
// can hold (to position a key before the first or after the last record).
enum class Fill : int8_t { Lowest = -1, Blank = 0, Highest = 1 };

struct FieldType {
    Kind kind;
    int size;    // bytes in the packed record layout
    int width;   // characters of a text, digits of a decimal, else 0
    int places;  // places of a decimal, else 0
    SqlValue (*store)(const void* member);
    void (*load)(void* member, sqlite3_stmt* statement, int column);
    void (*fill)(void* member, Fill how);
    void (*swap)(void* a, void* b);
    // Binds the value as `store` gives it, a text in place: the member must
    // stay as it is until the statement is reset. Answers SQLite's code.
    int (*bind)(const void* member, sqlite3_stmt* statement, int index);
    // Whether two members would be stored alike (`store` gives equal values),
    // compared as the member type without making either stored form.
    bool (*same)(const void* a, const void* b);
    // A text field's characters in place; null for the other kinds.
    std::string_view (*text)(const void* member);

    // A wide decimal is stored as text.
    bool textStored() const { return kind == Kind::Text || (kind == Kind::Decimal && width > 18); }
};

namespace store_detail {
int64_t columnInt(sqlite3_stmt* statement, int column);
std::string_view columnText(sqlite3_stmt* statement, int column);
// The column's text for a field of `width` characters (the field cuts a
// longer one). A column that holds a blob, not a text, was not written by
// the store (a flipped bit in SQLite's record turns one into the other) and
// throws std::invalid_argument, as a number wider than its field throws.
std::string_view fittingText(sqlite3_stmt* statement, int column, std::size_t width);
// The value as units of 10^-places (it has at most `places` places).
int64_t decimalUnits(const Decimal& value, int places);
// The largest magnitude a DECIMAL(n,p) holds, with the sign of `sign`.
Decimal decimalExtreme(int digits, int places, int sign);
// A text that sorts after every stored text of `width` characters.
std::string highestText(std::size_t width);
// sqlite3_bind_text of `text` in place, a copy, and sqlite3_bind_int64.
int bindText(sqlite3_stmt* statement, int index, const std::string& text);
int bindTextCopy(sqlite3_stmt* statement, int index, const std::string& text);
int bindInt(sqlite3_stmt* statement, int index, int64_t value);
template <class M>
void swapMembers(void* a, void* b) {
    std::swap(*static_cast<M*>(a), *static_cast<M*>(b));
}
template <class M>
bool sameMembers(const void* a, const void* b) {
    return *static_cast<const M*>(a) == *static_cast<const M*>(b);
}
}  // namespace store_detail

// The storage of a member type; only the types below can be fields.
template <class M>
struct FieldTypeOf;

template <> struct FieldTypeOf<uint8_t> { static const FieldType& get(); };
template <> struct FieldTypeOf<int16_t> { static const FieldType& get(); };
template <> struct FieldTypeOf<uint16_t> { static const FieldType& get(); };
template <> struct FieldTypeOf<int32_t> { static const FieldType& get(); };
template <> struct FieldTypeOf<uint32_t> { static const FieldType& get(); };
template <> struct FieldTypeOf<float> { static const FieldType& get(); };
template <> struct FieldTypeOf<double> { static const FieldType& get(); };

// A LONG that holds a date or a time: the same storage, another kind.
const FieldType& dateFieldType();
const FieldType& timeFieldType();

template <std::size_t N>
struct FieldTypeOf<Text<N>> {
    static const FieldType& get() {
        static const FieldType type{
            Kind::Text, int(N), int(N), 0,
            [](const void* m) { return SqlValue::text(static_cast<const Text<N>*>(m)->str()); },
            [](void* m, sqlite3_stmt* st, int c) {
                *static_cast<Text<N>*>(m) = store_detail::fittingText(st, c, N);
            },
            [](void* m, Fill how) {
                *static_cast<Text<N>*>(m) = how == Fill::Highest ? store_detail::highestText(N) : "";
            },
            store_detail::swapMembers<Text<N>>,
            [](const void* m, sqlite3_stmt* st, int i) {
                return store_detail::bindText(st, i, static_cast<const Text<N>*>(m)->str());
            },
            store_detail::sameMembers<Text<N>>,
            [](const void* m) { return std::string_view(static_cast<const Text<N>*>(m)->str()); }};
        return type;
    }
};

template <int N, int P>
struct FieldTypeOf<Dec<N, P>> {
    static const FieldType& get() {
        static const FieldType type{
            Kind::Decimal, N / 2 + 1, N, P,
            [](const void* m) {
                const Decimal& v = static_cast<const Dec<N, P>*>(m)->value();
                if constexpr (N > 18) return SqlValue::text(v.toText(P));
                else return SqlValue::integer(store_detail::decimalUnits(v, P));
            },
            [](void* m, sqlite3_stmt* st, int c) {
                if constexpr (N > 18)
                    *static_cast<Dec<N, P>*>(m) = Decimal::fromText(store_detail::columnText(st, c));
                else
                    *static_cast<Dec<N, P>*>(m) = Decimal::fromUnits(store_detail::columnInt(st, c), P);
            },
            [](void* m, Fill how) {
                *static_cast<Dec<N, P>*>(m) =
                    how == Fill::Blank ? Decimal() : store_detail::decimalExtreme(N, P, int(how));
            },
            store_detail::swapMembers<Dec<N, P>>,
            [](const void* m, sqlite3_stmt* st, int i) {
                const Decimal& v = static_cast<const Dec<N, P>*>(m)->value();
                if constexpr (N > 18) return store_detail::bindTextCopy(st, i, v.toText(P));
                else return store_detail::bindInt(st, i, store_detail::decimalUnits(v, P));
            },
            [](const void* a, const void* b) {
                const Decimal& x = static_cast<const Dec<N, P>*>(a)->value();
                const Decimal& y = static_cast<const Dec<N, P>*>(b)->value();
                if constexpr (N > 18) return x.toText(P) == y.toText(P);
                else return store_detail::decimalUnits(x, P) == store_detail::decimalUnits(y, P);
            },
            nullptr};
        return type;
    }
};

}  // namespace rt
