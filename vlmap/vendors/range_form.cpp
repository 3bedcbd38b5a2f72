#include "vlmap/vendors/range_form.h"

#include <algorithm>
#include <optional>
#include <string>

#include "classlib/requests.h"
#include "runtime/window/window.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "runtime/window/keys.h"
#include "suite/data/jc_files.h"
#include "suite/data/report_files.h"
#include "suite/data/vendor_files.h"
#include "suite/jc/lookups.h"
#include "vlmap/frame/job_by_name.h"
#include "vlmap/vendors/services.h"

namespace vlmap {

namespace {
constexpr const char* kGroup = "?Format";
constexpr int kHistoryKey = 734;  // Ctrl+'
}  // namespace

std::vector<rt::ControlDecl> FormTopLine(int width, int height, const char* userPicture) {
    using enum rt::ControlKind;
    return {{.kind = Group, .use = kGroup, .at = {4, 4, width, height}},
            {.kind = Prompt, .use = "?ReportTitle:Prompt", .text = "Report Title", .at = {10, 10, 50, 10},
             .parent = kGroup},
            {.kind = Entry, .use = "?APL:ReportTitle", .at = {62, 10, 180, 10}, .picture = "@s40", .parent = kGroup},
            {.kind = Prompt, .use = "?UserID:Prompt", .text = "User", .at = {250, 10, 20, 10}, .parent = kGroup},
            {.kind = DropList, .use = "?APL:UserID", .at = {272, 10, 48, 10}, .picture = userPicture,
             .parent = kGroup},
            {.kind = Check, .use = "?APL:Locked", .text = "Lock", .at = {330, 10, 34, 10}, .parent = kGroup}};
}

rt::ControlDecl FormRadio(const std::string& option, const char* text, int x, int y, const char* value) {
    return {.kind = rt::ControlKind::Radio, .use = option + ":" + text, .text = text, .at = {x, y, 52, 10},
            .parent = option, .value = value};
}

std::vector<rt::ControlDecl> FormRange(const std::string& from, const std::string& to, int x, int y,
                                       const char* picture, bool lookup, const std::string& parent) {
    using enum rt::ControlKind;
    std::vector<rt::ControlDecl> c;
    for (int i = 0; i < 2; ++i) {
        const std::string use = i == 0 ? from : to;
        const int at = y + i * 14;
        c.push_back({.kind = Prompt, .use = use + ":Prompt", .text = i == 0 ? "From" : "To", .at = {x, at, 20, 10},
                     .parent = parent});
        c.push_back({.kind = Entry, .use = use, .at = {x + 22, at, 50, 10}, .picture = picture, .parent = parent,
                     .alerts = {rt::keys::F2}});
        if (lookup)
            c.push_back({.kind = Button, .use = use + ":Lookup", .text = "...", .at = {x + 74, at - 1, 12, 12},
                         .parent = parent});
    }
    return c;
}

cl::Level RangeForm::SetUpReportForm(std::initializer_list<const char*> history) {
    window.bind("?APL:ReportTitle", APL.ReportTitle);
    window.bind("?APL:UserID", APL.UserID);
    window.bind("?APL:Locked", APL.Locked);
    AddUpdateFile(Access.APLIMITS);
    HistoryKey = kHistoryKey;
    for (const char* use : history) AddHistoryField(control(use));
    OkControl = control("?OK");
    CancelControl = control("?Cancel");
    if (!ViewOnly() && PrimeUpdate() != cl::Level::Benign) return cl::Level::Notify;
    return cl::Level::Benign;
}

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
        job = chosen->substr(0, std::min(chosen->size(), length));
        if (!jobOnFile(job)) {
            if (ViewOnly() || !selectJob()) {
                window.select(entry);
                return cl::Level::Notify;
            }
            job = JCH.JobID;
        }
    }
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

}  // namespace vlmap
