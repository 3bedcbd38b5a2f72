#pragma once
// The procedures the host can run by name.

#include <string_view>
#include <vector>

namespace host {

struct Procedure {
    std::string_view name;
    void (*run)();
    bool lookup;  // run in select mode: GLOBALREQUEST 4
    std::string_view what;
};

const std::vector<Procedure>& procedures();
// The procedure of that name (any case), or nullptr.
const Procedure* findProcedure(std::string_view name);

}  // namespace host
