#include "suite/misc/limit_lists.h"

#include <functional>
#include <string>

#include "runtime/window/user_port.h"
#include "suite/data/call_log.h"
#include "suite/data/globals.h"
#include "suite/data/report_files.h"
#include "suite/standin/registry.h"
#include "suite/standin/buffer.h"

namespace {

// The list's row that holds the value in the buffer, read into the buffer.
bool findListRow(const std::string& file, uint32_t limitId, const std::string& list) {
    uint32_t number = LL.NumericValue;
    std::string text = LL.StringValue.str();
    suite::SavedRecord wanted(LL);
    LL.SET(LL.key("KEYLIMIT"), LL.key("KEYLIMIT"));
    while (LL.NEXT() == 0 && LL.LimitFile == file && LL.LimitID == limitId && LL.LimitType == list)
        if (LL.NumericValue == number && LL.StringValue == text) return true;
    wanted.restore();
    return false;
}

void editList(suite::Call& call, const std::string& file, uint32_t limitId, const std::string& list,
              const std::function<bool()>& acceptable = {}) {
    if (limitId == 0 || file.empty() || list.empty()) {
        call.note("refused", "no format or list");
        return;
    }
    suite::UseFile use(LL);
    if (!use.ok()) return;
    int edits = 0;
    for (;;) {
        LL.CLEAR();
        if (!suite::answer({call.procedure, LL.name(), cl::ChangeRecord})) break;
        LL.LimitFile = file;
        LL.LimitID = limitId;
        LL.LimitType = list;
        if (acceptable && !acceptable()) continue;
        if (findListRow(file, limitId, list))
            LL.DELETE();
        else
            LL.ADD();
        ++edits;
    }
    call.note("edits", std::to_string(edits));
}

}  // namespace

void UPDATELIMLIST() {
    std::string file = JOBFIELD.str();
    suite::Call& call = suite::logCall("UPDATELIMLIST", {{"JOBFIELD", file}, {"REPORTFILTER", REPORTFILTER.str()}});
    uint32_t limitId = file == "APLimits" ? APL.LimitID : file == "GLLimits" ? GLL.LimitID : 0;
    call.note("LimitID", std::to_string(limitId));
    editList(call, file, limitId, REPORTFILTER.str());
}

void BROWSELIMLISTUD() {
    rt::Decimal number = DECIMALVARIABLE.value();
    suite::Call& call = suite::logCall("BROWSELIMLISTUD", {{"JOBFIELD", JOBFIELD.str()},
                                                           {"DECIMALVARIABLE", number.toText()},
                                                           {"REPORTFILTER", REPORTFILTER.str()}});
    uint32_t limitId = number.sign() > 0 && number < rt::Decimal(4294967296LL) ? uint32_t(number.toInt()) : 0;
    editList(call, JOBFIELD.str(), limitId, REPORTFILTER.str(),
             [] { return LL.NumericValue >= 1 && LL.NumericValue <= 15; });
}

void READABILITYBARS() {
    rt::Decimal current = DECIMALVARIABLE.value();
    suite::logCall("READABILITYBARS", {{"DECIMALVARIABLE", current.toText()}});
    rt::ColourDialog dialog;
    dialog.title = "Readability Bar Color";
    dialog.colour = current < rt::Decimal(1) ? rt::kNoColour : rt::Colour(current.toInt());
    if (std::optional<rt::Colour> chosen = rt::userPort().chooseColour(dialog))
        DECIMALVARIABLE = *chosen == rt::kNoColour ? rt::Decimal(0) : rt::Decimal(*chosen);
}
