#include "suite/m2/check_format.h"

#include <array>
#include <string>

#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/call_log.h"
#include "suite/data/globals.h"

namespace {

struct Stock {
    const char* code;
    const char* caption;
};

constexpr std::array<Stock, 4> kLabelStocks{{
    {"5160", "Avery 5160 - Address Labels, 3 Across"},
    {"5161", "Avery 5161 - Address Labels, 2 Across"},
    {"5366", "Avery 5366 - Filing Labels"},
    {"5385", "Avery 5385 - Rotary Cards"},
}};

}  // namespace

void SELECTCHECKFORMAT() {
    std::string request = FULLNAME.str();
    suite::Call& call = suite::logCall("SELECTCHECKFORMAT", {{"FULLNAME", request}});
    FULLNAME = "";
    if (!request.starts_with("VL")) return;
    std::string current = rt::CLIP(rt::SUB(request, 3, 10));
    std::string items;
    for (const Stock& stock : kLabelStocks)
        items += std::string(items.empty() ? "" : "|") + (current == stock.code ? "+" : "") + stock.caption;
    int chosen = rt::POPUP(items);
    if (chosen < 1 || chosen > int(kLabelStocks.size())) return;
    FULLNAME = kLabelStocks[std::size_t(chosen - 1)].code;
    call.note("chosen", FULLNAME.str());
}
