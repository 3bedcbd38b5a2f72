#pragma once
// What the trade, subcontract and retention invoice forms handle alike: the
// handlers run after a control's own, the text-case popup and the alerted
// keys of their entries, files dropped on the attachments tab, F10 as OK,
// and asking which files to attach.

#include <string>
#include <vector>

#include "vlmap/frame/module_window.h"

namespace vlmap {

class TextCase;

class InvoiceFormWindow : public ModuleWindow {
public:
    using ModuleWindow::ModuleWindow;

    cl::Level TakeAccepted() override;
    cl::Level TakeFieldEvent() override;
    cl::Level TakeWindowEvent() override;

protected:
    void TakeAlertKey(int key) override;

    // What the form does once a control was accepted, after the window's
    // own handlers (asked once, when a control is first accepted).
    virtual std::vector<OnAccepted> AcceptedAfter() = 0;
    // The form's text-case popup.
    virtual TextCase& textCase() = 0;
    // A key alerted on the entry numbered `at`; true when the form took it.
    virtual bool takeKey(int at, int key) = 0;
    // Whether the attachments tab is the one showing.
    virtual bool attachmentsShown() = 0;

    // Files may be dropped on the window only while the attachments tab shows.
    void allowDropsOnAttachments();
    // The files to attach: those dropped, once the user agrees to attach
    // them, else those chosen in the file dialog. Empty: nothing to attach.
    std::vector<std::string> filesToAttach();

private:
    std::vector<OnAccepted> after_;
    std::vector<std::string> dropped_;
};

}  // namespace vlmap
