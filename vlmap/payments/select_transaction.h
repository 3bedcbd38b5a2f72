#pragma once
// The transaction of the commands that select or deselect (Select, Select
// All, Deselect All) over APINV, APDETAIL, APINVPMT and APDETPMT, so that an
// invoice, its lines and its payment rows change together, and a process
// that dies in the middle leaves them as they were.
//
// When another user holds the files for 5 seconds the command must not go
// on: its writes would fail on the other user's locks and leave a selection
// half made. The user is told the payment files are in use, and the command
// ends with nothing written.
//
//     PaymentTransaction transaction;
//     if (!transaction) return;
//     ... select ...                  // committed when it goes out of scope

namespace vlmap {

class PaymentTransaction {
public:
    PaymentTransaction();
    // Commits; an exception on its way out rolls back instead.
    ~PaymentTransaction();
    PaymentTransaction(const PaymentTransaction&) = delete;
    PaymentTransaction& operator=(const PaymentTransaction&) = delete;

    // Opened; when not, the user has been told.
    explicit operator bool() const { return open_; }

private:
    bool open_ = false;
    int exceptions_ = 0;
};

}  // namespace vlmap
