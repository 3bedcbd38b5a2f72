// The prompts that keep the user and the printer in step around a check
// print: SwapPaperWindow (check stock before, plain paper after),
// EFTPaperWindow (the paper of the EFT vouchers) and PrintAlignmentAPCheck.

#include <string>

#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/globals.h"
#include "vlmap/checkforms/services.h"
#include "vlmap/checkrun/print_procedures.h"
#include "vlmap/checkrun/run_globals.h"
#include "vlmap/frame/module_window.h"
#include "vlmap/frame/road/print_setup.h"

namespace vlmap {
namespace {

using cl::Level;

// The prompts start hidden and share three places: a heading at the top, a line about the paper in
// the middle and one beside the printer button. WindowOpened uncovers at most one prompt for each
// place, so a new look must not name two prompts with the same position.
const rt::WindowDecl kSwapPaperWindow = [] {
    using enum rt::ControlKind;
    using enum rt::ControlFlag;
    return rt::WindowDecl{
        .title = "Swap Paper",
        .procedure = "SwapPaperWindow",
        .icon = "ap.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 203, 100},
        .controls = {
            {.kind = Button, .use = "?CONTINUE", .text = "Continue", .at = {76, 80, 56, 14}, .flags = DefaultButton},
            {.kind = Button, .use = "?CANCEL", .text = "Cancel Check Run", .at = {136, 80, 62, 14}},
            {.kind = Button, .use = "?BUTTON1", .at = {8, 46, 24, 22}, .tip = "Print Setup", .icon = "printer.ico"},
            {.kind = Prompt, .use = "?CHECKS3",
             .text = "Press the Print Setup button and switch to another printer which has blank checks.",
             .at = {38, 46, 158, 22}, .flags = Hidden},
            {.kind = Prompt, .use = "?CHECKS2", .text = "Insert blank checks into the printer for check printing",
             .at = {20, 24, 176, 18}, .flags = Hidden},
            {.kind = Prompt, .use = "?ALIGNMENT",
             .text = "If you do not intend to print real checks at this time, you must do one of the following:",
             .at = {8, 4, 188, 18}, .flags = Hidden},
            {.kind = Prompt, .use = "?CHECKS1", .text = "Before printing checks make sure you do one of the following:",
             .at = {8, 4, 188, 18}, .flags = Hidden},
            {.kind = Prompt, .use = "?PAPER1",
             .text = "Now that all checks have been printed, you must do one of the following:", .at = {8, 4, 188, 18},
             .flags = Hidden},
            {.kind = Prompt, .use = "?PAPER2",
             .text = "Remove checks from the printer and replace them with plain paper for reports.",
             .at = {20, 24, 176, 18}, .flags = Hidden},
            {.kind = Prompt, .use = "?PAPER3",
             .text = "Press the Print Setup button and switch to another printer which has plain paper for reports.",
             .at = {38, 46, 158, 22}, .flags = Hidden},
        }};
}();

// Title, prompts shown and whether the run may be cancelled, by mode.
struct SwapLook {
    const char* title;
    // Control names, which must match the .use strings of kSwapPaperWindow.
    std::vector<const char*> prompts;
    // False hides the Cancel button.
    bool cancel;
};

// Chooses the look from SwapPaperMode and AlignmentInProgress. The alignment case has to be tested
// before the plain 'P' case, which would otherwise take it too. A mode other than 'C' or 'P' shows
// no prompts, just the buttons.
SwapLook swapLook() {
    if (SwapPaperMode == 'C') return {"Switch to Check Stock!", {"?CHECKS1", "?CHECKS2", "?CHECKS3"}, true};
    if (SwapPaperMode == 'P' && AlignmentInProgress == 1)
        return {"Switch to Plain Paper?", {"?ALIGNMENT", "?PAPER2", "?PAPER3"}, false};
    if (SwapPaperMode == 'P') return {"Switch to Plain Paper!", {"?PAPER1", "?PAPER2", "?PAPER3"}, true};
    return {"Swap Paper", {}, true};
}

// Both paper windows use this for their printer button; it leaves the window open, so the user can
// still read the prompts and continue.
void printerSetup() { AskPrinter("Print Setup"); }

// Asks the user to change the paper and reports the answer through the global CancelCheckRun,
// which the caller can read once the window has closed.
class SwapPaper : public ModuleWindow {
public:
    SwapPaper() : ModuleWindow(kSwapPaperWindow, {.toolbar = false}) {}

protected:
    void WindowOpened() override {
        // Reset at each opening, so an earlier cancelled run does not count for this one. It
        // becomes 1 only after the user confirms the cancellation.
        CancelCheckRun = 0;
        const SwapLook look = swapLook();
        window.title = look.title;
        for (const char* prompt : look.prompts) window.control(prompt).hidden = false;
        window.control("?CANCEL").hidden = !look.cancel;
    }

