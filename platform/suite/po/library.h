#pragma once
// VLMPO: the purchase-order library (purchase-order lookup).

#include "suite/data/library.h"

extern suite::Library VLMPO;
