/*
 * Lets a vendor number of up to 65535 pass, 0 included, and otherwise shows a message naming the
 * number and answers false.
 */
#include "vlmap/payments/co_payee_limit.h"

#include <string>

#include "runtime/window/user_port.h"

namespace vlmap {

bool CoPayeeFits(uint32_t vendorID) {
    if (vendorID <= kLargestCoPayee) return true;
    rt::MESSAGE("Vendor " + std::to_string(vendorID) +
                    " cannot be a co-payee: a co-payee's vendor number can be at most 65535.",
                "Invalid Co-Payee", rt::Icon::Exclamation);
    return false;
}

}  // namespace vlmap
