#pragma once
// The lines of the invoice export file: one "H" line per invoice followed by
// one "D" line per distribution line, comma separated. Texts are quoted with
// their trailing blanks removed, a quote inside doubled and a line break
// inside written as a blank; numbers are plain
// decimals without trailing zeros; dates are month/day/year with the month
// and day padded by a blank to two characters, and no date is an empty field.
// With `generic` (the company keeps no job cost) the job-cost fields are left
// out: 13 header and 6 detail fields instead of 16 and 10.

#include <string>
#include <string_view>

#include "runtime/date.h"
#include "runtime/decimal.h"

struct APINVBRecord;
struct APDETBRecord;

namespace vlmap::batchio {

std::string exportText(std::string_view text);
std::string exportNumber(const rt::Decimal& value);
std::string exportDate(rt::Date date);

std::string exportHeaderLine(const APINVBRecord& invoice, bool generic);
std::string exportDetailLine(const APDETBRecord& line, bool generic);

}  // namespace vlmap::batchio
