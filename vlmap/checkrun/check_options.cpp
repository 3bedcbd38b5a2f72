// CheckOptions: the check-run window "Check Printing".

#include "vlmap/checkrun/check_options.h"
#include "vlmap/checkrun/check_pdf_files.h"

#include <string>
#include <vector>

#include "classlib/browse_shading.h"
#include "classlib/requests.h"
#include "runtime/files.h"
#include "runtime/picture.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "runtime/window/keys.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/relate.h"
#include "suite/data/system_files.h"
#include "suite/gl/lookups.h"
#include "suite/misc/posting.h"
#include "suite/misc/viewers.h"
#include "vlmap/checkforms/services.h"
#include "vlmap/frame/choosers/account_kinds.h"
#include "vlmap/checkrun/account_format.h"
#include "vlmap/checkrun/check_grouping.h"
#include "vlmap/checkrun/check_lists.h"
#include "vlmap/checkrun/check_run_steps.h"
#include "vlmap/checkrun/posting_advice.h"
#include "vlmap/checkrun/print_procedures.h"
#include "vlmap/checkrun/run_globals.h"
#include "vlmap/checkrun/run_guard.h"
#include "vlmap/checkrun/run_settings.h"
#include "vlmap/frame/company_record.h"
#include "vlmap/frame/module_window.h"
#include "vlmap/frame/procedure_files.h"
#include "vlmap/frame/signed_on_user.h"
#include "vlmap/frame/user_settings.h"

