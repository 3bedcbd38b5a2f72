// UpdateAPVendorListLimits: one vendor-list format, added, changed, deleted
// or viewed as GLOBALREQUEST says (the format in the APLIMITS buffer): which
// vendors, in which order, in which layout. A format locked by another user
// can be looked at and printed, not changed.

#include <string>
#include <vector>

#include "classlib/requests.h"
#include "runtime/date.h"
#include "runtime/text.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/report_files.h"
#include "suite/data/vendor_files.h"
#include "suite/m2/check_format.h"
#include "vlmap/frame/field_binding.h"
#include "vlmap/frame/formats/format_numbers.h"
#include "vlmap/vendorlists/vendor_list_family.h"
#include "vlmap/vendorlists/vendor_list_format.h"
#include "vlmap/vendors/browse_ap_vendor.h"
#include "vlmap/frame/formats/range_form.h"
#include "vlmap/vendors/services.h"

namespace vlmap::vendorlists {

namespace {

using cl::Level;
using Fields = VendorListFields;

constexpr const char* kHelpTopic = "html/AP_Vendor_Lists.htm#ap_insert_or_change_a_vendor_list_report_screen";

// An insurance row: its kind, caption and the uses of its two boxes and days.
struct InsuranceRow {
    // Control ids carry the APLIMITS field names, which do not tell their use here: for workers'
    // comp, PayStatusOpen is the "Has Expired" box, PayStatusUnposted the "Expires in Next:" box
    // and RefFrom the number of days.
    Insurance kind;
    const char* caption;
    const char* expired;
    const char* within;
    const char* days;
};
// The window, the accepted handlers and ShowChoices loop over this table. ShowChoices asks
// Fields::expiresWithin by `kind` but opens the days entry by its id, so the kind and the ids in a
// row must belong together.
constexpr InsuranceRow kInsuranceRows[] = {
    {Insurance::WorkersComp, "Workers Comp", "?APL:PayStatusOpen", "?APL:PayStatusUnposted", "?APL:RefFrom"},
    {Insurance::GeneralLiability, "General Liability", "?APL:PayStatusReady", "?APL:PayStatusAsOf", "?APL:RefTo"},
    {Insurance::ExcessLiability, "Excess Liability", "?APL:PayStatusPaid", "?APL:SeparateByJob", "?APL:FPFrom"},
    {Insurance::Auto, "Auto", "?APL:VendorsWithNoInvoices", "?APL:RetentionInAging", "?APL:FPTo"},
};

// A lambda called on the spot builds the declaration once, at start-up, so that the insurance rows
// can come from a loop. The form class finds its controls by these id strings, so an id changed
// here must change there as well.
const rt::WindowDecl kFormWindow = [] {
    using enum rt::ControlKind;
    const char* g = "?Format";
    rt::WindowDecl decl{
        .title = "Update the APLimits File",
        .procedure = "UpdateAPVendorListLimits",
        .icon = "ap.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 400, 284},
        .controls = FormTopLine(392, 252, "@s3")};
    auto add = [&decl](std::vector<rt::ControlDecl> part) {
        decl.controls.insert(decl.controls.end(), part.begin(), part.end());
    };
    // The radio values are compared later: ShowChoices takes 1 as the range and 2 as the list.
    // Several boxes reuse fields named for something else, such as Overpayments for "Skip
    // Inactive"; SetUp binds those through VendorListFields.
    add({{.kind = Option, .use = "?APL:SelectedVendors", .text = "Vendors", .at = {10, 26, 140, 24}, .parent = g},
         FormRadio("?APL:SelectedVendors", "All", 16, 36, "0"),
         FormRadio("?APL:SelectedVendors", "Range", 60, 36, "1"),
         FormRadio("?APL:SelectedVendors", "List", 104, 36, "2"),
         {.kind = Button, .use = "?EditVendorList", .text = "Edit Vendor List", .at = {10, 52, 64, 12}, .parent = g},
         {.kind = Check, .use = "?APL:Overpayments", .text = "Skip Inactive", .at = {10, 68, 140, 10}, .parent = g},
         {.kind = Check, .use = "?APL:DuplicateNumber", .text = "Print Only \"Mailing List\" Vendors",
          .at = {10, 80, 140, 10}, .parent = g},
         {.kind = Button, .use = "?UserDefined", .text = "User Defined", .at = {10, 93, 64, 12}, .parent = g},
         {.kind = Group, .use = "?VendorNames", .text = "Vendor Names", .at = {10, 108, 140, 38}, .parent = g},
         {.kind = Group, .use = "?VendorNumbers", .text = "Vendors", .at = {10, 108, 140, 38}, .parent = g}});
    // Both ranges take the same place, 16 across and 118 down, in two group boxes that also
    // coincide. ShowChoices shows one box at a time, by the print order, so the two must keep the
    // same position.
    add(FormRange("?APL:NameFrom", "?APL:NameTo", 16, 118, "@s50", true, "?VendorNames"));
    add(FormRange("?APL:VendorFrom", "?APL:VendorTo", 16, 118, "@n_6b", true, "?VendorNumbers"));
    add({{.kind = Option, .use = "?APL:InvoiceType", .text = "Vendor Type", .at = {10, 150, 140, 24}, .parent = g},
         FormRadio("?APL:InvoiceType", "Vendors", 16, 160, "V"),
         FormRadio("?APL:InvoiceType", "Subcontractors", 60, 160, "S"),
         FormRadio("?APL:InvoiceType", "Both", 114, 160, "B"),
         {.kind = Option, .use = "?APL:PrintOrder", .text = "Print Order", .at = {10, 178, 140, 24}, .parent = g},
         FormRadio("?APL:PrintOrder", "Vendor Number", 16, 188, "I"),
         FormRadio("?APL:PrintOrder", "Vendor Name", 80, 188, "N"),
         {.kind = Group, .use = "?Job", .text = "Job", .at = {10, 206, 140, 24}, .parent = g},
         {.kind = Check, .use = "?APL:SelectedJobs", .text = "One Job Only", .at = {16, 216, 56, 10}, .parent = g},
         {.kind = Entry, .use = "?APL:JobFrom", .at = {74, 216, 50, 10}, .picture = "@s10", .parent = g,
          .alerts = {rt::keys::F2}},
         {.kind = Button, .use = "?APL:JobFrom:Lookup", .text = "...", .at = {126, 215, 12, 12}, .parent = g},
         {.kind = Group, .use = "?Insurance", .text = "Insurance", .at = {156, 26, 234, 62}, .parent = g}});
    // Rows start at 36, 48, 60 and 72; the last ends at 82, inside the group box that ends at 26 +
    // 62 = 88. A fifth row would run past it.
    int y = 36;
    for (const InsuranceRow& row : kInsuranceRows) {
        // The days id also names the row's two prompts: "?APL:RefFrom" gives "?APL:RefFrom:Kind"
        // for the caption and "?APL:RefFrom:Prompt" for "Days", which ShowChoices disables
        // together with the entry.
        const std::string days = row.days;
        add({{.kind = Prompt, .use = days + ":Kind", .text = row.caption, .at = {162, y, 62, 10}, .parent = g},
             {.kind = Check, .use = row.expired, .text = "Has Expired", .at = {226, y, 50, 10}, .parent = g},
             {.kind = Check, .use = row.within, .text = "Expires in Next:", .at = {278, y, 62, 10}, .parent = g},
             {.kind = Entry, .use = days, .at = {342, y, 24, 10}, .picture = "@n6b", .parent = g},
             {.kind = Prompt, .use = days + ":Prompt", .text = "Days", .at = {368, y, 18, 10}, .parent = g}});
        y += 12;
    }
    // The text "Detail (" is closed by the check box put on the same line at 126, so the two read
    // as one phrase. ShowChoices compares the values "Ma" and "De" to open the label button and
    // the orientation.
    add({{.kind = Option, .use = "?APL:ReportFormat", .text = "Report Format", .at = {156, 92, 234, 70}, .parent = g},
         FormRadio("?APL:ReportFormat", "Name && Number", 162, 102, "Na"),
         FormRadio("?APL:ReportFormat", "Address Listing", 162, 114, "Ad"),
         FormRadio("?APL:ReportFormat", "Detail (", 162, 126, "De"),
         FormRadio("?APL:ReportFormat", "Mailing Labels", 162, 138, "Ma"),
         FormRadio("?APL:ReportFormat", "Phone Number", 162, 150, "Ph"),
         {.kind = Check, .use = "?APL:SelectedInvoices", .text = "Include User-Defined Fields)",
          .at = {216, 126, 110, 10}, .parent = g},
         {.kind = Button, .use = "?LabelFormat", .text = "Label Format (Click to Select)", .at = {216, 137, 120, 12},
          .parent = g}});
    add(FormOrientation(156, 166));
    add({{.kind = Button, .use = "?LoadDefaults", .text = "Load Defaults", .at = {10, 236, 60, 14}, .parent = g}});
    add(FormButtons(264));
    return decl;
}();

constexpr std::initializer_list<const char*> kHistoryFields = {
    "?APL:ReportTitle",   "?APL:UserID",        "?APL:Locked",           "?APL:SelectedVendors",
    "?APL:NameFrom",      "?APL:NameTo",        "?APL:VendorFrom",       "?APL:VendorTo",
    "?APL:Overpayments",  "?APL:DuplicateNumber", "?APL:InvoiceType",    "?APL:PrintOrder",
    "?APL:PayStatusOpen", "?APL:PayStatusUnposted", "?APL:RefFrom",      "?APL:PayStatusReady",
    "?APL:PayStatusAsOf", "?APL:RefTo",         "?APL:PayStatusPaid",    "?APL:SeparateByJob",
    "?APL:FPFrom",        "?APL:VendorsWithNoInvoices", "?APL:RetentionInAging", "?APL:FPTo",
    "?APL:ReportFormat",  "?APL:SelectedInvoices", "?APL:Orientation",   "?APL:SelectedJobs",
    "?APL:JobFrom"};

// Looks the name up through the APV buffer, wiping what it held; GET returns 0 when a vendor is
// found, whose record is then in the buffer. A caller that needs the earlier contents must save
// them first.
bool vendorNamed(const rt::Text<50>& name) {
    APV.CLEAR();
    APV.VendorName = name;
    return APV.GET(APV.key("KEYVENDORNAME")) == 0;
}

// Fills the hooks of RangeForm for this format: SetUp binds the controls, Accepted lists what runs
// when one is accepted, and ShowChoices brings hidden and disabled controls in line with the
// choices. The values live in the APL buffer or are reached through VendorListFields.
class VendorListForm : public RangeForm {
public:
    VendorListForm()
        : RangeForm(kFormWindow, {.enterAsTab = true,
                                   .enterTabExcluded = {"?OK"},
                                   .toolbar = false,
                                   .helpTopic = kHelpTopic,
                                   .autoEntry = {"?APL:ReportTitle", "?APL:NameFrom", "?APL:NameTo", "?APL:JobFrom"},
                                   .editMenu = true},
                     VendorListFamily(), FormVendorServices()) {
        for (cl::FileManager* file : {&Access.APLIMITS, &Access.LIMLIST, &Access.USERFILE, &Access.APVENDOR,
                                      &Access.JCHEADER})
            files.Add(*file);
        defaultsRemoveLists = true;
        datesOnOk = true;
    }

protected:
    Level SetUp() override {
        window.title = FormTitle("Inserting a Vendor Listing", "Changing a Vendor Listing",
                                 rt::CLIP(APL.ReportTitle.str()));
        // Binds the record's own fields first. The binds after it attach the controls whose field
        // has another meaning in vendor lists, and SetUpReportForm comes last, when the controls
        // have their variables.
        BindFields(window, APL);
        window.bind("?APL:NameFrom", Fields::nameFrom());
        window.bind("?APL:NameTo", Fields::nameTo());
        window.bind("?APL:Overpayments", Fields::skipInactive());
        window.bind("?APL:DuplicateNumber", Fields::mailingListOnly());
        window.bind("?APL:InvoiceType", Fields::vendorType());
        window.bind("?APL:PrintOrder", Fields::printOrder());
        window.bind("?APL:ReportFormat", Fields::reportFormat());
        window.bind("?APL:SelectedInvoices", Fields::userDefinedFields());
        window.bind("?APL:SelectedJobs", Fields::oneJobOnly());
        window.bind("?APL:JobFrom", Fields::job());
        return SetUpReportForm(kHistoryFields);
    }

