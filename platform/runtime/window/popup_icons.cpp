#include "runtime/window/popup_icons.h"

namespace rt {

std::string takeIconMark(std::string_view& text) {
    if (!text.starts_with('[')) return "";
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos) return "";
    std::string file(text.substr(1, close - 1));
    text.remove_prefix(close + 1);
    return file;
}

std::vector<std::string> popupIcons(std::string_view items) {
    std::vector<std::string> icons;
    for (;;) {
        const std::size_t bar = items.find('|');
        std::string_view text = items.substr(0, bar);
        while (!text.empty() && (text[0] == '~' || text[0] == '+')) text.remove_prefix(1);
        icons.push_back(takeIconMark(text));
        if (bar == std::string_view::npos) break;
        items.remove_prefix(bar + 1);
    }
    return icons;
}

}  // namespace rt
