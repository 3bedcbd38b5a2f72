#pragma once
// VLMAR: the receivables library (customer and contact lookups).

#include "suite/data/library.h"

extern suite::Library VLMAR;
