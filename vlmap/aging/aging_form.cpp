// UpdateAPAgingLimits: one "Posted Invoice Analysis" format, added, changed,
// deleted or viewed as GLOBALREQUEST says (the format in the APLIMITS
// buffer). Which controls show and which are open follows the format's
// choices (the rules in showChoices). A format locked by another user can be
// looked at and printed, not changed. OK asks for a pay status when the
// format lists none.

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "classlib/requests.h"
#include "runtime/date.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "runtime/window/keys.h"
#include "runtime/window/user_port.h"
#include "runtime/window/window.h"
#include "suite/data/access.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/report_files.h"
#include "suite/gl/lookups.h"
#include "vlmap/aging/aging_formats.h"
#include "vlmap/aging/pay_status_dialog.h"
#include "vlmap/frame/field_binding.h"
#include "vlmap/frame/formats/family_fields.h"
#include "vlmap/frame/formats/format_numbers.h"
#include "vlmap/frame/formats/range_form.h"
#include "vlmap/vendors/services.h"

namespace vlmap {

namespace {

using cl::Level;

// Lets the user edit one posted invoice format through a window whose layout is built once and
// whose controls are bound straight to the record's fields. SetUp makes the bindings, WindowOpened
// repairs stored values that the controls cannot show, and from then on accepted controls lead
// back to ShowChoices, which works out the whole state of the window again from the record. The
// radio values declared here are the codes that ShowChoices and the filter builder in
// aging_filter.cpp compare with, so a code has to be changed in all of these places together.
constexpr const char* kHelpTopic =
    "html/AP_Posted_Invoice_Analysis.htm#ap_insert_or_change_a_posted_invoice_";

// The use name also decides the binding: names without the "?APL:" part are bound one by one in
// AgingForm::SetUp, so a new check of that sort needs a line there too.
rt::ControlDecl check(const char* use, const char* text, const char* group, int x, int y, int width = 140) {
    return {.kind = rt::ControlKind::Check, .use = use, .text = text, .at = {x, y, width, 10}, .parent = group};
}

// Built once, when the program's globals are set up. The controls special to this form are listed
// first, then the shared parts are inserted around and between them, so the order of the steps
// below matters.
const rt::WindowDecl kFormWindow = [] {
    using enum rt::ControlKind;
    // Marks the four boxes that start out hidden: Job / Non-Job, Job Limits, Invoice Type and
    // Vendor Type. WindowOpened shows them when GENERIC() is zero.
    constexpr rt::ControlFlag hidden = rt::ControlFlag::Hidden;
    const char* g = "?Format";
    // The last code of a FormRadio is the value its option stores, such as "D" for the due date.
    // The three date radios also carry names of their own, which lets ShowChoices close the due
    // date choice by itself. The texts of the due date drop list are spelled exactly like the
    // preset names in aging_filter.cpp, plus "User"; a text that matches neither would add no due
    // date condition.
    rt::WindowDecl decl{
        .title = "Update the APLimits File",
        .procedure = "UpdateAPAgingLimits",
        .icon = "ap.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 656, 284},
        .controls = {
            {.kind = Button, .use = "?VendorUD", .text = "User Defined", .at = {84, 76, 60, 10}, .parent = g},
            // Pay status.
            {.kind = Group, .use = "?PayStatus", .text = "Pay Status", .at = {10, 92, 170, 24}, .parent = g},
            check("?APL:PayStatusOpen", "Open", "?PayStatus", 16, 102, 40),
            check("?APL:PayStatusReady", "Ready", "?PayStatus", 60, 102, 40),
            check("?APL:PayStatusPaid", "Fully Paid", "?PayStatus", 104, 102, 60),
            // Fiscal periods.
            {.kind = Group, .use = "?Periods", .text = "Fiscal Periods", .at = {10, 120, 170, 44}, .parent = g},
            check("?APL:SelectedFP", "Select Periods:", "?Periods", 16, 130, 60),
            // Payables accounts.
            {.kind = Group, .use = "?Accounts", .text = "AP Accounts", .at = {10, 168, 170, 62}, .parent = g},
            {.kind = Option, .use = "?AccountSelection", .at = {14, 176, 162, 14}, .parent = "?Accounts"},
            FormRadio("?AccountSelection", "All", 16, 178, "0"),
            FormRadio("?AccountSelection", "Range", 70, 178, "1"),
            FormRadio("?AccountSelection", "List", 124, 178, "2"),
            {.kind = Button, .use = "?EditAccountList", .text = "Edit Account List", .at = {16, 194, 64, 14},
             .parent = "?Accounts"},
            // Vendor order.
            {.kind = Option, .use = "?VendorOrder", .text = "Vendor Order", .at = {186, 26, 150, 24}, .parent = g},
            FormRadio("?VendorOrder", "Alphabetic", 192, 36, "A"),
            FormRadio("?VendorOrder", "Numeric", 262, 36, "N"),
            // Check numbers.
            {.kind = Group, .use = "?CheckNumbers", .text = "Check Number", .at = {186, 54, 150, 50}, .parent = g},
            check("?SelectChecks", "Select Check Numbers", "?CheckNumbers", 192, 64, 100),
            // Dates.
            {.kind = Group, .use = "?Dates", .text = "Dates", .at = {186, 108, 150, 96}, .parent = g},
            check("?APL:SelectedDates", "Select Dates:", "?Dates", 192, 118, 60),
            {.kind = Option, .use = "?APL:DateLimitType", .at = {190, 130, 84, 40}, .parent = "?Dates"},
            FormRadio("?APL:DateLimitType", "Limit by Invoice Date", 192, 134, "I", "?DateByInvoice"),
            FormRadio("?APL:DateLimitType", "Limit by Due Date:", 192, 146, "D", "?DateByDue"),
            FormRadio("?APL:DateLimitType", "Limit by Paid Date", 192, 158, "P", "?DateByPaid"),
            {.kind = DropList, .use = "?DueDatePreset", .at = {276, 146, 54, 10}, .picture = "@s10",
             .parent = "?Dates", .from = "User|1-30|31-60|61-90|91-120|121+"},
            // Invoice order.
            {.kind = Option, .use = "?APL:InvoicePrintOrder", .text = "Invoice Print Order", .at = {186, 208, 150, 38},
             .parent = g},
            FormRadio("?APL:InvoicePrintOrder", "Posted Order", 192, 218, "P"),
            FormRadio("?APL:InvoicePrintOrder", "Invoice Number", 262, 218, "N"),
            FormRadio("?APL:InvoicePrintOrder", "+ Inv Date", 192, 230, "E"),
            FormRadio("?APL:InvoicePrintOrder", " - Inv Date", 262, 230, "D"),
            // Report format and orientation.
            {.kind = Option, .use = "?APL:ReportFormat", .text = "Report Format", .at = {342, 26, 150, 52}, .parent = g},
            FormRadio("?APL:ReportFormat", "Standard", 348, 36, "St"),
            FormRadio("?APL:ReportFormat", "Summary", 420, 36, "Su"),
            FormRadio("?APL:ReportFormat", "Detail", 348, 48, "De"),
            FormRadio("?APL:ReportFormat", "Aged Open", 420, 48, "Ag"),
            FormRadio("?APL:ReportFormat", "Totals Only", 348, 60, "To"),
            FormRadio("?APL:ReportFormat", "Co-Payee", 420, 60, "Co"),
            // Format options.
            {.kind = Group, .use = "?FormatOptions", .text = "Format Options", .at = {342, 110, 150, 86}, .parent = g},
            check("?CashProjection", "Include Cash Projection", "?FormatOptions", 348, 120),
            check("?NetOfDiscounts", "Subtract Discounts from Gross", "?FormatOptions", 348, 132),
            check("?PagePerVendor", "New Page for Each Vendor", "?FormatOptions", 348, 144),
            check("?HeldOnly", "Held Invoices ONLY", "?FormatOptions", 348, 156),
            check("?Insurance", "Include Insurance Information", "?FormatOptions", 348, 168),
            check("?APL:ColorBars", "Readability Bars", "?FormatOptions", 348, 180, 70),
            {.kind = Button, .use = "?BarSample", .at = {440, 179, 30, 12}, .parent = "?FormatOptions",
             .tip = "Bar Colour"},
            // Jobs, invoice and vendor types: not in the non-job-cost mode.
            {.kind = Option, .use = "?APL:JobNonJob", .text = "Job / Non-Job", .at = {498, 26, 150, 48}, .flags = hidden,
             .parent = g},
            FormRadio("?APL:JobNonJob", "Job Invoices Only", 504, 36, "J"),
            FormRadio("?APL:JobNonJob", "Non Job Invoices Only", 504, 48, "N"),
            FormRadio("?APL:JobNonJob", "Both", 504, 60, "B"),
            {.kind = Group, .use = "?JobLimits", .text = "Job Limits", .at = {498, 78, 150, 104}, .flags = hidden,
             .parent = g},
            {.kind = Option, .use = "?APL:SelectedJobs", .at = {502, 86, 142, 14}, .parent = "?JobLimits"},
            FormRadio("?APL:SelectedJobs", "All", 504, 88, "0"),
            FormRadio("?APL:SelectedJobs", "Range", 556, 88, "1"),
            FormRadio("?APL:SelectedJobs", "List", 608, 88, "2"),
            {.kind = Button, .use = "?EditJobList", .text = "Edit Job List", .at = {504, 104, 64, 14},
             .parent = "?JobLimits"},
            check("?APL:SeparateByJob", "Separate Reports By Job", "?JobLimits", 504, 134),
            check("?RetentionInAging", "Include Retention In Aging", "?JobLimits", 504, 146),
            {.kind = Button, .use = "?JobUD", .text = "User Defined", .at = {504, 160, 60, 14}, .parent = "?JobLimits"},
            {.kind = Option, .use = "?APL:InvoiceType", .text = "Invoice Type", .at = {498, 186, 150, 24},
             .flags = hidden, .parent = g},
            FormRadio("?APL:InvoiceType", "Trade", 504, 196, "T"),
            FormRadio("?APL:InvoiceType", "Subcontract", 546, 196, "S"),
            FormRadio("?APL:InvoiceType", "Both", 604, 196, "B"),
            {.kind = Option, .use = "?VendorType", .text = "Vendor Type", .at = {498, 214, 150, 24}, .flags = hidden,
             .parent = g},
            FormRadio("?VendorType", "Vendors", 504, 224, "V"),
            FormRadio("?VendorType", "Subs", 546, 224, "S"),
            FormRadio("?VendorType", "Both", 604, 224, "B"),
            {.kind = Button, .use = "?LoadDefaults", .text = "Load Defaults", .at = {10, 236, 60, 14}, .parent = g},
        }};
    // Goes in at the very front, so that its size is also the position at which the vendor box
    // follows.
    const std::vector<rt::ControlDecl> top = FormTopLine(648, 252, "@s10");
    decl.controls.insert(decl.controls.begin(), top.begin(), top.end());
    const std::vector<rt::ControlDecl> vendors = FormChoice(
        {"?APL:SelectedVendors", "Vendors", "?APL:VendorFrom", "?APL:VendorTo", "?EditVendorList", "Edit Vendor List"},
        {"List", "All", "Range"}, 10, 26);
    // Counted from the front, so this works only after the top line has been inserted.
    decl.controls.insert(decl.controls.begin() + top.size(), vendors.begin(), vendors.end());
    for (auto part : {FormOrientation(342, 82), FormButtons(264)})
        decl.controls.insert(decl.controls.end(), part.begin(), part.end());
    // Each range after the controls of its box.
    auto after = [&decl](const char* use, std::vector<rt::ControlDecl> range) {
        // The name has to be that of a control already in the list, because the range goes in
        // directly behind the one found. For the account and job ranges this is the "List" radio,
        // the last of its option, so the range does not split the radios.
        auto at = std::find_if(decl.controls.begin(), decl.controls.end(), [use](auto& c) { return c.use == use; });
        decl.controls.insert(at + 1, range.begin(), range.end());
    };
    after("?APL:SelectedFP", FormRange("?APL:FPFrom", "?APL:FPTo", 80, 130, "@n4b", true, "?Periods"));
    after("?AccountSelection:List", FormRange("?AccountFrom", "?AccountTo", 16, 194, "@s12", true, "?Accounts"));
    after("?SelectChecks", FormRange("?CheckFrom", "?CheckTo", 192, 78, "@s15", false, "?CheckNumbers"));
    after("?DueDatePreset", FormRange("?APL:DateFrom", "?APL:DateTo", 192, 174, "@d1b", true, "?Dates"));
    after("?APL:SelectedJobs:List", FormRange("?APL:JobFrom", "?APL:JobTo", 504, 104, "@s10", true, "?JobLimits"));
    // Has to come after the ranges are inserted, since the two period fields do not exist before
    // that.
    for (rt::ControlDecl& c : decl.controls)
        if (c.use == "?APL:FPFrom" || c.use == "?APL:FPTo") c.kind = Spin;  // within the periods on file
    return decl;
}();

// The names have to match those of the window exactly. The entry controls that SetUp binds
// separately are listed too; buttons are left out.
constexpr std::initializer_list<const char*> kHistoryFields = {
    "?APL:ReportTitle", "?APL:UserID",       "?APL:Locked",       "?APL:VendorFrom",    "?APL:VendorTo",
    "?APL:SelectedVendors", "?APL:PayStatusOpen", "?APL:PayStatusReady", "?APL:PayStatusPaid", "?APL:SelectedFP",
    "?APL:FPFrom",      "?APL:FPTo",         "?AccountFrom",      "?AccountTo",         "?AccountSelection",
    "?VendorOrder",     "?SelectChecks",     "?CheckFrom",        "?CheckTo",           "?APL:SelectedDates",
    "?APL:DateLimitType", "?DueDatePreset",  "?APL:DateFrom",     "?APL:DateTo",        "?APL:InvoicePrintOrder",
    "?APL:ReportFormat", "?APL:Orientation", "?CashProjection",   "?NetOfDiscounts",    "?PagePerVendor",
    "?HeldOnly",        "?Insurance",        "?APL:ColorBars",    "?APL:JobNonJob",     "?APL:SelectedJobs",
    "?APL:JobFrom",     "?APL:JobTo",        "?APL:SeparateByJob", "?RetentionInAging", "?APL:InvoiceType",
    "?VendorType"};

// The options whose radios act as soon as they get the focus.
constexpr std::initializer_list<const char*> kActiveOptions = {
    "?APL:SelectedVendors", "?APL:SelectedJobs", "?APL:ReportFormat", "?APL:JobNonJob", "?APL:DateLimitType"};

// Adds to RangeForm what is particular to this format: its bindings, its repairs of stored values,
// its rules for showing and opening controls, and the pay status check on OK.
class AgingForm : public RangeForm {
public:
    AgingForm()
        : RangeForm(kFormWindow,
                    {.enterAsTab = true,
                     .enterTabExcluded = {"?OK"},
                     .toolbar = false,
                     .helpTopic = kHelpTopic,
                     .autoEntry = {"?APL:ReportTitle", "?AccountFrom", "?AccountTo", "?CheckFrom", "?CheckTo",
                                   "?APL:JobFrom", "?APL:JobTo"},
                     .editMenu = true},
                    AgingFamily(), FormVendorServices()) {
        // Registered in the constructor, before Run starts. Besides the formats themselves the
        // form works with periods, lists, accounts, vendors and jobs.
        for (cl::FileManager* file : {&Access.APLIMITS, &Access.GLFISCAL, &Access.LIMLIST, &Access.USERFILE,
                                      &Access.GLMASTER, &Access.USERDEF, &Access.APVENDOR, &Access.JCHEADER})
            files.Add(*file);
        defaultsRemoveLists = true;
        // The upper vendor number is filled in MovedInto instead, when the user enters that field.
        vendorFromFillsTo = false;
    }

