// The check void form: the vendor's check list and its rules, a check laid
// beside its ledger lines, the refusals, the void method a check allows and
// the row saved.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "classlib/requests.h"
#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/store/database.h"
#include "runtime/text.h"
#include "runtime/window/window.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/payment_files.h"
#include "suite/misc/check_books.h"
#include "suite/misc/posting.h"
#include "suite/standin/rows.h"
#include "support/books_audit.h"
#include "support/damaged_rows.h"
#include "void_fixture.h"
#include "vlmap/voids/update_ap_void.h"
#include "vlmap/voids/vendor_checks.h"

namespace voidtest {
namespace {

using checkbooks::June20;
using checkbooks::June30;

constexpr const char* kAdding = "Adding a Voided Check";

std::string listed(const std::vector<vlmap::VendorCheck>& rows) {
    std::string text;
    for (const vlmap::VendorCheck& r : rows)
        text += r.AVQCHECKNO + "/" + r.AVQCHECKINGACCOUNT + "/" + r.AVAMOUNT.toText(2) +
                (r.AVAPIPID ? "/#" + std::to_string(r.AVAPIPID) : "") + " ";
    return text;
}

std::string cells(const rt::ListBox& list, int column) {
    std::string text;
    for (int row = 1; row <= list.rowCount(); ++row) {
        const std::string cell = list.cell(row, column);
        text += rt::CLIP(rt::LEFT(cell, cell.size())) + "|";
    }
    return text;
}

class CheckVoidForm : public VoidTest {
protected:
    void SetUp() override {
        VoidTest::SetUp();
        // A retention invoice and a check with a colon in its number, beside
        // the books' checks, paid in the same run.
        checkbooks::invoice({.id = 9, .vendor = 14, .type = "R", .approved = "200.00", .pending = "200.00"});
        checkbooks::payment({.id = 9, .invoice = 9, .check = "503", .paid = "200.00", .date = June30});
        checkbooks::invoice({.id = 10, .vendor = 14, .approved = "30.00", .pending = "30.00"});
        checkbooks::payment({.id = 10, .invoice = 10, .check = "504:1", .paid = "30.00", .date = June30});
        suitetest::add(GLM, [] { GLM.Account = "100000000012"; });
        checkbooks::invoice({.id = 11, .vendor = 14, .approved = "45.00", .pending = "45.00"});
        checkbooks::payment(
            {.id = 11, .invoice = 11, .check = "505", .account = "100000000012", .paid = "45.00", .date = June30});
        checkbooks::paymentBooks();
        checkbooks::postCheckRun({1, 2, 3, 8, 9, 10, 11});
        checkbooks::markPosting("");
        APVD.CLEAR();
        GLOBALREQUEST = cl::InsertRecord;
    }
    std::string saved() {
        return sql("SELECT VendorID, CheckNumber, CheckDate, NetAmount, VoidMethod, Posted, FiscalPeriod, "
                   "CheckingAccount, VoidReason, PaymentID FROM APVOID");
    }
};

// The list's rules, row by row: one row per number and account, card
// payments each by themselves, the parts of a colon number folded into the
// highest, newest first, checks awaiting their void left out.
TEST_F(CheckVoidForm, TheCheckListFoldsItsRowsByTheirRules) {
    struct Case {
        const char* what;
        std::vector<vlmap::CheckPayment> payments;
        std::vector<vlmap::VoidQueueEntry> awaiting;
        std::string expected;
    };
    const auto pay = [](const char* number, int day, const char* amount, uint32_t id = 0,
                        const char* account = "1000", int32_t journal = 42) {
        return vlmap::CheckPayment{number, rt::DATE(6, day, 2026), rt::Decimal::fromText(amount), id, account,
                                   journal};
    };
    const Case cases[] = {
        {"one check, three invoices", {pay("501", 30, "10.00"), pay("501", 30, "20.00"), pay("501", 30, "30.00")},
         {}, "501/1000/10.00 "},
        {"same number, other account", {pay("501", 30, "10.00"), pay("501", 30, "20.00", 0, "1010")}, {},
         "501/1000/10.00 501/1010/20.00 "},
        {"same number and account, another posting",
         {pay("501", 30, "10.00"), pay("501", 30, "20.00", 0, "1000", 43), pay("501", 30, "30.00")},
         {{12, "501", "1000", 0, 43}}, "501/1000/10.00 "},
        {"card payments", {pay("Card", 20, "40.00", 5, "1500"), pay("Card", 20, "60.00", 6, "1500")}, {},
         "Card/1500/40.00/#5 Card/1500/60.00/#6 "},
        {"colon parts fold into the highest",
         {pay("700", 1, "5.00"), pay("700:1", 1, "6.00"), pay("700:2", 1, "7.00"), pay("700:1", 1, "8.00")}, {},
         "700:2/1000/5.00 "},
        {"a colon number beside a longer one", {pay("70", 2, "1.00"), pay("700", 1, "2.00"), pay("70:1", 3, "3.00")},
         {}, "70:1/1000/1.00 700/1000/2.00 "},
        {"newest first", {pay("1", 1, "1.00"), pay("2", 3, "2.00"), pay("3", 2, "3.00")}, {},
         "2/1000/2.00 3/1000/3.00 1/1000/1.00 "},
        {"awaiting their void", {pay("501", 30, "1.00"), pay("Card", 20, "40.00", 5), pay("Card", 20, "60.00", 6)},
         {{12, "501", "1000", 0}, {12, "Card", "1000", 6}, {14, "Card", "", 0}}, "Card/1000/40.00/#5 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vlmap::VendorCheckList list;
        for (const vlmap::CheckPayment& p : c.payments) list.take(p);
        EXPECT_EQ(listed(list.rows(c.awaiting, 12)), c.expected);
    }
}

TEST_F(CheckVoidForm, ACheckPayingTwoInvoicesIsListedOnceAndSavedWithItsDateAndPeriod) {
    user.window(kAdding)
        .type("?APVD:VendorID", "12")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(rt::CLIP(w.control("?VENDORNAME").text), "Acme Supply");
            EXPECT_EQ(cells(w.control("?AVQCHECKNO").list(), 1), "501|Card|Card|");
            EXPECT_EQ(cells(w.control("?AVQCHECKNO").list(), 3), "980.00|40.00|60.00|");
        })
        .choose("?AVQCHECKNO", "501")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(APVD.NetAmount.value().toText(2), "1480.00");
            EXPECT_EQ(w.control("?NETGLTAMOUNT").text, w.control("?APVD:NetAmount").text);
            EXPECT_EQ(cells(w.control("?LIST3").list(), 2), "INV1|INV2|");
            EXPECT_EQ(cells(w.control("?LIST3").list(), 4), "980.00|500.00|");
            EXPECT_EQ(w.control("?VOIDINVOICEPROMPT").text, "Void Both Check and Invoices");
            EXPECT_EQ(w.control("?BATCHINVOICEPROMPT").text,
                      "Void Check and Invoices and Place Unposted Invoices in Batch");
            EXPECT_FALSE(w.control("?APVD:VoidMethod:Radio1").disabled);
        })
        .type("?APVD:VoidReason", "Lost in the mail")
        .press("?OK");
    UpdateAPVoid();
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
    EXPECT_EQ(saved(), "12|501|" + std::to_string(June30) + "|148000|V|0|6|1000|Lost in the mail|0\n");
}

