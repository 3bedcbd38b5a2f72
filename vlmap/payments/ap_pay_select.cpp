// APPaySelect: the payment selection window over the candidate list.

#include "vlmap/frame/company_record.h"
#include "vlmap/payments/ap_pay_select.h"

#include <string>
#include <vector>

#include "runtime/files.h"
#include "runtime/ini.h"
#include "runtime/picture.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "runtime/window/keys.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/report_files.h"
#include "suite/data/send_to.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "suite/misc/viewers.h"
#include "vlmap/checkrun/services.h"
#include "vlmap/frame/module_window.h"
#include "vlmap/frame/print_menu.h"
#include "vlmap/payments/ap_pay_select_routines.h"
#include "vlmap/payments/get_handcheck_info.h"
#include "vlmap/payments/pay_limits.h"
#include "vlmap/payments/payment_rows.h"
#include "vlmap/payments/payment_values.h"
#include "vlmap/payments/select_transaction.h"
#include "vlmap/payments/update_ap_pay_select.h"
#include "vlmap/frame/user_settings.h"
#include "vlmap/procedures.h"

namespace vlmap {
namespace {

using cl::Level;

constexpr const char* kList = "?BROWSE:1";
constexpr const char* kListingReport = "Pay Select Listing";

// Built once by a lambda, which keeps the using-declarations and the helpers out of the namespace.
// Column order is a contract: show() adds its cells in this order, and the totals name columns by
// number counted from 1, so .under = {kList, 14} is "Selected" and 11 is "Open Amt.". The three
// search entries share one position, as do the two prompts about limits, so only one of each set
// should be visible at a time.
const rt::WindowDecl kPaySelectWindow = [] {
    using enum rt::ControlKind;
    using enum rt::ColumnFlag;
    using rt::Align;
    const rt::WindowFont red{.colour = rt::rgb(255, 0, 0)};
    const rt::WindowFont green{.colour = rt::rgb(0, 128, 0)};
    const rt::WindowFont blue{.colour = rt::rgb(0, 0, 255)};
    // Gives the text columns their colours and resizing in one place; the two icon columns are
    // spelled out because they need the Icon flag instead. A group of 0 leaves a column ungrouped,
    // while 1 and 2 are "Vendor" and "Dates" in the list's groups.
    auto column = [](const char* header, int width, const char* picture, Align align = Align::Left, int group = 0) {
        return rt::ColumnDecl{.header = header, .width = width, .align = align, .picture = picture,
                              .flags = Colours | Resizable, .group = group};
    };
    return rt::WindowDecl{
        .title = "Invoice Payment Selection",
        .procedure = "APPaySelect",
        .icon = "ap.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 560, 330},
        .controls = {
            {.kind = Prompt, .use = "?ONHOLDPROMPT", .text = "On Hold", .at = {8, 8, 40, 10}, .font = red},
            {.kind = Prompt, .use = "?SEARCHTYPE:Prompt", .text = "Search for:", .at = {120, 8, 40, 10}},
            {.kind = DropList, .use = "?SEARCHTYPE", .at = {162, 7, 80, 11},
             .from = "Record Number|Vendor Name|Invoice Number|Open Amount"},
            {.kind = Entry, .use = "?STRINGSEARCHFIELD", .at = {248, 7, 80, 11}, .picture = "@s15",
             .flags = rt::ControlFlag::Hidden},
            {.kind = Entry, .use = "?AMOUNTSEARCHFIELD", .at = {248, 7, 80, 11}, .picture = "@n-15.2b",
             .flags = rt::ControlFlag::Hidden},
            {.kind = Entry, .use = "?NUMERICSEARCHFIELD", .at = {248, 7, 80, 11}, .picture = "@n_13b"},
            {.kind = List, .use = kList, .at = {8, 22, 544, 190},
             .columns = {{.header = "", .width = 12, .flags = Icon | Colours},
                         column("Rec", 28, "@n_8", Align::Right, 1),
                         column("ID", 28, "@n_6", Align::Right, 1),
                         column("Name", 82, "@s30", Align::Left, 1),
                         {.header = "", .width = 12, .flags = Icon | Colours},
                         column("Invoice #", 54, "@s30"),
                         column("Invoice", 38, "@d1", Align::Right, 2),
                         column("Due", 38, "@d1", Align::Right, 2),
                         column("Discount", 38, "@d1", Align::Right, 2),
                         column("Job", 32, "@s10"),
                         column("Open Amt.", 46, "@n-15.2", Align::Right),
                         column("Open Ret.", 40, "@n-15.2", Align::Right),
                         column("Discount", 36, "@n-15.2", Align::Right),
                         column("Selected", 46, "@n-15.2", Align::Right)},
             .groups = {"Vendor", "Dates"},
             .alerts = {rt::keys::MouseLeft, rt::keys::MouseLeft | rt::keys::Shift, rt::keys::MouseRight,
                        rt::keys::MouseLeft2, rt::keys::Space}},
            {.kind = Button, .use = "?SENDTO", .at = {530, 6, 14, 14}, .tip = "Send List Contents To...",
             .icon = "sendto.ico"},
            {.kind = Group, .use = "?HIGHLIGHTEDGROUP", .text = "Highlighted Invoice", .at = {8, 216, 270, 34}},
            {.kind = Button, .use = "?PAYINFULLBUTTON", .text = "&Select", .at = {14, 228, 40, 14},
             .parent = "?HIGHLIGHTEDGROUP"},
            {.kind = Button, .use = "?DESELECTBUTTON", .text = "&Deselect", .at = {56, 228, 40, 14},
             .parent = "?HIGHLIGHTEDGROUP"},
            {.kind = Button, .use = "?SELECTHANDCHECK", .text = "&Handcheck/Credit Card", .at = {98, 228, 70, 14},
             .parent = "?HIGHLIGHTEDGROUP"},
            {.kind = Button, .use = "?EFT", .text = "E&FT", .at = {170, 228, 20, 14}, .parent = "?HIGHLIGHTEDGROUP"},
            {.kind = Button, .use = "?CHANGE", .text = "&Partial Payments / Other Options", .at = {192, 228, 84, 14},
             .parent = "?HIGHLIGHTEDGROUP"},
            {.kind = Group, .use = "?DISPLAYEDGROUP", .text = "Displayed Invoices", .at = {284, 216, 200, 34}},
            {.kind = Button, .use = "?PAYALLBUTTON", .text = "Select &All", .at = {290, 228, 44, 14},
             .parent = "?DISPLAYEDGROUP"},
            {.kind = Button, .use = "?DESELECTALLBUTTON", .text = "D&eselect All", .at = {336, 228, 46, 14},
             .parent = "?DISPLAYEDGROUP"},
            {.kind = Button, .use = "?CHANGELIMITSBUTTON", .text = "&Change Limits", .at = {384, 228, 48, 14},
             .parent = "?DISPLAYEDGROUP"},
            {.kind = Button, .use = "?CLEARLIMITSBUTTON", .text = "C&lear Limits", .at = {434, 228, 46, 14},
             .parent = "?DISPLAYEDGROUP"},
            {.kind = Prompt, .use = "?ALLRECORDSPROMPT", .text = "Browse Includes All Open Invoices",
             .at = {8, 256, 200, 10}},
            {.kind = Prompt, .use = "?RECORDSLIMITEDPROMPT",
             .text = "Records Have Been Limited Using Change Limits Button", .at = {8, 256, 200, 10},
             .flags = rt::ControlFlag::Hidden},
            {.kind = String, .use = "?TOTALSELECTED", .at = {480, 256, 72, 10}, .picture = "@n-21.2",
             .under = {kList, 14}},
            {.kind = Button, .use = "?PRINTCHECKS", .text = "Print Checks/Post Hand Payments Now",
             .at = {8, 290, 130, 14}},
            {.kind = Prompt, .use = "?PARTIALPROMPT", .text = "*Partially Paid", .at = {60, 8, 50, 10}},
            {.kind = Button, .use = "?PRINTLISTING", .text = "Print Ready to Pay List", .at = {142, 290, 90, 14},
             .alerts = {rt::keys::MouseRight}},
            {.kind = Button, .use = "?TRAINING", .at = {236, 290, 14, 14}, .tip = "Play training video",
             .icon = "training.ico"},
            {.kind = Button, .use = "?CLOSE", .text = "Close", .at = {460, 310, 44, 14}},
            {.kind = Button, .use = "?HELP", .text = "Help", .at = {508, 310, 44, 14}},
            {.kind = Check, .use = "?FORCEDISCOUNT", .text = "Take Discounts Regardless of Expiration Date",
             .at = {8, 272, 170, 10}},
            {.kind = Button, .use = "?VIEW", .text = "&View Detail for Highlighted Invoice", .at = {254, 290, 120, 14}},
            {.kind = Prompt, .use = "?OVERDUEPROMPT", .text = "Overdue", .at = {340, 8, 40, 10}, .font = green},
            {.kind = Prompt, .use = "?PROMPT10DAYS", .text = "Due Next 10 Days", .at = {380, 8, 60, 10},
             .font = blue},
            {.kind = Check, .use = "?COLORCODING", .text = "Color code by due date", .at = {444, 8, 84, 10}},
            {.kind = String, .use = "?TOTALOPENRET", .at = {330, 256, 60, 10}, .picture = "@n-21.2",
             .under = {kList, 12}},
            {.kind = String, .use = "?TOTALOPENAMOUNT", .at = {270, 256, 60, 10}, .picture = "@n-21.2",
             .under = {kList, 11}},
            {.kind = String, .use = "?TOTALAVAILABLEDISCOUNT", .at = {400, 256, 60, 10}, .picture = "@n-21.2",
             .under = {kList, 13}},
        }};
}();

// Runs the window over state_, which holds the rows, totals, sort order and highlight shared with
// the payment routines. A command on one invoice takes the highlighted row, reads its invoice into
// the global API buffer, lets a routine change the selection, refreshes the row and then calls
// show(), which copies the state to the screen. Commands that can change which rows belong in the
// list build it anew and sort it. Hand payment details travel through global variables, so they
// are cleared or filled before a selection uses them.
class PaySelectWindow : public ModuleWindow {
public:
    PaySelectWindow()
        : ModuleWindow(kPaySelectWindow, {.enterAsTab = true,
                                          .enterTabExcluded = {"?CLOSE"},
                                          .toolbar = false,
                                          .helpTopic = "html/AP_Select_Invoices.htm",
                                          .autoEntry = {"?STRINGSEARCHFIELD"},
                                          .autoSizeLists = {kList}}) {
        files.Add(Access.APINV);
        files.Add(Access.APDETAIL);
        files.Add(Access.APINVPMT);
        files.Add(Access.APDETPMT);
        files.Add(Access.APINVALIAS);
        files.Add(Access.APVENDOR);
        files.Add(Access.APVENDORALIAS);
        files.Add(Access.APLIMITS);
        files.Add(Access.LIMLIST);
        files.Add(Access.PRDDEP);
        files.Add(Access.SYSTEMS);
        files.Add(Access.USERLOG);
        files.Add(Access.JCCOST);
        files.Add(Access.EXPIRE);
        files.Add(Access.NOTES);
    }

