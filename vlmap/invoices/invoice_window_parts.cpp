/*
 * Builds the declarations of controls and windows for invoice forms. payTypeAndDates returns one
 * area of controls, and invoiceFormWindow joins such areas with the form buttons into a single
 * window declaration. Nothing is shown or read here; the functions only return data.
 */
#include "vlmap/invoices/invoice_window_parts.h"

#include <iterator>

#include "runtime/window/keys.h"

namespace vlmap::invoicewindow {

using enum rt::ControlKind;
using enum rt::ControlFlag;
using rt::ControlDecl;

// `optionY` places the pay type row and `y` the first date row; the rows below follow 14 units
// apart. With `y` 40 the invoice date is at 40, the due date at 54, the check number at 68, the
// account at 82 and the hold reason at 96. The due and paid date entries share one place and the
// paid one starts hidden, so whoever shows one has to hide the other.
std::vector<ControlDecl> payTypeAndDates(int optionY, int y, const char* g) {
    // The radio values are the pay types of APIB.PrePaid, and CheckInvoiceForSave relies on 1
    // being the handcheck, so they cannot be renumbered here alone.
    return {
        {.kind = Option, .use = "?APIB:PrePaid", .at = {10, optionY - 2, 230, 16}, .parent = g},
        {.kind = Radio, .use = "?PayOpen", .text = "Open", .at = {12, optionY + 2, 40, 10}, .parent = "?APIB:PrePaid",
         .value = "0"},
        {.kind = Radio, .use = "?PayHandCheck", .text = "Paid by Handcheck", .at = {56, optionY + 2, 80, 10},
         .parent = "?APIB:PrePaid", .value = "1"},
        {.kind = Radio, .use = "?PayCard", .text = "Paid by Credit Card", .at = {140, optionY + 2, 90, 10},
         .parent = "?APIB:PrePaid", .value = "2"},
        prompt("?InvoiceDatePrompt", "Invoice Date", 310, y + 1, g),
        {.kind = Entry, .use = "?APIB:InvoiceDate", .at = {370, y, 56, 11}, .picture = "@d1b", .flags = Required,
         .parent = g},
        lookup("?InvoiceDateCalendar", 428, y, g),
        prompt("?DueDatePrompt", "Due Date", 310, y + 15, g),
        entry("?APIB:DueDate", "@d1b", 370, y + 14, 56, g),
        lookup("?DueDateCalendar", 428, y + 14, g),
        prompt("?PaidDatePrompt", "Paid Date", 310, y + 15, g),
        entry("?APIB:PaidDate", "@d1b", 370, y + 14, 56, g, Hidden),
        lookup("?PaidDateCalendar", 428, y + 14, g),
        prompt("?CheckNoPrompt", "Check No.", 310, y + 29, g),
        entry("?APIB:CheckNo", "@s15", 370, y + 28, 60, g, Hidden),
        button("?PrintCheck", "Print Check", 434, y + 27, 50, g, Hidden),
        prompt("?AccountPrompt", "Checking Acct", 310, y + 43, g),
        entry("?APIB:CheckingAccount", "@s12", 370, y + 42, 60, g, Hidden),
        lookup("?AccountLookup", 432, y + 42, g),
        {.kind = String, .use = "?LOC:ACCOUNTDESC", .at = {446, y + 43, 114, 10}, .picture = "@s30", .parent = g},
        {.kind = Check, .use = "?APIB:HoldPayment", .text = "Hold Payment", .at = {310, y + 57, 60, 10}, .parent = g},
        entry("?APIB:HoldReason", "@s30", 372, y + 56, 110, g, Hidden),
    };
}

rt::WindowDecl invoiceFormWindow(const char* title, const char* procedure, std::vector<std::vector<ControlDecl>> areas,
                                 int buttonsY, rt::ControlFlag wizardParts, const char* cancelText) {
    std::vector<ControlDecl> c;
    // Added last, so the buttons follow all the areas in the control list, which otherwise keeps
    // the caller's order.
    areas.push_back(formButtons(buttonsY, wizardParts, cancelText));
    for (std::vector<ControlDecl>& area : areas)
        c.insert(c.end(), std::make_move_iterator(area.begin()), std::make_move_iterator(area.end()));
    // The height follows the buttons: with `buttonsY` 300 the window is 318 high, so an area must
    // end above the buttons to stay clear of them.
    return rt::WindowDecl{.title = title,
                          .procedure = procedure,
                          .icon = "Ap.ico",
                          .font = {.name = "Segoe UI", .size = 9},
                          .at = {0, 0, 568, buttonsY + 18},
                          .alerts = {rt::keys::F10},
                          .controls = std::move(c)};
}

}  // namespace vlmap::invoicewindow