namespace vlmap {

namespace {

using cl::Level;

// Lets the user set up a check run, choosing the posting date and period, the checking account,
// the first numbers and the payments to pay, and then previews or prints it. SetUp guards entry
// and binds the fields, Ready fills them from the company record and loads the payment queues, and
// Accepted ties each control to its handler. A payment is a row that moves between AvailQueue and
// PayQueue, with a running total for each side. The list boxes and counts are rebuilt from those
// queues. RunChecks and PreviewChecks take no arguments, so the choices reach them through shared
// variables.
constexpr int kHandListRoom = 60;  // what the check lists give up when hand payments show

// Built by a lambda called on the spot, so that the using enum lines shorten the control table
// without leaking names into the namespace. The .use strings are the keys by which the rest of the
// code finds controls, so renaming one means changing its binding, handler, lookup and resize
// entry too.
const rt::WindowDecl kCheckOptionsWindow = [] {
    using enum rt::ControlKind;
    using enum rt::ControlFlag;
    using rt::Align;
    using rt::ColumnFlag;
    // The hand-payment list and the totals are both declared from y 244 and would overlap if shown
    // together. The hand list therefore starts hidden, and showHandPayments moves the totals up
    // before revealing it.
    return rt::WindowDecl{
        .title = "Check Printing",
        .procedure = "CheckOptions",
        .icon = "ap.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 440, 330},
        .controls = {
            {.kind = Prompt, .use = "?OFFSETDATE:Prompt", .text = "Post to the following date && fiscal period:",
             .at = {8, 6, 150, 10}},
            {.kind = Entry, .use = "?OFFSETDATE", .at = {160, 6, 52, 10}, .picture = "@d1"},
            {.kind = Button, .use = "?POPCALENDAR", .text = "...", .at = {214, 5, 12, 12}, .tip = "Select a Date"},
            {.kind = Spin, .use = "?POSTINGFP", .at = {232, 6, 34, 10}, .picture = "@n3", .flags = Immediate,
             .range = {.low = 0, .high = 999}},
            {.kind = Button, .use = "?CALLLOOKUP:2", .text = "...", .at = {268, 5, 12, 12}},
            {.kind = String, .use = "?POSTINGFPDESC", .at = {284, 6, 80, 10}, .picture = "@s17"},
            {.kind = Check, .use = "?SEPARATECHECKSBYJOB", .text = "Print Separate Checks by Job",
             .at = {8, 20, 130, 10}, .flags = Hidden},
            {.kind = Check, .use = "?SEPARATECHECKSBYSUB", .text = "Print Subcontract Summary on Check Stub",
             .at = {140, 20, 150, 10}, .flags = Hidden},
            {.kind = Check, .use = "?INCLUDEJOBINFO", .text = "Print Job Number and Name for Job Invoices",
             .at = {292, 20, 146, 10}, .flags = Hidden},
            {.kind = Prompt, .use = "?ACCOUNTFIELD:Prompt", .text = "Checking Account", .at = {8, 34, 60, 10}},
            {.kind = Entry, .use = "?ACCOUNTFIELD", .at = {70, 34, 56, 10}, .picture = "@s12"},
            {.kind = Button, .use = "?CALLLOOKUP", .text = "...", .at = {128, 33, 12, 12}},
            {.kind = Prompt, .use = "?CHECKDATE:Prompt", .text = "Check Date", .at = {146, 34, 40, 10}},
            {.kind = Entry, .use = "?CHECKDATE", .at = {188, 34, 52, 10}, .picture = "@d1"},
            {.kind = Button, .use = "?POPCALENDAR:2", .text = "...", .at = {242, 33, 12, 12}, .tip = "Select a Date"},
            {.kind = Prompt, .use = "?ACCOUNTBALANCE:Prompt", .text = "Current Balance", .at = {262, 34, 60, 10},
             .flags = Hidden},
            {.kind = String, .use = "?ACCOUNTBALANCE", .at = {324, 34, 70, 10}, .picture = "@n-17.2",
             .flags = Hidden},
            {.kind = Prompt, .use = "?FIRSTCHECK:Prompt", .text = "Number of First Check", .at = {8, 48, 80, 10}},
            {.kind = Entry, .use = "?FIRSTCHECK", .at = {90, 48, 60, 10}, .picture = "@n_15"},
            {.kind = Prompt, .use = "?VOUCHERNUMBER:Prompt", .text = "Number of First Voucher", .at = {156, 48, 86, 10}},
            {.kind = Entry, .use = "?VOUCHERNUMBER", .at = {244, 48, 50, 10}, .picture = "@n_9"},
            {.kind = Prompt, .use = "?PRINTHEIGHT:Prompt", .text = "Laser Print Height", .at = {300, 48, 66, 10},
             .flags = Hidden},
            {.kind = DropList, .use = "?PRINTHEIGHT", .at = {368, 48, 64, 10}, .flags = Hidden,
             .from = "Highest|Higher|Normal|Lower|Lowest"},
            {.kind = Check, .use = "?SELECTVENDOR", .text = "Print for Selected Vendors", .at = {8, 62, 120, 10}},
            {.kind = Prompt, .use = "?LIST1:Prompt", .text = "Checks That Can Be Printed This Session",
             .at = {8, 76, 200, 10}},
            {.kind = List, .use = "?LIST1", .at = {8, 88, 250, 150},
             .columns = {{.header = "Vendor", .width = 30, .align = Align::Right, .picture = "@n_6",
                          .flags = ColumnFlag::Colours},
                         {.header = "Name", .width = 80, .picture = "@s35", .flags = ColumnFlag::Colours},
                         {.header = "Job ID", .width = 32, .picture = "@s10", .flags = ColumnFlag::Colours},
                         {.header = "Co-Payee", .width = 30, .align = Align::Right, .picture = "@n_6b",
                          .flags = ColumnFlag::Colours},
                         {.header = "EFT", .width = 14, .flags = ColumnFlag::Icon | ColumnFlag::Colours},
                         {.header = "Amount", .width = 50, .align = Align::Right, .picture = "@n-15.2",
                          .flags = ColumnFlag::Colours}},
             .alerts = {rt::keys::MouseLeft2},
             .drag = {"FromList1"},
             .drop = {"FromList2"}},
            {.kind = Group, .use = "?USERGROUP", .at = {262, 76, 176, 166}, .flags = Hidden},
            {.kind = Button, .use = "?ADD", .text = ">", .at = {264, 110, 16, 14}, .parent = "?USERGROUP"},
            {.kind = Button, .use = "?ADDALL", .text = ">>", .at = {264, 128, 16, 14}, .parent = "?USERGROUP"},
            {.kind = Button, .use = "?DELETE", .text = "<", .at = {264, 146, 16, 14}, .parent = "?USERGROUP"},
            {.kind = Button, .use = "?DELETEALL", .text = "<<", .at = {264, 164, 16, 14}, .parent = "?USERGROUP"},
            {.kind = Prompt, .use = "?LIST2:Prompt", .text = "User-Selected Checks", .at = {284, 76, 150, 10},
             .parent = "?USERGROUP"},
            {.kind = List, .use = "?LIST2", .at = {284, 88, 152, 138}, .parent = "?USERGROUP",
             .columns = {{.header = "Vendor", .width = 30, .align = Align::Right, .picture = "@n_6",
                          .flags = ColumnFlag::Colours},
                         {.header = "Vendors to Pay This Run", .width = 110, .picture = "@s35",
                          .flags = ColumnFlag::Colours}},
             .alerts = {rt::keys::MouseLeft2},
             .drag = {"FromList2"},
             .drop = {"FromList1"}},
            {.kind = String, .use = "?TOTALCHECKAMOUNTS2", .at = {366, 228, 70, 10}, .picture = "@n$-17.2",
             .parent = "?USERGROUP"},
            {.kind = Prompt, .use = "?HANDCHECKLIST:Prompt",
             .text = "Hand Payments that Will Be Processed During Check Run", .at = {8, 244, 250, 10},
             .flags = Hidden},
            {.kind = List, .use = "?HANDCHECKLIST", .at = {8, 254, 428, 46}, .flags = Hidden,
             .columns = {{.header = "Vendor", .width = 30, .align = Align::Right, .picture = "@n_6",
                          .flags = ColumnFlag::Colours},
                         {.header = "Name", .width = 100, .picture = "@s35", .flags = ColumnFlag::Colours},
                         {.header = "Paid By", .width = 60, .picture = "@s20", .flags = ColumnFlag::Colours},
                         {.header = "Amount", .width = 56, .align = Align::Right, .picture = "@n-15.2",
                          .flags = ColumnFlag::Colours},
                         {.header = "Date", .width = 40, .align = Align::Right, .picture = "@d1",
                          .flags = ColumnFlag::Colours},
                         {.header = "Account", .width = 50, .picture = "@s12", .flags = ColumnFlag::Colours}}},
            {.kind = Prompt, .use = "?TOTALCHECKAMOUNTS:Prompt", .text = "Total Amount for All Checks:",
             .at = {8, 244, 100, 10}},
            {.kind = String, .use = "?TOTALCHECKAMOUNTS", .at = {188, 244, 70, 10}, .picture = "@n$-17.2",
             .under = {"?LIST1", 6}},
            {.kind = Prompt, .use = "?TOTALCHECKS:Prompt", .text = "Checks to be Printed:", .at = {8, 256, 100, 10}},
            {.kind = String, .use = "?TOTALCHECKS", .at = {110, 256, 40, 10}, .picture = "@n_8"},
            {.kind = Prompt, .use = "?TOTALEFT:Prompt", .text = "EFT Payments:", .at = {8, 268, 100, 10}},
            {.kind = String, .use = "?TOTALEFT", .at = {110, 268, 40, 10}, .picture = "@n_6"},
            {.kind = Check, .use = "?INCLUDEEFTINCOUNT", .text = "Include EFT in Count", .at = {156, 268, 90, 10}},
            {.kind = Prompt, .use = "?HIGHESTNUMBER:Prompt", .text = "Highest Check Number Needed:",
             .at = {8, 280, 100, 10}},
            {.kind = String, .use = "?HIGHESTNUMBER", .at = {110, 280, 60, 10}, .picture = "@n_10"},
            {.kind = Option, .use = "?LOC:VENDORSORT", .text = "Sort by", .at = {262, 244, 120, 34}},
            {.kind = Radio, .use = "?LOC:VENDORSORT:Radio1", .text = "Vendor Name", .at = {268, 254, 60, 10},
             .parent = "?LOC:VENDORSORT", .value = "1"},
            {.kind = Radio, .use = "?LOC:VENDORSORT:Radio2", .text = "Vendor ID", .at = {268, 264, 60, 10},
             .parent = "?LOC:VENDORSORT", .value = "2"},
            {.kind = Button, .use = "?TRAINING", .text = "Play training video", .at = {8, 306, 70, 16}},
            {.kind = Button, .use = "?BACKUP", .text = "Backup Data Files", .at = {80, 306, 66, 16}},
            {.kind = Button, .use = "?ALIGNMENT", .text = "Print &Alignment Check", .at = {148, 306, 76, 16}},
            {.kind = Button, .use = "?PREVIEW", .text = "Preview", .at = {226, 306, 36, 16}},
            {.kind = Button, .use = "?OKBUTTON", .text = "&Print Checks", .at = {264, 306, 90, 16},
             .flags = DefaultButton},
            {.kind = Button, .use = "?CANCELBUTTON", .text = "Cancel", .at = {356, 306, 40, 16}},
            {.kind = Button, .use = "?HELP", .text = "Help", .at = {398, 306, 36, 16}},
        }};
}();

// The laser formats show the print height.
bool isLaserFormat(const std::string& code) {
    // Only the first four characters count, so a longer code such as "9085X" is still a laser
    // format. The comparison is case-sensitive, and a code shorter than four characters matches
    // nothing.
    const std::string lead(rt::cutChars(code, 4));
    return lead == "9039" || lead == "9085" || lead == "9099" || lead == "9209" || lead == "Magn";
}


// The window object owns the claim, the counts and the event handling, while the payment rows,
// totals and options live outside it in shared variables. Any handler that changes a queue has to
// refresh both counts and lists afterwards, which listsChanged does in one call.
class CheckOptionsWindow : public ModuleWindow {
public:
    CheckOptionsWindow()
        : ModuleWindow(kCheckOptionsWindow, {.enterAsTab = true,
                                             .enterTabExcluded = {"?OKBUTTON"},
                                             .toolbar = false,
                                             .helpTopic = "html/AP_Print_Post_Checks.htm",
                                             .autoEntry = {"?ACCOUNTFIELD"}}) {
        // These are the files the window's own code and its lookups read through the shared record
        // buffers, such as GLFISCAL for the period and GLMASTER for the account. A handler that
        // starts using another file needs it added here or opened for itself, as
        // emptyDeadRunsPrintFile does.
        for (cl::FileManager* file :
             {&Access.APIPALIAS, &Access.APCPRINT, &Access.APDETPMT, &Access.APLIEN, &Access.GLBAL, &Access.GLBANK,
              &Access.NETUSER, &Access.POSTLOG, &Access.SYSTEMS, &Access.USERFILE, &Access.GLMASTER, &Access.GLFISCAL,
              &Access.APVENDOR, &Access.APINV, &Access.APINVPMT, &Access.GLTRANS, &Access.ARSHIPTO})
            files.Add(*file);
    }

