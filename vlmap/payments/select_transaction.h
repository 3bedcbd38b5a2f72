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
//     transaction.groupWrites();       // many invoices: one write to the database
//     ... select ...                   // committed when it goes out of scope
//
// Grouped writes hold every other user's writes up until they reach the
// database, so a question to the user (QuestionPause) first sends them on
// and the group starts again once it is answered.

#include <optional>

#include "runtime/store/transaction.h"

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

    // The writes that follow go to the database as one, until a question
    // or the end.
    void groupWrites();

private:
    friend class QuestionPause;
    void sendGroup();

    bool open_ = false;
    bool grouping_ = false;
    int exceptions_ = 0;
    std::optional<rt::WriteGroup> group_;
    PaymentTransaction* outer_ = nullptr;
};

// Around a question to the user while this thread's payment transaction
// groups its writes: the writes so far go to the database first.
class QuestionPause {
public:
    QuestionPause();
    ~QuestionPause();
    QuestionPause(const QuestionPause&) = delete;
    QuestionPause& operator=(const QuestionPause&) = delete;

private:
    PaymentTransaction* paused_ = nullptr;
};

}  // namespace vlmap
