/*
 * Builds the declaration of the retention payment form as flat lists of controls. One builder each
 * makes the vendor group, the invoice header, the tabbed sheet and the totals, and retentionWindow
 * joins them in that order for invoiceFormWindow. A control belongs to its group or tab only
 * through the name in its parent field, so a renamed parent must be renamed in its children too.
 * Places are fixed numbers, with the sheet and all below it counted from kSheetTop. The whole is
 * built once, on the first call, and shared after that.
 */
#include "vlmap/invoices/update_ap_ret_invoice_window.h"

#include <string>
#include <vector>

#include "vlmap/invoices/invoice_window_parts.h"

namespace vlmap {
namespace {

using enum rt::ControlKind;
using enum rt::ControlFlag;
using rt::ControlDecl;
using namespace invoicewindow;

// Each group's name serves twice, as the group's own use name and as the parent of the controls in
// it. Holding it in one constant keeps the two from drifting apart.
constexpr const char* kVendor = "?Group1";
constexpr const char* kHeader = "?Group2";
constexpr const char* kTotals = "?TotalGroup";
// The header group starts at 54 and is 92 high, so it ends at 146 and the sheet begins 4 units
// below it. The tabs' contents, the totals and the height figure handed on in retentionWindow are
// counted from here, so a taller header needs only this number raised.
constexpr int kSheetTop = 150;

// The job and the cost code are required entries, each with its mark, while the subcontractor's
// number is declared with shown and has no lookup: on this form it is not typed. The group ends at
// x 564, which bounds the last button (480 + 76 = 556).
std::vector<ControlDecl> vendorGroup() {
    const char* g = kVendor;
    return {
        {.kind = Group, .use = g, .text = "Vendor Information", .at = {4, 2, 560, 50}},
        prompt("?JobPrompt", "Job ID", 10, 13, g, 50),
        entry("?APIB:JobID", "@s10", 62, 12, 50, g, Required),
        requiredMark("?JobMark", 114, 12, g),
        shown("?JCH:JobName", "@s30", 120, 13, 120, g),
        lookup("?CallJobLookup", 244, 12, g),
        lookup("?CallCostCodeLookup", 260, 12, g),
        prompt("?CostCodePrompt", "Cost Code", 278, 13, g, 40),
        entry("?APIB:CostCode", "@s14", 320, 12, 60, g, Required),
        requiredMark("?CostCodeMark", 382, 12, g),
        shown("?JCC:Description", "@s30", 388, 13, 120, g),
        prompt("?VendorPrompt", "Subcontractor #", 10, 30, g, 50),
        shown("?APIB:VendorID", "@n_6b", 62, 30, 30, g),
        button("?VendorInfo", "&More", 96, 28, 30, g),
        shown("?APV:VendorName", "@s35", 130, 30, 140, g),
        button("?RemitToAddress", "Remit To Location", 400, 28, 76, g),
        button("?Envelope", "Envelope / Label", 480, 28, 76, g),
    };
}

// Paid Date and Due Date stand on the same spot, prompt at 310,80 and entry at 370,79, each with
// its own calendar button at 428. The paid set, the check number and the checking account start
// hidden. Code that shows the paid date must hide the due date in the same step, or the two are
// drawn over each other.
std::vector<ControlDecl> headerGroup() {
    const char* g = kHeader;
    return {
        {.kind = Group, .use = g, .text = "Invoice Header Information", .at = {4, 54, 560, 92}},
        prompt("?POPrompt", "PO Number", 10, 66, g),
        entry("?APIB:PurchaseOrderID", "@s15", 70, 65, 70, g),
        prompt("?InvoiceNoPrompt", "Inv. Number", 10, 80, g),
        entry("?APIB:InvoiceNo", "@s30", 70, 79, 110, g),
        {.kind = Check, .use = "?APIB:PrePaid", .text = "Paid by Hand Check", .at = {10, 96, 90, 10}, .parent = g},
        prompt("?InvoiceDatePrompt", "Invoice Date", 310, 66, g),
        {.kind = Entry, .use = "?APIB:InvoiceDate", .at = {370, 65, 56, 11}, .picture = "@d1b", .flags = Required,
         .parent = g},
        requiredMark("?InvoiceDateMark", 442, 65, g),
        lookup("?PopCalendar", 428, 65, g),
        prompt("?PaidDatePrompt", "Paid Date", 310, 80, g, 56, Hidden),
        entry("?APIB:PaidDate", "@d1b", 370, 79, 56, g, Hidden),
        lookup("?PopCalendar:3", 428, 79, g, Hidden),
        prompt("?DueDatePrompt", "Due Date", 310, 80, g),
        entry("?APIB:DueDate", "@d1b", 370, 79, 56, g),
        lookup("?PopCalendar:2", 428, 79, g),
        prompt("?CheckNoPrompt", "Check No.", 310, 94, g, 56, Hidden),
        entry("?APIB:CheckNo", "@s15", 370, 93, 60, g, Hidden),
        prompt("?CheckingAccountPrompt", "Checking Acct", 310, 108, g, 56, Hidden),
        entry("?APIB:CheckingAccount", "@s12", 370, 107, 60, g, Hidden),
        lookup("?CallLookup", 432, 107, g, Hidden),
        prompt("?DescriptionPrompt", "Description", 10, 126, g),
        entry("?APIB:Description", "@s30", 70, 125, 200, g),
    };
}

// The contract figures stand in rows 12 units apart, counted from the top the sheet passes in.
// With top at 166 the first row lies at 178 and the retained row at 238. The amount to be paid
// follows after a wider gap at 254, and it is the tab's one entry; the other figures are only
// shown.
std::vector<ControlDecl> billingTab(int top) {
    const char* t = "?BillingTab";
    // These helpers fix the tab's left margin, cell width and parent, so that a row states only
    // its name, text and height. The money picture is the default; the quantity cells pass @n15.2
    // and the percent cells @n9.2.
    auto row = [&](const char* use, const char* text, int y) { return prompt(use, text, 10, y, t, 80); };
    auto amount = [&](const char* use, int x, int y, const char* picture = "@n-15.2") {
        return shown(use, picture, x, y, 64, t);
    };
    // A column's heading, at the right of the figures' place it stands over.
    auto heading = [&](const char* use, const char* text, int x) {
        // The heading takes the same x and the same width of 64 as the cells under it and is then
        // aligned right, so its text ends where the figures end. The Amount heading, for one,
        // covers 110 to 174, as do the amounts.
        ControlDecl d = prompt(use, text, x, top, t, 64);
        d.align = rt::Align::Right;
        return d;
    };
    // The tab comes before the controls that name it as parent, an order the other builders keep
    // too for their groups, tabs and sheet.
    return {
        {.kind = Tab, .use = t, .text = "Retention &Payment", .parent = "?Sheet1"},
        heading("?AmountHead", "Amount", 110),
        heading("?PercentHead", "Percent", 180),
        heading("?QuantityHead", "Quantity", 250),
        row("?OriginalEstimatePrompt", "Original Estimate", top + 12),
        amount("?OriginalBudget", 110, top + 12),
        amount("?OriginalUnitBudget", 250, top + 12, "@n15.2"),
        row("?OriginalContractPrompt", "Original Contract", top + 24),
        amount("?OriginalContract", 110, top + 24),
        amount("?OriginalQuantity", 250, top + 24, "@n15.2"),
        row("?ChangeOrdersPrompt", "Change Orders", top + 36),
        amount("?ChangeOrders", 110, top + 36),
        amount("?ChangeOrderUnits", 250, top + 36, "@n15.2"),
        row("?CurrentContractPrompt", "Current Contract", top + 48),
        amount("?CurrentBudget", 110, top + 48),
        amount("?CurrentUnitBudget", 250, top + 48, "@n15.2"),
        row("?PriorBillingsPrompt", "Prior Billings", top + 60),
        amount("?PriorBillingAmount", 110, top + 60),
        amount("?PriorBillingPercent", 180, top + 60, "@n9.2"),
        amount("?UnitsToDate", 250, top + 60, "@n15.2"),
        row("?RetainedPrompt", "Retained to Date", top + 72),
        amount("?RetainedAmount", 110, top + 72),
        amount("?RetainedPercent", 180, top + 72, "@n9.2"),
        row("?ThisInvoicePrompt", "Retention to be Paid", top + 88),
        entry("?ThisInvoiceAmount", "@n-15.2b", 110, top + 87, 64, t, Required),
        requiredMark("?ThisInvoiceMark", 176, top + 87, t),
        button("?ViewSubInfo", "View Subcontract Information", 330, top + 84, 120, t),
    };
}

// The sheet comes first, then the payment tab, then the six others in the order in which they
// appear. All the tabs lay out their contents from the same top, so controls of different tabs
// share the same places and only the parent name keeps them apart. A control given the wrong tab
// would be drawn over that tab's own contents.
std::vector<ControlDecl> sheet() {
    // With the sheet at 150 this gives 166, which leaves 16 units for the row of tab labels.
    const int top = kSheetTop + 16;
    // The sheet is 150 high and so reaches down to 300. The lowest buttons, at top + 116 and 14
    // high where a height is given, end at 296 and stay inside it.
    std::vector<ControlDecl> c{{.kind = Sheet, .use = "?Sheet1", .at = {4, kSheetTop, 560, 150}}};
    // Added straight after the sheet, so that the payment tab becomes its first tab and choice 1
    // of the sheet.
    for (const ControlDecl& d : billingTab(top)) c.push_back(d);
    // The total of the Reconciled column stands exactly under that column: the list starts at 8
    // and the four columns before it take 64 + 50 + 64 + 64, which gives 250, the total's x. Its
    // under field names the list and column 5, so a column added, moved or resized means changing
    // both. On the backcharge tab the account and the job entries share one place and start
    // hidden, so only the set that fits the chosen type may be shown.
    std::vector<ControlDecl> rest{
        {.kind = Tab, .use = "?RetentionTab", .text = "&Reconcile", .parent = "?Sheet1"},
        {.kind = List, .use = "?List", .at = {8, top, 552, 94}, .parent = "?RetentionTab",
         .columns = {{.header = "Invoice #", .width = 64, .picture = "@s15"},
                     {.header = "Date", .width = 50, .picture = "@d1"},
                     {.header = "Gross", .width = 64, .align = rt::Align::Right, .picture = "@n-15.2"},
                     {.header = "Retention", .width = 64, .align = rt::Align::Right, .picture = "@n-15.2"},
                     {.header = "Reconciled", .width = 64, .align = rt::Align::Right, .picture = "@n-15.2"},
                     {.header = "", .width = 4, .picture = "@s1"}}},
        button("?Reconcile", "&Reconcile Highlighted Invoice", 8, top + 110, 110, "?RetentionTab"),
        button("?ApportionPercent", "Apportion by Percent", 122, top + 110, 80, "?RetentionTab"),
        button("?ApportionDate", "Apportion Oldest First", 206, top + 110, 84, "?RetentionTab"),
        prompt("?TotalRecPrompt", "Total Reconciled:", 190, top + 98, "?RetentionTab", 58),
        {.kind = String, .use = "?TotalRec", .at = {250, top + 98, 64, 10}, .picture = "@n-15.2",
         .parent = "?RetentionTab", .under = {"?List", 5}},

        {.kind = Tab, .use = "?BackchargeTab", .text = "&Backcharges", .parent = "?Sheet1"},
        {.kind = Group, .use = "?StandardBackcharge", .text = "Standard Backcharge", .at = {8, top, 300, 76},
         .parent = "?BackchargeTab"},
        prompt("?BackchargeTypePrompt", "Type", 14, top + 12, "?StandardBackcharge", 40),
        {.kind = DropList, .use = "?APIB:BackChargeAccountType", .at = {60, top + 11, 70, 11}, .picture = "@s11",
         .parent = "?StandardBackcharge", .from = "None|Job|G/L Account"},
        prompt("?BackChargeAccountPrompt", "Account", 14, top + 26, "?StandardBackcharge", 40, Hidden),
        entry("?BackChargeAccount", "@s12", 60, top + 25, 60, "?StandardBackcharge", Hidden),
        lookup("?CallLookup:2", 122, top + 25, "?StandardBackcharge", Hidden),
        prompt("?BackChargeJobPrompt", "Job", 14, top + 26, "?StandardBackcharge", 40, Hidden),
        entry("?BackChargeJob", "@s10", 60, top + 25, 50, "?StandardBackcharge", Hidden),
        lookup("?CallLookup:3", 112, top + 25, "?StandardBackcharge", Hidden),
        prompt("?BackChargeCostCodePrompt", "Cost Code", 14, top + 40, "?StandardBackcharge", 40, Hidden),
        entry("?BackChargeCostCode", "@s14", 60, top + 39, 60, "?StandardBackcharge", Hidden),
        lookup("?CallLookup:4", 122, top + 39, "?StandardBackcharge", Hidden),
        prompt("?BackChargedPrompt", "Amount", 14, top + 56, "?StandardBackcharge", 40),
        entry("?APIB:BackCharged", "@n-15.2b", 60, top + 55, 64, "?StandardBackcharge"),
        {.kind = Group, .use = "?InsuranceSurcharge", .text = "Insurance Surcharge", .at = {316, top, 160, 30},
         .parent = "?BackchargeTab"},
        prompt("?SurchargePrompt", "Amount", 322, top + 12, "?InsuranceSurcharge", 40),
        entry("?APIB:WCSurchargeAmount", "@n-15.2b", 366, top + 11, 64, "?InsuranceSurcharge"),

        {.kind = Tab, .use = "?DiscountTab", .text = "&Discount", .parent = "?Sheet1"},
        {.kind = Group, .use = "?DiscountInformation", .text = "Discount Information", .at = {8, top, 200, 64},
         .parent = "?DiscountTab"},
        prompt("?NonDiscountablePrompt", "Not Discountable", 14, top + 12, "?DiscountInformation", 64),
        entry("?APIB:NonDiscountable", "@n-15.2b", 100, top + 11, 64, "?DiscountInformation"),
        prompt("?DiscountRatePrompt", "Rate", 14, top + 26, "?DiscountInformation", 64),
        entry("?DiscountRate", "@n6.2b", 100, top + 25, 40, "?DiscountInformation"),
        prompt("?DiscountPrompt", "Amount", 14, top + 40, "?DiscountInformation", 64),
        entry("?APIB:Discount", "@n-15.2b", 100, top + 39, 64, "?DiscountInformation"),
        prompt("?DiscountExpiresPrompt", "Expires", 14, top + 52, "?DiscountInformation", 64),
        entry("?APIB:DiscountExpires", "@d1b", 100, top + 51, 56, "?DiscountInformation"),

        {.kind = Tab, .use = "?InsuranceTab", .text = "&Insurance", .parent = "?Sheet1"},
        prompt("?ExpiresHead", "Expires", 90, top, "?InsuranceTab", 50),
        prompt("?SurchargeHead", "Surcharge", 150, top, "?InsuranceTab", 50),
        prompt("?WorkersCompPrompt", "Workers Comp", 10, top + 12, "?InsuranceTab", 70),
        shown("?APV:WCompExpire", "@d1b", 90, top + 12, 50, "?InsuranceTab"),
        shown("?APV:WCompSurcharge", "@n6.2~%~b", 150, top + 12, 40, "?InsuranceTab"),
        prompt("?LiabilityPrompt", "Liability", 10, top + 24, "?InsuranceTab", 70),
        shown("?APV:LiabExpire", "@d1b", 90, top + 24, 50, "?InsuranceTab"),
        shown("?APV:LiabSurcharge", "@n6.2~%~b", 150, top + 24, 40, "?InsuranceTab"),
        prompt("?InsuranceTypePrompt", "Insurance Type", 10, top + 40, "?InsuranceTab", 70),
        {.kind = List, .use = "?List:2", .at = {10, top + 52, 300, 70}, .parent = "?InsuranceTab",
         .columns = {{.header = "", .width = 100, .picture = "@s20"},
                     {.header = "", .width = 50, .picture = "@d1b"},
                     {.header = "", .width = 40, .picture = "@n6.2~%~b"}}},

        {.kind = Tab, .use = "?AttachmentsTab", .text = "Attachments", .parent = "?Sheet1"},
        prompt("?AttachPrompt", "Use the Insert button or Drag files from Explorer", 8, top, "?AttachmentsTab", 200),
        {.kind = List, .use = "?ImageList", .at = {8, top + 12, 220, 100}, .parent = "?AttachmentsTab",
         .columns = {{.header = "Caption", .width = 160, .picture = "@s50"},
                     {.header = "Type", .width = 50, .picture = "@s10"}}},
        {.kind = Image, .use = "?Image", .at = {236, top, 324, 112}, .parent = "?AttachmentsTab"},
        button("?Change:3", "&Change", 52, top + 116, 42, "?AttachmentsTab"),
        button("?InsertImage", "&Insert", 8, top + 116, 42, "?AttachmentsTab"),
        button("?DeleteImage", "&Delete", 96, top + 116, 42, "?AttachmentsTab"),

        {.kind = Tab, .use = "?NotesTab", .text = "Notes", .parent = "?Sheet1"},
        {.kind = List, .use = "?NoteList", .at = {8, top, 552, 112}, .parent = "?NotesTab",
         .columns = {{.header = "", .width = 12, .picture = "@s1", .flags = rt::ColumnFlag::Icon},
                     {.header = "Date", .width = 50, .picture = "@d1"},
                     {.header = "Heading", .width = 100, .picture = "@s20"},
                     {.header = "Note", .width = 380, .picture = "@s255"}}},
        {.kind = Button, .use = "?SendTo", .at = {8, top + 116, 20, 14}, .parent = "?NotesTab",
         .tip = "Send List Contents to...", .icon = "sendto.ico"},
        button("?PrintNotes", "Print", 32, top + 116, 36, "?NotesTab"),
        button("?DasTag", "&Tag", 72, top + 116, 32, "?NotesTab"),
        button("?DasTagAll", "Tag &all", 106, top + 116, 36, "?NotesTab"),
        button("?DasUntagAll", "&Untag all", 144, top + 116, 42, "?NotesTab"),
        button("?Insert", "&Insert", 428, top + 116, 42, "?NotesTab"),
        button("?Change", "&Change", 472, top + 116, 42, "?NotesTab"),
        button("?Delete", "&Delete", 516, top + 116, 42, "?NotesTab"),
    };
    // Appended behind the payment tab's controls. The order of the two parts is the order of the
    // tabs, and code that finds a tab by its number depends on it.
    c.insert(c.end(), rest.begin(), rest.end());
    return c;
}

// The discount pair starts hidden and has to be shown by the form's code when there is a discount.
// Its names end in :2 because the Discount tab already uses the plain ones, and a name must point
// to one control.
std::vector<ControlDecl> totalsGroup() {
    const char* g = kTotals;
    // This comes to 304, 4 units below the sheet's end at 300. The group is 28 high and ends at
    // 332.
    const int y = kSheetTop + 154;
    return {
        {.kind = Group, .use = g, .text = "Invoice Totals", .at = {4, y, 560, 28}},
        prompt("?GrossPrompt", "Gross", 10, y + 12, g, 24),
        shown("?GrossAmount", "@n-15.2", 36, y + 12, 64, g),
        prompt("?BackchargesPrompt", "(less) Backcharges", 110, y + 12, g, 70),
        shown("?Backcharges", "@n-15.2", 182, y + 12, 64, g),
        prompt("?NetPrompt", "Net Amount", 256, y + 12, g, 44),
        shown("?NetAmount", "@n-15.2", 302, y + 12, 64, g),
        prompt("?DiscountPrompt:2", "Discount", 376, y + 12, g, 36, Hidden),
        {.kind = String, .use = "?APIB:Discount:2", .at = {414, y + 12, 64, 10}, .picture = "@n-15.2",
         .flags = Hidden, .parent = g},
    };
}

// The figure passed after the groups is 150 + 188 = 338, 6 units below the end of the totals. It
// must grow with the totals group, or what is placed from it would run into that group.
rt::WindowDecl retentionWindow() {
    return invoiceFormWindow("Retention Payment Invoice Entry", "UpdateAPRetInvoice", {vendorGroup(), headerGroup(), sheet(), totalsGroup()},
                             kSheetTop + 188, Hidden, "&Cancel");
}

}  // namespace

// The declaration is a local static: it is built on the first call, not during program start, and
// the reference stays valid until the program ends. Every caller gets the same constant object, so
// hiding or filling a control is done on the open window and not here.
const rt::WindowDecl& UpdateAPRetInvoiceWindow() {
    static const rt::WindowDecl window = retentionWindow();
    return window;
}

}  // namespace vlmap