    // Deals with the list's mouse and keyboard before the standard handling. An alerted key
    // arrives twice: first as PreAlertKey, where it is decided whether the list may also act on
    // it, then as AlertKey, where the command runs.
    Level TakeFieldEvent() override {
        const rt::Event& e = window.event();
        if (e.control == control(kList) && e.code == rt::ev::PreAlertKey) {
            const int key = window.keyCode();
            // A click on a row highlights it as it always does; a header click only sorts.
            if ((key == rt::keys::MouseLeft || key == (rt::keys::MouseLeft | rt::keys::Shift) ||
                 key == rt::keys::MouseLeft2) &&
                window.mouse().row > 0)
                window.keepKeyAction();
            // The early return keeps the pre-alert event from the handling below. Keys not let
            // through above, such as Space and the right button, have their effect only through
            // takeListKey().
            return Level::Notify;
        }
        if (e.control == control(kList) && e.code == rt::ev::AlertKey) takeListKey(window.keyCode());
        if (e.control == control("?PRINTLISTING") && e.code == rt::ev::AlertKey &&
            window.keyCode() == rt::keys::MouseRight)
            listingMenu();
        if (e.control == control(kList) && e.code == rt::ev::NewSelection) {
            // A Shift+click ends a range: the row it starts from stays.
            if (window.keyCode() != (rt::keys::MouseLeft | rt::keys::Shift)) state_.LastClickedRow = window.mouse().row;
            state_.list.highlighted = window.choice(control(kList));
        }
        return WindowManager::TakeFieldEvent();
    }

protected:
    Level SetUp() override {
        // The totals and the colour flag are bound to the list state itself, so routines that
        // change them need no separate copy to the controls, only a display. The search fields and
        // the discount flag are members that the handlers read.
        window.bind("?SEARCHTYPE", searchType_);
        window.bind("?STRINGSEARCHFIELD", stringSearch_);
        window.bind("?AMOUNTSEARCHFIELD", amountSearch_);
        window.bind("?NUMERICSEARCHFIELD", numericSearch_);
        window.bind("?FORCEDISCOUNT", forceDiscount_);
        window.bind("?COLORCODING", state_.list.ColorCoding);
        window.bind("?TOTALSELECTED", state_.list.TotalSelected);
        window.bind("?TOTALOPENAMOUNT", state_.list.TotalOpenAmount);
        window.bind("?TOTALOPENRET", state_.list.TotalOpenRet);
        window.bind("?TOTALAVAILABLEDISCOUNT", state_.list.TotalAvailableDiscount);
        return Level::Benign;
    }

