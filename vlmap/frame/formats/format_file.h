#pragma once
// A file of saved report formats (GLLIMITS, APLIMITS) as the report kit
// reaches it: the record buffer of the calling thread and the fields every
// family shares, whatever else each family keeps in the record.

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/date.h"
#include "runtime/store/file.h"
#include "runtime/text.h"

namespace cl {
class FileManager;
class RelationManager;
}  // namespace cl

namespace vlmap {

inline constexpr std::int32_t kDefaultBarColour = 14155735;  // pale green

// What a report reads of the format in the buffer to lay out its pages.
struct FormatLook {
    std::uint32_t id = 0;
    bool landscape = false;
    std::int32_t barColour = 0;  // 0: no readability bars
};

struct FormatFile {
    rt::FileBase* file = nullptr;           // the buffer formats are read into
    cl::FileManager* manager = nullptr;     // opens the file
    cl::RelationManager* relate = nullptr;  // a browse's primary file
    std::string label;                      // "GLLimits": list rows, favourites, messages, the footer
    std::string prefix;                     // "GLL": field names of a view or a filter

    // The shared fields of the buffer.
    std::uint32_t* limitId = nullptr;
    rt::Text<10>* userId = nullptr;
    rt::Text<30>* report = nullptr;
    rt::Text<40>* title = nullptr;
    rt::Date* modifyDate = nullptr;
    std::uint8_t* locked = nullptr;
    std::uint8_t* colorBars = nullptr;
    std::int32_t* barColor = nullptr;
    rt::Text<1>* orientation = nullptr;
    rt::Date* dateFrom = nullptr;
    rt::Date* dateTo = nullptr;

    FormatLook look() const;
    // A field's name in a view ("GLL:ReportTitle").
    std::string field(const std::string& name) const { return prefix + ":" + name; }
    // The use name of a control showing the field ("?GLL:ReportTitle").
    std::string use(const std::string& name) const { return "?" + field(name); }
};

// The number of a format as a text holds it (REPORTFILTER), or none when
// the text is not a whole number.
std::optional<std::uint32_t> FormatNumberIn(const std::string& text);

// The calling thread's buffers.
FormatFile GLLimitsFormat();
FormatFile APLimitsFormat();

}  // namespace vlmap
