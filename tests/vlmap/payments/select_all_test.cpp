// Select All, Deselect All and EFT: the Shift range, the one-vendor
// question and the hand check, what is left out and its summaries (cut at
// 500 characters), invoices of a check run, rows of no invoice, the
// highlighted or all EFT invoices with the pre-notification and switch
// questions, the files held by another user, and a killed Select All.

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include "runtime/store/errors.h"
#include "runtime/store/transaction.h"
#include "runtime/store/child_process.h"
#include "select_fixture.h"
#include "suite/books/books.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/vendor_files.h"
#include "support/sign_on.h"
#include "runtime/window/keys.h"
#include "vlmap/payments/ap_pay_select.h"
#include "vlmap/payments/ap_pay_select_routines.h"
#include "vlmap/payments/payment_rows.h"
#include "vlmap/payments/payment_values.h"

namespace paytest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

class SelectAllEft : public SelectTest {
protected:
    void SetUp() override {
        SelectTest::SetUp();
        books::vendor({.id = 100, .name = "Ridge Lumber"});
        books::vendor({.id = 200, .name = "Stone Masonry"});
    }
    // A subcontract invoice of the vendor, job A.
    static void invoice(uint32_t id, uint32_t vendor, const char* amount, const std::function<void()>& fill = {}) {
        addInvoice(id, vendor, "S", amount, [&] {
            API.JobID = "A";
            if (fill) fill();
        });
    }
    // The list as the window builds it.
    void listAll() {
        state = {};
        vlmap::BuildPaySelectList(state.list);
        vlmap::SortPaySelectListAgain(state.list);
        state.list.highlighted = 1;
    }
    static std::string pending(uint32_t id) {
        readInvoice(id);
        return API.PendingPayments.value().toText(2);
    }
};

// Rows of two vendors are selected by check without a question; a held
// invoice, a disputed one and those of a vendor whose insurance expired are
// left out and reported; an expiring policy is selected and listed.
TEST_F(SelectAllEft, SelectAllLeavesOutAndReports) {
    books::vendor({.id = 300, .name = "Old Cover Roofing", .more = [](APVENDORRecord& v) {
        v.WCompFile = 1;
        v.WCompExpire = kToday - 3;
        v.WarnInvoice = 1;
    }});
    books::vendor({.id = 400, .name = "Soon Cover Paving", .more = [](APVENDORRecord& v) {
        v.AutoFile = 1;
        v.AutoExpire = kToday + 5;
        v.WarnAdvance = 1;
    }});
    invoice(1, 100, "100.00");
    invoice(2, 100, "50.00", [] { API.HoldPayment = 1; });
    invoice(3, 200, "70.00", [] { API.NotApproved = rt::Decimal::fromText("20.00"); });
    invoice(4, 300, "40.00");
    invoice(5, 400, "30.00");
    listAll();
    user.answer(1, "Invoice number INV-3 from Vendor 200 was not selected for payment because of a disputed amount "
                   "of 20.00.||Please use the Partial Payments/Other Options button to select this invoice.")
        .answer(1, "Invoices from the following vendors were not selected for payment|because of expired insurance:||"
                   "Workers Comp Insurance for Old Cover Roofing expired 6/12/26.||Please select invoices from these "
                   "vendors individually.")
        .answer(1, "who have insurance which will expire within the next 30 days:||Auto Insurance for Soon Cover "
                   "Paving will expire 6/20/26.|");
    vlmap::SelectAllInvoices(state);
    EXPECT_EQ(pending(1), "100.00");
    EXPECT_EQ(pending(5), "30.00");
    for (uint32_t id : {2u, 3u, 4u}) EXPECT_EQ(pending(id), "0.00") << id;
    EXPECT_EQ(state.SelectAllMode, 1);
    expectTotalsAreRowSums();
}

// A range of one vendor's rows asks whether to select them or mark them
// paid by one hand check; the check's number goes on every row. Cancelling
// the hand payment selects nothing.
TEST_F(SelectAllEft, OneVendorsRangeByHandCheck) {
    invoice(1, 100, "10.00");
    invoice(2, 200, "20.00");
    invoice(3, 200, "30.00");
    invoice(4, 100, "40.00");
    listAll();
    ASSERT_EQ(state.list.row(2).SQINVOICEID, 2u);
    ASSERT_EQ(state.list.row(3).SQINVOICEID, 3u);
    for (bool cancel : {true, false}) {
        SCOPED_TRACE(cancel);
        state.ShiftRangeFirst = 3;  // clicked from the lower row up
        state.ShiftRangeLast = 2;
        user.answer(2, "Select for Payment or Handcheck").window("Hand Payment Information");
        if (cancel) {
            user.press("?Cancel");
        } else {
            // The account is not in the ledger: its lookup of checking
            // accounts opens, and closed it leaves the account typed.
            user.type("?HandCheckNumber", "7001")
                .type("?HandCheckAccount", "1010")
                .window("Select a Checking Account")
                .press("?Close")
                .window("Hand Payment Information")
                .press("?OK");
        }
        vlmap::SelectAllInvoices(state);
    }
    EXPECT_THAT(rowsOf(2), ElementsAre("0/1/7001/A/0 20.00 0.00 0.00"));
    EXPECT_THAT(rowsOf(3), ElementsAre("0/1/7001/A/0 30.00 0.00 0.00"));
    EXPECT_THAT(rowsOf(1), IsEmpty());
    EXPECT_THAT(rowsOf(4), IsEmpty());
    EXPECT_EQ(state.ShiftRangeFirst, 0);
    EXPECT_EQ(vlmap::HandCheckFlag, vlmap::PayByCheck);
}

