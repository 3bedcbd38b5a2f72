#include "vlmap/invoices/sub_invoice_window.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "vlmap/invoices/invoice_window_parts.h"

namespace vlmap {
namespace {

using enum rt::ControlKind;
using enum rt::ControlFlag;
using rt::ControlDecl;
using namespace invoicewindow;

constexpr const char* kVendor = "?VendorGroup";
constexpr const char* kHeader = "?HeaderGroup";
constexpr const char* kTotals = "?TotalsGroup";
constexpr int kSheetTop = 176;

std::vector<ControlDecl> vendorGroup() {
    const char* g = kVendor;
    return {
        {.kind = Group, .use = g, .text = "Vendor Information", .at = {4, 2, 560, 58}},
        prompt("?JobPrompt", "Job ID", 10, 13, g),
        entry("?APIB:JobID", "@s10", 70, 12, 50, g, Required),
        requiredMark("?RequiredMark", 64, 12, g),
        lookup("?CallJobLookup", 122, 12, g),
        shown("?TempJobName", "@s35", 138, 13, 150, g),
        prompt("?CostCodePrompt", "Cost Code", 10, 27, g),
        entry("?APIB:CostCode", "@s14", 70, 26, 50, g, Required),
        requiredMark("?RequiredMark:2", 64, 26, g),
        lookup("?CallCostCodeLookup", 122, 26, g),
        shown("?TempCostCodeDesc", "@s35", 138, 27, 150, g),
        prompt("?VendorPrompt", "Subcontractor", 10, 41, g),
        entry("?APIB:VendorID", "@n_7b", 70, 40, 40, g, Required),
        requiredMark("?RequiredMark:3", 64, 40, g),
        lookup("?CallVendorLookup", 112, 40, g),
        button("?VendorInfo", "&More", 126, 39, 30, g),
        vendorNames(160, 40, 180, g),
        button("?RemitToAddress", "Remit To Location", 400, 11, 76, g),
        button("?Envelope", "Envelope / Label", 480, 11, 76, g),
    };
}

std::vector<ControlDecl> headerGroup() {
    const char* g = kHeader;
    std::vector<ControlDecl> c{
        {.kind = Group, .use = g, .text = "Invoice Header Information", .at = {4, 62, 560, 110}},
        prompt("?POPrompt", "PO Number", 10, 74, g),
        entry("?APIB:PurchaseOrderID", "@s15", 70, 73, 70, g),
        prompt("?InvoiceNoPrompt", "Inv. Number", 10, 88, g),
        entry("?APIB:InvoiceNo", "@s30", 70, 87, 110, g),
        prompt("?SPAccountPrompt", "SP Account", 10, 102, g),
        {.kind = Entry, .use = "?APIB:SPAccount", .at = {70, 101, 60, 11}, .picture = "@s12", .parent = g,
         .tip = "Subcontracts Payable Account"},
        lookup("?CallLookup", 132, 101, g),
    };
    std::ranges::move(payTypeAndDates(116, 73, g), std::back_inserter(c));
    c.push_back(requiredMark("?RequiredMark:4", 364, 73, g));
    c.push_back(prompt("?DescriptionPrompt", "Description", 10, 146, g));
    c.push_back(entry("?APIB:Description", "@s50", 70, 145, 200, g));
    return c;
}

// The billing grid: a row of amount, percent and quantity per figure.
std::vector<ControlDecl> billingTab(int top) {
    const char* t = "?BillingTab";
    const auto cell = [&](const char* use, int column, int row, bool input, const char* picture) {
        const int x = 110 + column * 70, y = top + 12 + row * 13;
        if (input) return entry(use, picture, x, y, 64, t);
        return ControlDecl{.kind = String, .use = use, .at = {x, y + 1, 64, 10}, .picture = "@n-21.2", .parent = t};
    };
    std::vector<ControlDecl> c{
        {.kind = Tab, .use = t, .text = "&Billing Info", .parent = "?Sheet"},
        prompt("?AmountHeading", "Amount", 110, top, t),
        prompt("?PercentHeading", "Percent", 180, top, t),
        prompt("?QuantityHeading", "Quantity", 250, top, t),
    };
    const char* rows[] = {"Original Estimate", "Original Contract", "Change Orders", "Current Contract",
                          "Billed To Date",    "Prior Billings",    "This Invoice",  "(less) Retention"};
    for (int r = 0; r < 8; ++r) {
        static const std::string uses[] = {"?EstimatePrompt", "?ContractPrompt", "?ChangeOrdersPrompt",
                                           "?CurrentPrompt",  "?BilledPrompt",   "?PriorPrompt",
                                           "?ThisInvoicePrompt", "?RetentionPrompt"};
        c.push_back(prompt(uses[r].c_str(), rows[r], 10, top + 13 + r * 13, t, 96));
    }
    const ControlDecl cells[] = {
        cell("?OriginalBudget", 0, 0, false, ""),
        cell("?OriginalUnitBudget", 2, 0, false, ""),
        cell("?OriginalContract", 0, 1, false, ""),
        cell("?OriginalQuantity", 2, 1, false, ""),
        cell("?ChangeOrders", 0, 2, false, ""),
        cell("?ChangeOrderUnits", 2, 2, false, ""),
        cell("?CurrentBudget", 0, 3, false, ""),
        cell("?CurrentUnitBudget", 2, 3, false, ""),
        cell("?BilledToDate", 0, 4, true, "@n-15.2b"),
        cell("?BilledToDatePercent", 1, 4, true, "@n-11.2b"),
        cell("?BilledToDateQuantity", 2, 4, true, "@n-15.2b"),
        cell("?PriorBillingAmount", 0, 5, false, ""),
        cell("?PriorBillingPercent", 1, 5, false, ""),
        cell("?UnitsToDate", 2, 5, false, ""),
        cell("?ThisInvoiceAmount", 0, 6, true, "@n-15.2b"),
        cell("?ThisInvoicePercent", 1, 6, true, "@n-11.2b"),
        cell("?APIB:Quantity", 2, 6, true, "@n-15.2b"),
        cell("?APIB:Retention", 0, 7, true, "@n-15.2b"),
        cell("?RetentionRate", 1, 7, true, "@n-7.2b"),
    };
    c.insert(c.end(), std::begin(cells), std::end(cells));
    c.push_back(prompt("?RetainedPrompt", "Retained to-Date:", 340, top + 13, t, 70));
    c.push_back(shown("?RetainedAmount", "@n-21.2", 412, top + 13, 70, t));
    c.push_back(button("?ViewSubInfo", "View Subcontract Information", 340, top + 40, 120, t));
    return c;
}

std::vector<ControlDecl> backchargesTab(int top) {
    const char* t = "?BackchargesTab";
    const char* s = "?StandardGroup";
    const char* i = "?SurchargeGroup";
    return {
        {.kind = Tab, .use = t, .text = "B&ackcharges", .parent = "?Sheet"},
        {.kind = Group, .use = s, .text = "Standard Backcharge", .at = {8, top, 300, 72}, .parent = t},
        prompt("?BackChargeTypePrompt", "Type", 14, top + 13, s),
        {.kind = DropList, .use = "?APIB:BackChargeAccountType", .at = {74, top + 12, 70, 11}, .picture = "@s11",
         .parent = s, .from = "None|Job|G/L Account"},
        prompt("?BackChargeAccountPrompt", "Account", 14, top + 27, s),
        entry("?BackChargeAccount", "@s12", 74, top + 26, 60, s, Hidden),
        lookup("?CallGLLookup", 136, top + 26, s),
        prompt("?BackChargeJobPrompt", "Job", 14, top + 27, s),
        entry("?BackChargeJob", "@s10", 74, top + 26, 50, s, Hidden),
        lookup("?CallJobLookup:2", 126, top + 26, s),
        prompt("?BackChargeCostCodePrompt", "Cost Code", 150, top + 27, s, 40),
        entry("?BackChargeCostCode", "@s14", 192, top + 26, 60, s, Hidden),
        lookup("?CallCostCodeLookup:2", 254, top + 26, s),
        prompt("?BackChargedPrompt", "Amount", 14, top + 41, s),
        money("?APIB:BackCharged", 74, top + 40, s, Hidden),
        {.kind = Group, .use = i, .text = "Insurance Surcharge", .at = {316, top, 240, 44}, .parent = t},
        prompt("?InsRatePrompt", "Rate", 322, top + 13, i, 40),
        entry("?InsBackChargeRate", "@n-7.2b", 366, top + 12, 40, i),
        prompt("?SurchargePrompt", "Amount", 322, top + 27, i, 40),
        money("?APIB:WCSurchargeAmount", 366, top + 26, i),
    };
}

std::vector<ControlDecl> discountTab(int top) {
    const char* t = "?DiscountTab";
    return {
        {.kind = Tab, .use = t, .text = "&Discount", .parent = "?Sheet"},
        prompt("?NonDiscountablePrompt", "Not Discountable", 10, top + 2, t, 90),
        money("?APIB:NonDiscountable", 104, top + 1, t),
        prompt("?DiscountRatePrompt", "Rate", 10, top + 16, t, 90),
        entry("?DiscountRate", "@n-7.2b", 104, top + 15, 40, t),
        prompt("?PercentSign", "%", 146, top + 16, t, 10),
        prompt("?DiscountPrompt", "Amount", 10, top + 30, t, 90),
        money("?APIB:Discount", 104, top + 29, t),
        prompt("?ExpiresPrompt", "Expires", 10, top + 44, t, 90),
        entry("?APIB:DiscountExpires", "@d1b", 104, top + 43, 56, t),
    };
}

std::vector<ControlDecl> insuranceTab(int top) {
    const char* t = "?InsuranceTab";
    return {
        {.kind = Tab, .use = t, .text = "&Insurance", .parent = "?Sheet"},
        prompt("?WCompPrompt", "Workers Comp", 10, top + 2, t, 60),
        shown("?APV:WCompExpire", "@d1b", 74, top + 2, 50, t),
        shown("?APV:WCompSurcharge", "@n7.2~%~", 128, top + 2, 40, t),
        prompt("?LiabPrompt", "Liability", 10, top + 16, t, 60),
        shown("?APV:LiabExpire", "@d1b", 74, top + 16, 50, t),
        shown("?APV:LiabSurcharge", "@n7.2~%~", 128, top + 16, 40, t),
        {.kind = List, .use = "?InsuranceList", .at = {180, top, 376, 120}, .parent = t,
         .columns = {{.header = "Insurance Type", .width = 160, .picture = "@s20"},
                     {.header = "Expires", .width = 60, .picture = "@d1"},
                     {.header = "Surcharge", .width = 50, .align = rt::Align::Right, .picture = "@n7.2"}}},
    };
}

std::vector<ControlDecl> attachmentsTab(int top) {
    const char* t = "?AttachmentsTab";
    return {
        {.kind = Tab, .use = t, .text = "&Attachments", .parent = "?Sheet"},
        prompt("?AttachPrompt", "Use the Insert button or Drag files from Explorer", 8, top, t, 200),
        {.kind = List, .use = "?ImageList", .at = {8, top + 12, 220, 100}, .parent = t,
         .columns = {{.header = "Caption", .width = 160, .picture = "@s50"},
                     {.header = "Type", .width = 50, .picture = "@s10"}}},
        {.kind = Image, .use = "?Image", .at = {236, top, 324, 116}, .parent = t},
        button("?ChangeImage", "&Change", 52, top + 116, 42, t),
        button("?InsertImage", "&Insert", 8, top + 116, 42, t),
        button("?DeleteImage", "&Delete", 96, top + 116, 42, t),
    };
}

std::vector<ControlDecl> notesTab(int top) {
    const char* t = "?NotesTab";
    return {
        {.kind = Tab, .use = t, .text = "&Notes", .parent = "?Sheet"},
        {.kind = List, .use = "?NoteList", .at = {8, top, 552, 112}, .parent = t,
         .columns = {{.header = "", .width = 12, .picture = "@s1", .flags = rt::ColumnFlag::Icon},
                     {.header = "Date", .width = 50, .picture = "@d1"},
                     {.header = "Heading", .width = 100, .picture = "@s20"},
                     {.header = "Note", .width = 380, .picture = "@s255"}}},
        {.kind = Button, .use = "?SendTo", .at = {8, top + 116, 16, 14}, .parent = t,
         .tip = "Send List Contents to...", .icon = "sendto.ico"},
        button("?PrintNotes", "Print", 28, top + 116, 36, t),
        button("?TagNote", "&Tag", 68, top + 116, 32, t),
        button("?TagAllNotes", "tag &All", 102, top + 116, 36, t),
        button("?UntagAllNotes", "&Untag all", 140, top + 116, 42, t),
        button("?Insert", "&Insert", 428, top + 116, 42, t),
        button("?Change", "&Change", 472, top + 116, 42, t),
        button("?Delete", "&Delete", 516, top + 116, 42, t),
    };
}

std::vector<ControlDecl> sheet() {
    const int top = kSheetTop + 16;
    std::vector<ControlDecl> c{{.kind = Sheet, .use = "?Sheet", .at = {4, kSheetTop, 560, 150}}};
    for (auto part : {billingTab(top), backchargesTab(top), discountTab(top), insuranceTab(top),
                      attachmentsTab(top), notesTab(top)})
        c.insert(c.end(), part.begin(), part.end());
    return c;
}

std::vector<ControlDecl> totalsGroup() {
    const char* g = kTotals;
    const int y = kSheetTop + 154;
    const auto total = [&](const char* use, int x, int yy) {
        return ControlDecl{.kind = String, .use = use, .at = {x, yy, 64, 10}, .picture = "@n-15.2", .parent = g};
    };
    return {
        {.kind = Group, .use = g, .text = "Invoice Totals", .at = {4, y, 560, 44}},
        prompt("?GrossPrompt", "Gross", 10, y + 12, g, 40),
        total("?GrossAmount", 52, y + 12),
        prompt("?RetentionPrompt:2", "(less) Retention", 124, y + 12, g, 60),
        money("?APIB:Retention:2", 186, y + 11, g, ReadOnly),
        prompt("?BackChargesPrompt", "(less) Backcharges", 256, y + 12, g, 70),
        total("?BackCharges", 328, y + 12),
        prompt("?NetPrompt", "Net Amount", 400, y + 12, g, 44),
        total("?NetAmount", 446, y + 12),
        {.kind = Prompt, .use = "?DiscountPrompt:2", .text = "Discount", .at = {400, y + 26, 44, 10}, .flags = Hidden,
         .parent = g},
        money("?APIB:Discount:2", 446, y + 25, g, ReadOnly | Hidden),
        {.kind = Check, .use = "?APIB:OneCheck", .text = "During Check Printing, Print a", .at = {10, y + 26, 120, 10},
         .parent = g},
        prompt("?OneCheckText", "Separate Check for This Invoice", 132, y + 26, g, 120),
    };
}

rt::WindowDecl subWindow() {
    return invoiceFormWindow("Subcontract Invoice Entry", "UpdateAPSubInvoice", {vendorGroup(), headerGroup(), sheet(), totalsGroup()},
                             kSheetTop + 202, Hidden, "&Cancel");
}

}  // namespace

const rt::WindowDecl& UpdateAPSubInvoiceWindow() {
    static const rt::WindowDecl window = subWindow();
    return window;
}

}  // namespace vlmap
