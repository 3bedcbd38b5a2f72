#pragma once
// What the 1099 and 1096 forms' runs are made of: the report kit's settings
// of a form run, the settings record read, ruled lines, fixed texts in a
// size and style of Arial, and the recipient instructions laid out in
// columns with each paragraph's head in bold.

#include <span>
#include <string>
#include <vector>

#include "runtime/report/control.h"
#include "runtime/report/layout.h"
#include "vlmap/frame/road/format_report.h"
#include "vlmap/tax1099/recipient_instructions.h"

namespace vlmap::tax1099 {

// A form run on the report kit: driven by GLLIMITS, its body on the first
// record, no page header, footer, parameter lines or export button; the
// print area `area` in Arial 10.
FormatReportSettings FormRunSettings(const char* procedure, const char* pdfName, rt::ReportBox area,
                                     std::optional<EmptyNotice> emptyNotice, rt::FileBase* counted);

// The "1099 Limits" record whose number REPORTFILTER holds, in the APLIMITS
// buffer (cleared when there is none).
void ReadFormSettings();

// The empty bands the forms print between them: a spacer of `height`, and
// a band after which a new page begins.
inline constexpr const char* kSpaceBand = "SPACE";
inline constexpr const char* kPageBreakBand = "PAGEBREAK";
std::vector<rt::ReportBand> WithSpacers(std::vector<rt::ReportBand> bands, int height);

// A fixed text at (x, y) in Arial of `points`.
rt::ReportControl Text(std::string text, int x, int y, double points, unsigned style = rt::kRegular);
// Lines 10 thousandths wide: across from x1 to x2, down from y1 to y2.
rt::ReportControl Across(int x1, int x2, int y);
rt::ReportControl Down(int x, int y1, int y2);

// The paragraphs in one column from (x, y), `width` wide, lines `step`
// apart in Arial of `points`: the head in bold, the text after it on the
// same line and wrapped below. `lastY` gets the top of the last line.
std::vector<rt::ReportControl> InstructionColumn(std::span<const InstructionParagraph> paragraphs, int x, int y,
                                                 int width, int step, double points, int* lastY = nullptr);

}  // namespace vlmap::tax1099
