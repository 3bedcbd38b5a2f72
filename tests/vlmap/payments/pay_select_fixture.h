#pragma once
// One company of fifteen posted invoices for the candidate list and the
// selection window: open, selected in full or in part, by EFT, retention
// only, held, partly paid, overdue, due soon, with a discount expiring today
// or yesterday, a credit, one with nothing open and one paid. Today is
// fixed; the check of the payment files runs after every case.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/date.h"
#include "support/module_company.h"

namespace paylist {

inline const rt::Date kToday = rt::DATE(6, 15, 2026);

class PaySelectFixture : public vlmtest::ModuleCompany {
protected:
    PaySelectFixture();
    void SetUp() override;
    void TearDown() override;

    // Changes the saved "Payment Selection" limits (created when missing).
    static void setLimits(const std::function<void()>& change);
    // A LIMLIST row of the limits: a vendor by number or a job by text.
    static void addToList(const char* type, uint32_t vendor, const char* job);
    // The invoice's pending payment replaced by one check row of `amount`.
    static void selectPending(uint32_t invoice, const char* amount);
    // The subcontract invoice paid by hand check "1001" in `rows` rows of 10.00.
    static void payByHand(uint32_t invoice, int rows);
};

}  // namespace paylist
