#include "vlmap/frame/module_window.h"

#include "classlib/file_manager.h"
#include "classlib/record_copy.h"
#include "classlib/requests.h"
#include "kits/auto_entry.h"
#include "runtime/window/keys.h"
#include "runtime/window/user_port.h"
#include "suite/data/globals.h"
#include "suite/data/window_keys.h"
#include "vlmap/frame/edit_popup.h"
#include "vlmap/frame/lifecycle.h"
#include "vlmap/frame/number_limits.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap {

namespace {

using cl::Level;

constexpr const char* kHelpFile = "Velmora.chm";
constexpr int kFontRefreshEvent = 2127;  // the user event every window names for a font refresh

std::string withoutMark(std::string_view use) {
    return std::string(use.starts_with('?') ? use.substr(1) : use);
}

}  // namespace

UndeclaredControl::UndeclaredControl(const std::string& procedure, std::string_view use)
    : std::logic_error(procedure + ": the window declares no control " + std::string(use)) {}

ModuleWindow::ModuleWindow(const rt::WindowDecl& decl, WindowParts parts)
    : cl::WindowManager(decl.procedure), window(decl), parts_(std::move(parts)) {
    fontScale.REFRESHEVENT = kFontRefreshEvent;
}

ModuleWindow::~ModuleWindow() = default;

int ModuleWindow::control(std::string_view use) {
    const rt::Control* declared = window.find(use);
    if (!declared) throw UndeclaredControl(Procedure(), use);
    return declared->number();
}

Level ModuleWindow::Init() {
    checkAccepted();
    Request = GLOBALREQUEST;
    keepCallersRecord();
    if (Level l = WindowManager::Init(); l != Level::Benign) return l;
    GLOBALREQUEST = 0;
    GLOBALRESPONSE = 0;
    if (!files.Open()) return Level::Notify;
    initVariant();
    if (Level l = SetUp(); l != Level::Benign) return l;
    window.x = STARTX();
    window.y = STARTY();
    Open(window);
    for (int entry : lookupEntries_)
        if (entry) window.control(entry).alert(rt::keys::F2);
    if (parts_.toolbar) toolbar.Init(*this);
    for (const std::string& entry : parts_.autoEntry) {
        control(entry);
        if (autoEntry().registerEntry(Procedure(), withoutMark(entry))) autoEntryHeld_.push_back(withoutMark(entry));
    }
    resizer.Init(*this, parts_.resize);
    WindowOpened();
    if (OPENMAX() == 1) {
        window.setSize(window.width(), MAXHEIGHT());
        resizer.Resize();
    }
    ApplyUserFont(fontScale);
    suite::data::AlertWindowKeys(window);
    if (parts_.editMenu) window.alert(rt::keys::MouseRight);
    if (!parts_.helpTopic.empty()) {
        window.alert(rt::keys::F1);
        help.init(kHelpFile);
    }
    for (const std::string& list : parts_.autoSizeLists) autoSize.AddListBox(window, control(list));
    openVariant();
    Ready();
    if (parts_.enterAsTab) {
        for (const std::string& use : parts_.enterTabExcluded) enterTab.AddExcludedControl(control(use));
        enterTab.SetAlerts(window);
    }
    SetAlerts();
    return Level::Benign;
}

Level ModuleWindow::Kill() {
    if (WindowManager::Kill() != Level::Benign) return Level::Notify;
    putBackCallersRecord();
    for (const std::string& entry : autoEntryHeld_) autoEntry().unregisterEntry(Procedure(), entry);
    autoEntryHeld_.clear();
    killVariant();
    autoSize.Kill();
    files.Close();
    return Level::Benign;
}

Level ModuleWindow::TakeEvent() {
    if (parts_.enterAsTab && enterTab.TakeEvent()) return Level::Notify;
    if (autoSize.TakeEvent()) return Level::Notify;
    if (parts_.editMenu && takeEditMenu()) return Level::Notify;
    if (takeLookupKey()) return Level::Notify;
    return WindowManager::TakeEvent();
}

int ModuleWindow::Run() {
    int response = cl::RequestCancelled;
    if (ReadsThrough([&] { response = WindowManager::Run(); })) return response;
    Kill();
    return Response = cl::RequestCancelled;
}

int ModuleWindow::Run(int number, int request) {
    if (int answer = WindowManager::Run(number, request)) return answer;
    const int lookups = int(lookups_.size());
    const std::function<void()>* procedure = nullptr;
    if (number >= 1 && number <= lookups) {
        procedure = &lookups_[std::size_t(number - 1)].procedure;
    } else if (number > lookups && number <= lookups + int(forms_.size())) {
        const ListForm& form = forms_[std::size_t(number - lookups - 1)];
        if (form.before && !form.before(request)) return cl::RequestCancelled;
        procedure = &form.procedure;
    }
    if (!procedure || !*procedure) return 0;
    GLOBALREQUEST = static_cast<uint8_t>(request);
    (*procedure)();
    return GLOBALRESPONSE;
}

int ModuleWindow::declareForm(ListForm form) {
    if (!tablesRead_) throw std::logic_error(Procedure() + ": a list's form is declared before the window opens");
    forms_.push_back(std::move(form));
    return int(lookups_.size() + forms_.size());
}

const Lookup& ModuleWindow::lookupRow(std::string_view button) {
    for (const Lookup& row : lookups_)
        if (row.button == button) return row;
    throw UndeclaredControl(Procedure(), button);
}

bool ModuleWindow::lookUp(std::string_view button) {
    const Lookup& row = lookupRow(button);
    return lookUp(row, int(&row - lookups_.data()) + 1);
}

