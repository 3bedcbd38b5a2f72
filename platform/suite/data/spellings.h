#pragma once
// Prefixed names as procedures write them ("APV:VendorID", "APIB:KeyBatchNo")
// and the declared field or key each one names. Names match without regard to
// case; a few fields and keys are also written with another spelling, listed
// here with the reason the declared one was kept.

#include <string_view>
#include <vector>

#include "suite/data/module_files.h"

namespace suite::data {

struct Spelling {
    std::string_view used;      // as some procedures write it
    std::string_view declared;  // the declared field or key it names
    std::string_view reason;
};

// Every spelling that differs from its declaration, in case or otherwise.
const std::vector<Spelling>& spellings();

struct NameRef {
    const ModuleFile* file = nullptr;  // the file whose buffer has the prefix (an alias for an alias prefix)
    int field = -1;                    // index in the declaration's fields, or -1
    int key = -1;                      // index in its keys, or -1
    int matches = 0;                   // how many fields and keys the name fits
};

// What "PREFIX:Name" names; file is null when no buffer has the prefix.
NameRef resolve(std::string_view name);

}  // namespace suite::data
