#include "suite/misc/text_case.h"

#include "runtime/files.h"
#include "runtime/ini.h"
#include "suite/data/call_log.h"
#include "suite/data/globals.h"

namespace {

constexpr std::string_view kSection = "Brintell Velmora";

std::string settingsFile() { return rt::joinPath(rt::CLIP(INIPATH().str()), "VYSetup.ini"); }

// The key under which the field's case is kept: "APV:VendorName Case". Other
// readers of the settings file (the payment-hold dialog) use it directly.
std::string keyOf(std::string_view field) { return std::string(field) + " Case"; }

bool isCase(std::string_view code) { return code == "DEF" || code == "CAP" || code == "UPR"; }

}  // namespace

std::string GETCASE(std::string_view request) {
    suite::logCall("GETCASE", {{"request", std::string(request)}});
    std::string_view code = rt::cutChars(request, 3);
    std::string field = rt::CLIP(request.size() > code.size() ? request.substr(code.size()) : std::string_view());
    if (field.empty() || (code != "000" && !isCase(code))) return {};
    try {
        if (code == "000") {
            std::string stored = rt::getIni(kSection, keyOf(field), "", settingsFile());
            return isCase(stored) ? stored : std::string();
        }
        rt::putIni(kSection, keyOf(field), code, settingsFile());
        return std::string(code);
    } catch (const std::exception&) {
        return {};
    }
}
