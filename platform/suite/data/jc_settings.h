#pragma once
// JCSETUP: the job-cost ledger's settings of the company, a file of one row.
// Payables reads only how many characters of a job id and of a cost code
// (without its cost-type letter) are significant.

#include <cstdint>

#include "runtime/store/file.h"

struct JCSETUPRecord {
    uint8_t JobIDLen = 0;
    uint8_t CostCodeLen = 0;
};
const rt::Declaration& JCSETUPDeclaration();
extern thread_local rt::File<JCSETUPRecord> JCS;
