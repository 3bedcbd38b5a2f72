// LookupAPLien: a lien waiver made from a job payment made earlier.

#include <string>
#include <vector>

#include "classlib/requests.h"
#include "runtime/picture.h"
#include "runtime/text.h"
#include "runtime/window/event.h"
#include "runtime/window/keys.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/payment_files.h"
#include "suite/data/relate.h"
#include "vlmap/checkrun/services.h"
#include "vlmap/frame/module_window.h"
#include "vlmap/liens/earlier_payments.h"
#include "vlmap/liens/services.h"

namespace vlmap {

namespace {

using cl::Level;

// Lists job payments issued since a cutoff date and turns the one the user picks into a lien
// waiver. EarlierPayments holds the rows, their order and the chosen row, while the window copies
// that state into the list control through show(). A new cutoff date or a header click therefore
// first records the highlighted row, then changes payments_, then calls show() again. Select and a
// double click both end in makeWaiver, which adds the waiver and closes the window, and the caller
// learns the outcome from GLOBALRESPONSE.
constexpr int kDays = 360;

// The order of the list's columns is the order in which show() adds its cells, and each column's
// picture formats the cell at the same position. The header texts here are only initial ones, as
// show() replaces them.
const rt::WindowDecl kEarlierPaymentWindow = [] {
    using enum rt::ControlKind;
    using enum rt::ColumnFlag;
    using rt::Align;
    return rt::WindowDecl{
        .title = "Create a Lien Waiver from a Previous Payment",
        .procedure = "LookupAPLien",
        .icon = "Ap.ico",
        .help = "LookupAPLien",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 520, 260},
        .controls = {
            {.kind = List,
             .use = "?PAYMENTLIST",
             .at = {8, 24, 504, 206},
             .columns =
                 {{.header = "ID",
                   .width = 36,
                   .align = Align::Right,
                   .picture = "@n_10b",
                   .flags = Colours,
                   .group = 1},
                  {.header = "Name", .width = 120, .picture = "@s50", .flags = Colours | Resizable, .group = 1},
                  {.header = "Check #", .width = 60, .picture = "@s20", .flags = Colours},
                  {.header = "Date[-]", .width = 44, .align = Align::Right, .picture = "@d1b", .flags = Colours},
                  {.header = "Amount", .width = 60, .align = Align::Right, .picture = "@n-21.2", .flags = Colours},
                  {.header = "Job ID", .width = 44, .picture = "@s10", .flags = Colours},
                  {.header = "Job Name", .width = 120, .picture = "@s50", .flags = Colours | Resizable}},
             .groups = {"Vendor"},
             .alerts = {rt::keys::MouseLeft, rt::keys::MouseLeft | rt::keys::Shift, rt::keys::MouseLeft2}},
            {.kind = Button, .use = "?SELECT", .text = "&Select", .at = {372, 238, 44, 14}},
            {.kind = Button, .use = "?CLOSE", .text = "&Close", .at = {420, 238, 44, 14}},
            {.kind = Prompt, .use = "?LOC:CUTOFFDATE:PROMPT", .text = "Payments issues since", .at = {8, 8, 80, 10}},
            {.kind = Entry,
             .use = "?LOC:CUTOFFDATE",
             .at = {90, 8, 50, 10},
             .picture = "@d1b"},
            {.kind = Button, .use = "?CALENDAR", .text = "...", .at = {142, 7, 12, 12}, .tip = "Select a Date"},
        }};
}();

class EarlierPaymentWindow : public ModuleWindow {
public:
    EarlierPaymentWindow() : ModuleWindow(kEarlierPaymentWindow, {.autoSizeLists = {"?PAYMENTLIST"}}) {
        files.Add(Relate.APINVPMT);
        files.Add(Access.APINV);
        files.Add(Access.APVENDOR);
        files.Add(Access.APLIEN);
        files.Add(Access.JCHEADER);
    }

    Level TakeFieldEvent() override {
        const rt::Event& e = window.event();
        // The pre-alert event comes before the alert itself and decides whether the list also acts
        // on the key. It ends here; the work is done when AlertKey follows.
        if (e.control == control("?PAYMENTLIST") && e.code == rt::ev::PreAlertKey) {
            // A click on a row highlights it as it always does; a header click only sorts.
            if (window.mouse().row > 0) window.keepKeyAction();
            return Level::Notify;
        }
        if (e.control == control("?PAYMENTLIST") && e.code == rt::ev::AlertKey) takeListKey(window.keyCode());
        return ModuleWindow::TakeFieldEvent();
    }

protected:
    Level SetUp() override {
        window.bind("?LOC:CUTOFFDATE", cutoff_);
        // The date is a day number, so the list opens on the last 360 days: a today of 81000 gives
        // a cutoff of 80640. It must be set before Load, which takes it as the starting date.
        cutoff_ = rt::TODAY() - kDays;
        payments_.Load(cutoff_);
        return Level::Benign;
    }

    // The rows are loaded in SetUp, but they can be put into the list control only once the window
    // is open.
    void WindowOpened() override { show(); }

