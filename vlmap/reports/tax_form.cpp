// UpdateAPTaxReportLimits: one format of the sales tax report by state,
// added, changed, deleted or viewed as GLOBALREQUEST says (the format in the
// APLIMITS buffer). A format locked by another user can be looked at and
// printed, not changed.

#include <string>
#include <vector>

#include "classlib/requests.h"
#include "runtime/text.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/report_files.h"
#include "vlmap/frame/formats/family_fields.h"
#include "vlmap/frame/formats/format_form.h"
#include "vlmap/frame/formats/format_numbers.h"
#include "vlmap/frame/text_case_popup.h"
#include "vlmap/vendors/range_form.h"
#include "vlmap/reports/tax_formats.h"

namespace vlmap::reports {

namespace {

using cl::Level;

constexpr const char* kHelpTopic = "html/AP_Sales_Tax_Report.htm#InsertChange";
constexpr const char* kStates =
    "All States|AB|AL|AK|AZ|AR|BC|CA|CO|CT|DE|DC|FL|GA|HI|ID|IL|IN|IA|KS|KY|LA|MB|ME|MD|MA|MI|MN|MS|MO|MT|NB|NE|NL|NS|"
    "NT|NU|NV|NH|NJ|NM|NY|NC|ND|OH|OK|ON|OR|PA|PE|PR|QC|RI|SC|SD|SK|TN|TX|UT|VT|VA|WA|WV|WI|WY|YT|OS";

const rt::WindowDecl kFormWindow = [] {
    using enum rt::ControlKind;
    const char* g = "?Format";
    rt::WindowDecl decl{
        .title = "Update the APLimits File",
        .procedure = "UpdateAPTaxReportLimits",
        .icon = "ap.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 400, 232},
        .controls = {
            {.kind = Option, .use = "?APL:SelectedVendors", .text = "Vendors", .at = {10, 26, 140, 62}, .parent = g},
            FormRadio("?APL:SelectedVendors", "All", 16, 36, "0"),
            FormRadio("?APL:SelectedVendors", "List", 60, 36, "2"),
            FormRadio("?APL:SelectedVendors", "Range", 104, 36, "1"),
            {.kind = Button, .use = "?EditVendorList", .text = "Edit Vendor List", .at = {16, 76, 64, 10}, .parent = g},
            {.kind = Option, .use = "?APL:PrintOrder", .text = "Print Order", .at = {10, 94, 140, 24}, .parent = g},
            FormRadio("?APL:PrintOrder", "Invoice Date", 16, 104, "d"),
            FormRadio("?APL:PrintOrder", "Vendor Name", 80, 104, "v"),
            {.kind = Option, .use = "?APL:Orientation", .text = "Orientation", .at = {10, 122, 140, 24},
             .parent = g},
            FormRadio("?APL:Orientation", "Portrait", 16, 132, "P"),
            FormRadio("?APL:Orientation", "Landscape", 80, 132, "L"),
            {.kind = Button, .use = "?LoadDefaults", .text = "Load Defaults", .at = {10, 188, 60, 14}, .parent = g},
            {.kind = Group, .use = "?States", .text = "States", .at = {156, 26, 234, 24}, .parent = g},
            {.kind = Prompt, .use = "?States:Prompt", .text = "States to include", .at = {162, 36, 60, 10},
             .parent = g},
            {.kind = DropList, .use = "?APL:LabelFormat", .at = {226, 36, 60, 10}, .picture = "@s10", .parent = g,
             .from = kStates},
            {.kind = Group, .use = "?Dates", .text = "Dates", .at = {156, 54, 234, 40}, .parent = g},
            {.kind = Check, .use = "?APL:SelectedDates", .text = "Select Invoice Paid Dates", .at = {162, 62, 100, 10},
             .parent = g},
            {.kind = Option, .use = "?APL:SelectedJobs", .text = "Jobs", .at = {156, 98, 234, 60}, .parent = g},
            FormRadio("?APL:SelectedJobs", "All", 162, 108, "0"),
            FormRadio("?APL:SelectedJobs", "Range", 206, 108, "1"),
            FormRadio("?APL:SelectedJobs", "List", 250, 108, "2"),
            {.kind = Button, .use = "?EditJobList", .text = "Edit Job List", .at = {300, 120, 64, 14}, .parent = g},
            {.kind = Group, .use = "?Options", .text = "Options", .at = {156, 162, 234, 24}, .parent = g},
            {.kind = Check, .use = "?APL:ColorBars", .text = "Readability Bars", .at = {162, 172, 80, 10},
             .parent = g},
            {.kind = Button, .use = "?BarSample", .at = {250, 171, 30, 12}, .parent = g, .tip = "Bar Colour"},
            {.kind = Button, .use = "?SaveAndPrint", .text = "Save and &Print", .at = {130, 214, 60, 14}},
            {.kind = Button, .use = "?OK", .text = "&OK", .at = {200, 214, 46, 14},
             .flags = rt::ControlFlag::DefaultButton},
            {.kind = Button, .use = "?Cancel", .text = "&Cancel", .at = {250, 214, 46, 14}},
            {.kind = Button, .use = "?Help", .text = "&Help", .at = {300, 214, 46, 14}},
        }};
    const std::vector<rt::ControlDecl> top = FormTopLine(392, 204, "@s3");
    decl.controls.insert(decl.controls.begin(), top.begin(), top.end());
    for (auto part : {FormRange("?APL:VendorFrom", "?APL:VendorTo", 16, 48, "@n_6b", true),
                      FormRange("?APL:DateFrom", "?APL:DateTo", 270, 62, "@d1b", true),
                      FormRange("?APL:JobFrom", "?APL:JobTo", 162, 122, "@s10", true)})
        decl.controls.insert(decl.controls.end() - 4, part.begin(), part.end());
    return decl;
}();

constexpr std::initializer_list<const char*> kHistoryFields = {
    "?APL:ReportTitle", "?APL:UserID",      "?APL:Locked",        "?APL:SelectedVendors", "?APL:VendorFrom",
    "?APL:VendorTo",    "?APL:PrintOrder",  "?APL:Orientation",   "?APL:LabelFormat",     "?APL:SelectedDates",
    "?APL:DateFrom",    "?APL:DateTo",      "?APL:SelectedJobs",  "?APL:JobFrom",         "?APL:JobTo",
    "?APL:ColorBars"};

class TaxForm : public RangeForm {
public:
    TaxForm()
        : RangeForm(kFormWindow, {.enterAsTab = true,
                                   .enterTabExcluded = {"?OK"},
                                   .toolbar = false,
                                   .helpTopic = kHelpTopic,
                                   .autoEntry = {"?APL:JobFrom", "?APL:JobTo", "?APL:ReportTitle"},
                                   .editMenu = true},
                     TaxFamily()) {
        for (cl::FileManager* file : {&Access.APLIMITS, &Access.USERFILE, &Access.LIMLIST, &Access.APVENDOR,
                                      &Access.JCHEADER})
            files.Add(*file);
    }

