// SelectInvoiceInFull, SelectRetentionForPayment, DeselectInvoice and
// RefreshPaySelectRow: the rows per job and co-payee with their shares, the
// discount spread over the open lines, the pay types, the co-payee
// question, retention alone, the integrity check, and a check run's marks.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <sqlite3.h>

#include "runtime/store/database.h"
#include "runtime/store/errors.h"
#include "select_fixture.h"
#include "suite/books/books.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/system_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/batches/invoice_rows.h"
#include "vlmap/payments/ap_pay_select_routines.h"
#include "vlmap/payments/payment_rows.h"
#include "vlmap/payments/payment_values.h"

namespace paytest {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

struct Line {
    const char* type;
    const char* job;
    const char* total;
    const char* paid = "0";
};

class SelectInFull : public SelectTest {
protected:
    void SetUp() override {
        SelectTest::SetUp();
        books::vendor({.id = 100, .name = "Ridge Lumber"});
    }
    // A trade invoice of the lines with a discount expiring in a week.
    void tradeInvoice(uint32_t id, const std::vector<Line>& lines, const char* discount = "0") {
        rt::Decimal total, paid;
        for (const Line& l : lines) {
            total += rt::Decimal::fromText(l.total);
            paid += rt::Decimal::fromText(l.paid);
        }
        addInvoice(id, 100, "T", total.toText(2).c_str(), [&] {
            API.Payments = paid;
            API.Discount = rt::Decimal::fromText(discount);
            API.DiscountExpires = kToday + 7;
        });
        uint32_t detail = id * 10;
        for (const Line& l : lines) addLine(id, ++detail, l.type, l.job, l.total, l.paid);
    }
};

// The discount goes over the lines with an open amount in proportion to
// them, the last open line taking the rest; lines join the row of their job
// (other lines the first row), and each open line has one share of its
// whole open amount. A line paid in full has no row and no share.
TEST_F(SelectInFull, RowsPerJobWithTheDiscountSpread) {
    faultedOnPurpose();  // lines paid in part by hand, without the posted rows that paid them
    struct Case {
        const char* name;
        std::vector<Line> lines;
        const char* discount;
        std::vector<std::string> rows;
    } cases[] = {
        {"60/30/10",
         {{"Job", "A", "60.00"}, {"Job", "B", "30.00"}, {"G/L Account", "", "10.00"}},
         "10.00",
         {"0/0//A/0 63.00 7.00 0.00 11:60.00 13:10.00", "0/0//B/0 27.00 3.00 0.00 12:30.00"}},
        {"0.33/0.33/0.34",
         {{"Job", "A", "10.00"}, {"Job", "B", "10.00"}, {"Job", "C", "10.00"}},
         "1.00",
         {"0/0//A/0 9.67 0.33 0.00 21:10.00", "0/0//B/0 9.67 0.33 0.00 22:10.00", "0/0//C/0 9.66 0.34 0.00 23:10.00"}},
        {"3.33/3.33/3.34 over three jobs",
         {{"Job", "A", "100.00"}, {"Job", "B", "100.00"}, {"Job", "C", "100.00"}},
         "10.00",
         {"0/0//A/0 96.67 3.33 0.00 31:100.00", "0/0//B/0 96.67 3.33 0.00 32:100.00",
          "0/0//C/0 96.66 3.34 0.00 33:100.00"}},
        {"50/0/50: the paid line has no row",
         {{"Job", "A", "50.00"}, {"Job", "B", "20.00", "20.00"}, {"Job", "C", "50.00"}},
         "2.00",
         {"0/0//A/0 49.00 1.00 0.00 41:50.00", "0/0//C/0 49.00 1.00 0.00 43:50.00"}},
        {"two lines of one job, one row",
         {{"Job", "A", "40.00"}, {"Job", "A", "25.00", "5.00"}, {"Equipment", "", "15.00"}},
         "0",
         {"0/0//A/0 75.00 0.00 0.00 51:40.00 52:20.00 53:15.00"}},
    };
    uint32_t id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tradeInvoice(id, c.lines, c.discount);
        list({id});
        onRow(id, vlmap::SelectInvoiceInFull);
        EXPECT_THAT(rowsOf(id), ElementsAreArray(c.rows));
        const vlmap::PaySelectRow& row = rowOf(id);
        EXPECT_EQ(row.SQFLAG, 2);
        EXPECT_EQ(row.SQFLAG_ICON, vlmap::IconFull);
        EXPECT_TRUE(rt::Decimal(row.SQOPENAMOUNT).isZero());
        expectTotalsAreRowSums();
        ++id;
    }
}

