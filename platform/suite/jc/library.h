#pragma once
// VLMJC: the job-cost library (job and cost-code lookups, the job picker, the
// job-cost calculation).

#include "suite/data/library.h"

extern suite::Library VLMJC;
