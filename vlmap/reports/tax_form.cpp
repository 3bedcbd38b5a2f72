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
#include "vlmap/frame/field_binding.h"
#include "vlmap/frame/formats/family_fields.h"
#include "vlmap/frame/formats/format_form.h"
#include "vlmap/frame/formats/format_numbers.h"
#include "vlmap/frame/text_case_popup.h"
#include "vlmap/frame/formats/range_form.h"
#include "vlmap/reports/tax_formats.h"
#include "vlmap/vendors/services.h"

namespace vlmap::reports {

namespace {

using cl::Level;

constexpr const char* kHelpTopic = "html/AP_Sales_Tax_Report.htm#InsertChange";
// The first choice must read exactly as kAllStates does, because SelectTaxRows compares the stored
// text with it; it fills the ten characters of the list's picture. The other choices are compared
// with the vendor's state as they stand.
constexpr const char* kStates =
    "All States|AB|AL|AK|AZ|AR|BC|CA|CO|CT|DE|DC|FL|GA|HI|ID|IL|IN|IA|KS|KY|LA|MB|ME|MD|MA|MI|MN|MS|MO|MT|NB|NE|NL|NS|"
    "NT|NU|NV|NH|NJ|NM|NY|NC|ND|OH|OK|ON|OR|PA|PE|PR|QC|RI|SC|SD|SK|TN|TX|UT|VT|VA|WA|WV|WI|WY|YT|OS";

// The lambda runs once, as the program's static data is set up, and puts the window together from
// the shared form parts and the controls of this form alone.
const rt::WindowDecl kFormWindow = [] {
    using enum rt::ControlKind;
    const char* g = "?Format";
    rt::WindowDecl decl{
        .title = "Update the APLimits File",
        .procedure = "UpdateAPTaxReportLimits",
        .icon = "ap.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 400, 232},
        .controls = FormTopLine(392, 204, "@s3")};
    auto add = [&decl](std::vector<rt::ControlDecl> part) {
        decl.controls.insert(decl.controls.end(), part.begin(), part.end());
    };
    add(FormChoice({"?APL:SelectedVendors", "Vendors", "?APL:VendorFrom", "?APL:VendorTo", "?EditVendorList",
                    "Edit Vendor List"},
                   {"All", "List", "Range"}, 10, 26));
    // The letters are what OrderTaxRows tests: d sorts each state's invoices by paid date, v by
    // vendor name first. Another value would leave the rows in file order, with the states not
    // brought together.
    add({{.kind = Option, .use = "?APL:PrintOrder", .text = "Print Order", .at = {10, 94, 140, 24}, .parent = g},
         FormRadio("?APL:PrintOrder", "Invoice Date", 16, 104, "d"),
         FormRadio("?APL:PrintOrder", "Vendor Name", 80, 104, "v")});
    add(FormOrientation(10, 122));
    add({{.kind = Button, .use = "?LoadDefaults", .text = "Load Defaults", .at = {10, 188, 60, 14}, .parent = g},
         {.kind = Group, .use = "?States", .text = "States", .at = {156, 26, 234, 24}, .parent = g},
         {.kind = Prompt, .use = "?States:Prompt", .text = "States to include", .at = {162, 36, 60, 10}, .parent = g},
         {.kind = DropList, .use = "?APL:LabelFormat", .at = {226, 36, 60, 10}, .picture = "@s10", .parent = g,
          .from = kStates}});
    add(FormDates("Select Invoice Paid Dates", 156, 54));
    // The report reads these values as numbers: 0 sets no job limit, 1 takes JobFrom to JobTo with
    // both ends included, 2 takes the jobs of the list.
    add({{.kind = Option, .use = "?APL:SelectedJobs", .text = "Jobs", .at = {156, 98, 234, 60}, .parent = g},
         FormRadio("?APL:SelectedJobs", "All", 162, 108, "0"),
         FormRadio("?APL:SelectedJobs", "Range", 206, 108, "1"),
         FormRadio("?APL:SelectedJobs", "List", 250, 108, "2")});
    add(FormRange("?APL:JobFrom", "?APL:JobTo", 162, 122, "@s10", true));
    add({{.kind = Button, .use = "?EditJobList", .text = "Edit Job List", .at = {300, 120, 64, 14}, .parent = g}});
    add(FormBars(156, 162));
    add(FormButtons(214));
    return decl;
}();

// The names are those of controls in the window above, so a control renamed there has to be
// renamed here too.
constexpr std::initializer_list<const char*> kHistoryFields = {
    "?APL:ReportTitle", "?APL:UserID",      "?APL:Locked",        "?APL:SelectedVendors", "?APL:VendorFrom",
    "?APL:VendorTo",    "?APL:PrintOrder",  "?APL:Orientation",   "?APL:LabelFormat",     "?APL:SelectedDates",
    "?APL:DateFrom",    "?APL:DateTo",      "?APL:SelectedJobs",  "?APL:JobFrom",         "?APL:JobTo",
    "?APL:ColorBars"};

// Holds no copy of the format: the hooks below work on the APL buffer itself, which is also what
// the report's data pass reads. The base class runs the window and calls them.
class TaxForm : public RangeForm {
public:
    TaxForm()
        : RangeForm(kFormWindow, {.enterAsTab = true,
                                   .enterTabExcluded = {"?OK"},
                                   .toolbar = false,
                                   .helpTopic = kHelpTopic,
                                   .autoEntry = {"?APL:JobFrom", "?APL:JobTo", "?APL:ReportTitle"},
                                   .editMenu = true},
                     TaxFamily(), FormVendorServices()) {
        // The vendor and job checks read APVENDOR and JCHEADER; the lists of chosen vendors and
        // jobs are in LIMLIST.
        for (cl::FileManager* file : {&Access.APLIMITS, &Access.USERFILE, &Access.LIMLIST, &Access.APVENDOR,
                                      &Access.JCHEADER})
            files.Add(*file);
        datesOnOk = true;
    }

protected:
    Level SetUp() override {
        window.title = FormTitle("Adding a Tax Report by State", "Changing a Tax Report by State",
                                 rt::CLIP(APL.ReportTitle.str()), "Deleting a Tax Report by State");
        BindFields(window, APL);
        // Bound by itself after the rest, through the same accessor that SetTaxDefaults and
        // SelectTaxRows use, so the drop list and the report share one field.
        window.bind("?APL:LabelFormat", TaxReportFields::state());
        return SetUpReportForm(kHistoryFields);
    }

