// The text-case choice of entry fields, through the suite's case service.

#include "vlmap/frame/text_case_popup.h"

#include <algorithm>

#include "runtime/text.h"
#include "runtime/window/event.h"
#include "runtime/window/keys.h"
#include "runtime/window/user_port.h"
#include "runtime/window/window.h"
#include "suite/misc/text_case.h"

namespace vlmap {
namespace {

constexpr int kCtrlClick = rt::keys::Ctrl | rt::keys::MouseLeft;
constexpr std::size_t kItemWidth = 44;

struct Choice {
    const char* code;
    rt::CaseMode mode;
    const char* item;
};
constexpr Choice kChoices[] = {{"DEF", rt::CaseMode::AsTyped, "small text"},
                               {"CAP", rt::CaseMode::Capitalise, "Capitalized Text"},
                               {"UPR", rt::CaseMode::Upper, "ALL CAPS"}};

const Choice* choiceOf(std::string_view code) {
    for (const Choice& c : kChoices)
        if (code == c.code) return &c;
    return nullptr;
}

}  // namespace

std::string CaseCode(rt::CaseMode mode) {
    for (const Choice& c : kChoices)
        if (c.mode == mode) return c.code;
    return "DEF";
}

std::string TextCaseMenu(std::string_view code) {
    std::string menu;
    for (const Choice& c : kChoices) {
        std::string item = (code == c.code ? std::string(rt::kBullet) + " " : std::string("   ")) + c.item;
        item += std::string(kItemWidth - rt::charCount(item), ' ');
        menu += (menu.empty() ? "" : "|") + item;
    }
    return menu;
}

TextCase::TextCase(rt::Window& window, std::vector<Field> fields, std::string defaultCode)
    : window_(window), fields_(std::move(fields)), defaultCode_(std::move(defaultCode)) {}

void TextCase::Apply() {
    for (const Field& f : fields_) {
        rt::Control& entry = window_.control(f.use);
        std::string code = rt::CLIP(GETCASE("000" + f.name));
        if (code.empty()) code = defaultCode_;
        if (const Choice* c = choiceOf(code)) entry.caseMode = c->mode;
        if (f.popup && std::find(entry.alerts.begin(), entry.alerts.end(), kCtrlClick) == entry.alerts.end())
            entry.alerts.push_back(kCtrlClick);
    }
}

bool TextCase::TakeEvent() {
    const rt::Event& e = window_.event();
    if (e.code != rt::ev::AlertKey || window_.keyCode() != kCtrlClick) return false;
    const auto field = std::find_if(fields_.begin(), fields_.end(), [&](const Field& f) {
        return f.popup && window_.find(f.use) && window_.number(f.use) == e.control;
    });
    if (field == fields_.end()) return false;
    rt::Control& entry = window_.control(e.control);
    std::string code = rt::CLIP(GETCASE("000" + field->name));
    if (code.empty()) code = defaultCode_.empty() ? CaseCode(entry.caseMode) : defaultCode_;
    const int chosen = rt::POPUP(TextCaseMenu(code));
    if (chosen < 1 || chosen > 3) return true;
    const Choice& c = kChoices[chosen - 1];
    entry.caseMode = c.mode;
    if (code != c.code) GETCASE(c.code + field->name);
    return true;
}

}  // namespace vlmap
