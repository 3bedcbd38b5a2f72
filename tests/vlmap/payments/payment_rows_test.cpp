// The pending payment rows: what a row stores for each pay type, removing a
// pending payment beside posted rows and rows a check run has marked, the
// reads of the selection list and window, and the check of the payment files
// catching each broken rule.

#include "vlmap/payments/services.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "classlib/error_class.h"
#include "runtime/files.h"
#include "runtime/store/errors.h"
#include "runtime/ui/scripted_user.h"
#include "runtime/window/user_port.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "support/books_audit.h"
#include "support/company_folder.h"
#include "support/sign_on.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Runs the payment row functions against real files in a new company folder for each test, and
// compares what the files then hold. The record buffers of API, APD, APIP and APDP are shared
// state: a helper reads or writes a record there, and the next call works on whatever record was
// left. So the invoice must be in API before a row is written, and a line's share goes to the row
// APIP holds at that moment. Row and settled-row checks read the files again, and tests that break
// the files on purpose tell the closing audit so.
const rt::Date kPaid = rt::Date(80000);

class PaymentRows : public ::testing::Test {
protected:
    // The old folder is kept before the switch so that TearDown can return to it. The settings
    // folder is made before sign-on, which is given its path, and the four files are created last,
    // once the company folder is current.
    void SetUp() override {
        home_ = rt::currentFolder();
        rt::setCurrentFolder(dir.path().string());
        std::filesystem::create_directories(dir.path() / "settings");
        vlmtest::signOn(dir.path(), {.user = "TST", .settings = (dir.path() / "settings").string()});
        ASSERT_NO_FATAL_FAILURE(vlmtest::createFiles({&API, &APD, &APIP, &APDP}, true));
    }
    void TearDown() override {
        // Answers queued with user.answer must all have been used by now, so a message that a test
        // expects but that never comes up fails here.
        EXPECT_TRUE(user.finished()) << user.pendingSteps();
        // The audit runs on the company's database before the files are closed and before the
        // folder changes back.
        EXPECT_EQ(audit_.run(dir.file("company.db")), "");
        for (rt::FileBase* file : std::initializer_list<rt::FileBase*>{&API, &APD, &APIP, &APDP}) file->CLOSE();
        vlmtest::closeFileManagers(true);
        rt::setCurrentFolder(home_);
    }