    void SetDefaults() override { SetVendorListDefaults(); }

    // Vendor Type and Job stay hidden without job costing; their stored
    // values still act in the reports.
    void WindowOpened() override {
        // ShowChoices changes just the enabled state of the job entry and its lookup, not their
        // hidden state, so what is hidden here stays hidden when a choice is accepted.
        for (const char* use : {"?APL:InvoiceType", "?Job", "?APL:SelectedJobs", "?APL:JobFrom", "?APL:JobFrom:Lookup"})
            window.control(use).hidden = GENERIC() != 0;
        RangeForm::WindowOpened();
    }

    // A blank name To takes the name From and the number To the number From;
    // a number To of 0 takes the number From.
    void MovedInto(int control) override {
        // A user who fills in just From gets a range of one: From "Baker" makes To "Baker" when
        // the cursor enters it. A To that already has a name is left alone.
        if (control == this->control("?APL:NameTo") && Fields::nameTo().empty()) {
            Fields::nameTo() = Fields::nameFrom();
            APL.VendorTo = APL.VendorFrom;
            window.display();
        }
        FillTo(control, "?APL:VendorTo", APL.VendorTo, APL.VendorFrom);
    }

    std::vector<OnAccepted> Accepted() override {
        auto shown = [this] { ShowChoices(); };
        std::vector<OnAccepted> handlers{
            {"?APL:PrintOrder", shown},
            {"?APL:ReportFormat", shown},
            {"?APL:SelectedJobs", shown},
            {"?APL:NameFrom", [this] { return acceptName(Fields::nameFrom()); }},
            {"?APL:NameTo", [this] { return acceptName(Fields::nameTo()); }},
            {"?APL:NameFrom:Lookup", [this] { lookUpName(Fields::nameFrom()); }, Needs::Change},
            {"?APL:NameTo:Lookup", [this] { lookUpName(Fields::nameTo()); }, Needs::Change},
            {"?APL:JobFrom", [this] { return AcceptJob(Fields::job()); }},
            {"?APL:JobFrom:Lookup", [this] { LookUpJob(Fields::job()); }, Needs::Change},
            {"?UserDefined", [this] { EditConditions("APVendorUD"); }, Needs::Change},
            {"?LabelFormat", [this] { chooseLabelStock(); }, Needs::Change}};
        // Ticking "Expires in Next:" has to open or close the days entry. "Has Expired" gets no
        // handler here because ShowChoices makes no control depend on it.
        for (const InsuranceRow& row : kInsuranceRows) handlers.push_back({row.within, shown});
        for (auto part : {VendorHandlers(), FormHandlers()}) handlers.insert(handlers.end(), part.begin(), part.end());
        return handlers;
    }