    // OK lists some pay status, or asks for one; without one nothing is saved.
    Level TakeCompleted() override {
        // Nothing will be changed in these cases, so the date stamp and the pay status question
        // are skipped.
        if (ViewOnly() || LockedByAnother()) return FormatForm::TakeCompleted();
        // Set before the base class completes the form, so that the date is in the record when it
        // is stored.
        APL.ModifyDate = rt::TODAY();
        // The conditions are tested from left to right, so the user is asked only when all four
        // status fields are empty. A format with just PayStatusAsOf set passes without the
        // question.
        if (!APL.PayStatusOpen && !APL.PayStatusReady && !APL.PayStatusPaid && !APL.PayStatusAsOf &&
            !AskPayStatus()) {
            // The last argument makes the second button, No, the default; a result of 1 means Yes.
            if (rt::MESSAGE("Would you like to view the help file?", "Question", rt::Icon::Question, "&Yes|&No", 2) ==
                1)
                pressHelp();
            // Returns without calling the base class, which is what keeps the format from being
            // stored.
            return Level::Notify;
        }
        return FormatForm::TakeCompleted();
    }

protected:
    Level SetUp() override {
        window.title = FormTitle("Inserting a Posted Invoice Analysis ", "Changing a Posted Invoice Analysis",
                                 rt::CLIP(APL.ReportTitle.str()));
        // Binds the controls named after record fields. The remaining ones go through AgingFields,
        // which gives the field that holds each of those choices.
        BindFields(window, APL);
        window.bind("?AccountSelection", AgingFields::accountSelection());
        window.bind("?AccountFrom", AgingFields::accountFrom());
        window.bind("?AccountTo", AgingFields::accountTo());
        window.bind("?VendorOrder", AgingFields::vendorOrder());
        window.bind("?SelectChecks", AgingFields::checksSelected());
        window.bind("?CheckFrom", AgingFields::checkFrom());
        window.bind("?CheckTo", AgingFields::checkTo());
        window.bind("?DueDatePreset", AgingFields::dueDatePreset());
        window.bind("?CashProjection", AgingFields::cashProjection());
        window.bind("?NetOfDiscounts", AgingFields::netOfDiscounts());
        window.bind("?PagePerVendor", AgingFields::pagePerVendor());
        window.bind("?HeldOnly", AgingFields::heldOnly());
        window.bind("?Insurance", AgingFields::insurance());
        window.bind("?RetentionInAging", AgingFields::retentionInAging());
        window.bind("?VendorType", AgingFields::vendorType());
        // Comes after the bindings, so that the shared setup finds every control already tied to
        // its field.
        return SetUpReportForm(kHistoryFields);
    }

