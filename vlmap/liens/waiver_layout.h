#pragma once
// The pieces of layout that several lien-waiver forms share: the signature
// lines, the project heading and the job-site block.

#include <array>
#include <string>
#include <vector>

#include "runtime/report/control.h"
#include "vlmap/liens/waiver_form.h"

namespace vlmap::waiverlayout {

using Controls = std::vector<rt::ReportControl>;

inline constexpr const char* kAmountPicture = "n$-21.2";
// The amount controls' names, for the currency picture.
inline constexpr const char* kAmount = "Amount";
inline constexpr const char* kDisputed = "Disputed";

extern const char* const kDateLine;   // "DATE: ____..."
extern const char* const kByLine;     // "BY:  ____..."
extern const char* const kTitleLine;  // "TITLE: ____..."

// A paragraph: a text box that wraps `text` within its box.
rt::ReportControl Paragraph(const std::string& text, const rt::ReportBox& at);

// The title, 12 pt bold, centred at 10, 10 (5990 x 219); "PROJECT:" and the
// job's name, "JOB NUMBER:" and its id, bold, at 594 and 823.
void AddProjectHeading(Controls& controls, std::string title);

// Three lines of `lines` at `left` and the tops given, "s50"; centred in
// `width` x 188 when a width is given.
void AddLines(Controls& controls, const std::array<std::string, 3>& lines, int left, std::array<int, 3> tops,
              int width = 0, bool bold = false);

// Where the job-site block stands: "on the job site of:" at 0, `top` with
// the job's name centred on that line, "located at:" at 10, `locatedTop`
// with the job's lines centred at `lineTops`; the centred fields `left`,
// `width` x 188.
struct JobSite {
    int top, locatedTop;
    std::array<int, 3> lineTops;
    int left, width;
};
void AddJobSite(Controls& controls, const WaiverValues& values, const JobSite& site);

}  // namespace vlmap::waiverlayout