    Level TakeFieldEvent() override {
        // Double-clicks and drops end in the same two methods as the > and < buttons, so totals,
        // sorting and redrawing are handled alike however a row is moved.
        const rt::Event& e = window.event();
        if (e.code == rt::ev::AlertKey && window.keyCode() == rt::keys::MouseLeft2) {
            // The available list is on view even when no vendors are being selected, so the
            // double-click has to test SELECTVENDOR. The second list needs no such test, since its
            // group is hidden until selection is on.
            if (e.control == control("?LIST1") && SELECTVENDOR == 1) addHighlighted();
            if (e.control == control("?LIST2")) removeHighlighted();
        }
        // The drag identifier tells which list the row came from. A drop counts only when it comes
        // from the opposite list, so dropping a row back on its own list does nothing.
        if (e.code == rt::ev::Drop && e.control == control("?LIST2") && window.dragId() == "FromList1")
            addHighlighted();
        if (e.code == rt::ev::Drop && e.control == control("?LIST1") && window.dragId() == "FromList2")
            removeHighlighted();
        // The base class still receives each event, including those acted on above, since the
        // Accepted and Lookups tables are served from there.
        return WindowManager::TakeFieldEvent();
    }

protected:
    Level SetUp() override {
        // The tests run left to right and stop at the first that fails. The user is therefore
        // asked about rights only when the run claim is held, and the window is claimed only for a
        // user who may print.
        if (!claim_.held() || !mayPrintChecks() || !ClaimCheckRunWindow()) return Level::Notify;
        // Set only once all the tests above have passed, so that Closing can tell a window that
        // really took its claim from one that was turned away.
        claimed_ = true;
        // Binding ties a control to a variable, so handlers change the variable and then call
        // display instead of writing to the control. Most of these variables are shared with the
        // run; the check count, the highest number and the EFT switch belong to the window.
        window.bind("?OFFSETDATE", OFFSETDATE);
        window.bind("?POSTINGFP", POSTINGFP);
        window.bind("?POSTINGFPDESC", POSTINGFPDESC);
        window.bind("?SEPARATECHECKSBYJOB", SEPARATECHECKSBYJOB);
        window.bind("?SEPARATECHECKSBYSUB", SEPARATECHECKSBYSUB);
        window.bind("?INCLUDEJOBINFO", INCLUDEJOBINFO);
        window.bind("?ACCOUNTFIELD", ACCOUNTFIELD);
        window.bind("?CHECKDATE", CHECKDATE);
        window.bind("?FIRSTCHECK", FIRSTCHECK);
        window.bind("?VOUCHERNUMBER", VOUCHERNUMBER);
        window.bind("?PRINTHEIGHT", PRINTHEIGHT);
        window.bind("?ACCOUNTBALANCE", ACCOUNTBALANCE);
        window.bind("?SELECTVENDOR", SELECTVENDOR);
        window.bind("?TOTALCHECKAMOUNTS", TOTALCHECKAMOUNTS);
        window.bind("?TOTALCHECKAMOUNTS2", TOTALCHECKAMOUNTS2);
        window.bind("?TOTALCHECKS", totalChecks_);
        window.bind("?TOTALEFT", TOTALEFT);
        window.bind("?HIGHESTNUMBER", highestNumber_);
        window.bind("?INCLUDEEFTINCOUNT", includeEftInCount_);
        window.bind("?LOC:VENDORSORT", VENDORSORT);
        OkControl = 0;
        CancelControl = 0;
        // The hand payments must be loaded before the test below, because the layout changes only
        // when there is at least one to show.
        LoadHandPayments();
        if (HandPaymentQueue.records() > 0) showHandPayments();
        return Level::Benign;
    }

