#pragma once
// PrintAPAgingFM: the user-designed aging report (aging_fm.cpp).

#include "vlmap/formmaker/services.h"

void PrintAPAgingFM();

namespace vlmap {

// Its field dictionary.
const formmaker::FieldDictionary& AgingDictionary();

}  // namespace vlmap
