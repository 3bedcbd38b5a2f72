#pragma once
// A fresh company for the selection routines and dialogs: the payment,
// invoice and vendor files and those the dialogs read, a signed-on user, a
// scripted user, today fixed, and two checks of the payment files after every
// case: the library's own (posted and marked rows as they stood when the case
// began) and the outside audit's, read through SQLite alone.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/date.h"
#include "runtime/window/window.h"
#include "support/books_audit.h"
#include "support/module_company.h"
#include "vlmap/payments/ap_pay_select_state.h"
#include "vlmap/payments/payment_invariants.h"

namespace paytest {

// The date every case runs on.
inline const rt::Date kToday = rt::DATE(6, 15, 2026);

class SelectTest : public vlmtest::ModuleCompany {
protected:
    SelectTest();
    void SetUp() override;
    void TearDown() override;

    // A posted invoice of `vendor` as `fill` sets it (API written).
    static void addInvoice(uint32_t id, uint32_t vendor, const char* type, const char* approved,
                           const std::function<void()>& fill = {});
    // A line of the invoice: its total and what was paid of it.
    static void addLine(uint32_t invoice, uint32_t id, const char* type, const char* job, const char* total,
                        const char* paid = "0");
    static void addAccount(const char* account, const char* type);
    // The EFT record of the vendor with its pre-notification status.
    static void addEft(uint32_t vendor, const char* preNoteStatus);
    // Reads the invoice into API.
    static void readInvoice(uint32_t id);
    // The invoice's rows, as "posted/handCheck/number/job/copayee paid discount retention [shares]",
    // shares as "line:amount".
    static std::vector<std::string> rowsOf(uint32_t invoice);
    // The invoice's rows posted (1, their shares with them) or marked by a
    // check run (2, 11 ...).
    static void markRows(uint32_t invoice, uint32_t posted);
    // The invoice's rows posted by hand, its pending amount moved to paid.
    static void postRows(uint32_t invoice, const char* paid);
    // The settled rows as they stand now: the case's starting point.
    void settle() { settled_ = vlmap::TakeSettledPayments(); }
    // The case leaves the payment files faulted on purpose (rows of no
    // invoice): the outside audit at the end leaves them out.
    void faultedOnPurpose() { audit_.faultedOnPurpose(); }

    // The invoices listed as the window lists them, the totals their sums.
    void list(std::initializer_list<uint32_t> invoices);
    // The routine run on the invoice's row as the window's command runs it,
    // followed by the refresh of the row.
    void onRow(uint32_t invoice, void (*routine)(vlmap::PaySelectState&));
    // The row of the invoice.
    vlmap::PaySelectRow& rowOf(uint32_t invoice);
    // The totals equal the sums over the rows.
    void expectTotalsAreRowSums();

    vlmap::PaySelectState state;

    // This thread's buffers of the files the cases use.
    static std::vector<rt::FileBase*> files();

private:
    vlmap::SettledPayments settled_;
    vlmtest::PaymentFilesAudit audit_;
};

}  // namespace paytest
