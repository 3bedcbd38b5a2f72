#include "vlmap/payments/select_transaction.h"

#include <exception>

#include "runtime/store/transaction.h"
#include "runtime/window/user_port.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"

namespace vlmap {

PaymentTransaction::PaymentTransaction() : exceptions_(std::uncaught_exceptions()) {
    open_ = rt::LOGOUT(5, {API, APD, APIP, APDP});
    if (!open_) {
        rt::SETCURSOR();
        rt::MESSAGE("The payment files are in use by another user.  Nothing was changed; please try again.",
                    "Payment Files In Use", rt::Icon::Exclamation);
    }
}

PaymentTransaction::~PaymentTransaction() {
    if (!open_) return;
    if (std::uncaught_exceptions() > exceptions_)
        rt::ROLLBACK();
    else
        rt::COMMIT();
}

}  // namespace vlmap
