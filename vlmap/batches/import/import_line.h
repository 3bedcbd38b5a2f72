#pragma once
// Reading the fields of one line of an import file, and the values in them.
//
// Comma-delimited fields may be quoted; a doubled quote inside a quoted field
// is one quote, and the quotes around a field are not part of its text. Tab
// fields end at a tab; fixed-position fields take their item's length; a
// tab or fixed field that starts with a quote loses its first and last
// characters (a doubled quote inside is one quote, as spreadsheets write
// tab files). A line that cannot be read whole says why in `problem` (at
// most 50 characters): a quote not closed, fewer fields than the layout
// has, more than 1024 characters. Text after a field's closing quote is
// left out, and `note` says so.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "vlmap/batches/import/import_layout.h"

namespace vlmap::batchio {

inline constexpr std::size_t kLongestLine = 1024;

struct LineFields {
    std::vector<std::string> values;  // one per item
    std::string problem;              // empty when the line reads whole
    std::string note;                 // what was left out of a line read
};

// `format` is the source's file format: 'C' comma, 'T' tab, 'F' fixed.
LineFields splitLine(std::string_view line, const std::vector<LayoutItem>& items, char format);

// A date by the source's date format ("MM/DD/YYYY", "DDMMYY", ...). A field
// of blanks is no date (0); a field that does not read as a date answers
// false. Two-digit years below 50 are this century's, the others the last.
bool readDate(std::string_view field, std::string_view format, rt::Date& date);

// A number with thousands separators and currency signs removed; an empty
// field is 0. Answers false for a field that is no number.
bool readNumber(std::string_view field, rt::Decimal& value);

// A number from 0 to 4,294,967,295 (an id or a vendor number), read as
// readNumber reads and rounded to a whole; false for any other.
bool readId(std::string_view field, uint32_t& value);

}  // namespace vlmap::batchio
