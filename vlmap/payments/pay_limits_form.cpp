// UpdateAPPaymentLimits: "Payment Selection Limits", the form of the one
// shared "Payment Selection" record of APLIMITS (pay_limits.h says what its
// fields mean here). The record is created when it is missing; OK writes
// it, Cancel leaves it as it was.

#include <optional>
#include <string>

#include "classlib/requests.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/jc_files.h"
#include "suite/data/report_files.h"
#include "suite/data/vendor_files.h"
#include "suite/jc/lookups.h"
#include "vlmap/frame/module_window.h"
#include "vlmap/frame/job_by_name.h"
#include "vlmap/payments/ap_pay_select_routines.h"
#include "vlmap/payments/pay_limits.h"
#include "vlmap/vendors/services.h"

namespace vlmap {
namespace {

using cl::Level;

// Built once from a fixed part and three date groups of the same layout. The use names are the
// ones SetUp binds and Accepted handles.
const rt::WindowDecl kLimitsWindow = [] {
    using enum rt::ControlKind;
    // Lays out one From and To pair relative to its corner. At x 8 and y 80 the entries stand at x
    // 38, on y 92 and y 105. Prompt and button names are made from the entry's, so "?DATEFROM"
    // gets "?DATEFROM:Calendar", the name Lookups builds in the same way.
    auto dates = [](const char* group, const char* from, const char* to, int x, int y) {
        return std::vector<rt::ControlDecl>{
            {.kind = Group, .use = std::string("?") + group, .text = group, .at = {x, y, 120, 40}},
            {.kind = Prompt, .use = std::string(from) + ":Prompt", .text = "From", .at = {x + 6, y + 12, 20, 10}},
            {.kind = Entry, .use = from, .at = {x + 30, y + 12, 56, 10}, .picture = "@d1b"},
            {.kind = Button, .use = std::string(from) + ":Calendar", .text = "...", .at = {x + 90, y + 11, 12, 12},
             .tip = "Select a Date"},
            {.kind = Prompt, .use = std::string(to) + ":Prompt", .text = "To", .at = {x + 6, y + 25, 20, 10}},
            {.kind = Entry, .use = to, .at = {x + 30, y + 25, 56, 10}, .picture = "@d1b"},
            {.kind = Button, .use = std::string(to) + ":Calendar", .text = "...", .at = {x + 90, y + 24, 12, 12},
             .tip = "Select a Date"},
        };
    };
    // The radio values are the codes stored in the record, whatever order they are shown in: the
    // vendors show List before Range, yet List is "2" and Range "1". Changing a value here would
    // change what LimitsAdmit makes of a saved record.
    rt::WindowDecl decl{
        .title = "Payment Selection Limits",
        .procedure = "UpdateAPPaymentLimits",
        .icon = "ap.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 380, 300},
        .controls = {
            {.kind = Option, .use = "?VENDORS", .text = "Vendors", .at = {8, 6, 170, 70}},
            {.kind = Radio, .use = "?VENDORS:All", .text = "All", .at = {14, 18, 30, 10}, .parent = "?VENDORS",
             .value = "0"},
            {.kind = Radio, .use = "?VENDORS:List", .text = "List", .at = {50, 18, 30, 10}, .parent = "?VENDORS",
             .value = "2"},
            {.kind = Radio, .use = "?VENDORS:Range", .text = "Range", .at = {86, 18, 36, 10}, .parent = "?VENDORS",
             .value = "1"},
            {.kind = Prompt, .use = "?VENDORFROM:Prompt", .text = "From", .at = {14, 32, 20, 10}},
            {.kind = Entry, .use = "?VENDORFROM", .at = {38, 32, 50, 10}, .picture = "@n_6b",
             .tip = "First Vendor ID Number in Desired Range"},
            {.kind = Button, .use = "?VENDORFROM:Lookup", .text = "...", .at = {90, 31, 12, 12}, .tip = "Vendor Lookup"},
            {.kind = Prompt, .use = "?VENDORTO:Prompt", .text = "To", .at = {14, 45, 20, 10}},
            {.kind = Entry, .use = "?VENDORTO", .at = {38, 45, 50, 10}, .picture = "@n_6b",
             .tip = "Last Vendor ID Number in Desired Range"},
            {.kind = Button, .use = "?VENDORTO:Lookup", .text = "...", .at = {90, 44, 12, 12}, .tip = "Vendor Lookup"},
            {.kind = Button, .use = "?EDITVENDORLIST", .text = "Edit Vendor List", .at = {108, 32, 64, 14}},
            {.kind = Check, .use = "?EFTONLY", .text = "EFT Vendors Only", .at = {14, 60, 80, 10}},
            {.kind = Check, .use = "?WITHDISCOUNT", .text = "Include only invoices with available discount",
             .at = {8, 210, 170, 10}},
            {.kind = Option, .use = "?JOBS", .text = "Jobs", .at = {190, 6, 180, 56}},
            {.kind = Radio, .use = "?JOBS:All", .text = "All", .at = {196, 18, 30, 10}, .parent = "?JOBS", .value = "0"},
            {.kind = Radio, .use = "?JOBS:Range", .text = "Range", .at = {230, 18, 36, 10}, .parent = "?JOBS",
             .value = "1"},
            {.kind = Radio, .use = "?JOBS:List", .text = "List", .at = {270, 18, 30, 10}, .parent = "?JOBS",
             .value = "2"},
            {.kind = Prompt, .use = "?JOBFROM:Prompt", .text = "From", .at = {196, 32, 20, 10}},
            {.kind = Entry, .use = "?JOBFROM", .at = {220, 32, 50, 10}, .picture = "@s10",
             .tip = "First Job Number in Desired Range"},
            {.kind = Button, .use = "?JOBFROM:Lookup", .text = "...", .at = {272, 31, 12, 12}, .tip = "Job Lookup"},
            {.kind = Prompt, .use = "?JOBTO:Prompt", .text = "To", .at = {196, 45, 20, 10}},
            {.kind = Entry, .use = "?JOBTO", .at = {220, 45, 50, 10}, .picture = "@s10",
             .tip = "Last Job Number in Desired Range"},
            {.kind = Button, .use = "?JOBTO:Lookup", .text = "...", .at = {272, 44, 12, 12}, .tip = "Job Lookup"},
            {.kind = Button, .use = "?EDITJOBLIST", .text = "Edit Job List", .at = {290, 32, 60, 14}},
            {.kind = Option, .use = "?JOBNONJOB", .text = "Job or Overhead", .at = {190, 66, 180, 24}},
            {.kind = Radio, .use = "?JOBNONJOB:Job", .text = "Job Invoices Only", .at = {196, 76, 60, 10},
             .parent = "?JOBNONJOB", .value = "J"},
            {.kind = Radio, .use = "?JOBNONJOB:NonJob", .text = "Non-Job Invoices Only", .at = {258, 76, 70, 10},
             .parent = "?JOBNONJOB", .value = "N"},
            {.kind = Radio, .use = "?JOBNONJOB:Both", .text = "Both", .at = {330, 76, 30, 10}, .parent = "?JOBNONJOB",
             .value = "B"},
            {.kind = Option, .use = "?INVOICETYPE", .text = "Invoice Type", .at = {190, 94, 180, 24}},
            {.kind = Radio, .use = "?INVOICETYPE:Trade", .text = "Trade Only", .at = {196, 104, 50, 10},
             .parent = "?INVOICETYPE", .value = "T"},
            {.kind = Radio, .use = "?INVOICETYPE:Sub", .text = "Subcontract Only", .at = {250, 104, 66, 10},
             .parent = "?INVOICETYPE", .value = "S"},
            {.kind = Radio, .use = "?INVOICETYPE:Both", .text = "Both", .at = {320, 104, 30, 10},
             .parent = "?INVOICETYPE", .value = "B"},
            {.kind = Group, .use = "?MISCELLANEOUS", .text = "Miscellaneous", .at = {184, 122, 192, 30}},
            {.kind = Check, .use = "?RETENTIONONLY",
             .text = "Include only invoices where retention is all that is remaining to be paid",
             .at = {188, 134, 186, 10}, .parent = "?MISCELLANEOUS"},
            {.kind = Button, .use = "?OK", .text = "OK", .at = {220, 276, 46, 14},
             .flags = rt::ControlFlag::DefaultButton},
            {.kind = Button, .use = "?Cancel", .text = "Cancel", .at = {270, 276, 46, 14}},
            {.kind = Button, .use = "?Help", .text = "Help", .at = {320, 276, 46, 14}},
        }};
    // The groups are 40 high and start 42 apart, at y 80, 122 and 164. They are appended, so they
    // follow the Help button in the order of controls.
    for (auto group : {dates("Invoice Dates", "?DATEFROM", "?DATETO", 8, 80),
                       dates("Due Dates", "?DUEFROM", "?DUETO", 8, 122),
                       dates("Discount Dates", "?DISCOUNTFROM", "?DISCOUNTTO", 8, 164)})
        decl.controls.insert(decl.controls.end(), group.begin(), group.end());
    return decl;
}();

// Edits the shared record in place: SetUp reads or creates it and binds the controls to the fields
// of APL, and save writes it. The discount dates are the exception and go through two members.
// Vendor and job entries are checked as they are left, and the radio choices decide which range or
// list controls are enabled.
class LimitsWindow : public ModuleWindow {
public:
    LimitsWindow()
        : ModuleWindow(kLimitsWindow, {.enterAsTab = true,
                                       .enterTabExcluded = {"?OK"},
                                       .toolbar = false,
                                       .helpTopic = "html/AP_Select_Invoices.htm#ap_change_limits__button_screen",
                                       .autoEntry = {"?JOBFROM", "?JOBTO"}}) {
        // APLIMITS holds the record and LIMLIST its lists; the vendor and job files serve the
        // checks and lookups of the range entries.
        files.Add(Access.APLIMITS);
        files.Add(Access.LIMLIST);
        files.Add(Access.APVENDOR);
        files.Add(Access.JCHEADER);
    }

