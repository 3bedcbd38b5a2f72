// The 1099 history rebuilt from the books: posted payments by vendor and
// year, the ledger's instant checks, voids netting out, the paid figures
// zeroed, a run killed halfway and a payment file that cannot be read
// leaving the old history whole.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "runtime/date.h"
#include "runtime/store/errors.h"
#include "runtime/store/file.h"
#include "runtime/ui/scripted_user.h"
#include "runtime/window/user_port.h"
#include "suite/books/books.h"
#include "suite/data/gl_files.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/vendor_files.h"
#include "support/company_folder.h"
#include "support/damaged_rows.h"
#include "support/opened_files.h"
#include "support/sign_on.h"
#include "vlmap/tax1099/history_recalc.h"

namespace tax1099test {
namespace {

class Recalculation : public ::testing::Test {
protected:
    void SetUp() override {
        vlmtest::signOn(dir.path());
        vlmtest::createFiles({&APH, &APV, &API, &APIP, &GLT});
    }
    void TearDown() override { EXPECT_TRUE(user.finished()) << user.pendingSteps(); }

    void vendor(uint32_t id) {
        books::vendor({.id = id, .name = "Vendor " + std::to_string(id), .more = [](APVENDORRecord& v) {
                           v.PaidThisYear = rt::Decimal(900);
                           v.PaidLastYear = rt::Decimal(800);
                       }});
    }
    // An invoice of the vendor with its payments: {year, amount, retention, posted}.
    struct Payment {
        int year;
        const char* amount;
        const char* retention = "0";
        uint32_t posted = 1;
    };
    void invoice(uint32_t vendor, std::vector<Payment> payments, const char* paid = "1") {
        vlmtest::OpenedFiles open{&API, &APIP};
        API.CLEAR();
        API.InvoiceID = ++invoices_;
        API.VendorID = vendor;
        API.Payments = rt::Decimal::fromText(paid);
        ASSERT_EQ(API.ADD(), 0);
        for (const Payment& p : payments) {
            APIP.CLEAR();
            APIP.InvoiceID = API.InvoiceID;
            APIP.PaidDate = rt::DATE(6, 15, p.year);
            APIP.Posted = p.posted;
            APIP.AmountPaid = rt::Decimal::fromText(p.amount);
            APIP.RetentionPaid = rt::Decimal::fromText(p.retention);
            ASSERT_EQ(APIP.ADD(), 0);
        }
    }
    void ledger(uint32_t vendor, int year, const char* source, const char* check, const char* description,
                const char* debitCredit, const char* amount) {
        vlmtest::OpenedFiles open{&GLT};
        GLT.CLEAR();
        GLT.RecordID = ++lines_;
        GLT.VendorID = vendor;
        GLT.TransDate = rt::DATE(3, 1, year);
        GLT.Source = source;
        GLT.CheckNo = check;
        GLT.Description = description;
        GLT.DebitCredit = debitCredit;
        GLT.Amount = rt::Decimal::fromText(amount);
        ASSERT_EQ(GLT.ADD(), 0);
    }
    void oldHistory(uint32_t vendor, int year, const char* amount) {
        vlmtest::OpenedFiles open{&APH};
        APH.CLEAR();
        APH.VendorID = vendor;
        APH.Year = static_cast<uint16_t>(year);
        APH.Amount = rt::Decimal::fromText(amount);
        APH.Box1 = rt::Decimal::fromText(amount);
        ASSERT_EQ(APH.ADD(), 0);
    }
    // "vendor/year amount box1" per record, in vendor and year order.
    std::vector<std::string> history() {
        vlmtest::OpenedFiles open{&APH};
        std::vector<std::string> rows;
        APH.SET(APH.key("KEYVENDORYEAR"));
        while (APH.NEXT() == 0)
            rows.push_back(std::to_string(APH.VendorID) + "/" + std::to_string(APH.Year) + " " +
                           APH.Amount.value().toText() + " " + APH.Box1.value().toText());
        return rows;
    }
    std::vector<int> recalculate() {
        std::vector<int> shown;
        vlmtest::OpenedFiles open{&APH, &APV, &API, &APIP, &GLT};
        vlmap::tax1099::RecalculateHistory([&](int percent) { shown.push_back(percent); });
        return shown;
    }