    // The lists grow with the window; what stands below them keeps to its
    // bottom edge.
    void WindowOpened() override {
        // The EFT column shows no text. Each row carries an icon number in AVEFT_ICON, which picks
        // from this list, so the order of the names matters.
        window.control("?LIST1").list().icons = {"~Checkoff.ico", "~eft.ico"};
        using cl::ResizePos, cl::ResizeSize;
        // The left list widens in proportion while the group and the right list shift sideways, so
        // the two sides keep clear of each other as the window grows.
        resizer.SetStrategy(control("?LIST1"), {.width = ResizeSize::Scale, .height = ResizeSize::Stretch});
        resizer.SetStrategy(control("?USERGROUP"), {.x = ResizePos::Spread, .height = ResizeSize::Stretch});
        resizer.SetStrategy(control("?LIST2"), {.x = ResizePos::Spread, .height = ResizeSize::Stretch});
        resizer.SetStrategy(control("?HANDCHECKLIST"), {.y = ResizePos::FixFar, .width = ResizeSize::Stretch});
        for (const char* below :
             {"?HANDCHECKLIST:Prompt", "?TOTALCHECKAMOUNTS:Prompt", "?TOTALCHECKAMOUNTS", "?TOTALCHECKAMOUNTS2",
              "?TOTALCHECKS:Prompt", "?TOTALCHECKS", "?TOTALEFT:Prompt", "?TOTALEFT", "?INCLUDEEFTINCOUNT",
              "?HIGHESTNUMBER:Prompt", "?HIGHESTNUMBER", "?LOC:VENDORSORT", "?TRAINING", "?BACKUP", "?ALIGNMENT",
              "?PREVIEW", "?OKBUTTON", "?CANCELBUTTON", "?HELP"})
            resizer.SetStrategy(control(below), {.y = ResizePos::FixFar});
    }