    // The list follows the cutoff, chosen or not.
    std::vector<Lookup> Lookups() override {
        return {{.button = "?CALENDAR",
                 .entry = "?LOC:CUTOFFDATE",
                 .calendar = &cutoff_,
                 .then = [this](bool) {
                     // The calendar writes straight into cutoff_, so the entry is redrawn first.
                     // The posted Accepted event then reloads the list by the same path as a typed
                     // date, and the flag telling whether a date was picked is ignored.
                     window.display();
                     window.post(rt::ev::Accepted, control("?LOC:CUTOFFDATE"));
                 }}};
    }

    std::vector<OnAccepted> Accepted() override {
        return {{"?LOC:CUTOFFDATE", [this] { load(); }},
                {"?SELECT", [this] { makeWaiver(); }},
                {"?CLOSE", [this] { window.post(rt::ev::CloseWindow); }}};
    }

private:
    // The rows, headers and chosen row as the list holds them.
    void show() {
        rt::ListBox& shown = window.control("?PAYMENTLIST").list();
        shown.rows.clear();
        // The pictures are parsed once here instead of once for each cell.
        std::vector<rt::Picture> pictures;
        for (const rt::ListColumn& column : shown.columns) pictures.push_back(rt::Picture::parse(column.picture));
        int n = 0;
        for (const EarlierPayment& row : payments_.Rows()) {
            rt::ListRow cells;
            // The count goes up before the test, so row 1 gives 1 and keeps the plain background,
            // row 2 gives 0 and is shaded, and so on.
            const rt::Colour bg = ++n % 2 ? rt::kNoColour : rt::kButtonFace;
            auto add = [&](std::string text) { cells.push_back({.text = std::move(text), .bg = bg}); };
            // The picture is chosen by the number of cells already in the row, so a value must be
            // formatted right as it is added and in column order. When the amount's turn comes,
            // four cells are present and pictures[4], the Amount column's, is used.
            auto formatted = [&](const auto& value) { return rt::format(value, pictures[cells.size()]); };
            add(formatted((long long)row.LPQVENDORID));
            add(row.LPQVENDORNAME.str());
            add(row.LPQCHECKNO.str());
            add(formatted((long long)row.LPQDATE));
            add(formatted(row.LPQAMOUNT.value()));
            add(row.LPQJOBID.str());
            add(row.LPQJOBNAME.str());
            shown.rows.push_back(std::move(cells));
        }
        // Columns count from 1 in payments_ and from 0 in the control. The headers are fetched
        // again on each call because a header click may have changed them.
        for (int column = 1; column <= kEarlierPaymentColumns; ++column)
            shown.columns[std::size_t(column - 1)].header = payments_.Header(column);
        shown.selected = payments_.chosen;
        window.display();
    }

    // The row the user highlighted; 0 none.
    int highlighted() {
        const int row = window.choice(control("?PAYMENTLIST"));
        // Anything outside the rows becomes 0: with 12 rows a choice of 12 is kept and 13 is not.
        // The result is also stored in payments_.chosen, which is why some callers discard the
        // returned value.
        payments_.chosen = row >= 1 && row <= int(payments_.Rows().size()) ? row : 0;
        return payments_.chosen;
    }

    void takeListKey(int key) {
        const rt::MouseInfo& mouse = window.mouse();
        // Row 0 is the header. A plain or shifted click there sorts, with Shift passed on as the
        // second argument of HeaderClick; the same click on a row needs nothing more.
        if ((key == rt::keys::MouseLeft || key == (rt::keys::MouseLeft | rt::keys::Shift)) && mouse.row == 0) {
            (void)highlighted();
            // The highlighted row is recorded just before this, so that payments_ knows the user's
            // current row when the order changes and show() can select whatever chosen then holds.
            payments_.HeaderClick(mouse.column, key != rt::keys::MouseLeft);
            show();
        } else if (key == rt::keys::MouseLeft2 && mouse.row > 0) {
            makeWaiver();
        }
    }

    void load() {
        (void)highlighted();
        payments_.Load(cutoff_);
        show();
    }

    // The calendar on the date; the date entry is accepted again either way.
    // The waiver of the highlighted payment, of the previous runs.
    void makeWaiver() {
        const int row = highlighted();
        // With no row highlighted nothing is made and the window stays open.
        if (row == 0) return;
        const EarlierPayment& p = payments_.Rows()[std::size_t(row - 1)];
        // The waiver's cutoff is the payment's own LPQCUTOFFDATE, not cutoff_, which only limits
        // the list. A nonzero result marks the request as completed; on zero Response is left
        // alone, yet the window closes in both cases.
        if (AddLienRow({.vendor = p.LPQVENDORID,
                        .check = p.LPQCHECKNO.str(),
                        .amount = p.LPQAMOUNT.value(),
                        .checkDate = p.LPQDATE,
                        .cutoff = p.LPQCUTOFFDATE,
                        .job = p.LPQJOBID.str(),
                        .costCode = p.LPQCOSTCODE.str(),
                        .currentRun = 0,
                        .coPayee = p.LPQCOPAYEE.str()}) != 0)
            Response = cl::RequestCompleted;
        window.post(rt::ev::CloseWindow);
    }

    EarlierPayments payments_;
    rt::Date cutoff_ = 0;
};

}  // namespace

}  // namespace vlmap

// LimitLienWaivers reads this response straight after the call to decide how to refresh its list.
void LookupAPLien() { GLOBALRESPONSE = static_cast<uint8_t>(vlmap::EarlierPaymentWindow().Run()); }
