#pragma once
// Small steps the posting procedures share over their own buffers.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/store/file.h"
#include "suite/data/invoice_files.h"
#include "suite/misc/posting/invoice_ledger.h"

namespace suite::post {

// Throws PostingError naming `what` and the step when a read or write failed.
void check(int code, const std::string& what, const std::string& step);

// The rows of `file` whose `field`, the first component of its key
// `keyName`, equals `value`, in key order.
template <class R, class B, class V>
std::vector<R> rowsWith(rt::File<R>& file, const char* keyName, V B::*field, V value) {
    std::vector<R> rows;
    file.*field = value;
    rt::KeyRef key = file.key(keyName);
    file.SET(key, key);
    while (file.NEXT() == 0 && file.*field == value) rows.push_back(file);
    return rows;
}

// Copies the fields a posted and a batch invoice both have after their
// shared first fields.
template <class To, class From>
void copyLaterInvoiceFields(To& to, const From& from) {
    to.RemitToID = from.RemitToID;
    to.LineItemCheckStub = from.LineItemCheckStub;
    to.DisuptedReason = from.DisuptedReason;
    to.APAccount = from.APAccount;
    to.SPAccount = from.SPAccount;
}

// Deletes every row of `file` that `select` sets its key `keyName` to, in
// one statement.
void deleteAll(rt::FileBase& file, const char* keyName, const std::function<void()>& select, const std::string& what);

// A new number of the auto-numbered file's sequence (the number is left in
// the buffer's numbered field, which `number` reads).
uint32_t newNumber(rt::FileBase& numbered, const std::function<uint32_t()>& number, const std::string& what);

// Refuses, naming `what`, an invoice whose job costs name a cost code that
// their job does not have (JCCOST).
void checkJobCosts(const std::vector<JobCost>& costs, const std::string& what);

// Adds each cost's amount and units to its cost code row, or takes them off
// when `reverse`.
void bookJobCosts(const std::vector<JobCost>& costs, bool reverse, const std::string& what);

}  // namespace suite::post