    Level TakeFieldEvent() override {
        const rt::Event& e = window.event();
        // Handled before the window manager gets the event and then passed on, so the defaults are
        // in place and the manager's own handling of the focus still runs.
        if (e.code == rt::ev::Selected) takeSelected(e.control);
        return WindowManager::TakeFieldEvent();
    }

protected:
    Level SetUp() override {
        // Saved before a browse can run; Closing gives it back to the caller.
        filter_ = REPORTFILTER;
        // The record has to be in APL before the lines below copy and bind its fields. From here
        // until save the buffer holds the user's edits, so code in this window must not read
        // another record into it.
        if (!ReadPaymentLimits()) createLimits();
        // The record keeps these bounds as decimal day numbers, while the entries and calendars
        // need dates, so they are edited in copies and turned back in save. A 0 stays 0, and the
        // entry shows it as blank.
        discountFrom_ = rt::Date(rt::Decimal(APL.RefFrom).toInt());
        discountTo_ = rt::Date(rt::Decimal(APL.RefTo).toInt());
        window.bind("?VENDORS", APL.SelectedVendors);
        window.bind("?VENDORFROM", APL.VendorFrom);
        window.bind("?VENDORTO", APL.VendorTo);
        // The fields carry names from another use. The check box for EFT vendors is stored in
        // Overpayments, and the one for discounts in DuplicateNumber.
        window.bind("?EFTONLY", APL.Overpayments);
        window.bind("?WITHDISCOUNT", APL.DuplicateNumber);
        window.bind("?JOBS", APL.SelectedJobs);
        window.bind("?JOBFROM", APL.JobFrom);
        window.bind("?JOBTO", APL.JobTo);
        window.bind("?JOBNONJOB", APL.JobNonJob);
        window.bind("?INVOICETYPE", APL.InvoiceType);
        window.bind("?RETENTIONONLY", APL.RetentionInAging);
        window.bind("?DATEFROM", APL.DateFrom);
        window.bind("?DATETO", APL.DateTo);
        // The two due date entries are the ends of one range, though the upper end is stored in
        // DiscountDate. The discount date entries further down are bound to the members instead.
        window.bind("?DUEFROM", APL.DueDate);
        window.bind("?DUETO", APL.DiscountDate);
        window.bind("?DISCOUNTFROM", discountFrom_);
        window.bind("?DISCOUNTTO", discountTo_);
        return Level::Benign;
    }