    std::vector<OnAccepted> Accepted() override {
        return {{"?BUTTON1", [] { printerSetup(); }},
                {"?CONTINUE", [this] { SetResponse(cl::RequestCompleted); }},
                {"?CANCEL", [this] { confirmCancel(); }}};
    }

private:
    void confirmCancel() {
        // MESSAGE answers the number of the button pressed, 1 for Yes and 2 for No. On No the
        // window stays open and CancelCheckRun stays 0.
        if (rt::MESSAGE("Do you really want to cancel the check run?", "Confirm Cancel", rt::Icon::Question,
                        "&Yes|&No") != 1)
            return;
        CancelCheckRun = 1;
        SetResponse(cl::RequestCancelled);
    }
};

// The four controls for the voucher number and the company address start hidden and appear when
// blank paper is chosen. The radio values "Check" and "Blank" are what VOUCHERPAPER receives, and
// blank() compares against the second, so the two must change together.
const rt::WindowDecl kEftPaperWindow = [] {
    using enum rt::ControlKind;
    using enum rt::ControlFlag;
    return rt::WindowDecl{
        .title = "Electronic Funds Transfer Vouchers",
        .procedure = "EFTPaperWindow",
        .icon = "ap.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 234, 166},
        .controls = {
            {.kind = Prompt, .use = "?PAPER1",
             .text = "The system will now print Electronic Funds Transfer Vouchers. To print on plain paper, do one "
                     "of the following:",
             .at = {8, 4, 218, 20}},
            {.kind = Button, .use = "?BUTTON1", .at = {8, 56, 24, 22}, .tip = "Print Setup", .icon = "printer.ico"},
            {.kind = Option, .use = "?VOUCHERPAPER", .text = "Voucher Printing", .at = {8, 86, 110, 34}},
            {.kind = Radio, .use = "?VOUCHERPAPER:RADIO1", .text = "Print on Check Stock", .at = {14, 96, 96, 10},
             .parent = "?VOUCHERPAPER", .value = "Check"},
            {.kind = Radio, .use = "?VOUCHERPAPER:RADIO2", .text = "Print on Blank Paper", .at = {14, 106, 96, 10},
             .parent = "?VOUCHERPAPER", .value = "Blank"},
            {.kind = Entry, .use = "?VOUCHERNUMBER", .at = {166, 96, 60, 10}, .picture = "@n-_11b",
             .flags = Hidden},
            {.kind = Prompt, .use = "?NUMBERPROMPT", .text = "Next Voucher Number", .at = {126, 86, 100, 10},
             .flags = Hidden},
            {.kind = Prompt, .use = "?EFTPROMPT", .text = "EFT", .at = {150, 96, 14, 10}, .flags = Hidden},
            {.kind = Prompt, .use = "?PAPER2",
             .text = "Remove checks from the printer and replace them with plain paper for vouchers.",
             .at = {20, 28, 206, 20}},
            {.kind = Prompt, .use = "?PAPER3",
             .text = "Press the Print Setup button and switch to another printer which has plain paper for reports.",
             .at = {38, 56, 188, 22}},
            {.kind = Button, .use = "?CONTINUE", .text = "Continue", .at = {170, 146, 56, 14}, .flags = DefaultButton},
            {.kind = Check, .use = "?VOUCHERCOMPANYADDRESS", .text = "Print Company Address on Voucher",
             .at = {8, 126, 150, 10}, .flags = Hidden},
        }};
}();

// Lets the user choose the paper of the EFT vouchers. The controls are bound to globals, and the
// choice is turned into BlankVoucherFlag and FIRSTCHECK when the window closes. There is no Cancel
// button, and CancelCheckRun is not touched here.
class EftPaper : public ModuleWindow {
public:
    EftPaper()
        : ModuleWindow(kEftPaperWindow, {.enterAsTab = true,
                                         .toolbar = false,
                                         .helpTopic = "html/PR_Print_Paychecks.htm#pr_print_checks_button"}) {}

protected:
    Level SetUp() override {
        window.bind("?VOUCHERPAPER", VOUCHERPAPER);
        window.bind("?VOUCHERNUMBER", VOUCHERNUMBER);
        window.bind("?VOUCHERCOMPANYADDRESS", VOUCHERCOMPANYADDRESS);
        return Level::Benign;
    }
    // VOUCHERPAPER may already hold "Blank" when the window opens, so the number controls are set
    // here as well as after a click.
    void WindowOpened() override { showNumber(); }