// A check takes the discount until it expires, or whatever its expiry with
// "Take Discounts Regardless"; a hand payment by its own date; EFT always.
TEST_F(SelectInFull, WhenTheDiscountIsTaken) {
    struct Case {
        const char* name;
        uint8_t flag;
        rt::Date handDate;
        uint8_t force;
        const char* discount;
    } cases[] = {
        {"check, expired yesterday", vlmap::PayByCheck, 0, 0, "0.00"},
        {"check, taken regardless", vlmap::PayByCheck, 0, 1, "5.00"},
        {"hand check dated on the expiry", vlmap::PayByHand, kToday - 1, 0, "5.00"},
        {"hand check dated after it", vlmap::PayByHand, kToday, 1, "0.00"},
        {"EFT", vlmap::PayByEft, 0, 0, "5.00"},
    };
    uint32_t id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        addInvoice(id, 100, "S", "100.00", [] {
            API.Discount = rt::Decimal::fromText("5.00");
            API.DiscountExpires = kToday - 1;
            API.JobID = "A";
        });
        list({id});
        vlmap::ClearHandPayment();
        vlmap::HandCheckFlag = c.flag;
        if (c.flag == vlmap::PayByHand) {
            vlmap::HandCheckNumber = "H" + std::to_string(id);
            vlmap::HandCheckDate = c.handDate;
            vlmap::HandCheckAccount = "1010";
        }
        vlmap::ForceDiscount = c.force;
        onRow(id, vlmap::SelectInvoiceInFull);
        readInvoice(id);
        EXPECT_EQ(API.DiscountToBePosted.value().toText(2), c.discount);
        EXPECT_EQ(rt::Decimal(API.PendingPayments) + API.DiscountToBePosted, rt::Decimal::fromText("100.00"));
        EXPECT_EQ(vlmap::HandCheckFlag, vlmap::PayByCheck);
        ++id;
    }
}

// Each pay type as the rows and the invoice keep it: EFT leaves no number,
// a pre-notification check carries "PreNote", a card payment is a hand
// payment numbered "Card".
TEST_F(SelectInFull, PayTypesOfTheRows) {
    struct Case {
        uint8_t flag;
        const char* number;
        const char* row;
        const char* pending;
        uint16_t icon;
    } cases[] = {
        {vlmap::PayByCheck, "", "0/0//A/0 30.00 0.00 0.00 11:30.00", "", vlmap::IconFull},
        {vlmap::PayByHand, "4411", "0/1/4411/A/0 30.00 0.00 0.00 11:30.00", "4411", vlmap::IconFull},
        {vlmap::PayByCard, "Card", "0/1/Card/A/0 30.00 0.00 0.00 11:30.00", "Card", vlmap::IconFull},
        {vlmap::PayByEft, "", "0/3//A/0 30.00 0.00 0.00 11:30.00", "", vlmap::IconEft},
        {vlmap::PayByPreNoteCheck, "", "0/0/PreNote/A/0 30.00 0.00 0.00 11:30.00", "PreNote", vlmap::IconFull},
    };
    uint32_t id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.flag));
        tradeInvoice(id, {{"Job", "A", "30.00"}});
        list({id});
        vlmap::ClearHandPayment();
        vlmap::HandCheckFlag = c.flag;
        vlmap::HandCheckNumber = c.number;
        if (*c.number) {
            vlmap::HandCheckDate = kToday;
            vlmap::HandCheckAccount = "1010";
        }
        onRow(id, vlmap::SelectInvoiceInFull);
        std::string row = c.row;
        row.replace(row.find(" 11:"), 4, " " + std::to_string(id * 10 + 1) + ":");
        EXPECT_THAT(rowsOf(id), ElementsAre(row));
        readInvoice(id);
        EXPECT_EQ(API.PendingHandCheck, c.pending);
        EXPECT_EQ(rowOf(id).SQFLAG_ICON, c.icon);
        ++id;
    }
}

