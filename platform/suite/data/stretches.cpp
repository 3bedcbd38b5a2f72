#include "suite/data/stretches.h"

#include "runtime/store/names.h"

namespace suite::data {

const std::vector<UnusedFields>& unusedFields() {
    static const std::vector<UnusedFields> list = {
        {"APVENDOR", 216, 246, 1},
        {"APVENDOR", 462, 624, 5},  // the six fields there include DefaultRemitTo
        {"APVENDOR", 1095, 1133, 5},
        {"APVENDOR", 1828, 1829, 1},
        {"APVENDOR", 1855, 1856, 1},
        {"ARSHIPTO", 8, 22, 2},
        {"APBATCH", 2, 4, 1},
        {"APBATCH", 67, 68, 1},
        {"APBATCH", 74, 98, 2},
        {"APINVB", 497, 505, 1},
        {"APINVB", 506, 514, 1},
        {"APINVB", 568, 572, 1},
        {"APLIMITS", 167, 168, 1},
        {"APLIMITS", 1318, 1319, 1},
        {"APHIST", 99, 139, 1},
    };
    return list;
}

int layoutFieldCount(const rt::Declaration& declaration) {
    int count = int(declaration.fields().size());
    for (const UnusedFields& u : unusedFields())
        if (rt::sameName(u.file, declaration.name())) count += u.fields;
    return count;
}

}  // namespace suite::data
