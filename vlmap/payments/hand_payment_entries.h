#pragma once
// The three entries a hand or card payment is not stored without, its
// number, date and account, as the payment windows declare them. Their
// names are the prompts' ("Check Number" or "Pay Type", ...), which follow
// the kind of payment.

#include <string>
#include <vector>

#include "vlmap/frame/module_window.h"

namespace vlmap {

std::vector<NeededEntry> HandPaymentEntries(const std::string& number, const std::string& date,
                                            const std::string& account);

}  // namespace vlmap
