// The vendor form's window: 301 controls, numbered in the order below, on a
// sheet of ten tabs with the wizard's title, legend and buttons around it.

#include "vlmap/vendors/update_ap_vendor_window.h"

#include <string_view>
#include <utility>
#include <string>
#include <vector>

#include "runtime/window/keys.h"

namespace vlmap {

namespace {

using enum rt::ControlKind;
using enum rt::ControlFlag;
using rt::Align;
using rt::ColumnDecl;
using rt::ControlDecl;

// The tab pages start below the sheet's headers.
constexpr int kTop = 24;

// A list's columns as header and picture; a column whose picture is empty
// shows an icon.
std::vector<ColumnDecl> columns(std::initializer_list<std::pair<const char*, const char*>> headers) {
    // The width, alignment and flags of a column follow from its picture alone. A caller that
    // needs something else changes the returned vector, as the Remit To list does, or writes the
    // ColumnDecl entries out, as the invoice list does. The pairs keep their order, so the first
    // pair is the first column.
    std::vector<ColumnDecl> out;
    for (const auto& [header, picture] : headers) {
        // Reading the first character needs a real string, because a null picture would be
        // dereferenced here. An empty picture gives a column 12 wide instead of 60 and is replaced
        // by "@s1" below.
        const bool icon = *picture == '\0';
        // The test is case-sensitive and looks at two characters. "@n-21.2" and "@n_4" make a
        // right-aligned column, while "@s20" and "@d1b" stay left, as would a picture spelled with
        // a capital N.
        const bool number = std::string_view(picture).starts_with("@n");
        // Colours is set whether or not the column is an icon. The ColumnFlag names are written in
        // full because its None would clash with the None that "using enum" brings in from
        // ControlFlag.
        out.push_back({.header = header, .width = icon ? 12 : 60, .align = number ? Align::Right : Align::Left,
                       .picture = icon ? "@s1" : picture,
                       .flags = (icon ? rt::ColumnFlag::Icon : rt::ColumnFlag::None) | rt::ColumnFlag::Colours});
    }
    return out;
}

// Insert, Change and Delete of a list, with their use names' suffix.
void updateButtons(std::vector<ControlDecl>& c, const std::string& suffix, const std::string& tab, int x, int y,
                   std::initializer_list<const char*> tips = {}) {
    // The two arrays run in parallel, so a change of order has to be made in both. The suffix is
    // appended as it stands: ":2" gives "?Insert:2", "?Change:2" and "?Delete:2".
    const char* texts[] = {"&Insert", "&Change", "&Delete"};
    const char* uses[] = {"?Insert", "?Change", "?Delete"};
    // Tips are handed out in button order. With fewer than three, the remaining buttons get an
    // empty tip; a fourth would be ignored.
    auto tip = tips.begin();
    for (int i = 0; i < 3; ++i) {
        // The step of 44 leaves a gap of 2 between buttons 42 wide. For x = 320 they stand at 320,
        // 364 and 408, and the row ends at 450.
        c.push_back({.kind = Button, .use = uses[i] + suffix, .text = texts[i], .at = {x + i * 44, y, 42, 14},
                     .parent = tab, .tip = tip != tips.end() ? *tip++ : ""});
    }
}

// One row of insurance coverage: the row's prompt, then the "On File"
// check, carrier, policy, expiration with its calendar, coverage and
// surcharge.
void coverageRow(std::vector<ControlDecl>& c, const char* caption, const std::string& prefix,
                 const std::string& calendar, int y) {
    // The tab is fixed, so a row can only be placed on the Expirations page. A call appends nine
    // controls, and because a control's number is its place in the vector, adding, removing or
    // swapping one here renumbers what follows, four times over.
    const std::string tab = "?Tab:4";
    // The prefix is the middle part of the row's use names: "Liab" gives "?APV:LiabFile",
    // "?APV:LiabCarrier" and so on to "?APV:LiabSurcharge". A misspelt prefix still compiles,
    // since the names are plain strings.
    const std::string f = "?APV:" + prefix;
    c.push_back({.kind = Prompt, .use = f + ":Prompt", .text = caption, .at = {12, y, 70, 10}, .parent = tab});
    c.push_back({.kind = Check, .use = f + "File", .at = {86, y, 12, 10}, .parent = tab});
    c.push_back({.kind = Entry, .use = f + "Carrier", .at = {102, y, 110, 10}, .picture = "@s30", .parent = tab});
    c.push_back({.kind = Entry, .use = f + "Policy", .at = {216, y, 80, 10}, .picture = "@s20", .parent = tab});
    // The same bounds are written again on the search dates of the invoice and purchase order
    // tabs, so a change here does not reach those two fields.
    c.push_back({.kind = Spin, .use = f + "Expire", .at = {300, y, 56, 10}, .picture = "@d1b", .parent = tab,
                 .range = {0, 109211}});
    // The caller passes this name because it cannot be built from the prefix: from top to bottom
    // the four rows use "?PopCalendar:2", "?PopCalendar:4", "?PopCalendar:3" and "?PopCalendar".
    c.push_back({.kind = Button, .use = calendar, .text = "...", .at = {358, y, 12, 10}, .parent = tab,
                 .tip = "Select a Date"});
    // This prompt is the dollar sign in front of the amount. Its name contains "Coverage", which
    // keeps it apart from the row's caption: "?APV:Liab:Prompt" is the caption and
    // "?APV:LiabCoverage:Prompt" the sign.
    c.push_back({.kind = Prompt, .use = f + "Coverage:Prompt", .text = "$", .at = {374, y, 6, 10}, .parent = tab});
    c.push_back({.kind = Entry, .use = f + "Coverage", .at = {382, y, 70, 10}, .picture = "@n-21.2b", .parent = tab});
    c.push_back({.kind = Entry, .use = f + "Surcharge", .at = {456, y, 40, 10}, .picture = "@n7.2~%~b",
                 .parent = tab});
}

// Builds the 41 controls of the first page. The 33 up to the phone list are written out in one
// braced list; the rest are pushed afterwards because updateButtons appends to a finished vector.
std::vector<ControlDecl> generalTab() {
    const std::string t = "?Tab:1";
    // The place in this list decides a control's number, not its position on screen. "?MapAddress"
    // therefore comes third although it sits beside the address lines, and "?SendEmail" follows
    // the contact although it sits beside the email entry. Sorting the list by row would renumber
    // the page.
    std::vector<ControlDecl> c{
        {.kind = Tab, .use = t, .text = "&General", .parent = "?CurrentTab"},
        {.kind = Group, .use = "?Group1", .text = "Name && Address", .at = {8, kTop, 300, 176}, .parent = t},
        {.kind = Button, .use = "?MapAddress", .text = "...", .at = {290, kTop + 44, 14, 12}, .parent = t,
         .tip = "View Map of Address"},
        {.kind = Prompt, .use = "?VendorPickList:Prompt", .text = "Vendor ID", .at = {14, kTop + 12, 60, 10},
         .parent = t},
        {.kind = List, .use = "?VendorPickList", .at = {80, kTop + 10, 60, 12}, .parent = t,
         .columns = {{.header = "Available", .width = 50, .align = Align::Right, .picture = "@n_10"}}},
        {.kind = Button, .use = "?CopyFrom", .text = "Copy From...", .at = {146, kTop + 10, 60, 12}, .parent = t},
        {.kind = Prompt, .use = "?APV:ExternalID:Prompt", .text = "External ID", .at = {14, kTop + 26, 60, 10},
         .parent = t},
        {.kind = Entry, .use = "?APV:ExternalID", .at = {80, kTop + 26, 90, 10}, .picture = "@s20", .parent = t},
        {.kind = Prompt, .use = "?APV:VendorName:Prompt", .text = "Vendor Name", .at = {14, kTop + 40, 60, 10},
         .parent = t},
        {.kind = Prompt, .use = "?RequiredField1", .text = "*", .at = {74, kTop + 40, 6, 10}, .flags = Hidden,
         .parent = t},
        {.kind = Entry, .use = "?APV:VendorName", .at = {80, kTop + 40, 206, 10}, .picture = "@s50",
         .flags = Capitalise, .parent = t},
        {.kind = Prompt, .use = "?APV:Address:Prompt", .text = "Address", .at = {14, kTop + 54, 60, 10}, .parent = t},
        {.kind = Entry, .use = "?APV:Address", .at = {80, kTop + 54, 206, 10}, .picture = "@s50",
         .flags = Capitalise, .parent = t},
        {.kind = Entry, .use = "?APV:Address2", .at = {80, kTop + 66, 206, 10}, .picture = "@s50",
         .flags = Capitalise, .parent = t},
        {.kind = Prompt, .use = "?APV:City:Prompt", .text = "City, State, Zip", .at = {14, kTop + 80, 60, 10},
         .parent = t},
        {.kind = Entry, .use = "?APV:City", .at = {80, kTop + 80, 120, 10}, .picture = "@s30", .flags = Capitalise,
         .parent = t},
        {.kind = Entry, .use = "?APV:State", .at = {204, kTop + 80, 20, 10}, .picture = "@s2", .flags = Upper,
         .parent = t},
        {.kind = Entry, .use = "?APV:Zip", .at = {228, kTop + 80, 58, 10}, .picture = "@s10", .parent = t},
        {.kind = Button, .use = "?PrintEnvelope", .text = "...", .at = {290, kTop + 80, 14, 12}, .parent = t,
         .tip = "Print Envelope/Label"},
        {.kind = Prompt, .use = "?APV:Phone:Prompt", .text = "Phone / Ext", .at = {14, kTop + 94, 60, 10},
         .parent = t},
        {.kind = Entry, .use = "?APV:Phone", .at = {80, kTop + 94, 90, 10}, .picture = "@s20", .parent = t},
        {.kind = Entry, .use = "?APV:Extension", .at = {174, kTop + 94, 30, 10}, .picture = "@s5", .parent = t},
        {.kind = Prompt, .use = "?APV:Fax:Prompt", .text = "Fax", .at = {14, kTop + 108, 60, 10}, .parent = t},
        {.kind = Entry, .use = "?APV:Fax", .at = {80, kTop + 108, 90, 10}, .picture = "@s20", .parent = t},
        {.kind = Prompt, .use = "?APV:Email:Prompt", .text = "Email Address", .at = {14, kTop + 122, 60, 10},
         .parent = t},
        {.kind = Entry, .use = "?APV:Email", .at = {80, kTop + 122, 206, 10}, .picture = "@s60", .parent = t},
        {.kind = Prompt, .use = "?APV:WebSite:Prompt", .text = "Web Address", .at = {14, kTop + 136, 60, 10},
         .parent = t},
        {.kind = Entry, .use = "?APV:WebSite", .at = {80, kTop + 136, 206, 10}, .picture = "@s40", .parent = t},
        {.kind = Prompt, .use = "?APV:Contact:Prompt", .text = "Primary Contact", .at = {14, kTop + 150, 60, 10},
         .parent = t},
        {.kind = Entry, .use = "?APV:Contact", .at = {80, kTop + 150, 160, 10}, .picture = "@s40",
         .flags = Capitalise, .parent = t},
        {.kind = Button, .use = "?SendEmail", .text = "...", .at = {290, kTop + 122, 14, 12}, .parent = t,
         .tip = "Send an Email Message"},
        {.kind = Group, .use = "?Group2", .text = "Additional Phone Numbers", .at = {314, kTop, 230, 86}, .parent = t},
        {.kind = List, .use = "?List:2", .at = {320, kTop + 10, 218, 56}, .parent = t,
         .columns = columns({{"Type", "@s10"}, {"Number", "@s14"}})},
    };
    // The phone list starts at kTop + 10 and is 56 high, so it ends at kTop + 66 and the buttons
    // follow 2 lower. They end at kTop + 82, inside the group that is 86 high.
    updateButtons(c, ":2", t, 320, kTop + 68);
    // The contacts group repeats the phone group's layout 90 lower: list at kTop + 100 and buttons
    // at kTop + 158. It ends at kTop + 176, level with the name and address group on the left, so
    // a change of one height affects the others.
    c.push_back({.kind = Group, .use = "?Group3", .text = "Additional Contacts", .at = {314, kTop + 90, 230, 86},
                 .parent = t});
    c.push_back({.kind = List, .use = "?List", .at = {320, kTop + 100, 218, 56}, .parent = t,
                 .columns = columns({{"Full Name", "@s50"}, {"Phone", "@s14"}})});
    updateButtons(c, "", t, 320, kTop + 158);
    return c;
}

// Builds the 62 controls of the second page. The small lambdas cover the common shapes, and a
// control that differs from them, such as a hidden prompt, check or lookup button, is written out
// in full between their calls.
std::vector<ControlDecl> miscellaneousTab() {
    const std::string t = "?Tab:2";
    // The lambdas return a ControlDecl instead of pushing it, so that their calls can stand inside
    // the braced list below and keep the numbering order visible. The prompt takes the field's
    // name and appends ":Prompt", which ties the two by name.
    auto prompt = [&](const std::string& use, const char* text, int x, int y) {
        return ControlDecl{.kind = Prompt, .use = use + ":Prompt", .text = text, .at = {x, y, 76, 10}, .parent = t};
    };
    // Unlike the other lambdas this one accepts flags, which is how the subcontract account and
    // the retention rate are hidden. Their prompts need the long form, since the prompt lambda has
    // no such parameter.
    auto entry = [&](const std::string& use, const char* picture, int x, int y, int width,
                     rt::ControlFlag flags = None) {
        return ControlDecl{.kind = Entry, .use = use, .at = {x, y, width, 10}, .picture = picture, .flags = flags,
                           .parent = t};
    };
    auto check = [&](const std::string& use, const char* text, int x, int y) {
        return ControlDecl{.kind = Check, .use = use, .text = text, .at = {x, y, 160, 10}, .parent = t};
    };
    // The name is given in full because the lookup buttons follow no single pattern:
    // "?CallLookup:4" belongs to the credit card, "?CallLookupAPAccount" to the payables account
    // and "?CallLookup:3" to the co-payee.
    auto lookup = [&](const std::string& use, int x, int y) {
        return ControlDecl{.kind = Button, .use = use, .text = "...", .at = {x, y, 12, 10}, .parent = t,
                           .tip = "Select from a List"};
    };
    // The base line for both halves of the page, 34 with kTop at 24. Most rows are 12 apart, so
    // the credit limit at y + 24 lands on 58, and the last row on the left, at y + 210, ends at
    // 254, inside a group that reaches 260.
    const int y = kTop + 10;
    // Some fields come before their prompts here, such as "?DefaultPayType" and
    // "?APV:CustomerAccount", and the default account's entry is separated from its prompt by a
    // check box. The order is the numbering, so these should not be tidied into pairs. Radios name
    // their option as parent, not the tab, and their values are the letters or digits the option
    // chooses between.
    std::vector<ControlDecl> c{
        {.kind = Tab, .use = t, .text = "&Miscellaneous", .parent = "?CurrentTab"},
        {.kind = Group, .use = "?Group6", .text = "Miscellaneous", .at = {8, kTop, 270, 236}, .parent = t},
        prompt("?APV:Category", "Classification", 14, y),
        {.kind = Combo, .use = "?APV:Category", .at = {94, y, 120, 10}, .picture = "@s30", .flags = Capitalise,
         .parent = t},
        prompt("?APV:FederalID", "Federal ID Number", 14, y + 12),
        entry("?APV:FederalID", "@s15", 94, y + 12, 70),
        prompt("?APV:CreditLimit", "Credit Limit", 14, y + 24),
        entry("?APV:CreditLimit", "@n-21.2b", 94, y + 24, 70),
        prompt("?APV:DefaultCreditCard", "Default Credit Card", 14, y + 36),
        entry("?APV:DefaultCreditCard", "@s12", 94, y + 36, 60),
        lookup("?CallLookup:4", 156, y + 36),
        prompt("?APV:APAccount", "Accounts Payable", 14, y + 48),
        entry("?APV:APAccount", "@s12", 94, y + 48, 60),
        lookup("?CallLookupAPAccount", 156, y + 48),
        {.kind = Prompt, .use = "?APV:SPAccount:Prompt", .text = "Subcontracts Payable", .at = {14, y + 60, 76, 10},
         .flags = Hidden, .parent = t},
        entry("?APV:SPAccount", "@s12", 94, y + 60, 60, Hidden),
        {.kind = Button, .use = "?CallLookupSPAccount", .text = "...", .at = {156, y + 60, 12, 10}, .flags = Hidden,
         .parent = t, .tip = "Select from a List"},
        {.kind = Prompt, .use = "?APV:RetentionRate:Prompt", .text = "Default Retention Rate",
         .at = {14, y + 72, 76, 10}, .flags = Hidden, .parent = t},
        entry("?APV:RetentionRate", "@N7.2~%~b", 94, y + 72, 40, Hidden),
        {.kind = Option, .use = "?APV:Type", .at = {180, y + 60, 90, 26}, .flags = Hidden, .parent = t},
        {.kind = Radio, .use = "?APV:Type:Radio1", .text = "Vendor", .at = {184, y + 64, 80, 10},
         .parent = "?APV:Type", .value = "V"},
        {.kind = Radio, .use = "?APV:Type:Radio2", .text = "Subcontractor", .at = {184, y + 74, 80, 10},
         .parent = "?APV:Type", .value = "S"},
        {.kind = Button, .use = "?EFT", .text = "Setup Electronic Funds Transfer", .at = {14, y + 86, 120, 12},
         .parent = t},
        check("?APV:Active", "Vendor is Active", 14, y + 100),
        check("?APV:CoPayeeRequired", "Co Payee Required", 14, y + 112),
        entry("?APV:CoPayeeVendorID", "@n_5b", 94, y + 112, 30),
        lookup("?CallLookup:3", 126, y + 112),
        {.kind = String, .use = "?CoPayeeName", .at = {140, y + 112, 130, 10}, .picture = "@s40", .parent = t},
        check("?APV:HoldPayment", "Hold All Invoice Payments", 14, y + 124),
        check("?APV:MailingList", "Mailing List", 14, y + 136),
        check("?APV:SeparateChecks", "Print Separate Check for Each Invoice", 14, y + 148),
        check("?APV:LineItemCheckStub", "Print Trade Invoice Detail on Check Stub", 14, y + 160),
        {.kind = Check, .use = "?APV:PrintLienWaiver", .text = "Print Lien Waivers", .at = {14, y + 172, 160, 10},
         .flags = Hidden, .parent = t},
        prompt("?APV:DefaultTax", "Default Sales Tax Rate", 14, y + 186),
        entry("?APV:DefaultTax", "@n10.3~%~b", 94, y + 186, 50),
        {.kind = Prompt, .use = "?LOC:DefaultInvoiceType:Prompt", .text = "Preferred Invoice Type",
         .at = {14, y + 198, 76, 10}, .flags = Hidden, .parent = t},
        {.kind = DropList, .use = "?LOC:DefaultInvoiceType", .at = {94, y + 198, 100, 10}, .flags = Hidden,
         .parent = t, .from = "No Preference|Trade Invoice|Subcontract Invoice"},
        {.kind = DropList, .use = "?DefaultPayType", .at = {94, y + 210, 120, 10}, .parent = t,
         .from = "No Preference|Open|Paid by Handwritten Check|Paid by Credit Card"},
        {.kind = Prompt, .use = "?DefaultPayType:Prompt", .text = "Default Invoice Pay Type",
         .at = {14, y + 210, 76, 10}, .parent = t},
        {.kind = Group, .use = "?Group7", .text = "Customer Account", .at = {284, kTop, 260, 56}, .parent = t},
        entry("?APV:CustomerAccount", "@s30", 364, y, 120),
        prompt("?APV:CustomerAccount", "Account Number", 290, y),
        prompt("?APV:DefaultAccount", "Default G/L Account", 290, y + 12),
        check("?APV:AccountOnCheck", "Print Account Number on Check Face", 290, y + 24),
        entry("?APV:DefaultAccount", "@s12", 364, y + 12, 60),
        lookup("?CallLookup:5", 426, y + 12),
        {.kind = Group, .use = "?Group12", .text = "Doing Business As...", .at = {284, kTop + 60, 260, 56},
         .parent = t},
        check("?APV:DBA", "DBA Vendor", 290, y + 60),
        prompt("?APV:DBAName", "Name", 290, y + 72),
        entry("?APV:DBAName", "@s30", 364, y + 72, 120, Capitalise),
        {.kind = Prompt, .use = "?DBAVendorName:Prompt", .text = "doing business as", .at = {290, y + 84, 70, 10},
         .parent = t},
        {.kind = String, .use = "?DBAVendorName", .at = {364, y + 84, 170, 10}, .picture = "@s50", .parent = t},
        {.kind = Group, .use = "?Group13", .text = "Amounts Paid && 1099 Settings", .at = {284, kTop + 120, 260, 116},
         .parent = t},
        {.kind = Option, .use = "?APV:Print1099", .at = {290, y + 120, 90, 36}, .parent = t},
        {.kind = Radio, .use = "?APV:Print1099:Radio1", .text = "Don't Print 1099", .at = {294, y + 124, 80, 10},
         .parent = "?APV:Print1099", .value = "0"},
        {.kind = Radio, .use = "?APV:Print1099:Radio2", .text = "Print 1099-MISC", .at = {294, y + 134, 80, 10},
         .parent = "?APV:Print1099", .value = "1"},
        {.kind = Radio, .use = "?APV:Print1099:Radio3", .text = "Print 1099-INT", .at = {294, y + 144, 80, 10},
         .parent = "?APV:Print1099", .value = "2"},
        {.kind = Button, .use = "?Change:APHist", .text = "&Preview 1099", .at = {386, y + 122, 60, 14}, .parent = t},
        {.kind = List, .use = "?List:6", .at = {290, y + 160, 248, 40}, .parent = t,
         .columns = columns({{"Year", "@n_4"}, {"Amount Paid", "@n-21.2"}})},
    };
    // The suffix is ":7" although the list above is "?List:6", so one cannot be derived from the
    // other. The buttons at y + 202 start 2 below the list, which runs from y + 160 to y + 200.
    updateButtons(c, ":7", t, 290, y + 202);
    return c;
}

// Builds 25 controls: the tab, two blocks of seven from the lambda, and the fields particular to
// each block pushed straight after it. That interleaving sets the numbers, so the two lambda calls
// cannot be moved next to each other.
std::vector<ControlDecl> termsTab() {
    const std::string t = "?Tab:3";
    std::vector<ControlDecl> c{{.kind = Tab, .use = t, .text = "&Terms", .parent = "?CurrentTab"}};
    // The due terms and the discount terms are alike: description, days,
    // day-of-month or days-from-date, then their own fields.
    auto terms = [&](const char* group, const std::string& use, const std::string& prefix, int y) {
        c.push_back({.kind = Group, .use = use, .text = group, .at = {8, y, 536, 80}, .parent = t});
        c.push_back({.kind = Prompt, .use = "?APV:" + prefix + "Terms:Prompt", .text = "Terms Description",
                     .at = {14, y + 12, 70, 10}, .parent = t});
        c.push_back({.kind = Entry, .use = "?APV:" + prefix + "Terms", .at = {88, y + 12, 70, 10},
                     .picture = "@s15", .flags = Capitalise, .parent = t});
        c.push_back({.kind = Entry, .use = "?APV:" + prefix + "Days", .at = {162, y + 12, 16, 10}, .picture = "@n2b",
                     .parent = t});
        // The option's name is kept because it is used three ways: as the option's own use, as the
        // parent that joins the two radios into one choice, and as the stem of their names. The
        // choice is "D" for a day of the month or "N" for a number of days from the invoice date.
        const std::string option = "?APV:" + prefix + "Type";
        c.push_back({.kind = Option, .use = option, .at = {182, y + 8, 170, 26}, .parent = t});
        c.push_back({.kind = Radio, .use = option + ":Radio1", .text = "Day of Month", .at = {186, y + 12, 160, 10},
                     .parent = option, .value = "D"});
        c.push_back({.kind = Radio, .use = option + ":Radio2", .text = "Number of Days from Invoice Date",
                     .at = {186, y + 22, 160, 10}, .parent = option, .value = "N"});
    };
    // The group starts at kTop and is 80 high. The lambda fills its upper part, down to the second
    // radio, which ends 32 below the top; the float days at 38 and the cutoff at 52 go beneath.
    terms("Due Terms", "?Group4", "Due", kTop);
    c.push_back({.kind = Prompt, .use = "?APV:FloatDays:Prompt", .text = "Float Days", .at = {14, kTop + 38, 70, 10},
                 .parent = t});
    c.push_back({.kind = Spin, .use = "?APV:FloatDays", .at = {88, kTop + 38, 30, 10}, .picture = "@n3b",
                 .parent = t, .range = {0, 255}});
    // The range runs to 31 because the value is a day of the month, and it admits 0 as well. As
    // the note below tells the user, a cutoff of 25 would put an invoice dated the 26th into the
    // following month. The spin is pushed before its prompt, the reverse of the float days above,
    // and the order counts for the numbering.
    c.push_back({.kind = Spin, .use = "?APV:DueCutoff", .at = {88, kTop + 52, 30, 10}, .picture = "@n3b",
                 .parent = t, .range = {0, 31}});
    c.push_back({.kind = Prompt, .use = "?APV:DueCutoff:Prompt", .text = "Cutoff Date", .at = {14, kTop + 52, 70, 10},
                 .parent = t});
    c.push_back({.kind = Prompt, .use = "?DueCutoffNote",
                 .text = "Invoices with an invoice date higher than this day will receive a due date in the "
                         "following month.",
                 .at = {122, kTop + 52, 400, 20}, .parent = t});
    // The second block sits 86 lower, which leaves 6 between the groups. Its own fields are placed
    // from kTop, not from the group: 86 + 38 gives the rate's 124 and 86 + 52 the cutoff's 138.
    // Moving the group means moving those five controls too.
    terms("Discount Terms", "?Group5", "Discount", kTop + 86);
    c.push_back({.kind = Prompt, .use = "?APV:DiscountRate:Prompt", .text = "Default Discount Rate",
                 .at = {14, kTop + 124, 70, 10}, .parent = t});
    c.push_back({.kind = Entry, .use = "?APV:DiscountRate", .at = {88, kTop + 124, 30, 10}, .picture = "@n5.2b",
                 .parent = t});
    // This mirrors the due cutoff: the same range of 0 to 31, the spin ahead of its prompt, and a
    // note in the same place that speaks of the discount date instead of the due date.
    c.push_back({.kind = Spin, .use = "?APV:DiscountCutoff", .at = {88, kTop + 138, 30, 10}, .picture = "@n3b",
                 .parent = t, .range = {0, 31}});
    c.push_back({.kind = Prompt, .use = "?APV:DiscountCutoff:Prompt", .text = "Discount Cutoff Date",
                 .at = {14, kTop + 138, 70, 10}, .parent = t});
    c.push_back({.kind = Prompt, .use = "?DiscountCutoffNote",
                 .text = "Invoices with an invoice date higher than this day will receive a discount date in the "
                         "following month.",
                 .at = {122, kTop + 138, 400, 20}, .parent = t});
    return c;
}

// Builds 52 controls: the tab and its first group, six column headings, four coverage rows of
// nine, then the list of further documents and the two warning checks.
std::vector<ControlDecl> expirationsTab() {
    const std::string t = "?Tab:4";
    std::vector<ControlDecl> c{
        {.kind = Tab, .use = t, .text = "&Expirations", .parent = "?CurrentTab"},
        {.kind = Group, .use = "?InsuranceGroup", .text = "Insurance Coverages", .at = {8, kTop, 536, 76}, .parent = t},
    };
    // Counts the headings from 1, since it is raised before its first use. It serves both the name
    // and the position.
    int column = 0;
    for (const char* caption :
         {"On File", "Insurance Carrier", "Policy Number", "Expiration Date", "Coverage Amount", "Surcharge %"}) {
        // Members in a braced list are evaluated from left to right, so the increment in the name
        // has happened before the position reads the counter. The first heading is
        // "?CoveragePrompt1" at 16 + 70 = 86, above the "On File" checks, and the sixth stands at
        // 436. Placing the increment in a later member would shift the names against the
        // positions.
        c.push_back({.kind = Prompt, .use = "?CoveragePrompt" + std::to_string(++column), .text = caption,
                     .at = {16 + column * 70, kTop + 8, 70, 10}, .parent = t});
    }
    // The rows are 12 apart, at kTop + 20 to kTop + 56, and the last ends at kTop + 66, inside the
    // group 76 high. A fifth row would start at kTop + 68 and run out of the group, and its nine
    // controls would renumber those after it.
    coverageRow(c, "General Liability", "Liab", "?PopCalendar:2", kTop + 20);
    coverageRow(c, "Auto", "Auto", "?PopCalendar:4", kTop + 32);
    coverageRow(c, "Excess Liability", "ExLiab", "?PopCalendar:3", kTop + 44);
    coverageRow(c, "Workers Comp", "WComp", "?PopCalendar", kTop + 56);
    c.push_back({.kind = Group, .use = "?ExpGroup", .text = "Additional Expirations", .at = {8, kTop + 80, 536, 120},
                 .parent = t});
    // Here the buttons are pushed before the list they belong to, unlike on the first two pages.
    // On screen they are still below it, at kTop + 180, with the list ending at kTop + 176.
    updateButtons(c, ":3", t, 14, kTop + 180);
    // The alignment comes from the pictures: coverage and surcharge start with "@n" and go right,
    // while the two dates stay left with the text columns.
    c.push_back({.kind = List, .use = "?List:3", .at = {14, kTop + 90, 524, 86}, .parent = t,
                 .columns = columns({{"Document", "@s20"}, {"Carrier", "@s30"}, {"Policy Number", "@s20"},
                                       {"Effective", "@d1b"}, {"Expires", "@d1b"}, {"Coverage", "@n-21.2"},
                                       {"Surcharge", "@n-7.2~%~"}})});
    c.push_back({.kind = Group, .use = "?WarnGroup", .text = "Expiration Warnings", .at = {8, kTop + 204, 536, 34},
                 .parent = t});
    c.push_back({.kind = Check, .use = "?APV:WarnInvoice", .text = "Warn when Invoice Date exceeds Expiration Date",
                 .at = {14, kTop + 214, 220, 10}, .parent = t});
    c.push_back({.kind = Check, .use = "?APV:WarnAdvance", .text = "Warn 30 Days in Advance of Expiration",
                 .at = {14, kTop + 224, 220, 10}, .parent = t});
    return c;
}

// Builds 48 controls around fifteen user-defined fields. A field has three parts: an entry for its
// caption, an entry for its value and a string that shows the caption.
std::vector<ControlDecl> userDefinedTab() {
    const std::string t = "?Tab:5";
    std::vector<ControlDecl> c{
        {.kind = Tab, .use = t, .text = "&User Defined", .parent = "?CurrentTab"},
        {.kind = Group, .use = "?UDGroup", .at = {8, kTop, 536, 200}, .parent = t},
    };
    for (int k = 1; k <= 15; ++k) {
        // Line k lies 12 below the one before: the first is at kTop + 6 = 30 and the fifteenth at
        // 30 + 14 * 12 = 198, which ends at 208, inside the group that reaches 224.
        const int y = kTop + 6 + (k - 1) * 12;
        const std::string n = std::to_string(k);
        // The caption's entry starts hidden because a string of the same size occupies the same
        // place. Showing one of the pair calls for hiding the other, or they overlap.
        c.push_back({.kind = Entry, .use = "?USD:U" + n, .at = {14, y, 90, 10}, .picture = "@s20", .flags = Hidden,
                     .parent = t});
        // The vendor's value, not the caption. Within the page the pair for k takes places 2k + 1
        // and 2k + 2, so field 1 has 3 and 4 and field 15 has 31 and 32.
        c.push_back({.kind = Entry, .use = "?APV:UD" + n, .at = {110, y, 200, 10}, .picture = "@s40",
                     .parent = t});
    }
    // A second loop, not a third push in the first, because the fifteen strings follow all thirty
    // entries in the numbering, at places 33 to 47 of the page. The ":2" at the end sets a
    // string's name apart from the entry that carries the same caption.
    for (int k = 1; k <= 15; ++k)
        c.push_back({.kind = String, .use = "?USD:U" + std::to_string(k) + ":2",
                     .at = {14, kTop + 6 + (k - 1) * 12, 90, 10}, .picture = "@s20", .parent = t});
    c.push_back({.kind = Check, .use = "?EditUserDefined", .text = "Edit Prompts", .at = {14, kTop + 206, 80, 10},
                 .parent = t});
    return c;
}

// Builds the 27 controls of the invoice page. The inner sheet is a strip 14 high whose three tabs
// hold no controls; the list and the rest have "?Tab:6" as parent, so one list serves the three
// choices.
std::vector<ControlDecl> invoiceHistoryTab() {
    const std::string t = "?Tab:6";
    // The totals name their column in "under" by its place in "?Browse:2", counted from 1 and
    // including the headerless ones: the icon is 1, Amount 5, the two flag columns 6 and 7, Amt.
    // Paid 10 and Amt. Remaining 11. Inserting a column before any of these means correcting the
    // numbers in the three totals. The two flag columns carry group 1, and the list has a single
    // group heading, "Flags".
    std::vector<ControlDecl> c{
        {.kind = Tab, .use = t, .text = "Invoice &History", .parent = "?CurrentTab"},
        {.kind = Sheet, .use = "?Sheet2", .at = {8, kTop, 536, 14}, .parent = t},
        {.kind = Tab, .use = "?Tab:11", .text = "All Invoices", .parent = "?Sheet2"},
        {.kind = Tab, .use = "?Tab:12", .text = "Open and Ready to Pay Only", .parent = "?Sheet2"},
        {.kind = Tab, .use = "?Tab:13", .text = "Fully Paid Only", .parent = "?Sheet2"},
        {.kind = DropList, .use = "?SearchType", .at = {60, kTop + 18, 80, 10}, .parent = t,
         .from = "Invoice #|Description|Invoice Date|Amount|Paid Date|Check #|Amount Paid|Amount Remaining"},
        {.kind = Prompt, .use = "?SearchText:Prompt", .text = "Search for", .at = {14, kTop + 18, 44, 10},
         .parent = t},
        {.kind = List, .use = "?Browse:2", .at = {8, kTop + 32, 536, 150}, .parent = t,
         .columns = {{.width = 12, .picture = "@s1", .flags = rt::ColumnFlag::Icon},
                     {.header = "Invoice #", .width = 60, .picture = "@s30"},
                     {.header = "Description", .width = 100, .picture = "@s30"},
                     {.header = "Invoice Date", .width = 46, .picture = "@d1"},
                     {.header = "Amount", .width = 56, .align = Align::Right, .picture = "@n-21.2"},
                     {.width = 10, .picture = "@s1", .group = 1},
                     {.width = 10, .picture = "@s1", .group = 1},
                     {.header = "Paid Date", .width = 46, .picture = "@d1b"},
                     {.header = "Check #", .width = 40, .picture = "@s10"},
                     {.header = "Amt. Paid", .width = 56, .align = Align::Right, .picture = "@n-21.2"},
                     {.header = "Amt. Remaining", .width = 56, .align = Align::Right, .picture = "@n-21.2"}},
         .groups = {"Flags"}},
        {.kind = Prompt, .use = "?InvoiceJobLimit:Prompt", .text = "Job Limit", .at = {14, kTop + 186, 40, 10},
         .flags = Hidden, .parent = t},
        {.kind = Entry, .use = "?InvoiceJobLimit", .at = {56, kTop + 186, 50, 10}, .picture = "@s10",
         .flags = Hidden | Upper, .parent = t},
        {.kind = Button, .use = "?CallLookup:2", .text = "...", .at = {108, kTop + 186, 12, 10}, .flags = Hidden,
         .parent = t, .tip = "Select from a List"},
        {.kind = Image, .use = "?Image2", .text = "void.ico", .at = {130, kTop + 186, 10, 10}, .parent = t},
        {.kind = Prompt, .use = "?Prompt37", .text = "Invoice has been Voided", .at = {142, kTop + 186, 60, 10},
         .parent = t},
        {.kind = Prompt, .use = "?Prompt31", .text = "Totals:", .at = {203, kTop + 186, 22, 10}, .parent = t},
        {.kind = String, .use = "?InvoiceTotal", .at = {272, kTop + 186, 66, 10}, .picture = "@n-21.2", .parent = t,
         .under = {"?Browse:2", 5}},
        {.kind = Button, .use = "?SendTo", .text = "Send List Contents To...", .at = {14, kTop + 200, 100, 14},
         .parent = t},
        {.kind = Button, .use = "?ViewInvoice", .text = "&View Highlighted Invoice", .at = {118, kTop + 200, 100, 14},
         .parent = t},
        {.kind = Button, .use = "?PlaceHold", .text = "Place Hold on Highlighted Invoice",
         .at = {222, kTop + 200, 120, 14}, .parent = t},
        {.kind = Button, .use = "?ReleaseHold", .text = "Release Hold on Highlighted Invoice",
         .at = {346, kTop + 200, 120, 14}, .parent = t},
        {.kind = String, .use = "?PaidTotal", .at = {340, kTop + 186, 66, 10}, .picture = "@n-21.2", .parent = t,
         .under = {"?Browse:2", 10}},
        {.kind = String, .use = "?RemainingTotal", .at = {408, kTop + 186, 66, 10}, .picture = "@n-21.2",
         .parent = t, .under = {"?Browse:2", 11}},
        {.kind = TextBox, .use = "?FlagsLegend",
         .text = "* Flags Legend:  \nInvoice Type ('T'rade  'S'ubcontract  'R'etention Payment)      \n"
                 "Pay Status ('O'pen  'R'eady to Pay  'P'aid)",
         .at = {14, kTop + 216, 400, 24}, .flags = ReadOnly, .parent = t},
        {.kind = Entry, .use = "?SearchText", .at = {144, kTop + 18, 90, 10}, .picture = "@s20", .parent = t},
        {.kind = Spin, .use = "?SearchDate", .at = {144, kTop + 18, 56, 10}, .picture = "@d1b", .flags = Hidden,
         .parent = t, .range = {0, 109211}},
        {.kind = Button, .use = "?PopCalendar:SearchDate", .text = "...", .at = {202, kTop + 18, 12, 10},
         .flags = Hidden, .parent = t, .tip = "Select a Date"},
        {.kind = Entry, .use = "?SearchAmount", .at = {144, kTop + 18, 70, 10}, .picture = "@n-21.2b",
         .flags = Hidden, .parent = t},
        {.kind = Button, .use = "?Search", .text = "Search", .at = {238, kTop + 17, 30, 12}, .parent = t},
    };
    // The text, date and amount search fields share one place, at 144 and kTop + 18, and start
    // with the text entry shown and the other two hidden. Showing another kind means hiding the
    // current one, and the calendar button goes with the date. The choices of "?SearchType" stand
    // in the order of the list's eight headed columns, which a new column should respect.
    return c;
}

// Builds the last four pages in one go, 36 controls: purchase orders with 10, remit addresses with
// 9, attachments with 6 and notes with 11. As several tabs are involved, the parent is spelled out
// on each control, and a copied line needs its tab checked.
std::vector<ControlDecl> otherTabs() {
    // One braced list is returned, so updateButtons cannot be used and the Insert, Change and
    // Delete buttons are written by hand. On the attachments page Change precedes Insert in the
    // numbering although it stands to its right. The purchase order search overlays its text, date
    // and amount fields just as the invoice search does, and its six choices match the six columns
    // in order.
    return {
        {.kind = Tab, .use = "?Tab:7", .text = "&Purchase Order History", .parent = "?CurrentTab"},
        {.kind = List, .use = "?POList", .at = {8, kTop + 18, 536, 180}, .parent = "?Tab:7",
         .columns = columns({{"PO Number", "@s15"}, {"Issue Date", "@d1b"}, {"Job ID", "@s10"},
                             {"Original Amount", "@n-21.2"}, {"Reconciled Amount", "@n-21.2"},
                             {"Remaining Amount", "@n-21.2"}})},
        {.kind = Button, .use = "?ViewPO", .text = "View Highlighted PO", .at = {8, kTop + 202, 90, 14},
         .parent = "?Tab:7"},
        {.kind = Entry, .use = "?LOC:POSearchString", .at = {144, kTop + 4, 90, 10}, .picture = "@s20",
         .parent = "?Tab:7"},
        {.kind = DropList, .use = "?LOC:POSearchType", .at = {60, kTop + 4, 80, 10}, .parent = "?Tab:7",
         .from = "PO Number|Issue Date|Job ID|Original Amount|Reconciled Amount|Remaining Amount"},
        {.kind = Prompt, .use = "?LOC:POSearchString:Prompt", .text = "Search for", .at = {14, kTop + 4, 44, 10},
         .parent = "?Tab:7"},
        {.kind = Button, .use = "?POSearchButton", .text = "Search", .at = {238, kTop + 3, 30, 12},
         .parent = "?Tab:7"},
        {.kind = Spin, .use = "?LOC:POSearchDate", .at = {144, kTop + 4, 56, 10}, .picture = "@d1b", .flags = Hidden,
         .parent = "?Tab:7", .range = {0, 109211}},
        {.kind = Button, .use = "?PopCalendar:POSearchDate", .text = "...", .at = {202, kTop + 4, 12, 10},
         .flags = Hidden, .parent = "?Tab:7", .tip = "Select a Date"},
        {.kind = Entry, .use = "?LOC:POSearchAmount", .at = {144, kTop + 4, 70, 10}, .picture = "@n-21.2b",
         .flags = Hidden, .parent = "?Tab:7"},

        {.kind = Tab, .use = "?Tab:8", .text = "&Remit To", .parent = "?CurrentTab"},
        {.kind = Option, .use = "?RemitOption", .at = {8, kTop, 300, 26}, .parent = "?Tab:8"},
        {.kind = Radio, .use = "?RemitOption:Radio1", .text = "Default to main Vendor Address",
         .at = {12, kTop + 4, 200, 10}, .parent = "?RemitOption", .value = "0"},
        {.kind = Radio, .use = "?RemitOption:Radio2", .text = "Default to one of the addresses below",
         .at = {12, kTop + 14, 200, 10}, .parent = "?RemitOption", .value = "1"},
        {.kind = List, .use = "?List:5", .at = {8, kTop + 30, 536, 160}, .parent = "?Tab:8",
         // The default's mark wide enough for its header.
         .columns = [] {
             // The lambda is called on the spot, because columns() takes no widths and the list
             // needs one changed before it goes into the declaration.
             std::vector<ColumnDecl> remits = columns({{"Default", ""}, {"Name", "@s40"}, {"Address", "@s40"},
                                                       {"City", "@s25"}, {"St", "@s2"}, {"Zip", "@s10"}});
             // Index 0 is the Default column, so a column put in front of it would receive this
             // width instead.
             remits[0].width = 22;
             return remits;
         }()},
        {.kind = Button, .use = "?RemitToDefault", .text = "Set as Default", .at = {8, kTop + 194, 60, 14},
         .parent = "?Tab:8"},
        {.kind = Button, .use = "?Insert:5", .text = "&Insert", .at = {72, kTop + 194, 42, 14}, .parent = "?Tab:8"},
        {.kind = Button, .use = "?Change:5", .text = "&Change", .at = {116, kTop + 194, 42, 14}, .parent = "?Tab:8"},
        {.kind = Button, .use = "?Delete:5", .text = "&Delete", .at = {160, kTop + 194, 42, 14}, .parent = "?Tab:8"},

        {.kind = Tab, .use = "?Tab:9", .text = "Attachments", .parent = "?CurrentTab"},
        {.kind = List, .use = "?ImageList", .at = {8, kTop, 200, 190}, .parent = "?Tab:9",
         .columns = columns({{"Caption", "@s50"}, {"Type", "@s10"}})},
        {.kind = Image, .use = "?Image", .at = {212, kTop, 332, 190}, .parent = "?Tab:9"},
        {.kind = Button, .use = "?Change:6", .text = "&Change", .at = {52, kTop + 194, 42, 14}, .parent = "?Tab:9"},
        {.kind = Button, .use = "?InsertImage", .text = "&Insert", .at = {8, kTop + 194, 42, 14}, .parent = "?Tab:9"},
        {.kind = Button, .use = "?DeleteImage", .text = "&Delete", .at = {96, kTop + 194, 42, 14},
         .parent = "?Tab:9"},

        {.kind = Tab, .use = "?Tab:10", .text = "&Notes", .parent = "?CurrentTab"},
        {.kind = Group, .use = "?Group8", .at = {8, kTop, 536, 216}, .parent = "?Tab:10"},
        {.kind = List, .use = "?List:4", .at = {14, kTop + 8, 524, 176}, .parent = "?Tab:10",
         .columns = columns({{"", ""}, {"", ""}, {"Date", "@d1"}, {"Subject", "@s20"}, {"Note", "@s255"}})},
        {.kind = Button, .use = "?SendTo:2", .text = "Send List Contents To...", .at = {14, kTop + 188, 90, 14},
         .parent = "?Tab:10"},
        {.kind = Button, .use = "?Insert:4", .text = "&Insert", .at = {108, kTop + 188, 42, 14}, .parent = "?Tab:10",
         .tip = "Add a Vendor Note"},
        {.kind = Button, .use = "?Change:4", .text = "&Change", .at = {152, kTop + 188, 42, 14}, .parent = "?Tab:10",
         .tip = "Make Changes to Highlighted Vendor Note"},
        {.kind = Button, .use = "?Delete:4", .text = "&Delete", .at = {196, kTop + 188, 42, 14}, .parent = "?Tab:10",
         .tip = "Delete Highlighted Vendor Note"},
        {.kind = Button, .use = "?Tag", .text = "&Tag", .at = {250, kTop + 188, 36, 14}, .parent = "?Tab:10"},
        {.kind = Button, .use = "?Print", .text = "Print", .at = {288, kTop + 188, 36, 14}, .parent = "?Tab:10"},
        {.kind = Button, .use = "?TagAll", .text = "Tag &all", .at = {326, kTop + 188, 36, 14}, .parent = "?Tab:10"},
        {.kind = Button, .use = "?UntagAll", .text = "&Untag all", .at = {364, kTop + 188, 40, 14},
         .parent = "?Tab:10"},
    };
}

}  // namespace

// Hands out one shared declaration that cannot be changed through the reference. It is built on
// the first call, and the language makes that initialisation happen once even if threads call
// together; later calls return the same object, which lives until the program ends.
const rt::WindowDecl& UpdateAPVendorWindow() {
    // Building inside a lambda that is called at once lets the finished object be const although
    // its control list is put together step by step.
    static const rt::WindowDecl decl = [] {
        // The title string and the sheet take the first two places, ahead of the pages. The
        // sheet's name is the parent given by the ten page tabs, so renaming it means changing
        // those as well.
        std::vector<ControlDecl> c{
            {.kind = String, .use = "?TabTitle", .at = {12, 4, 300, 12}, .picture = "@s30", .flags = Hidden},
            {.kind = Sheet, .use = "?CurrentTab", .at = {4, 4, 552, 268}},
        };
        // The order of the builders is the order of the numbers: 41, 62, 25, 52, 48, 27 and 36
        // controls come to 291, and with the two above and the eight below to 301. A control added
        // to one page shifts the pages after it. The builders can share this list because they
        // have the same signature, without parameters.
        for (auto part : {generalTab, miscellaneousTab, termsTab, expirationsTab, userDefinedTab, invoiceHistoryTab,
                          otherTabs})
            for (ControlDecl& control : part()) c.push_back(std::move(control));
        // The controls around the sheet come last in the numbering, even the title panel, which
        // lies at the top behind the place of the title string. The panel, the legend, Back and
        // Next start hidden, as the title string does, while the Wizard check, OK, Cancel and Help
        // are visible from the start.
        std::vector<ControlDecl> bottom{
            {.kind = Panel, .use = "?TabTitlePanel", .at = {4, 2, 552, 16}, .flags = Hidden},
            {.kind = Check, .use = "?EntryWizard", .text = "Wizard", .at = {8, 280, 40, 10}},
            {.kind = Prompt, .use = "?RequiredFieldLegend", .text = "* Required Entry", .at = {56, 280, 70, 10},
             .flags = Hidden},
            {.kind = Button, .use = "?Back", .text = "< &Back", .at = {290, 278, 50, 14}, .flags = Hidden},
            {.kind = Button, .use = "?Next", .text = "&Next >>", .at = {342, 278, 50, 14}, .flags = Hidden},
            {.kind = Button, .use = "?OK", .text = "&OK", .at = {398, 278, 50, 14}, .flags = DefaultButton},
            {.kind = Button, .use = "?Cancel", .text = "&Cancel", .at = {450, 278, 50, 14}},
            {.kind = Button, .use = "?Help", .text = "&Help", .at = {502, 278, 50, 14}},
        };
        // The elements are moved, not copied, since the vector is dropped afterwards.
        for (ControlDecl& control : bottom) c.push_back(std::move(control));
        // The size has to hold what was placed above: the sheet ends at 556 of 560 across, and the
        // bottom buttons at 292 of 296 down. The control vector is moved in, so c must not be used
        // after this point.
        return rt::WindowDecl{.title = "Accounts Payable Vendors",
                              .procedure = "UpdateAPVendor",
                              .icon = "Ap.ico",
                              .help = "UpdateAPVendor",
                              .font = {.name = "Segoe UI", .size = 9},
                              .at = {0, 0, 560, 296},
                              .drop = {"~FILE"},
                              .controls = std::move(c)};
    }();
    return decl;
}

}  // namespace vlmap