    void Ready() override {
        // The company record comes first because the account, period, missing account, stub option
        // and print height are all taken from SYS further on.
        readCompany();
        MISSINGACCOUNT = SYS.MissingAccount;
        SELECTVENDOR = 0;
        SEPARATECHECKSBYJOB = 0;
        VENDORSORT = 1;
        POSTINGFP = uint16_t(SYS.CurrentFiscalPeriod.value().toInt());
        // The default account must be in place before the check format, the next numbers and the
        // balance are read, as those depend on the account chosen.
        ACCOUNTFIELD = SYS.CheckingAccount;
        LoadCheckFormatForAccount();
        CHECKDATE = rt::TODAY();
        OFFSETDATE = rt::TODAY();
        checkpdf::removeLeftovers();
        // The returned text is empty when there are no unposted checks. Otherwise the print file
        // is cleared first and the user is told afterwards. takeAccount repeats the reading and
        // the telling for another account, but not the clearing.
        const std::string unposted = ReadNextNumbers();
        if (!unposted.empty()) emptyDeadRunsPrintFile();
        TellUnpostedChecks(unposted);
        SEPARATECHECKSBYSUB = SYS.SubcontractSummaryOnStub;
        describePeriod();
        // With GENERIC on, the job column loses its heading and the three job options stay hidden,
        // as they were declared. The column index counts from zero, so 2 is the Job ID column.
        if (GENERIC() != 0) {
            window.control("?LIST1").list().columns[2].header = "";
        } else {
            for (const char* box : {"?SEPARATECHECKSBYJOB", "?SEPARATECHECKSBYSUB", "?INCLUDEJOBINFO"})
                window.control(box).hidden = false;
            // The choice is remembered between sessions and counts as on when nothing has been
            // saved yet. Closing writes it back in the same "1" or "0" form.
            INCLUDEJOBINFO = ReadSetting("Velmora.ini", "IncludeJobInfoOnCheckStubs", "1") == "1";
        }
        // The balance stays hidden unless the user's record allows it. takeAccount refreshes the
        // figure for everyone, so the hidden flag is what keeps it from view.
        if (ReadSignedOnUser() && USR.SeeCheckingBalance == 1) {
            window.control("?ACCOUNTBALANCE").hidden = false;
            window.control("?ACCOUNTBALANCE:Prompt").hidden = false;
            readBalance();
        }
        // Without its list the window could only print nothing: it closes,
        // the user told why.
        if (!LoadPaymentQueues() || !AdvisePosting()) {
            // The close is posted as an event, so Ready returns first and the window then shuts by
            // the same way as with Cancel. The return matters, as the steps below expect loaded
            // queues.
            window.post(rt::ev::CloseWindow);
            return;
        }
        // Both are shared variables, so they are reset here to keep anything left by an earlier
        // run out of this one.
        ContinuationQueue.free();
        ContinueWithoutReprint = 0;
        // With no payment available only hand payments can remain, so the fields that serve
        // printed checks are switched off. The posting date and period stay open, since hand
        // payments still need them. The new button text replaces the combined wording that
        // showHandPayments may have set.
        if (AvailQueue.records() == 0) {
            for (const char* field : {"?SEPARATECHECKSBYJOB", "?SEPARATECHECKSBYSUB", "?ACCOUNTFIELD:Prompt",
                                      "?ACCOUNTFIELD", "?CALLLOOKUP", "?CHECKDATE:Prompt", "?CHECKDATE",
                                      "?POPCALENDAR:2", "?FIRSTCHECK:Prompt", "?FIRSTCHECK", "?VOUCHERNUMBER:Prompt",
                                      "?VOUCHERNUMBER", "?SELECTVENDOR"})
                window.control(field).disabled = true;
            window.control("?OKBUTTON").text = "&Post Hand Payments";
        }
        UpdateCheckCounts();
        showLists();
    }

    // A period or an account chosen is taken as if typed.
    std::vector<Lookup> Lookups() override {
        // After a choice in a browse the entry is redrawn and an Accepted event is posted for it.
        // The same handler then runs as after typing: describePeriod for the period, takeAccount
        // for the account. A cancelled browse changes nothing.
        auto acceptAgain = [this](const char* entry) {
            return [this, entry](bool chosen) {
                if (!chosen) return;
                window.display(control(entry));
                window.post(rt::ev::Accepted, control(entry));
            };
        };
        // The seed step puts the present value into the file's record so that the browse can start
        // from it, and takeBack copies the chosen key out again. The two dates have no follow-up
        // step, as no handler in Accepted depends on them.
        return {{.button = "?POPCALENDAR", .entry = "?OFFSETDATE", .calendar = &OFFSETDATE},
                {.button = "?CALLLOOKUP:2",
                 .entry = "?POSTINGFP",
                 .procedure = BROWSEGLFISCAL,
                 .seed = [] { GLF.FiscalPeriod = POSTINGFP; },
                 .takeBack = [] { POSTINGFP = GLF.FiscalPeriod; },
                 .then = acceptAgain("?POSTINGFP")},
                {.button = "?CALLLOOKUP",
                 .entry = "?ACCOUNTFIELD",
                 .procedure = BROWSEGLMASTER,
                 .seed =
                     [] {
                         // The kind of account is set before the browse opens, so that the choice
                         // offered agrees with the test takeAccount makes on the result.
                         AskForAccounts(AccountKind::Checking);
                         GLM.Account = ACCOUNTFIELD;
                     },
                 .takeBack = [] { ACCOUNTFIELD = GLM.Account; },
                 .then = acceptAgain("?ACCOUNTFIELD")},
                {.button = "?POPCALENDAR:2", .entry = "?CHECKDATE", .calendar = &CHECKDATE}};
    }

    // A handler that returns a Level can refuse the entry, as those for the first check number and
    // the account do. The handlers without a result cannot. Preview and Print Checks share one
    // method and differ only in its argument.
    std::vector<OnAccepted> Accepted() override {
        return {{"?FIRSTCHECK", [this] { return checkFirstNumber(); }},
                {"?POSTINGFP", [this] { describePeriod(); }},
                {"?SEPARATECHECKSBYJOB", [this] { regroup(); }},
                {"?SEPARATECHECKSBYSUB", [this] { regroup(); }},
                {"?ACCOUNTFIELD", [this] { return takeAccount(); }},
                {"?SELECTVENDOR", [this] { selectVendors(); }},
                {"?ADD", [this] { addHighlighted(); }},
                {"?ADDALL", [this] { moveAll(true); }},
                {"?DELETE", [this] { removeHighlighted(); }},
                {"?DELETEALL", [this] { moveAll(false); }},
                {"?INCLUDEEFTINCOUNT", [this] { UpdateCheckCounts(); }},
                {"?LOC:VENDORSORT", [this] { sortLists(); }},
                {"?ALIGNMENT", [this] { printAlignment(); }},
                {"?PREVIEW", [this] { run(false); }},
                {"?OKBUTTON", [this] { run(true); }},
                {"?CANCELBUTTON", [this] { window.post(rt::ev::CloseWindow); }},
                {"?BACKUP", [] { PREPOSTBACKUP(); }},
                {"?TRAINING", [] { PLAYTRAINING("APChecks"); }},
                {"?HELP", [this] { pressHelp(); }}};
    }

