/*
 * Checks typed vendor numbers and job ids against their files and opens a lookup when one is not
 * found. The APV and JCH buffers carry the data: the checks and lookups leave a record there, and
 * the handlers copy its key into the caller's field. Notify goes back with the cursor on the
 * entry, Benign lets the entry stand.
 */
#include "vlmap/reports/range_form.h"

#include <algorithm>
#include <optional>
#include <string>

#include "classlib/requests.h"
#include "runtime/window/window.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/jc_files.h"
#include "suite/data/vendor_files.h"
#include "suite/jc/lookups.h"
#include "vlmap/frame/job_by_name.h"
#include "vlmap/vendors/services.h"

namespace vlmap::reports {

namespace {

bool vendorOnFile(std::uint32_t vendor) {
    APV.CLEAR();
    APV.VendorID = vendor;
    return APV.GET(APV.key("KEYVENDORID")) == 0;
}

bool jobOnFile(const rt::Text<10>& job) {
    JCH.CLEAR();
    JCH.JobID = job;
    return Access.JCHEADER.TryFetch(JCH.key("KEYJOBID")) == 0;
}

// The request must be set before the browse runs and the response read straight after it; the
// chosen job is then in JCH.
bool selectJob() {
    GLOBALREQUEST = cl::SelectRecord;
    BROWSEJCHEADER();
    return GLOBALRESPONSE == cl::RequestCompleted;
}

}  // namespace

cl::Level RangeForm::AcceptVendor(std::uint32_t& vendor, std::uint32_t& to) {
    const cl::Level level = AcceptVendor(vendor);
    if (level == cl::Level::Benign && !window.inAcceptAll()) {
        to = vendor;
        window.display();
    }
    return level;
}

cl::Level RangeForm::AcceptVendor(std::uint32_t& vendor) {
    if (window.inAcceptAll() || vendor == 0 || vendorOnFile(vendor)) return cl::Level::Benign;
    // Read before the lookup opens, so that a cancel can put the cursor back on the entry that was
    // typed into.
    const int entry = window.event().control;
    if (ViewOnly() || LookupVendor(cl::SelectRecord) != cl::RequestCompleted) {
        window.select(entry);
        return cl::Level::Notify;
    }
    vendor = APV.VendorID;
    window.display();
    return cl::Level::Benign;
}

cl::Level RangeForm::AcceptJob(rt::Text<10>& job, rt::Text<10>* to) {
    if (window.inAcceptAll()) return cl::Level::Benign;
    const int entry = window.event().control;
    if (!job.empty() && !jobOnFile(job)) {
        const std::size_t length = JOBIDLEN();
        std::optional<std::string> chosen = JobByName(job.str(), JobPickerPlace(window, window.control(entry).useName()));
        if (!chosen || rt::CLIP(chosen->substr(0, std::min(chosen->size(), length))).empty()) {
            window.select(entry);
            return cl::Level::Notify;
        }
        // The pick is cut to the job id's length and checked again: if the cut id is not on file,
        // the job lookup opens, unless the form is view-only.
        job = chosen->substr(0, std::min(chosen->size(), length));
        if (!jobOnFile(job)) {
            if (ViewOnly() || !selectJob()) {
                window.select(entry);
                return cl::Level::Notify;
            }
            job = JCH.JobID;
        }
    }
    // A blank job skips the checks and still gets here, so a blank From blanks its To.
    if (to) *to = job;
    window.display();
    return cl::Level::Benign;
}

void RangeForm::LookUpVendor(std::uint32_t& vendor) {
    Update();
    APV.CLEAR();
    APV.VendorID = vendor;
    if (LookupVendor(cl::SelectRecord) == cl::RequestCompleted) vendor = APV.VendorID;
    window.display();
}

void RangeForm::LookUpJob(rt::Text<10>& job) {
    Update();
    JCH.CLEAR();
    JCH.JobID = job;
    if (selectJob()) job = JCH.JobID;
    window.display();
}

}  // namespace vlmap::reports