    void PrimeFields() override {
        ClearLeftoverLists(formats, APL.LimitID);
        SetTaxDefaults();
    }

    Level TakeFieldEvent() override {
        const rt::Event& e = window.event();
        if (e.code == rt::ev::AlertKey && window.keyCode() == rt::keys::F2) PressLookupOf(e.control);
        if (e.code == rt::ev::Selected && e.control == control("?APL:VendorTo") && APL.VendorTo == 0) {
            APL.VendorTo = APL.VendorFrom;
            window.display(e.control);
        }
        if (textCase_.TakeEvent()) return Level::Benign;
        return WindowManager::TakeFieldEvent();
    }

protected:
    Level SetUp() override {
        window.title =
            FormTitle("Adding a Tax Report by State", "Changing a Tax Report by State", rt::CLIP(APL.ReportTitle.str()));
        window.bind("?APL:SelectedVendors", APL.SelectedVendors);
        window.bind("?APL:VendorFrom", APL.VendorFrom);
        window.bind("?APL:VendorTo", APL.VendorTo);
        window.bind("?APL:PrintOrder", APL.PrintOrder);
        window.bind("?APL:Orientation", APL.Orientation);
        window.bind("?APL:LabelFormat", TaxReportFields::state());
        window.bind("?APL:SelectedDates", APL.SelectedDates);
        window.bind("?APL:DateFrom", APL.DateFrom);
        window.bind("?APL:DateTo", APL.DateTo);
        window.bind("?APL:SelectedJobs", APL.SelectedJobs);
        window.bind("?APL:JobFrom", APL.JobFrom);
        window.bind("?APL:JobTo", APL.JobTo);
        window.bind("?APL:ColorBars", APL.ColorBars);
        return SetUpReportForm(kHistoryFields);
    }

