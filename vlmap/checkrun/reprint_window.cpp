// APCheckReprintWindow: the window "Reprint Checks".

#include "vlmap/checkrun/reprint_window.h"

#include <set>
#include <string>

#include "classlib/browse_shading.h"
#include "runtime/picture.h"
#include "runtime/text.h"
#include "runtime/window/keys.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/payment_files.h"
#include "vlmap/checkrun/check_grouping.h"
#include "vlmap/checkrun/check_lists.h"
#include "vlmap/checkrun/run_globals.h"
#include "vlmap/checkrun/run_settings.h"
#include "vlmap/frame/module_window.h"

namespace vlmap {

namespace {

using cl::Level;

// The order of the controls is part of the logic: takeMode enables and disables them by position,
// so a control inserted or moved here shifts the ranges kRangeFirst to kChosenLast. The controls
// of the individual mode start disabled, to match the "R" that SetUp selects.
const rt::WindowDecl kReprintWindow = [] {
    using enum rt::ControlKind;
    using enum rt::ControlFlag;
    using rt::Align;
    using rt::ColumnFlag;
    return rt::WindowDecl{
        .title = "Reprint Checks",
        .procedure = "APCheckReprintWindow",
        .icon = "ap.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 430, 250},
        .controls = {
            {.kind = Option, .use = "?REPRINTTYPE", .at = {8, 6, 200, 30}},
            {.kind = Radio, .use = "?REPRINTTYPE:RADIO1", .text = "&Range of Check Numbers", .at = {14, 10, 120, 10},
             .parent = "?REPRINTTYPE", .value = "R"},
            {.kind = Radio, .use = "?REPRINTTYPE:RADIO2", .text = "&Individual Checks", .at = {14, 22, 120, 10},
             .parent = "?REPRINTTYPE", .value = "I"},
            {.kind = Prompt, .use = "?LASTGOODCHECK:PROMPT",
             .text = "Enter the number of the last check that printed properly", .at = {8, 42, 220, 10}},
            {.kind = Entry, .use = "?LASTGOODCHECK", .at = {232, 42, 60, 10}, .picture = "@n_13b"},
            {.kind = Prompt, .use = "?NEXTBLANKCHECK:PROMPT",
             .text = "Enter the number of the next available blank check form", .at = {8, 56, 220, 10}},
            {.kind = Entry, .use = "?NEXTBLANKCHECK", .at = {232, 56, 60, 10}, .picture = "@n_13b"},
            {.kind = Prompt, .use = "?NEXTBLANKCHECK:PROMPT:2",
             .text = "Enter the number of the next available blank check form", .at = {8, 212, 220, 10},
             .flags = Disabled},
            {.kind = Entry, .use = "?NEXTBLANKCHECK:2", .at = {232, 212, 60, 10}, .picture = "@n_13b",
             .flags = Disabled},
            {.kind = Panel, .use = "?PANEL1", .at = {8, 74, 190, 12}, .flags = Disabled},
            {.kind = Prompt, .use = "?PROMPT3", .text = "Checks Printed by System:", .at = {10, 75, 180, 10},
             .flags = Disabled},
            {.kind = Prompt, .use = "?PROMPT4", .text = "Reprint the Following Checks:", .at = {234, 75, 180, 10},
             .flags = Disabled},
            {.kind = List, .use = "?LIST1", .at = {8, 88, 190, 118}, .flags = Disabled,
             .columns = {{.header = "Vendor", .width = 30, .align = Align::Right, .picture = "@n_6b",
                          .flags = ColumnFlag::Colours},
                         {.header = "", .width = 70, .picture = "@s35", .flags = ColumnFlag::Colours},
                         {.header = "Amount", .width = 50, .align = Align::Right, .picture = "@n-21.2",
                          .flags = ColumnFlag::Colours},
                         {.header = "Check #", .width = 40, .picture = "@s15", .flags = ColumnFlag::Colours}},
             .alerts = {rt::keys::MouseLeft2},
             .drag = {"FromList1"},
             .drop = {"FromList2"}},
            {.kind = List, .use = "?LIST2", .at = {232, 88, 190, 118}, .flags = Disabled,
             .columns = {{.header = "Vendor", .width = 30, .align = Align::Right, .picture = "@n_6b",
                          .flags = ColumnFlag::Colours},
                         {.header = "", .width = 100, .picture = "@s35", .flags = ColumnFlag::Colours},
                         {.header = "Amount", .width = 56, .align = Align::Right, .picture = "@n-21.2",
                          .flags = ColumnFlag::Colours}},
             .alerts = {rt::keys::MouseLeft2},
             .drag = {"FromList2"},
             .drop = {"FromList1"}},
            {.kind = Button, .use = "?ADD", .text = ">", .at = {204, 100, 22, 14}, .flags = Disabled},
            {.kind = Button, .use = "?DELETE", .text = "<", .at = {204, 118, 22, 14}, .flags = Disabled},
            {.kind = Button, .use = "?ADDALL", .text = ">>", .at = {204, 136, 22, 14}, .flags = Disabled},
            {.kind = Button, .use = "?DELETEALL", .text = "<<", .at = {204, 154, 22, 14}, .flags = Disabled},
            {.kind = Panel, .use = "?PANEL2", .at = {232, 74, 190, 12}, .flags = Disabled},
            {.kind = Button, .use = "?REPRINT", .text = "&Reprint Now", .at = {120, 230, 70, 16},
             .flags = DefaultButton},
            {.kind = Button, .use = "?CONTINUE", .text = "&Continue Without Reprinting", .at = {194, 230, 110, 16}},
            {.kind = Button, .use = "?CANCEL", .text = "&Undo Check Run", .at = {308, 230, 70, 16}},
            {.kind = Button, .use = "?HELP", .text = "&Help", .at = {382, 230, 40, 16}},
        }};
}();

// The controls of each mode, by their place in the window (1 to 23).
constexpr int kRangeFirst = 4, kRangeLast = 7, kChosenFirst = 8, kChosenLast = 19;

// Carries a check that printed properly over to PaidQueue. Its check number goes with it, since
// the paper bearing that number stays valid.
PaidRow paidRowOf(const AvailRow& row) {
    PaidRow paid;
    paid.PAIDVENDORID = row.AVVENDORID;
    paid.PAIDVENDORNAME = row.AVVENDORNAME;
    paid.PAIDJOBID = row.AVJOBID;
    paid.PAIDCOPAYEE = row.AVCOPAYEE;
    paid.PAIDAMOUNT = row.AVAMOUNT;
    paid.PAIDCHECKNO = row.AVCHECKNO;
    paid.PAIDAPIPID = int32_t(row.AVAPIPID);
    paid.PAIDTYPE = row.AVTYPE;
    paid.PAIDENTRYMASK = row.AVENTRYMASK;
    paid.PAIDCUTOFFDATE = row.AVCUTOFFDATE;
    paid.PAIDREMITTO = int32_t(row.AVREMITTO);
    paid.PAIDEFT = row.AVEFT;
    return paid;
}

// A printed number read as a number; one that is not reads as 0.
int64_t numberOf(const std::string& text) {
    const std::string clipped = rt::CLIP(text);
    // Text longer than 15 characters also reads as 0, before any conversion is tried. A voucher
    // number such as "EFT501" is not numeric and gives 0 too, which is at or below any last good
    // number and so counts as printed properly in a range.
    if (clipped.empty() || clipped.size() > 15 || !rt::NUMERIC(clipped)) return 0;
    return int64_t(rt::Decimal::fromText(clipped).toInt());
}

// Sorts the run's checks into those to keep and those to print again. SetUp empties PayQueue into
// AvailQueue, the left list; rows moved right go back to PayQueue. Reprinting leaves the kept
// checks in PaidQueue, the others in PayQueue and the new first number in FIRSTCHECK. Continuing
// returns everything to PayQueue and sets ContinueWithoutReprint; undoing sets CancelCheckRun. The
// caller reads the outcome from these globals.
class ReprintWindow : public ModuleWindow {
public:
    ReprintWindow()
        : ModuleWindow(kReprintWindow, {.enterAsTab = true,
                                        .enterTabExcluded = {"?REPRINT"},
                                        .toolbar = false,
                                        .helpTopic = "html/AP_Print_Post_Checks.htm#ap_reprint_checks_screen"}) {
        files.Add(Access.APINVPMT);
        files.Add(Access.GLTRANS);
    }

