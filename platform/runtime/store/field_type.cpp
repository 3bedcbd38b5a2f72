/*
 * Moves field values between record members, SQLite statements and SqlValue. The templates in the
 * unnamed namespace supply the operations for numbers, and intType and realType gather them into a
 * FieldType table, which the get functions hand out by reference. The store_detail functions serve
 * the text and decimal tables, which are templates in the header. Members are reached through
 * untyped pointers, so the table used must be the one for the member's real C++ type.
 */
#include "runtime/store/field_type.h"

#include <limits>
#include <stdexcept>
#include <string>

#include <sqlite3.h>

namespace rt {

const char* kindName(Kind kind) {
    switch (kind) {
    case Kind::Byte: return "BYTE";
    case Kind::Short: return "SHORT";
    case Kind::UShort: return "USHORT";
    case Kind::Long: return "LONG";
    case Kind::ULong: return "ULONG";
    case Kind::SReal: return "SREAL";
    case Kind::Real: return "REAL";
    case Kind::Date: return "DATE";
    case Kind::Time: return "TIME";
    case Kind::Text: return "STRING";
    case Kind::Decimal: return "DECIMAL";
    }
    return "?";
}

namespace store_detail {

int64_t columnInt(sqlite3_stmt* statement, int column) { return sqlite3_column_int64(statement, column); }

// The text's bytes as stored: asked as a blob, SQLite hands them over in
// place rather than copying each value to end it with a NUL. The bytes and
// their length are asked of the column's value, which the statement gives
// once: the store's connections belong to one thread each and take no
// lock, so the value needs none of the guard each call through the
// statement pays.
std::string_view columnText(sqlite3_stmt* statement, int column) {
    sqlite3_value* value = sqlite3_column_value(statement, column);
    // The bytes are asked for before their length: this call may turn a stored number into text,
    // which changes the length.
    const void* text = sqlite3_value_blob(value);
    // SQLite answers null for NULL and for an empty value alike, so both load as an empty text.
    if (!text) return {};
    return {static_cast<const char*>(text), std::size_t(sqlite3_value_bytes(value))};
}

std::string_view fittingText(sqlite3_stmt* statement, int column, std::size_t width) {
    // The type is asked before the value is read, because a conversion made by reading would leave
    // the reported type undefined.
    if (sqlite3_column_type(statement, column) == SQLITE_BLOB)
        throw std::invalid_argument("a text field of " + std::to_string(width) + " characters holds a blob");
    return columnText(statement, column);
}

int bindText(sqlite3_stmt* statement, int index, const std::string& text) {
    // SQLITE_STATIC makes SQLite keep the pointer, so the string must stay alive and unchanged
    // until the parameter is bound anew or the statement is finished with.
    return sqlite3_bind_text(statement, index, text.data(), int(text.size()), SQLITE_STATIC);
}

int bindTextCopy(sqlite3_stmt* statement, int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes before returning. A temporary can therefore be
    // passed, as the wide decimals do with the result of toText.
    return sqlite3_bind_text(statement, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
}

int bindInt(sqlite3_stmt* statement, int index, int64_t value) { return sqlite3_bind_int64(statement, index, value); }

int64_t decimalUnits(const Decimal& value, int places) { return value.toUnits(places); }

Decimal decimalExtreme(int digits, int places, int sign) {
    // 10^digits - 1 units: every digit a nine.
    std::string nines(std::size_t(digits - places), '9');
    // For DECIMAL(7,2) there are five nines before the point and two after it: 99999.99.
    if (places > 0) nines += "." + std::string(std::size_t(places), '9');
    Decimal v = Decimal::fromText(nines);
    return sign < 0 ? -v : v;
}

std::string highestText(std::size_t width) {
    std::string s;
    // This is the highest code point and takes four bytes in UTF-8, so a width of 3 gives 12
    // bytes. No valid character sorts above it when bytes are compared.
    for (std::size_t i = 0; i < width; ++i) s += "\xF4\x8F\xBF\xBF";  // U+10FFFF
    return s;
}

}  // namespace store_detail

namespace {

template <class T>
SqlValue storeInt(const void* m) {
    // int64_t holds the whole range of the types used here, so a ULONG of 4294967295 stays
    // positive in the store.
    return SqlValue::integer(int64_t(*static_cast<const T*>(m)));
}
template <class T>
void loadInt(void* m, sqlite3_stmt* st, int c) {
    *static_cast<T*>(m) = T(sqlite3_column_int64(st, c));
}
// The lowest value comes from lowest() and not min(), which for float and double is the smallest
// positive number. For a SHORT the two ends are -32768 and 32767.
template <class T>
void fillNumber(void* m, Fill how) {
    *static_cast<T*>(m) = how == Fill::Blank    ? T(0)
                          : how == Fill::Lowest ? std::numeric_limits<T>::lowest()
                                                : std::numeric_limits<T>::max();
}
template <class T>
SqlValue storeReal(const void* m) {
    return SqlValue::real(double(*static_cast<const T*>(m)));
}
template <class T>
void loadReal(void* m, sqlite3_stmt* st, int c) {
    *static_cast<T*>(m) = T(sqlite3_column_double(st, c));
}

// Binds straight from the member and skips the SqlValue that storeInt would build. Both must widen
// the value the same way, or a bound value would differ from the one compared in memory.
template <class T>
int bindInt(const void* m, sqlite3_stmt* st, int i) {
    return sqlite3_bind_int64(st, i, int64_t(*static_cast<const T*>(m)));
}
template <class T>
int bindReal(const void* m, sqlite3_stmt* st, int i) {
    return sqlite3_bind_double(st, i, double(*static_cast<const T*>(m)));
}

template <class T>
constexpr FieldType intType(Kind kind) {
    // The order follows the members of FieldType. Width and places are 0 because they apply to
    // texts and decimals, and the null at the end says there are no characters to view in place.
    return {kind, int(sizeof(T)), 0, 0, storeInt<T>, loadInt<T>, fillNumber<T>, store_detail::swapMembers<T>,
            bindInt<T>, store_detail::sameMembers<T>, nullptr};
}
template <class T>
constexpr FieldType realType(Kind kind) {
    return {kind, int(sizeof(T)), 0, 0, storeReal<T>, loadReal<T>, fillNumber<T>, store_detail::swapMembers<T>,
            bindReal<T>, store_detail::sameMembers<T>, nullptr};
}

}  // namespace

const FieldType& FieldTypeOf<uint8_t>::get() {
    // Built on the first call and kept for the rest of the program, so the reference can be stored
    // and the address stays the same.
    static const FieldType t = intType<uint8_t>(Kind::Byte);
    return t;
}
const FieldType& FieldTypeOf<int16_t>::get() {
    static const FieldType t = intType<int16_t>(Kind::Short);
    return t;
}
const FieldType& FieldTypeOf<uint16_t>::get() {
    static const FieldType t = intType<uint16_t>(Kind::UShort);
    return t;
}
const FieldType& FieldTypeOf<int32_t>::get() {
    static const FieldType t = intType<int32_t>(Kind::Long);
    return t;
}
const FieldType& FieldTypeOf<uint32_t>::get() {
    static const FieldType t = intType<uint32_t>(Kind::ULong);
    return t;
}
const FieldType& FieldTypeOf<float>::get() {
    static const FieldType t = realType<float>(Kind::SReal);
    return t;
}
const FieldType& FieldTypeOf<double>::get() {
    static const FieldType t = realType<double>(Kind::Real);
    return t;
}
const FieldType& dateFieldType() {
    // Shares the int32_t operations with LONG; the kind alone tells the two apart.
    static const FieldType t = intType<int32_t>(Kind::Date);
    return t;
}
const FieldType& timeFieldType() {
    static const FieldType t = intType<int32_t>(Kind::Time);
    return t;
}

}  // namespace rt
