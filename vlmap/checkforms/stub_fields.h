#pragma once
// The stub lines of the check-print row: line n of each column as a report
// control bound to this thread's APCPRINT buffer.

#include <string_view>

#include "runtime/report/control.h"

namespace vlmap::checkforms {

enum class StubColumn { Invoice, Date, Description, Gross, DiscBkchg, Retained, Net };

inline constexpr int kStubLines = 17;

// Line `line` (1 to 17) of `column`, shown with `picture`.
rt::ReportControl stubField(StubColumn column, int line, std::string_view picture);

// Where stub line `line` (1 to 15) stands: on blank stock and custom forms
// 156.25 apart from 313, on laser forms 135.4 apart from 698, each at the
// position the forms have always printed it.
int blankStubLineY(int line);
int laserStubLineY(int line);

}  // namespace vlmap::checkforms
