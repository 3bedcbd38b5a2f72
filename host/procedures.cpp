#include "host/procedures.h"

#include "runtime/text.h"
#include "vlmap/frame/lifecycle.h"
#include "vlmap/procedures.h"

namespace host {

const std::vector<Procedure>& procedures() {
    static const std::vector<Procedure> list = [] {
        std::vector<Procedure> all;
        for (suite::ProcedureTable table : vlmap::exportedProcedures()) all.insert(all.end(), table.begin(), table.end());
        for (const suite::Library* library : vlmap::SiblingLibraries())
            all.insert(all.end(), library->exports().begin(), library->exports().end());
        return all;
    }();
    return list;
}

const Procedure* findProcedure(std::string_view name) {
    for (const Procedure& p : procedures())
        if (rt::UPPER(p.name) == rt::UPPER(name)) return &p;
    return nullptr;
}

}  // namespace host
