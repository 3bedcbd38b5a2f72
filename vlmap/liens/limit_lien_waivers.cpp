// LimitLienWaivers: the waivers of the most recent run and of the previous
// runs, their tags, their amounts and dates changed in the list, and the
// tagged ones printed on the forms the "Lien Waivers" format chooses.

#include <string>
#include <vector>

#include "classlib/edit_in_place.h"
#include "classlib/locator.h"
#include "classlib/requests.h"
#include "runtime/text.h"
#include "runtime/window/event.h"
#include "runtime/window/keys.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/relate.h"
#include "suite/data/vendor_files.h"
#include "vlmap/checkrun/services.h"
#include "vlmap/frame/module_browse_window.h"
#include "vlmap/frame/print_menu.h"
#include "vlmap/frame/tag_buttons.h"
#include "vlmap/frame/tag_queue.h"
#include "vlmap/liens/services.h"
#include "vlmap/liens/waiver_printing.h"

namespace vlmap {

namespace {

using cl::Level;

// Runs a browse window over the APLIEN records, split by their CurrentRun value into two tabs. The
// chosen tab decides both the browse's sort order and the run number given to tagging and
// printing, so these must stay in step. Tags are held apart from the records, by RECORDID, and the
// browse's filter, the tag icon and the bulk tag buttons work on them through one TagButtons
// object. SetUp builds the two orders before the window opens, and the button actions then call
// out to create, delete or print waivers and refresh the list where records may have changed.
const rt::WindowDecl kLienWaiverWindow = [] {
    using enum rt::ControlKind;
    using enum rt::ColumnFlag;
    using rt::Align;
    // The seven list columns are matched by position in three places: here, in the column numbers
    // SetUp gives to AddField and AddEditor, and in the constructor's columnFields. Moving a
    // column means changing all three.
    return rt::WindowDecl{
        .title = "Print Lien Waiver Forms",
        .procedure = "LimitLienWaivers",
        .icon = "Ap.ico",
        .help = "LimitLienWaivers",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 520, 300},
        .controls = {
            {.kind = Entry, .use = "?VENDORLOCATOR", .at = {12, 22, 60, 10}, .picture = "@s20"},
            {.kind = List,
             .use = "?LIST",
             .at = {12, 36, 496, 150},
             .tip = "Browsing Records",
             .columns =
                 {{.header = "", .width = 12, .picture = "@s1", .flags = Icon | Colours},
                  {.header = "Vendor ID", .width = 40, .align = Align::Right, .picture = "@n_10b", .flags = Colours},
                  {.header = "Name", .width = 130, .picture = "@s50", .flags = Colours | Resizable},
                  {.header = "Job", .width = 130, .picture = "@s40", .flags = Colours | Resizable},
                  {.header = "Amount", .width = 64, .align = Align::Right, .picture = "@n-21.2", .flags = Colours},
                  {.header = "Cutoff Date", .width = 48, .align = Align::Right, .picture = "@d1b", .flags = Colours},
                  {.header = "Disputed", .width = 64, .align = Align::Right, .picture = "@n-21.2b", .flags = Colours}}},
            {.kind = Sheet, .use = "?SHEET1", .at = {4, 4, 512, 206}},
            {.kind = Tab, .use = "?TAB1", .text = "Lien Waivers from Most Recent Check Run", .parent = "?SHEET1"},
            {.kind = Tab, .use = "?TAB2", .text = "Lien Waivers from Previous Check Runs", .parent = "?SHEET1"},
            {.kind = Button, .use = "?DELETEALL", .text = "&Delete Records", .at = {12, 192, 60, 12}},
            {.kind = Button, .use = "?CREATE:2", .text = "Create Lien Waivers", .at = {76, 192, 76, 12}},
            {.kind = Button, .use = "?DASTAG", .text = "&Tag", .at = {156, 192, 40, 12}},
            {.kind = Button, .use = "?DASTAGALL", .text = "tag &All", .at = {200, 192, 40, 12}},
            {.kind = Button, .use = "?DASUNTAGALL", .text = "&Untag all", .at = {244, 192, 44, 12}},
            {.kind = Button, .use = "?DASREVTAG", .text = "Rev tags", .at = {292, 192, 40, 12}},
            {.kind = Button, .use = "?DASSHOWTAG", .text = "Show All", .at = {336, 192, 60, 12}, .tip = "Show All"},
            {.kind = Button, .use = "?CHANGE", .text = "&Change Date / Amounts", .at = {400, 192, 100, 12}},
            {.kind = Group, .use = "?GROUP1", .text = "Select Lien Waiver Type(s) and Print", .at = {4, 214, 512, 60}},
            {.kind = Check,
             .use = "?CONDITIONALPROGRESS",
             .text = "Conditional Progress",
             .at = {12, 226, 110, 10},
             .parent = "?GROUP1"},
            {.kind = Check,
             .use = "?UNCONDITIONALPROGRESS",
             .text = "Unconditional Progress",
             .at = {130, 226, 110, 10},
             .parent = "?GROUP1"},
            {.kind = Button,
             .use = "?PRINT",
             .text = "Print Lien Waivers",
             .at = {400, 226, 100, 14},
             .parent = "?GROUP1",
             .alerts = {rt::keys::MouseRight}},
            {.kind = Check,
             .use = "?CONDITIONALFINAL",
             .text = "Conditional Final",
             .at = {12, 242, 110, 10},
             .parent = "?GROUP1"},
            {.kind = Check,
             .use = "?REPLACEAPLIENDATE",
             .text = "Replace Today's Date with Cutoff Date",
             .at = {250, 242, 140, 10},
             .parent = "?GROUP1"},
            {.kind = Check,
             .use = "?UNCONDITIONALFINAL",
             .text = "Unconditional Final",
             .at = {130, 242, 110, 10},
             .parent = "?GROUP1"},
            {.kind = Button, .use = "?CLOSE", .text = "Close", .at = {416, 280, 44, 14}},
            {.kind = Button, .use = "?HELP", .text = "Help", .at = {464, 280, 44, 14}},
        }};
}();

// The waiver list: the tag icon, the job with its name, every second row
// shaded; the sort order is the shown tab's run.
class WaiverList : public TaggedBrowse {
public:
    // Turns the chosen tab into a sort order by the position in which SetUp added it: tab 1 gives
    // order 2, whose range is CurrentRun 1, and the other tab gives order 1, whose range is
    // CurrentRun 0. TakeNewSelection takes a true result as a change of run, while callers that
    // have changed records pass force because the tab is still the same.
    bool ResetSort(bool force) override {
        // Order 1 holds the previous runs, order 2 the most recent.
        return SetSort(Window().control("?SHEET1").choice == 1 ? 2 : 1, force);
    }