    // An invoice in API (written) as `fill` sets it.
    static void addInvoice(uint32_t id, const char* type, const std::function<void()>& fill = {}) {
        // Clearing first keeps values of the previous invoice, such as its pending amounts, out of
        // the new one.
        API.CLEAR();
        API.InvoiceID = id;
        API.Type = type;
        API.APAccount = "2000";
        API.SPAccount = "2100";
        // The caller's changes come after the defaults and before the ADD, so they can replace the
        // type or accounts and are stored with the record.
        if (fill) fill();
        // A failed ASSERT leaves only this helper, not the test that called it, which is why
        // callers wrap the call in ASSERT_NO_FATAL_FAILURE. After a good ADD the invoice is still
        // in API, so a row can be written for it at once.
        ASSERT_EQ(API.ADD(), 0) << rt::ERROR();
    }
    static void addLine(uint32_t invoice, uint32_t id, const char* type, const char* job, uint16_t coPayee = 0) {
        APD.CLEAR();
        APD.DetailID = id;
        APD.InvoiceID = invoice;
        APD.DetailType = type;
        APD.JobID = job;
        APD.CoPayee = coPayee;
        ASSERT_EQ(APD.ADD(), 0) << rt::ERROR();
    }
    // Puts the stored invoice into API; changes made there without a PUT are lost. Tests call it
    // before writing rows whenever API may hold another invoice.
    static void readInvoice(uint32_t id) {
        API.InvoiceID = id;
        ASSERT_EQ(API.GET(API.key("KEYINVOICEID")), 0) << rt::ERROR();
    }
    // Writes a row of the invoice API holds; answers its number.
    static uint32_t writeRow(const char* paid, const char* discount, const char* retention, uint8_t choice,
                             const char* job, uint16_t coPayee = 0) {
        // EXPECT is used because a function that returns a value cannot contain ASSERT. The hand
        // payment's number, date and account come from the pending fields of the invoice in API,
        // so these must be set before the call.
        EXPECT_TRUE(vlmap::WritePaymentRow(API,
                                           {rt::Decimal::fromText(paid), rt::Decimal::fromText(discount),
                                            rt::Decimal::fromText(retention)},
                                           vlmap::StoredPayTypeOf(choice, vlmap::PendingHandPayment(API)), coPayee, job));
        // APIP still holds the row just written, so its number is taken from there; after a failed
        // write this number means nothing.
        return APIP.RecordID;
    }
    // No row is passed: the share is attached to the row in APIP. Call it straight after writeRow
    // or readRow, before anything else moves APIP.
    static void share(uint32_t line, const char* amount) {
        EXPECT_TRUE(vlmap::WriteLineShare(line, rt::Decimal::fromText(amount)));
    }
    static void readRow(uint32_t id) {
        APIP.CLEAR();
        APIP.RecordID = id;
        ASSERT_EQ(APIP.GET(APIP.key("KEYRECORDID")), 0) << id;
    }
    // Rows are written as pending and marked afterwards. This reads the row into APIP, so shares
    // for a row written earlier must be added before another row is marked.
    static void markRow(uint32_t id, uint32_t posted) {
        readRow(id);
        APIP.Posted = posted;
        // Only a posted row (1) carries the posting fields; the marks 2 and 11 leave them empty.
        // The check reports a pending row that has FPPosted set.
        if (posted == 1) {
            APIP.FPPosted = 5;
            APIP.FPPostedLabel = "05/26";
            APIP.PostedJournalNo = 77;
        }
        ASSERT_EQ(APIP.PUT(), 0);
    }
    // Collects row numbers in key order by setting the start at the invoice and reading on until
    // another invoice or the end of the file. An invoice without rows gives an empty list. The
    // scan moves APIP, so a row needed afterwards must be read again.
    static std::vector<uint32_t> rowsOf(uint32_t invoice) {
        std::vector<uint32_t> ids;
        APIP.CLEAR();
        APIP.InvoiceID = invoice;
        APIP.SET(APIP.key("KEYINVOICEID"), APIP.key("KEYINVOICEID"));
        while (APIP.NEXT() == 0 && APIP.InvoiceID == invoice) ids.push_back(APIP.RecordID);
        return ids;
    }
    // Gives each share as line and amount, for example "11:50.00", so one comparison covers both
    // which lines share the row and how much each one takes.
    static std::vector<std::string> sharesOf(uint32_t row) {
        std::vector<std::string> shares;
        APDP.CLEAR();
        APDP.APIPID = row;
        APDP.SET(APDP.key("KEYAPIPID"), APDP.key("KEYAPIPID"));
        while (APDP.NEXT() == 0 && APDP.APIPID == row)
            shares.push_back(std::to_string(APDP.DetailID) + ":" + APDP.Amount.value().toText(2));
        return shares;
    }

    vlmtest::CompanyFolder dir;
    // The payment files' outside audit at the end.
    vlmtest::PaymentFilesAudit audit_;
    rt::ScriptedUser user;
    // Built from user, so it must stay declared after it: members are constructed in the order
    // they are declared.
    rt::ThreadUserPort port{user};

private:
    std::string home_;
};

