#include "vlmap/frame/formats/format_form.h"

#include <string>

#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"

namespace vlmap {

FormatForm::FormatForm(const rt::WindowDecl& decl, WindowParts parts, const FormatFamily& family)
    : ModuleWindow(decl, std::move(parts)), family(family), formats(family.file()) {}

bool FormatForm::LockedByAnother() const { return vlmap::LockedByAnother(formats, family.lock); }

cl::Level FormatForm::TakeCompleted() {
    if (Request == cl::ChangeRecord && LockedByAnother()) {
        SetResponse(cl::RequestCancelled);
        return cl::Level::Benign;
    }
    return ModuleWindow::TakeCompleted();
}

void FormatForm::SaveAndPrint() {
    Update();
    if (!ViewOnly() && !LockedByAnother()) {
        const bool adding = Request == cl::InsertRecord;
        if ((adding ? formats.file->ADD() : formats.file->PUT()) != 0) {
            rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Saving " + formats.label);
            return;
        }
        if (adding) Request = cl::ChangeRecord;
    }
    const std::uint32_t number = *formats.limitId;
    PrintFormat(family, number);
    formats.file->CLEAR();
    *formats.limitId = number;
    formats.file->GET(formats.file->key("KEYLIMITID"));
    window.display();
}

}  // namespace vlmap
