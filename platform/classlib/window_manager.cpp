// The window manager's run and its event dispatch; the form side (priming,
// saving, history) is in window_manager_form.cpp.

#include "classlib/window_manager.h"

#include <algorithm>
#include <stdexcept>

#include "classlib/error_class.h"
#include "classlib/file_manager.h"
#include "classlib/prime_next.h"
#include "classlib/record_copy.h"
#include "runtime/window/user_port.h"
#include "runtime/window/window.h"

namespace cl {

WindowManager::WindowManager(std::string procedure) : procedure_(std::move(procedure)) {}

WindowManager::~WindowManager() = default;

rt::Window& WindowManager::Window() const {
    if (!window_) throw std::logic_error(procedure_ + ": the window manager has no window before Open");
    return *window_;
}

void WindowManager::AddItem(WindowComponent& component) { components_.push_back(&component); }

int WindowManager::Run() {
    if (Init() == Level::Benign) Ask();
    Kill();
    return Response;
}

int WindowManager::Run(int number, int request) {
    (void)number;
    (void)request;
    return Request == ViewRecord ? RequestCancelled : 0;
}

Level WindowManager::Init() {
    currentErrors().SetProcedureName(procedure_);
    running_ = true;
    saved_ = false;
    OriginalRequest = Request;
    Response = RequestCancelled;
    return Level::Benign;
}

Level WindowManager::Kill() {
    if (!running_) return Level::Notify;
    running_ = false;
    for (auto c = components_.rbegin(); c != components_.rend(); ++c) (*c)->Kill();
    if (updateFile_ && Request == InsertRecord) updateFile_->CancelAutoInc();  // a primed number not saved
    if (window_ && window_->isOpen()) window_->close();
    window_ = nullptr;
    currentErrors().SetProcedureName();
    return Level::Benign;
}

void WindowManager::Open(rt::Window& window) {
    window_ = &window;
    if (window.procedure().empty()) window.setProcedure(procedure_);
    if (!window.isOpen()) window.open();
    if (Request == ViewRecord) makeReadOnly();
}

// A view request shows the record without letting it be edited.
void WindowManager::makeReadOnly() {
    for (int n = 1; n <= window_->lastControl(); ++n) {
        rt::Control& c = window_->control(n);
        switch (c.kind()) {
            case rt::ControlKind::Entry:
            case rt::ControlKind::Spin:
            case rt::ControlKind::Combo:
            case rt::ControlKind::DropList:
            case rt::ControlKind::DropCombo:
            case rt::ControlKind::Check:
            case rt::ControlKind::Option:
            case rt::ControlKind::TextBox: c.readOnly = true; break;
            default: break;
        }
    }
}

void WindowManager::Ask() {
    if (!window_) return;
    while (window_->accept()) TakeEvent();
}

void WindowManager::SetAlerts() {
    if (window_ && HistoryKey != 0)
        for (int control : historyFields_)
            if (rt::Control* c = window_->find(control)) c->alert(HistoryKey);
    for (WindowComponent* c : components_) c->SetAlerts();
}

void WindowManager::Reset(bool force) {
    for (WindowComponent* c : components_) c->Reset(force);
    if (window_) window_->display();
}

void WindowManager::Update() {
    if (window_) window_->update();
    for (WindowComponent* c : components_) c->Update();
}

void WindowManager::SetResponse(int response) {
    Response = response;
    Window().post(rt::ev::CloseWindow);
}

std::string WindowManager::FormTitle(std::string_view insertText, std::string_view changeText,
                                     std::string_view recordTitle, std::string_view deleteText) const {
    auto inParentheses = [&] { return "  (" + std::string(recordTitle) + ")"; };
    switch (Request) {
        case InsertRecord: return std::string(insertText) + "  (New)";
        case ChangeRecord: return std::string(changeText) + inParentheses();
        case DeleteRecord: return std::string(deleteText) + inParentheses();
        case ViewRecord: return "View Record";
        default: return {};
    }
}

Level WindowManager::TakeEvent() {
    rt::Window& w = Window();
    const rt::Event e = w.event();
    Level result = Level::Benign;
    switch (e.code) {
        case rt::ev::Accepted: result = TakeAccepted(); break;
        case rt::ev::Rejected: result = TakeRejected(); break;
        case rt::ev::Selected: result = TakeSelected(); break;
        case rt::ev::NewSelection: result = TakeNewSelection(); break;
        case rt::ev::Completed: result = TakeCompleted(); break;
        case rt::ev::CloseWindow:
        case rt::ev::CloseDown: result = TakeCloseEvent(); break;
        default: break;
    }
    if (result == Level::Benign) result = e.control != 0 ? TakeFieldEvent() : TakeWindowEvent();
    for (auto c = components_.begin(); result == Level::Benign && c != components_.end(); ++c)
        result = (*c)->TakeEvent();
    // A field refused in the accept-all pass stops the pass there.
    if (e.code == rt::ev::Accepted && result != Level::Benign && w.inAcceptAll()) w.select(e.control);
    if (result == Level::Benign && !w.inAcceptAll() &&
        std::any_of(components_.begin(), components_.end(), [](WindowComponent* c) { return c->ResetRequired(); }))
        Reset(false);
    return result;
}

Level WindowManager::TakeAccepted() {
    rt::Window& w = Window();
    const int control = w.event().control;
    if (control == 0) return Level::Benign;
    if (control == CancelControl) {
        SetResponse(saved_ ? RequestCompleted : RequestCancelled);
    } else if (control == OkControl) {
        if (Request == DeleteRecord && updateFile_)
            saveDelete();
        else if (Request == ViewRecord)
            SetResponse(RequestCancelled);
        else if (!w.inAcceptAll())
            w.acceptAll();
    }
    return Level::Benign;
}

// Text that does not read under the control's picture: the user stays there.
Level WindowManager::TakeRejected() {
    rt::BEEP(rt::Icon::Exclamation);
    Window().select(Window().event().control);
    return Level::Notify;
}

Level WindowManager::TakeSelected() { return Level::Benign; }

Level WindowManager::TakeNewSelection() { return Level::Benign; }

Level WindowManager::TakeCompleted() {
    if (!updateFile_ || (Request != InsertRecord && Request != ChangeRecord)) {
        SetResponse(RequestCompleted);
        return Level::Benign;
    }
    if (Request == InsertRecord) {
        saveInsert();
        return Level::Benign;
    }
    if (SaveOnChangeAction() != Level::Benign) return Level::Notify;
    keepHistory();
    saved_ = true;
    if (PrimedNext(*this)) return Level::Benign;
    SetResponse(RequestCompleted);
    return Level::Benign;
}

Level WindowManager::TakeCloseEvent() {
    if (Response == RequestCompleted || CancelAction != CancelMode::AskIfChanged) return Level::Benign;
    if (Request != InsertRecord && Request != ChangeRecord) return Level::Benign;
    if (!HasChanges()) return Level::Benign;
    int answer = rt::MESSAGE("Are you sure you want to cancel?", "Update Cancelled", rt::Icon::Question, "&Yes|&No", 2);
    if (answer == 1) return Level::Benign;
    Window().refuseClose();
    return Level::Notify;
}

Level WindowManager::TakeFieldEvent() {
    const rt::Window& w = Window();
    const rt::Event& e = w.event();
    if (e.code == rt::ev::AlertKey && HistoryKey != 0 && w.keyCode() == HistoryKey && isHistoryField(e.control)) {
        putBackHistory(e.control);
        return Level::Notify;
    }
    return Level::Benign;
}

Level WindowManager::TakeWindowEvent() { return Level::Benign; }

}  // namespace cl