// A vendor number the entry does not read is told with what it takes, and
// OK stops on it rather than saving a void for no vendor.
TEST_F(CheckVoidForm, AVendorNumberTheEntryDoesNotTakeIsToldAndNoVoidSaved) {
    for (const char* typed : {"12a", "12345678901234567890"}) {
        SCOPED_TRACE(typed);
        const std::string told = "'" + std::string(typed) + "' cannot be taken here.|This field takes a number";
        user.window(kAdding)
            .type("?APVD:VendorID", typed)
            .answer(1, told)
            .press("?OK")
            .answer(1, told)
            .inspect([typed](rt::Window& w) {
                EXPECT_EQ(w.focus(), w.number("?APVD:VendorID"));
                EXPECT_EQ(rt::CLIP(rt::LEFT(w.control("?APVD:VendorID").text, 40)), typed);
            })
            .press("?Cancel");
        GLOBALREQUEST = cl::InsertRecord;
        UpdateAPVoid();
        EXPECT_EQ(GLOBALRESPONSE, cl::RequestCancelled);
        EXPECT_EQ(saved(), "");
    }
    user.window(kAdding)
        .type("?APVD:VendorID", "12a")
        .answer(1, "cannot be taken here")
        .type("?APVD:VendorID", "12")
        .choose("?AVQCHECKNO", "501")
        .type("?APVD:VoidReason", "Torn")
        .press("?OK");
    GLOBALREQUEST = cl::InsertRecord;
    UpdateAPVoid();
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
    EXPECT_EQ(saved(), "12|501|" + std::to_string(June30) + "|148000|V|0|6|1000|Torn|0\n");
}

