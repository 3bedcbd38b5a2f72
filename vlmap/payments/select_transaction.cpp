#include "vlmap/payments/select_transaction.h"

#include <exception>

#include "runtime/store/errors.h"
#include "runtime/window/user_port.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"

namespace vlmap {

namespace {

thread_local PaymentTransaction* current = nullptr;  // this thread's, while it is open

void tellGroupLost() { rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Saving the payment selection"); }

}  // namespace

PaymentTransaction::PaymentTransaction() : exceptions_(std::uncaught_exceptions()) {
    open_ = rt::LOGOUT(5, {API, APD, APIP, APDP});
    if (!open_) {
        rt::SETCURSOR();
        rt::MESSAGE("The payment files are in use by another user.  Nothing was changed; please try again.",
                    "Payment Files In Use", rt::Icon::Exclamation);
        return;
    }
    outer_ = current;
    current = this;
}

PaymentTransaction::~PaymentTransaction() {
    if (!open_) return;
    current = outer_;
    if (std::uncaught_exceptions() > exceptions_) {
        group_.reset();
        rt::ROLLBACK();
        return;
    }
    // With a group open, the group and the transaction's end are one write:
    // nobody reads a selection that could still go back. When that write
    // fails, the group goes back whole, the user is told, and the writes
    // before it are committed alone.
    if (group_ && rt::COMMIT() == 0) return;
    if (group_) {
        tellGroupLost();
        group_.reset();
    }
    rt::COMMIT();
}

void PaymentTransaction::groupWrites() {
    grouping_ = open_;
    if (grouping_ && !group_) group_.emplace();
}

// A group that cannot be kept is rolled back whole: the invoices it held
// stay as they were before it, and the user is told.
void PaymentTransaction::sendGroup() {
    if (!group_) return;
    const int failed = group_->commit();
    group_.reset();
    if (failed != 0) tellGroupLost();
}

QuestionPause::QuestionPause() {
    if (current == nullptr || !current->group_) return;
    paused_ = current;
    paused_->sendGroup();
}

QuestionPause::~QuestionPause() {
    if (paused_ != nullptr && paused_->grouping_) paused_->group_.emplace();
}

}  // namespace vlmap
