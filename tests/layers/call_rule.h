#pragma once
// The call rule of the module's subsystems, read from what they compile to
// and what their headers declare:
//
//  - an object of a subsystem calls no function defined in a subsystem above
//    it (nor in vlmap/ itself, but for the module's procedure table,
//    vlmap/procedures.cpp, through which any folder runs a procedure by
//    name);
//  - a subsystem's headers declare no function another subsystem defines.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace layerstest {

// What one compiled object of the module holds: its source under vlmap/
// ("batches/import/import_write.cpp"), the functions it defines and the
// symbols it calls, as nm names them demangled.
struct ModuleObject {
    std::string source;
    std::set<std::string> defines;
    std::set<std::string> calls;
};

// The objects named in `objectList` (one path a line), read with nm.
std::vector<ModuleObject> readModuleObjects(const std::filesystem::path& objectList);

// The calls that break the rule: "batches/x.cpp calls UpdateAPInv() of vlmap/invoices".
std::vector<std::string> upwardCalls(const std::vector<ModuleObject>& objects);

// The declarations that break the rule, over the headers of the tree at
// `root`: "vlmap/batches/x.h:7 declares vlmap::Rebuild, defined in vlmap/invoices".
std::vector<std::string> foreignDeclarations(const std::filesystem::path& root,
                                             const std::vector<ModuleObject>& objects);

}  // namespace layerstest