    void WindowOpened() override {
        resizer.SetStrategy(control(kList), {.width = cl::ResizeSize::Stretch, .height = cl::ResizeSize::Stretch});
        for (const char* use : {"?HIGHLIGHTEDGROUP", "?DISPLAYEDGROUP", "?ALLRECORDSPROMPT", "?RECORDSLIMITEDPROMPT",
                                "?TOTALSELECTED", "?TOTALOPENAMOUNT", "?TOTALOPENRET", "?TOTALAVAILABLEDISCOUNT",
                                "?PARTIALPROMPT", "?FORCEDISCOUNT", "?PRINTCHECKS", "?PRINTLISTING", "?TRAINING",
                                "?VIEW", "?CLOSE", "?HELP"})
            resizer.SetStrategy(control(use), {.y = cl::ResizePos::FixFar});
        // The icon numbers in SQFLAG_ICON and SQVENDOREFT_ICON refer to this list, so its order
        // must match the code that sets them.
        list().icons = {"~Checkoff.ico", "~Partial.ico", "~Full.ico", "~eft.ico"};
    }

    void Ready() override {
        state_.list.jobCost = GENERIC() == 0;
        ReadCompanyRecord({}, OnNoCompany::Keep);
        forceDiscount_ = ForceDiscount();
        state_.list.ColorCoding = readColorCoding();
        showLegends();
        searchType_ = "Record Number";
        showSearchField();
        // Marks of ended runs are released before the build so that the rows are read without
        // them.
        ReleaseEndedRunsMarks();
        BuildPaySelectList(state_.list);
        // The first order is set up as if the user had clicked the vendor name header, so opening
        // and clicking go through the same sort.
        state_.list.HeaderClickColumn = ColVendorName;
        state_.list.HeaderClickKind = "MouseLeft";
        SortPaySelectList(state_.list);
        show();
        window.select(control("?NUMERICSEARCHFIELD"));
    }

