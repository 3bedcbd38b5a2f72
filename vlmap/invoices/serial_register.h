#pragma once
// The inventory's register of serial numbers (INSERIAL) as the invoice
// forms use it: a serial number typed on a line is tied to its row there,
// which is added when the number is new.

#include <cstdint>

#include "runtime/text.h"

namespace vlmap {

enum class SerialFailure { None, Numbering, Inserting };

// The id of the INSERIAL row of `serial`: the first with that number in the
// number's key order, else a new row (left in the INS buffer). 0 when a new
// row could not be numbered or inserted; `failure` says which. INSERIAL must
// be open.
uint32_t RegisterSerial(const rt::Text<40>& serial, SerialFailure& failure);

}  // namespace vlmap
