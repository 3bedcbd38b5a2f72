#pragma once
// VLMGL: the general-ledger library (account and fiscal-period lookups, batch selection).

#include "suite/data/library.h"

extern suite::Library VLMGL;
