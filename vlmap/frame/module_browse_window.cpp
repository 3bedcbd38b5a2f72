#include "vlmap/frame/module_browse_window.h"

#include "classlib/relation_manager.h"

namespace vlmap {

using cl::Level;

ModuleBrowseWindow::ModuleBrowseWindow(const rt::WindowDecl& decl, WindowParts parts, HeaderSortedBrowse& browse,
                                       BrowseParts list)
    : ModuleWindow(decl, [&] {
          parts.autoSizeLists.push_back(list.list);
          return std::move(parts);
      }()),
      browse_(browse), browseParts_(std::move(list)) {}

ModuleBrowseWindow::~ModuleBrowseWindow() = default;

void ModuleBrowseWindow::initVariant() {
    browse_.Init(window, list(), *browseParts_.file, *this);
    browse_.HideSelect = true;
    if (!browseParts_.select.empty()) browse_.SetSelectControl(control(browseParts_.select));
    if (browseParts_.form.procedure) browse_.AskProcedure = declareForm(browseParts_.form);
}

void ModuleBrowseWindow::openVariant() {
    if (!browseParts_.sendTo.empty()) {
        if (browse_.Popup.GetItems() > 0) browse_.Popup.AddItem("-");
        browse_.Popup.AddItemMimic("SendTo", control(browseParts_.sendTo));
    }
    browse_.headers.Init(window, list(), browseParts_.columnFields);
}

// The headers are killed only when the files were opened.
void ModuleBrowseWindow::killVariant() {
    if (files.Opened()) browse_.headers.Kill();
}

void ModuleBrowseWindow::SetAlerts() {
    ModuleWindow::SetAlerts();
    browse_.headers.SetAlerts();
}

Level ModuleBrowseWindow::TakeEvent() {
    if (browse_.headers.TakeEvent() != 0) return Level::Notify;
    const Level handled = ModuleWindow::TakeEvent();
    if (!browseParts_.sendTo.empty()) window.control(control(browseParts_.sendTo)).disabled = browse_.Records() == 0;
    return handled;
}

bool ModuleBrowseWindow::MayChange() { return !browse_.Viewing(); }

void ModuleBrowseWindow::closeBrowse() {
    SetResponse(browse_.Selecting() ? cl::RequestCancelled : cl::RequestCompleted);
}

void ModuleBrowseWindow::sendList(const std::string& header) { sendTo_.Send(browse_, header); }

}  // namespace vlmap