    // Text worked out for each row by FillRow rather than a file field, which is why the column's
    // header sorts by APLW:JobID instead.
    rt::Text<40> job;

private:
    // Tags are matched on this id. The filter built in SetUp and toggleHighlighted use the same
    // field, so all three have to change together.
    uint32_t RowId() const override { return APLW.RECORDID; }
    // The job id and the job's name.
    void FillRow() override {
        const std::string id = rt::CLIP(APLW.JobID.str());
        // The header buffer is emptied before the key is set, so nothing from the previous row's
        // job remains in it if the fetch fails.
        JCH.CLEAR();
        JCH.JobID = APLW.JobID;
        const bool found = Access.JCHEADER.TryFetch(JCH.key("KEYJOBID")) == 0;
        // A missing job header doesn't drop the waiver from the list: job 1200 shows as "1200  Job
        // Not Found" where a found one shows its name after the two spaces.
        job = found ? id + "  " + JCH.JobName.str() : id + "  Job Not Found";
    }
};

class LienWaiverWindow : public ModuleBrowseWindow {
public:
    // The base class receives browse_ before that member has been constructed, so its constructor
    // may keep the reference but must not use the object yet.
    LienWaiverWindow()
        : ModuleBrowseWindow(kLienWaiverWindow, {.helpTopic = "html/AP_Print_Lien_Waivers.htm"}, browse_,
                             {.list = "?LIST", .file = &Relate.APLIEN,
                              // The job column sorts by the job id, whatever its case.
                              .columnFields = {"", "APLW:VendorID", "APV:VendorName", "APLW:JobID", "APLW:Amount",
                                               "APLW:CutoffDate", "APLW:DISPUTED"}}) {
        files.Add(Relate.APLIEN);
        files.Add(Access.APLIMITS);
        files.Add(Access.APVENDOR);
        files.Add(Access.SYSTEMS);
        files.Add(Access.JCHEADER);
    }

    Level TakeEvent() override {
        // The tag icon is tested before the base class sees the event. When it was clicked, the
        // event ends here with Notify and the usual event handling is skipped.
        if (tags_.IconClicked(list())) {
            toggleHighlighted();
            return Level::Notify;
        }
        return ModuleBrowseWindow::TakeEvent();
    }

