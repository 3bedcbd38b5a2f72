// UpdateAPProofLimits: one proof-list format, added, changed, deleted or
// viewed as GLOBALREQUEST says (the format in the APLIMITS buffer). A format
// locked by another user can be looked at and printed, not changed.

#include <string>
#include <vector>

#include "classlib/requests.h"
#include "runtime/text.h"
#include "runtime/window/keys.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/jc_files.h"
#include "suite/data/report_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/frame/formats/format_form.h"
#include "vlmap/frame/formats/format_numbers.h"
#include "vlmap/frame/text_case_popup.h"
#include "vlmap/reports/range_form.h"
#include "vlmap/reports/proof_formats.h"

namespace vlmap::reports {

namespace {

using cl::Level;

constexpr const char* kHelpTopic = "html/AP_Invoice_Proof_Listing.htm#ap_insert_or_change_a_proof_listing_screen";
constexpr int kHistoryKey = 734;  // Ctrl+'
constexpr int kGenericHeight = 159, kGenericButtons = 138;

const rt::WindowDecl kFormWindow = [] {
    using enum rt::ControlKind;
    const char* g = "?Format";
    auto radio = [](const char* option, const char* text, int x, int y, const char* value) {
        return rt::ControlDecl{.kind = Radio, .use = std::string(option) + ":" + text, .text = text,
                               .at = {x, y, 44, 10}, .parent = option, .value = value};
    };
    // A From and To pair with their prompts (and lookup buttons).
    auto range = [g](const std::string& from, const std::string& to, int x, int y, const char* picture,
                     bool lookup) {
        std::vector<rt::ControlDecl> c;
        for (int i = 0; i < 2; ++i) {
            const std::string use = i == 0 ? from : to;
            const int at = y + i * 14;
            c.push_back({.kind = Prompt, .use = use + ":Prompt", .text = i == 0 ? "From" : "To",
                         .at = {x, at, 20, 10}, .parent = g});
            c.push_back({.kind = Entry, .use = use, .at = {x + 22, at, 50, 10}, .picture = picture, .parent = g,
                         .alerts = {rt::keys::F2}});
            if (lookup)
                c.push_back(
                    {.kind = Button, .use = use + ":Lookup", .text = "...", .at = {x + 74, at - 1, 12, 12}, .parent = g});
        }
        return c;
    };
    rt::WindowDecl decl{
        .title = "Update the APLimits File",
        .procedure = "UpdateAPProofLimits",
        .icon = "ap.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 400, 250},
        .controls = {
            {.kind = Group, .use = "?Format", .at = {4, 4, 392, 224}},
            {.kind = Prompt, .use = "?ReportTitle:Prompt", .text = "Report Title", .at = {10, 10, 50, 10},
             .parent = g},
            {.kind = Entry, .use = "?APL:ReportTitle", .at = {62, 10, 180, 10}, .picture = "@s40", .parent = g},
            {.kind = Prompt, .use = "?UserID:Prompt", .text = "User", .at = {250, 10, 20, 10}, .parent = g},
            {.kind = DropList, .use = "?APL:UserID", .at = {272, 10, 48, 10}, .picture = "@s10", .parent = g},
            {.kind = Check, .use = "?APL:Locked", .text = "Lock", .at = {330, 10, 34, 10}, .parent = g},
            {.kind = Option, .use = "?APL:SelectedVendors", .text = "Vendors", .at = {10, 26, 140, 62}, .parent = g},
            radio("?APL:SelectedVendors", "All", 16, 36, "0"),
            radio("?APL:SelectedVendors", "List", 60, 36, "2"),
            radio("?APL:SelectedVendors", "Range", 104, 36, "1"),
            {.kind = Button, .use = "?EditVendorList", .text = "Edit Vendor List", .at = {16, 50, 64, 14}, .parent = g},
            {.kind = Button, .use = "?VendorUD", .text = "User Defined", .at = {16, 72, 60, 14}, .parent = g},
            {.kind = Option, .use = "?APL:PrintOrder", .text = "Print Order", .at = {156, 26, 80, 40}, .parent = g},
            radio("?APL:PrintOrder", "Entry Order", 162, 36, "E"),
            radio("?APL:PrintOrder", "Vendor Order", 162, 50, "V"),
            {.kind = Group, .use = "?References", .text = "Reference Numbers", .at = {242, 26, 148, 62},
             .parent = g},
            {.kind = Check, .use = "?APL:SelectedRef", .text = "Select References:", .at = {248, 36, 90, 10},
             .parent = g},
            {.kind = Group, .use = "?FormatOptions", .text = "Format Options", .at = {10, 94, 140, 66}, .parent = g},
            {.kind = Check, .use = "?APL:DuplicateNumber", .text = "Check for Duplicate Invoice Numbers",
             .at = {16, 104, 130, 10}, .parent = g},
            {.kind = Check, .use = "?APL:DuplicateAmount", .text = "Check for Duplicate Invoice Amounts",
             .at = {16, 118, 130, 10}, .parent = g},
            {.kind = Check, .use = "?APL:NonJob", .text = "Print Non Job Invoices", .at = {16, 132, 130, 10},
             .parent = g},
            {.kind = Check, .use = "?APL:Overpayments", .text = "Check for Sub Overpayments",
             .at = {16, 146, 130, 10}, .parent = g},
            {.kind = Option, .use = "?APL:SelectedJobs", .text = "Job", .at = {156, 94, 140, 66}, .parent = g},
            radio("?APL:SelectedJobs", "All", 162, 104, "0"),
            radio("?APL:SelectedJobs", "Range", 206, 104, "1"),
            radio("?APL:SelectedJobs", "List", 250, 104, "2"),
            {.kind = Button, .use = "?EditJobList", .text = "Edit Job List", .at = {162, 118, 64, 14}, .parent = g},
            {.kind = Button, .use = "?JobUD", .text = "User Defined", .at = {162, 144, 60, 14}, .parent = g},
            {.kind = Option, .use = "?APL:InvoiceType", .text = "Invoice Type", .at = {302, 94, 88, 52},
             .parent = g},
            radio("?APL:InvoiceType", "Trade", 308, 104, "T"),
            radio("?APL:InvoiceType", "Subcontract", 308, 118, "S"),
            radio("?APL:InvoiceType", "Both", 308, 132, "B"),
            {.kind = Option, .use = "?APL:Orientation", .text = "Orientation", .at = {10, 166, 140, 24},
             .parent = g},
            radio("?APL:Orientation", "Portrait", 16, 176, "P"),
            radio("?APL:Orientation", "Landscape", 70, 176, "L"),
            {.kind = Button, .use = "?LoadDefaults", .text = "Load Defaults", .at = {10, 209, 60, 14}, .parent = g},
            {.kind = Button, .use = "?SaveAndPrint", .text = "Save and &Print", .at = {130, 232, 60, 14}},
            {.kind = Button, .use = "?OK", .text = "&OK", .at = {200, 232, 46, 14},
             .flags = rt::ControlFlag::DefaultButton},
            {.kind = Button, .use = "?Cancel", .text = "&Cancel", .at = {250, 232, 46, 14}},
            {.kind = Button, .use = "?Help", .text = "&Help", .at = {300, 232, 46, 14}},
        }};
    for (auto part : {range("?APL:VendorFrom", "?APL:VendorTo", 16, 50, "@n_6b", true),
                      range("?APL:RefFrom", "?APL:RefTo", 248, 50, "@n11b", false),
                      range("?APL:JobFrom", "?APL:JobTo", 162, 118, "@s10", true)})
        decl.controls.insert(decl.controls.end() - 5, part.begin(), part.end());
    return decl;
}();

constexpr const char* kHistoryFields[] = {
    "?APL:ReportTitle", "?APL:UserID",       "?APL:Locked",          "?APL:SelectedVendors", "?APL:VendorFrom",
    "?APL:VendorTo",    "?APL:PrintOrder",   "?APL:SelectedRef",     "?APL:RefFrom",         "?APL:RefTo",
    "?APL:DuplicateNumber", "?APL:DuplicateAmount", "?APL:NonJob",   "?APL:Overpayments",    "?APL:SelectedJobs",
    "?APL:JobFrom",     "?APL:JobTo",        "?APL:InvoiceType",     "?APL:Orientation"};

// The controls of a range, with its prompts and lookup buttons.
std::vector<std::string> rangeControls(const char* from, const char* to) {
    std::vector<std::string> uses;
    for (const char* field : {from, to})
        for (const char* part : {":Prompt", "", ":Lookup"}) uses.push_back(std::string(field) + part);
    return uses;
}

class ProofForm : public RangeForm {
public:
    ProofForm()
        : RangeForm(kFormWindow, {.enterAsTab = true,
                                   .enterTabExcluded = {"?OK"},
                                   .toolbar = false,
                                   .helpTopic = kHelpTopic,
                                   .autoEntry = {"?APL:JobFrom", "?APL:JobTo", "?APL:ReportTitle"},
                                   .editMenu = true},
                     ProofFamily()) {
        for (cl::FileManager* file : {&Access.APLIMITS, &Access.LIMLIST, &Access.USERDEF, &Access.USERFILE,
                                      &Access.APVENDOR, &Access.JCHEADER})
            files.Add(*file);
    }

