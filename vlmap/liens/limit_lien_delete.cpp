// LimitLienDelete: the window that deletes the tagged lien waivers, or those
// of the previous runs within date, vendor and job ranges.

#include <functional>
#include <optional>
#include <string>

#include "classlib/requests.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/jc_files.h"
#include "suite/data/vendor_files.h"
#include "suite/jc/lookups.h"
#include "vlmap/frame/module_window.h"
#include "vlmap/liens/services.h"
#include "vlmap/liens/waiver_deletion.h"
#include "vlmap/vendors/services.h"

namespace vlmap {

namespace {

using cl::Level;

const rt::WindowDecl kDeleteWindow = [] {
    using enum rt::ControlKind;
    return rt::WindowDecl{
        .title = "Delete Lien Waivers",
        .procedure = "LimitLienDelete",
        .icon = "Ap.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 300, 222},
        .controls = {
            {.kind = Prompt, .use = "?PROMPT1", .text = "Delete printed lien waivers with the following limitations:",
             .at = {8, 6, 284, 10}},
            {.kind = Check, .use = "?DELETETAGGED", .text = "Delete Tagged Lien Waiver Records", .at = {8, 20, 160, 10}},
            {.kind = Group, .use = "?MAINGROUP", .at = {4, 34, 292, 162}},
            {.kind = Check, .use = "?SELECTDATES", .text = "Select Dates:", .at = {10, 44, 70, 10},
             .parent = "?MAINGROUP"},
            {.kind = Group, .use = "?DATEGROUP", .text = "Dates", .at = {84, 38, 206, 54}, .parent = "?MAINGROUP"},
            {.kind = Option, .use = "?DATETYPE", .at = {88, 46, 198, 14}, .parent = "?DATEGROUP"},
            {.kind = Radio, .use = "?DATETYPE:RADIO1", .text = "Limit by Check Date", .at = {92, 48, 90, 10},
             .parent = "?DATETYPE", .value = "C"},
            {.kind = Radio, .use = "?DATETYPE:RADIO2", .text = "Limit by Cutoff Date", .at = {188, 48, 94, 10},
             .parent = "?DATETYPE", .value = "U"},
            {.kind = Prompt, .use = "?PROMPT2", .text = "From", .at = {92, 64, 20, 10}, .parent = "?DATEGROUP"},
            {.kind = Entry, .use = "?DATEFROM", .at = {114, 64, 50, 10}, .picture = "@d1b",
             .parent = "?DATEGROUP"},
            {.kind = Entry, .use = "?DATETO", .at = {114, 78, 50, 10}, .picture = "@d1b", .parent = "?DATEGROUP"},
            {.kind = Prompt, .use = "?PROMPT2:2", .text = "To", .at = {92, 78, 20, 10}, .parent = "?DATEGROUP"},
            {.kind = Button, .use = "?POPCALENDAR", .text = "...", .at = {166, 63, 12, 12},
             .parent = "?DATEGROUP", .tip = "Select a Date"},
            {.kind = Button, .use = "?POPCALENDAR:2", .text = "...", .at = {166, 77, 12, 12},
             .parent = "?DATEGROUP", .tip = "Select a Date"},
            {.kind = Check, .use = "?SELECTVENDORS", .text = "Select Vendors:", .at = {10, 104, 70, 10},
             .parent = "?MAINGROUP"},
            {.kind = Group, .use = "?VENDORGROUP", .text = "Vendors", .at = {84, 96, 206, 44},
             .parent = "?MAINGROUP"},
            {.kind = Prompt, .use = "?PROMPT2:3", .text = "From", .at = {92, 106, 20, 10},
             .parent = "?VENDORGROUP"},
            {.kind = Entry, .use = "?VENDORFROM", .at = {114, 106, 50, 10}, .picture = "@n_10b",
             .parent = "?VENDORGROUP"},
            {.kind = Button, .use = "?CALLLOOKUP", .text = "...", .at = {166, 105, 12, 12},
             .parent = "?VENDORGROUP", .tip = "Vendor Lookup"},
            {.kind = Prompt, .use = "?PROMPT2:4", .text = "To", .at = {92, 120, 20, 10},
             .parent = "?VENDORGROUP"},
            {.kind = Entry, .use = "?VENDORTO", .at = {114, 120, 50, 10}, .picture = "@n_10b",
             .parent = "?VENDORGROUP"},
            {.kind = Button, .use = "?CALLLOOKUP:2", .text = "...", .at = {166, 119, 12, 12},
             .parent = "?VENDORGROUP", .tip = "Vendor Lookup"},
            {.kind = Check, .use = "?SELECTJOBS", .text = "Select Jobs:", .at = {10, 152, 70, 10},
             .parent = "?MAINGROUP"},
            {.kind = Group, .use = "?JOBGROUP", .text = "Jobs", .at = {84, 144, 206, 44}, .parent = "?MAINGROUP"},
            {.kind = Prompt, .use = "?PROMPT2:5", .text = "From", .at = {92, 154, 20, 10}, .parent = "?JOBGROUP"},
            {.kind = Button, .use = "?CALLLOOKUP:3", .text = "...", .at = {166, 153, 12, 12},
             .parent = "?JOBGROUP", .tip = "Job Lookup"},
            {.kind = Prompt, .use = "?PROMPT2:6", .text = "To", .at = {92, 168, 20, 10}, .parent = "?JOBGROUP"},
            {.kind = Entry, .use = "?JOBFROM", .at = {114, 154, 50, 10}, .picture = "@s10", .parent = "?JOBGROUP"},
            {.kind = Entry, .use = "?JOBTO", .at = {114, 168, 50, 10}, .picture = "@s10", .parent = "?JOBGROUP"},
            {.kind = Button, .use = "?CALLLOOKUP:4", .text = "...", .at = {166, 167, 12, 12},
             .parent = "?JOBGROUP", .tip = "Job Lookup"},
            {.kind = Button, .use = "?PROCEED", .text = "Proceed", .at = {186, 202, 50, 14}},
            {.kind = Button, .use = "?CLOSE", .text = "Close", .at = {240, 202, 50, 14}},
        }};
}();

// The job browse in select mode, opened on `job`; a choice replaces it.
bool chooseJob(rt::Text<10>& job) {
    JCH.CLEAR();
    JCH.JobID = job;
    GLOBALREQUEST = cl::SelectRecord;
    BROWSEJCHEADER();
    if (GLOBALRESPONSE != cl::RequestCompleted) return false;
    job = JCH.JobID;
    return true;
}

bool jobOnFile(const rt::Text<10>& job) {
    JCH.CLEAR();
    JCH.JobID = job;
    return Access.JCHEADER.TryFetch(JCH.key("KEYJOBID")) == 0;
}

class LienDeleteWindow : public ModuleWindow {
public:
    LienDeleteWindow() : ModuleWindow(kDeleteWindow, {.autoEntry = {"?JOBFROM", "?JOBTO"}}) {
        files.Add(Access.APLIEN);
        files.Add(Access.APVENDOR);
        files.Add(Access.JCHEADER);
    }

protected:
    Level SetUp() override {
        window.bind("?DELETETAGGED", limits_.tagged);
        window.bind("?SELECTDATES", limits_.dates);
        window.bind("?DATETYPE", limits_.dateType);
        window.bind("?DATEFROM", limits_.dateFrom);
        window.bind("?DATETO", limits_.dateTo);
        window.bind("?SELECTVENDORS", limits_.vendors);
        window.bind("?VENDORFROM", limits_.vendorFrom);
        window.bind("?VENDORTO", limits_.vendorTo);
        window.bind("?SELECTJOBS", limits_.jobs);
        window.bind("?JOBFROM", limits_.jobFrom);
        window.bind("?JOBTO", limits_.jobTo);
        return Level::Benign;
    }

