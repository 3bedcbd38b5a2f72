// UpdateAPAsOfLimits: one "Open As Of" format, added, changed or viewed as
// GLOBALREQUEST says (the format in the APLIMITS buffer): the fiscal period
// whose end the listing looks back to, the vendors, payables accounts and
// jobs it selects, and how it prints. Without job costing the invoice type
// and the jobs are not offered and the window is narrower.

#include <initializer_list>
#include <string>
#include <vector>

#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/report_files.h"
#include "vlmap/aging/asof_formats.h"
#include "vlmap/frame/field_binding.h"
#include "vlmap/frame/formats/family_fields.h"
#include "vlmap/frame/formats/period_label.h"
#include "vlmap/frame/formats/range_form.h"
#include "vlmap/vendors/services.h"

namespace vlmap {

namespace {

using cl::Level;

constexpr const char* kHelpTopic = "html/AP_As_Of_Invoice_Analysis.htm#aioa_insert_or_change_an_aoia";
constexpr int kGenericNarrower = 70;  // the invoice type and jobs column, left off without job costing
// SetUp moves these left by as much as it narrows the window, so they keep their distance from its
// right edge.
constexpr const char* kButtons[] = {"?OK", "?Cancel", "?Help", "?SaveAndPrint"};

// A choice of all, a list or a range inside its group `group`, `height`
// high, its entries of `picture`.
std::vector<rt::ControlDecl> selection(const char* group, const char* text, const FormSelection& s,
                                       std::initializer_list<const char*> radios, int x, int y, int height,
                                       const char* picture) {
    // The frame itself hangs under "?Format" and is 148 wide, the width of every column of the
    // form. Columns start at 10, 162 and 314, which leaves 4 between them: 10 + 148 + 4 = 162.
    std::vector<rt::ControlDecl> c{
        {.kind = rt::ControlKind::Group, .use = group, .text = text, .at = {x, y, 148, height}, .parent = "?Format"}};
    for (rt::ControlDecl& d : FormChoice(s, radios, x + 4, y + 4)) {
        // Only the entries of the range take the picture, "@n_6b" for vendor numbers and "@s10"
        // for accounts and jobs; the radios and the list button keep what FormChoice gave them.
        if (d.kind == rt::ControlKind::Entry) d.picture = picture;
        c.push_back(std::move(d));
    }
    return c;
}

// Built once, by a lambda called on the spot, and constant from then on. What depends on the
// installation, such as the narrower window, is therefore changed on the form's own window in
// SetUp and not here.
const rt::WindowDecl kFormWindow = [] {
    using enum rt::ControlKind;
    const char* g = "?Format";
    rt::WindowDecl decl{
        .title = "Update the APLimits File",
        .procedure = "UpdateAPAsOfLimits",
        .icon = "ap.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 472, 284},
    };
    // Appends a part behind those already there, so the order of the calls below is the order of
    // the controls in the declaration.
    auto add = [&decl](std::vector<rt::ControlDecl> part) {
        decl.controls.insert(decl.controls.end(), part.begin(), part.end());
    };
    add(FormTopLine(464, 252, "@s10"));
    // The string beside the lookup button shows the label of the period in the spin. Its "@s20"
    // matches the 20 characters of period_, which SetUp binds to it; change both together.
    add({{.kind = Prompt, .use = "?APL:RefFrom:Prompt", .text = "Print Invoices Which Were Open As Of Fiscal Period",
          .at = {10, 26, 170, 10}, .parent = g},
         {.kind = Spin, .use = "?APL:RefFrom", .at = {182, 26, 36, 10}, .picture = "@n6", .parent = g,
          .alerts = {rt::keys::F2}},
         {.kind = Button, .use = "?APL:RefFrom:Lookup", .text = "...", .at = {220, 25, 12, 12}, .parent = g},
         {.kind = String, .use = "?CutoffFiscalPeriod", .at = {236, 26, 100, 10}, .picture = "@s20", .parent = g},
         {.kind = Option, .use = "?APL:ReportFormat", .text = "Report Format", .at = {162, 42, 148, 24},
          .parent = g},
         FormRadio("?APL:ReportFormat", "Standard", 168, 52, "St"),
         FormRadio("?APL:ReportFormat", "Summary", 236, 52, "Su"),
         {.kind = Option, .use = "?VendorOrder", .text = "Vendor Order", .at = {162, 70, 148, 24}, .parent = g},
         FormRadio("?VendorOrder", "Alphabetic", 168, 80, "A"),
         FormRadio("?VendorOrder", "Numeric", 236, 80, "N"),
         {.kind = Option, .use = "?APL:InvoicePrintOrder", .text = "Invoice Print Order", .at = {162, 98, 148, 36},
          .parent = g},
         FormRadio("?APL:InvoicePrintOrder", "Posted Order", 168, 108, "P"),
         FormRadio("?APL:InvoicePrintOrder", "Invoice Date", 236, 108, "D"),
         FormRadio("?APL:InvoicePrintOrder", "Invoice Number", 168, 120, "N")});
    add(FormOrientation(162, 138));
    add({{.kind = Option, .use = "?APL:InvoiceType", .text = "Invoice Type", .at = {314, 42, 148, 36}, .parent = g},
         FormRadio("?APL:InvoiceType", "Trade", 320, 52, "T"),
         FormRadio("?APL:InvoiceType", "Subcontract", 388, 52, "S"),
         FormRadio("?APL:InvoiceType", "Both", 320, 64, "B")});
    add(selection("?Vendors", "Vendors",
                  {"?APL:SelectedVendors", "", "?APL:VendorFrom", "?APL:VendorTo", "?EditVendorList",
                   "Edit Vendor List"},
                  {"All", "List", "Range"}, 10, 42, 72, "@n_6b"));
    add({{.kind = Check, .use = "?PagePerVendor", .text = "New Page for Each Vendor", .at = {14, 118, 120, 10},
          .parent = g},
         {.kind = Button, .use = "?VendorUD", .text = "User Defined", .at = {14, 130, 60, 12}, .parent = g},
         {.kind = Check, .use = "?SkipInactive", .text = "Skip Inactive Vendors", .at = {14, 146, 120, 10},
          .parent = g}});
    add(selection("?Accounts", "AP Accounts",
                  {"?AccountSelection", "", "?AccountFrom", "?AccountTo", "?EditAccountList", "Edit Account List"},
                  {"All", "Range", "List"}, 10, 162, 72, "@s10"));
    // This group is 90 high where the vendors' and accounts' are 72, so that the "User Defined"
    // button added next, from 156 to 168, stands inside the frame, which ends at 82 + 90 = 172.
    add(selection("?Jobs", "Jobs",
                  {"?APL:SelectedJobs", "", "?APL:JobFrom", "?APL:JobTo", "?EditJobList", "Edit Job List"},
                  {"All", "Range", "List"}, 314, 82, 90, "@s10"));
    add({{.kind = Button, .use = "?JobUD", .text = "User Defined", .at = {318, 156, 60, 12}, .parent = g},
         {.kind = Button, .use = "?LoadDefaults", .text = "Load Defaults", .at = {162, 236, 60, 14}, .parent = g}});
    add(FormBars(162, 176));
    add({{.kind = Check, .use = "?PrintAging", .text = "Print Aging", .at = {168, 200, 80, 10}, .parent = g}});
    // Finds the group by its use among the controls added so far, so it has to stay behind the
    // call that contributes "?Options"; if no control has that use, nothing is resized.
    for (rt::ControlDecl& c : decl.controls)
        if (c.use == "?Options") c.at.height = 38;  // with "Print Aging"
    add(FormButtons(264));
    return decl;
}();

constexpr std::initializer_list<const char*> kHistoryFields = {
    "?APL:ReportTitle",  "?APL:UserID",       "?APL:Locked",     "?APL:RefFrom",     "?APL:ReportFormat",
    "?VendorOrder",      "?APL:InvoicePrintOrder", "?APL:Orientation", "?APL:InvoiceType", "?APL:SelectedVendors",
    "?APL:VendorFrom",   "?APL:VendorTo",     "?PagePerVendor",  "?SkipInactive",    "?AccountSelection",
    "?AccountFrom",      "?AccountTo",        "?APL:SelectedJobs", "?APL:JobFrom",   "?APL:JobTo",
    "?APL:ColorBars",    "?PrintAging"};

// The options whose radios act as soon as they get the focus.
constexpr std::initializer_list<const char*> kActiveOptions = {"?APL:SelectedVendors", "?AccountSelection", "?APL:SelectedJobs"};

// RangeForm drives the window and calls the overrides below. SetUp ties the controls to the
// format's fields before the form is shown, WindowOpened corrects what the controls could not
// display, and Accepted and MovedInto react to the user. The period's label is derived from its
// number, so each path that changes the number here (a spin step, an accepted entry, the lookup)
// ends in showPeriod.
class AsOfForm : public RangeForm {
public:
    AsOfForm()
        : RangeForm(kFormWindow,
                    {.enterAsTab = true,
                     .enterTabExcluded = {"?OK"},
                     .toolbar = false,
                     .helpTopic = kHelpTopic,
                     .autoEntry = {"?APL:ReportTitle", "?AccountFrom", "?AccountTo", "?APL:JobFrom", "?APL:JobTo"},
                     .editMenu = true},
                    AsOfFamily(), FormVendorServices()) {
        for (cl::FileManager* file : {&Access.APLIMITS, &Access.GLFISCAL, &Access.LIMLIST, &Access.USERFILE,
                                      &Access.GLMASTER, &Access.APVENDOR, &Access.JCHEADER})
            files.Add(*file);
        datesOnOk = true;
        // MovedInto fills the end of the vendor range, as it does the end of the job range, so
        // this setting of the base is off.
        vendorFromFillsTo = false;
    }