    void SetDefaults() override { SetTaxDefaults(); }

    void MovedInto(int control) override { FillTo(control, "?APL:VendorTo", APL.VendorTo, APL.VendorFrom); }

    // The form's own handlers stand before the shared ones. AcceptJob gets no To here, so a typed
    // JobFrom leaves JobTo as it was, unlike the vendor range, for which MovedInto calls FillTo.
    // The name JobID given to EditList is also the one under which the report's job filter reads
    // the list. The lambdas hold a pointer to this form and must not outlive it.
    std::vector<OnAccepted> Accepted() override {
        std::vector<OnAccepted> handlers{
            {"?APL:SelectedJobs", [this] { ShowChoices(); }},
            {"?APL:JobFrom", [this] { return AcceptJob(APL.JobFrom); }},
            {"?APL:JobTo", [this] { return AcceptJob(APL.JobTo); }},
            {"?APL:JobFrom:Lookup", [this] { LookUpJob(APL.JobFrom); }, Needs::Change},
            {"?APL:JobTo:Lookup", [this] { LookUpJob(APL.JobTo); }, Needs::Change},
            {"?EditJobList", [this] { EditList("JobID"); }, Needs::Change}};
        for (auto part : {VendorHandlers(), DateHandlers(), FormHandlers()})
            handlers.insert(handlers.end(), part.begin(), part.end());
        return handlers;
    }

    // Range opens the range, List the list button, All neither; the paid
    // dates are open while they are selected. The job choices stay hidden
    // in generic mode.
    void ShowChoices() override {
        EnableChoice(APL.SelectedVendors, "?APL:VendorFrom", "?APL:VendorTo", "?EditVendorList");
        EnableRange(APL.SelectedDates == 1, "?APL:DateFrom", "?APL:DateTo");
        EnableChoice(APL.SelectedJobs, "?APL:JobFrom", "?APL:JobTo", "?EditJobList");
        // Hiding touches the controls alone: APL.SelectedJobs keeps its value. The flags are set
        // both ways on each call, so the controls follow GENERIC() as it stands.
        const bool jobs = GENERIC() == 0;
        window.control("?APL:SelectedJobs").hidden = !jobs;
        for (const std::string& use : RangeControls("?APL:JobFrom", "?APL:JobTo")) window.control(use).hidden = !jobs;
        window.control("?EditJobList").hidden = !jobs;
        window.display();
    }
};

}  // namespace

}  // namespace vlmap::reports

// The outcome of Run goes into GLOBALRESPONSE, the global in which a caller looks for the result
// of a request; the form itself lives for this one statement.
void UpdateAPTaxReportLimits() { GLOBALRESPONSE = static_cast<uint8_t>(vlmap::reports::TaxForm().Run()); }
