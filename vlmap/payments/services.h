#pragma once
// What the other subsystems use of payment selection: the pending payment
// rows and their pay types, and the check of the payment files.
// Other subsystems include this header, not the folder's others.

#include "vlmap/payments/pay_types.h"
#include "vlmap/payments/payment_invariants.h"
#include "vlmap/payments/payment_rows.h"