    // Ties each control to its handler. Commands on one invoice have their own methods, while the
    // EFT and All buttons hand a routine to overMany(), whose flag tells whether the focus moves
    // afterwards.
    std::vector<OnAccepted> Accepted() override {
        return {{"?SEARCHTYPE", [this] { showSearchField(); }},
                {"?STRINGSEARCHFIELD", [this] { textSearch(); }},
                {"?NUMERICSEARCHFIELD", [this] { numberSearch(); }},
                {"?AMOUNTSEARCHFIELD", [this] { amountSearch(); }},
                {"?PAYINFULLBUTTON", [this] { select(); }},
                {"?DESELECTBUTTON", [this] { deselect(); }},
                {"?SELECTHANDCHECK", [this] { handCheck(); }},
                {"?EFT", [this] { overMany(SelectByEft, true); }},
                {"?CHANGE", [this] { partialPayment(); }},
                {"?PAYALLBUTTON", [this] { overMany(SelectAllInvoices, false); }},
                {"?DESELECTALLBUTTON", [this] { overMany(DeselectAllInvoices, false); }},
                {"?CHANGELIMITSBUTTON", [this] { changeLimits(); }},
                {"?CLEARLIMITSBUTTON", [this] { clearLimits(); }},
                {"?PRINTCHECKS", [this] { printChecks(); }},
                {"?PRINTLISTING", [this] { printListing(); }},
                {"?VIEW", [this] { viewDetail(); }},
                {"?SENDTO", [this] { sendList(); }},
                {"?TRAINING", [this] { training(); }},
                {"?HELP", [this] { pressHelp(); }},
                {"?FORCEDISCOUNT", [this] { ForceDiscount = forceDiscount_; }},
                {"?COLORCODING", [this] { colorCoding(); }},
                {"?CLOSE", [this] { SetResponse(cl::RequestCompleted); }}};
    }

    // Only reminds: it returns nothing, so it cannot hold the window open. A count of 0 gives no
    // message, 1 the singular text and 2 or more the plural. A bar in the text starts a new line.
    void Closing() override {
        const int pending = CountPendingHandPayments();
        if (pending == 1) {
            rt::BEEP();
            rt::MESSAGE("You have selected an invoice for payment by HandCheck or Credit Card.|This process is not "
                        "complete until this payment is posted.  This can be|accomplished through the 'Print Checks "
                        "/ Post Hand Payments' option|in the Accounts Payable menu.",
                        "HandCheck Reminder", rt::Icon::Exclamation);
        } else if (pending > 1) {
            rt::BEEP();
            rt::MESSAGE("You have selected invoices for payment by HandCheck or Credit Card.|This process is not "
                        "complete until these payments are posted.  This|can be accomplished through the 'Print "
                        "Checks / Post Hand Payments'| option in the Accounts Payable menu.",
                        "HandCheck Reminder", rt::Icon::Exclamation);
        }
        SaveSetting("VYSetup.ini", "PaySelectColorCoding", std::to_string(state_.list.ColorCoding));
    }

private:
    rt::ListBox& list() { return window.control(kList).list(); }

    // A missing setting counts as "1", so colours are on at first; any stored text other than "1"
    // turns them off.
    static uint8_t readColorCoding() {
        return rt::CLIP(ReadSetting("VYSetup.ini", "PaySelectColorCoding", "1")) == "1" ? 1 : 0;
    }

    // ---- The list on the screen ----------------------------------------------

    // The rows, headers, highlight, prompts and totals as the state holds them.
    void show() {
        // All rows are rebuilt on each call rather than patched, so a command needs only to change
        // the state. The highlight is restored from the state too, which is why highlighted()
        // stores it there first.
        rt::ListBox& shown = list();
        shown.rows.clear();
        for (PaySelectRow& row : state_.list.rows) {
            rt::ListRow cells;
            // The number of cells so far serves as the column index, both for the colours here and
            // for the picture in formatted(). An added, dropped or moved call therefore shifts the
            // colours and formats of the cells after it.
            auto add = [&](std::string text, int icon = 0) {
                const CellColours& c = row.colours[cells.size()];
                cells.push_back({std::move(text), icon, c.fg, c.bg, c.selectedFg, c.selectedBg});
            };
            // Runs before add() pushes the cell, so the size still points at the column being
            // filled: with ten cells present, the open amount takes the picture at index 10, the
            // eleventh column.
            auto formatted = [&](const auto& value) {
                return rt::format(value, rt::Picture::parse(shown.columns[cells.size()].picture));
            };
            add("", row.SQFLAG_ICON);
            add(formatted((long long)row.SQINVOICEID));
            add(formatted((long long)row.SQVENDORID));
            add(row.SQVENDORNAME.str());
            add("", row.SQVENDOREFT_ICON);
            add(row.SQINVOICENO.str());
            add(formatted((long long)row.SQINVOICEDATE));
            add(formatted((long long)row.SQDUEDATE));
            add(formatted((long long)row.SQDISCOUNTDATE));
            add(row.SQJOBID.str());
            add(formatted(rt::Decimal(row.SQOPENAMOUNT)));
            add(formatted(rt::Decimal(row.SQOPENRETENTION)));
            add(formatted(rt::Decimal(row.SQAVAILABLEDISCOUNT)));
            add(formatted(rt::Decimal(row.SQAMOUNTSELECTED)));
            shown.rows.push_back(std::move(cells));
        }
        // Headers come from the state, so a text changed there reaches the screen. Columns count
        // from 1 and the arrays from 0, hence the subtraction.
        for (int column = 1; column <= kPaySelectColumns; ++column)
            shown.columns[std::size_t(column - 1)].header = state_.list.headers[std::size_t(column - 1)];
        shown.selected = state_.list.highlighted;
        window.control("?ALLRECORDSPROMPT").hidden = !state_.list.allRecordsPrompt;
        window.control("?RECORDSLIMITEDPROMPT").hidden = !state_.list.recordsLimitedPrompt;
        window.control("?PARTIALPROMPT").hidden = !state_.list.partialPrompt;
        window.display();
    }

