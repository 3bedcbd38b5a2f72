#pragma once
// The relation managers of the module's 147 files: this thread's instance of
// each, over the file's manager in Access, reached as a member named after
// the file (Relate.APVENDOR) or by the file's name.
//
// The relations between the files (relate.cpp) are declared on both sides
// where both files have a key on the linking fields: from a vendor to its
// remit-to addresses and from an address to its vendor, from a batch to its
// invoices and from an invoice to its batch. Opening a relation manager opens
// its file and the files it is related to.

#include <string_view>

#include "classlib/relation_manager.h"
#include "suite/data/access.h"

struct RelateFiles {
    RelateFiles();  // declares the relations

#define VLM_RELATION_MANAGER(name, ...) cl::RelationManager name{Access.name};
    VLM_MODULE_FILES(VLM_RELATION_MANAGER, VLM_RELATION_MANAGER)
#undef VLM_RELATION_MANAGER
};
extern thread_local RelateFiles Relate;

namespace suite::data {

// This thread's relation manager of the file named `name` (any case), or nullptr.
cl::RelationManager* relationManager(std::string_view name);

}  // namespace suite::data