    void PrimeFields() override {
        ClearLeftoverLists(formats, APL.LimitID);
        SetProofDefaults();
    }

    Level TakeFieldEvent() override {
        const rt::Event& e = window.event();
        if (e.code == rt::ev::AlertKey && window.keyCode() == rt::keys::F2) PressLookupOf(e.control);
        if (e.code == rt::ev::Selected) fillTo(e.control);
        if (textCase_.TakeEvent()) return Level::Benign;
        return WindowManager::TakeFieldEvent();
    }

protected:
    Level SetUp() override {
        window.title = FormTitle("Adding a Proof Listing", "Changing a Proof Listing", rt::CLIP(APL.ReportTitle.str()));
        window.bind("?APL:ReportTitle", APL.ReportTitle);
        window.bind("?APL:UserID", APL.UserID);
        window.bind("?APL:Locked", APL.Locked);
        window.bind("?APL:SelectedVendors", APL.SelectedVendors);
        window.bind("?APL:VendorFrom", APL.VendorFrom);
        window.bind("?APL:VendorTo", APL.VendorTo);
        window.bind("?APL:PrintOrder", APL.PrintOrder);
        window.bind("?APL:SelectedRef", APL.SelectedRef);
        window.bind("?APL:RefFrom", APL.RefFrom);
        window.bind("?APL:RefTo", APL.RefTo);
        window.bind("?APL:DuplicateNumber", APL.DuplicateNumber);
        window.bind("?APL:DuplicateAmount", APL.DuplicateAmount);
        window.bind("?APL:NonJob", APL.NonJob);
        window.bind("?APL:Overpayments", APL.Overpayments);
        window.bind("?APL:SelectedJobs", APL.SelectedJobs);
        window.bind("?APL:JobFrom", APL.JobFrom);
        window.bind("?APL:JobTo", APL.JobTo);
        window.bind("?APL:InvoiceType", APL.InvoiceType);
        window.bind("?APL:Orientation", APL.Orientation);
        AddUpdateFile(Access.APLIMITS);
        HistoryKey = kHistoryKey;
        for (const char* use : kHistoryFields) AddHistoryField(control(use));
        OkControl = control("?OK");
        CancelControl = control("?Cancel");
        if (!ViewOnly() && PrimeUpdate() != Level::Benign) return Level::Notify;
        return Level::Benign;
    }