    // Range shows the range of the print order's group box, List the list
    // button; each insurance row's days open with its "Expires in Next:";
    // the label button for labels, the orientation for the detail listing.
    void ShowChoices() override {
        // Worked through: Range with order "N" shows the name pair, and with "I" the number pair;
        // List hides both pairs and shows the list button; All hides the three. The group box of
        // the order stays visible even then. Nothing stored is cleared, so a range comes back when
        // Range is chosen again.
        const bool range = Fields::vendorSelection() == 1;
        const bool byName = Fields::printOrder() == "N";
        window.control("?VendorNames").hidden = !byName;
        window.control("?VendorNumbers").hidden = byName;
        for (const std::string& use : RangeControls("?APL:NameFrom", "?APL:NameTo"))
            window.control(use).hidden = !(range && byName);
        for (const std::string& use : RangeControls("?APL:VendorFrom", "?APL:VendorTo"))
            window.control(use).hidden = !(range && !byName);
        window.control("?EditVendorList").hidden = Fields::vendorSelection() != 2;
        for (const InsuranceRow& row : kInsuranceRows)
            for (const std::string& use : {std::string(row.days), std::string(row.days) + ":Prompt"})
                window.control(use).disabled = Fields::expiresWithin(row.kind) == 0;
        for (const char* use : {"?APL:JobFrom", "?APL:JobFrom:Lookup"})
            window.control(use).disabled = Fields::oneJobOnly() == 0;
        window.control("?LabelFormat").disabled = Fields::reportFormat() != "Ma";
        window.control("?APL:Orientation").disabled = Fields::reportFormat() != "De";
        showLabelStock();
        window.display();
    }

private:
    void showLabelStock() {
        // A blank stock leaves the caption as declared; with stock "A1" it reads "Select Label
        // Format (A1)".
        if (!Fields::labelStock().empty())
            window.control("?LabelFormat").text = "Select Label Format (" + rt::CLIP(Fields::labelStock().str()) + ")";
    }

