/*
 * Describes the payment window as data: its controls, their places, pictures and fixed texts, with
 * no event handling and no live values. Three small helpers build the repeated kinds of control,
 * and one initializer list joins them with the rest into a declaration that is built once and
 * shared. Controls refer to each other by their `use` strings, as `parent` for the group they
 * belong to and `under` for a list column, so renaming one means changing each string that names
 * it.
 */
#include "vlmap/payments/change_payments_window.h"

#include "runtime/window/keys.h"

namespace vlmap {

// Hands out the same declaration on each call. It is const and shared, so whatever differs from
// one invoice to the next has to be set on the opened window, not here.
const rt::WindowDecl& ChangePaymentsWindow() {
    using enum rt::ControlKind;
    using enum rt::ControlFlag;
    // The lambda is called on the spot, which lets the helpers stay local while the result is
    // const. A static local is initialized on the first call only, so later calls skip the
    // building.
    static const rt::WindowDecl window = [] {
        // `parent` is left out for a control outside a group. In the left column a prompt runs
        // from 8 to 78, clear of the entries that start at 84.
        auto prompt = [](const char* use, const char* text, int x, int y, const char* parent = "") {
            return rt::ControlDecl{.kind = Prompt, .use = use, .text = text, .at = {x, y, 70, 10}, .parent = parent};
        };
        // An entry is 11 high against the prompt's 10 and is placed one unit higher, as 7 beside
        // 8, to line up with it. The picture shapes what is typed but does not keep the storage
        // limits: "@s15" takes more than the 12 characters of a hand-check number, and "@n_6b" has
        // room for 70000, above the 16-bit co-payee limit. Those checks must stay in the code that
        // accepts the values.
        auto entry = [](const char* use, const char* picture, int x, int y, int w, const char* parent = "") {
            return rt::ControlDecl{.kind = Entry, .use = use, .at = {x, y, w, 11}, .picture = picture,
                                   .parent = parent, .alerts = {rt::keys::F2}};
        };
        // The button goes on its entry's row, two units past the right edge: the date entry ends
        // at 294 + 50 = 344 and its button starts at 346.
        auto lookup = [](const char* use, int x, int y, const char* parent) {
            return rt::ControlDecl{.kind = Button, .use = use, .text = "...", .at = {x, y, 12, 12}, .parent = parent,
                                   .tip = "Select from a List"};
        };
        // Positions count from the window, not from the parent: ?HandGroup is at 214 and its
        // prompts at 220. The radio values are the payType numbers of ChangedPayment, so a radio
        // may move, but its value must stay with its text. The totals line up with the list's
        // columns, `under` counting them from 1: the list starts at 8 and its first column is 104
        // wide, so the second starts at 112, the third at 166 and the fourth at 221, the x of the
        // three totals. A changed column width therefore moves the totals after it too.
        return rt::WindowDecl{
            .title = "Update Pending Payments",
            .procedure = "ChangePayments",
            .icon = "ap.ico",
            .font = {.name = "Segoe UI", .size = 9},
            .at = {0, 0, 440, 300},
            .controls = {
                prompt("?AmountToBePaid:Prompt", "Amount to be Paid", 8, 8),
                entry("?AmountToBePaid", "@n-14.2", 84, 7, 60),
                {.kind = Check, .use = "?PayInFull", .text = "Pay In Full", .at = {152, 8, 70, 10}},
                prompt("?DiscountToBeTaken:Prompt", "Discount to be Taken", 8, 22),
                entry("?DiscountToBeTaken", "@n-14.2", 84, 21, 60),
                {.kind = Check, .use = "?TakeExpiredDiscount", .text = "Take Expired Discount",
                 .at = {152, 22, 150, 10}},
                prompt("?RetentionToBePaid:Prompt", "Retention to be Paid", 8, 36),
                entry("?RetentionToBePaid", "@n-14.2", 84, 35, 60),
                {.kind = Option, .use = "?HandCheckFlag", .at = {8, 50, 200, 52}},
                {.kind = Radio, .use = "?HandCheckFlag:Radio1", .text = "No Special Payment Type",
                 .at = {12, 54, 150, 10}, .parent = "?HandCheckFlag", .value = "0"},
                {.kind = Radio, .use = "?HandCheckFlag:Radio2", .text = "Paid by Handwritten Check",
                 .at = {12, 66, 150, 10}, .parent = "?HandCheckFlag", .value = "1"},
                {.kind = Radio, .use = "?HandCheckFlag:Radio3", .text = "Paid by Credit Card", .at = {12, 78, 150, 10},
                 .parent = "?HandCheckFlag", .value = "2"},
                {.kind = Radio, .use = "?HandCheckFlag:Radio4", .text = "Pay using EFT", .at = {12, 90, 150, 10},
                 .parent = "?HandCheckFlag", .tip = "Pay using Electronic Funds Transfer", .value = "3"},
                {.kind = Group, .use = "?HandGroup", .at = {214, 48, 218, 54}},
                prompt("?PendingHandcheck:Prompt", "Check Number", 220, 54, "?HandGroup"),
                entry("?PendingHandcheck", "@s15", 294, 53, 70, "?HandGroup"),
                prompt("?PendingHandCheckDate:Prompt", "Check Date", 220, 68, "?HandGroup"),
                entry("?PendingHandCheckDate", "@d1", 294, 67, 50, "?HandGroup"),
                lookup("?LookupDate", 346, 67, "?HandGroup"),
                prompt("?PendingCheckingAccount:Prompt", "Checking Account", 220, 82, "?HandGroup"),
                entry("?PendingCheckingAccount", "@s12", 294, 81, 60, "?HandGroup"),
                lookup("?LookupAccount", 356, 81, "?HandGroup"),
                {.kind = Check, .use = "?CoPayeeFlag", .text = "Co-Payee Required", .at = {8, 108, 90, 10}},
                {.kind = Group, .use = "?CoPayeeGroup", .at = {100, 104, 332, 18}},
                prompt("?PendingCoPayee:Prompt", "Co-Payee:", 104, 108, "?CoPayeeGroup"),
                entry("?PendingCoPayee", "@n_6b", 150, 107, 40, "?CoPayeeGroup"),
                lookup("?LookupCoPayee", 192, 107, "?CoPayeeGroup"),
                {.kind = String, .use = "?PendingCoPayeeName", .at = {208, 108, 200, 10}, .picture = "@s35",
                 .parent = "?CoPayeeGroup"},
                {.kind = Check, .use = "?API:OneCheck", .text = "Print Separate Check for This Invoice",
                 .at = {8, 124, 150, 10}},
                {.kind = String, .use = "?SeparateNote",
                 .text = "(This option will supersede \"Separate Checks by Job\" option)", .at = {160, 124, 240, 10},
                 .flags = Hidden},
                {.kind = Group, .use = "?LineGroup", .text = "Payment Distribution to Invoice Line Items",
                 .at = {4, 138, 432, 134}},
                {.kind = List, .use = "?List", .at = {8, 148, 424, 90}, .parent = "?LineGroup",
                 .columns = {{.header = "Line Item Distribution", .width = 104, .picture = "@s26"},
                             {.header = "Total Amount", .width = 54, .align = rt::Align::Right, .picture = "@n-21.2"},
                             {.header = "Unpaid Amount", .width = 55, .align = rt::Align::Right, .picture = "@n-21.2"},
                             {.header = "Amount to Pay", .width = 54, .align = rt::Align::Right, .picture = "@n-21.2"},
                             {.header = "Co Payee Name", .width = 140, .picture = "@s35"}}},
                {.kind = Prompt, .use = "?Totals:Prompt", .text = "Totals:", .at = {60, 242, 40, 10},
                 .parent = "?LineGroup"},
                {.kind = String, .use = "?TotalLineItems", .at = {112, 242, 54, 10}, .picture = "@n-21.2",
                 .parent = "?LineGroup",
                 .under = {"?List", 2}},
                {.kind = String, .use = "?TotalAvailable", .at = {166, 242, 55, 10}, .picture = "@n-21.2",
                 .parent = "?LineGroup",
                 .under = {"?List", 3}},
                {.kind = String, .use = "?TotalToPay", .at = {221, 242, 54, 10}, .picture = "@n-21.2",
                 .parent = "?LineGroup",
                 .under = {"?List", 4}},
                {.kind = Button, .use = "?Distribute", .text = "&Distribute Payment Among Line Items",
                 .at = {8, 256, 150, 14}, .parent = "?LineGroup"},
                {.kind = Button, .use = "?PayHighlighted", .text = "&Pay Highlighted Item", .at = {162, 256, 90, 14},
                 .parent = "?LineGroup"},
                {.kind = Button, .use = "?OK", .text = "OK", .at = {280, 280, 48, 14}, .flags = DefaultButton},
                {.kind = Button, .use = "?Cancel", .text = "Cancel", .at = {332, 280, 48, 14}},
                {.kind = Button, .use = "?Help", .text = "Help", .at = {384, 280, 48, 14}},
            }};
    }();
    // The static lives until the program ends, so a caller may keep the reference without copying.
    return window;
}

}  // namespace vlmap
