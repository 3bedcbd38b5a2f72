/*
 * Appends ready-made groups of report controls to a form's control list. Each Add function only
 * pushes to the end, so a form can mix these groups with controls of its own and the list keeps
 * the order of the calls. The job's name and number come from the shared JCH record, while the job
 * lines come from the values passed in.
 */
#include "vlmap/liens/waiver_layout.h"

#include "suite/data/jc_files.h"

namespace vlmap::waiverlayout {

const char* const kDateLine = "DATE: _______________________________________";
const char* const kByLine = "BY:  _________________________________________";
const char* const kTitleLine = "TITLE: _______________________________________";

rt::ReportControl Paragraph(const std::string& text, const rt::ReportBox& at) {
    return rt::textBoxOf(text).at(at.x, at.y, at.width, at.height);
}

void AddProjectHeading(Controls& controls, std::string title) {
    controls.push_back(rt::caption(std::move(title)).at(10, 10, 5990, 219).size(12).bold().center());
    controls.push_back(rt::caption("PROJECT:").at(10, 594).bold());
    controls.push_back(rt::field(JCH.JobName, "s50").at(1146, 594).bold());
    controls.push_back(rt::caption("JOB NUMBER:").at(10, 823).bold());
    controls.push_back(rt::field(JCH.JobID, "s10").at(1146, 823).bold());
}

void AddLines(Controls& controls, const std::array<std::string, 3>& lines, int left, std::array<int, 3> tops,
              int width, bool bold) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A width of 0 also gives a height of 0 and leaves the line uncentred; a width of 5990,
        // say, gives a box of 5990 x 188 with the text centred in it.
        rt::ReportControl line = rt::field(lines[i], "s50").at(left, tops[i], width, width ? 188 : 0);
        if (width) line.align = rt::Align::Center;
        if (bold) line.font.style = rt::kBold;
        controls.push_back(std::move(line));
    }
}

void AddJobSite(Controls& controls, const WaiverValues& values, const JobSite& site) {
    controls.push_back(rt::caption("on the job site of:").at(0, site.top));
    controls.push_back(rt::field(JCH.JobName, "s50").at(site.left, site.top, site.width, 188).center());
    controls.push_back(rt::caption("located at:").at(10, site.locatedTop));
    AddLines(controls, values.job, site.left, site.lineTops, site.width);
}

}  // namespace vlmap::waiverlayout