    Level TakeFieldEvent() override {
        // The print button has the right mouse key alerted in the window declaration, and this
        // gets its chance at each field event before the ordinary handling.
        TakePrintMenu(window, control("?PRINT"));
        return ModuleBrowseWindow::TakeFieldEvent();
    }

    Level TakeNewSelection() override {
        // The base class goes first and its result is kept, so the tab handling below adds to the
        // normal handling without altering what is returned.
        const Level handled = ModuleBrowseWindow::TakeNewSelection();
        // Without force, a selection event that leaves the order as it was doesn't move the
        // highlight back to the first row.
        if (window.event().control == control("?SHEET1") && browse_.ResetSort(false)) {
            if (browse_.Records() > 0) browse_.SetChoice(1);  // a run is shown from its first row
            window.display();
        }
        return handled;
    }

    // DECIMALVARIABLE, set to 1 in WindowOpened, goes back to 0 on CloseDown before the base class
    // deals with the event.
    Level TakeCloseEvent() override {
        if (window.event().code == rt::ev::CloseDown) DECIMALVARIABLE = 0;
        return ModuleBrowseWindow::TakeCloseEvent();
    }

protected:
    Level SetUp() override {
        EnsureLienWaiverFormat();
        window.bind("?VENDORLOCATOR", locatorText_);
        // The loop variable must be a reference: each check box is bound to the checked byte
        // inside boxes_, which print() reads later. A copy would tie the control to a variable
        // that is gone after the pass.
        for (TypeBox& box : boxes_) window.bind(box.use, box.checked);
        window.bind("?REPLACEAPLIENDATE", REPLACEAPLIENDATE);
        browse_.AddJoin(APV, APV.key("KEYVENDORID"), {"APLW:VendorID"});
        // The order of this loop fixes the order numbers: run 0 is added first and becomes order
        // 1, run 1 becomes order 2. ResetSort relies on it, and reversing the list would show each
        // run under the other's tab.
        for (uint8_t run : {uint8_t(0), uint8_t(1)}) {
            browse_.AddSortOrder(APLW.key("KEYCURRENTRUN"));
            browse_.AddRange(APLW.CurrentRun, rt::FilterValue(rt::Decimal(run)));
            // The range, filter, reset field and locator belong to the sort order just added, so
            // they are repeated for both runs. Listing tags_.mode as a reset field makes a change
            // of the show-tagged mode refresh the rows.
            browse_.SetFilter(tags_.Filter("APLW:RECORDID"));
            browse_.AddResetField(tags_.mode);
            locators_[run].Init(control("?VENDORLOCATOR"), "APLW:VendorID");
            browse_.AddLocator(locators_[run]);
        }
        // The second argument is the list column. Fields given 0 have no column of their own but
        // are still carried with the row, such as the RECORDID that tagging needs.
        browse_.AddField(browse_.tag, 1);
        browse_.AddField(APLW.VendorID, 2);
        browse_.AddField(APV.VendorName, 3);
        browse_.AddField(browse_.job, 4);
        browse_.AddField(APLW.Amount, 5);
        browse_.AddField(APLW.CutoffDate, 6);
        browse_.AddField(APLW.DISPUTED, 7);
        browse_.AddField(APLW.JobID, 0);
        browse_.AddField(APLW.RECORDID, 0);
        browse_.AddField(APLW.CurrentRun, 0);
        browse_.AddField(APV.VendorID, 0);
        // In-place editing is limited to columns 5, 6 and 7: the amount, the cutoff date and the
        // disputed amount. The remaining columns get no editor here.
        eip_.AddEditor(amount_, 5);
        eip_.AddEditor(cutoff_, 6);
        eip_.AddEditor(disputed_, 7);
        browse_.SetEditManager(eip_);
        // Only the change button is handed to the browse. Creating and deleting waivers go through
        // their own procedures, called from createFromPayment and deleteRows.
        browse_.SetUpdateControls(0, control("?CHANGE"), 0);
        return Level::Benign;
    }

    void WindowOpened() override {
        window.control("?LIST").list().icons = {"~Checkoff.ico", "~Checkon.ico", "~checkoff.ico"};
        DECIMALVARIABLE = 1;
        toolbar.AddTarget({.list = list(), .change = control("?CHANGE"), .locator = control("?VENDORLOCATOR")});
    }

    void Ready() override { window.select(list()); }

