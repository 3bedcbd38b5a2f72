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
#include "vlmap/frame/field_binding.h"
#include "vlmap/frame/formats/format_form.h"
#include "vlmap/frame/formats/format_numbers.h"
#include "vlmap/frame/text_case_popup.h"
#include "vlmap/frame/formats/range_form.h"
#include "vlmap/reports/proof_formats.h"
#include "vlmap/vendors/services.h"

namespace vlmap::reports {

namespace {

using cl::Level;

constexpr const char* kHelpTopic = "html/AP_Invoice_Proof_Listing.htm#ap_insert_or_change_a_proof_listing_screen";
// The generic window's buttons start at 138 and are 14 high, so they end at 152, inside the height
// of 159.
constexpr int kGenericHeight = 159, kGenericButtons = 138;

// Built once by a lambda called on the spot, then left constant. Each form works on its own copy
// from formWindow, so changes for one company mode don't leak into the next form.
const rt::WindowDecl kFormWindow = [] {
    using enum rt::ControlKind;
    const char* g = "?Format";
    rt::WindowDecl decl{
        .title = "Update the APLimits File",
        .procedure = "UpdateAPProofLimits",
        .icon = "ap.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 400, 250},
        .controls = {
            {.kind = Option, .use = "?APL:SelectedVendors", .text = "Vendors", .at = {10, 26, 140, 62}, .parent = g},
            FormRadio("?APL:SelectedVendors", "All", 16, 36, "0"),
            FormRadio("?APL:SelectedVendors", "List", 60, 36, "2"),
            FormRadio("?APL:SelectedVendors", "Range", 104, 36, "1"),
            {.kind = Button, .use = "?EditVendorList", .text = "Edit Vendor List", .at = {16, 50, 64, 14}, .parent = g},
            {.kind = Button, .use = "?VendorUD", .text = "User Defined", .at = {16, 72, 60, 14}, .parent = g},
            {.kind = Option, .use = "?APL:PrintOrder", .text = "Print Order", .at = {156, 26, 80, 40}, .parent = g},
            FormRadio("?APL:PrintOrder", "Entry Order", 162, 36, "E"),
            FormRadio("?APL:PrintOrder", "Vendor Order", 162, 50, "V"),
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
            FormRadio("?APL:SelectedJobs", "All", 162, 104, "0"),
            FormRadio("?APL:SelectedJobs", "Range", 206, 104, "1"),
            FormRadio("?APL:SelectedJobs", "List", 250, 104, "2"),
            {.kind = Button, .use = "?EditJobList", .text = "Edit Job List", .at = {162, 118, 64, 14}, .parent = g},
            {.kind = Button, .use = "?JobUD", .text = "User Defined", .at = {162, 144, 60, 14}, .parent = g},
            {.kind = Option, .use = "?APL:InvoiceType", .text = "Invoice Type", .at = {302, 94, 88, 52},
             .parent = g},
            FormRadio("?APL:InvoiceType", "Trade", 308, 104, "T"),
            FormRadio("?APL:InvoiceType", "Subcontract", 308, 118, "S"),
            FormRadio("?APL:InvoiceType", "Both", 308, 132, "B"),
            {.kind = Option, .use = "?APL:Orientation", .text = "Orientation", .at = {10, 166, 140, 24},
             .parent = g},
            FormRadio("?APL:Orientation", "Portrait", 16, 176, "P"),
            FormRadio("?APL:Orientation", "Landscape", 70, 176, "L"),
            {.kind = Button, .use = "?LoadDefaults", .text = "Load Defaults", .at = {10, 209, 60, 14}, .parent = g},
            {.kind = Button, .use = "?SaveAndPrint", .text = "Save and &Print", .at = {130, 232, 60, 14}},
            {.kind = Button, .use = "?OK", .text = "&OK", .at = {200, 232, 46, 14},
             .flags = rt::ControlFlag::DefaultButton},
            {.kind = Button, .use = "?Cancel", .text = "&Cancel", .at = {250, 232, 46, 14}},
            {.kind = Button, .use = "?Help", .text = "&Help", .at = {300, 232, 46, 14}},
        }};
    const std::vector<rt::ControlDecl> top = FormTopLine(392, 224, "@s10");
    decl.controls.insert(decl.controls.begin(), top.begin(), top.end());
    // The ranges go in before the last five controls, Load Defaults to Help, which keeps those at
    // the end of the list. The 5 has to change if a control is added to or taken from that tail.
    // As each part is inserted at the same distance from the end, vendor, reference and job ranges
    // keep this order.
    for (auto part : {FormRange("?APL:VendorFrom", "?APL:VendorTo", 16, 50, "@n_6b", true),
                      FormRange("?APL:RefFrom", "?APL:RefTo", 248, 50, "@n11b", false),
                      FormRange("?APL:JobFrom", "?APL:JobTo", 162, 118, "@s10", true)})
        decl.controls.insert(decl.controls.end() - 5, part.begin(), part.end());
    return decl;
}();

// These are use names, so each must match a control of the window exactly. The From and To names
// belong to the parts made by FormRange, not to the literal list in kFormWindow.
constexpr std::initializer_list<const char*> kHistoryFields = {
    "?APL:ReportTitle", "?APL:UserID",       "?APL:Locked",          "?APL:SelectedVendors", "?APL:VendorFrom",
    "?APL:VendorTo",    "?APL:PrintOrder",   "?APL:SelectedRef",     "?APL:RefFrom",         "?APL:RefTo",
    "?APL:DuplicateNumber", "?APL:DuplicateAmount", "?APL:NonJob",   "?APL:Overpayments",    "?APL:SelectedJobs",
    "?APL:JobFrom",     "?APL:JobTo",        "?APL:InvoiceType",     "?APL:Orientation"};

// In generic mode the job choices go, and the buttons with Orientation and
// Load Defaults move up into a window 159 high.
rt::WindowDecl formWindow(bool generic) {
    // A copy, since the edits below must not reach the shared declaration. Outside generic mode it
    // is returned as it stands.
    rt::WindowDecl decl = kFormWindow;
    if (!generic) return decl;
    // Controls are picked by use name; a radio is named by its option's use, a colon and its text.
    // Positions are the window's own, so an option's radios must be moved along with it:
    // Orientation goes from 10,166 to 156,94 and Portrait from 16,176 to 162,104, both by 146
    // across and 72 up. Format Options shrinks to 42 because the two checks left in it end at 128.
    // The job range, list and user-defined buttons are not handled here but in ShowChoices.
    for (rt::ControlDecl& c : decl.controls) {
        const std::string& use = c.use;
        if (use == "?APL:NonJob" || use == "?APL:Overpayments" || use == "?APL:SelectedJobs" ||
            use == "?APL:InvoiceType")
            c.flags = c.flags | rt::ControlFlag::Hidden;
        else if (use == "?FormatOptions")
            c.at.height = 42;
        else if (use == "?Format")
            c.at.height = kGenericButtons - 8;
        else if (use == "?APL:Orientation")
            c.at = {156, 94, 140, 24};
        else if (use == "?APL:Orientation:Portrait")
            c.at.x = 162, c.at.y = 104;
        else if (use == "?APL:Orientation:Landscape")
            c.at.x = 216, c.at.y = 104;
        else if (use == "?LoadDefaults")
            c.at = {156, 120, 60, 14};
        else if (use == "?SaveAndPrint" || use == "?OK" || use == "?Cancel" || use == "?Help")
            c.at.y = kGenericButtons;
    }
    decl.at.height = kGenericHeight;
    return decl;
}

// The window as the company's mode has it, made before the form.
struct ProofWindow {
    // GENERIC() is read once, when the form is made; the layout does not follow a later change of
    // mode.
    rt::WindowDecl decl = formWindow(GENERIC() != 0);
};

// ProofWindow must stay the first base. Bases are built in the order listed here, and RangeForm's
// constructor is handed decl, which would not exist yet if the two were swapped.
class ProofForm : private ProofWindow, public RangeForm {
public:
    ProofForm()
        : RangeForm(decl, {.enterAsTab = true,
                                   .enterTabExcluded = {"?OK"},
                                   .toolbar = false,
                                   .helpTopic = kHelpTopic,
                                   .autoEntry = {"?APL:JobFrom", "?APL:JobTo", "?APL:ReportTitle"},
                                   .editMenu = true},
                     ProofFamily(), FormVendorServices()) {
        // The files are registered in the constructor, so the list is complete before Run starts.
        // A handler that needs a further file needs an entry here too.
        for (cl::FileManager* file : {&Access.APLIMITS, &Access.LIMLIST, &Access.USERDEF, &Access.USERFILE,
                                      &Access.APVENDOR, &Access.JCHEADER})
            files.Add(*file);
        defaultsRemoveLists = true;
        datesOnOk = true;
    }

protected:
    // The title takes the format's name from the APL buffer, so the buffer must already hold the
    // format. The controls are bound to APL's fields before the shared set-up runs on them.
    Level SetUp() override {
        window.title = FormTitle("Adding a Proof Listing", "Changing a Proof Listing", rt::CLIP(APL.ReportTitle.str()),
                                 "Deleting a Proof Listing");
        BindFields(window, APL);
        return SetUpReportForm(kHistoryFields);
    }

