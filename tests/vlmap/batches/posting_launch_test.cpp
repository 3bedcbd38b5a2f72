// The posting launch's own steps: the claim of the posting, the check
// numbers confirmed, the repeating batches' dates.

#include "vlmap/batches/posting_launch.h"

#include <string>
#include <vector>

#include "batch_fixture.h"
#include "runtime/date.h"
#include "runtime/store/errors.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/invoice_files.h"
#include "suite/data/net_users.h"
#include "suite/data/payment_files.h"
#include "suite/data/system_files.h"

namespace batchtest {
namespace {

class PostingLaunch : public BatchTest {
protected:
    void SetUp() override {
        BatchTest::SetUp();
        ASSERT_EQ(suite::signOnNetUser().code, 0);
        ASSERT_EQ(USR.OPEN(), 0);
        USR.CLEAR();
        USR.USERID = "OTH";
        USR.FirstName = "Olive";
        USR.LastName = "Thorne";
        ASSERT_EQ(USR.ADD(), 0);
        USR.CLOSE();
    }
    void TearDown() override {
        suite::signOffNetUser();
        TAGQUE.free();
        BatchTest::TearDown();
    }
    static void tag(std::initializer_list<uint16_t> batches) {
        TAGQUE.free();
        for (uint16_t b : batches) {
            TAGQUE.TAGQUE = b;
            TAGQUE.add();
        }
    }
};

// Another user of the company posting stops the claim with nothing marked;
// one of another company, or with no posting, does not.
TEST_F(PostingLaunch, AnotherPostingStopsTheClaim) {
    signOnOther("OTH");
    ASSERT_EQ(NET.OPEN(), 0);
    NET.CLEAR();
    NET.UserID = "XYZ";
    NET.CompanyID = "CO9";
    NET.Company = "CO9";
    NET.PostingProcess = "Accounts Payable Checks";
    ASSERT_EQ(NET.ADD(), 0);
    EXPECT_TRUE(vlmap::ClaimPosting("Accounts Payable Invoices"));
    EXPECT_TRUE(suite::postingMarked("Accounts Payable Invoices"));
    vlmap::ReleasePosting();
    EXPECT_FALSE(suite::postingMarked("Accounts Payable Invoices"));

    NET.UserID = "OTH";
    NET.CompanyID = COMPANYID().str();
    ASSERT_EQ(NET.GET(NET.key("KEYUSERCOMPANY")), 0);
    NET.PostingProcess = "Accounts Payable Checks";
    ASSERT_EQ(NET.PUT(), 0);
    NET.CLOSE();
    user.answer(1, "Right now Olive T. is posting Accounts Payable Checks.  You may post when their posting "
                   "process is complete.");
    EXPECT_FALSE(vlmap::ClaimPosting("Accounts Payable Invoices"));
    EXPECT_FALSE(suite::postingMarked("Accounts Payable Invoices"));
    EXPECT_EQ(user.messages().at(0).title, "Another Posting In Process");
}

// A hand check already posted on the same account is a duplicate; on
// another account, a check number starting with a letter or a card payment
// is not. No at any question stops.
TEST_F(PostingLaunch, DuplicateCheckNumbersAreConfirmed) {
    ASSERT_EQ(APIP.OPEN(), 0);
    APIP.CLEAR();
    APIP.CheckNumber = "501";
    APIP.CheckingAccount = "1010";
    ASSERT_EQ(APIP.ADD(), 0);
    APIP.CLOSE();
    struct Row { const char* check; const char* account; uint8_t prepaid; };
    for (Row r : {Row{"501", "1020", 1}, Row{"A501", "1010", 1}, Row{"501", "1010", 2}, Row{"501", "1010", 1},
                  Row{"501", "1010", 1}}) {
        const uint32_t id = addInvoice({.batch = 1, .number = std::string("I") + r.check});
        ASSERT_EQ(APIB.OPEN(), 0);
        APIB.InvoiceID = id;
        ASSERT_EQ(APIB.GET(APIB.key("KEYINVOICEID")), 0);
        APIB.CheckNo = r.check;
        APIB.CheckingAccount = r.account;
        APIB.PrePaid = r.prepaid;
        ASSERT_EQ(APIB.PUT(), 0);
        APIB.CLOSE();
    }
    tag({1});
    ASSERT_EQ(APIB.OPEN(), 0);
    ASSERT_EQ(APIP.OPEN(), 0);
    user.answer(2, "Invoice number I501 from Vendor 1 in batch 1|has been flagged").answer(2, "duplicate");
    EXPECT_TRUE(vlmap::ConfirmCheckNumbers());
    user.answer(2, "Confirm Duplicate Check Number").answer(1, "Confirm Duplicate Check Number");
    EXPECT_FALSE(vlmap::ConfirmCheckNumbers());
    APIP.CLOSE();
    APIB.CLOSE();
}

// Monthly and daily repeats; zero dates stay zero; a period of 0 moves
// nothing; 31 January plus a month is 3 March (2 March in a leap year).
TEST_F(PostingLaunch, RepeatingBatchesMoveTheirDates) {
    addBatches({{.id = 1, .repeating = 1}, {.id = 2, .repeating = 1}, {.id = 3, .repeating = 1},
                {.id = 4, .repeating = 0}});
    ASSERT_EQ(APB.OPEN(), 0);
    for (auto [batch, type, days, months] : std::vector<std::tuple<uint16_t, uint8_t, int, uint16_t>>{
             {1, 1, 0, 1}, {2, 0, 10, 0}, {3, 1, 30, 0}, {4, 0, 10, 0}}) {
        APB.BatchID = batch;
        ASSERT_EQ(APB.GET(APB.key("KeyBatchID")), 0);
        APB.FrequencyType = type;
        APB.Frequency = rt::Decimal(days);
        APB.Frequency2 = months;
        ASSERT_EQ(APB.PUT(), 0);
    }
    APB.CLOSE();
    const rt::Date jan31 = rt::DATE(1, 31, 2025), jan31leap = rt::DATE(1, 31, 2024);
    const uint32_t monthly = addInvoice({.batch = 1, .date = jan31});
    const uint32_t leap = addInvoice({.batch = 1, .date = jan31leap});
    const uint32_t daily = addInvoice({.batch = 2, .date = jan31});
    const uint32_t none = addInvoice({.batch = 3, .date = jan31});
    const uint32_t single = addInvoice({.batch = 4, .date = jan31});
    ASSERT_EQ(APIB.OPEN(), 0);
    APIB.InvoiceID = monthly;
    ASSERT_EQ(APIB.GET(APIB.key("KEYINVOICEID")), 0);
    APIB.DueDate = rt::DATE(2, 28, 2025);
    ASSERT_EQ(APIB.PUT(), 0);
    ASSERT_EQ(APB.OPEN(), 0);
    tag({1, 2, 3, 4});
    vlmap::MoveRepeatingDates();
    APB.CLOSE();
    struct Expect { uint32_t id; rt::Date invoice, due; } expected[] = {
        {monthly, rt::DATE(3, 3, 2025), rt::DATE(3, 28, 2025)}, {leap, rt::DATE(3, 2, 2024), 0},
        {daily, jan31 + 10, 0}, {none, jan31, 0}, {single, jan31, 0}};
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.id);
        APIB.InvoiceID = e.id;
        ASSERT_EQ(APIB.GET(APIB.key("KEYINVOICEID")), 0);
        EXPECT_EQ(APIB.InvoiceDate, e.invoice);
        EXPECT_EQ(APIB.DueDate, e.due);
        EXPECT_EQ(APIB.PaidDate, 0);
        EXPECT_EQ(APIB.DiscountExpires, 0);
    }
    APIB.CLOSE();
}

}  // namespace
}  // namespace batchtest