// Each pay choice as the row stores it, with the invoice's pending hand
// payment as the source; the rows are pending and carry the invoice's
// accounts, and the files stay sound.
TEST_F(PaymentRows, PayTypesAsStored) {
    // Hand and card payments are both stored as 1 and differ in the number, where a card always
    // has the word "Card". EFT is stored as 3. A pre-notification check is stored as 0 like a
    // plain check, marked only by "PreNote". The last case shows that a choice outside the known
    // ones, 9, is stored as a plain check.
    struct Case {
        uint8_t choice;
        const char* pendingNumber;
        uint8_t handCheck;
        const char* checkNumber;
        bool dated;
    } cases[] = {
        {vlmap::PayByCheck, "", 0, "", false},
        {vlmap::PayByHand, "100234567890", 1, "100234567890", true},
        {vlmap::PayByCard, "Card", 1, "Card", true},
        {vlmap::PayByEft, "", 3, "", false},
        {vlmap::PayByPreNoteCheck, "", 0, "PreNote", false},
        {9, "", 0, "", false},
    };
    uint32_t id = 0, lastRow = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.choice));
        // Each case gets its own invoice, whose pending 10.00 equals its single row. Type "S" is
        // used because a paying row of a trade invoice would also need line shares to be sound.
        ASSERT_NO_FATAL_FAILURE(addInvoice(++id, "S", [&] {
            API.PendingPayments = rt::Decimal::fromText("10.00");
            API.PendingHandCheck = c.pendingNumber;
            if (c.dated) {
                API.PendingHandCheckDate = kPaid;
                API.PendingCheckingAccount = "1010";
            }
        }));
        const uint32_t row = writeRow("10.00", "0", "0", c.choice, "J1");
        EXPECT_GT(row, lastRow);
        lastRow = row;
        // The row is read back from the file, so the checks below see what was stored and not what
        // the write left in the buffer.
        ASSERT_NO_FATAL_FAILURE(readRow(row));
        EXPECT_EQ(APIP.InvoiceID, id);
        EXPECT_EQ(APIP.HandCheck, c.handCheck);
        EXPECT_EQ(APIP.CheckNumber.str(), c.checkNumber);
        EXPECT_EQ(APIP.PaidDate, c.dated ? kPaid : rt::Date(0));
        EXPECT_EQ(APIP.CheckingAccount.str(), c.dated ? "1010" : "");
        EXPECT_EQ(APIP.Posted, 0u);
        EXPECT_EQ(APIP.JobID.str(), "J1");
        EXPECT_EQ(APIP.APAccount.str(), "2000");
        EXPECT_EQ(APIP.SPAccount.str(), "2100");
        EXPECT_THAT(vlmap::PaymentProblems(), IsEmpty());
    }
    // Hand numbers given outside the invoice keep all 15 characters.
    EXPECT_EQ(vlmap::StoredPayTypeOf(vlmap::PayByHand, {"123456789012345", kPaid, "1010"}).checkNumber.str(),
              "123456789012345");
    // The number 99 handed in is dropped: a card payment stores "Card" whatever number it is
    // given.
    EXPECT_EQ(vlmap::StoredPayTypeOf(vlmap::PayByCard, {"99", kPaid, "1020"}).checkNumber.str(), "Card");
}