    // SetProofDefaults assigns five fields of APL and leaves the others as it finds them.
    void SetDefaults() override { SetProofDefaults(); }

    // Moving into an empty To takes the From.
    void MovedInto(int control) override {
        // With From at 120, moving into an empty To gives 120, a range of one. The three pairs are
        // offered in turn, and the control number tells FillTo which one was entered.
        FillTo(control, "?APL:VendorTo", APL.VendorTo, APL.VendorFrom);
        FillTo(control, "?APL:RefTo", APL.RefTo, APL.RefFrom);
        FillTo(control, "?APL:JobTo", APL.JobTo, APL.JobFrom);
    }

    std::vector<OnAccepted> Accepted() override {
        // Accepting the job From passes the address of To as well, so that AcceptJob can reach
        // both; accepting To passes only itself. The entries marked Needs::Change open lookups,
        // lists and conditions that alter the format. The lambdas hold this, so they must not
        // outlive the form.
        std::vector<OnAccepted> handlers{
                {"?APL:SelectedJobs", [this] { ShowChoices(); }},
                {"?APL:SelectedRef", [this] { ShowChoices(); }},
                {"?APL:JobFrom", [this] { return AcceptJob(APL.JobFrom, &APL.JobTo); }},
                {"?APL:JobTo", [this] { return AcceptJob(APL.JobTo); }},
                {"?APL:JobFrom:Lookup", [this] { LookUpJob(APL.JobFrom); }, Needs::Change},
                {"?APL:JobTo:Lookup", [this] { LookUpJob(APL.JobTo); }, Needs::Change},
                {"?EditJobList", [this] { EditList("JobID"); }, Needs::Change},
                {"?VendorUD", [this] { EditConditions("APVendorUD"); }, Needs::Change},
                {"?JobUD", [this] { EditConditions("JCHeaderUD"); }, Needs::Change}};
        // The vendor and common form handlers are appended after the job and reference ones, which
        // gives the caller a single list.
        for (auto part : {VendorHandlers(), FormHandlers()}) handlers.insert(handlers.end(), part.begin(), part.end());
        return handlers;
    }