    Level TakeFieldEvent() override {
        const rt::Event& e = window.event();
        // A double click moves a row to the other list, just as the arrow buttons do.
        if (e.code == rt::ev::AlertKey && window.keyCode() == rt::keys::MouseLeft2) {
            if (e.control == control("?LIST1")) moveRight();
            if (e.control == control("?LIST2")) moveLeft();
        }
        // The drag id tells which list the row came from, so a drop within the same list does
        // nothing. What moves is the row selected in the source list; the place of the drop is not
        // used, as the target is sorted again.
        if (e.code == rt::ev::Drop && e.control == control("?LIST2") && window.dragId() == "FromList1") moveRight();
        if (e.code == rt::ev::Drop && e.control == control("?LIST1") && window.dragId() == "FromList2") moveLeft();
        return WindowManager::TakeFieldEvent();
    }

    // Only the three buttons end the window: a close from elsewhere would
    // leave the printed checks neither posted nor undone.
    Level TakeCloseEvent() override {
        // True once close() has run: the close event it posts comes through here and is let pass.
        if (decided_) return Level::Benign;
        window.refuseClose();
        return Level::Notify;
    }

protected:
    Level SetUp() override {
        window.bind("?REPRINTTYPE", reprintType_);
        window.bind("?LASTGOODCHECK", lastGood_);
        window.bind("?NEXTBLANKCHECK", nextBlank_);
        // Both entry fields share one variable, so a blank form number typed in one mode is still
        // there after a switch to the other.
        window.bind("?NEXTBLANKCHECK:2", nextBlank_);
        OkControl = 0;
        CancelControl = 0;
        reprintType_ = "R";
        // Cleared at each opening, so that an answer from an earlier round is not taken for this
        // one's.
        ContinueWithoutReprint = 0;
        rt::SETCURSOR("wait");
        AvailQueue.free();
        // The index is unsigned and the loop ends when it reaches 0, so an empty PayQueue skips
        // it. Walking backwards does no harm to the order, which the sort below sets.
        for (std::size_t at = PayQueue.records(); at >= 1; --at) {
            (void)PayQueue.get(at);
            // The cast assigns just the row part of the queue, its buffer; add() then stores that
            // buffer as a new record.
            static_cast<AvailRow&>(AvailQueue) = AvailRowOf(PayQueue);
            AvailQueue.add();
        }
        // From here on PayQueue means the checks to print again, and it starts with none.
        PayQueue.free();
        AvailQueue.sort({rt::ascending<&AvailRow::AVCHECKNO>});
        rt::SETCURSOR();
        return Level::Benign;
    }