    // A spin's step shows its period's label at once.
    Level TakeFieldEvent() override {
        const rt::Event& e = window.event();
        if (e.code == rt::ev::NewSelection && e.control == control("?APL:RefFrom")) {
            // A step of the spin reaches the form before the field is accepted. The update copies
            // the control's new value into the bound field, which is what showPeriod reads;
            // without it the label would still name the period before the step.
            window.update(e.control);
            showPeriod();
        }
        // The base gets the event in every case, the spin's step included, so its own handling of
        // the field is not cut short.
        return RangeForm::TakeFieldEvent();
    }

protected:
    Level SetUp() override {
        window.title = FormTitle("Inserting an Open AS-OF Listing", "Changing an Open AS-OF Listing",
                                 rt::CLIP(APL.ReportTitle.str()));
        BindFields(window, APL);
        // Bound by hand after BindFields although the use is named like a plain APL field: the
        // spin, the label, the lookup and the report must all work on the one value behind
        // cutOffPeriod().
        window.bind("?APL:RefFrom", AsOfFields::cutOffPeriod());
        // The label is tied to a member of the form and not to the APLIMITS buffer, so it is
        // display only and no part of the format.
        window.bind("?CutoffFiscalPeriod", period_);
        window.bind("?VendorOrder", AsOfFields::vendorOrder());
        window.bind("?PagePerVendor", AsOfFields::pagePerVendor());
        window.bind("?SkipInactive", AsOfFields::skipInactiveVendors());
        window.bind("?AccountSelection", AsOfFields::accountSelection());
        window.bind("?AccountFrom", AsOfFields::accountFrom());
        window.bind("?AccountTo", AsOfFields::accountTo());
        window.bind("?PrintAging", AsOfFields::printAging());
        if (GENERIC() != 0) {
            // "?JobUD" is named apart from "?Jobs" because its parent is "?Format", not the jobs'
            // group. Hiding changes no value: the invoice type and job selection in the buffer
            // stay as they are.
            for (const char* use : {"?APL:InvoiceType", "?Jobs", "?JobUD"}) window.control(use).hidden = true;
            for (const char* use : kButtons) window.control(use).x -= kGenericNarrower;
            // Declared 472 wide, the window becomes 402, which still clears the middle column's
            // right edge at 162 + 148 = 310.
            window.setSize(window.width() - kGenericNarrower, window.height());
        }
        return SetUpReportForm(kHistoryFields);
    }