    // Range shows the range, List the list button, All neither; the
    // reference range is open while references are selected.
    void ShowChoices() override {
        // The values are those of the radios: 0 All, 1 Range, 2 List.
        ShowChoice(APL.SelectedVendors, "?APL:VendorFrom", "?APL:VendorTo", "?EditVendorList");
        // Generic mode overrides the job choice. Outside it, SelectedJobs 1 shows the range and
        // hides the list button, 2 does the reverse and 0 hides both; in generic mode all of them
        // stay hidden, even if the stored format says 1 or 2.
        const bool jobs = GENERIC() == 0;
        // RangeControls may name a control this window lacks; find then gives null and the name is
        // skipped.
        for (const std::string& use : RangeControls("?APL:JobFrom", "?APL:JobTo"))
            if (rt::Control* c = window.find(use)) c->hidden = !jobs || APL.SelectedJobs != 1;
        window.control("?EditJobList").hidden = !jobs || APL.SelectedJobs != 2;
        window.control("?JobUD").hidden = !jobs;
        // The reference fields are disabled, not hidden, so their values remain in view while the
        // choice is off.
        for (const char* use : {"?APL:RefFrom:Prompt", "?APL:RefFrom", "?APL:RefTo:Prompt", "?APL:RefTo"})
            window.control(use).disabled = APL.SelectedRef != 1;
        // Comes last, so that one redraw shows all the changes above.
        window.display();
    }
};

}  // namespace

}  // namespace vlmap::reports

// The form lives only for this statement; its outcome reaches the caller through GLOBALRESPONSE.
void UpdateAPProofLimits() { GLOBALRESPONSE = static_cast<uint8_t>(vlmap::reports::ProofForm().Run()); }