// A vendor that requires co-payees is asked on a check (its suggestion
// offered); hand payments, cards and EFT carry none. In Select All a "Yes"
// is remembered for the vendor's next invoice, a "No" is asked again.
TEST_F(SelectInFull, CoPayeeAskedOnChecksOnly) {
    books::vendor({.id = 7, .name = "Concrete Supply"});
    books::vendor({.id = 101, .name = "Framing Crew", .more = [](APVENDORRecord& v) {
        v.CoPayeeRequired = 1;
        v.CoPayeeVendorID = 7;
    }});
    for (uint32_t id : {1u, 2u, 3u, 4u, 5u})
        addInvoice(id, 101, "S", "50.00", [] { API.JobID = "A"; });
    list({1, 2, 3, 4, 5});
    user.answer(1, "Framing Crew is currently set up to require co-payees on checks.|Do you wish to assign a "
                   "co-payee for this check in the amount of $50.00?")
        .window("Assign Co-Payee")
        .inspect([](rt::Window&) { EXPECT_EQ(vlmap::SelectedVendorName, "Concrete Supply"); })
        .press("?OK");
    onRow(1, vlmap::SelectInvoiceInFull);
    vlmap::HandCheckFlag = vlmap::PayByEft;
    onRow(2, vlmap::SelectInvoiceInFull);
    EXPECT_THAT(rowsOf(1), ElementsAre("0/0//A/7 50.00 0.00 0.00"));
    EXPECT_THAT(rowsOf(2), ElementsAre("0/3//A/0 50.00 0.00 0.00"));

    state.SelectAllMode = 1;
    user.answer(1, "Co-Payee?").window("Assign Co-Payee").press("?OK");
    onRow(3, vlmap::SelectInvoiceInFull);
    onRow(4, vlmap::SelectInvoiceInFull);  // remembered: no question
    EXPECT_THAT(rowsOf(4), ElementsAre("0/0//A/7 50.00 0.00 0.00"));
    state.CoPayeeAnswerQueue.clear();
    user.answer(2, "Co-Payee?");
    onRow(5, vlmap::SelectInvoiceInFull);
    EXPECT_THAT(rowsOf(5), ElementsAre("0/0//A/0 50.00 0.00 0.00"));
    expectTotalsAreRowSums();
}

// Retention alone is one row without shares; selecting the invoice in full
// afterwards takes that row away.
TEST_F(SelectInFull, RetentionOnlyRows) {
    faultedOnPurpose();  // paid by hand, without the posted rows that paid it
    addInvoice(1, 100, "S", "100.00", [] {
        API.JobID = "A";
        API.Retention = rt::Decimal::fromText("10.00");
        API.Payments = rt::Decimal::fromText("90.00");
    });
    list({1});
    ASSERT_TRUE(rt::Decimal(rowOf(1).SQOPENAMOUNT).isZero());
    onRow(1, vlmap::SelectRetentionForPayment);
    EXPECT_THAT(rowsOf(1), ElementsAre("0/0//A/0 0.00 0.00 10.00"));
    EXPECT_EQ(rowOf(1).SQAMOUNTSELECTED.value().toText(2), "10.00");
    EXPECT_EQ(rowOf(1).SQFLAG, 2);
    expectTotalsAreRowSums();

    onRow(1, vlmap::SelectInvoiceInFull);
    readInvoice(1);
    EXPECT_TRUE(rt::Decimal(API.RetentionToBePosted).isZero());
    EXPECT_THAT(rowsOf(1), IsEmpty());  // nothing open but the retention
    EXPECT_EQ(rowOf(1).SQOPENRETENTION.value().toText(2), "10.00");
    expectTotalsAreRowSums();
}