    void Closing() override {
        ReleaseGroupMarks();
        PayQueue.free();
        StorePrintHeight();
        SaveSetting("Velmora.ini", "IncludeJobInfoOnCheckStubs", INCLUDEJOBINFO ? "1" : "0");
        // A window refused in SetUp never took part in the posting advice, so it must not withdraw
        // it.
        if (claimed_) WithdrawPostingAdvice();
    }

private:
    // Only a user allowed to print checks opens the window.
    bool mayPrintChecks() {
        // The user's record has to be read before its rights are tested. If it cannot be read, the
        // answer is the same as for a user without the right.
        if (ReadSignedOnUser() && USR.PrintChecks != 0) return true;
        rt::MESSAGE("This user is not allowed to print checks.", "Access Denied", rt::Icon::Exclamation);
        return false;
    }

    void readCompany() {
        ReadCompanyRecord(" Getting Systems");
    }

    // A run that died printing left its faces, with the bank's numbers, in
    // the check-print file.
    static void emptyDeadRunsPrintFile() {
        // The file is opened here for this one job. If it cannot be opened, the emptying is
        // skipped and the window carries on.
        ProcedureFiles files{Relate.APCPRINT};
        if (files.Open()) EmptyCheckPrintFile();
    }

    void readBalance() { ACCOUNTBALANCE = CheckingBalance(); }

    void describePeriod() {
        // The key field is filled before the fetch, which looks the record up by it. A result
        // other than zero means there is no such period, and the description is then blanked so
        // that the previous one does not linger.
        GLF.FiscalPeriod = POSTINGFP;
        if (Access.GLFISCAL.TryFetch(GLF.key("KEYFISCALPERIODUP")) != 0) {
            POSTINGFPDESC = "";
        } else {
            // The field shows 17 characters, and " (LOCKED)" and " (CLOSED)" take 9 each, so the
            // description is cut to 8. Trailing blanks are clipped before the status is added:
            // "March" becomes "March (LOCKED)". A longer cut would push the status out of view.
            std::string text(rt::cutChars(GLF.Description.str(), 8));
            if (GLF.Status == "L") text = rt::CLIP(text) + " (LOCKED)";
            if (GLF.Status == "C") text = rt::CLIP(text) + " (CLOSED)";
            POSTINGFPDESC = text;
        }
        window.display(control("?POSTINGFPDESC"));
    }

    void LoadCheckFormatForAccount() {
        loadAccountCheckFormat();
        // The subcontract summary cannot be chosen with the "Custom" format. The box is set both
        // ways on each call, so changing to another account's format opens it again.
        window.control("?SEPARATECHECKSBYSUB").disabled = CheckFormatCode == "Custom";
        const bool laser = isLaserFormat(CheckFormatCode.str());
        window.control("?PRINTHEIGHT").hidden = !laser;
        window.control("?PRINTHEIGHT:Prompt").hidden = !laser;
        // The stored height is used only if it translates to a name. Otherwise PRINTHEIGHT keeps
        // what it had, so the drop list is not blanked by an unknown value.
        if (laser && !PrintHeightName(SYS.LaserPrintHeight).empty()) PRINTHEIGHT = PrintHeightName(SYS.LaserPrintHeight);
        window.display();
    }

    void UpdateCheckCounts() {
        // Both counters start again from zero on each call, so it may be called after any change
        // without counting a row twice.
        totalChecks_ = 0;
        TOTALEFT = 0;
        // A row counts either as an EFT payment or as a check, never as both.
        auto count = [this](uint8_t eft) { eft != 0 ? ++TOTALEFT : ++totalChecks_; };
        // When vendors are being selected only the chosen rows will be paid, so only they are
        // counted; otherwise the whole available list is. Rows are numbered from 1, and get fails
        // past the last one, which ends the loop.
        if (SELECTVENDOR == 1)
            for (std::size_t at = 1; PayQueue.get(at); ++at) count(PayQueue.PAYEFT);
        else
            for (std::size_t at = 1; AvailQueue.get(at); ++at) count(AvailQueue.AVEFT);
        // The first number is itself used, hence the minus one. With first check 1001, 5 checks
        // and 2 EFT payments the result is 1001 + 5 - 1 = 1005, or 1007 when EFT payments are
        // included. Without any checks it stays at the first number, whatever the EFT setting.
        rt::Decimal highest = FIRSTCHECK.value();
        if (totalChecks_ > 0) {
            highest = highest + rt::Decimal(totalChecks_) - rt::Decimal(1);
            if (includeEftInCount_) highest = highest + rt::Decimal(TOTALEFT);
        }
        highestNumber_ = highest;
        window.display();
    }