    void WindowOpened() override {
        if (OriginalRequest == cl::ViewRecord) {
            window.title = "View Record";
            // Controls are numbered from 1. Buttons are passed over so that the window can still
            // be closed; the vendor and job lookups test viewOnly for themselves.
            for (int n = 1; n <= window.lastControl(); ++n)
                if (window.control(n).kind() != rt::ControlKind::Button) window.control(n).readOnly = true;
        }
        // The options and the group are listed without their radios and check box, which name them
        // as parents. Hiding alters no field, so job limits already in the record are kept.
        if (GENERIC() != 0)
            for (const char* use : {"?JOBS", "?JOBNONJOB", "?INVOICETYPE", "?MISCELLANEOUS", "?JOBFROM:Prompt",
                                    "?JOBFROM", "?JOBFROM:Lookup", "?JOBTO:Prompt", "?JOBTO", "?JOBTO:Lookup",
                                    "?EDITJOBLIST"})
                window.control(use).hidden = true;
        // The enabled state must match the record just read, before the user has touched a radio
        // button.
        enableByOptions();
    }

    std::vector<Lookup> Lookups() override {
        // The date is taken by reference and its address handed on, which works because the dates
        // passed below are fields of APL or members of this window and outlive the lookup list.
        auto calendar = [](const std::string& entry, rt::Date& date) {
            return Lookup{.button = entry + ":Calendar", .entry = entry, .calendar = &date, .needs = Needs::Change};
        };
        // The vendor and job buttons name no procedure here: their Accepted handlers open the
        // browse through lookUpVendor and lookUpJob. The calendars need no handler of their own.
        return {{.button = "?VENDORFROM:Lookup", .entry = "?VENDORFROM"},
                {.button = "?VENDORTO:Lookup", .entry = "?VENDORTO"},
                {.button = "?JOBFROM:Lookup", .entry = "?JOBFROM"},
                {.button = "?JOBTO:Lookup", .entry = "?JOBTO"},
                calendar("?DATEFROM", APL.DateFrom),
                calendar("?DATETO", APL.DateTo),
                calendar("?DUEFROM", APL.DueDate),
                calendar("?DUETO", APL.DiscountDate),
                calendar("?DISCOUNTFROM", discountFrom_),
                calendar("?DISCOUNTTO", discountTo_)};
    }

