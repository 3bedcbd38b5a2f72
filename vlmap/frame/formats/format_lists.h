#pragma once
// A format's lists (LIMLIST rows under the format's file label and number):
// whether one holds a vendor by number or a job or account by text. LIMLIST
// must be open; its buffer is used.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/text.h"

namespace vlmap {

bool ListHoldsNumber(const std::string& label, std::uint32_t id, const char* list, std::uint32_t number);
// The numbers of one list, in the list's key order.
std::vector<std::uint32_t> ListNumbers(const std::string& label, std::uint32_t id, const char* list);
bool ListHoldsText(const std::string& label, std::uint32_t id, const char* list, const std::string& text);
// The texts of one list, in the list's key order.
std::vector<std::string> ListTexts(const std::string& label, std::uint32_t id, const char* list);

// A condition on a user-defined field (the rows "APVendorUD", "JCHeaderUD"):
// the field's number, 1 to 15, and the text the field must hold.
struct UserCondition {
    std::uint32_t field = 0;
    std::string value;
};

// The conditions of one of the format's lists, in the order they were added.
std::vector<UserCondition> ListConditions(const std::string& label, std::uint32_t id, const char* list);

// Field n (1 to 15) of a vendor or job record; nullptr for another n.
template <class Record>
const rt::Text<40>* UserDefinedField(const Record& r, std::uint32_t n) {
    const std::array<const rt::Text<40>*, 15> fields{&r.UD1,  &r.UD2,  &r.UD3,  &r.UD4,  &r.UD5,
                                                     &r.UD6,  &r.UD7,  &r.UD8,  &r.UD9,  &r.UD10,
                                                     &r.UD11, &r.UD12, &r.UD13, &r.UD14, &r.UD15};
    return n >= 1 && n <= 15 ? fields[n - 1] : nullptr;
}

// Every condition holds: the field, upper-cased, equals the value
// upper-cased, trailing blanks aside. A condition naming no field is passed over.
template <class Record>
bool MeetsUserConditions(const Record& r, const std::vector<UserCondition>& conditions) {
    for (const UserCondition& c : conditions)
        if (const rt::Text<40>* field = UserDefinedField(r, c.field);
            field && rt::UPPER(rt::CLIP(field->str())) != rt::UPPER(rt::CLIP(c.value)))
            return false;
    return true;
}

}  // namespace vlmap