// Each summary is built in a text of 500 characters and cut there.
TEST_F(SelectAllEft, SummariesAreCutAt500Characters) {
    for (uint32_t id = 1; id <= 12; ++id)
        invoice(id, 100 * (1 + id % 2), "10.00", [] { API.NotApproved = rt::Decimal::fromText("1.00"); });
    listAll();
    const std::string start = "The following invoices were not selected for payment because of disputed amounts.||"
                              "Invoice number INV-";
    user.answer(1, "Invoices With Disputed Amounts Were Skipped");
    vlmap::SelectAllInvoices(state);
    ASSERT_THAT(user.messages(), SizeIs(1));
    const std::string text = user.messages().front().text;
    EXPECT_EQ(text.size(), 500u);
    EXPECT_EQ(text.substr(0, start.size()), start);
    for (uint32_t id = 1; id <= 12; ++id) EXPECT_EQ(pending(id), "0.00");
}

// Deselect All leaves posted rows alone, refuses invoices a check run has
// marked, and removes pending rows of no invoice but not posted ones.
TEST_F(SelectAllEft, DeselectAllLeavesPostedAndMarkedRows) {
    faultedOnPurpose();  // rows posted and marked by hand, and rows of no invoice
    invoice(1, 100, "100.00");
    invoice(2, 200, "60.00");
    invoice(3, 200, "25.00");
    listAll();
    vlmap::SelectAllInvoices(state);
    postRows(1, "100.00");
    markRows(2, 11);
    for (uint32_t posted : {0u, 1u}) {
        APIP.CLEAR();
        ASSERT_EQ(APIP.primeAutoNumber(), 0);
        APIP.InvoiceID = 0;
        APIP.Posted = posted;
        APIP.AmountPaid = rt::Decimal::fromText("5.00");
        ASSERT_EQ(APIP.ADD(), 0) << rt::ERROR();
    }
    settle();
    listAll();
    user.answer(1, "1 invoice was not deselected: a check run that has not finished has marked their payments.");
    vlmap::DeselectAllInvoices(state);
    EXPECT_THAT(rowsOf(1), ElementsAre("1/0//A/0 100.00 0.00 0.00"));
    EXPECT_THAT(rowsOf(2), ElementsAre("11/0//A/0 60.00 0.00 0.00"));
    EXPECT_THAT(rowsOf(3), IsEmpty());
    EXPECT_THAT(rowsOf(0), ElementsAre("1/0///0 5.00 0.00 0.00"));
    expectTotalsAreRowSums();
}

// Every field of every record of `file`, in stored order, but the payment
// rows' numbers (drawn anew by each selection) and the shares' links to them.
std::vector<std::string> recordsOf(rt::FileBase& file) {
    std::vector<std::string> records;
    file.SET();
    while (file.NEXT() == 0) {
        std::string text;
        for (const rt::FieldDecl& f : file.declaration().fields()) {
            if (f.name == "RecordID" || f.name == "APIPID") continue;
            const rt::SqlValue v = f.type->store(static_cast<const char*>(file.recordData()) + f.member);
            text += f.name + "=" + (v.type == rt::SqlValue::Type::Text ? v.s
                                    : v.type == rt::SqlValue::Type::Real ? std::to_string(v.d)
                                                                         : std::to_string(v.i)) + " ";
        }
        records.push_back(text);
    }
    return records;
}