// A date the entry cannot read is told as a number is, and OK stops on it:
// no void is saved with the date the entry held before.
TEST_F(CheckVoidForm, ADateTheEntryDoesNotTakeIsToldAndNoVoidSaved) {
    const std::string told = "'13/45/2026' cannot be taken here.|This field takes a date written as ";
    user.window(kAdding)
        .type("?APVD:VendorID", "12")
        .choose("?AVQCHECKNO", "501")
        .type("?APVD:VoidReason", "Torn")
        .type("?APVD:CheckDate", "13/45/2026")
        .answer(1, told)
        .press("?OK")
        .answer(1, told)
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.focus(), w.number("?APVD:CheckDate"));
            EXPECT_EQ(rt::CLIP(w.control("?APVD:CheckDate").text), "13/45/2026");
        })
        .press("?Cancel");
    GLOBALREQUEST = cl::InsertRecord;
    UpdateAPVoid();
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCancelled);
    ASSERT_EQ(user.messages().size(), 2u);
    EXPECT_EQ(user.messages().at(0).title, "Date Not Taken");
    EXPECT_EQ(user.messages().at(1).title, "Date Not Taken");
    EXPECT_EQ(saved(), "");
}

// A payment row that cannot be read is no check the vendor never had: the
// form says which file failed and closes, and no void is saved.
TEST_F(CheckVoidForm, APaymentThatCannotBeReadSavesNoVoid) {
    {
        const vlmtest::DamagedColumn damaged(dir.path().string(), "APINVPMT", "AmountPaid", "InvoiceID = 2");
        user.window(kAdding)
            .type("?APVD:VendorID", "12")
            .answer(1, "attempting to access a record from the VOIDCHECKSAPINV file.");
        UpdateAPVoid();
    }
    EXPECT_EQ(user.messages().back().title, "Record Retrieval Error");
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCancelled);
    EXPECT_EQ(saved(), "");
}

// The check's vendor, or an invoice it paid, whose row cannot be read is no
// vendor without a name nor a check that paid less: the form says which
// file failed and closes, and no void is saved.
TEST_F(CheckVoidForm, AVendorOrInvoiceThatCannotBeReadSavesNoVoid) {
    struct Case {
        const char* what;
        std::function<std::unique_ptr<vlmtest::DamagedColumns>()> damage;
        const char* check;  // chosen from the list; none: the failure comes first
        const char* file;
    };
    const std::string folder = dir.path().string();
    const std::vector<Case> cases = {
        {"the vendor's name",
         [&] { return std::make_unique<vlmtest::DamagedColumn>(folder, "APVENDOR", "VendorName", "VendorID = 12"); },
         nullptr, "APVENDOR"},
        {"the second invoice check 501 paid",
         [&] { return std::make_unique<vlmtest::DamagedColumn>(folder, "APINV", "Description", "InvoiceID = 2"); },
         "501", "VOIDMATCHAPINV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            const auto damaged = c.damage();
            APVD.CLEAR();
            GLOBALREQUEST = cl::InsertRecord;
            user.window(kAdding).type("?APVD:VendorID", "12");
            if (c.check) user.choose("?AVQCHECKNO", c.check);
            user.answer(1, std::string("attempting to access a record from the ") + c.file + " file.");
            UpdateAPVoid();
        }
        ASSERT_TRUE(user.finished()) << user.pendingSteps();
        EXPECT_EQ(user.messages().back().title, "Record Retrieval Error");
        EXPECT_EQ(GLOBALRESPONSE, cl::RequestCancelled);
        EXPECT_EQ(saved(), "");
    }
    EXPECT_EQ(vlmtest::auditBooks((dir.path() / rt::kCompanyDatabaseName).string()), "");
}