    // The From and To handlers share one method each for vendors and jobs and are given the
    // control and the field it edits, so a new range entry needs both, and they must belong
    // together.
    std::vector<OnAccepted> Accepted() override {
        return {{"?VENDORS", [this] { enableByOptions(); }},
                {"?JOBS", [this] { enableByOptions(); }},
                {"?VENDORFROM", [this] { return checkVendor("?VENDORFROM", APL.VendorFrom); }},
                {"?VENDORTO", [this] { return checkVendor("?VENDORTO", APL.VendorTo); }},
                {"?VENDORFROM:Lookup", [this] { lookUpVendor("?VENDORFROM", APL.VendorFrom); }},
                {"?VENDORTO:Lookup", [this] { lookUpVendor("?VENDORTO", APL.VendorTo); }},
                {"?JOBFROM", [this] { return checkJob("?JOBFROM", APL.JobFrom); }},
                {"?JOBTO", [this] { return checkJob("?JOBTO", APL.JobTo); }},
                {"?JOBFROM:Lookup", [this] { lookUpJob("?JOBFROM", APL.JobFrom); }},
                {"?JOBTO:Lookup", [this] { lookUpJob("?JOBTO", APL.JobTo); }},
                {"?EDITVENDORLIST", [this] { editList("VendorID"); }},
                {"?EDITJOBLIST", [this] { editList("JobID"); }},
                {"?OK", [this] { save(); }},
                {"?Cancel", [this] { SetResponse(cl::RequestCancelled); }},
                {"?Help", [this] { pressHelp(); }}};
    }

