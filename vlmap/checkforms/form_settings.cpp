#include "vlmap/checkforms/form_settings.h"

#include <string>
#include <string_view>

#include "runtime/files.h"
#include "runtime/ini.h"
#include "runtime/text.h"
#include "suite/data/globals.h"

namespace vlmap::checkforms {

namespace {

std::string setting(std::string_view key) {
    const std::string file = rt::joinPath(rt::CLIP(INIPATH().str()), "Velmora.ini");
    return rt::CLIP(rt::getIni("Brintell Velmora", key, "", file));
}

}  // namespace

bool alternative9099Layout() { return setting("Alternative 9099 Layout") == "1"; }

bool customCheckLayoutQX() { return rt::UPPER(setting("Custom Check Layout")) == "QX"; }

}  // namespace vlmap::checkforms
