/*
 * Answers questions about a format's LIMLIST rows through the one LL buffer, which each call
 * clears and refills. A row is found by file label, format number and list name together, so
 * GLLimits 7 and APLimits 7 keep separate lists. The yes-or-no questions make one keyed read; the
 * others walk the list and collect its values.
 */
#include "vlmap/frame/formats/format_lists.h"

#include "suite/data/report_files.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap {

namespace {

// The caller names the key that matches the value it looks for and passes 0 or an empty text for
// the other.
bool listHolds(const std::string& label, std::uint32_t id, const char* list, std::uint32_t number,
               const std::string& text, const char* key) {
    LL.CLEAR();
    LL.LimitFile = label;
    LL.LimitID = id;
    LL.LimitType = list;
    LL.NumericValue = number;
    LL.StringValue = text;
    return LL.GET(LL.key(key)) == 0;
}

}  // namespace

bool ListHoldsNumber(const std::string& label, std::uint32_t id, const char* list, std::uint32_t number) {
    return listHolds(label, id, list, number, {}, "KEYNUMERIC");
}

namespace {

// What `take` makes of each row of one list, in the list's key order.
template <class Value, class Take>
std::vector<Value> listRows(const std::string& label, std::uint32_t id, const char* list, Take take) {
    std::vector<Value> values;
    LL.CLEAR();
    LL.LimitFile = label;
    LL.LimitID = id;
    LL.LimitType = list;
    const rt::KeyRef key = LL.key("KEYLIMIT");
    // The fields left cleared sort lowest, so the walk starts at the first row of the list.
    RequireRead(LL.SET(key, key));
    // Rows of one list stand together in this key, so the first row that differs ends it: reading
    // format 7 stops at a row of format 8. `take` runs while the row is still in the buffer.
    while (RowRead(LL.NEXT()) && LL.LimitFile == label && LL.LimitID == id && LL.LimitType == list)
        values.push_back(take());
    return values;
}

}  // namespace

std::vector<std::uint32_t> ListNumbers(const std::string& label, std::uint32_t id, const char* list) {
    return listRows<std::uint32_t>(label, id, list, [] { return LL.NumericValue; });
}

bool ListHoldsText(const std::string& label, std::uint32_t id, const char* list, const std::string& text) {
    return listHolds(label, id, list, 0, text, "KEYSTRING");
}

std::vector<UserCondition> ListConditions(const std::string& label, std::uint32_t id, const char* list) {
    // The text is copied into the result, since the next read replaces the buffer.
    return listRows<UserCondition>(label, id, list, [] { return UserCondition{LL.NumericValue, LL.StringValue.str()}; });
}

std::vector<std::string> ListTexts(const std::string& label, std::uint32_t id, const char* list) {
    std::vector<std::string> texts;
    for (const UserCondition& row : ListConditions(label, id, list)) texts.push_back(row.value);
    return texts;
}

}  // namespace vlmap