    std::vector<OnAccepted> Accepted() override {
        return {{"?BUTTON1", [] { printerSetup(); }},
                {"?VOUCHERPAPER", [this] { showNumber(); }},
                {"?CONTINUE", [this] { SetResponse(cl::RequestCompleted); }}};
    }

    // Blank paper needs a voucher number; the choice is handed on as the
    // window closes, however it closes.
    Level TakeCloseEvent() override {
        // With blank paper and a number of 0 the window stays open and the cursor goes to the
        // number. The return skips the base class, so neither global below is changed by a refused
        // close.
        if (blank() && VOUCHERNUMBER.value() == rt::Decimal()) {
            window.refuseClose();
            window.select(control("?VOUCHERNUMBER"));
            return Level::Notify;
        }
        if (blank()) {
            BlankVoucherFlag = "EFT";
            // Voucher number 500 on blank paper makes FIRSTCHECK 500. For check stock the flag is
            // emptied and FIRSTCHECK keeps the value it had.
            FIRSTCHECK = VOUCHERNUMBER.value();
        } else {
            BlankVoucherFlag = "";
        }
        return ModuleWindow::TakeCloseEvent();
    }

private:
    // Clipped first, so that trailing blanks in the field do not spoil the comparison.
    static bool blank() { return rt::CLIP(VOUCHERPAPER.str()) == "Blank"; }

    // Shows or hides the number controls to suit the current paper, then redraws the number. It
    // does not clear VOUCHERNUMBER, so a number typed before switching to check stock is there
    // again on switching back.
    void showNumber() {
        for (const char* use : {"?NUMBERPROMPT", "?EFTPROMPT", "?VOUCHERNUMBER", "?VOUCHERCOMPANYADDRESS"})
            window.control(use).hidden = !blank();
        window.display(control("?VOUCHERNUMBER"));
    }
};

}  // namespace
}  // namespace vlmap

// Set SwapPaperMode, and AlignmentInProgress for an alignment print, before the call, because the
// window picks its look from them as it opens.
void SwapPaperWindow() { vlmap::SwapPaper().Run(); }

void EFTPaperWindow() { vlmap::EftPaper().Run(); }

// Prints an alignment check between two paper prompts, check stock before and plain paper after.
// The windows and the print take their instructions from globals, so each value must be set before
// the call that reads it.
void PrintAlignmentAPCheck() {
    using namespace vlmap;
    SwapPaperMode = 'C';
    AlignmentInProgress = 1;
    SwapPaperWindow();
    // CreateAPCPrint reads its build mode from this global.
    DECIMALVARIABLE = 1;
    PrintAPChecks();
    SwapPaperMode = 'P';
    SwapPaperWindow();
    // Cleared only after the second prompt, which needs the 1 to show the alignment wording
    // without a Cancel button.
    AlignmentInProgress = 0;
}