// Each card payment is voided by itself: its own row and, through its
// payment row, its own ledger line.
TEST_F(CheckVoidForm, ACardPaymentCountsOnlyItsOwnRowAndLine) {
    user.window(kAdding).type("?APVD:VendorID", "12").choose("?AVQCHECKNO", 3).inspect([](rt::Window& w) {
        EXPECT_EQ(APVD.NetAmount.value().toText(2), "60.00");
        EXPECT_EQ(w.control("?LIST").list().rowCount(), 1);
    }).press("?OK");
    UpdateAPVoid();
    EXPECT_EQ(saved(), "12|Card|" + std::to_string(June20) + "|6000|V|0|6|1500||6\n");
}

// The method a check allows: a retention invoice forces 'R' with 'V' and
// 'B' disabled; a colon number hides the method and voids with 'V'; a
// 12-character account is matched whole.
TEST_F(CheckVoidForm, TheCheckDecidesTheMethodsItAllows) {
    struct Case {
        const char* check;
        std::string method;
        bool disabled, hidden;
        const char* net;
    };
    for (const Case& c : {Case{"503", "R", true, false, "200.00"}, Case{"504:1", "V", false, true, "30.00"},
                          Case{"505", "V", false, false, "45.00"}}) {
        SCOPED_TRACE(c.check);
        APVD.CLEAR();
        GLOBALREQUEST = cl::InsertRecord;
        user.window(kAdding).type("?APVD:VendorID", "14").choose("?AVQCHECKNO", c.check).inspect([&](rt::Window& w) {
            EXPECT_EQ(APVD.VoidMethod.str(), c.method);
            EXPECT_EQ(APVD.NetAmount.value().toText(2), c.net);
            EXPECT_EQ(w.control("?APVD:VoidMethod:Radio1").disabled, c.disabled);
            EXPECT_EQ(w.control("?BATCHINVOICEPROMPT").disabled, c.disabled);
            EXPECT_FALSE(w.control("?APVD:VoidMethod:Radio2").disabled);
            EXPECT_EQ(w.control("?APVD:VoidMethod").hidden, c.hidden);
            EXPECT_EQ(w.control("?RESETINVOICEPROMPT").text, "Void Check and Reset Invoice to 'Open'");
        }).press("?Cancel");
        UpdateAPVoid();
    }
    APVD.CLEAR();
    GLOBALREQUEST = cl::InsertRecord;
    user.window(kAdding).type("?APVD:VendorID", "14").choose("?AVQCHECKNO", "505").press("?OK");
    UpdateAPVoid();
    EXPECT_EQ(sql("SELECT CheckingAccount FROM APVOID"), "100000000012\n");
}

