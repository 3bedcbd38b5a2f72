#include "kits/window_spelling.h"

#include "runtime/picture.h"
#include "runtime/window/window.h"

namespace kits {

namespace {

bool holdsText(const rt::Control& c) {
    switch (c.kind()) {
        case rt::ControlKind::Entry:
        case rt::ControlKind::TextBox:
        case rt::ControlKind::Combo:
        case rt::ControlKind::DropCombo: break;
        default: return false;
    }
    const rt::Picture* picture = c.parsedPicture();
    return (!picture || picture->kind() == rt::Picture::Kind::Text) && c.visible() && c.enabled() && !c.readOnly;
}

}  // namespace

void TakeAsTyped(rt::Window& window, int control, std::string_view text) {
    if (!window.change(control, text)) return window.post(rt::ev::Rejected, control);
    window.display(control);
    window.post(rt::ev::Accepted, control);
}

int CheckWindowSpelling(rt::Window& window, const SpellChecker& checker, const CorrectionChooser& choose) {
    int changed = 0;
    for (int n = 1; n <= window.lastControl(); ++n) {
        rt::Control* c = window.find(n);
        if (!c || !holdsText(*c) || c->text.find_first_not_of(' ') == std::string::npos) continue;
        const std::string checked = checker.check(c->text, choose);
        if (checked == c->text) continue;
        TakeAsTyped(window, n, checked);
        ++changed;
    }
    return changed;
}

}  // namespace kits