    std::vector<OnAccepted> Accepted() override {
        // "Tag all" and "Rev tags" take their ids from LienRunIds for the shown run, whereas
        // "Untag all" empties TAGQUE completely, whichever run the tags belong to. "?CHANGE" has
        // no action because the browse itself handles it as its update control.
        return {{"?DASTAG", [this] { toggleHighlighted(); }},
                {"?DASTAGALL", [this] { tags_.Retag([this] { TagOnly(LienRunIds(shownRun())); }); }},
                {"?DASUNTAGALL", [this] { tags_.Retag([] { TAGQUE.free(); }); }},
                {"?DASREVTAG", [this] { tags_.Retag([this] { ReverseTags(LienRunIds(shownRun())); }); }},
                {"?DASSHOWTAG", [this] { tags_.CycleMode(); }},
                {"?CHANGE"},
                {"?CREATE:2", [this] { createFromPayment(); }},
                {"?DELETEALL", [this] { deleteRows(); }},
                {"?PRINT", [this] { print(); }},
                {"?HELP", [this] { pressHelp(); }},
                {"?CLOSE", [this] { closeBrowse(); }}};
    }

private:
    // 1 while the first tab (the most recent run) is shown, else 0.
    uint8_t shownRun() { return window.control("?SHEET1").choice == 1 ? 1 : 0; }

    void toggleHighlighted() {
        // The id is passed as a function, so the record buffer is read when ToggleHighlighted asks
        // for it and not at the moment of this call.
        tags_.ToggleHighlighted([] { return APLW.RECORDID; });
    }

    // A waiver made from an earlier payment is shown when its tab is.
    void createFromPayment() {
        LookupAPLien();
        // LookupAPLien makes its waivers with CurrentRun 0. With the new waiver in the buffer, the
        // second tab (shownRun 0) matches and the browse is positioned from that record; on the
        // first tab 0 differs from 1, so the shown run is just reloaded.
        if (GLOBALRESPONSE == cl::RequestCompleted && APLW.RECORDID != 0 && APLW.CurrentRun == shownRun()) {
            browse_.ResetFromFile();
        } else {
            browse_.ResetSort(true);
        }
        Reset(true);
        window.display();
    }

    void deleteRows() {
        // Brings the record buffers into line with the highlighted row before the delete procedure
        // opens.
        Update();
        LimitLienDelete();
        // Forced, since the tab hasn't changed and an unforced call could leave deleted rows on
        // show.
        browse_.ResetSort(true);
        Reset(true);
        window.display();
    }

    void print() {
        Update();
        // The types are gathered in the order of boxes_, not in the order of ticking. With
        // Conditional Final ticked first and Unconditional Progress second, the list is still
        // Unconditional Progress, Conditional Final. With nothing ticked an empty list is passed
        // on.
        std::vector<WaiverType> chosen;
        for (const TypeBox& box : boxes_)
            if (box.checked != 0) chosen.push_back(box.type);
        PrintLienWaiverTypes(chosen, shownRun());
    }

    // The waiver types' check boxes, unchecked at every opening.
    struct TypeBox {
        const char* use;
        WaiverType type;
        uint8_t checked = 0;
    };

    // Indexed by run number, as in SetUp. They are declared ahead of browse_, which is given
    // references to them, so they are destroyed after it.
    cl::IncrementalLocatorClass locators_[2];
    WaiverList browse_;  // a header order keeps the shown tab's locator
    cl::BrowseEIPManager eip_;
    cl::EditEntryClass amount_, cutoff_, disputed_;
    // Built from references to the window and to browse_, so it has to stay declared after
    // browse_.
    TagButtons tags_{*this, browse_, "LienTagMode", "TaggedLiens", "?DASSHOWTAG"};
    rt::Text<20> locatorText_;
    TypeBox boxes_[4] = {{"?CONDITIONALPROGRESS", WaiverType::ConditionalProgress},
                         {"?UNCONDITIONALPROGRESS", WaiverType::UnconditionalProgress},
                         {"?CONDITIONALFINAL", WaiverType::ConditionalFinal},
                         {"?UNCONDITIONALFINAL", WaiverType::UnconditionalFinal}};
};

}  // namespace

}  // namespace vlmap

// The window lives only for this call. Its result is left in GLOBALRESPONSE, where a calling
// procedure looks for it.
void LimitLienWaivers() { GLOBALRESPONSE = static_cast<uint8_t>(vlmap::LienWaiverWindow().Run()); }