    // The highlighted row as the user left it; 0 none.
    int highlighted() {
        // Asks the window rather than the state, since the user may have moved the highlight. A
        // choice outside 1 to count() becomes 0, as it does with an empty list, and the commands
        // on one invoice stop on 0.
        const int row = window.choice(control(kList));
        state_.list.highlighted = row >= 1 && row <= state_.list.count() ? row : 0;
        return state_.list.highlighted;
    }

    // For changes that can add or remove rows. The sort is run again without a new header click,
    // so the order the user chose is kept.
    void rebuildAndSortAgain() {
        BuildPaySelectList(state_.list);
        SortPaySelectListAgain(state_.list);
        show();
    }

    void showLegends() {
        window.control("?OVERDUEPROMPT").hidden = state_.list.ColorCoding == 0;
        window.control("?PROMPT10DAYS").hidden = state_.list.ColorCoding == 0;
    }

    // ---- Keys and mouse on the list -------------------------------------------

    void takeListKey(int key) {
        // Row 0 is the header, and rows past count() are empty space, where Shift+clicks and right
        // clicks do nothing.
        const rt::MouseInfo& mouse = window.mouse();
        if ((key == rt::keys::MouseLeft || key == (rt::keys::MouseLeft | rt::keys::Shift)) && mouse.row == 0) {
            headerClick(mouse.column, key != rt::keys::MouseLeft);
        } else if (key == (rt::keys::MouseLeft | rt::keys::Shift) && mouse.row > 0 && mouse.row <= state_.list.count()) {
            // A click on row 3 and then a Shift+click on row 7 give first 3 and last 7; the pair
            // keeps the order of the clicks and is not sorted. The range goes to the same routine
            // as Select All, which gets it through state_.
            state_.ShiftRangeFirst = state_.LastClickedRow;
            state_.ShiftRangeLast = mouse.row;
            overMany(SelectAllInvoices, false);
        } else if (key == rt::keys::Space) {
            // Remembered so that focusAfterCommand() can step down one row, which lets repeated
            // Space presses work through the list.
            state_.KeyboardToggle = 1;
            toggle();
        } else if (key == rt::keys::MouseLeft2 && mouse.row > 0) {
            toggle();
        } else if (key == rt::keys::MouseRight && mouse.row > 0 && mouse.row <= state_.list.count()) {
            // The right button's own action was not let through, so the highlight is moved here;
            // the menu's commands then read it back through highlighted().
            list().selected = mouse.row;
            rowMenu();
        }
    }

    void headerClick(int column, bool shift) {
        // Row numbers change with the sort, so the invoice's number is stored to let the same
        // invoice be found again; it is 0 when no row is highlighted.
        const int row = highlighted();
        state_.list.HighlightedInvoiceID = row ? state_.list.row(row).SQINVOICEID : 0;
        state_.list.HeaderClickColumn = uint8_t(column);
        state_.list.HeaderClickKind = shift ? "ShiftMouseLeft" : "MouseLeft";
        SortPaySelectList(state_.list);
        show();
    }

    void toggle() {
        const int row = highlighted();
        if (row == 0) return;
        // Any non-zero flag counts as selected, so the same key or double click undoes a
        // selection.
        state_.list.row(row).SQFLAG != 0 ? deselect() : select();
    }

    void rowMenu() {
        // POPUP gives the item's position from 1, so the cases must keep the order of the text;
        // closing the menu without a choice falls to default.
        switch (rt::POPUP("Select for Payment in Full|Deselect for Payment|Pay in Full by Hand Check|"
                          "Pay in Full by EFT|Partial Payment / Other Options|View Invoice Detail")) {
        case 1: select(); break;
        case 2: deselect(); break;
        case 3: handCheck(); break;
        case 4: overMany(SelectByEft, true); break;
        case 5: partialPayment(); break;
        case 6: viewDetail(); break;
        default: break;
        }
    }

    // After a command on one invoice: the search field used last, else one
    // row down after Space, else the list.
    void focusAfterCommand(bool searchFieldsOnly = false) {
        // Set by endSearch(), so a user who works by searching can type the next number or name at
        // once.
        const std::string kind = LastSearchKind().str();
        if (kind == "A") return window.select(control("?AMOUNTSEARCHFIELD"));
        if (kind == "N") return window.select(control("?NUMERICSEARCHFIELD"));
        if (kind == "S") return window.select(control("?STRINGSEARCHFIELD"));
        if (searchFieldsOnly) return;
        window.select(control(kList));
        if (state_.KeyboardToggle) {
            state_.KeyboardToggle = 0;
            window.pressKey(rt::keys::Down);
        }
    }

    // ---- Commands on the highlighted invoice ---------------------------------

    // Reads the row's invoice into API; false (after telling the user) when it cannot be read.
    bool readInvoice(const PaySelectRow& row, const char* failure) {
        // The buffer is cleared so that only the key value is set when the record is looked up.
        // The failure text starts with a blank because it is joined to the error text.
        API.CLEAR();
        API.InvoiceID = row.SQINVOICEID;
        if (API.GET(API.key("KEYINVOICEID")) == 0) return true;
        rt::MESSAGE(rt::CLIP(rt::ERROR()) + failure);
        return false;
    }

