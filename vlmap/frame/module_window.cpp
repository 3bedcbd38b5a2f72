#include "vlmap/frame/module_window.h"

#include "classlib/file_manager.h"
#include "classlib/record_copy.h"
#include "kits/auto_entry.h"
#include "runtime/window/keys.h"
#include "suite/data/globals.h"
#include "suite/data/window_keys.h"
#include "vlmap/frame/edit_popup.h"
#include "vlmap/frame/lifecycle.h"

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
    return WindowManager::TakeEvent();
}

Level ModuleWindow::TakeAccepted() {
    const int accepted = window.event().control;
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

// Every use name of the table must be the window's, before anything opens.
void ModuleWindow::checkAccepted() {
    accepted_ = Accepted();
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