    void WindowOpened() override { enable(); }

    std::vector<Lookup> Lookups() override {
        return {{.button = "?POPCALENDAR", .entry = "?DATEFROM", .calendar = &limits_.dateFrom, .updateFirst = true},
                {.button = "?POPCALENDAR:2", .entry = "?DATETO", .calendar = &limits_.dateTo, .updateFirst = true},
                {.button = "?CALLLOOKUP", .entry = "?VENDORFROM"},
                {.button = "?CALLLOOKUP:2", .entry = "?VENDORTO"},
                {.button = "?CALLLOOKUP:3", .entry = "?JOBFROM"},
                {.button = "?CALLLOOKUP:4", .entry = "?JOBTO"}};
    }

    std::vector<OnAccepted> Accepted() override {
        return {{"?DELETETAGGED", [this] { enable(); }},
                {"?SELECTDATES", [this] { enable(); }},
                {"?SELECTVENDORS", [this] { enable(); }},
                {"?SELECTJOBS", [this] { enable(); }},
                {"?VENDORFROM", [this] { return checkVendor("?VENDORFROM", limits_.vendorFrom); }},
                {"?VENDORTO", [this] { return checkVendor("?VENDORTO", limits_.vendorTo); }},
                {"?JOBFROM", [this] { return checkJob("?JOBFROM", limits_.jobFrom); }},
                {"?JOBTO", [this] { return checkJob("?JOBTO", limits_.jobTo); }},
                {"?CALLLOOKUP", [this] { lookUp("?VENDORFROM", [this] { return ChooseVendor(limits_.vendorFrom); }); }},
                {"?CALLLOOKUP:2", [this] { lookUp("?VENDORTO", [this] { return ChooseVendor(limits_.vendorTo); }); }},
                {"?CALLLOOKUP:3", [this] { lookUp("?JOBFROM", [this] { return chooseJob(limits_.jobFrom); }); }},
                {"?CALLLOOKUP:4", [this] { lookUp("?JOBTO", [this] { return chooseJob(limits_.jobTo); }); }},
                {"?PROCEED", [this] { proceed(); }},
                {"?CLOSE", [this] { SetResponse(cl::RequestCancelled); }}};
    }

private:
    // Tagged rows leave the ranges aside; each range is open only while its
    // box is checked.
    void enable() {
        window.control("?MAINGROUP").disabled = limits_.tagged != 0;
        window.control("?DATEGROUP").disabled = limits_.dates == 0;
        window.control("?VENDORGROUP").disabled = limits_.vendors == 0;
        window.control("?JOBGROUP").disabled = limits_.jobs == 0;
        window.display();
    }