    void Closing() override { REPORTFILTER = filter_; }

private:
    // In a view the entry checks pass and the vendor and job lookups do nothing, and save skips
    // the write.
    bool viewOnly() const { return OriginalRequest == cl::ViewRecord; }

    // A missing record is created with the limits of a new one.
    bool createLimits() {
        APL.CLEAR();
        // The record needs its number before it is added, since the vendor and job lists are tied
        // to it by LimitID.
        if (APL.primeAutoNumber() != 0) {
            rt::MESSAGE("Error Incrementing APLimits");
            return false;
        }
        APL.Report = kPaymentSelectionReport;
        // CLEAR alone is not enough: the job choice and invoice type must be "B" to admit both
        // kinds, and a blank type would match no trade or subcontract invoice. The number and the
        // name set above are left as they are.
        ClearPaymentLimits(APL.record());
        if (APL.ADD() == 0) return true;
        rt::MESSAGE("Error Inserting APLimits Record");
        // The number was reserved by primeAutoNumber and is given back, as no record has taken it.
        APL.releaseAutoNumber();
        return false;
    }

    // Range enables the From and To entries and their lookups, List the list
    // button, All neither.
    void enableByOptions() {
        // The same rule serves vendors and jobs. A choice of 1 enables the range controls and
        // disables the list button, 2 does the reverse, and 0 disables both.
        auto enable = [this](uint8_t choice, std::initializer_list<const char*> range, const char* list) {
            for (const char* use : range) window.control(use).disabled = choice != 1;
            window.control(list).disabled = choice != 2;
        };
        enable(APL.SelectedVendors,
               {"?VENDORFROM:Prompt", "?VENDORFROM", "?VENDORFROM:Lookup", "?VENDORTO:Prompt", "?VENDORTO",
                "?VENDORTO:Lookup"},
               "?EDITVENDORLIST");
        enable(APL.SelectedJobs,
               {"?JOBFROM:Prompt", "?JOBFROM", "?JOBFROM:Lookup", "?JOBTO:Prompt", "?JOBTO", "?JOBTO:Lookup"},
               "?EDITJOBLIST");
    }

    // Entering an empty To takes the From; a job radio chooses as it gets the focus.
    void takeSelected(int control) {
        // The parameter hides the method of the same name, hence the this-> here and below.
        if (control == this->control("?VENDORTO") && APL.VendorTo == 0) {
            // Entering To after a From of 250 gives the range 250 to 250, a single vendor, which
            // the user can then widen. A To that is already filled in is left alone.
            APL.VendorTo = APL.VendorFrom;
            window.display(control);
        }
        // For jobs the test is a blank To, because the field is text.
        if (control == this->control("?JOBTO") && APL.JobTo.empty()) {
            APL.JobTo = APL.JobFrom;
            window.display(control);
        }
        for (const char* radio : {"?JOBS:All", "?JOBS:Range", "?JOBS:List"})
            if (control == this->control(radio)) {
                // The radio's declared value, "0", "1" or "2", becomes the stored code.
                APL.SelectedJobs = uint8_t(std::stoi(window.control(radio).value));
                window.display(this->control("?JOBS"));
                // The choice was made here and not through the option's Accepted handler, so the
                // range and list controls have to be set from here too.
                enableByOptions();
            }
    }

    // A vendor that is not on file is chosen in the vendor browse; without a
    // choice the focus stays in the field.
    Level checkVendor(const char* use, uint32_t& vendor) {
        // The first function tells whether the entry can stand and the second offers the browse
        // when it cannot. A vendor of 0 stands, as an empty end of the range, and so does any
        // value in a view.
        return SettleEntry(use, [&] { return vendor == 0 || viewOnly() || VendorOnFile(vendor); },
                           [&vendor] { return ChooseVendor(vendor); });
    }