// Select All reads each invoice in part and writes back only the selection's
// fields: the invoices, lines, payment rows and shares it leaves are those
// the single selection of each invoice, which reads it whole, leaves.
TEST_F(SelectAllEft, SelectAllWritesWhatTheSingleSelectionWrites) {
    addInvoice(1, 100, "T", "100.00", [] {
        API.JobID = "A";
        API.Discount = rt::Decimal::fromText("3.00");
        API.DiscountExpires = kToday + 5;
        API.APAccount = "2010";
        API.SPAccount = "2110";
    });
    addLine(1, 11, "Job", "A", "60.00");
    addLine(1, 12, "G/L Account", "", "40.00");
    invoice(2, 200, "80.00", [] {
        API.CostCode = "01-100";
        API.Retention = rt::Decimal::fromText("8.00");
        API.Discount = rt::Decimal::fromText("2.00");
        API.DiscountExpires = kToday;
        API.APAccount = "2020";
    });
    addInvoice(3, 200, "T", "50.00");
    addLine(3, 31, "Job", "B", "30.00");
    addLine(3, 32, "Job", "C", "20.00");
    const std::vector<rt::FileBase*> written = {&API, &APD, &APIP, &APDP};
    auto everything = [&] {
        std::vector<std::vector<std::string>> all;
        for (rt::FileBase* file : written) all.push_back(recordsOf(*file));
        return all;
    };

    listAll();
    vlmap::SelectAllInvoices(state);
    const auto bySelectAll = everything();
    vlmap::DeselectAllInvoices(state);
    list({1, 2, 3});
    for (uint32_t id : {1u, 2u, 3u}) onRow(id, vlmap::SelectInvoiceInFull);
    EXPECT_EQ(everything(), bySelectAll);
    readInvoice(1);
    EXPECT_EQ(API.PendingPayments.value().toText(2), "97.00");
    EXPECT_THAT(rowsOf(1), ElementsAre("0/0//A/0 97.00 3.00 0.00 11:60.00 12:40.00"));
    readInvoice(2);
    EXPECT_EQ(API.PendingPayments.value().toText(2), "70.00");
}

// EFT for the highlighted invoice of a vendor whose pre-notification is
// still to be sent: a check carrying it, EFT with it turned off, or
// nothing. A vendor without EFT setup is told so.
TEST_F(SelectAllEft, HighlightedInvoiceAndThePreNotification) {
    struct Case {
        const char* button;  // in the pre-notification window
        const char* row;
        const char* preNote;
    } cases[] = {
        {"?Cancel", "", "0.00"},
        {"?PrintCheck", "0/0/PreNote/A/0 100.00 0.00 0.00", "0.00"},
        {"?LiveTransfer", "0/3//A/0 100.00 0.00 0.00", "1.00"},
    };
    addEft(100, "0");
    invoice(1, 100, "100.00");
    invoice(2, 200, "50.00");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        listAll();  // Ridge 1, Stone 2
        vlmap::ClearHandPayment();
        PRDD.CLEAR();
        PRDD.VendorID = 100;
        ASSERT_EQ(PRDD.GET(PRDD.key("KEYVENDORID")), 0);
        PRDD.PreNoteStatus = 0;
        ASSERT_EQ(PRDD.PUT(), 0);
        readInvoice(1);
        if (!rt::Decimal(API.PendingPayments).isZero()) {
            state.CurrentRow = 1;
            vlmap::DeselectInvoice(state);
            listAll();
        }
        user.answer(1, "Select Highlighted or All?").window("Pre Notification Message").press(c.button);
        vlmap::SelectByEft(state);
        std::vector<std::string> rows;
        if (*c.row) rows.push_back(c.row);
        EXPECT_EQ(rowsOf(1), rows);
        PRDD.CLEAR();
        PRDD.VendorID = 100;
        ASSERT_EQ(PRDD.GET(PRDD.key("KEYVENDORID")), 0);
        EXPECT_EQ(PRDD.PreNoteStatus.value().toText(2), c.preNote);
        EXPECT_EQ(state.EFTHighlightedOnly, 1);
        state.EFTHighlightedOnly = 0;
        expectTotalsAreRowSums();
    }
    state.EFTHighlightedOnly = 1;
    state.list.highlighted = 2;
    user.answer(1, "Vendor (200) Stone Masonry|has not been set up for Electronic|Funds Transfer.");
    vlmap::SelectByEft(state);
    EXPECT_THAT(rowsOf(2), IsEmpty());
}