// A trade invoice with a pending row, a posted row, a row handed to the
// posting (2) and a row of a printed check (11): removing the pending
// payment takes only the pending row and its shares. The marked rows are
// still to be paid, so the invoices' pending amounts count them.
TEST_F(PaymentRows, RemovalLeavesPostedAndCheckRunRows) {
    audit_.faultedOnPurpose();  // rows posted by hand, the invoice's and lines' paid amounts not set
    // The 150.00 is the pending rows' 60.00 and 40.00 plus the handed 20.00 and the printed 30.00.
    // The posted row's 50.00 is not part of it.
    ASSERT_NO_FATAL_FAILURE(addInvoice(1, "T", [] { API.PendingPayments = rt::Decimal::fromText("150.00"); }));
    ASSERT_NO_FATAL_FAILURE(addLine(1, 11, "Job", "J1"));
    ASSERT_NO_FATAL_FAILURE(addLine(1, 12, "Job", "J2"));
    ASSERT_NO_FATAL_FAILURE(addInvoice(2, "S", [] { API.PendingPayments = rt::Decimal::fromText("5.00"); }));
    readInvoice(2);
    const uint32_t otherInvoice = writeRow("5.00", "0", "0", vlmap::PayByCheck, "");
    markRow(otherInvoice, 11);
    readInvoice(1);
    // All rows are written as pending, each followed at once by its share, and are marked only
    // further down.
    const uint32_t posted = writeRow("50.00", "0", "0", vlmap::PayByCheck, "J1");
    share(11, "50.00");
    const uint32_t handed = writeRow("20.00", "0", "0", vlmap::PayByCheck, "J2");
    share(12, "20.00");
    const uint32_t printed = writeRow("30.00", "0", "0", vlmap::PayByCheck, "J1");
    share(11, "30.00");
    readInvoice(1);
    const uint32_t pending1 = writeRow("60.00", "0", "0", vlmap::PayByCheck, "J1");
    share(11, "60.00");
    const uint32_t pending2 = writeRow("40.00", "0", "0", vlmap::PayByCheck, "J2");
    share(12, "40.00");
    markRow(posted, 1);
    APDP.CLEAR();
    APDP.APIPID = posted;
    // The posted row has a single share, so reading by the row's number alone finds it.
    ASSERT_EQ(APDP.GET(APDP.key("KEYAPIPID")), 0);
    APDP.Posted = 1;
    ASSERT_EQ(APDP.PUT(), 0);
    markRow(handed, 2);
    markRow(printed, 11);
    for (uint32_t line : {11u, 12u}) {
        APD.DetailID = line;
        ASSERT_EQ(APD.GET(APD.key("KEYDETAILID")), 0);
        // Any amount other than zero would do: the zero expected after the removal then shows that
        // the removal cleared it.
        APD.PendingPayments = rt::Decimal::fromText("50.00");
        ASSERT_EQ(APD.PUT(), 0);
    }
    ASSERT_THAT(vlmap::PaymentProblems(), IsEmpty());
    const vlmap::SettledPayments before = vlmap::TakeSettledPayments();
    // The posted, handed and printed rows of invoice 1 and the marked row of invoice 2; the two
    // pending rows are not settled and are left out.
    EXPECT_EQ(before.rows.size(), 4u);

    EXPECT_TRUE(vlmap::FirstPendingRow(1));
    // FirstPendingRow leaves the row it found in APIP. It passes over the three marked rows,
    // although they were written earlier.
    EXPECT_EQ(APIP.RecordID, pending1);
    EXPECT_TRUE(vlmap::PartlyPaid(1));
    // Invoice 2 has only a row marked 11, which counts as marked by a check run but not as a part
    // payment.
    EXPECT_FALSE(vlmap::PartlyPaid(2));
    EXPECT_TRUE(vlmap::MarkedByCheckRun(1));
    EXPECT_TRUE(vlmap::MarkedByCheckRun(2));

    readInvoice(1);
    // With true, the pending amounts of the invoice's lines are set to zero as well, as the line
    // checks below show.
    vlmap::RemovePendingPayment(API, true);
    vlmap::ClearPendingFields(API);
    // The selections refuse an invoice a check run has marked before they
    // clear its pending fields; here its marked rows' amount goes back.
    API.PendingPayments = rt::Decimal::fromText("50.00");
    // The 50.00 is the handed 20.00 plus the printed 30.00; that the posted row is also 50.00 is
    // chance. Without this PUT the stored invoice would still hold the old 150.00 and the check
    // below would report it.
    ASSERT_EQ(API.PUT(), 0);

    EXPECT_THAT(rowsOf(1), ElementsAre(posted, handed, printed));
    EXPECT_THAT(rowsOf(2), ElementsAre(otherInvoice));
    EXPECT_THAT(sharesOf(posted), ElementsAre("11:50.00"));
    EXPECT_THAT(sharesOf(handed), ElementsAre("12:20.00"));
    EXPECT_THAT(sharesOf(printed), ElementsAre("11:30.00"));
    EXPECT_THAT(sharesOf(pending1), IsEmpty());
    EXPECT_THAT(sharesOf(pending2), IsEmpty());
    for (uint32_t line : {11u, 12u}) {
        APD.DetailID = line;
        ASSERT_EQ(APD.GET(APD.key("KEYDETAILID")), 0);
        EXPECT_TRUE(APD.PendingPayments.value().isZero());
    }
    EXPECT_FALSE(vlmap::FirstPendingRow(1));
    // With the earlier snapshot passed in, the check also reports settled rows that were changed
    // or removed, so an empty result covers the rows that had to stay.
    EXPECT_THAT(vlmap::PaymentProblems(&before), IsEmpty());

    // Kept lines: the pending amounts stay for the writer that set them.
    readInvoice(1);
    const uint32_t again = writeRow("10.00", "0", "0", vlmap::PayByCheck, "J1");
    share(11, "10.00");
    readInvoice(1);
    vlmap::RemovePendingPayment(API, false);
    EXPECT_THAT(rowsOf(1), ElementsAre(posted, handed, printed));
    EXPECT_THAT(sharesOf(again), IsEmpty());
    APD.DetailID = 11;
    ASSERT_EQ(APD.GET(APD.key("KEYDETAILID")), 0);
    EXPECT_EQ(APD.PendingPayments.value(), rt::Decimal::fromText("0"));
}