    void lookUpVendor(const char* use, uint32_t& vendor) {
        // Unlike checkVendor, this opens the browse even when the vendor is already on file, and a
        // cancelled browse leaves the focus alone.
        if (!viewOnly() && ChooseVendor(vendor)) window.display(control(use));
    }

    // A job typed by the start of its name is taken (several offered in the
    // picker beside the field); one not on file otherwise goes to the lookup.
    Level checkJob(const char* use, rt::Text<10>& job) {
        // A blank job is allowed, and the accept-all pass must not open a picker or a browse.
        if (window.inAcceptAll() || job.empty() || viewOnly()) return Level::Benign;
        // A job number that exists is settled before the name search, so it is not taken for the
        // start of some job's name.
        if (jobOnFile(job)) return Level::Benign;
        const std::optional<std::string> named = JobByName(job.str(), JobPickerPlace(window, use));
        // No value or a blank one ends the check: the entry keeps what was typed, the focus
        // returns to it and the browse does not open.
        if (!named || rt::CLIP(*named).empty()) {
            window.select(control(use));
            return Level::Notify;
        }
        // If "SMI" is typed and the search answers "1042", the entry changes to 1042 and the test
        // below finds it. An answer equal to the typed text leaves the entry as it is, and if that
        // is not on file the browse comes next.
        if (*named != job.str()) {
            job = *named;
            window.display(control(use));
        }
        if (jobOnFile(job)) return Level::Benign;
        // The failed read above has left the typed job in JCH. After a choice the same buffer
        // holds the job selected, so it must be copied before another read.
        if (browseJobs()) {
            job = JCH.JobID;
            window.display(control(use));
            return Level::Benign;
        }
        window.select(control(use));
        return Level::Notify;
    }

    // Replaces the contents of JCH whether or not the job is found, so a caller that needs the
    // buffer must read it again.
    static bool jobOnFile(const rt::Text<10>& job) {
        JCH.CLEAR();
        JCH.JobID = job;
        return JCH.GET(JCH.key("KEYJOBID")) == 0;
    }

    void lookUpJob(const char* use, rt::Text<10>& job) {
        if (viewOnly()) return;
        // The entry's job is placed in the buffer before the browse, and the chosen one is read
        // from the same place afterwards.
        JCH.CLEAR();
        JCH.JobID = job;
        if (!browseJobs()) return;
        job = JCH.JobID;
        window.display(control(use));
    }

    static bool browseJobs() {
        // The request goes in just before the call and the answer is read straight after it,
        // because both globals are shared with other windows and another call between them could
        // change either.
        GLOBALREQUEST = cl::SelectRecord;
        BROWSEJCHEADER();
        return GLOBALRESPONSE == cl::RequestCompleted;
    }

    // The list name doubles as the LimitType under which LimitsAdmit looks for rows, so "VendorID"
    // and "JobID" must be spelled alike in both places.
    void editList(const char* list) {
        Update();
        EditFormatList(APLimitsFormat(), list);
    }

    // Update runs first, so that the record is written from what the window shows. The discount
    // dates are then put back into the record as decimal day numbers, the form in which
    // LimitsAdmit compares them.
    void save() {
        Update();
        APL.RefFrom = rt::Decimal((long long)discountFrom_);
        APL.RefTo = rt::Decimal((long long)discountTo_);
        // A view skips the write and still closes as completed. A failed write shows the error and
        // returns before SetResponse, leaving the window open with the user's entries.
        if (!viewOnly() && APL.PUT() != 0) {
            rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Saving APLimits");
            return;
        }
        SetResponse(cl::RequestCompleted);
    }

    // The caller's REPORTFILTER while the window is open.
    rt::Text<3000> filter_;
    // Working copies of RefFrom and RefTo; a change made in them reaches the record in save.
    rt::Date discountFrom_ = 0;
    rt::Date discountTo_ = 0;
};

}  // namespace
}  // namespace vlmap

// The caller learns from GLOBALRESPONSE whether the window was completed or cancelled.
void UpdateAPPaymentLimits() { GLOBALRESPONSE = vlmap::LimitsWindow().Run(); }