    // Takes the vendor from the invoice in API, so readInvoice() has to run first.
    void readVendor() {
        APV.CLEAR();
        APV.VendorID = API.VendorID;
        APV.GET(APV.key("KEYVENDORID"));
    }

    // The selection in full (or of the retention alone) of the highlighted
    // invoice, with its rows and lines written together: while another user
    // holds the payment files past the wait, nothing is written.
    void select() {
        const int row = highlighted();
        if (row == 0) return;
        rt::SETCURSOR("wait");
        bool refreshed = false;
        {
            // The block limits the transaction to the reading and writing; the focus move and the
            // redraw come after it has ended, so the payment files are not held during them.
            const PaymentTransaction transaction;
            if (!transaction) return;
            state_.SelectAllMode = 0;
            // Clears the details of an earlier hand payment, which would otherwise be carried into
            // this selection.
            ClearHandPayment();
            // current() depends on this row, so it is set before the call below. When the read
            // fails, && skips the selection.
            state_.CurrentRow = row;
            refreshed = readInvoice(state_.current(), " Accessing APInv") && selectHighlighted();
        }
        rt::SETCURSOR();
        if (refreshed) focusAfterCommand();
        show();
    }

    bool selectHighlighted() {
        readVendor();
        ShowVendorNote(state_.current());
        if (!PassSingleInvoiceChecks(state_)) return false;
        const PaySelectRow& row = state_.current();
        // Tells whether only retention is left. Selected 0.00, open 0.00 and retention 500.00 lead
        // to the question, while an open amount of 200.00 with the same retention goes to the
        // selection in full.
        if (rt::Decimal(row.SQAMOUNTSELECTED).isZero() && rt::Decimal(row.SQOPENAMOUNT).isZero() &&
            !rt::Decimal(row.SQOPENRETENTION).isZero()) {
            if (rt::MESSAGE("Do you wish to select the retention amount of the |highlighted invoice for payment?",
                            "Select Retention for Payment?", rt::Icon::Question, "&Yes|&No") != 1)
                return false;
            SelectRetentionForPayment(state_);
        } else {
            SelectInvoiceInFull(state_);
        }
        RefreshPaySelectRow(state_);
        return true;
    }

    void deselect() {
        const int row = highlighted();
        if (row == 0) return;
        rt::SETCURSOR("wait");
        state_.CurrentRow = row;
        readInvoice(state_.current(), " Reading APInv Record");
        DeselectInvoice(state_);
        RefreshPaySelectRow(state_);
        rt::SETCURSOR();
        focusAfterCommand();
        show();
    }

    void handCheck() {
        const int row = highlighted();
        if (row == 0) return;
        state_.SelectAllMode = 0;
        state_.CurrentRow = row;
        ShowVendorNote(state_.current());
        readInvoice(state_.current(), " Reading APInv Record");
        // The questions come before the dialog, so a held invoice or a No never opens it.
        if (!handPaymentChosen()) {
            window.select(control(kList));
            return;
        }
        GetHandcheckInfo();
        if (HandCheckCancelled == 1) {
            // Clears what the dialog was given, so that a cancelled hand payment cannot reach a
            // later selection.
            ClearHandPayment();
            window.select(control(kList));
            return;
        }
        readInvoice(state_.current(), " Reading APInv Record");
        const PaySelectRow& shown = state_.current();
        // The reverse of the test in selectHighlighted(), without its question: the retention
        // alone is taken only when the selected and open amounts are both zero and the retention
        // is not.
        if (!rt::Decimal(shown.SQAMOUNTSELECTED).isZero() || !rt::Decimal(shown.SQOPENAMOUNT).isZero() ||
            rt::Decimal(shown.SQOPENRETENTION).isZero())
            SelectInvoiceInFull(state_);
        else
            SelectRetentionForPayment(state_);
        RefreshPaySelectRow(state_);
        focusAfterCommand();
        show();
    }

    // The pay type and hand payment to start the dialog from; false when the
    // user keeps the invoice as it is.
    bool handPaymentChosen() {
        // Tested before the hand payment globals are touched: a held invoice must first be
        // released through the other options.
        if (API.HoldPayment == 1) {
            readVendor();
            rt::MESSAGE("This invoice from " + rt::CLIP(APV.VendorName.str()) +
                            " is currently |being held and cannot be selected for payment.|In order to release the "
                            "hold on this invoice, click the |'Partial Payments / Other Options' button.",
                        "Invoice Held!", rt::Icon::Exclamation);
            return false;
        }
        // Empties the old details and defaults to a hand check; a stored choice replaces the
        // default further down.
        ClearHandPayment();
        HandCheckFlag = PayByHand;
        if (rt::Decimal(API.PendingPayments).isZero()) return true;
        // With a payment pending, this text has three meanings: blank is an ordinary selection,
        // "Card" a credit card, and anything else is taken as the check number.
        const std::string pending = rt::CLIP(API.PendingHandCheck.str());
        std::string question, title = "Change Payment Selection Information?";
        if (pending.empty()) {
            title = "Select for Payment by Handcheck?";
            question = "This invoice has already been selected for payment.  Do |you wish to select the invoice as "
                       "paid by hand check?";
        } else if (pending == "Card") {
            question = "This invoice has already been selected for |payment by credit card.|Do you wish to change "
                       "the payment selection?";
        } else {
            question = "This invoice has already been selected for payment|by handcheck number " + pending +
                       ".|Do you wish to change the payment selection?";
        }
        if (rt::MESSAGE(question, title, rt::Icon::Question, "&Yes|&No") != 1) {
            ClearHandPayment();
            return false;
        }
        // Starts the dialog from the stored hand payment. A value of "1042" gives PayByHand with
        // number 1042; "Card" gives PayByCard and also goes into HandCheckNumber as it stands.
        if (!pending.empty()) {
            HandCheckFlag = pending == "Card" ? PayByCard : PayByHand;
            HandCheckNumber = API.PendingHandCheck;
            HandCheckDate = API.PendingHandCheckDate;
            HandCheckAccount = API.PendingCheckingAccount;
        }
        return true;
    }