    // The selector is handed "VL" and the stock; a blank answer keeps the stock.
    void chooseLabelStock() {
        // FULLNAME is shared and works both ways: it carries the question in and the answer out.
        // The answer is kept to 10 characters.
        FULLNAME = "VL" + Fields::labelStock().str();
        SELECTCHECKFORMAT();
        if (FULLNAME.empty()) return;
        Fields::labelStock() = rt::SUB(FULLNAME.str(), 1, 10);
        showLabelStock();
        window.display();
    }

    // A name typed that is no vendor's opens the lookup; cancelled, the
    // cursor goes back into the entry.
    Level acceptName(rt::Text<50>& name) {
        // While the window accepts its controls as a whole, names pass unchecked, so no lookup
        // opens in the middle of that. A blank name passes too.
        if (window.inAcceptAll() || name.empty() || vendorNamed(name)) return Level::Benign;
        // Kept before the lookup opens, since the current event may be another one when it
        // returns.
        const int entry = window.event().control;
        // A form opened for viewing gets no lookup: the test short-circuits and the cursor returns
        // to the entry, as it does after a cancel.
        if (ViewOnly() || LookupVendor(cl::SelectRecord) != cl::RequestCompleted) {
            window.select(entry);
            return Level::Notify;
        }
        name = APV.VendorName;
        window.display();
        return Level::Benign;
    }

    void lookUpName(rt::Text<50>& name) {
        Update();
        // Called for its effect on the buffer, its result unused: APV is given the name typed
        // before the lookup opens. A cancelled lookup leaves the format's name as it was.
        vendorNamed(name);
        if (LookupVendor(cl::SelectRecord) == cl::RequestCompleted) name = APV.VendorName;
        window.display();
    }
};

}  // namespace

}  // namespace vlmap::vendorlists

void UpdateAPVendorListLimits() {
    // The outcome goes back to the caller through the shared GLOBALRESPONSE, as the request came
    // in through GLOBALREQUEST.
    GLOBALRESPONSE = static_cast<uint8_t>(vlmap::vendorlists::VendorListForm().Run());
}