    void SetDefaults() override { SetAsOfDefaults(); }

    void WindowOpened() override {
        // The option has radios for "A" and "N" alone. An order that is blank or holds another
        // code becomes "A", so that the option opens with one of them chosen.
        if (AsOfFields::vendorOrder() != "A" && AsOfFields::vendorOrder() != "N") AsOfFields::vendorOrder() = "A";
        LimitToPeriodsOnFile({"?APL:RefFrom"});
        showPeriod();
        RangeForm::WindowOpened();
    }

    // Runs when the focus enters a control. Each helper gets that control together with the fields
    // it serves, so the end of a range is offered its start, and the three selections respond
    // without a click.
    void MovedInto(int control) override {
        FillTo(control, "?APL:VendorTo", APL.VendorTo, APL.VendorFrom);
        FillTo(control, "?APL:JobTo", APL.JobTo, APL.JobFrom);
        ActOnFocus(control, kActiveOptions);
    }

    std::vector<OnAccepted> Accepted() override {
        // Both selections below need the same response, as a changed choice alters which entries
        // and buttons are visible. The lambda holds the form by pointer, so the handlers are good
        // only while the form lives.
        auto shown = [this] { ShowChoices(); };
        std::vector<OnAccepted> handlers{
            {"?APL:RefFrom", [this] { showPeriod(); }},
            {"?APL:RefFrom:Lookup", [this] { LookUpPeriod(AsOfFields::cutOffPeriod()), showPeriod(); },
             Needs::Change},
            {"?AccountSelection", shown},
            {"?APL:SelectedJobs", shown}};
        // The form's own handlers come first, then the shared ones. The account range is handed
        // over through its accessors, since its ends are kept where AsOfFields says, while the job
        // range is not passed at all.
        for (auto part : {VendorHandlers(), AccountAndJobHandlers(AsOfFields::accountFrom(), AsOfFields::accountTo()), FormHandlers()})
            handlers.insert(handlers.end(), part.begin(), part.end());
        return handlers;
    }