// A row that cannot draw a number says so, and one refused otherwise says
// it was not inserted; neither leaves a row behind.
TEST_F(PaymentRows, ARowWithoutANumberOrRefusedIsToldAndNotWritten) {
    audit_.faultedOnPurpose();  // the last number taken by a row of no invoice
    addInvoice(1, "T");
    APIP.CLEAR();  // the last number a row can have is taken
    // This is the highest 32-bit number, so no number after it is left for the next row.
    APIP.RecordID = 4294967295u;
    APIP.InvoiceID = 9;
    ASSERT_EQ(APIP.ADD(), 0) << rt::ERROR();
    // The answer is queued before the call that raises the message, since the scripted user must
    // have it ready when the message appears.
    user.answer(1, "Error Incrementing APInvPmt");
    EXPECT_FALSE(vlmap::WritePaymentRow(API, {rt::Decimal::fromText("10.00"), {}, {}},
                                        vlmap::StoredPayTypeOf(0, vlmap::PendingHandPayment(API)), 0, "A"));
    EXPECT_THAT(rowsOf(1), IsEmpty());

    ASSERT_EQ(APIP.CLOSE(), 0);  // a closed file refuses the insert
    user.answer(1, "Error Inserting APInvPmt Record");
    EXPECT_FALSE(vlmap::WritePaymentRow(API, {rt::Decimal::fromText("10.00"), {}, {}},
                                        vlmap::StoredPayTypeOf(0, vlmap::PendingHandPayment(API)), 0, "A"));
    // Reopened so that rowsOf can read the file.
    ASSERT_EQ(APIP.OPEN(), 0);
    EXPECT_THAT(rowsOf(1), IsEmpty());
}

// The reminder counts pending hand and card payments, not checks, EFT,
// posted or marked hand payments.
TEST_F(PaymentRows, PendingHandPaymentsCounted) {
    audit_.faultedOnPurpose();  // rows made by hand, the invoice's amounts not set
    EXPECT_EQ(vlmap::CountPendingHandPayments(), 0);
    ASSERT_NO_FATAL_FAILURE(addInvoice(1, "S", [] {
        API.PendingHandCheck = "500";
        API.PendingHandCheckDate = kPaid;
    }));
    readInvoice(1);
    for (uint8_t choice : {vlmap::PayByCheck, vlmap::PayByHand, vlmap::PayByCard, vlmap::PayByEft,
                           vlmap::PayByPreNoteCheck, vlmap::PayByHand, vlmap::PayByHand})
        writeRow("1.00", "0", "0", choice, "");
    // The rows come back in the order they were written, so indexes 5 and 6 are the last two hand
    // payments.
    const std::vector<uint32_t> rows = rowsOf(1);
    markRow(rows[5], 1);
    markRow(rows[6], 11);
    // Of the seven rows four are hand or card payments. One of them is posted and one marked 11,
    // which leaves the first hand payment and the card.
    EXPECT_EQ(vlmap::CountPendingHandPayments(), 2);
}

