#pragma once
// The layout of an import source: items of a code letter and a two-digit
// length, the header items first, then "###", then the detail items
// ("*00V00#00...###*00Q00..."). The built-in source describes the export file.

#include <string>
#include <string_view>
#include <vector>

namespace vlmap::batchio {

inline constexpr const char* kImportReport = "AP Invoice Import";

struct LayoutItem {
    char code = '0';
    int length = 0;
};

struct Layout {
    std::vector<LayoutItem> header;
    std::vector<LayoutItem> detail;
};

// Items past the string's end or cut short are not read.
Layout parseLayout(std::string_view layout);
std::string layoutString(const Layout& layout);

// The built-in source of the company's mode (`generic`: no job cost).
std::string builtInTitle(bool generic, std::string_view companyName);
std::string builtInLayout(bool generic);
// Either built-in title, of both modes.
bool isBuiltInTitle(std::string_view title);

}  // namespace vlmap::batchio
