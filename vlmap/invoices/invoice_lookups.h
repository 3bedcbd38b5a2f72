#pragma once
// What the invoice forms and the line form look up as the user types: a
// job, a job's cost-code line, an account, a vendor, each read into its
// file's buffer (JCH, JCC, GLM, APV; the buffer cleared and keyed first).
// False for a blank value or one not on file.

#include <cstdint>

#include "runtime/text.h"

namespace vlmap {

bool ReadJob(const rt::Text<10>& job);
// The job's line of the cost code as entered (its type letter included).
bool ReadJobCostLine(const rt::Text<10>& job, const rt::Text<14>& costCode);
bool ReadAccount(const rt::Text<12>& account);
bool ReadVendor(uint32_t vendor);

}  // namespace vlmap
