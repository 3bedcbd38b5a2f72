#include "check_books.h"

#include <gtest/gtest.h>

#include <functional>

#include "runtime/store/transaction.h"
#include "suite/data/check_files.h"
#include "suite/data/gl_files.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "suite/standin/rows.h"
#include "support/tool_run.h"

namespace checkbooks {

namespace {

rt::Decimal amount(const char* text) { return rt::Decimal::fromText(text); }

// Adds a row; a file the test holds open stays open.
template <class R>
void put(rt::File<R>& file, const std::function<void()>& fill) {
    if (!file.isOpen()) return suitetest::add(file, fill);
    file.CLEAR();
    fill();
    ASSERT_EQ(file.ADD(), 0) << file.name();
}

// The files the check run holds in its transaction, in the run's order.
rt::FileBase* const runFiles[] = {&APV, &API, &APIP, &APD, &APDP, &GLT, &GLBAL, &GLM, &SYS, &PLOG, &IMG, &APCH};

}  // namespace

void company() {
    struct Account {
        const char* number;
        int nextCheck, nextVoucher;
    };
    for (Account a : {Account{"1000", 500, 10}, {"1500", 0, 0}, {"2000", 0, 0}, {"2100", 0, 0}, {"2200", 0, 0},
                      {"4900", 0, 0}, {"9999", 0, 0}})
        suitetest::add(GLM, [&] {
            GLM.Account = a.number;
            GLM.NextCheckNumber = a.nextCheck;
            GLM.NextVoucherNumber = a.nextVoucher;
        });
    suitetest::add(SYS, [] {
        SYS.MissingAccount = "9999";
        SYS.RetentionPayableAccount = "2200";
        SYS.DiscountAccount = "4900";
        SYS.LastJournalNo = 41;
    });
    suitetest::add(GLF, [] {
        GLF.FiscalPeriod = 6;
        GLF.Label = "JUN";
        GLF.Status = "O";
    });
    suitetest::add(GLF, [] {
        GLF.FiscalPeriod = 7;
        GLF.Label = "JUL";
        GLF.Status = "C";
    });
    for (rt::FileBase* file : runFiles)
        if (file->OPEN() == rt::kFileNotFound) ASSERT_EQ(file->CREATE(), 0) << file->name();
        else file->CLOSE();
}

void vendor(uint32_t id, const std::string& name) {
    put(APV, [&] {
        APV.VendorID = id;
        APV.VendorName = name;
    });
}

void invoice(const Invoice& i) {
    put(API, [&] {
        API.InvoiceID = i.id;
        API.VendorID = i.vendor;
        API.Type = i.type;
        API.InvoiceNo = "INV" + std::to_string(i.id);
        API.Posted = 1;
        API.PayStatusFlag = "O";
        API.ApprovedAmount = amount(i.approved);
        API.Retention = amount(i.retention);
        API.PendingPayments = amount(i.pending);
        API.DiscountToBePosted = amount(i.pendingDiscount);
        API.RetentionToBePosted = amount(i.pendingRetention);
        API.APAccount = "2000";
        API.SPAccount = "2100";
    });
}

void line(uint32_t id, uint32_t invoice, const char* total, const char* pending) {
    put(APD, [&] {
        APD.DetailID = id;
        APD.InvoiceID = invoice;
        APD.TotalAmount = amount(total);
        APD.PendingPayments = amount(pending);
    });
}

void payment(const Payment& p) {
    put(APIP, [&] {
        APIP.RecordID = p.id;
        APIP.InvoiceID = p.invoice;
        APIP.CheckNumber = p.check;
        APIP.CheckingAccount = p.account;
        APIP.AmountPaid = amount(p.paid);
        APIP.Discount = amount(p.discount);
        APIP.RetentionPaid = amount(p.retention);
        APIP.HandCheck = p.payType;
        APIP.PaidDate = p.date;
        APIP.Posted = p.posted;
        APIP.APAccount = "2000";
        APIP.SPAccount = "2100";
    });
}

void share(uint32_t line, uint32_t payment, const char* value) {
    put(APDP, [&] {
        APDP.DetailID = line;
        APDP.APIPID = payment;
        APDP.Amount = amount(value);
    });
}

void startCheckRun(std::initializer_list<uint32_t> printed) {
    std::vector<rt::FileBase*> files(std::begin(runFiles), std::end(runFiles));
    for (rt::FileBase* file : files) ASSERT_EQ(file->OPEN(), 0) << file->name();
    ASSERT_TRUE(rt::LOGOUT(5, files));
    for (uint32_t id : printed) {
        APIP.RecordID = id;
        ASSERT_EQ(APIP.GET(APIP.key("KEYRECORDID")), 0) << id;
        APIP.Posted = 2;
        ASSERT_EQ(APIP.PUT(), 0);
    }
}

void endCheckRun() {
    for (rt::FileBase* file : runFiles)
        if (file->isOpen()) file->CLOSE();
}

std::string sql(const std::string& database, const std::string& query) {
    vlmtest::ToolRun run = vlmtest::runTool({"sqlite3", database, query});
    EXPECT_EQ(run.status, 0) << run.output;
    return run.output;
}

std::string unbalancedJournals(const std::string& database) {
    return sql(database, "SELECT JournalNo FROM GLTRANS GROUP BY JournalNo "
                         "HAVING SUM(CASE DebitCredit WHEN 'D' THEN Amount ELSE -Amount END) <> 0");
}

std::string balancesOffTheirLines(const std::string& database) {
    return sql(database, "SELECT b.Account, b.FiscalPeriod FROM GLBAL b WHERE b.Balance <> "
                         "(SELECT COALESCE(SUM(CASE DebitCredit WHEN 'D' THEN Amount ELSE -Amount END), 0) "
                         "FROM GLTRANS t WHERE t.Account = b.Account AND t.FP = b.FiscalPeriod)");
}

std::string checksWithoutTheirPayments(const std::string& database) {
    return sql(database,
               "SELECT t.RecordID, t.CheckNo FROM GLTRANS t WHERE t.Source = 'A/P' AND t.CheckNo <> '' "
               "AND t.RecordID IN (SELECT GLTID FROM APINVPMT) AND "
               "(CASE t.DebitCredit WHEN 'C' THEN t.Amount ELSE -t.Amount END) <> "
               "(SELECT SUM(p.AmountPaid + p.RetentionPaid) FROM APINVPMT p WHERE p.Posted = 1 "
               "AND UPPER(p.CheckNumber) = UPPER(t.CheckNo) AND p.GLTID = t.RecordID); "
               "SELECT p.RecordID FROM APINVPMT p WHERE p.Posted = 1 AND p.CheckNumber <> '' AND NOT EXISTS "
               "(SELECT 1 FROM GLTRANS t WHERE t.RecordID = p.GLTID AND t.CheckNo = p.CheckNumber "
               "AND t.Account = p.CheckingAccount)");
}

}  // namespace checkbooks
