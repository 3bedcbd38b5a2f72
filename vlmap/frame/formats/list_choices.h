#pragma once
// A job, payables account or customer in a limits or report form: one on
// file (an account of its kind: AccountOfKind), or one chosen in its lookup. Each lookup runs in select mode on the
// key the caller primed in the file's buffer and leaves the row chosen there.

#include <cstdint>
#include <string>

#include "runtime/text.h"

namespace vlmap {

// The job is on file; its record is then in JCH (JCHEADER open).
bool JobOnFile(const rt::Text<10>& job);
bool SelectJob();
// Offers the accounts of the kind asked for (AskForAccounts).
bool SelectAccount();
// The customer is on file; its record is then in ARC.
bool CustomerOnFile(std::uint32_t customer);
bool SelectCustomer();

}  // namespace vlmap