bool ModuleWindow::lookUp(const Lookup& row, int number) {
    if (row.calendar) {
        const std::optional<rt::Date> chosen =
            rt::userPort().chooseDate({.title = "Select a Date", .date = *row.calendar});
        if (chosen) *row.calendar = *chosen;
        return chosen.has_value();
    }
    if (row.seed) row.seed();
    if (Run(number, cl::SelectRecord) != cl::RequestCompleted) return false;
    if (row.takeBack) row.takeBack();
    return true;
}

// The button of a row with a procedure or a calendar: the lookup, then the
// entry shown with what was chosen.
void ModuleWindow::pressLookup(const Lookup& row, int number) {
    if (row.updateFirst) Update();
    const bool chosen = lookUp(row, number);
    if (row.then)
        row.then(chosen);
    else if (chosen && !row.entry.empty())
        window.display(control(row.entry));
}

// F2 in a row's entry is the row's, and goes no further: it presses the
// row's button, or runs the row where it has none.
bool ModuleWindow::takeLookupKey() {
    const rt::Event& e = window.event();
    if (e.code != rt::ev::AlertKey || e.control == 0 || window.keyCode() != rt::keys::F2) return false;
    for (size_t i = 0; i < lookups_.size(); ++i) {
        if (lookupEntries_[i] != e.control) continue;
        const Lookup& row = lookups_[i];
        if (row.needs == Needs::Change && !MayChange()) return true;
        if (row.button.empty())
            pressLookup(row, int(i) + 1);
        else
            window.post(rt::ev::Accepted, control(row.button));
        return true;
    }
    return false;
}

Level ModuleWindow::TakeRejected() {
    const Level level = WindowManager::TakeRejected();
    SayNumberNotTaken(window, window.event().control);
    return level;
}

bool ModuleWindow::isOk(int accepted) {
    if (OkControl != 0) return accepted == OkControl;
    const rt::Control* ok = window.find("?OK");
    return ok && ok->kind() == rt::ControlKind::Button && ok->number() == accepted;
}

void ModuleWindow::tellNeeded(std::string_view use) {
    for (const NeededEntry& entry : parts_.neededEntries)
        if (control(entry.use) == control(use)) {
            const std::string caption =
                entry.caption.empty() ? window.control(entry.use + ":Prompt").text : entry.caption;
            rt::MESSAGE(caption + " is needed before this can be saved.|This field takes " + entry.takes + ".",
                        "Entry Needed", rt::Icon::Exclamation);
            return;
        }
    throw std::logic_error(window.procedure() + ": " + std::string(use) + " is not one of its needed entries");
}

Level ModuleWindow::TakeAccepted() {
    const int accepted = window.event().control;
    if (!window.inAcceptAll() && isOk(accepted))
        if (const int refused = window.firstRefused()) {
            SayNumberNotTaken(window, refused);
            window.select(refused);
            return Level::Notify;
        }
    for (const OnAccepted& row : accepted_) {
        if (row.control != accepted) continue;
        if (row.needs == Needs::Change && !MayChange()) return Level::Notify;
        if (row.take)
            if (Level l = row.take(); l != Level::Benign) return l;
        break;
    }
    return WindowManager::TakeAccepted();
}

Level ModuleWindow::TakeWindowEvent() {
    const rt::Event& e = window.event();
    if (e.code == rt::ev::AlertKey) {
        const int key = window.keyCode();
        TakeAlertKey(key);
        if (key == rt::keys::F1 && !parts_.helpTopic.empty()) help.showTopic(parts_.helpTopic);
        if (suite::data::TakeWindowKeys(window, spellLanguage())) return Level::Notify;
    }
    const Level handled = WindowManager::TakeWindowEvent();
    if (e.code == rt::ev::CloseWindow) Closing();
    return handled;
}

// An alerted key's first event, and a right click the edit menu answered.
bool ModuleWindow::takeEditMenu() {
    const rt::Event& e = window.event();
    if (e.code == rt::ev::PreAlertKey) return true;
    return e.code == rt::ev::AlertKey && window.keyCode() == rt::keys::MouseRight && EditPopup(window) >= 0;
}

void ModuleWindow::pressHelp() { window.pressKey(rt::keys::F1); }

cl::Level ModuleWindow::SettleEntry(const char* use, const std::function<bool()>& standing,
                                    const std::function<bool()>& choose) {
    if (window.inAcceptAll() || standing()) return cl::Level::Benign;
    if (choose()) {
        window.display(control(use));
        return cl::Level::Benign;
    }
    window.select(control(use));
    return cl::Level::Notify;
}

// Every use name of the tables must be the window's, before anything opens.
// A lookup's button handles its lookup unless the accepted table names it.
void ModuleWindow::checkAccepted() {
    lookups_ = Lookups();
    tablesRead_ = true;
    accepted_ = Accepted();
    lookupEntries_.clear();
    for (size_t i = 0; i < lookups_.size(); ++i) {
        const Lookup& row = lookups_[i];
        lookupEntries_.push_back(row.entry.empty() ? 0 : control(row.entry));
        if (row.button.empty() || (!row.procedure && !row.calendar)) continue;
        accepted_.push_back({row.button, [this, i] { pressLookup(lookups_[i], int(i) + 1); }, row.needs});
    }
    for (OnAccepted& row : accepted_) row.control = control(row.use);
}

void ModuleWindow::keepCallersRecord() {
    if (!parts_.callersRecord) return;
    callersRecord_ = std::make_unique<cl::RecordCopy>(parts_.callersRecord->File());
    callersRecord_->takeFrom(parts_.callersRecord->File());
}

// A lookup that chose nothing leaves the caller's record in the buffer.
void ModuleWindow::putBackCallersRecord() {
    if (callersRecord_ && OriginalRequest == cl::SelectRecord && Response != cl::RequestCompleted)
        callersRecord_->putInto(parts_.callersRecord->File());
}

}  // namespace vlmap
