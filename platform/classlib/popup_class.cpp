#include "classlib/popup_class.h"

#include <algorithm>
#include <stdexcept>

#include "runtime/window/user_port.h"
#include "runtime/window/window.h"

namespace cl {

namespace {

// The text without "&" marks: what an item is named after.
std::string withoutAmpersands(std::string_view text) {
    std::string name;
    for (char c : text)
        if (c != '&') name += c;
    return name;
}

}  // namespace

std::string PopupClass::AddItem(std::string_view text, std::string_view name) {
    Item entry;
    if (text == "-") {
        entry.separator = true;
    } else {
        for (; !text.empty() && (text[0] == '~' || text[0] == '+'); text.remove_prefix(1))
            (text[0] == '~' ? entry.disabled : entry.checked) = true;
        entry.text = std::string(text);
        entry.name = name.empty() ? withoutAmpersands(text) : std::string(name);
    }
    return add(std::move(entry));
}

std::string PopupClass::AddItemMimic(std::string_view name, int control, std::string_view text) {
    Item entry;
    entry.name = std::string(name);
    entry.mimic = control;
    entry.text = std::string(text);
    if (entry.text.empty() && window_) {
        if (const rt::Control* button = window_->find(control))
            entry.text = button->text.empty() ? button->tip : button->text;
    }
    if (entry.text.empty()) entry.text = entry.name;
    return add(std::move(entry));
}

std::string PopupClass::add(Item entry) {
    if (!entry.separator) {
        if (entry.name.empty()) throw std::invalid_argument("a popup item needs a name");
        if (std::any_of(items_.begin(), items_.end(), [&](const Item& i) { return i.name == entry.name; }))
            throw std::invalid_argument("the popup menu has an item \"" + entry.name + "\" already");
    }
    items_.push_back(std::move(entry));
    return items_.back().name;
}

PopupClass::Item& PopupClass::item(std::string_view name) {
    return const_cast<Item&>(static_cast<const PopupClass&>(*this).item(name));
}

const PopupClass::Item& PopupClass::item(std::string_view name) const {
    auto i = std::find_if(items_.begin(), items_.end(), [&](const Item& i) { return !i.separator && i.name == name; });
    if (i == items_.end()) throw std::invalid_argument("the popup menu has no item \"" + std::string(name) + "\"");
    return *i;
}

void PopupClass::SetItemEnable(std::string_view name, bool enabled) { item(name).disabled = !enabled; }
bool PopupClass::GetItemEnabled(std::string_view name) const { return !item(name).disabled; }
void PopupClass::SetItemCheck(std::string_view name, bool checked) { item(name).checked = checked; }
bool PopupClass::GetItemChecked(std::string_view name) const { return item(name).checked; }

// A mimicking item is usable only while its button is.
bool PopupClass::shownDisabled(const Item& entry) const {
    if (entry.disabled) return true;
    if (entry.mimic == 0) return false;
    const rt::Control* button = window_ ? window_->find(entry.mimic) : nullptr;
    return !button || !button->present() || !button->enabled();
}

std::string PopupClass::Ask() {
    std::string menu;
    std::vector<const Item*> choices;  // the answer counts the items that are not separators
    for (const Item& entry : items_) {
        if (!menu.empty()) menu += '|';
        if (entry.separator) {
            menu += '-';
            continue;
        }
        if (shownDisabled(entry)) menu += '~';
        if (entry.checked) menu += '+';
        menu += entry.text;
        choices.push_back(&entry);
    }
    if (choices.empty()) return {};
    int chosen = rt::userPort().popup(rt::PopupMenu{menu});
    if (chosen < 1 || chosen > static_cast<int>(choices.size())) return {};
    const Item& entry = *choices[chosen - 1];
    if (shownDisabled(entry)) return {};
    if (entry.mimic != 0) window_->post(rt::ev::Accepted, entry.mimic);
    return entry.name;
}

}  // namespace cl