// EFT for all invoices: the switch question for invoices selected already
// (a hand check or card payment is never switched), the count, and no
// number on the EFT rows.
TEST_F(SelectAllEft, AllInvoicesOfEftReadyVendors) {
    addEft(100, "1");
    addEft(200, "1");
    books::vendor({.id = 300, .name = "No Eft Gravel"});
    invoice(1, 100, "100.00");
    invoice(2, 100, "40.00");
    invoice(3, 200, "60.00", [] { API.HoldPayment = 1; });
    invoice(4, 300, "10.00");
    invoice(5, 200, "25.00");
    listAll();
    // Invoice 1 by check, invoice 2 by hand check.
    state.CurrentRow = 1;
    readInvoice(1);
    vlmap::SelectInvoiceInFull(state);
    vlmap::HandCheckFlag = vlmap::PayByHand;
    vlmap::HandCheckNumber = "5150";
    vlmap::HandCheckDate = kToday;
    vlmap::HandCheckAccount = "1010";
    state.CurrentRow = 2;
    readInvoice(2);
    vlmap::SelectInvoiceInFull(state);
    listAll();

    user.answer(2, "Select Highlighted or All?")
        .answer(1, "Switch Payment Selection Status?")
        .answer(1, "2 invoices from EFT-Ready vendors were found|and selected for payment by EFT.");
    vlmap::SelectByEft(state);
    EXPECT_THAT(rowsOf(1), ElementsAre("0/3//A/0 100.00 0.00 0.00"));
    EXPECT_THAT(rowsOf(2), ElementsAre("0/1/5150/A/0 40.00 0.00 0.00"));
    EXPECT_THAT(rowsOf(3), IsEmpty());
    EXPECT_THAT(rowsOf(4), IsEmpty());
    EXPECT_THAT(rowsOf(5), ElementsAre("0/3//A/0 25.00 0.00 0.00"));
    EXPECT_EQ(state.EFTSelectMode, 0);
    expectTotalsAreRowSums();

    user.answer(2, "Select Highlighted or All?")
        .answer(2, "Switch Payment Selection Status?")
        .answer(1, "No Invoices Selected");
    vlmap::SelectByEft(state);
}

// Another user holding the payment files for 5 seconds: the command says
// so and writes nothing.
TEST_F(SelectAllEft, PaymentFilesHeldByAnotherUser) {
    invoice(1, 100, "100.00");
    listAll();
    std::atomic<int> stage = 0;
    const std::filesystem::path folder = dir.path();
    std::thread other([&] {
        vlmtest::signOn(folder);
        for (rt::FileBase* f : std::initializer_list<rt::FileBase*>{&API, &APD, &APIP, &APDP}) f->OPEN();
        rt::LOGOUT(1, {API, APD, APIP, APDP});
        stage = 1;
        while (stage != 2) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        rt::ROLLBACK();
        for (rt::FileBase* f : std::initializer_list<rt::FileBase*>{&API, &APD, &APIP, &APDP}) f->CLOSE();
    });
    while (stage != 1) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    user.answer(1, "The payment files are in use by another user.  Nothing was changed; please try again.");
    vlmap::SelectAllInvoices(state);
    stage = 2;
    other.join();
    EXPECT_THAT(rowsOf(1), IsEmpty());
    EXPECT_EQ(pending(1), "0.00");
}

// A Shift+click in the window selects the rows from the one clicked before
// it down to the one it clicks, both included.
TEST_F(SelectAllEft, ShiftClickSelectsTheRangeFromTheRowClickedBefore) {
    invoice(1, 100, "10.00");
    for (uint32_t id : {2u, 3u, 4u}) invoice(id, 200, "20.00");
    user.window("Invoice Payment Selection")
        .click("?BROWSE:1", {.row = 2, .column = 3})
        .click("?BROWSE:1", {.row = 4, .column = 3, .modifiers = rt::keys::Shift})
        .answer(1, "Select for Payment or Handcheck")
        .press("?CLOSE");
    APPaySelect();
    for (uint32_t id : {2u, 3u, 4u}) EXPECT_EQ(pending(id), "20.00") << id;
    EXPECT_EQ(pending(1), "0.00");
}

// A process killed in the middle of Select All leaves the files as they
// were: the next user to meet its lock rolls its transaction back.
TEST_F(SelectAllEft, KilledSelectAllLeavesTheFilesAsBefore) {
    for (uint32_t id = 1; id <= 6; ++id) invoice(id, 100 + 100 * (id % 2), "10.00");
    listAll();
    for (rt::FileBase* f : files()) f->CLOSE();
    vlmtest::closeFileManagers();
    const int code = storetest::inChild([&] {
        for (rt::FileBase* f : files())
            if (f->OPEN() != 0) return 1;
        // Each selection by check reads today once: the fourth reading never ends.
        auto readings = std::make_shared<int>(0);
        rt::setClock([readings] {
            if (++*readings == 4) ::kill(::getpid(), SIGKILL);
            return rt::ClockReading{kToday, rt::TIME(9, 30)};
        });
        vlmap::SelectAllInvoices(state);
        return 0;
    });
    EXPECT_EQ(code, -1) << "Select All was not killed";
    for (rt::FileBase* f : files()) ASSERT_EQ(f->OPEN(), 0);
    ASSERT_TRUE(rt::LOGOUT(5, {API, APD, APIP, APDP}));  // meets the dead selection's lock
    rt::COMMIT();
    for (uint32_t id = 1; id <= 6; ++id) {
        EXPECT_THAT(rowsOf(id), IsEmpty()) << id;
        EXPECT_EQ(pending(id), "0.00") << id;
    }
}

}  // namespace
}  // namespace paytest
