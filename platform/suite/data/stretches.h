#pragma once
// The unused stretches of a laid-out file hold fields of the shared file
// that payables neither reads nor writes. Where the layout numbers its
// fields, the stretches below say how many fields lie in them, so that the
// shared record's field count (and the numbers of the fields after a
// stretch) can be told.

#include <string_view>
#include <vector>

#include "runtime/store/declaration.h"

namespace suite::data {

struct UnusedFields {
    std::string_view file;
    int from;    // first byte of the stretch (or of the first of several)
    int to;      // byte after it
    int fields;  // how many unused fields lie between from and to
};

const std::vector<UnusedFields>& unusedFields();

// The declared fields plus those of the file's numbered unused stretches.
int layoutFieldCount(const rt::Declaration& declaration);

}  // namespace suite::data
