#include "runtime/window/keys.h"

#include <array>
#include <cctype>
#include <charconv>

namespace rt::keys {

namespace {

struct Named {
    std::string_view name;
    int code;
};

constexpr std::array kNamed = {
    Named{"MouseLeft", MouseLeft},   Named{"MouseRight", MouseRight},
    Named{"MouseCenter", MouseCenter}, Named{"MouseLeft2", MouseLeft2},
    Named{"MouseRight2", MouseRight2}, Named{"Backspace", Backspace},
    Named{"Tab", Tab},               Named{"Enter", Enter},
    Named{"Esc", Esc},               Named{"Space", Space},
    Named{"PgUp", PgUp},             Named{"PgDn", PgDn},
    Named{"End", End},               Named{"Home", Home},
    Named{"Left", Left},             Named{"Up", Up},
    Named{"Right", Right},           Named{"Down", Down},
    Named{"Insert", Insert},         Named{"Delete", Delete},
};

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::optional<int> number(std::string_view s) {
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// One key without modifiers.
std::optional<int> baseFromName(std::string_view s) {
    for (const Named& n : kNamed)
        if (sameName(n.name, s)) return n.code;
    if (s.size() == 1 && std::isalnum(static_cast<unsigned char>(s[0])))
        return std::toupper(static_cast<unsigned char>(s[0]));
    if (s.size() >= 2 && (s[0] == 'F' || s[0] == 'f')) {
        auto n = number(s.substr(1));
        if (n && *n >= 1 && *n <= 24) return F1 + *n - 1;
    }
    if (s.size() == 7 && sameName(s.substr(0, 6), "Numpad") && std::isdigit(static_cast<unsigned char>(s[6])))
        return 96 + (s[6] - '0');
    return number(s);
}

}  // namespace

std::optional<int> fromName(std::string_view s) {
    int mods = 0;
    for (;;) {
        std::size_t plus = s.find('+');
        if (plus == std::string_view::npos || plus == 0 || plus + 1 == s.size()) break;
        std::string_view mod = s.substr(0, plus);
        if (sameName(mod, "Shift"))
            mods |= Shift;
        else if (sameName(mod, "Ctrl"))
            mods |= Ctrl;
        else if (sameName(mod, "Alt"))
            mods |= Alt;
        else
            return std::nullopt;
        s.remove_prefix(plus + 1);
    }
    auto code = baseFromName(s);
    if (!code || *code <= 0) return std::nullopt;
    return *code | mods;
}

std::string name(int code) {
    std::string text;
    if (code & Ctrl) text += "Ctrl+";
    if (code & Alt) text += "Alt+";
    if (code & Shift) text += "Shift+";
    int key = base(code);
    for (const Named& n : kNamed)
        if (n.code == key) return text + std::string(n.name);
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return text + char(key);
    if (key >= F1 && key <= F1 + 23) return text + "F" + std::to_string(key - F1 + 1);
    if (key >= 96 && key <= 105) return text + "Numpad" + char('0' + key - 96);
    return text + std::to_string(key);
}

}  // namespace rt::keys