// A voided card payment and its reversal are offered no more; a second
// check that took a number already posted is offered beside the first and
// voided alone.
TEST_F(CheckVoidForm, VoidedPaymentsAreLeftOutAndChecksOfOneNumberKeptApart) {
    addVoid({.check = "Card", .method = "R", .net = "60.00", .account = "1500", .payment = 6, .date = June20});
    checkbooks::markPosting("Accounts Payable Invoice Voids");
    DECIMALVARIABLE = 0;
    POSTTYPE = 10;
    POSTINGCONTROL();
    ASSERT_EQ(POSTTYPE, suite::PostingDone);
    checkbooks::invoice({.id = 20, .vendor = 12, .approved = "70.00", .pending = "70.00"});
    checkbooks::payment({.id = 20, .invoice = 20, .check = "501", .paid = "70.00", .date = June30});
    checkbooks::postCheckRun({20});
    checkbooks::markPosting("");
    APVD.CLEAR();
    GLOBALREQUEST = cl::InsertRecord;
    user.window(kAdding)
        .type("?APVD:VendorID", "12")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(cells(w.control("?AVQCHECKNO").list(), 1), "501|501|Card|");
            EXPECT_EQ(cells(w.control("?AVQCHECKNO").list(), 3), "980.00|70.00|40.00|");
        })
        .choose("?AVQCHECKNO", 2)
        .inspect([](rt::Window& w) {
            EXPECT_EQ(APVD.NetAmount.value().toText(2), "70.00");
            EXPECT_EQ(w.control("?NETGLTAMOUNT").text, w.control("?APVD:NetAmount").text);
            EXPECT_EQ(cells(w.control("?LIST3").list(), 2), "INV20|");
        })
        .choose("?APVD:VoidMethod", 2)  // the invoice open again
        .press("?OK");
    UpdateAPVoid();
    EXPECT_EQ(sql("SELECT CheckNumber, NetAmount, JournalNo FROM APVOID WHERE Posted = 0"), "501|7000|44\n");
    checkbooks::markPosting("Accounts Payable Invoice Voids");
    POSTTYPE = 10;
    POSTINGCONTROL();
    ASSERT_EQ(POSTTYPE, suite::PostingDone);
    EXPECT_EQ(sql("SELECT InvoiceID, PayStatusFlag FROM APINV WHERE InvoiceID IN (1, 2, 20) ORDER BY InvoiceID"),
              "1|P\n2|P\n20|O\n");
    EXPECT_EQ(vlmtest::auditBooks((dir.path() / rt::kCompanyDatabaseName).string()), "");
}

// A check whose two sides differ, or that has no detail on the date given,
// is refused and forgotten; OK without a check stays on the form.
TEST_F(CheckVoidForm, ACheckThatCannotBeVoidedIsRefused) {
    ASSERT_EQ(APIP.OPEN(), 0);
    APIP.RecordID = 3;
    ASSERT_EQ(APIP.GET(APIP.key("KEYRECORDID")), 0);
    APIP.AmountPaid = rt::Decimal::fromText("90.00");
    ASSERT_EQ(APIP.PUT(), 0);
    APIP.CLOSE();
    user.window(kAdding)
        .type("?APVD:VendorID", "14")
        .choose("?AVQCHECKNO", "502")
        .answer(1, "The amount stored in the General Ledger for this check |number is $100.00.  The amount stored "
                   "in the |Accounts Payable History File is $90.00.||Since these amounts do not match, this check "
                   "CANNOT be|automatically voided by the system.")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(APVD.CheckNumber.str(), "");
            EXPECT_EQ(w.control("?LIST3").list().rowCount(), 0);
            EXPECT_EQ(w.control("?LIST").list().rowCount(), 0);
        })
        .type("?APVD:CheckDate", "6/29/2026")
        .choose("?AVQCHECKNO", "503")
        .answer(1, "No detail has been found for check number 503 dated 6/29/26.|Please enter another check number.")
        .press("?OK")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.control("?AVQCHECKNO").number(), w.focus()); })
        .press("?Cancel");
    UpdateAPVoid();
    EXPECT_EQ(user.messages().at(0).title, "Auto Void Not Available!");
    EXPECT_EQ(user.messages().at(1).title, "No Check Detail Found!");
    EXPECT_EQ(sql("SELECT COUNT(*) FROM APVOID"), "0\n");
}

// Another vendor drops the check chosen for the first, its totals and lists.
TEST_F(CheckVoidForm, AnotherVendorDropsTheChosenCheck) {
    user.window(kAdding)
        .type("?APVD:VendorID", "12")
        .choose("?AVQCHECKNO", "501")
        .type("?APVD:VendorID", "14")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(APVD.CheckNumber.str(), "");
            EXPECT_TRUE(APVD.NetAmount.value().isZero());
            EXPECT_EQ(w.control("?LIST3").list().rowCount(), 0);
            EXPECT_EQ(w.control("?AVQCHECKNO").list().selected, 0);
            EXPECT_EQ(cells(w.control("?AVQCHECKNO").list(), 1), "503|504:1|505|502|12|H77|");
        })
        .press("?OK")
        .press("?Cancel");
    UpdateAPVoid();
    EXPECT_EQ(sql("SELECT COUNT(*) FROM APVOID"), "0\n");
}

}  // namespace
}  // namespace voidtest