    void WindowOpened() override {
        FillUsers("?APL:UserID");
        if (APL.Orientation.empty()) APL.Orientation = "P";
        if (APL.UserID.empty()) APL.UserID = USERID().str();
        textCase_.Apply();
        if (GENERIC() != 0) shortenForGeneric();
        showChoices();
        if (LockedByAnother()) window.control("?Format").disabled = true;
    }

    void Ready() override { window.display(); }

    std::vector<OnAccepted> Accepted() override {
        return {{"?APL:SelectedVendors", [this] { showChoices(); }},
                {"?APL:SelectedJobs", [this] { showChoices(); }},
                {"?APL:SelectedRef", [this] { showChoices(); }},
                {"?APL:VendorFrom", [this] { return AcceptVendor(APL.VendorFrom, APL.VendorTo); }},
                {"?APL:VendorTo", [this] { return AcceptVendor(APL.VendorTo); }},
                {"?APL:JobFrom", [this] { return AcceptJob(APL.JobFrom, &APL.JobTo); }},
                {"?APL:JobTo", [this] { return AcceptJob(APL.JobTo); }},
                {"?APL:VendorFrom:Lookup", [this] { LookUpVendor(APL.VendorFrom); }, Needs::Change},
                {"?APL:VendorTo:Lookup", [this] { LookUpVendor(APL.VendorTo); }, Needs::Change},
                {"?APL:JobFrom:Lookup", [this] { LookUpJob(APL.JobFrom); }, Needs::Change},
                {"?APL:JobTo:Lookup", [this] { LookUpJob(APL.JobTo); }, Needs::Change},
                {"?EditVendorList", [this] { EditList("VendorID"); }, Needs::Change},
                {"?EditJobList", [this] { EditList("JobID"); }, Needs::Change},
                {"?VendorUD", [this] { EditConditions("APVendorUD"); }, Needs::Change},
                {"?JobUD", [this] { EditConditions("JCHeaderUD"); }, Needs::Change},
                {"?LoadDefaults", [this] { loadDefaults(); }, Needs::Change},
                {"?SaveAndPrint", [this] { SaveAndPrint(); }},
                {"?Help", [this] { pressHelp(); }}};
    }

private:
    // In generic mode the job choices go, and the buttons with Orientation
    // and Load Defaults move up into a window 159 high.
    void shortenForGeneric() {
        for (const char* use : {"?APL:NonJob", "?APL:Overpayments", "?APL:SelectedJobs", "?APL:InvoiceType"})
            window.control(use).hidden = true;
        window.control("?FormatOptions").setHeight(42);
        auto place = [this](const char* use, int x, int y) {
            rt::Control& c = window.control(use);
            c.x = x;
            c.y = y;
        };
        place("?APL:Orientation", 156, 94);
        place("?APL:Orientation:Portrait", 162, 104);
        place("?APL:Orientation:Landscape", 216, 104);
        place("?LoadDefaults", 156, 120);
        for (const char* use : {"?SaveAndPrint", "?OK", "?Cancel", "?Help"}) window.control(use).y = kGenericButtons;
        window.control("?Format").setHeight(kGenericButtons - 8);
        window.setSize(window.width(), kGenericHeight);
    }

