#pragma once
// VLMM2: the format selector.

#include "suite/data/library.h"

extern suite::Library VLMM2;
