// The 1099 form procedures not built yet. Each records its call with what
// it was handed and answers through the body a test or the host set for its
// name. A line goes when its procedure is built.

#include <string>

#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/standin/registry.h"
#include "vlmap/tax1099/print_1099_forms.h"
#include "vlmap/tax1099/tax1099_state.h"

namespace {

std::string tags() {
    std::string list;
    for (std::size_t k = 1; TAGQUE.get(k); ++k) list += std::to_string(TAGQUE.TAGQUE) + " ";
    return list;
}

void form(const char* name) {
    namespace tax = vlmap::tax1099;
    suite::standIn(name, "APLIMITS",
                   {{"TAGQUE", tags()},
                    {"MOD:Year", std::to_string(tax::ModYear)},
                    {"MOD:Alignment", std::to_string(tax::ModAlignment)},
                    {"REPORTFILTER", REPORTFILTER.str()},
                    {"WHICH1096", std::string(1, tax::WHICH1096)},
                    {"PRINTPREVIEW", std::to_string(GLO.PRINTPREVIEW)}});
}

}  // namespace

void Print1099MiscLaser() { form("Print1099MiscLaser"); }
void Print1099IntLaser() { form("Print1099IntLaser"); }
void Print1096() { form("Print1096"); }