    void SetDefaults() override { SetAgingDefaults(); }

    // A stored format's values the form cannot show take their defaults.
    void WindowOpened() override {
        // An option whose value matches none of its radios would show no choice at all, so an
        // unknown or empty code becomes "B", Both.
        if (APL.JobNonJob != "J" && APL.JobNonJob != "N" && APL.JobNonJob != "B") APL.JobNonJob = "B";
        if (AgingFields::vendorOrder() != "A" && AgingFields::vendorOrder() != "N") AgingFields::vendorOrder() = "A";
        // Only an empty value is replaced here; any other stored code is kept.
        if (AgingFields::vendorType().empty()) AgingFields::vendorType() = "B";
        LimitToPeriodsOnFile({"?APL:FPFrom", "?APL:FPTo"});
        // The four boxes declared hidden are shown when GENERIC() is zero and stay hidden
        // otherwise.
        for (const char* use : {"?APL:JobNonJob", "?JobLimits", "?APL:InvoiceType", "?VendorType"})
            window.control(use).hidden = GENERIC() != 0;
        // Runs last, so that the base class works with the repaired values.
        RangeForm::WindowOpened();
    }

    // Pairs each upper bound with the lower bound it is filled from, for vendors, periods, dates
    // and jobs. The account and check number ranges have no such pair here.
    void MovedInto(int control) override {
        FillTo(control, "?APL:VendorTo", APL.VendorTo, APL.VendorFrom);
        FillTo(control, "?APL:FPTo", APL.FPTo, APL.FPFrom);
        FillTo(control, "?APL:DateTo", APL.DateTo, APL.DateFrom);
        FillTo(control, "?APL:JobTo", APL.JobTo, APL.JobFrom);
        ActOnFocus(control, kActiveOptions);
    }

