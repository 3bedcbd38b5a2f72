/*
 * Defines the hand-over values, with one copy for each thread, and the two window settings that
 * the whole module shares.
 */
#include "vlmap/payments/payment_values.h"

namespace vlmap {

thread_local uint8_t HandCheckFlag = 0;
thread_local rt::Text<15> HandCheckNumber;
thread_local rt::Date HandCheckDate = 0;
thread_local rt::Text<12> HandCheckAccount;
thread_local uint8_t HandCheckCancelled = 0;
thread_local uint32_t CoPayee = 0;
thread_local rt::Text<30> SelectedVendorName;
thread_local uint8_t PrenoteChoice = 0;
thread_local rt::Text<12> DefaultCheckingAccount;
thread_local rt::Text<12> DefaultCreditCardAccount;

// Leaves HandCheckCancelled, CoPayee and PrenoteChoice as they were; code that relies on those has
// to reset them itself.
void ClearHandPayment() {
    HandCheckFlag = 0;
    HandCheckNumber = "";
    HandCheckDate = 0;
    HandCheckAccount = "";
}

suite::Shared<uint8_t> ForceDiscount;
suite::Shared<rt::Text<1>> LastSearchKind;

}  // namespace vlmap
