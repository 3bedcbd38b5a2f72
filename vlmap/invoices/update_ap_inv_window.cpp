/*
 * Describes the trade invoice window as data: four functions return flat lists of control
 * declarations, and tradeWindow passes them to invoiceFormWindow to be joined into one window. A
 * control names its container through its parent, yet its position is counted from the window and
 * not from that container. The use names are the link to the rest of the form, since
 * TradeFormLists finds its lists and buttons by them. Several controls share one place on purpose,
 * with one of them hidden at the start, so code that shows one has to hide the other.
 */
#include "vlmap/invoices/update_ap_inv_window.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/window/keys.h"
#include "vlmap/invoices/invoice_window_parts.h"

namespace vlmap {
namespace {

using enum rt::ControlKind;
using enum rt::ControlFlag;
using rt::ControlDecl;
using namespace invoicewindow;

// These names serve both as the group's own use name and as the parent of its controls, so the two
// cannot drift apart.
constexpr const char* kVendor = "?VendorGroup";
constexpr const char* kHeader = "?HeaderGroup";
constexpr const char* kTotals = "?TotalsGroup";
// The header group ends at 68 + 124 = 192, which leaves 4 units before the sheet. The tabs'
// contents, the totals group and the figure handed to invoiceFormWindow are counted from here, so
// moving the sheet moves them too; the vendor and header groups have fixed positions.
constexpr int kSheetTop = 196;

// The typed vendor and the hidden ?APIB:VendorID lie on the same spot: the first takes a number or
// a name as text, the second holds the numeric id. The three lines below are named by position and
// not by content, because the same box can show phone, fax and contact or an address; their
// captions are prompts of their own and have to be changed along with them.
std::vector<ControlDecl> vendorGroup() {
    const char* g = kVendor;
    return {
        {.kind = Group, .use = g, .text = "Vendor Information", .at = {4, 2, 560, 64}},
        prompt("?EnteredVendorPrompt", "Vendor # (or name)", 10, 13, g, 66),
        entry("?EnteredVendor", "@s10", 78, 12, 50, g, Required),
        {.kind = String, .use = "?RequiredMark", .text = "*", .at = {130, 12, 4, 10}, .parent = g},
        entry("?APIB:VendorID", "@n_6", 78, 12, 30, g, Hidden),
        lookup("?VendorLookup", 136, 12, g),
        vendorNames(152, 12, 200, g),
        button("?VendorInfo", "More", 356, 11, 30, g),
        prompt("?VendorPrompt1", "Phone:", 10, 28, g, 40),
        {.kind = String, .use = "?VendorLine1", .at = {52, 28, 160, 10}, .picture = "@s40", .parent = g},
        prompt("?VendorPrompt2", "Fax:", 10, 39, g, 40),
        {.kind = String, .use = "?VendorLine2", .at = {52, 39, 160, 10}, .picture = "@s40", .parent = g},
        prompt("?VendorPrompt3", "Contact:", 10, 50, g, 40),
        {.kind = String, .use = "?VendorLine3", .at = {52, 50, 160, 10}, .picture = "@s40", .parent = g},
        prompt("?TermsPrompt", "Terms", 230, 28, g, 30),
        entry("?APIB:Terms", "@s15", 262, 27, 70, g),
        button("?RemitTo", "Remit To Location", 400, 26, 76, g),
        button("?Envelope", "Envelope / Label", 480, 26, 76, g),
    };
}

// The purchase order number has two entries at the same place, the ":2" one hidden at first. The
// default job's prompt, entry, lookup and name are children of ?JobGroup and carry no hidden flag
// themselves, so the group's flag governs the four of them. A job control added here needs
// ?JobGroup as its parent, or it would show while the others are hidden.
std::vector<ControlDecl> headerGroup() {
    const char* g = kHeader;
    std::vector<ControlDecl> c{
        {.kind = Group, .use = g, .text = "Invoice Header Information", .at = {4, 68, 560, 124}},
        prompt("?POPrompt", "PO Number", 10, 80, g),
        entry("?APIB:PurchaseOrderID", "@s15", 70, 79, 70, g),
        entry("?APIB:PurchaseOrderID:2", "@s15", 70, 79, 70, g, Hidden),
        {.kind = Button, .use = "?POLookup", .text = "...", .at = {142, 79, 12, 12}, .flags = Hidden, .parent = g},
        {.kind = Button, .use = "?Training", .text = "Play training video", .at = {160, 78, 80, 14}, .flags = Hidden,
         .parent = g, .icon = "training.ico"},
        prompt("?InvoiceNoPrompt", "Inv. Number", 10, 94, g),
        entry("?APIB:InvoiceNo", "@s30", 70, 93, 110, g),
        // Framed without a caption: its line at its top, its row clear below it.
        {.kind = Group, .use = "?JobGroup", .at = {8, 104, 290, 18}, .flags = Hidden, .parent = g},
        prompt("?JobPrompt", "Default Job", 10, 109, "?JobGroup"),
        entry("?APIB:JobID", "@s10", 70, 108, 50, "?JobGroup"),
        lookup("?JobLookup", 122, 108, "?JobGroup"),
        {.kind = String, .use = "?JobName", .at = {138, 109, 156, 10}, .picture = "@s50", .parent = "?JobGroup"},
        prompt("?APAccountPrompt", "AP Account", 10, 124, g),
        entry("?APIB:APAccount", "@s12", 70, 123, 60, g),
        lookup("?APAccountLookup", 132, 123, g),
    };
    // These controls come as a list from the shared window parts and cannot stand inside the
    // braces above, so they are moved onto the end; the description is pushed afterwards and
    // therefore follows them in the declaration.
    std::ranges::move(payTypeAndDates(138, 79, g), std::back_inserter(c));
    c.push_back(prompt("?DescriptionPrompt", "Description", 10, 160, g));
    c.push_back(entry("?APIB:Description", "@s50", 70, 159, 200, g));
    return c;
}

// A tab's controls name the tab as parent, and the tabs reuse the same area, so equal coordinates
// on different tabs do not clash. The notes buttons have the plain names ?Insert, ?Change and
// ?Delete because InvoiceNotes::Init looks for exactly these; the line item buttons carry ":3" to
// stay distinct from them.
std::vector<ControlDecl> sheet() {
    // Contents start at 196 + 16 = 212. The line list is 124 high and ends at 336; the order list
    // starts 16 lower, below its check box, and is 108 high, so it ends at 336 as well. The
    // buttons at top + 128 = 340 clear both and lie above the sheet's end at 356.
    const int top = kSheetTop + 16;
    // The order of the columns has to match the column numbers given in TradeFormLists::Init:
    // there 2 is the quantity not received, here the second column is "Not Rec'd". Swapping
    // columns in one place alone would put figures under the wrong heading. The notes' first
    // column has no heading and carries the icon flag, since InvoiceNotes sets its tag icon on the
    // first field of the row.
    std::vector<ControlDecl> c{
        {.kind = Sheet, .use = "?Sheet", .at = {4, kSheetTop, 560, 160}},

        {.kind = Tab, .use = "?POTab", .text = "&Purchase Order Reconciliation", .parent = "?Sheet"},
        {.kind = Check, .use = "?Mark100Percent", .text = "Mark as Fully Received", .at = {8, top, 90, 10},
         .parent = "?POTab"},
        {.kind = List, .use = "?POList", .at = {8, top + 16, 552, 108}, .parent = "?POTab",
         .columns = {{.header = "Description", .width = 200, .picture = "@s60"},
                     {.header = "Not Rec'd", .width = 60, .align = rt::Align::Right, .picture = "@n-15.4",
                      .group = 1},
                     {.header = "This Inv.", .width = 60, .align = rt::Align::Right, .picture = "@n-15.4",
                      .group = 2},
                     {.header = "Unit Cost", .width = 60, .align = rt::Align::Right, .picture = "@n-15.4"},
                     {.header = "Ext. Cost", .width = 60, .align = rt::Align::Right, .picture = "@n-15.2"}},
         .groups = {"Quantity", "Rec'd"}},
        button("?SendTo", "Send List Contents To...", 8, top + 128, 90, "?POTab"),
        button("?ChangePO", "&Change", 516, top + 128, 42, "?POTab"),

        {.kind = Tab, .use = "?LinesTab", .text = "&Line Item Detail", .parent = "?Sheet"},
        {.kind = List, .use = "?LineList", .at = {8, top, 552, 124}, .parent = "?LinesTab",
         .columns = {{.header = "Cost Distribution", .width = 110, .picture = "@s26"},
                     {.header = "Amount", .width = 62, .align = rt::Align::Right, .picture = "@n-21.2"},
                     {.header = "Tax", .width = 45, .align = rt::Align::Right, .picture = "@n-21.2"},
                     {.header = "Total", .width = 40, .align = rt::Align::Right, .picture = "@n-21.2"}},
         .alerts = {rt::keys::Insert}},
        button("?SendTo:2", "Send List Contents To...", 8, top + 128, 90, "?LinesTab"),
        button("?Insert:3", "&Insert", 428, top + 128, 42, "?LinesTab"),
        button("?Change:3", "&Change", 472, top + 128, 42, "?LinesTab"),
        button("?Delete:3", "&Delete", 516, top + 128, 42, "?LinesTab"),

        {.kind = Tab, .use = "?DiscountTab", .text = "Di&scounts", .parent = "?Sheet"},
        prompt("?NonDiscountablePrompt", "Non-Discountable Amount", 10, top + 2, "?DiscountTab", 90),
        money("?APIB:NonDiscountable", 104, top + 1, "?DiscountTab"),
        prompt("?DiscountRatePrompt", "Rate", 10, top + 16, "?DiscountTab", 90),
        entry("?DiscountRate", "@n6.2~%~b", 104, top + 15, 40, "?DiscountTab"),
        prompt("?DiscountPrompt", "Amount", 10, top + 30, "?DiscountTab", 90),
        money("?APIB:Discount", 104, top + 29, "?DiscountTab"),
        prompt("?ExpiresPrompt", "Expires", 10, top + 44, "?DiscountTab", 90),
        entry("?APIB:DiscountExpires", "@d1b", 104, top + 43, 56, "?DiscountTab"),
        lookup("?DiscountExpiresCalendar", 162, top + 43, "?DiscountTab"),
        {.kind = Group, .use = "?RetentionGroup", .text = "Retention", .at = {240, top, 160, 44},
         .parent = "?DiscountTab"},
        prompt("?RetentionRatePrompt", "Rate", 246, top + 12, "?RetentionGroup", 40),
        entry("?RetentionRate", "@n6.2~%~b", 290, top + 11, 40, "?RetentionGroup"),
        prompt("?RetentionPrompt", "Amount", 246, top + 26, "?RetentionGroup", 40),
        money("?APIB:Retention", 290, top + 25, "?RetentionGroup"),

        {.kind = Tab, .use = "?AttachmentsTab", .text = "Attachments", .parent = "?Sheet"},
        prompt("?AttachPrompt", "Use the Insert button or Drag files from Explorer", 8, top, "?AttachmentsTab", 200),
        {.kind = List, .use = "?ImageList", .at = {8, top + 12, 220, 112}, .parent = "?AttachmentsTab",
         .columns = {{.header = "Description", .width = 160, .picture = "@s50"},
                     {.header = "Type", .width = 50, .picture = "@s10"}}},
        {.kind = Image, .use = "?Image", .at = {236, top, 324, 124}, .parent = "?AttachmentsTab"},
        button("?ChangeImage", "&Change", 52, top + 128, 42, "?AttachmentsTab"),
        button("?InsertImage", "&Insert", 8, top + 128, 42, "?AttachmentsTab"),
        button("?DeleteImage", "&Delete", 96, top + 128, 42, "?AttachmentsTab"),

        {.kind = Tab, .use = "?NotesTab", .text = "Notes", .parent = "?Sheet"},
        {.kind = List, .use = "?NoteList", .at = {8, top, 552, 124}, .parent = "?NotesTab",
         .columns = {{.header = "", .width = 12, .picture = "@s1", .flags = rt::ColumnFlag::Icon},
                     {.header = "Date", .width = 50, .picture = "@d1"},
                     {.header = "Heading", .width = 100, .picture = "@s20"},
                     {.header = "Note", .width = 380, .picture = "@s255"}}},
        button("?SendTo:3", "Send List Contents To...", 8, top + 128, 90, "?NotesTab"),
        button("?PrintNotes", "Print", 102, top + 128, 36, "?NotesTab"),
        button("?Insert", "&Insert", 428, top + 128, 42, "?NotesTab"),
        button("?Change", "&Change", 472, top + 128, 42, "?NotesTab"),
        button("?Delete", "&Delete", 516, top + 128, 42, "?NotesTab"),
        button("?TagNote", "&Tag", 142, top + 128, 32, "?NotesTab"),
        button("?TagAllNotes", "Tag &all", 176, top + 128, 36, "?NotesTab"),
        button("?UntagAllNotes", "&Untag all", 214, top + 128, 42, "?NotesTab"),
    };
    return c;
}

// ?APIB:Tax and ?APIB:PSTAmount share one place, and the province list lies over the Sales Tax
// prompt, so the two tax layouts exclude each other. Distributed and Total are read-only because
// they are computed: the line list, for one, sets the distributed amount from its sums. The
// discount here is a second, read-only view of the field edited on the Discounts tab.
std::vector<ControlDecl> totalsGroup() {
    const char* g = kTotals;
    // With the sheet at 196 this is 360, so the group runs to 430. Its rows are offsets from y:
    // GST near 11, sales tax and distributed near 25, total near 39, and the check options at 54.
    const int y = kSheetTop + 164;
    return {
        // The first row holds only what GST shows: without GST the group's
        // top moves down past it (the form's tax layout).
        {.kind = Group, .use = g, .text = "Invoice Totals", .at = {4, y, 560, 70}, .flags = Hidden},
        {.kind = String, .use = "?SYS:VATAbbreviation", .at = {10, y + 12, 30, 10}, .picture = "@s5",
         .flags = Hidden, .parent = g},
        {.kind = String, .use = "?SYS:VATaxPercent", .at = {42, y + 12, 30, 10}, .picture = "@n7.1~%~b",
         .flags = Hidden, .parent = g},
        money("?APIB:VATaxAmount", 76, y + 11, g, Hidden),
        prompt("?TaxPrompt", "Sales Tax", 10, y + 26, g),
        money("?APIB:Tax", 76, y + 25, g),
        {.kind = DropList, .use = "?APIB:PSTProvince", .at = {42, y + 25, 30, 11}, .picture = "@s2", .flags = Hidden,
         .parent = g, .from = "AB|BC|MB|NB|NL|NT|NS|NU|ON|PE|QC|SK|YT"},
        money("?APIB:PSTAmount", 76, y + 25, g, Hidden),
        prompt("?DistributedPrompt", "Distributed", 150, y + 26, g, 44),
        money("?APIB:ApprovedAmount", 196, y + 25, g, ReadOnly),
        prompt("?DisputedPrompt", "Disputed", 264, y + 26, g, 56),
        money("?APIB:NotApproved", 322, y + 25, g),
        prompt("?DisputeReasonPrompt", "Dispute Reason", 390, y + 26, g, 56),
        entry("?APIB:DisuptedReason", "@s30", 448, y + 25, 110, g),
        prompt("?TotalPrompt", "Total", 150, y + 40, g, 44),
        money("?InvoiceTotal", 196, y + 39, g, ReadOnly),
        {.kind = Prompt, .use = "?DiscountPrompt:2", .text = "Discount", .at = {264, y + 40, 56, 10},
         .flags = Hidden, .parent = g},
        money("?APIB:Discount:2", 322, y + 39, g, ReadOnly | Hidden),
        {.kind = Check, .use = "?APIB:OneCheck", .text = "Print Separate Check for This Invoice",
         .at = {10, y + 54, 150, 10}, .parent = g},
        {.kind = Check, .use = "?APIB:LineItemCheckStub", .text = "Print Line Item Detail on Check Stub",
         .at = {170, y + 54, 150, 10}, .parent = g},
        {.kind = Button, .use = "?CalcTax", .text = "Calculate taxes", .at = {480, y + 9, 76, 14}, .flags = Hidden,
         .parent = g, .icon = "dollar.ico"},
    };
}

// The groups are passed in the order they stand in the window, top to bottom. The figure kSheetTop
// + 238 comes to 434, 4 units past the lower edge of the totals group, so a taller totals group
// needs a larger one.
rt::WindowDecl tradeWindow() {
    return invoiceFormWindow("Trade Invoice Entry", "UpdateAPInv", {vendorGroup(), headerGroup(), sheet(), totalsGroup()},
                             kSheetTop + 238, None, "Cancel");
}

}  // namespace

const rt::WindowDecl& UpdateAPInvWindow() {
    // Built at the first call and kept until the program ends, so the reference stays valid for
    // its callers. The declaration is const and shared by later openings; what a form shows or
    // hides is changed on its own window.
    static const rt::WindowDecl window = tradeWindow();
    return window;
}

}  // namespace vlmap
