#pragma once
// What the other subsystems use of payment selection: the pending payment
// rows and their pay types, the check of the payment files, the values
// the payment procedures hand to each other, and the check-number test of
// hand checks.
// Other subsystems include this header, not the folder's others.

#include "vlmap/payments/pay_types.h"
#include "vlmap/payments/payment_invariants.h"
#include "vlmap/payments/payment_rows.h"
#include "vlmap/payments/duplicate_check_number.h"
#include "vlmap/payments/payment_values.h"
// The dialogs: hand payment, co-payee, pre-notification.
#include "vlmap/payments/get_co_payee.h"
#include "vlmap/payments/get_handcheck_info.h"
#include "vlmap/payments/vendor_pre_notification.h"