    std::vector<OnAccepted> Accepted() override {
        // One handler serves all the choices, because ShowChoices reads the whole record and does
        // not need to know which control changed.
        auto shown = [this] { ShowChoices(); };
        // Only the period lookups are marked Needs::Change, as they put a new value into the
        // format; the others just refresh the window.
        std::vector<OnAccepted> handlers{
            {"?AccountSelection", shown},
            {"?APL:SelectedJobs", shown},
            {"?APL:SelectedFP", shown},
            {"?SelectChecks", shown},
            {"?APL:DateLimitType", shown},
            {"?DueDatePreset", shown},
            {"?APL:ReportFormat", shown},
            {"?APL:JobNonJob", shown},
            {"?APL:FPFrom:Lookup", [this] { LookUpPeriod(APL.FPFrom); }, Needs::Change},
            {"?APL:FPTo:Lookup", [this] { LookUpPeriod(APL.FPTo); }, Needs::Change}};
        // The shared handlers follow the form's own. The account fields are passed in because this
        // format keeps them in fields that only AgingFields knows.
        for (auto part : {VendorHandlers(), AccountAndJobHandlers(AgingFields::accountFrom(), AgingFields::accountTo()), DateHandlers(), FormHandlers()})
            handlers.insert(handlers.end(), part.begin(), part.end());
        return handlers;
    }