    void partialPayment() {
        const int row = highlighted();
        if (row == 0) return;
        state_.CurrentRow = row;
        // The row's amounts leave the totals before the form can change them. Both paths below
        // have to put them back: the refresh with the new amounts, or addToTotals() with the old
        // ones when the invoice cannot be read.
        state_.takeOutOfTotals();
        readInvoice(state_.current(), " Reading APInv Record");
        GLOBALREQUEST = cl::ChangeRecord;
        UpdateAPPaySelect();
        // Kept at once, before the calls below can change the global.
        const bool completed = GLOBALRESPONSE == cl::RequestCompleted;
        // A pending payment changed in the form is on file even when the
        // form was cancelled: the row is read again either way.
        if (readInvoice(state_.current(), " Reading APInv Record"))
            RefreshPaySelectRow(state_);
        else
            state_.addToTotals();
        if (completed) focusAfterCommand(true);
        show();
    }

    // EFT, Select All and Deselect All; EFT then sets the focus as a command
    // on one invoice does.
    void overMany(void (*command)(PaySelectState&), bool focus) {
        // Called for its side effect: it stores the user's highlight, which show() would otherwise
        // reset to an older row.
        highlighted();
        command(state_);
        if (focus) focusAfterCommand();
        show();
    }

    void viewDetail() {
        const int row = highlighted();
        if (row == 0) return;
        CLOSEALL = 0;
        if (!readInvoice(state_.list.row(row), " Reading APInv Record")) return;
        // The viewer is called without arguments and gets the invoice number and the type through
        // globals; BADTYPE is blanked afterwards so that the mark does not reach a later caller.
        DECIMALVARIABLE = rt::Decimal((long long)API.InvoiceID);
        BADTYPE = "*";
        OVVIEWAPINV();
        BADTYPE = "";
    }

    // ---- Limits -----------------------------------------------------------------

    void changeLimits() {
        Update();
        UpdateAPPaymentLimits();
        Reset();
        BuildPaySelectList(state_.list);
        const bool saved = ReadPaymentLimits();
        // The && keeps the limits from being judged when their record could not be read; the
        // window then says that all open invoices are included.
        state_.list.recordsLimitedPrompt = saved && AnyLimitSet(APL.record());
        state_.list.allRecordsPrompt = !state_.list.recordsLimitedPrompt;
        SortPaySelectListAgain(state_.list);
        show();
    }

    void clearLimits() {
        if (ReadPaymentLimits()) {
            ClearPaymentLimits(APL.record());
            if (APL.PUT() != 0) rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Saving APLimits");
        }
        rebuildAndSortAgain();
    }

    // ---- Printing and the check run ------------------------------------------

    void printChecks() {
        Update();
        const int row = highlighted();
        // Row numbers may no longer fit after the check run, so the invoice is remembered by its
        // number.
        state_.list.HighlightedInvoiceID = row ? state_.list.row(row).SQINVOICEID : 0;
        // A copy, put back after the check run because the run may change the global.
        const rt::Text<3000> filter = REPORTFILTER;
        CheckOptions();
        REPORTFILTER = filter;
        rt::SETCURSOR("wait");
        BuildPaySelectList(state_.list);
        SortByShownOrder(state_.list);
        rt::SETCURSOR();
        show();
    }

    // The ready-to-pay list through the aging reports, on a saved format of its own.
    void printListing() {
        const DirectPrintOnce press;
        // Saved because the global is lent below to pass a number, and restored on both ways out.
        const rt::Text<3000> filter = REPORTFILTER;
        APL.CLEAR();
        APL.Report = kListingReport;
        if (APL.GET(APL.key("KEYREPORT")) != 0 && !createListingFormat()) {
            REPORTFILTER = filter;
            return;
        }
        // The report is started by name and takes its format number as text through this global,
        // so LimitID 12 becomes "12".
        REPORTFILTER = std::to_string(APL.LimitID);
        RunProcedure("PrintAPAgingServer");
        REPORTFILTER = filter;
    }

    bool createListingFormat() {
        APL.CLEAR();
        // The number is reserved before the fields are filled, so a failed ADD below has to give
        // it back.
        if (APL.primeAutoNumber() != 0) {
            rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Autoincrementing APLimits");
            return false;
        }
        APL.Report = kListingReport;
        APL.ReportTitle = "Temporary Ready To Pay Listing";
        APL.UserID = USERID().str();
        APL.InvoiceType = "B";
        APL.NonJob = 1;
        APL.PayStatusReady = 1;
        APL.ReportFormat = "St";
        APL.InvoicePrintOrder = "P";
        APL.JobNonJob = "B";
        APL.CostCodeTo = "A";
        if (APL.ADD() == 0) return true;
        rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Inserting APLimits");
        APL.releaseAutoNumber();
        return false;
    }

    void listingMenu() {
        if (AskPrintDestination()) printListing();
    }