    void Ready() override { showLists(); }

    std::vector<OnAccepted> Accepted() override {
        return {{"?REPRINTTYPE", [this] { takeMode(); }},
                {"?ADD", [this] { moveRight(); }},
                {"?DELETE", [this] { moveLeft(); }},
                {"?ADDALL", [this] { moveAllRight(); }},
                {"?DELETEALL", [this] { moveAllLeft(); }},
                {"?REPRINT", [this] { reprint(); }},
                {"?CONTINUE", [this] { continueWithout(); }},
                {"?CANCEL", [this] { undo(); }},
                {"?HELP", [this] { pressHelp(); }}};
    }

private:
    // Going back to the range mode first returns every row to the left list. In that mode
    // reprint() clears PayQueue and divides AvailQueue alone, so a row still on the right would
    // drop out of the run.
    void takeMode() {
        const bool range = reprintType_ == "R";
        if (range) moveAllLeft();
        // Controls 4 to 7 are the range's prompts and entries, 8 to 19 the second blank form
        // entry, the lists and the arrows. The mode choice before them and the four buttons after
        // them stay enabled in both modes.
        for (int c = kRangeFirst; c <= kRangeLast; ++c) window.control(c).disabled = !range;
        for (int c = kChosenFirst; c <= kChosenLast; ++c) window.control(c).disabled = range;
        window.display();
    }

    void moveRight() {
        const int row = window.choice(control("?LIST1"));
        // A choice below 1 means that no row is selected. The get also loads the row into the
        // queue's buffer, which toPay() copies from.
        if (row < 1 || !AvailQueue.get(std::size_t(row))) return;
        toPay();
        PayQueue.sort({rt::ascending<&PayRow::PAYCHECKNO>});
        showLists();
    }

    void moveLeft() {
        const int row = window.choice(control("?LIST2"));
        // The displayed row number serves directly as the record number in PayQueue, which holds
        // because showLists() rebuilds the list after each move.
        if (row < 1 || !PayQueue.get(std::size_t(row))) return;
        toAvail();
        AvailQueue.sort({rt::ascending<&AvailRow::AVCHECKNO>});
        showLists();
    }

    void moveAllRight() {
        // Taken from the end, since each toPay() removes the record: of three rows it takes 3, 2,
        // 1, and the positions still to come do not shift.
        for (std::size_t at = AvailQueue.records(); at >= 1; --at) {
            (void)AvailQueue.get(at);
            toPay();
        }
        PayQueue.sort({rt::ascending<&PayRow::PAYCHECKNO>});
        showLists();
    }

