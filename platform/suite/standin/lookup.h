#pragma once
// The lookups of the suite's libraries (a browse in select mode) and their
// record forms, as stand-ins that ask the body set on the thread
// (registry.h), or the lookup's chooser where the module has one.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/store/file.h"
#include "suite/standin/registry.h"

namespace suite {

// A lookup. With GLOBALREQUEST 4 (select) and a chooser that takes the call
// (registry.h), the chooser lists the rows and answers. Otherwise it asks
// the stand-in which row to choose: the body puts the row's key values into
// the buffer and completes, `scope` then sets the values the list is limited
// to (a job's cost codes: the job), and the row is read by `key`. A row found leaves GLOBALRESPONSE 1 and the row in the
// buffer; Cancel, a row that does not exist and any other request leave
// GLOBALRESPONSE 2 and the buffer as the caller primed it. GLOBALREQUEST is
// cleared, as a browse does when it takes its request.
bool chooseRow(const Call& call, rt::FileBase& file, std::string_view key,
               const std::function<void()>& scope = {});

// A record form. GLOBALREQUEST 1 adds the row the caller primed in the buffer
// (its owner's key), with the form's `defaults` and then the user's values;
// 2 writes the user's values over the row in the buffer; 3 deletes that row
// once the user confirms. GLOBALRESPONSE is 1 when the row was written or
// deleted, 2 otherwise; a failed write is shown in a message. Any other
// request writes nothing.
bool editRecord(const Call& call, rt::FileBase& file, const std::function<void()>& defaults = {});

}  // namespace suite
