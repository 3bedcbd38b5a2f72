#pragma once
// VLMPR: the payroll library (employee lookup).

#include "suite/data/library.h"

extern suite::Library VLMPR;
