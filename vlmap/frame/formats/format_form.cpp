#include "vlmap/frame/formats/format_form.h"

#include <optional>
#include <string>

#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "runtime/window/window.h"
#include "suite/data/globals.h"
#include "suite/data/system_files.h"
#include "vlmap/frame/formats/bar_colour_chooser.h"

namespace vlmap {

FormatForm::FormatForm(const rt::WindowDecl& decl, WindowParts parts, const FormatFamily& family)
    : ModuleWindow(decl, std::move(parts)), family(family), formats(family.file()) {
    if (family.deleteAsks) DeleteAction = cl::DeleteMode::Ask;
}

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

void FormatForm::FillUsers(const char* use) {
    std::string items;
    USR.CLEAR();
    if (USR.SET(USR.key("KEYUSERID")) == 0)
        while (USR.NEXT() == 0) items += (items.empty() ? "" : "|") + rt::CLIP(USR.USERID.str());
    window.control(use).list().setItems(items);
}

bool FormatForm::ConfirmLoadDefaults() {
    return rt::MESSAGE("Are you sure you want to replace the displayed|limits with default limits?",
                       "Confirm Loading Default Limits", rt::Icon::Question, "&Yes|&No") == 1;
}

void FormatForm::PressLookupOf(int control) {
    const std::string lookup = window.control(control).useName() + ":Lookup";
    if (window.find(lookup)) window.post(rt::ev::Accepted, this->control(lookup));
}

void FormatForm::PickDate(rt::Date& date, const char* use) {
    if (std::optional<rt::Date> chosen = rt::userPort().chooseDate({.title = "Select a Date", .date = date})) {
        date = *chosen;
        window.display(control(use));
    }
}

void FormatForm::ShowBarColour(const char* use) {
    window.control(use).bg = *formats.barColor > 0 ? *formats.barColor : rt::kNoColour;
}

void FormatForm::ChooseBarColour(const char* use) {
    DECIMALVARIABLE = rt::Decimal(*formats.barColor);
    READABILITYBARS();
    *formats.barColor = static_cast<std::int32_t>(DECIMALVARIABLE.value().toInt());
    ShowBarColour(use);
}

}  // namespace vlmap