    // Takes record 1 again and again: each removal brings the next one forward, until the get
    // fails on an empty queue.
    void moveAllLeft() {
        while (PayQueue.get(1)) toAvail();
        AvailQueue.sort({rt::ascending<&AvailRow::AVCHECKNO>});
        showLists();
    }

    // Needs the row to move freshly read into AvailQueue's buffer, as the remove acts on that
    // record. No other read of AvailQueue may come between the get and this call.
    static void toPay() {
        static_cast<PayRow&>(PayQueue) = PayRowOf(AvailQueue);
        PayQueue.add();
        (void)AvailQueue.remove();
    }
    static void toAvail() {
        static_cast<AvailRow&>(AvailQueue) = AvailRowOf(PayQueue);
        AvailQueue.add();
        (void)PayQueue.remove();
    }

    void reprint() {
        const bool range = reprintType_ == "R";
        // A zero counts as not entered. Both modes need the next blank form; the range also needs
        // the last good number, the individual mode at least one row on the right.
        if (range ? lastGood_ == 0 || nextBlank_ == 0 : PayQueue.records() == 0 || nextBlank_ == 0) {
            rt::BEEP(rt::Icon::Exclamation);
            rt::MESSAGE(range ? "In order to reprint a range of checks, you must enter both the number of the last "
                                "check that printed properly and the number of the next available check in the "
                                "printer."
                              : "In order to reprint individual checks, you must move one or more of the printed "
                                "checks into the 'Reprint the Following Checks' box and specify the number of the "
                                "next available check in the printer.",
                        "Cannot Continue", rt::Icon::Exclamation);
            return;
        }
        // Asked before any queue is divided, so a refusal leaves the lists as they were and the
        // window open for another number.
        if (!numbersFree(range)) return;
        if (range) {
            PayQueue.free();
            for (std::size_t at = 1; AvailQueue.get(at); ++at) {
                // With 1005 as the last good check, 1001 to 1005 go to PaidQueue, and 1006 onwards
                // go to PayQueue to be printed again.
                if (numberOf(AvailQueue.AVCHECKNO.str()) <= int64_t(lastGood_)) {
                    static_cast<PaidRow&>(PaidQueue) = paidRowOf(AvailQueue);
                    PaidQueue.add();
                } else {
                    static_cast<PayRow&>(PayQueue) = PayRowOf(AvailQueue);
                    // The old number belongs to a spoiled form, so it does not travel with the
                    // payment.
                    PayQueue.PAYCHECKNO = "";
                    PayQueue.add();
                }
            }
        } else {
            // What remains on the left printed properly; the chosen checks are already in
            // PayQueue. PaidQueue is added to, not replaced, so rows it already holds stay.
            for (std::size_t at = 1; AvailQueue.get(at); ++at) {
                static_cast<PaidRow&>(PaidQueue) = paidRowOf(AvailQueue);
                PaidQueue.add();
            }
        }
        AvailQueue.free();
        // The next print numbers its checks from here.
        FIRSTCHECK = rt::Decimal(int64_t(nextBlank_));
        close();
    }

    // The numbers the next print takes from the next blank form: none may be
    // that of a check kept as printed properly, and one the ledger holds for
    // the account needs the user's word.
    bool numbersFree(bool range) {
        // Gathers the numbers that must stay with their checks: those already in PaidQueue, and
        // those about to join it. Payments by EFT are left out, both here and in the count of
        // forms needed.
        std::set<int64_t> kept;
        for (std::size_t at = 1; PaidQueue.get(at); ++at)
            if (PaidQueue.PAIDEFT == 0) kept.insert(numberOf(PaidQueue.PAIDCHECKNO.str()));
        int64_t reprinted = 0;
        for (std::size_t at = 1; AvailQueue.get(at); ++at) {
            if (AvailQueue.AVEFT != 0) continue;
            // In a range the last good number decides: checks 1001 to 1005 with 1003 good keep
            // three numbers and count two reprints. In the individual mode every check still on
            // the left is kept, and the count comes from PayQueue below.
            const bool printedWell = range && numberOf(AvailQueue.AVCHECKNO.str()) <= int64_t(lastGood_);
            if (!range || printedWell) kept.insert(numberOf(AvailQueue.AVCHECKNO.str()));
            if (range && !printedWell) ++reprinted;
        }
        if (!range)
            for (std::size_t at = 1; PayQueue.get(at); ++at) reprinted += PayQueue.PAYEFT == 0;
        // Zero stands for text that is no number, so it must not block a form.
        kept.erase(0);
        const int64_t first = int64_t(nextBlank_);
        // Two reprints from blank form 1006 test 1006 and 1007. The first number found among the
        // kept ones ends the attempt.
        for (int64_t number = first; number < first + reprinted; ++number) {
            if (!kept.contains(number)) continue;
            rt::BEEP(rt::Icon::Exclamation);
            rt::MESSAGE("Check number " + std::to_string(number) +
                            " printed properly in this run and stays with its check.  Enter the number of the next "
                            "blank check form that no check of this run carries.",
                        "Cannot Continue", rt::Icon::Exclamation);
            // Puts the user in the entry of the current mode, as the other one is disabled.
            window.select(control(range ? "?NEXTBLANKCHECK" : "?NEXTBLANKCHECK:2"));
            return false;
        }
        // A second loop, so that the user is questioned about ledger numbers only when no number
        // clashes within the run. One refusal is enough to stay in the window.
        for (int64_t number = first; number < first + reprinted; ++number)
            if (!AcceptCheckNumber(std::to_string(number))) return false;
        return true;
    }