    // The show, hide, enable and disable rules, from the format's choices.
    void ShowChoices() override {
        auto show = [this](const std::vector<std::string>& uses, bool on) {
            for (const std::string& use : uses) window.control(use).hidden = !on;
        };
        auto enable = [this](std::initializer_list<const char*> uses, bool on) {
            for (const char* use : uses) window.control(use).disabled = !on;
        };
        // 1 means a range and 2 a list, here and for accounts and jobs; with any other value both
        // the range and the list button are hidden.
        show(RangeControls("?APL:VendorFrom", "?APL:VendorTo"), APL.SelectedVendors == 1);
        show({"?EditVendorList"}, APL.SelectedVendors == 2);
        // The account range and its list button are placed at the same spot, 16,194, so at most
        // one of them may show. The job range and its button share 504,104 in the same way.
        show(RangeControls("?AccountFrom", "?AccountTo"), AgingFields::accountSelection() == 1);
        show({"?EditAccountList"}, AgingFields::accountSelection() == 2);
        show(RangeControls("?APL:JobFrom", "?APL:JobTo"), APL.SelectedJobs == 1);
        show({"?EditJobList"}, APL.SelectedJobs == 2);

        EnableRange(APL.SelectedFP != 0, "?APL:FPFrom", "?APL:FPTo");
        EnableRange(AgingFields::checksSelected() != 0, "?CheckFrom", "?CheckTo");
        // The date rules build on each other. With dates selected, limiting by invoice date opens
        // From and To and closes the preset list. Limiting by due date opens the list, and then
        // From and To are open only for "User": with "31-60" they are closed, because the preset
        // supplies the dates. Without dates selected, everything here is closed.
        const bool dates = APL.SelectedDates != 0;
        const bool byDue = APL.DateLimitType == "D";
        enable({"?APL:DateLimitType"}, dates);
        enable({"?DueDatePreset"}, dates && byDue);
        enable({"?APL:DateFrom:Prompt", "?APL:DateFrom", "?APL:DateTo:Prompt", "?APL:DateTo"},
               dates && (!byDue || AgingFields::dueDatePreset() == "User"));

        // The aged open format closes the choice of fully paid invoices.
        enable({"?APL:PayStatusPaid"}, APL.ReportFormat != "Ag");
        // The co-payee format closes all of these at once. For the dates only the due date radio
        // is closed, so the other two stay available.
        enable({"?APL:InvoicePrintOrder", "?PayStatus", "?DateByDue", "?APL:SeparateByJob", "?CashProjection",
                "?RetentionInAging", "?NetOfDiscounts", "?VendorType"},
               APL.ReportFormat != "Co");
        // The same check box has another meaning in the totals format. Both texts are set here so
        // that the usual one returns when the user picks another format.
        window.control("?APL:SeparateByJob").text =
            APL.ReportFormat == "To" ? "Total For Each New Job" : "Separate Reports By Job";
        // With non-job invoices only, the job limits have no effect: the filter builder tests for
        // "N" before it looks at the job selection.
        enable({"?JobLimits"}, APL.JobNonJob != "N");
        // One redraw at the end, after all properties are set, brings the changes to the screen
        // together.
        window.display();
    }
};

}  // namespace

}  // namespace vlmap

// A new form for each call. The caller has to set GLOBALREQUEST and the APLIMITS buffer first, and
// afterwards reads in GLOBALRESPONSE how the form ended.
void UpdateAPAgingLimits() { GLOBALRESPONSE = static_cast<uint8_t>(vlmap::AgingForm().Run()); }
