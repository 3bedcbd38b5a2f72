#pragma once
// VLMIN: the inventory library (item, location and area lookups).

#include "suite/data/library.h"

extern suite::Library VLMIN;