// Rows that do not add up to the invoice's pending amount (a trade invoice
// without lines) are undone at once.
TEST_F(SelectInFull, SelectionThatDoesNotAddUpIsUndone) {
    addInvoice(1, 100, "T", "80.00");
    list({1});
    user.answer(1, "Please use the Partial Payments/Other Options button to select this invoice.");
    onRow(1, vlmap::SelectInvoiceInFull);
    readInvoice(1);
    EXPECT_TRUE(rt::Decimal(API.PendingPayments).isZero());
    EXPECT_EQ(rowOf(1).SQFLAG, 0);
    expectTotalsAreRowSums();

    state.SelectAllMode = 1;
    onRow(1, vlmap::SelectInvoiceInFull);
    EXPECT_EQ(state.MismatchSkipped, 1);
}

// A write the database refuses in the middle of a selection (a row, a share,
// a line's pending amount) is told, and the selection is undone whole: no
// pending row, share or amount stays, and the files' check passes.
TEST_F(SelectInFull, AFailedWriteUndoesTheSelection) {
    struct Case {
        const char* name;
        const char* trigger;
        const char* told;
    } cases[] = {
        {"a row refused", "BEFORE INSERT ON APINVPMT WHEN NEW.JobID = 'B'", "Error Inserting APInvPmt Record"},
        {"a share refused", "BEFORE INSERT ON APDETPMT WHEN NEW.DetailID % 10 = 3", "Error Inserting APDetPmt Record"},
        {"a line refused", "BEFORE UPDATE ON APDETAIL WHEN NEW.DetailID % 10 = 2 AND NEW.PendingPayments <> 0",
         "Saving APDetail"},
    };
    uint32_t id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tradeInvoice(id, {{"Job", "A", "60.00"}, {"Job", "B", "30.00"}, {"G/L Account", "", "10.00"}}, "10.00");
        list({id});
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir.path() / rt::kCompanyDatabaseName).c_str(), &db), SQLITE_OK);
        const std::string create = std::string("CREATE TRIGGER refuse ") + c.trigger +
                                   " BEGIN SELECT RAISE(ABORT, 'disk trouble'); END";
        ASSERT_EQ(sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        user.answer(1, c.told).answer(1, "Please use the Partial Payments/Other Options button");
        onRow(id, vlmap::SelectInvoiceInFull);
        ASSERT_EQ(sqlite3_exec(db, "DROP TRIGGER refuse", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);

        EXPECT_THAT(rowsOf(id), IsEmpty());
        readInvoice(id);
        EXPECT_TRUE(rt::Decimal(API.PendingPayments).isZero());
        EXPECT_TRUE(rt::Decimal(API.DiscountToBePosted).isZero());
        std::vector<std::string> pending;
        vlmap::ReadInvoiceRows(APD, id, [&] {
            pending.push_back(APD.PendingPayments.value().toText(2));
            return true;
        });
        EXPECT_THAT(pending, ElementsAre("0.00", "0.00", "0.00"));
        EXPECT_EQ(rowOf(id).SQFLAG, 0);
        EXPECT_THAT(vlmap::PaymentProblems(), IsEmpty());
        expectTotalsAreRowSums();
        ++id;
    }
}