    // A value typed that is not on file goes to its browse; a choice
    // replaces it, a cancelled browse puts the cursor back into the entry.
    Level checkVendor(const char* use, uint32_t& vendor) {
        return SettleEntry(use, [&vendor] { return vendor == 0 || VendorOnFile(vendor); },
                           [&vendor] { return ChooseVendor(vendor); });
    }

    Level checkJob(const char* use, rt::Text<10>& job) {
        return SettleEntry(use, [&job] { return job.empty() || jobOnFile(job); }, [&job] { return chooseJob(job); });
    }

    void lookUp(const char* use, const std::function<bool()>& choose) {
        Update();
        if (choose()) window.display(control(use));
    }

    // Asked, the rows go in one transaction and their number is told; the
    // window then closes. A refusal, no tags, or the waivers held by another
    // user leave it open for another try.
    void proceed() {
        Update();
        if (rt::MESSAGE("Are you sure you want to delete lien waiver records from previous check runs?",
                        "Confirm Delete", rt::Icon::Question, "&Yes|&No") != 1)
            return;
        if (limits_.tagged != 0 && TAGQUE.records() == 0) {
            rt::MESSAGE("No Lien Waiver Records have been tagged.", "Nothing to Remove", rt::Icon::Information);
            return;
        }
        rt::SETCURSOR("wait");
        const std::optional<int> deleted = DeleteLienWaivers(limits_);
        rt::SETCURSOR();
        if (!deleted) {
            rt::MESSAGE("The lien waivers are in use by another user.|No lien waiver was deleted; please try again.",
                        "Lien Waivers Busy", rt::Icon::Exclamation);
            return;
        }
        rt::MESSAGE("The program has deleted " + std::to_string(*deleted) + " Lien Waivers.", "Process Complete",
                    "~tick.ico");
        SetResponse(cl::RequestCompleted);
    }

    LienDeletionLimits limits_;
};

}  // namespace

}  // namespace vlmap

void LimitLienDelete() { GLOBALRESPONSE = static_cast<uint8_t>(vlmap::LienDeleteWindow().Run()); }