    void continueWithout() {
        // Rows chosen for reprinting and rows left alone are treated alike from here, as the loop
        // below walks PayQueue only.
        moveAllRight();
        // Replaces the check number order that moveAllRight() has just set.
        PayQueue.sort({rt::ascending<&PayRow::PAYVENDORNAME>});
        // One queue row can stand for several payments, so the ids of all rows are collected first
        // and then marked in a single call.
        std::vector<std::pair<int64_t, int64_t>> printed;
        for (std::size_t at = 1; PayQueue.get(at); ++at)
            for (uint32_t id : PaymentsMarked(uint32_t(PayQueue.PAYAPIPID))) printed.emplace_back(id, 2);
        (void)APIP.MARK(APIP.key("KEYRECORDID"), "Posted", printed);  // the run marks them again before it posts
        ContinueWithoutReprint = 1;
        close();
    }

    void undo() {
        // The stub lines that overflowed belong to checks being undone, so no continuation sheet
        // may be made from them.
        ContinuationQueue.free();
        CancelCheckRun = 1;
        close();
    }

    void close() {
        // Set before the event is posted; otherwise TakeCloseEvent() would refuse the window's own
        // close.
        decided_ = true;
        window.post(rt::ev::CloseWindow);
    }

    // Rebuilds both lists in queue order, so that row n on screen is record n of its queue. The
    // move methods rely on this, so each change to a queue has to end here.
    void showLists() {
        auto cell = [](const rt::ListBox& list, int column, auto value) {
            return rt::ListCell{rt::FORMAT(value, list.columns[std::size_t(column)].picture)};
        };
        rt::ListBox& left = window.control("?LIST1").list();
        left.rows.clear();
        for (std::size_t at = 1; AvailQueue.get(at); ++at)
            left.rows.push_back({cell(left, 0, AvailQueue.AVVENDORID), {AvailQueue.AVVENDORNAME.str()},
                                 cell(left, 2, AvailQueue.AVAMOUNT.value()), {AvailQueue.AVCHECKNO.str()}});
        rt::ListBox& right = window.control("?LIST2").list();
        right.rows.clear();
        for (std::size_t at = 1; PayQueue.get(at); ++at)
            right.rows.push_back({cell(right, 0, PayQueue.PAYVENDORID), {PayQueue.PAYVENDORNAME.str()},
                                  cell(right, 2, PayQueue.PAYAMOUNT.value())});
        for (rt::ListBox* list : {&left, &right}) {
            // Keeps the selection inside the list: when the selected fifth row of five moves away,
            // the fourth is selected, and an emptied list gets 0. The next line selects row 1 when
            // a list with no selection has rows, so repeated presses of an arrow keep working.
            if (list->selected > list->rowCount()) list->selected = list->rowCount();
            if (list->selected == 0 && list->rowCount() > 0) list->selected = 1;
            // Done after filling, because clearing the rows dropped their colours as well.
            cl::ShadeRows(*list);
        }
        window.display();
    }

    // "R" or "I", the values of the two radio buttons.
    rt::Text<1> reprintType_;
    // Read in the range mode only.
    uint32_t lastGood_ = 0;
    uint32_t nextBlank_ = 0;
    // Becomes true when one of the three ending buttons has done its work, and is not reset, as
    // each run makes a new window object.
    bool decided_ = false;
};

}  // namespace

// Returns nothing: the decision is in the queues and flags the window leaves behind.
void APCheckReprintWindow() { ReprintWindow().Run(); }

}  // namespace vlmap
