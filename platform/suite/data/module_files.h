#pragma once
// The files the module works on: the 147 names in the order the module
// fetches their managers, with the declaration of each file payables reads
// or writes and the subsystem folders that use it.

#include <string_view>
#include <vector>

#include "runtime/store/declaration.h"

namespace suite::data {

enum class FileKind {
    Table,     // a declared file of the store
    Alias,     // a second buffer, with a prefix of its own, over another file's table
    LineFile,  // a text file of lines, kept by the runtime's line-file driver
    Listed,    // fetched with the others, but payables reads and writes none of its fields
};

struct ModuleFile {
    std::string_view name;
    FileKind kind;
    const rt::Declaration* declaration;  // the table's (an alias: the file it views); else null
    std::string_view prefix;             // of the record buffer; blank when there is none
    std::string_view readers;            // subsystem folders that use it, blank-separated
    std::string_view writers;            // those of them that write it
};

// All 147, in the order the module fetches them.
const std::vector<ModuleFile>& moduleFiles();
// The entry named `name` (any case), or nullptr.
const ModuleFile* moduleFile(std::string_view name);

}  // namespace suite::data
