#pragma once
// User-designed layouts (".vlmform" files): what they hold, and reading and
// writing their text. docs/form-layouts.md describes the format.
//
// A layout is read whole or refused: a line that does not parse is a
// LayoutError naming the file and the line. Expressions are kept as text
// here; the printing run compiles them against the bound names.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/report/layout.h"

namespace kits::formmaker {

// A layout that cannot be read or used: "<file>, line <n>: <what>".
struct LayoutError : std::runtime_error {
    LayoutError(std::string_view file, int line, std::string_view what);
    int line() const noexcept { return line_; }

private:
    int line_;
};

enum class ObjectKind { Label, Field, Total, Line, Box, Image };
enum class TotalKind { Sum, Count, Min, Max };
enum class TotalReset { Group, Page, Report };

struct FormObject {
    ObjectKind kind = ObjectKind::Label;
    rt::ReportBox box{};
    std::string text;  // a label's text, a field's or total's expression, an image's file
    TotalKind total = TotalKind::Sum;
    TotalReset reset = TotalReset::Report;
    std::string picture;
    std::string font;  // "" = the report's
    double size = 0;   // points; 0 = the report's
    unsigned style = rt::kRegular;
    rt::Align align = rt::Align::Left;
    int pen = 0;  // a line's width, a box's border
    rt::Colour fill = rt::kNoColour;
    int line = 0;  // where it stands in its file
};

enum class BandKind { PageHeader, PageFooter, ReportHeader, Summary, GroupHeader, GroupFooter, Detail };

struct FormBand {
    BandKind kind = BandKind::Detail;
    int height = 0;
    std::string breakOn;  // group bands: the expression whose change breaks the group
    bool pageBreakAfter = false;
    std::vector<FormObject> objects;
    int line = 0;
};

// The longest text, in characters, of each header item that a report keeps
// in a field of its own (CRuntimeReport): a longer one is refused when the
// layout is read, never cut, since a cut filter or order means another one.
inline constexpr std::size_t kTypeWidth = 32;
inline constexpr std::size_t kNameWidth = 64;
inline constexpr std::size_t kFilterWidth = 1024;
inline constexpr std::size_t kOrderWidth = 1024;

struct FormLayout {
    int version = 1;
    std::string reportType;
    std::string reportName;
    rt::PaperSize paper = rt::kLetter;
    bool landscape = false;
    int marginLeft = 500, marginTop = 500, marginRight = 500, marginBottom = 500;
    int copies = 1;
    std::string filter;
    std::string order;
    std::string printer;  // "" = the installation's printer
    std::vector<FormBand> bands;
};

// Reads a layout's text; `file` names it in errors.
FormLayout parseLayout(std::string_view text, std::string_view file);
// Reads a layout file.
FormLayout readLayoutFile(const std::string& path);

// The text of a layout, as parseLayout reads it back.
std::string layoutText(const FormLayout& layout);
// Writes a layout file whole: aside first, then renamed into place.
void writeLayoutFile(const FormLayout& layout, const std::string& path);

}  // namespace kits::formmaker
