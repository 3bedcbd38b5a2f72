#pragma once
// The file managers of the module's 147 files: this thread's instance of each,
// reached as a member named after the file (Access.APVENDOR) or by the file's
// name, in the module's order, for the lifecycle's walk over all of them.
//
// Each manager works on this thread's record buffer of its file (an alias on
// its own buffer). A file payables keeps no buffer of (a line file such as
// IMPORT, or another ledger's file that payables never reads or writes) has a
// manager all the same, over a buffer that declares no fields and names a
// table the store never holds: it takes SetErrors like any other, and opening
// it reports "file not found" through its error manager. The line files are
// read and written through the runtime's line-file driver, not this manager.

#include <span>
#include <string_view>

#include "classlib/file_manager.h"
#include "suite/data/module_file_list.h"

struct AccessFiles {
#define VLM_FILE_MANAGER(name, ...) cl::FileManager name;
    VLM_MODULE_FILES(VLM_FILE_MANAGER, VLM_FILE_MANAGER)
#undef VLM_FILE_MANAGER
};
extern thread_local AccessFiles Access;

namespace suite::data {

// This thread's 147 file managers, in the order of moduleFiles().
std::span<cl::FileManager* const> fileManagers();
// This thread's manager of the file named `name` (any case), or nullptr.
cl::FileManager* fileManager(std::string_view name);

}  // namespace suite::data
