#include "vlmap/frame/formats/format_lists.h"

#include "suite/data/report_files.h"

namespace vlmap {

namespace {

bool holds(std::uint32_t format, const char* list, std::uint32_t number, const std::string& text, const char* key) {
    LL.CLEAR();
    LL.LimitFile = "APLimits";
    LL.LimitID = format;
    LL.LimitType = list;
    LL.NumericValue = number;
    LL.StringValue = text;
    return LL.GET(LL.key(key)) == 0;
}

}  // namespace

bool FormatListHolds(std::uint32_t format, const char* list, std::uint32_t number) {
    return holds(format, list, number, "", "KEYNUMERIC");
}

bool FormatListHolds(std::uint32_t format, const char* list, const std::string& text) {
    return holds(format, list, 0, text, "KEYSTRING");
}

}  // namespace vlmap