    void sendList() {
        SendToGroup group;
        group.LISTCONTROL = control(kList);
        group.HEADER = window.title;
        std::vector<std::vector<std::string>> rows;
        // Sends the text as shown, with dates and amounts already formatted. The two icon columns
        // go along as empty strings, which keeps the cells in step with the columns.
        for (const rt::ListRow& row : list().rows) {
            rows.emplace_back();
            for (const rt::ListCell& cell : row) rows.back().push_back(cell.text);
        }
        SendTo_Window(rows, group);
    }

    void training() {
        PLAYTRAINING("APPaySel");
        window.pressKey(rt::keys::Tab);
    }

    void colorCoding() {
        // The box has already changed ColorCoding through its binding. Colours are part of the
        // rows, so the rows are built again rather than only redrawn.
        showLegends();
        Reset();
        rebuildAndSortAgain();
    }

    // ---- Searches -------------------------------------------------------------

    void showSearchField() {
        // Each of the four choices in the drop list passes just one of these tests, so one field
        // is visible at a time. The strings must equal the drop list's texts.
        const std::string kind = rt::CLIP(searchType_.str());
        window.control("?NUMERICSEARCHFIELD").hidden = kind != "Record Number";
        window.control("?STRINGSEARCHFIELD").hidden = kind != "Vendor Name" && kind != "Invoice Number";
        window.control("?AMOUNTSEARCHFIELD").hidden = kind != "Open Amount";
    }

    void highlight(int row) {
        // Both copies are set: the control's for what the user sees and highlighted() reads, the
        // state's for the next show().
        state_.list.highlighted = row;
        list().selected = row;
    }

    // A prefix of the vendor name or invoice number, without regard to case
    // or leading blanks.
    void textSearch() {
        const std::string kind = rt::CLIP(searchType_.str());
        // Both sides are upper-cased, so "smi" finds "Smith Electric". The first match in the
        // order shown wins, because found also ends the loop.
        const std::string wanted = rt::UPPER(rt::CLIP(stringSearch_.str()));
        int found = 0;
        for (int n = 1; n <= state_.list.count() && !found; ++n) {
            const PaySelectRow& row = state_.list.row(n);
            const std::string field = kind == "Invoice Number" ? row.SQINVOICENO.str()
                                      : kind == "Vendor Name"  ? row.SQVENDORNAME.str()
                                                               : std::string();
            if ((kind == "Invoice Number" || kind == "Vendor Name") &&
                rt::UPPER(rt::LEFT(field, field.size())).starts_with(wanted))
                found = n;
        }
        endSearch(found, "S");
        stringSearch_ = "";
        window.display();
    }

    void numberSearch() {
        int found = 0;
        for (int n = 1; n <= state_.list.count() && !found; ++n)
            if (state_.list.row(n).SQINVOICEID == numericSearch_) found = n;
        endSearch(found, "N");
        numericSearch_ = 0;
        window.display();
    }

    // Each row whose open amount matches is offered in turn.
    void amountSearch() {
        int found = 0;
        for (int n = 1; n <= state_.list.count() && !found; ++n) {
            const PaySelectRow& row = state_.list.row(n);
            // An exact decimal comparison, so 1500 finds 1500.00 but not 1500.01.
            if (rt::Decimal(row.SQOPENAMOUNT) != rt::Decimal(amountSearch_)) continue;
            const int answer = rt::MESSAGE(
                "A matching invoice has been found:|          Vendor: " + std::to_string(row.SQVENDORID) + " - " +
                    padded(row.SQVENDORNAME.str(), 30) + "|          Original Amount: $" +
                    rt::Decimal(row.SQAPPROVEDAMOUNT).toText(2) + "|          Open Amount: $" +
                    rt::Decimal(amountSearch_).toText(2) + "|Do you wish to jump to this invoice?",
                "Invoice Found", rt::Icon::Question, "&Jump|&Next|&Cancel");
            // Only Next, answer 2, goes on to the following match; Jump sets found and ends the
            // loop.
            if (answer == 1) found = n;
            if (answer != 2) break;
        }
        endSearch(found, "A");
        amountSearch_ = rt::Decimal();
        window.display();
    }

    // Pads by characters, not bytes, so accented letters do not shorten the padding. "Acme" to a
    // width of 30 gets 26 blanks, and a longer text is left whole.
    static std::string padded(std::string text, std::size_t width) {
        const std::size_t shown = rt::charCount(text);
        return shown < width ? text + std::string(width - shown, ' ') : text;
    }

    void endSearch(int found, const char* kind) {
        if (found)
            highlight(found);
        else
            rt::MESSAGE("Invoice not found");
        // Recorded even when nothing was found, so the focus returns to the field in use.
        LastSearchKind = kind;
    }

    // Lives as long as the window and is handed to the payment routines, so the highlight, click
    // range and totals carry over from one command to the next.
    PaySelectState state_;
    rt::Text<16> searchType_;
    rt::Text<15> stringSearch_;
    rt::Dec<15, 2> amountSearch_;
    uint32_t numericSearch_ = 0;
    // A copy of the global ForceDiscount, loaded in Ready() and written back only when the box is
    // clicked.
    uint8_t forceDiscount_ = 0;
};

}  // namespace
}  // namespace vlmap

// Runs the window as a temporary that ends with this statement, and hands its response to callers
// through the global.
void APPaySelect() { GLOBALRESPONSE = vlmap::PaySelectWindow().Run(); }