    vlmtest::CompanyFolder dir;
    rt::ScriptedUser user;
    rt::ThreadUserPort port{user};
    uint32_t invoices_ = 0, lines_ = 0;
};

TEST_F(Recalculation, PaymentsAndInstantChecksBuildEachVendorsYears) {
    vendor(1);
    vendor(2);
    oldHistory(1, 2025, "5000.00");  // spread by hand before: boxes go
    invoice(1, {{2023, "100.00"}, {2024, "200.00", "20.00"}, {2025, "300.00"}, {2025, "999.00", "0", 0}});
    invoice(1, {{2025, "50.00"}});
    invoice(1, {{2025, "70.00"}}, "0");  // an invoice without payments is not read
    // A check voided in its year: the reversing row keeps the paid date.
    invoice(2, {{2025, "500.00"}, {2025, "-500.00"}}, "0.01");
    invoice(9, {{2025, "400.00"}});  // no such vendor
    ledger(1, 2025, "G/J", "1001", "Instant Check to Vendor 1", "C", "40.00");
    ledger(1, 2025, "G/J", "1002", "Instant Check to Vendor 1", "D", "15.00");  // a debit takes off
    ledger(2, 2024, "G/J", "", "Instant Check to Vendor 2", "C", "33.00");      // no check number
    ledger(2, 2024, "A/P", "1003", "Instant Check to Vendor 2", "C", "34.00");  // not the journal
    ledger(2, 2024, "G/J", "1004", "Check to Vendor 2", "C", "35.00");          // not an instant check
    ledger(7, 2022, "G/J", "1005", "Instant Check to Someone", "C", "12.00");   // counts without a vendor
    const std::vector<int> shown = recalculate();
    EXPECT_THAT(history(), ::testing::ElementsAre("1/2023 100.00 0.00", "1/2024 220.00 0.00", "1/2025 375.00 0.00",
                                                  "2/2025 0.00 0.00", "7/2022 12.00 0.00"));
    EXPECT_EQ(shown.back(), 100);
    vlmtest::OpenedFiles open{&APV};
    APV.SET();
    while (APV.NEXT() == 0) {
        EXPECT_TRUE(APV.PaidThisYear.value().isZero());
        EXPECT_TRUE(APV.PaidLastYear.value().isZero());
    }
}

TEST_F(Recalculation, WithoutVendorsOnlyTheLedgerCounts) {
    oldHistory(1, 2025, "5000.00");
    ledger(4, 2025, "G/J", "1001", "Instant Check to Vendor 4", "C", "40.00");
    EXPECT_THAT(recalculate(), ::testing::IsEmpty());
    EXPECT_THAT(history(), ::testing::ElementsAre("4/2025 40.00 0.00"));
}

// A run killed inside its transaction: the next process to open the books
// finds the old history whole.
TEST_F(Recalculation, ARunKilledHalfwayLeavesTheOldHistoryWhole) {
    for (uint32_t v = 1; v <= 4; ++v) {
        vendor(v);
        invoice(v, {{2025, "10.00"}});
        oldHistory(v, 2024, "77.00");
    }
    const std::vector<std::string> before = history();
    const pid_t child = ::fork();
    if (child == 0) {
        vlmtest::OpenedFiles open{&APH, &APV, &API, &APIP, &GLT};
        vlmap::tax1099::RecalculateHistory([](int percent) {
            if (percent >= 50) ::raise(SIGKILL);
        });
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the run was not killed";
    EXPECT_EQ(history(), before);
}

// A payment file that cannot be read to its end gives no figures made of its
// first rows: the user is told which file failed, and the history and the
// vendors' paid figures stay as they were.
TEST_F(Recalculation, APaymentFileThatCannotBeReadLeavesTheHistoryWhole) {
    for (uint32_t v = 1; v <= 3; ++v) {
        vendor(v);
        invoice(v, {{2025, "10.00"}});
        oldHistory(v, 2024, "77.00");
    }
    const std::vector<std::string> before = history();
    const vlmtest::DamagedColumn damaged(dir.path().string(), "APINVPMT", "AmountPaid", "InvoiceID = 2");
    user.answer(1, "attempting to access a record from the APINVPMT file.");
    std::vector<int> shown;
    bool recalculated = true;
    {
        vlmtest::OpenedFiles open{&APH, &APV, &API, &APIP, &GLT};
        recalculated = vlmap::tax1099::RecalculateHistory([&](int percent) { shown.push_back(percent); });
    }
    EXPECT_FALSE(recalculated);
    EXPECT_EQ(user.messages().back().title, "Record Retrieval Error");
    EXPECT_EQ(history(), before);
    vlmtest::OpenedFiles open{&APV};
    APV.SET();
    while (APV.NEXT() == 0) EXPECT_EQ(APV.PaidThisYear.value().toText(), "900.00");
}

}  // namespace
}  // namespace tax1099test