    // Range shows the range, List the list button, All neither; the
    // reference range is open while references are selected.
    void showChoices() {
        for (const std::string& use : rangeControls("?APL:VendorFrom", "?APL:VendorTo"))
            window.control(use).hidden = APL.SelectedVendors != 1;
        window.control("?EditVendorList").hidden = APL.SelectedVendors != 2;
        const bool jobs = GENERIC() == 0;
        for (const std::string& use : rangeControls("?APL:JobFrom", "?APL:JobTo"))
            if (rt::Control* c = window.find(use)) c->hidden = !jobs || APL.SelectedJobs != 1;
        window.control("?EditJobList").hidden = !jobs || APL.SelectedJobs != 2;
        window.control("?JobUD").hidden = !jobs;
        for (const char* use : {"?APL:RefFrom:Prompt", "?APL:RefFrom", "?APL:RefTo:Prompt", "?APL:RefTo"})
            window.control(use).disabled = APL.SelectedRef != 1;
        window.display();
    }

    // Moving into an empty To takes the From.
    void fillTo(int control) {
        if (control == this->control("?APL:VendorTo") && APL.VendorTo == 0) APL.VendorTo = APL.VendorFrom;
        if (control == this->control("?APL:RefTo") && APL.RefTo.value().isZero()) APL.RefTo = APL.RefFrom;
        if (control == this->control("?APL:JobTo") && APL.JobTo.empty()) APL.JobTo = APL.JobFrom;
        window.display(control);
    }

    void loadDefaults() {
        if (!ConfirmLoadDefaults()) return;
        const std::uint32_t number = APL.LimitID;
        const std::string title = APL.ReportTitle.str();
        APL.CLEAR();
        APL.LimitID = number;
        APL.ReportTitle = title;
        SetProofDefaults();
        ClearLeftoverLists(formats, number);
        showChoices();
    }

    TextCase textCase_{window, {{"?APL:ReportTitle", "ReportTitle"}}};
};

}  // namespace

}  // namespace vlmap::reports

void UpdateAPProofLimits() { GLOBALRESPONSE = static_cast<uint8_t>(vlmap::reports::ProofForm().Run()); }
