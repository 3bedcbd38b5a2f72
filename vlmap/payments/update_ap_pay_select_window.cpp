/*
 * Builds the payment form's layout as plain data: one rt::WindowDecl holding the title, font, size
 * and a flat list of controls. Two small lambdas write the repeated prompts and display strings,
 * and the remaining controls are spelled out in the list. The declaration is made on the first
 * call and shared by later ones; nothing here reads a record, binds a field or handles a button.
 * Code that runs the window reaches a control by its use name, so renaming one here means renaming
 * it there too.
 */
#include "vlmap/payments/update_ap_pay_select_window.h"

namespace vlmap {

const rt::WindowDecl& UpdateAPPaySelectWindow() {
    using enum rt::ControlKind;
    using enum rt::ControlFlag;
    // A function-local static is initialised once, on the first call, even when several threads
    // arrive together, and it lives until the program ends. The reference handed out therefore
    // stays valid, and since it is const, what changes from invoice to invoice has to be set on
    // the running window, not in this declaration.
    static const rt::WindowDecl window = [] {
        // Gives a prompt a fixed height of 10 and, unless told otherwise, a width of 90. It takes
        // no parent, which is why the prompts inside the vendor and subcontract groups are written
        // out in full instead of going through it.
        auto prompt = [](const char* use, const char* text, int x, int y, int w = 90) {
            return rt::ControlDecl{.kind = Prompt, .use = use, .text = text, .at = {x, y, w, 10}};
        };
        // A value the user can see but not type into: a String control with a display picture. The
        // parent is the last argument and may be left out, as it is for the invoice and pending
        // payment values. C++ requires designated initialisers in the order the struct declares
        // its members, so a new member must be slotted into place, not just appended.
        auto shown = [](const char* use, const char* picture, int x, int y, int w, const char* parent = "") {
            return rt::ControlDecl{.kind = String, .use = use, .at = {x, y, w, 10}, .picture = picture,
                                   .parent = parent};
        };
        // Positions are x, y, width, height. Values stand 4 units right of their prompts in the
        // invoice column: a prompt at 216, 70 wide, ends at 286 and its value starts at 290. ?List
        // and ?SubcontractGroup share one rectangle (216, 86, 194 by 70), so only one of them can
        // be shown legibly at a time. ?RemitName is 108 wide where the lines below it have 150,
        // because it must end at 158, before the ?ChangeRemitTo button at 160. Fields drawn inside
        // ?InvoiceGroup and ?PendingGroup name no parent, unlike those in the other two groups.
        return rt::WindowDecl{
            .title = "Selecting an Invoice for Payment",
            .procedure = "UpdateAPPaySelect",
            .icon = "ap.ico",
            .font = {.name = "Segoe UI", .size = 9},
            .at = {0, 0, 420, 330},
            .controls = {
                {.kind = Group, .use = "?VendorGroup", .text = "Vendor Information", .at = {4, 4, 200, 120}},
                shown("?API:VendorID", "@n_6", 10, 14, 40, "?VendorGroup"),
                shown("?APV:VendorName", "@s50", 10, 24, 190, "?VendorGroup"),
                shown("?APV:Address", "@s50", 10, 34, 190, "?VendorGroup"),
                shown("?APV:Address2", "@s50", 10, 44, 190, "?VendorGroup"),
                shown("?VendorCityStateZip", "@s40", 10, 54, 190, "?VendorGroup"),
                shown("?APV:Phone", "@s20", 10, 64, 90, "?VendorGroup"),
                shown("?APV:Fax", "@s20", 104, 64, 90, "?VendorGroup"),
                shown("?APV:Contact", "@s40", 10, 74, 190, "?VendorGroup"),
                {.kind = Prompt, .use = "?RemitTo:Prompt", .text = "Remit To:", .at = {10, 86, 40, 10},
                 .parent = "?VendorGroup"},
                {.kind = Button, .use = "?ChangeRemitTo", .text = "Change", .at = {160, 85, 40, 12},
                 .parent = "?VendorGroup"},
                shown("?RemitName", "@s60", 50, 86, 108, "?VendorGroup"),
                shown("?RemitAd1", "@s60", 50, 95, 150, "?VendorGroup"),
                shown("?RemitAd2", "@s60", 50, 104, 150, "?VendorGroup"),
                shown("?RemitAd3", "@s60", 50, 113, 150, "?VendorGroup"),
                {.kind = Group, .use = "?InvoiceGroup", .text = "Invoice Information", .at = {210, 4, 206, 200}},
                prompt("?API:InvoiceNo:Prompt", "Invoice Number:", 216, 14, 70),
                shown("?API:InvoiceNo", "@s30", 290, 14, 120),
                prompt("?API:InvoiceDate:Prompt", "Invoice Date:", 216, 24, 70),
                shown("?API:InvoiceDate", "@d1", 290, 24, 60),
                prompt("?API:DueDate:Prompt", "Due Date:", 216, 34, 70),
                shown("?API:DueDate", "@d1", 290, 34, 60),
                prompt("?API:ApprovedAmount:Prompt", "Gross Amount:", 216, 44, 70),
                shown("?API:ApprovedAmount", "@n-15.2", 290, 44, 60),
                prompt("?AmountRemaining:Prompt", "Amount Remaining:", 216, 54, 70),
                shown("?AmountRemaining", "@n-15.2", 290, 54, 60),
                prompt("?API:Description:Prompt", "Invoice Description:", 216, 64, 70),
                shown("?API:Description", "@s50", 216, 74, 194),
                {.kind = List, .use = "?List", .at = {216, 86, 194, 70},
                 .columns = {{.header = "Distribution", .width = 118, .picture = "@s26"},
                             {.header = "Amount", .width = 60, .align = rt::Align::Right, .picture = "@n-15.2"}}},
                {.kind = Group, .use = "?SubcontractGroup", .text = "Subcontract Information", .at = {216, 86, 194, 70}},
                {.kind = Prompt, .use = "?API:JobID:Prompt", .text = "Job ID:", .at = {222, 96, 70, 10},
                 .parent = "?SubcontractGroup"},
                shown("?API:JobID", "@s10", 296, 96, 60, "?SubcontractGroup"),
                {.kind = Prompt, .use = "?API:CostCode:Prompt", .text = "Cost Code:", .at = {222, 106, 70, 10},
                 .parent = "?SubcontractGroup"},
                shown("?API:CostCode", "@s14", 296, 106, 60, "?SubcontractGroup"),
                {.kind = Prompt, .use = "?JCC:CurrentBudget:Prompt", .text = "Current Contract:",
                 .at = {222, 116, 70, 10}, .parent = "?SubcontractGroup"},
                shown("?JCC:CurrentBudget", "@n-15.2", 296, 116, 60, "?SubcontractGroup"),
                {.kind = Prompt, .use = "?JCC:CostToDate:Prompt", .text = "Billed to Date:", .at = {222, 126, 70, 10},
                 .parent = "?SubcontractGroup"},
                shown("?JCC:CostToDate", "@n-15.2", 296, 126, 60, "?SubcontractGroup"),
                prompt("?API:Discount:Prompt", "Discount:", 216, 160, 70),
                shown("?API:Discount", "@n-15.2", 290, 160, 60),
                prompt("?API:DiscountExpires:Prompt", "Disc. Expires:", 216, 170, 70),
                shown("?API:DiscountExpires", "@d1", 290, 170, 60),
                prompt("?API:Retention:Prompt", "Retained:", 10, 130),
                shown("?API:Retention", "@n-15.2", 104, 130, 60),
                prompt("?API:BackCharged:Prompt", "BackCharged:", 10, 140),
                shown("?API:BackCharged", "@n-15.2", 104, 140, 60),
                prompt("?RetentionRemaining:Prompt", "Ret. Remaining:", 10, 150),
                shown("?RetentionRemaining", "@n-12.2", 104, 150, 60),
                prompt("?API:RetentionToBePosted:Prompt", "Retention Currently Selected to be Paid:", 10, 160, 140),
                shown("?API:RetentionToBePosted", "@n-15.2", 150, 160, 54),
                {.kind = Group, .use = "?PendingGroup", .text = "Pending Payment", .at = {4, 208, 412, 96}},
                prompt("?API:PendingPayments:Prompt", "Amount Currently Selected for Payment:", 10, 218, 150),
                shown("?API:PendingPayments", "@n-15.2", 164, 218, 60),
                prompt("?API:DiscountToBePosted:Prompt", "Discount Currently Selected to be Taken:", 10, 228, 150),
                shown("?API:DiscountToBePosted", "@n-15.2", 164, 228, 60),
                {.kind = Check, .use = "?API:HoldPayment", .text = "Hold Payment!", .at = {10, 242, 80, 10}},
                {.kind = Check, .use = "?HandCheckFlag", .text = "Selected as Paid by Handwritten Check",
                 .at = {232, 218, 160, 10}},
                prompt("?API:HoldReason:Prompt", "Reason", 96, 242, 30),
                {.kind = Entry, .use = "?API:HoldReason", .at = {130, 241, 140, 11}, .picture = "@s30"},
                {.kind = Button, .use = "?ChangePending", .text = "&Change Pending Payment", .at = {10, 258, 110, 14}},
                {.kind = Check, .use = "?API:LineItemCheckStub", .text = "Print Line Item Detail on Check Stub",
                 .at = {10, 278, 160, 10}},
                {.kind = Button, .use = "?OK", .text = "OK", .at = {264, 310, 48, 14}, .flags = DefaultButton},
                {.kind = Button, .use = "?Cancel", .text = "Cancel", .at = {316, 310, 48, 14}},
                {.kind = Button, .use = "?Help", .text = "Help", .at = {368, 310, 48, 14}},
            }};
    }();
    return window;
}

}  // namespace vlmap