    // Each selection's range shows only on Range, its list button only on List.
    void ShowChoices() override {
        // The report reads these three selections by the same codes, 1 for a range and 2 for a
        // list, so a change to the coding has to be made in both places.
        ShowChoice(APL.SelectedVendors, "?APL:VendorFrom", "?APL:VendorTo", "?EditVendorList");
        ShowChoice(AsOfFields::accountSelection(), "?AccountFrom", "?AccountTo", "?EditAccountList");
        ShowChoice(APL.SelectedJobs, "?APL:JobFrom", "?APL:JobTo", "?EditJobList");
        window.display();
    }

private:
    void showPeriod() {
        // Reads the bound field and not the control, so a value still being edited must be copied
        // into the field first. Only the label is redrawn.
        period_ = PeriodLabel(AsOfFields::cutOffPeriod().value().toInt());
        window.display(control("?CutoffFiscalPeriod"));
    }

    rt::Text<20> period_;
};

}  // namespace

}  // namespace vlmap

// Declared outside the namespace because AsOfFamily hands it to the browse as a plain callback.
// The form lives until Run returns, and its result goes back to the caller through GLOBALRESPONSE.
void UpdateAPAsOfLimits() { GLOBALRESPONSE = static_cast<uint8_t>(vlmap::AsOfForm().Run()); }
