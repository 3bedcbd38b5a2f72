#include "vlmap/batches/import/import_layout.h"

namespace vlmap::batchio {

Layout parseLayout(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    Layout layout;
    std::vector<LayoutItem>* part = &layout.header;
    for (std::size_t at = 0; at + 3 <= text.size(); at += 3) {
        std::string_view item = text.substr(at, 3);  // ASCII: three-letter codes
        if (item == "###") {
            part = &layout.detail;
            continue;
        }
        int length = 0;
        for (char c : item.substr(1))
            length = length * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
        part->push_back({item[0], length});
    }
    return layout;
}

std::string layoutString(const Layout& layout) {
    std::string text;
    auto add = [&text](const std::vector<LayoutItem>& items) {
        for (const LayoutItem& item : items) {
            text += item.code;
            text += char('0' + item.length / 10 % 10);
            text += char('0' + item.length % 10);
        }
    };
    add(layout.header);
    text += "###";
    add(layout.detail);
    return text;
}

std::string builtInTitle(bool generic, std::string_view companyName) {
    if (!generic) return "*Invoices Exported from Velmora";
    while (!companyName.empty() && companyName.back() == ' ') companyName.remove_suffix(1);
    return "*Invoices from " + std::string(companyName);
}

std::string builtInLayout(bool generic) {
    return generic ? "*00V00#00D00U00T00N00Q00X00S00E00P00A00###*00Q00U00A00G00D00"
                   : "*00V00#00D00U00T00N00J00C00Q00X00S00E00R00P00A00###*00Q00U00A00J00C00E00Y00G00D00";
}

bool isBuiltInTitle(std::string_view title) {
    return title == "*Invoices Exported from Velmora" || title.starts_with("*Invoices from ");
}

}  // namespace vlmap::batchio