    // ---- Field events --------------------------------------------------

    // A first number the ledger holds for this account already is a warning.
    Level checkFirstNumber() {
        // A refused number is cleared and the cursor put back in the field, and Notify tells the
        // window that the entry was not taken. The counts are redone in either case, because the
        // highest number is worked out from this one.
        Level level = Level::Benign;
        if (!AcceptCheckNumber(FIRSTCHECK.value().toText(0))) {
            FIRSTCHECK = 0;
            window.select(control("?FIRSTCHECK"));
            level = Level::Notify;
        }
        UpdateCheckCounts();
        return level;
    }

    // Either box has the queues loaded anew instead of rearranging the rows on show, so the counts
    // and lists must follow in that order.
    void regroup() {
        LoadPaymentQueues();
        UpdateCheckCounts();
        showLists();
    }

    // Everything that hangs on the account is refreshed before the account is checked, so the
    // window matches what was typed. A blank account is accepted without a browse.
    Level takeAccount() {
        readBalance();
        TellUnpostedChecks(ReadNextNumbers());
        UpdateCheckCounts();
        LoadCheckFormatForAccount();
        if (rt::CLIP(ACCOUNTFIELD.str()).empty()) return Level::Benign;
        if (AccountOfKind(ACCOUNTFIELD.str(), AccountKind::Checking)) return Level::Benign;
        // An account that is not a checking account opens the browse. Cancelling it leaves the
        // cursor in the field and refuses the entry.
        if (!lookUp("?CALLLOOKUP")) {
            window.select(control("?ACCOUNTFIELD"));
            return Level::Notify;
        }
        window.display(control("?ACCOUNTFIELD"));
        // The account has just been replaced, so the balance, numbers and format read above belong
        // to the old one. Calling the method again reads them for the new account and checks it as
        // well.
        return takeAccount();
    }

    void selectVendors() {
        window.control("?USERGROUP").hidden = SELECTVENDOR != 1;
        // Turning the selection off sends the chosen rows back, since UpdateCheckCounts then looks
        // only at the available list and rows left behind would drop out of the count.
        if (SELECTVENDOR != 1) moveAll(false);
        UpdateCheckCounts();
    }

    // ---- The two lists -------------------------------------------------

    void moveToPay(std::size_t at) {
        // A successful get also loads the row into the queue's own fields, which the lines below
        // read. A row number past the end leaves both queues and totals untouched.
        if (!AvailQueue.get(at)) return;
        // What leaves one total enters the other, so their sum does not change. Moving a 250.00
        // check out of 1,000.00 leaves 750.00 available and 250.00 chosen.
        TOTALCHECKAMOUNTS -= AvailQueue.AVAMOUNT;
        TOTALCHECKAMOUNTS2 += AvailQueue.AVAMOUNT;
        // The cast limits the assignment to the row part of the queue, so its list of records is
        // not replaced. The row must be copied before it is removed from the available queue.
        static_cast<PayRow&>(PayQueue) = PayRowOf(AvailQueue);
        PayQueue.add();
        (void)AvailQueue.remove();
    }

    void moveToAvail(std::size_t at) {
        // The mirror of moveToPay, with the signs of the totals reversed. Both methods leave
        // sorting and redrawing to the caller, so that a bulk move does them once.
        if (!PayQueue.get(at)) return;
        TOTALCHECKAMOUNTS += PayQueue.PAYAMOUNT;
        TOTALCHECKAMOUNTS2 -= PayQueue.PAYAMOUNT;
        static_cast<AvailRow&>(AvailQueue) = AvailRowOf(PayQueue);
        AvailQueue.add();
        (void)PayQueue.remove();
    }

    void addHighlighted() {
        const int row = window.choice(control("?LIST1"));
        // The choice is below 1 when no row is highlighted, as in an empty list, and nothing is
        // moved then.
        if (row < 1) return;
        moveToPay(std::size_t(row));
        SortPayQueue(false);
        listsChanged();
    }

    void removeHighlighted() {
        const int row = window.choice(control("?LIST2"));
        if (row < 1) return;
        moveToAvail(std::size_t(row));
        // The returned row was added without regard to order, so the available list is sorted
        // again before it is shown.
        SortAvailQueue();
        listsChanged();
    }

    void moveAll(bool toPay) {
        // Row 1 is moved each time because removing it brings the next row to the front. Counting
        // upwards instead would skip every second row. The sort comes once, after the last move.
        if (toPay) {
            while (AvailQueue.records() > 0) moveToPay(1);
            SortPayQueue(false);
        } else {
            while (PayQueue.records() > 0) moveToAvail(1);
            SortAvailQueue();
        }
        listsChanged();
    }

    void listsChanged() {
        UpdateCheckCounts();
        showLists();
    }

    // Only the order changes here, so the counts and totals are left alone.
    void sortLists() {
        SortAvailQueue();
        SortPayQueue(true);
        SortHandPaymentQueue();
        showLists();
    }

