#include "vlmap/invoices/invoice_form_window.h"

#include "runtime/window/keys.h"
#include "runtime/window/user_port.h"
#include "vlmap/frame/text_case_popup.h"
#include "vlmap/vendors/vendor_attachments.h"

namespace vlmap {

using cl::Level;

Level InvoiceFormWindow::TakeAccepted() {
    const int accepted = window.event().control;
    const Level first = ModuleWindow::TakeAccepted();
    if (first != Level::Benign) return first;
    if (after_.empty()) {
        after_ = AcceptedAfter();
        for (OnAccepted& row : after_) row.control = control(row.use);
    }
    for (const OnAccepted& row : after_)
        if (row.control == accepted && (row.needs != Needs::Change || MayChange()))
            if (Level l = row.take(); l != Level::Benign) return l;
    return Level::Benign;
}

Level InvoiceFormWindow::TakeFieldEvent() {
    const rt::Event& e = window.event();
    if (textCase().TakeEvent()) return Level::Notify;
    if (e.code == rt::ev::AlertKey && takeKey(e.control, window.keyCode())) return Level::Notify;
    return ModuleWindow::TakeFieldEvent();
}

Level InvoiceFormWindow::TakeWindowEvent() {
    const rt::Event& e = window.event();
    if (e.code == rt::ev::Drop && window.dragId() == "~FILE" && attachmentsShown() && MayChange()) {
        dropped_ = window.droppedFiles();
        window.post(rt::ev::Accepted, control("?InsertImage"));
        return Level::Notify;
    }
    return ModuleWindow::TakeWindowEvent();
}

void InvoiceFormWindow::TakeAlertKey(int key) {
    if (key == rt::keys::F10) window.post(rt::ev::Accepted, control("?OK"));
}

void InvoiceFormWindow::allowDropsOnAttachments() {
    if (attachmentsShown())
        window.dropIds = {"~FILE"};
    else
        window.dropIds.clear();
}

std::vector<std::string> InvoiceFormWindow::filesToAttach() {
    std::vector<std::string> files = std::move(dropped_);
    dropped_.clear();
    if (files.empty()) return ChooseAttachmentFiles();
    const std::string these = files.size() > 1 ? "these files" : "this file";
    if (rt::MESSAGE("Would you like to attach " + these + "|to this invoice?", "Attach?", rt::Icon::Question,
                    "&Yes|&No") != 1)
        return {};
    return files;
}

}  // namespace vlmap