    void WindowOpened() override {
        FillUsers("?APL:UserID");
        if (APL.Orientation.empty()) APL.Orientation = "P";
        if (APL.BarColor == 0) APL.BarColor = kDefaultBarColour;
        if (APL.UserID.empty()) APL.UserID = USERID().str();
        textCase_.Apply();
        window.control("?APL:SelectedJobs").hidden = GENERIC() != 0;
        ShowBarColour("?BarSample");
        enableChoices();
        if (LockedByAnother()) window.control("?Format").disabled = true;
    }

    void Ready() override { window.display(); }

    std::vector<OnAccepted> Accepted() override {
        return {{"?APL:SelectedVendors", [this] { enableChoices(); }},
                {"?APL:SelectedJobs", [this] { enableChoices(); }},
                {"?APL:SelectedDates", [this] { enableChoices(); }},
                {"?APL:VendorFrom", [this] { return AcceptVendor(APL.VendorFrom, APL.VendorTo); }},
                {"?APL:VendorTo", [this] { return AcceptVendor(APL.VendorTo); }},
                {"?APL:JobFrom", [this] { return AcceptJob(APL.JobFrom); }},
                {"?APL:JobTo", [this] { return AcceptJob(APL.JobTo); }},
                {"?APL:VendorFrom:Lookup", [this] { LookUpVendor(APL.VendorFrom); }, Needs::Change},
                {"?APL:VendorTo:Lookup", [this] { LookUpVendor(APL.VendorTo); }, Needs::Change},
                {"?APL:JobFrom:Lookup", [this] { LookUpJob(APL.JobFrom); }, Needs::Change},
                {"?APL:JobTo:Lookup", [this] { LookUpJob(APL.JobTo); }, Needs::Change},
                {"?APL:DateFrom:Lookup", [this] { PickDate(APL.DateFrom, "?APL:DateFrom"); }, Needs::Change},
                {"?APL:DateTo:Lookup", [this] { PickDate(APL.DateTo, "?APL:DateTo"); }, Needs::Change},
                {"?EditVendorList", [this] { EditList("VendorID"); }, Needs::Change},
                {"?EditJobList", [this] { EditList("JobID"); }, Needs::Change},
                {"?BarSample", [this] { ChooseBarColour("?BarSample"); }, Needs::Change},
                {"?LoadDefaults", [this] { loadDefaults(); }, Needs::Change},
                {"?SaveAndPrint", [this] { SaveAndPrint(); }},
                {"?Help", [this] { pressHelp(); }}};
    }

private:
    // Range opens the range, List the list button, All neither; the paid
    // dates are open while they are selected. The job controls stay hidden
    // in generic mode.
    void enableChoices() {
        auto enable = [this](bool on, std::initializer_list<const char*> fields) {
            for (const char* field : fields)
                for (const char* part : {":Prompt", "", ":Lookup"})
                    window.control(std::string(field) + part).disabled = !on;
        };
        enable(APL.SelectedVendors == 1, {"?APL:VendorFrom", "?APL:VendorTo"});
        window.control("?EditVendorList").disabled = APL.SelectedVendors != 2;
        enable(APL.SelectedDates == 1, {"?APL:DateFrom", "?APL:DateTo"});
        enable(APL.SelectedJobs == 1, {"?APL:JobFrom", "?APL:JobTo"});
        window.control("?EditJobList").disabled = APL.SelectedJobs != 2;
        const bool jobs = GENERIC() == 0;
        for (const char* field : {"?APL:JobFrom", "?APL:JobTo"})
            for (const char* part : {":Prompt", "", ":Lookup"}) window.control(std::string(field) + part).hidden = !jobs;
        window.control("?EditJobList").hidden = !jobs;
        window.display();
    }

    // The number and the whole title stay; the lists stay too.
    void loadDefaults() {
        if (!LoadDefaults(SetTaxDefaults, false)) return;
        APL.Orientation = "P";
        ShowBarColour("?BarSample");
        enableChoices();
    }

    TextCase textCase_{window, {{"?APL:ReportTitle", "ReportTitle"}}};
};

}  // namespace

}  // namespace vlmap::reports

void UpdateAPTaxReportLimits() { GLOBALRESPONSE = static_cast<uint8_t>(vlmap::reports::TaxForm().Run()); }
