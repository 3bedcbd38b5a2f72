#include "desktop/qt_values.h"

#include <filesystem>

namespace desktop {

QString plainCaption(const std::string& text) {
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size() && text[i + 1] != '&') continue;
        if (text[i] == '&') ++i;
        if (i < text.size()) shown += text[i];
    }
    return qs(shown);
}

Qt::Alignment qtAlign(rt::Align align) {
    switch (align) {
        case rt::Align::Right:
        case rt::Align::Decimal: return Qt::AlignRight | Qt::AlignVCenter;
        case rt::Align::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
        default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

bool isFile(const std::string& name) {
    std::error_code error;
    return !name.empty() && std::filesystem::is_regular_file(name, error);
}

}  // namespace desktop
