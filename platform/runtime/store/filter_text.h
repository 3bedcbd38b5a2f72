#pragma once
// Values written into filter texts. A program value never goes into a filter
// by plain joining: a text becomes a quoted literal here, so a quote inside a
// value stays inside its literal and cannot change what the filter does.
//
//     "APL:Report = " + rt::filterText(report)       // APL:Report = 'Aging'
//     " and " + rt::inListText("UPPER(API:JobID)", jobs)
//
// A list of values becomes INLIST groups of at most 22 values each, every
// group closed by a dummy value ('0' or 0) that stands for no real value and
// keeps an empty list matching nothing real; the groups are joined by "or"
// and the whole stands in parentheses.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// 'value' with every quote doubled.
std::string filterText(std::string_view value);

// The values in one INLIST group.
inline constexpr std::size_t kInListGroup = 22;

// "(INLIST(subject, 'a', 'b', '0') or INLIST(subject, 'c', '0'))": the texts
// as literals, trailing blanks dropped.
std::string inListText(std::string_view subject, const std::vector<std::string>& texts);
// The same over numbers, closed by 0.
std::string inListText(std::string_view subject, const std::vector<std::int64_t>& numbers);
// One INLIST of every number, without a dummy: for a long list of record
// numbers the program gathered (at least one), which SQL then looks up as
// one list rather than one lookup per group. Throws std::invalid_argument
// for an empty list.
std::string inListOf(std::string_view subject, const std::vector<std::int64_t>& numbers);

}  // namespace rt
