#include "host/lien_forms.h"

#include <cstdint>
#include <cstdio>
#include <optional>

#include "host/company.h"
#include "runtime/files.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "suite/data/report_files.h"
#include "vlmap/formmaker/form_maker_start.h"
#include "vlmap/frame/company_paths.h"
#include "vlmap/frame/formats/family_fields.h"
#include "vlmap/liens/waiver_printing.h"

namespace host {

namespace {

using vlmap::LienWaiverFields;
using vlmap::WaiverType;

struct TypeName {
    const char* name;
    WaiverType type;
};
constexpr TypeName kTypes[] = {{"CF", WaiverType::ConditionalFinal},
                               {"CP", WaiverType::ConditionalProgress},
                               {"UF", WaiverType::UnconditionalFinal},
                               {"UP", WaiverType::UnconditionalProgress}};

struct Setting {
    WaiverType type;
    std::uint8_t form;  // 1 form A, 2 form B, 3 the designed release, 0 none
    std::string path;
};

std::optional<Setting> parse(const std::string& text) {
    const std::size_t eq = text.find('=');
    const std::string name = text.substr(0, eq);
    const std::string value = eq == std::string::npos ? std::string() : text.substr(eq + 1);
    for (const TypeName& t : kTypes) {
        if (name != t.name) continue;
        if (value == "A") return Setting{t.type, 1, {}};
        if (value == "B") return Setting{t.type, 2, {}};
        if (value == "none") return Setting{t.type, 0, {}};
        if (value.empty()) break;
        if (const auto fault = vlmap::formmaker::layoutFault(value)) {
            std::fprintf(stderr, "%s\n", fault->text.c_str());
            return std::nullopt;
        }
        return Setting{t.type, 3, value};
    }
    std::fprintf(stderr, "not a lien waiver form setting: %s (CF, CP, UF or UP = A, B, none or a layout)\n",
                 text.c_str());
    return std::nullopt;
}

}  // namespace

bool setLienWaiverForms(const std::vector<std::string>& settings) {
    std::vector<Setting> parsed;
    for (const std::string& text : settings) {
        const std::optional<Setting> setting = parse(text);
        if (!setting) return false;
        parsed.push_back(*setting);
    }
    if (!openOrCreate(APL)) return false;
    const std::optional<std::string> unread = vlmap::ReadLienWaiverFormat();
    bool written = !unread;
    if (written && !parsed.empty()) {
        for (const Setting& s : parsed) {
            LienWaiverFields::form(s.type) = s.form;
            if (s.form == 3) LienWaiverFields::releasePath(s.type) = vlmap::storedPath(s.path);
        }
        written = APL.PUT() == 0;
    }
    if (!written)
        std::fprintf(stderr, "the lien waivers' format could not be written: %s\n",
                     unread ? unread->c_str() : rt::ERROR().c_str());
    APL.CLOSE();
    return written;
}

std::vector<std::string> lienWaiverForms() {
    std::vector<std::string> lines;
    if (!openOrCreate(APL)) return lines;
    APL.CLEAR();
    APL.Report = "Lien Waivers";
    const bool found = APL.GET(APL.key("KEYREPORT")) == 0;
    for (const TypeName& t : kTypes) {
        const std::uint8_t form = found ? LienWaiverFields::form(t.type) : 1;
        const std::string value = form == 1   ? "A"
                                  : form == 2 ? "B"
                                  : form == 3 ? vlmap::pathOfStored(LienWaiverFields::releasePath(t.type).str())
                                              : "none";
        lines.push_back(std::string(t.name) + "=" + value);
    }
    APL.CLOSE();
    return lines;
}

}  // namespace host
