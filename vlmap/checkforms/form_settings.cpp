#include "vlmap/checkforms/form_settings.h"

#include <string>
#include <string_view>

#include "runtime/text.h"
#include "suite/data/globals.h"
#include "vlmap/frame/user_settings.h"

namespace vlmap::checkforms {

namespace {

std::string setting(std::string_view key) {
    return rt::CLIP(ReadSetting("Velmora.ini", key));
}

}  // namespace

bool alternative9099Layout() { return setting("Alternative 9099 Layout") == "1"; }

bool customCheckLayoutQX() { return rt::UPPER(setting("Custom Check Layout")) == "QX"; }

}  // namespace vlmap::checkforms
