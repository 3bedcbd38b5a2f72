/*
 * Builds the window pieces the report forms share and runs their entries: opening, defaults,
 * checks of typed values, lookups and the showing of ranges. The builders name their controls, and
 * the handlers find them again by those names, so both sides must change together. Handlers work
 * directly on the fields of the limits record. A lookup button calls Update, opens the lookup on
 * the entry's value and redisplays. An entry's check returns Benign to go on, or Notify after
 * putting the cursor back. ShowChoices, supplied by the derived form, follows whatever changes a
 * choice.
 */
#include "vlmap/frame/formats/range_form.h"

#include <algorithm>
#include <optional>
#include <string>

#include "classlib/requests.h"
#include "runtime/window/window.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "runtime/window/keys.h"
#include "suite/data/gl_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/receivable_files.h"
#include "suite/ar/lookups.h"
#include "vlmap/frame/formats/format_numbers.h"
#include "suite/data/report_files.h"
#include "suite/data/vendor_files.h"
#include "suite/gl/lookups.h"
#include "suite/jc/lookups.h"
#include "vlmap/frame/job_by_name.h"
#include "vlmap/frame/choosers/account_kinds.h"
#include "vlmap/frame/formats/list_choices.h"
#include "vlmap/frame/row_reads.h"
#include "vlmap/frame/update_form.h"

