#include "classlib/locator.h"

#include "runtime/text.h"
#include "runtime/window/keys.h"

namespace cl {

void LocatorClass::Init(int control, std::string field) {
    control_ = control;
    field_ = std::move(field);
    value_.clear();
}

bool LocatorClass::TakeKey(int) { return false; }

bool LocatorClass::TakeAccepted(std::string_view text) {
    value_ = rt::CLIP(text);
    return true;
}

bool StepLocatorClass::TakeKey(int keyCode) {
    char c = locatorCharacter(keyCode);
    if (c == 0) return false;
    value_.assign(1, c);
    return true;
}

bool IncrementalLocatorClass::TakeKey(int keyCode) {
    if (keyCode == rt::keys::Backspace) {
        if (value_.empty()) return false;
        value_.pop_back();
        return true;
    }
    char c = locatorCharacter(keyCode);
    if (c == 0) return false;
    value_ += c;
    return true;
}

char locatorCharacter(int keyCode) {
    int key = rt::keys::base(keyCode);
    int held = rt::keys::modifiers(keyCode);
    if (held & ~rt::keys::Shift) return 0;
    if (key >= 'A' && key <= 'Z') return char(held ? key : key - 'A' + 'a');
    if (held) return 0;
    if (key >= '0' && key <= '9') return char(key);
    if (key >= 96 && key <= 105) return char('0' + key - 96);  // the number pad
    if (key == rt::keys::Space) return ' ';
    return 0;
}

}  // namespace cl
