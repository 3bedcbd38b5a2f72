#include "posting_rows.h"

#include <gtest/gtest.h>

#include "runtime/store/transaction.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/system_files.h"
#include "suite/standin/rows.h"

namespace postingtest {

void markPosting(const std::string& posting) {
    suitetest::add(NET, [&] {
        NET.UserID = USERID();
        NET.CompanyID = COMPANYID();
        NET.Company = COMPANYID();
        NET.PostingProcess = posting;
    });
}

void addOtherUser(const std::string& user, const std::string& company, bool alerted, bool acknowledged) {
    suitetest::add(NET, [&] {
        NET.UserID = user;
        NET.CompanyID = company;
        NET.Company = company;
        NET.PostingAlert = alerted;
        NET.AlertAcknowledged = acknowledged;
    });
}

void addBatch(uint16_t batch) {
    suitetest::add(APB, [&] { APB.BatchID = batch; });
}

void startCheckRun() {
    if (APIP.OPEN() == rt::kFileNotFound) {
        ASSERT_EQ(APIP.CREATE(), 0);
        ASSERT_EQ(APIP.OPEN(), 0);
    }
    ASSERT_TRUE(rt::LOGOUT(5, {APIP}));
    APIP.CLEAR();
    APIP.InvoiceID = 1;
    ASSERT_EQ(APIP.ADD(), 0);
}

int64_t payments() { return suitetest::rows(APIP); }

void endTransaction() {
    rt::ROLLBACK();
    APIP.CLOSE();
}

}  // namespace postingtest