    // The three lists as their queues hold them, in striped rows.
    void showLists() {
        // The rows are cleared and built again from the queues on each call. The loops use get, so
        // they change each queue's current row; a caller cannot rely on the row it had loaded
        // before.
        const rt::ListBox& availDecl = window.control("?LIST1").list();
        // Formats a value with the picture of its column, so the table in the window declaration
        // decides how numbers and dates look. Columns are counted from zero here, unlike queue
        // rows.
        auto cell = [](const rt::ListBox& list, int column, auto value) {
            return rt::ListCell{rt::FORMAT(value, list.columns[std::size_t(column)].picture)};
        };
        rt::ListBox& avail = window.control("?LIST1").list();
        avail.rows.clear();
        for (std::size_t at = 1; AvailQueue.get(at); ++at) {
            // The reference is to the queue's own fields, which each get fills with the next row,
            // so the values have to be copied into cells within the same turn.
            const AvailRow& row = AvailQueue;
            rt::ListCell eft{"", row.AVEFT_ICON};
            avail.rows.push_back({cell(availDecl, 0, row.AVVENDORID), {row.AVVENDORNAME.str()}, {row.AVJOBID.str()},
                                  cell(availDecl, 3, row.AVCOPAYEE), eft, cell(availDecl, 5, row.AVAMOUNT.value())});
        }
        fitSelection(avail);
        rt::ListBox& pay = window.control("?LIST2").list();
        pay.rows.clear();
        for (std::size_t at = 1; PayQueue.get(at); ++at)
            pay.rows.push_back({cell(pay, 0, PayQueue.PAYVENDORID), {PayQueue.PAYVENDORNAME.str()}});
        fitSelection(pay);
        rt::ListBox& hand = window.control("?HANDCHECKLIST").list();
        hand.rows.clear();
        for (std::size_t at = 1; HandPaymentQueue.get(at); ++at) {
            const HandPaymentRow& row = HandPaymentQueue;
            hand.rows.push_back({cell(hand, 0, row.HCVENDORID), {row.HCVENDORNAME.str()}, {row.HCPAIDBY.str()},
                                 cell(hand, 3, row.HCCHECKAMOUNT.value()), cell(hand, 4, row.HCCHECKDATE),
                                 {row.HCCHECKINGACCOUNT.str()}});
        }
        fitSelection(hand);
        window.display();
    }

    static void fitSelection(rt::ListBox& list) {
        // After a removal the highlight may stand past the end: with row 5 selected and 4 rows
        // left it moves to 4. In an emptied list it becomes 0, and the next line sets it to 1 once
        // rows return. The buttons thus have a row to work on whenever there is one.
        if (list.selected > list.rowCount()) list.selected = list.rowCount();
        if (list.selected == 0 && list.rowCount() > 0) list.selected = 1;
        cl::ShadeRows(list);
    }

    // Hand payments to post: the check lists give them room.
    void showHandPayments() {
        // The left list shrinks from 150 to 90 and then ends at 178, while its total moves from
        // 244 to 184, just below it. The lowest line, at 280, moves to 220 and clears the hand
        // list's heading at 244. Calling this twice would shift everything again.
        for (const char* list : {"?LIST1", "?LIST2"})
            window.control(list).setHeight(window.control(list).height() - kHandListRoom);
        for (const char* moved : {"?TOTALCHECKAMOUNTS:Prompt", "?TOTALCHECKAMOUNTS", "?TOTALCHECKAMOUNTS2",
                                  "?TOTALCHECKS:Prompt", "?TOTALCHECKS", "?TOTALEFT:Prompt", "?TOTALEFT",
                                  "?INCLUDEEFTINCOUNT", "?HIGHESTNUMBER:Prompt", "?HIGHESTNUMBER", "?LOC:VENDORSORT",
                                  "?LOC:VENDORSORT:Radio1", "?LOC:VENDORSORT:Radio2"})
            window.control(moved).y -= kHandListRoom;
        window.control("?HANDCHECKLIST").hidden = false;
        window.control("?HANDCHECKLIST:Prompt").hidden = false;
        window.control("?OKBUTTON").text = "&Print Checks / Post Hand Payments";
    }

    // ---- Buttons -------------------------------------------------------

    void printAlignment() {
        PrintAlignmentAPCheck();
        // MESSAGE returns the number of the button pressed, counted from 1, so 1 is Yes. Only the
        // number in the window is raised, and the highest number needed is worked out again from
        // it.
        if (rt::MESSAGE("Do you wish to increase the Next Available Check Number by 1?", "Increase Check Number?",
                        rt::Icon::Question, "&Yes|&No") == 1)
            FIRSTCHECK += rt::Decimal(1);
        UpdateCheckCounts();
        ReadCompanyRecord(" accessing systems");
    }

    void run(bool forReal) {
        // True means the run or preview has finished, and the window closes. False keeps it open
        // for another try.
        if (forReal ? RunChecks() : PreviewChecks()) {
            window.post(rt::ev::CloseWindow);
            return;
        }
        // A stopped run may name the field that needs attention; a null result means there is
        // none, and the cursor stays put. Counts and lists are redrawn from the queues as the
        // attempt left them.
        if (const char* field = RunStoppedAt()) window.select(control(field));
        UpdateCheckCounts();
        showLists();
    }

    // Made together with the window object, so SetUp can already test whether it is held, and kept
    // until that object is destroyed.
    CheckRunClaim claim_;
    bool claimed_ = false;
    uint32_t totalChecks_ = 0;
    rt::Dec<15, 0> highestNumber_;
    // Starts at zero, so EFT payments are left out of the highest number until the user ticks the
    // box.
    uint8_t includeEftInCount_ = 0;
};

}  // namespace

}  // namespace vlmap

// The window is a temporary that lives until Run returns, so its claim spans the whole session and
// is gone when this function ends.
void CheckOptions() { vlmap::CheckOptionsWindow().Run(); }