// A sound company, then each rule broken once: the check names it, once.
TEST_F(PaymentRows, CheckerReportsEachBrokenRule) {
    audit_.faultedOnPurpose();  // each rule broken on purpose
    // The cases below hold these by reference. Each build fills them again, so a case always works
    // on the rows of the latest build.
    uint32_t pendingRow = 0, postedRow = 0, retentionRow = 0;
    auto build = [&] {
        // All four files are emptied first, so nothing a case broke reaches the next one.
        for (rt::FileBase* file : std::initializer_list<rt::FileBase*>{&API, &APD, &APIP, &APDP})
            ASSERT_EQ(file->EMPTY(), 0);
        ASSERT_NO_FATAL_FAILURE(addInvoice(1, "T", [] {
            API.PendingPayments = rt::Decimal::fromText("100.00");
            API.DiscountToBePosted = rt::Decimal::fromText("2.00");
        }));
        ASSERT_NO_FATAL_FAILURE(addLine(1, 11, "Job", "J1"));
        ASSERT_NO_FATAL_FAILURE(addLine(1, 12, "G/L", ""));
        readInvoice(1);
        // A row's shares must add up to paid amount plus discount: 100.00 and 2.00 make 102.00,
        // split as 62.00 on the job line and 40.00 on the G/L line.
        pendingRow = writeRow("100.00", "2.00", "0", vlmap::PayByCheck, "J1");
        share(11, "62.00");
        share(12, "40.00");
        postedRow = writeRow("50.00", "0", "0", vlmap::PayByCheck, "J1");
        share(11, "50.00");
        // Once marked as posted, this row's 50.00 no longer counts towards the invoice's pending
        // 100.00.
        markRow(postedRow, 1);
        ASSERT_NO_FATAL_FAILURE(addInvoice(2, "S", [] {
            API.RetentionToBePosted = rt::Decimal::fromText("30.00");
            API.PendingHandCheck = "1001";
            API.PendingHandCheckDate = kPaid;
            API.PendingCheckingAccount = "1010";
            API.PendingCoPayee = 7;
        }));
        readInvoice(2);
        // The row pays nothing and only releases retention. Its co-payee 7 and hand payment match
        // the invoice's pending fields, which the cases under 5 then break one by one.
        retentionRow = writeRow("0", "0", "30.00", vlmap::PayByHand, "", 7);
    };
    // Reads the row, applies the change in APIP and writes it back. The row is still current
    // afterwards, so the removal case can pass an empty change and then delete it.
    auto editRow = [&](uint32_t id, const std::function<void()>& change) {
        readRow(id);
        change();
        ASSERT_EQ(APIP.PUT(), 0);
    };
    // Only finds the share and leaves it current in APDP. The change passed in must do its own PUT
    // or DELETE, unlike with editRow and editLine.
    auto editShare = [&](uint32_t row, uint32_t line, const std::function<void()>& change) {
        APDP.CLEAR();
        APDP.APIPID = row;
        APDP.SET(APDP.key("KEYAPIPID"), APDP.key("KEYAPIPID"));
        while (APDP.NEXT() == 0 && APDP.APIPID == row)
            if (APDP.DetailID == line) break;
        ASSERT_EQ(APDP.DetailID, line);
        change();
    };
    auto editLine = [&](uint32_t id, const std::function<void()>& change) {
        APD.DetailID = id;
        ASSERT_EQ(APD.GET(APD.key("KEYDETAILID")), 0);
        change();
        ASSERT_EQ(APD.PUT(), 0);
    };
    // Each break must upset one rule only, so related amounts move with it. In the discount case
    // the discount drops to 1.00 and the paid amount rises to 101.00, so the shares still match
    // 102.00. The invoice's pending total is raised to 101.00 too, leaving only the discount total
    // wrong.
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        const char* reported;
    } cases[] = {
        {"1: pending row posted in part", [&] { editRow(pendingRow, [] { APIP.FPPosted = 3; }); }, "carries a posting"},
        {"1: pay type 2 stored", [&] { editRow(retentionRow, [] { APIP.HandCheck = 2; }); }, "stored pay type 2"},
        {"1: posted row changed", [&] { editRow(postedRow, [] { APIP.AmountPaid = rt::Decimal::fromText("5"); }); },
         "was changed"},
        {"1: posted row removed", [&] { editRow(postedRow, [] {}); ASSERT_EQ(APIP.DELETE(), 0); }, "was removed"},
        {"1: posted share changed",
         [&] { editShare(postedRow, 11, [] { APDP.Amount = rt::Decimal::fromText("1"); ASSERT_EQ(APDP.PUT(), 0); }); },
         "had its shares changed"},
        {"2: pending total",
         [&] { readInvoice(1); API.PendingPayments = rt::Decimal::fromText("99.99"); ASSERT_EQ(API.PUT(), 0); },
         "API:PendingPayments holds 99.99, its pending rows 100.00"},
        {"2: discount to be posted",
         [&] { editRow(pendingRow, [] { APIP.Discount = rt::Decimal::fromText("1.00"); APIP.AmountPaid = rt::Decimal::fromText("101.00"); }); readInvoice(1); API.PendingPayments = rt::Decimal::fromText("101.00"); ASSERT_EQ(API.PUT(), 0); },
         "API:DiscountToBePosted holds 2.00, its pending rows 1.00"},
        {"2: retention to be posted",
         [&] { readInvoice(2); API.RetentionToBePosted = rt::Decimal(); ASSERT_EQ(API.PUT(), 0); },
         "API:RetentionToBePosted holds 0.00, its pending rows 30.00"},
        {"2: row of a missing invoice", [&] { readInvoice(2); ASSERT_EQ(API.DELETE(), 0); }, "does not exist"},
        {"3: shares short",
         [&] { editShare(pendingRow, 12, [] { APDP.Amount = rt::Decimal::fromText("39.99"); ASSERT_EQ(APDP.PUT(), 0); }); },
         "shares add up to 101.99, the row to 102.00"},
        {"3: paying row without shares",
         [&] {
             // Both shares have to go: with one left, the row would be reported for shares that do
             // not add up instead of for having none.
             editShare(pendingRow, 11, [] { ASSERT_EQ(APDP.DELETE(), 0); });
             editShare(pendingRow, 12, [] { ASSERT_EQ(APDP.DELETE(), 0); });
         },
         "without shares"},
        {"3: share on a subcontract invoice", [&] { readRow(retentionRow); share(11, "0"); },
         "not a trade invoice"},
        {"3: retention-only trade row with shares",
         [&] {
             readInvoice(1);
             // The invoice's total is raised to match the new 5.00 row, and the share added is
             // zero, so what gets reported is that the share exists at all.
             API.RetentionToBePosted = rt::Decimal::fromText("5.00");
             ASSERT_EQ(API.PUT(), 0);
             writeRow("0", "0", "5.00", vlmap::PayByCheck, "J1");
             share(11, "0");
         },
         "retention-only row with shares"},
        {"4: job line in another job's row", [&] { editLine(11, [] { APD.JobID = "J2"; }); },
         "job line 11 of job \"J2\" shares a row of job \"J1\""},
        {"4: line of another co-payee", [&] { editLine(12, [] { APD.CoPayee = 4; }); },
         "line 12 of co-payee 4 shares a row of co-payee 0"},
        {"4: share of another invoice's line", [&] { editLine(12, [] { APD.InvoiceID = 9; }); },
         "not a line of the invoice"},
        {"4: two paying rows of one job and co-payee",
         [&] {
             editRow(pendingRow, [] { APIP.AmountPaid = rt::Decimal::fromText("60.00"); });
             editShare(pendingRow, 12, [] { ASSERT_EQ(APDP.DELETE(), 0); });
             readInvoice(1);
             writeRow("40.00", "0", "0", vlmap::PayByCheck, "J1");
             share(12, "40.00");
         },
         "a second paying row for co-payee 0 and job \"J1\""},
        {"5: hand-check number", [&] { editRow(retentionRow, [] { APIP.CheckNumber = "1002"; }); },
         "check number \"1002\", the invoice's pending one \"1001\""},
        {"5: paid date", [&] { editRow(retentionRow, [] { APIP.PaidDate = kPaid + 1; }); },
         "paid date or account differ"},
        {"5: account", [&] { editRow(pendingRow, [] { APIP.CheckingAccount = "1010"; }); },
         "paid date or account differ"},
        {"5: co-payee", [&] { editRow(retentionRow, [] { APIP.CoPayee = 8; }); },
         "co-payee 8, the invoice's pending one 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(build());
        // The fresh company must pass first; otherwise a problem found later might not come from
        // the break.
        ASSERT_THAT(vlmap::PaymentProblems(), IsEmpty());
        // Taken before the break, because a posted row that has been deleted can only be missed by
        // comparing with what was there earlier.
        const vlmap::SettledPayments before = vlmap::TakeSettledPayments();
        ASSERT_NO_FATAL_FAILURE(c.breakIt());
        // ElementsAre with one matcher demands exactly one problem, so a break that also sets off
        // a second rule fails the case.
        EXPECT_THAT(vlmap::PaymentProblems(&before), ElementsAre(HasSubstr(c.reported)));
    }
    // A pre-notification check beside a blank pending number is sound.
    ASSERT_NO_FATAL_FAILURE(build());
    // The invoice's pending number is blank, yet "PreNote" on the row is not reported as a
    // different check number.
    editRow(pendingRow, [] { APIP.CheckNumber = "PreNote"; });
    EXPECT_THAT(vlmap::PaymentProblems(), IsEmpty());
}

}  // namespace
