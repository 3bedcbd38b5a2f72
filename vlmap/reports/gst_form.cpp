// UpdateGSTPSTLimits: one format of the GST/PST liability report, added,
// changed, deleted or viewed as GLOBALREQUEST says (the format in the
// APLIMITS buffer). A format locked by another user can be looked at and
// printed, not changed.

#include <string>
#include <vector>

#include "classlib/requests.h"
#include "runtime/text.h"
#include "runtime/window/window.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/report_files.h"
#include "vlmap/frame/field_binding.h"
#include "vlmap/frame/formats/family_fields.h"
#include "vlmap/reports/gst_formats.h"
#include "vlmap/frame/formats/range_form.h"
#include "vlmap/vendors/services.h"

namespace vlmap::reports {

namespace {

using cl::Level;
using Fields = GstPstFields;

constexpr const char* kHelpTopic = "html/AP_Invoice_Proof_Listing.htm#ap_insert_or_change_a_proof_listing_screen";

// Assembled from the shared form parts, each placed by the coordinates passed to it, so this form
// differs from its relatives mainly in labels, positions and the two choices below.
const rt::WindowDecl kFormWindow = [] {
    rt::WindowDecl decl{
        .title = "Update the APLimits File",
        .procedure = "UpdateGSTPSTLimits",
        .icon = "ap.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 400, 196},
        .controls = FormTopLine(392, 168, "@s3")};
    // Appends a part to the end of the control list, so the order of the calls below is the order
    // of the controls in the declaration.
    auto add = [&decl](std::vector<rt::ControlDecl> part) {
        decl.controls.insert(decl.controls.end(), part.begin(), part.end());
    };
    add(FormDates("Selected Dates", 156, 26));
    add(FormChoice({"?APL:SelectedVendors", "Vendors", "?APL:VendorFrom", "?APL:VendorTo", "?EditVendorList",
                    "Edit Vendor List"},
                   {"All", "List", "Range"}, 10, 26));
    // The Ref controls of the format serve as the customer choice here. The labels run All, Range,
    // List, while the vendors' run All, List, Range.
    add(FormChoice({"?APL:SelectedRef", "Customers", "?APL:RefFrom", "?APL:RefTo", "?EditCustomerList",
                    "Edit Customer List"},
                   {"All", "Range", "List"}, 156, 70));
    add(FormOrientation(10, 94));
    add({{.kind = rt::ControlKind::Button, .use = "?LoadDefaults", .text = "Load Defaults", .at = {10, 150, 60, 14},
          .parent = "?Format"}});
    add(FormBars(156, 136));
    add(FormButtons(178));
    return decl;
}();

// The form's fields, by control name, as SetUp hands them to SetUpReportForm. The names must match
// the window's controls; a field added to the form does not join this list by itself.
constexpr std::initializer_list<const char*> kHistoryFields = {
    "?APL:ReportTitle", "?APL:UserID",      "?APL:Locked",      "?APL:SelectedDates", "?APL:DateFrom",
    "?APL:DateTo",      "?APL:SelectedVendors", "?APL:VendorFrom", "?APL:VendorTo",   "?APL:SelectedRef",
    "?APL:RefFrom",     "?APL:RefTo",       "?APL:Orientation", "?APL:ColorBars"};

// RangeForm drives the form, and the overrides here supply what is particular to GST/PST: the
// bindings, the defaults, the customer handlers and which controls are open.
class GstPstForm : public RangeForm {
public:
    GstPstForm()
        : RangeForm(kFormWindow, {.enterAsTab = true,
                                   .enterTabExcluded = {"?OK"},
                                   .toolbar = false,
                                   .helpTopic = kHelpTopic,
                                   .autoEntry = {"?APL:ReportTitle"},
                                   .editMenu = true},
                     GstPstFamily(), FormVendorServices()) {
        for (cl::FileManager* file : {&Access.APLIMITS, &Access.ARCUST, &Access.USERFILE, &Access.LIMLIST,
                                      &Access.APVENDOR})
            files.Add(*file);
        datesOnOk = true;
    }

protected:
    Level SetUp() override {
        // The report title is read from the buffer at this point, clipped of its trailing spaces,
        // so it is the title as the format held it when the form was set up.
        window.title = FormTitle("Adding a GST / PST Report", "Changing a GST / PST Report",
                                 rt::CLIP(APL.ReportTitle.str()), "Deleting a GST / PST Report");
        BindFields(window, APL);
        // The three customer controls are bound one by one to what GstPstFields returns. The
        // report reads its customer selection through the same accessors, so form and report agree
        // on where it is stored; a change of storage belongs in GstPstFields, not here.
        window.bind("?APL:SelectedRef", Fields::customerSelection());
        window.bind("?APL:RefFrom", Fields::customerFrom());
        window.bind("?APL:RefTo", Fields::customerTo());
        return SetUpReportForm(kHistoryFields);
    }

    void SetDefaults() override { SetGstPstDefaults(); }

    // Moving into an empty To date, or a customer To of 0, takes the From.
    void MovedInto(int control) override {
        // Both calls are made on every move, and the control number passed along lets FillTo tell
        // whether its own field was entered. With a customer From of 120 and a To of 0, entering
        // the To makes it 120, and the report then prints the range as the single line "Customer:
        // 120".
        FillTo(control, "?APL:DateTo", APL.DateTo, APL.DateFrom);
        FillTo(control, "?APL:RefTo", Fields::customerTo(), Fields::customerFrom());
    }

    // A customer From accepted is not copied into the To.
    std::vector<OnAccepted> Accepted() override {
        // The two lookups and the list button carry Needs::Change because they exist to alter the
        // format; the other handlers here carry no such mark. Choosing another customer selection
        // only reopens or closes the controls that go with it.
        std::vector<OnAccepted> handlers{
            {"?APL:SelectedRef", [this] { ShowChoices(); }},
            {"?APL:RefFrom", [this] { return AcceptCustomer(Fields::customerFrom()); }},
            {"?APL:RefTo", [this] { return AcceptCustomer(Fields::customerTo()); }},
            {"?APL:RefFrom:Lookup", [this] { LookUpCustomer(Fields::customerFrom()); }, Needs::Change},
            {"?APL:RefTo:Lookup", [this] { LookUpCustomer(Fields::customerTo()); }, Needs::Change},
            {"?EditCustomerList", [this] { EditList("CustomerID"); }, Needs::Change}};
        // The customers' handlers come first, followed by the shared ones for vendors, dates and
        // the form itself.
        for (auto part : {VendorHandlers(), DateHandlers(), FormHandlers()})
            handlers.insert(handlers.end(), part.begin(), part.end());
        return handlers;
    }

    // Range opens a range, List its list button, All neither; the dates are
    // open while they are selected.
    void ShowChoices() override {
        // The dates have a plain on/off choice, open at 1, while vendors and customers have three
        // states and go through EnableChoice. The display comes last so the window shows the
        // states just set.
        EnableRange(APL.SelectedDates == 1, "?APL:DateFrom", "?APL:DateTo");
        EnableChoice(APL.SelectedVendors, "?APL:VendorFrom", "?APL:VendorTo", "?EditVendorList");
        EnableChoice(Fields::customerSelection(), "?APL:RefFrom", "?APL:RefTo", "?EditCustomerList");
        window.display();
    }
};

}  // namespace

}  // namespace vlmap::reports

void UpdateGSTPSTLimits() { GLOBALRESPONSE = static_cast<uint8_t>(vlmap::reports::GstPstForm().Run()); }