// Deselecting leaves posted rows and their shares, and the lines'
// co-payees; a row a check run has marked refuses selection and
// deselection both.
TEST_F(SelectInFull, DeselectLeavesPostedRowsAndRefusesMarkedOnes) {
    faultedOnPurpose();  // rows posted by hand, their lines' paid amounts not set
    tradeInvoice(1, {{"Job", "A", "100.00"}, {"Job", "B", "50.00"}});
    tradeInvoice(2, {{"Job", "A", "70.00"}});
    list({1, 2});
    onRow(1, vlmap::SelectInvoiceInFull);
    onRow(2, vlmap::SelectInvoiceInFull);
    // Invoice 1's rows are posted, its fields moved from pending to paid;
    // invoice 2's are printing in a check run and still pending.
    postRows(1, "150.00");
    markRows(2, 11);
    settle();

    onRow(1, vlmap::DeselectInvoice);
    EXPECT_THAT(rowsOf(1), ElementsAre("1/0//A/0 100.00 0.00 0.00 11:100.00", "1/0//B/0 50.00 0.00 0.00 12:50.00"));

    user.answer(1, "is being paid by a check run").answer(1, "is being paid by a check run");
    onRow(2, vlmap::DeselectInvoice);
    onRow(2, vlmap::SelectInvoiceInFull);
    EXPECT_THAT(rowsOf(2), ElementsAre("11/0//A/0 70.00 0.00 0.00 21:70.00"));
    readInvoice(2);
    EXPECT_EQ(rt::Decimal(API.PendingPayments).toText(2), "70.00");
    expectTotalsAreRowSums();
}

// The refreshed row shows the discount also once it has expired, and the
// activity log keeps the selection and the deselection.
TEST_F(SelectInFull, RefreshShowsTheDiscountAndLogsTheChange) {
    GLO.LOGUSERACTIVITY = 2;
    addInvoice(1, 100, "S", "100.00", [] {
        API.JobID = "A";
        API.Discount = rt::Decimal::fromText("4.00");
        API.DiscountExpires = kToday - 2;
    });
    list({1});
    ASSERT_TRUE(rt::Decimal(rowOf(1).SQAVAILABLEDISCOUNT).isZero());  // the list leaves out an expired discount
    onRow(1, vlmap::SelectInvoiceInFull);
    onRow(1, vlmap::DeselectInvoice);
    EXPECT_EQ(rowOf(1).SQAVAILABLEDISCOUNT.value().toText(2), "4.00");
    std::vector<std::string> logged;
    ULOG.SET();
    while (ULOG.NEXT() == 0) logged.push_back(ULOG.Area.str() + ": " + ULOG.Text.str());
    EXPECT_THAT(logged, ElementsAre("AP Select Invoices for Payment: Selected invoice #INV-1 from vendor (100) Ridge "
                                    "Lumber for payment of $100.00",
                                    "AP Select Invoices for Payment: Deselected invoice #INV-1 from vendor (100) "
                                    "Ridge Lumber for payment of $100.00"));
    expectTotalsAreRowSums();
    GLO.LOGUSERACTIVITY = 0;
}

// A subcontract whose signed contract has not come in is selected with a
// warning when the company asks for it.
TEST_F(SelectInFull, UnsignedContractWarning) {
    SYS.CLEAR();
    SYS.WarnUnsignedContract = 1;
    ASSERT_EQ(SYS.ADD(), 0);
    JCC.CLEAR();
    JCC.JobID = "A";
    JCC.EntryMask = "03-300";
    JCC.ContractDate = kToday - 40;
    ASSERT_EQ(JCC.ADD(), 0) << rt::ERROR();
    addInvoice(1, 100, "S", "500.00", [] {
        API.JobID = "A";
        API.CostCode = "03-300";
    });
    list({1});
    user.answer(1, "The signed contract form for the subcontract|on Job A, Cost Code 03-300 has not been|received "
                   "from the following subcontractor:|(100) Ridge Lumber");
    onRow(1, vlmap::SelectInvoiceInFull);
    EXPECT_THAT(rowsOf(1), ElementsAre("0/0//A/0 500.00 0.00 0.00"));
}

}  // namespace
}  // namespace paytest
