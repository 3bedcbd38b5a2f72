#pragma once
// PrintVendorListFM: the user-designed vendor list, a form-maker report over
// the vendors with their inventory items, phones, expirations, contacts,
// remit-to addresses and notes.

#include "vlmap/formmaker/services.h"

namespace vlmap::vendorlists {

// The fields its layouts may use.
const formmaker::FieldDictionary& VendorListDictionary();

}  // namespace vlmap::vendorlists

void PrintVendorListFM();
