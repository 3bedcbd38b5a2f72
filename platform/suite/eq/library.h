#pragma once
// VLMEQ: the equipment library (equipment and cost-category lookups).

#include "suite/data/library.h"

extern suite::Library VLMEQ;