namespace vlmap {

namespace {
constexpr const char* kGroup = "?Format";
constexpr int kHistoryKey = 734;  // Ctrl+'
}  // namespace

std::vector<rt::ControlDecl> FormTopLine(int width, int height, const char* userPicture) {
    using enum rt::ControlKind;
    return {{.kind = Group, .use = kGroup, .at = {4, 4, width, height}},
            {.kind = Prompt, .use = "?ReportTitle:Prompt", .text = "Report Title", .at = {10, 10, 50, 10},
             .parent = kGroup},
            {.kind = Entry, .use = "?APL:ReportTitle", .at = {62, 10, 180, 10}, .picture = "@s40", .parent = kGroup},
            {.kind = Prompt, .use = "?UserID:Prompt", .text = "User", .at = {250, 10, 20, 10}, .parent = kGroup},
            {.kind = DropList, .use = "?APL:UserID", .at = {272, 10, 48, 10}, .picture = userPicture,
             .parent = kGroup},
            {.kind = Check, .use = "?APL:Locked", .text = "Lock", .at = {330, 10, 34, 10}, .parent = kGroup}};
}

rt::ControlDecl FormRadio(const std::string& option, const char* text, int x, int y, const char* value,
                          std::string use) {
    // Without a `use`, option and caption make the name: "?APL:Orientation" and "Portrait" give
    // "?APL:Orientation:Portrait".
    return {.kind = rt::ControlKind::Radio,
            .use = use.empty() ? option + ":" + text : std::move(use),
            .text = text,
            .at = {x, y, 0, 10},  // as wide as its caption needs in the window's font
            .parent = option,
            .value = value};
}

// The suffixes ":Prompt" and ":Lookup" are ones RangeControls searches for, which lets a whole
// pair be hidden or disabled from its two entry names.
std::vector<rt::ControlDecl> FormRange(const std::string& from, const std::string& to, int x, int y,
                                       const char* picture, bool lookup, const std::string& parent) {
    using enum rt::ControlKind;
    std::vector<rt::ControlDecl> c;
    for (int i = 0; i < 2; ++i) {
        const std::string use = i == 0 ? from : to;
        // The To line lies 14 below the From line: a `y` of 100 gives 100 and 114.
        const int at = y + i * 14;
        c.push_back({.kind = Prompt, .use = use + ":Prompt", .text = i == 0 ? "From" : "To", .at = {x, at, 20, 10},
                     .parent = parent});
        c.push_back({.kind = Entry, .use = use, .at = {x + 22, at, 50, 10}, .picture = picture, .parent = parent,
                     .alerts = {rt::keys::F2}});
        // One unit higher and two taller than the entry, so the button stays centred on it.
        if (lookup)
            c.push_back({.kind = Button, .use = use + ":Lookup", .text = "...", .at = {x + 74, at - 1, 12, 12},
                         .parent = parent});
    }
    return c;
}

std::vector<rt::ControlDecl> FormChoice(const FormSelection& s, std::initializer_list<const char*> radios, int x,
                                        int y, const char* picture) {
    using enum rt::ControlKind;
    std::vector<rt::ControlDecl> c{{.kind = Option, .use = s.option, .text = s.text, .at = {x, y, 140, 62},
                                    .parent = kGroup}};
    int at = x + 6;
    for (const char* radio : radios) {
        const std::string text = radio;
        // The value follows the caption, not the position: "All" is 0, "Range" is 1 and another
        // caption is 2. EnableChoice and ShowChoice test these same numbers.
        c.push_back(FormRadio(s.option, radio, at, y + 10, text == "All" ? "0" : text == "Range" ? "1" : "2"));
        // Radios stand 44 apart whatever their captions: an `x` of 10 puts three of them at 16, 60
        // and 104.
        at += 44;
    }
    // No parent is passed, so the range takes the default "?Format"; only the radios have the
    // option as their parent, which ActOnFocus relies on to find the option.
    for (rt::ControlDecl& range : FormRange(s.from, s.to, x + 6, y + 22, picture, true)) c.push_back(range);
    c.push_back({.kind = Button, .use = s.listButton, .text = s.listText, .at = {x + 6, y + 50, 64, 10},
                 .parent = kGroup});
    return c;
}

std::vector<rt::ControlDecl> FormDates(const char* text, int x, int y) {
    using enum rt::ControlKind;
    std::vector<rt::ControlDecl> c{
        {.kind = Group, .use = "?Dates", .text = "Dates", .at = {x, y, 234, 40}, .parent = kGroup},
        {.kind = Check, .use = "?APL:SelectedDates", .text = text, .at = {x + 6, y + 8, 100, 10}, .parent = kGroup}};
    for (rt::ControlDecl& range : FormRange("?APL:DateFrom", "?APL:DateTo", x + 114, y + 8, "@d1b", true))
        c.push_back(range);
    return c;
}

// The radios store "P" and "L"; WindowOpened and LoadDefaults write the same "P" for Portrait.
std::vector<rt::ControlDecl> FormOrientation(int x, int y) {
    return {{.kind = rt::ControlKind::Option, .use = "?APL:Orientation", .text = "Orientation", .at = {x, y, 140, 24},
             .parent = kGroup},
            FormRadio("?APL:Orientation", "Portrait", x + 6, y + 10, "P"),
            FormRadio("?APL:Orientation", "Landscape", x + 70, y + 10, "L")};
}

// A window that includes "?BarSample" gets the bar colour handling: WindowOpened, LoadDefaults and
// FormHandlers each look for that control first.
std::vector<rt::ControlDecl> FormBars(int x, int y) {
    using enum rt::ControlKind;
    return {{.kind = Group, .use = "?Options", .text = "Options", .at = {x, y, 234, 24}, .parent = kGroup},
            {.kind = Check, .use = "?APL:ColorBars", .text = "Readability Bars", .at = {x + 6, y + 10, 80, 10},
             .parent = kGroup},
            {.kind = Button, .use = "?BarSample", .at = {x + 94, y + 9, 30, 12}, .parent = kGroup,
             .tip = "Bar Colour"}};
}

// These buttons have no parent, so they are not part of the group that WindowOpened disables for
// another user's locked format.
std::vector<rt::ControlDecl> FormButtons(int y, int x) {
    using enum rt::ControlKind;
    return {{.kind = Button, .use = "?SaveAndPrint", .text = "Save and &Print", .at = {x, y, 60, 14}},
            {.kind = Button, .use = "?OK", .text = "&OK", .at = {x + 70, y, 46, 14},
             .flags = rt::ControlFlag::DefaultButton},
            {.kind = Button, .use = "?Cancel", .text = "&Cancel", .at = {x + 120, y, 46, 14}},
            {.kind = Button, .use = "?Help", .text = "&Help", .at = {x + 170, y, 46, 14}}};
}

void RangeForm::PrimeFields() {
    // Goes by the number in the record, so the number must be drawn before this runs. Otherwise a
    // new format could show list rows left by an earlier one.
    ClearLeftoverLists(formats, *formats.limitId);
    SetDefaults();
}

cl::Level RangeForm::TakeFieldEvent() {
    const rt::Event& e = window.event();
    // Telling MovedInto does not use the event up; it still goes on to the title's letter case and
    // the base class.
    if (e.code == rt::ev::Selected) MovedInto(e.control);
    // An event the letter case takes ends here, and the base class does not see it.
    if (titleCase && textCase_.TakeEvent()) return cl::Level::Benign;
    return WindowManager::TakeFieldEvent();
}

cl::Level RangeForm::TakeCompleted() {
    // The date goes into the record before the base class completes the form, so that it is
    // written with the rest.
    if (datesOnOk && !ViewOnly() && !LockedByAnother()) *formats.modifyDate = rt::TODAY();
    return FormatForm::TakeCompleted();
}

cl::Level RangeForm::SetUpReportForm(std::initializer_list<const char*> history) {
    return PrimeForm(*this, window,
                     {.file = formats.manager, .historyKey = kHistoryKey, .historyFields = {history.begin(), history.end()}});
}

void RangeForm::WindowOpened() {
    FillUsers(formats.use("UserID").c_str());
    if (formats.orientation->empty()) *formats.orientation = "P";
    if (formats.userId->empty()) *formats.userId = USERID().str();
    if (titleCase) textCase_.Apply();
    if (window.find("?BarSample")) {
        // The default replaces 0 in the record itself, not only in the sample, so it is kept if
        // the format is saved.
        if (*formats.barColor == 0) *formats.barColor = kDefaultBarColour;
        ShowBarColour("?BarSample");
    }
    ShowChoices();
    // Only the group's own flag is set, so the flags ShowChoices gave the single controls stay as
    // they are.
    if (LockedByAnother()) window.control("?Format").disabled = true;
}

bool RangeForm::LoadDefaults() {
    if (!ConfirmLoadDefaults()) return false;
    // Number and title are copied out first because CLEAR empties the record that holds them.
    const std::uint32_t number = *formats.limitId;
    std::string title = formats.title->str();
    // The cut text serves to measure how much to keep: with `defaultsKeepTitle` at 20, a title of
    // 35 characters keeps its first 20. At 0 the cut is skipped.
    if (defaultsKeepTitle > 0) title.resize(rt::cutChars(title, std::size_t(defaultsKeepTitle)).size());
    formats.file->CLEAR();
    *formats.limitId = number;
    *formats.title = title;
    SetDefaults();
    // Comes after SetDefaults, so Portrait replaces an orientation set there.
    if (defaultsPortrait) *formats.orientation = "P";
    // List rows are stored under the format's number, apart from its record, so clearing the
    // record does not remove them.
    if (defaultsRemoveLists) ClearLeftoverLists(formats, number);
    if (window.find("?BarSample")) ShowBarColour("?BarSample");
    ShowChoices();
    return true;
}

void RangeForm::LimitToPeriodsOnFile(std::initializer_list<const char*> uses) {
    GLF.CLEAR();
    // With no period to read, the spins keep the range they already had.
    if (GLF.SET() != 0 || GLF.NEXT() != 0) return;
    // The first row gives both ends, and each later row moves only the high one: periods 5, 6 and
    // 9 give 5 to 9, and a single period 5 gives 5 to 5.
    rt::Range range{.low = GLF.FiscalPeriod, .high = GLF.FiscalPeriod};
    while (RowRead(GLF.NEXT())) range.high = GLF.FiscalPeriod;
    for (const char* use : uses) window.control(use).range = range;
}

std::optional<int> RangeForm::ChoosePeriod(int period) {
    Update();
    GLF.CLEAR();
    GLF.FiscalPeriod = static_cast<std::uint16_t>(period);
    GLOBALREQUEST = cl::SelectRecord;
    BROWSEGLFISCAL();
    // Returning no value lets LookUpPeriod tell a cancelled lookup from a choice and leave the
    // caller's period alone.
    if (GLOBALRESPONSE != cl::RequestCompleted) return std::nullopt;
    return GLF.FiscalPeriod;
}

// The lookup and list buttons are marked Needs::Change. The entry checks are not, so they test
// ViewOnly themselves before opening a lookup.
std::vector<OnAccepted> RangeForm::VendorHandlers() {
    return {{"?APL:SelectedVendors", [this] { ShowChoices(); }},
            {"?APL:VendorFrom",
             [this] {
                 // The form with two arguments also copies an accepted From into the To; the other
                 // only checks it.
                 return vendorFromFillsTo ? AcceptVendor(APL.VendorFrom, APL.VendorTo) : AcceptVendor(APL.VendorFrom);
             }},
            {"?APL:VendorTo", [this] { return AcceptVendor(APL.VendorTo); }},
            {"?APL:VendorFrom:Lookup", [this] { LookUpVendor(APL.VendorFrom); }, Needs::Change},
            {"?APL:VendorTo:Lookup", [this] { LookUpVendor(APL.VendorTo); }, Needs::Change},
            {"?EditVendorList", [this] { EditList("VendorID"); }, Needs::Change}};
}

std::vector<OnAccepted> RangeForm::DateHandlers() {
    return {{formats.use("SelectedDates"), [this] { ShowChoices(); }}};
}

std::vector<Lookup> RangeForm::Lookups() {
    // The base class's rows must be kept, as this override replaces its list.
    std::vector<Lookup> rows = FormatForm::Lookups();
    OfferCalendar(rows, formats.use("DateFrom"), *formats.dateFrom);
    OfferCalendar(rows, formats.use("DateTo"), *formats.dateTo);
    return rows;
}

std::vector<OnAccepted> RangeForm::FormHandlers() {
    std::vector<OnAccepted> handlers{{"?LoadDefaults", [this] { LoadDefaults(); }, Needs::Change},
                                     {"?SaveAndPrint", [this] { SaveAndPrint(); }},
                                     {"?Help", [this] { pressHelp(); }}};
    // Added only for a window that has the sample, so no handler names a control that does not
    // exist.
    if (window.find("?BarSample"))
        handlers.push_back({"?BarSample", [this] { ChooseBarColour("?BarSample"); }, Needs::Change});
    return handlers;
}

// The handlers keep references to `from` and `to` and run long after this returns. Pass fields
// that live as long as the form, not locals of the caller.
std::vector<OnAccepted> RangeForm::AccountAndJobHandlers(rt::Text<250>& from, rt::Text<250>& to) {
    return {{"?AccountFrom", [this, &from, &to] { return AcceptAccount(from, &to); }},
            {"?AccountTo", [this, &to] { return AcceptAccount(to); }},
            {"?AccountFrom:Lookup", [this, &from] { LookUpAccount(from); }, Needs::Change},
            {"?AccountTo:Lookup", [this, &to] { LookUpAccount(to); }, Needs::Change},
            {"?EditAccountList", [this] { EditList("APAccounts"); }, Needs::Change},
            {"?APL:JobFrom", [this] { return AcceptJob(APL.JobFrom); }},
            {"?APL:JobTo", [this] { return AcceptJob(APL.JobTo); }},
            {"?APL:JobFrom:Lookup", [this] { LookUpJob(APL.JobFrom); }, Needs::Change},
            {"?APL:JobTo:Lookup", [this] { LookUpJob(APL.JobTo); }, Needs::Change},
            {"?EditJobList", [this] { EditList("JobID"); }, Needs::Change},
            {"?VendorUD", [this] { EditConditions("APVendorUD"); }, Needs::Change},
            {"?JobUD", [this] { EditConditions("JCHeaderUD"); }, Needs::Change}};
}

void RangeForm::ActOnFocus(int control, std::initializer_list<const char*> options) {
    const rt::Control& c = window.control(control);
    // Only a radio carries a value for its option. The pass over all fields is left out so that OK
    // cannot change a choice.
    if (c.kind() != rt::ControlKind::Radio || window.inAcceptAll()) return;
    // Both names are put in upper case, so the spelling in `options` need not match the window's
    // letter case.
    const std::string option = rt::UPPER(window.control(c.parent()).useName());
    for (const char* use : options)
        if (option == rt::UPPER(use)) {
            // The change goes to the option, not the radio: moving into "Range" of a FormChoice
            // gives the option "1".
            window.change(c.parent(), c.value);
            ShowChoices();
        }
}

// For "?APL:DateFrom" this tries "?APL:DateFrom:Prompt", the entry itself (the empty part), then
// ":Lookup" and ":Name". Names the window lacks are dropped, so callers can use each result
// without a check.
std::vector<std::string> RangeForm::RangeControls(const char* from, const char* to) const {
    std::vector<std::string> uses;
    for (const char* field : {from, to})
        for (const char* part : {":Prompt", "", ":Lookup", ":Name"})
            if (window.find(std::string(field) + part)) uses.push_back(std::string(field) + part);
    return uses;
}

void RangeForm::EnableRange(bool on, const char* from, const char* to) {
    for (const std::string& use : RangeControls(from, to)) window.control(use).disabled = !on;
}

void RangeForm::ShowChoice(std::uint8_t selection, const char* from, const char* to, const char* listButton) {
    for (const std::string& use : RangeControls(from, to)) window.control(use).hidden = selection != 1;
    // Unlike the range's controls, the button is not searched for first, so the window must have
    // it. On All (0) both range and button are hidden.
    window.control(listButton).hidden = selection != 2;
}

// The controls stay visible here, where ShowChoice hides them; on All (0) both range and button
// are disabled.
void RangeForm::EnableChoice(std::uint8_t selection, const char* from, const char* to, const char* listButton) {
    EnableRange(selection == 1, from, to);
    window.control(listButton).disabled = selection != 2;
}

namespace {

bool costCodeOnFile(const rt::Text<10>& code) {
    JCD.CLEAR();
    JCD.CostCode = code;
    return Access.JCCODE.TryFetch(JCD.key("KEYCOSTCODE")) == 0;
}

// Takes no code: the caller sets the key in JCD beforehand.
bool selectCostCode() {
    GLOBALREQUEST = cl::SelectRecord;
    BROWSEJCCODE();
    return GLOBALRESPONSE == cl::RequestCompleted;
}

}  // namespace

// `standing` is worked out before the call, so a value is looked up on file even when the pass
// over all fields then ignores the answer.
template <class LookUp>
cl::Level RangeForm::checkNumber(bool standing, LookUp lookUp, bool onOk) {
    if ((window.inAcceptAll() && !onOk) || standing) return cl::Level::Benign;
    // Taken before the lookup runs, so the cursor returns to this entry whatever event is current
    // afterwards.
    const int entry = window.event().control;
    // On a view the lookup is not opened; a value not on file only sends the cursor back.
    if (ViewOnly() || !lookUp()) {
        window.select(entry);
        return cl::Level::Notify;
    }
    window.display();
    return cl::Level::Benign;
}

cl::Level RangeForm::AcceptVendor(std::uint32_t& vendor, std::uint32_t& to) {
    const cl::Level level = AcceptVendor(vendor);
    // Accepting From 100 makes To 100. If the user then types 200 into To, OK runs this handler
    // again, and the inAcceptAll test keeps the 200. A refused From leaves To alone as well.
    if (level == cl::Level::Benign && !window.inAcceptAll()) {
        to = vendor;
        window.display();
    }
    return level;
}

cl::Level RangeForm::AcceptVendor(std::uint32_t& vendor) {
    return checkNumber(vendor == 0 || vendors_.onFile(vendor), [&] { return vendors_.choose(vendor); });
}

cl::Level RangeForm::AcceptCustomer(rt::Dec<15, 2>& customer) {
    // The field is a decimal but the file's key is a whole number: 1204.00 is looked up as 1204.
    const auto number = static_cast<std::uint32_t>(customer.value().toInt());
    return checkNumber(number == 0 || CustomerOnFile(number), [&] {
        // CustomerOnFile has already set the typed number as the key in ARC, so the lookup needs
        // no priming here.
        if (!SelectCustomer()) return false;
        customer = ARC.CustomerID;
        return true;
    });
}

cl::Level RangeForm::AcceptJob(rt::Text<10>& job, rt::Text<10>* to) {
    if (window.inAcceptAll()) return cl::Level::Benign;
    const int entry = window.event().control;
    // A blank job is accepted as it stands. Text that is not a job id is tried as the start of a
    // name, and the job lookup comes last.
    if (!job.empty() && !JobOnFile(job)) {
        std::optional<std::string> chosen = JobByName(job.str(), JobPickerPlace(window, window.control(entry).useName()));
        // The pick is cut to the job id's length and then clipped: with a length of 6, "1042  Main
        // St" becomes "1042". A cancelled pick and a blank one both end up empty and are refused
        // together.
        const std::string id = chosen ? rt::CLIP(rt::cutChars(*chosen, JOBIDLEN())) : std::string();
        if (id.empty()) {
            window.select(entry);
            return cl::Level::Notify;
        }
        job = id;
        // The id taken from the pick is checked like a typed one, which also reads its record into
        // JCH.
        if (!JobOnFile(job)) {
            if (ViewOnly() || !SelectJob()) {
                window.select(entry);
                return cl::Level::Notify;
            }
            job = JCH.JobID;
        }
    }
    // Replaces whatever the To holds, even with a blank job; AcceptAccount fills only an empty To.
    if (to) *to = job;
    window.display();
    return cl::Level::Benign;
}

cl::Level RangeForm::AcceptCostCode(rt::Text<10>& code) {
    // The closing `true` keeps this check on during the pass over all fields, so OK also stops at
    // a code that is not on file. A blank code passes.
    return checkNumber(
        code.empty() || costCodeOnFile(code),
        [&] {
            if (!selectCostCode()) return false;
            code = JCD.CostCode;
            return true;
        },
        true);
}

void RangeForm::LookUpVendor(std::uint32_t& vendor) {
    Update();
    // The pick arrives through the reference; the other lookups here copy it from the file's
    // buffer.
    vendors_.choose(vendor);
    window.display();
}

void RangeForm::LookUpCustomer(rt::Dec<15, 2>& customer) {
    Update();
    ARC.CLEAR();
    ARC.CustomerID = static_cast<std::uint32_t>(customer.value().toInt());
    // A cancelled lookup leaves the entry's value as it was.
    if (SelectCustomer()) customer = ARC.CustomerID;
    window.display();
}

void RangeForm::LookUpCostCode(rt::Text<10>& code) {
    Update();
    JCD.CLEAR();
    JCD.CostCode = code;
    if (selectCostCode()) code = JCD.CostCode;
    window.display();
}

void RangeForm::EditList(const char* list) {
    // The editor is handed the format's file, not the window, so what the user typed has to be in
    // the record first.
    Update();
    vendors_.editList(formats, list);
}

void RangeForm::EditConditions(const char* kind) {
    Update();
    vendors_.editConditions(formats, kind);
}

void RangeForm::LookUpJob(rt::Text<10>& job) {
    Update();
    JCH.CLEAR();
    JCH.JobID = job;
    if (SelectJob()) job = JCH.JobID;
    window.display();
}

cl::Level RangeForm::AcceptAccount(rt::Text<250>& account, rt::Text<250>* to) {
    if (window.inAcceptAll()) return cl::Level::Benign;
    if (to && to->empty()) *to = account;
    // Sets the kind of accounts the lookup offers, so it must come before SelectAccount.
    AskForAccounts(AccountKind::PayableAccounts);
    if (!account.empty() && !AccountOfKind(account.str(), AccountKind::PayableAccounts)) {
        const int entry = window.event().control;
        if (ViewOnly() || !SelectAccount()) {
            window.select(entry);
            return cl::Level::Notify;
        }
        account = GLM.Account.str();
    }
    window.display();
    return cl::Level::Benign;
}

void RangeForm::LookUpAccount(rt::Text<250>& account) {
    Update();
    // The button's lookup offers a kind chosen by GENERIC(), while a typed account is checked
    // against PayableAccounts.
    AskForAccounts(GENERIC() != 0 ? AccountKind::AccountsPayable : AccountKind::AllPayableAccounts);
    GLM.CLEAR();
    // The entry can hold 250 characters, but only the first 12 prime the lookup.
    GLM.Account = rt::cutChars(account.str(), 12);
    if (SelectAccount()) account = GLM.Account.str();
    window.display();
}

}  // namespace vlmap
