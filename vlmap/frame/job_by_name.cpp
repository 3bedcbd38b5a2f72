#include "vlmap/frame/job_by_name.h"

#include <algorithm>

#include "runtime/store/view.h"
#include "runtime/text.h"
#include "runtime/window/window.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/jc_files.h"
#include "suite/jc/job_picker.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap {

std::optional<std::string> JobByName(std::string_view typed, double place) {
    const std::string text = rt::CLIP(typed);
    const std::string wanted = rt::UPPER(text.substr(std::min(text.find_first_not_of(' '), text.size())));
    if (wanted.empty()) return text;
    RXQUEUE.free();
    rt::View jobs(JCH);
    jobs.order(JCH.key("KEYJOBNAME"))
        .project({"JCH:JobID", "JCH:JobName", "JCH:Active", "JCH:Closed"})
        .start({rt::FilterValue(std::string(rt::cutChars(wanted, 1)))});
    RequireRead(jobs.OPEN());
    RequireRead(jobs.SET());
    while (RowRead(jobs.NEXT())) {
        const std::string name = rt::UPPER(JCH.JobName.str());
        if (!name.empty() && name.front() > wanted.front()) break;
        if (name.compare(0, wanted.size(), wanted) != 0 || JCH.Closed == 1 || JCH.Active == 0) continue;
        RXQUEUE.RXLINE = rt::CLIP(JCH.JobID.str()) + " - " + JCH.JobName.str();
        RXQUEUE.add();
    }
    jobs.CLOSE();
    if (RXQUEUE.records() == 0) return text;
    if (RXQUEUE.records() > 1) {
        GLO.INCREMENT = place;
        SELECTJOBBYNAME();
    } else if (!RXQUEUE.get(1)) {
        RXQUEUE.RXLINE = "";
    }
    std::string job = rt::CLIP(rt::SUB(RXQUEUE.RXLINE.str(), 1, JOBIDLEN()));
    if (job.empty()) return std::nullopt;
    return job;
}

double JobPickerPlace(rt::Window& window, std::string_view field) {
    const rt::Control& at = window.control(field);
    return (window.x + at.x + 5) + double(window.y + at.y + 30) / 1000;
}

}  // namespace vlmap
