// ChangePayments and UpdatePaymentDistribution through the scripted user:
// the spreads over a trade invoice's lines, the rows formed at OK (jobs,
// co-payees, discount shares, retention), the pay types, and what Cancel
// puts back; the payment files are checked after every case.

#include "vlmap/payments/change_payments.h"

#include <barrier>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include "classlib/requests.h"
#include "pay_change_fixture.h"
#include "runtime/store/transaction.h"
#include "runtime/text.h"
#include "runtime/window/window.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/payment_files.h"
#include "suite/standin/rows.h"
#include "support/sign_on.h"
#include "vlmap/payments/change_payments_rows.h"
#include "vlmap/payments/change_payments_spread.h"
#include "vlmap/payments/payment_distribution.h"
#include "vlmap/payments/payment_values.h"
#include "vlmap/payments/services.h"

namespace paychange {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kWindow = "Update Pending Payments";
const auto dec = rt::Decimal::fromText;

std::vector<std::string> texts(const std::vector<std::optional<rt::Decimal>>& shares) {
    std::vector<std::string> out;
    for (const auto& s : shares) out.push_back(s ? s->toText(2) : "-");
    return out;
}

// A cell of the line list without the blanks of its picture.
std::string cell(rt::Window& w, int row, int column) {
    const std::string shown = w.control("?List").list().cell(row, column);
    const std::size_t first = shown.find_first_not_of(' ');
    return first == std::string::npos ? "" : shown.substr(first, shown.find_last_not_of(' ') - first + 1);
}

std::vector<rt::Decimal> decs(std::initializer_list<const char*> values) {
    std::vector<rt::Decimal> out;
    for (const char* v : values) out.push_back(dec(v));
    return out;
}

class ChangePayments : public PayChange {
protected:
    static std::vector<std::string> pendingOfLines(uint32_t invoice) {
        std::vector<std::string> out;
        for (const APDETAILRecord& line : storedLines(invoice))
            out.push_back(text(line.PendingPayments) + "/" + std::to_string(line.CoPayee));
        return out;
    }
    // "job:copayee paid discount retention type number" of each row.
    static std::vector<std::string> rowsOf(uint32_t invoice) {
        std::vector<std::string> out;
        for (const APINVPMTRecord& r : storedRows(invoice))
            out.push_back(r.JobID.str() + ":" + std::to_string(r.CoPayee) + " " + text(r.AmountPaid) + " " +
                          text(r.Discount) + " " + text(r.RetentionPaid) + " " + std::to_string(r.HandCheck) + " " +
                          r.CheckNumber.str());
        return out;
    }
    static void run(uint32_t invoice) { runOn(invoice, ::ChangePayments); }
    // Trade invoice 1 with lines of 300.00 and 100.00 in job J1, 10.00 of
    // the first selected.
    static void partlySelectedInvoice() {
        addInvoice(1, "T", "400.00", [] { API.PendingPayments = dec("10.00"); });
        addLine(1, 11, "J1", "300.00", "0", "10.00");
        addLine(1, 12, "J1", "100.00");
        addPendingRow(1, "10.00", "J1", 0, {{11, "10.00"}});
    }
    // The subcontract invoice 1 paid in full by the hand payment given.
    static void storeHandPayment(const std::string& number, rt::Date date) {
        thread_local std::string pendingNumber;
        thread_local rt::Date pendingDate;
        pendingNumber = number;
        pendingDate = date;
        runOn(1, [] {
            for (rt::FileBase* file : std::initializer_list<rt::FileBase*>{&APD, &APIP, &APDP}) file->OPEN();
            EXPECT_TRUE(vlmap::StoreChangedPayment({.amount = dec("500.00"), .discount = {}, .retention = {},
                                                    .payType = uint8_t(pendingNumber == "Card" ? 2 : 1),
                                                    .hand = {pendingNumber, pendingDate, "1010"}}));
            for (rt::FileBase* file : std::initializer_list<rt::FileBase*>{&APD, &APIP, &APDP}) file->CLOSE();
        });
    }
};

TEST_F(ChangePayments, SpreadsShareByUnpaidAmountsAndTheLastTakesTheRest) {
    using vlmap::SpreadOver;
    struct Case {
        const char* name;
        const char* amount;
        std::vector<rt::Decimal> unpaid;
        SpreadOver over;
        std::optional<rt::Decimal> base;
        std::vector<std::string> shares;
    } cases[] = {
        {"150/50", "200.00", decs({"300.00", "100.00"}), SpreadOver::PositiveLines, {}, {"150.00", "50.00"}},
        {"thirds", "100.00", decs({"50", "50", "50"}), SpreadOver::PositiveLines, {}, {"33.33", "33.33", "33.34"}},
        {"paid line kept", "80.00", decs({"60", "0", "20"}), SpreadOver::OpenLines, {}, {"60.00", "-", "20.00"}},
        {"credit line shares", "80.00", decs({"100", "-20"}), SpreadOver::OpenLines, {}, {"100.00", "-20.00"}},
        {"credit line keeps", "80.00", decs({"100", "-20"}), SpreadOver::PositiveLines, {}, {"80.00", "-"}},
        {"sum 0", "50.00", decs({"100", "-100"}), SpreadOver::OpenLines, {}, {"0.00", "0.00"}},
        {"given base", "100.00", decs({"100", "100", "-100"}), SpreadOver::PositiveLines, dec("100"),
         {"100.00", "0.00", "-"}},
        {"base 0", "100.00", decs({"100", "-100"}), SpreadOver::PositiveLines, dec("0"), {"0.00", "-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(texts(vlmap::SpreadByUnpaid(dec(c.amount), c.unpaid, c.over, c.base)), c.shares);
    }
    struct Discount {
        const char* discount;
        std::vector<rt::Decimal> pending;
        std::vector<std::string> shares;
    } discounts[] = {
        {"10.00", decs({"100", "100", "100"}), {"3.33", "3.33", "3.34"}},
        {"10.00", decs({"50", "0", "50"}), {"5.00", "0.00", "5.00"}},
        {"10.00", decs({"100", "-100"}), {"0.00", "10.00"}},
        {"0", decs({"100"}), {"0.00"}},
    };
    for (const Discount& d : discounts) {
        std::vector<std::string> shares;
        for (const rt::Decimal& s : vlmap::DiscountShares(dec(d.discount), d.pending)) shares.push_back(s.toText(2));
        EXPECT_EQ(shares, d.shares);
    }
}

// A partial payment of a trade invoice with lines of 300.00 and 100.00:
// 100.00 goes to the line whose unpaid amount it is, 200.00 is spread
// 150.00/50.00; OK writes one row for the job with both shares.
TEST_F(ChangePayments, APartialPaymentIsSpreadOverTheLines) {
    partlySelectedInvoice();
    user.window(kWindow)
        .inspect([](rt::Window& w) {
            EXPECT_FALSE(w.control("?PayInFull").checked);
            EXPECT_TRUE(w.control("?AmountToBePaid").enabled());
            EXPECT_TRUE(w.control("?List").enabled());
        })
        .type("?AmountToBePaid", "100.00")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(cell(w, 1, 4), "0.00");
            EXPECT_EQ(cell(w, 2, 4), "100.00");
        })
        .type("?AmountToBePaid", "200.00")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(cell(w, 1, 4), "150.00");
            EXPECT_EQ(cell(w, 2, 4), "50.00");
            EXPECT_EQ(cell(w, 1, 5), "None");
        })
        .press("?OK");
    run(1);
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
    EXPECT_EQ(text(API.PendingPayments), "200.00");
    EXPECT_EQ(text(storedInvoice(1).PendingPayments), "200.00");
    EXPECT_THAT(pendingOfLines(1), ElementsAre("150.00/0", "50.00/0"));
    const std::vector<APINVPMTRecord> rows = storedRows(1);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rowsOf(1), std::vector<std::string>{"J1:0 200.00 0.00 0.00 0 "});
    EXPECT_THAT(sharesOf(rows[0].RecordID), ElementsAre("11:150.00", "12:50.00"));
}

// Pay in full over three jobs with a discount of 10.00: the discount is
// shared 3.33/3.33/3.34 and moved from each row's amount.
TEST_F(ChangePayments, ThePayInFullDiscountIsSharedOverTheJobsRows) {
    addInvoice(1, "T", "300.00", [] {
        API.Discount = dec("10.00");
        API.DiscountExpires = kToday + 5;
    });
    addLine(1, 11, "J1", "100.00");
    addLine(1, 12, "J2", "100.00");
    addLine(1, 13, "J3", "100.00");
    user.window(kWindow)
        .inspect([](rt::Window& w) {
            EXPECT_TRUE(w.control("?PayInFull").checked);
            EXPECT_FALSE(w.control("?AmountToBePaid").enabled());
            EXPECT_FALSE(w.control("?List").enabled());
            EXPECT_EQ(w.control("?DiscountToBeTaken").text.find("10.00") != std::string::npos, true);
        })
        .press("?OK");
    run(1);
    EXPECT_EQ(rowsOf(1), (std::vector<std::string>{"J1:0 96.67 3.33 0.00 0 ", "J2:0 96.67 3.33 0.00 0 ",
                                                   "J3:0 96.66 3.34 0.00 0 "}));
    EXPECT_EQ(text(API.PendingPayments), "290.00");
    EXPECT_EQ(text(API.DiscountToBePosted), "10.00");
}

// "Pay In Full" pays what is open: the approved amount less retention,
// payments and the discount already taken.
TEST_F(ChangePayments, PayInFullLeavesOutTheDiscountTaken) {
    audit_.faultedOnPurpose();  // paid and discount taken set by hand, without the rows that paid them
    addInvoice(1, "S", "500.00", [] {
        API.Retention = dec("50.00");
        API.Payments = dec("100.00");
        API.DiscountTaken = dec("5.00");
        API.PendingPayments = dec("20.00");
    });
    addPendingRow(1, "20.00", "", 0, {});
    user.window(kWindow)
        .inspect([](rt::Window& w) { EXPECT_FALSE(w.control("?PayInFull").checked); })
        .press("?PayInFull")
        .press("?OK");
    run(1);
    EXPECT_EQ(rowsOf(1), std::vector<std::string>{":0 345.00 0.00 0.00 0 "});
}

// "Pay In Full" on a trade invoice with a credit line: each line pays what
// it has open, the credit line too, so the lines, the invoice and its
// payment row all say 200.00.
TEST_F(ChangePayments, PayInFullWithACreditLineAddsUp) {
    addInvoice(1, "T", "200.00", [] { API.PendingPayments = dec("50.00"); });
    addLine(1, 11, "J1", "300.00", "0", "50.00");
    addLine(1, 12, "J1", "-100.00", "0", "0");
    addPendingRow(1, "50.00", "J1", 0, {{11, "50.00"}});
    user.window(kWindow)
        .inspect([](rt::Window& w) { EXPECT_FALSE(w.control("?PayInFull").checked); })
        .press("?PayInFull")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(cell(w, 1, 4), "300.00");
            EXPECT_EQ(cell(w, 2, 4), "-100.00");
        })
        .press("?OK");
    run(1);
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
    EXPECT_EQ(text(API.PendingPayments), "200.00");
    EXPECT_THAT(pendingOfLines(1), ElementsAre("300.00/0", "-100.00/0"));
    EXPECT_EQ(rowsOf(1), std::vector<std::string>{"J1:0 200.00 0.00 0.00 0 "});
    EXPECT_THAT(vlmap::PaymentProblems(), IsEmpty());
}

// Rows by job and co-payee: a second co-payee on a job line makes a row of
// its own, and lines that are not job lines share a row with a blank job.
TEST_F(ChangePayments, RowsAreFormedByJobAndCoPayee) {
    addInvoice(1, "T", "400.00", [] { API.PendingPayments = dec("399.00"); });
    addLine(1, 11, "J1", "100.00", "0", "100.00");
    addLine(1, 12, "J1", "100.00", "0", "100.00", 7);
    addLine(1, 13, "J1", "100.00", "0", "100.00", 0, "G/L Account");
    addLine(1, 14, "J1", "100.00", "0", "99.00");
    user.window(kWindow).press("?OK");
    run(1);
    EXPECT_EQ(rowsOf(1), (std::vector<std::string>{"J1:0 199.00 0.00 0.00 0 ", "J1:7 100.00 0.00 0.00 0 ",
                                                   ":0 100.00 0.00 0.00 0 "}));
    const std::vector<APINVPMTRecord> rows = storedRows(1);
    EXPECT_THAT(sharesOf(rows[0].RecordID), ElementsAre("11:100.00", "14:99.00"));

    // The distribute button spreads by unpaid amounts and asks about the
    // other co-payee: "&Keep" leaves it, "&Override" gives every line the
    // pending one.
    for (int answer : {2, 1}) {
        SCOPED_TRACE(answer);
        const char* coPayee = answer == 1 ? "None" : "First Bank";
        user.window(kWindow)
            .type("?AmountToBePaid", "200.00")
            .answer(answer, "Override")
            .inspect([&](rt::Window& w) { EXPECT_EQ(cell(w, 2, 5), coPayee); })
            .press("?Distribute");
        if (answer == 2) user.answer(answer, "Override");  // asked again while another co-payee stays
        user.inspect([&](rt::Window& w) {
                EXPECT_EQ(cell(w, 2, 4), "50.00");
                EXPECT_EQ(cell(w, 2, 5), coPayee);
            })
            .press("?Cancel");
        run(1);
        EXPECT_THAT(pendingOfLines(1), ElementsAre("100.00/0", "100.00/7", "100.00/0", "99.00/0"));
    }
    user.window(kWindow)
        .type("?AmountToBePaid", "200.00")
        .answer(1, "Override")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(cell(w, 2, 4), "50.00");
            EXPECT_EQ(cell(w, 2, 5), "None");
        })
        .press("?OK");
    run(1);
    EXPECT_THAT(pendingOfLines(1), ElementsAre("50.00/0", "50.00/0", "50.00/0", "50.00/0"));
    EXPECT_EQ(rowsOf(1), (std::vector<std::string>{"J1:0 150.00 0.00 0.00 0 ", ":0 50.00 0.00 0.00 0 "}));
}

// Cancel, and closing the window, put the lines back as they were; the
// invoice and its rows are untouched.
TEST_F(ChangePayments, CancelPutsTheLinesBack) {
    struct Case {
        const char* name;
        std::function<void()> script;
    };
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "cancel" : "close");
        ASSERT_EQ(API.OPEN(), 0);
        API.EMPTY();
        API.CLOSE();
        ASSERT_EQ(APD.OPEN(), 0);
        APD.EMPTY();
        APD.CLOSE();
        addInvoice(1, "T", "400.00", [] { API.PendingPayments = dec("40.00"); });
        addLine(1, 11, "J1", "300.00", "0", "30.00", 7);
        addLine(1, 12, "J1", "100.00", "0", "10.00", 7);
        ASSERT_EQ(APIP.OPEN(), 0);
        ASSERT_EQ(APIP.EMPTY(), 0);
        APIP.CLOSE();
        ASSERT_EQ(APDP.OPEN(), 0);
        ASSERT_EQ(APDP.EMPTY(), 0);
        APDP.CLOSE();
        addPendingRow(1, "40.00", "J1", 7, {{11, "30.00"}, {12, "10.00"}});
        user.window(kWindow)
            .press("?PayInFull")
            .inspect([](rt::Window& w) { EXPECT_EQ(cell(w, 1, 4), "300.00"); })
            .press("?PayInFull")
            .type("?AmountToBePaid", "200.00")
            .answer(2, "Override")
            .inspect([](rt::Window& w) { EXPECT_EQ(cell(w, 2, 4), "50.00"); });
        if (way == 0)
            user.press("?Cancel");
        else
            user.close();
        run(1);
        EXPECT_EQ(GLOBALRESPONSE, cl::RequestCancelled);
        EXPECT_THAT(pendingOfLines(1), ElementsAre("30.00/7", "10.00/7"));
        EXPECT_EQ(text(API.PendingPayments), "40.00");
        EXPECT_EQ(rowsOf(1), std::vector<std::string>{"J1:7 40.00 0.00 0.00 0 "});
        EXPECT_THAT(vlmap::PaymentProblems(), IsEmpty());
    }
}

// A co-payee must fit a row's 16 bits: 65536 is refused and the lines keep
// theirs; 7 goes to every line.
TEST_F(ChangePayments, ACoPayeeAbove65535IsRefused) {
    addInvoice(1, "T", "400.00");
    addLine(1, 11, "J1", "300.00");
    addLine(1, 12, "J1", "100.00");
    user.window(kWindow)
        .press("?CoPayeeFlag")
        .type("?PendingCoPayee", "65536")
        .answer(1, "at most 65535")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.focus(), w.number("?PendingCoPayee"));
            EXPECT_EQ(cell(w, 1, 5), "None");
        })
        .type("?PendingCoPayee", "7")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(cell(w, 1, 5), "First Bank");
            EXPECT_EQ(w.control("?PendingCoPayeeName").text.find("First Bank") != std::string::npos, true);
        })
        .press("?OK");
    run(1);
    EXPECT_EQ(API.PendingCoPayee, 7);
    EXPECT_EQ(rowsOf(1), std::vector<std::string>{"J1:7 400.00 0.00 0.00 0 "});
}

// A line's own form takes any amount and a co-payee that fits: 65536 is
// refused there too, 7 is shown by name and reaches the list.
TEST_F(ChangePayments, TheLineFormRefusesACoPayeeAbove65535) {
    partlySelectedInvoice();
    user.window(kWindow)
        .press("?PayHighlighted")
        .window("Distributing Payment Detail")
        .type("?APD:CoPayee", "65536")
        .answer(1, "at most 65535")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.focus(), w.number("?APD:CoPayee")); })
        .type("?APD:CoPayee", "7")
        .inspect([](rt::Window& w) { EXPECT_NE(w.control("?CoPayeeName").text.find("First Bank"), std::string::npos); })
        .press("?OK")
        .window(kWindow)
        .inspect([](rt::Window& w) {
            EXPECT_EQ(cell(w, 1, 4), "10.00");
            EXPECT_EQ(cell(w, 1, 5), "First Bank");
        })
        .press("?OK");
    run(1);
    EXPECT_EQ(rowsOf(1), std::vector<std::string>{"J1:7 10.00 0.00 0.00 0 "});
}

// The line form by request: a view shows "View Record" and OK only closes
// it; an insert or a delete is refused before any window opens.
TEST_F(ChangePayments, TheLineFormOnlyChangesALine) {
    addInvoice(1, "T", "100.00");
    addLine(1, 11, "J1", "100.00", "0", "0", 7);
    struct Case {
        int request;
        const char* refusal;
    } cases[] = {{cl::ViewRecord, nullptr}, {cl::InsertRecord, "Insert Not Allowed"},
                 {cl::DeleteRecord, "Delete Not Allowed"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        if (c.refusal)
            user.answer(1, c.refusal);
        else
            user.window("View Record")
                .inspect([](rt::Window& w) { EXPECT_NE(w.control("?CoPayeeName").text.find("First Bank"), std::string::npos); })
                .press("?OK");
        ASSERT_EQ(Access.APDETAIL.Open(), cl::Level::Benign);
        APD.DetailID = 11;
        ASSERT_EQ(APD.GET(APD.key("KEYDETAILID")), 0);
        GLOBALREQUEST = uint8_t(c.request);
        UpdatePaymentDistribution();
        Access.APDETAIL.Close();
        EXPECT_EQ(GLOBALRESPONSE, cl::RequestCancelled);
        EXPECT_THAT(pendingOfLines(1), ElementsAre("0.00/7"));
    }
}

// Files another user holds in a transaction for more than 5 seconds: OK
// says so and writes nothing; the window stays for Cancel.
TEST_F(ChangePayments, FilesHeldElsewhereWriteNothing) {
    partlySelectedInvoice();
    std::barrier held(2), release(2);
    std::thread other([&] {
        EXPECT_EQ(APIP.OPEN(), 0);
        EXPECT_TRUE(rt::LOGOUT(5, {APIP}));
        held.arrive_and_wait();
        release.arrive_and_wait();
        rt::ROLLBACK();
        APIP.CLOSE();
    });
    held.arrive_and_wait();
    user.window(kWindow)
        .type("?AmountToBePaid", "200.00")
        .press("?OK")
        .answer(1, "Payment Files In Use")
        .press("?Cancel");
    run(1);
    release.arrive_and_wait();
    other.join();
    EXPECT_EQ(text(storedInvoice(1).PendingPayments), "10.00");
    EXPECT_THAT(pendingOfLines(1), ElementsAre("10.00/0", "0.00/0"));
    EXPECT_EQ(rowsOf(1), std::vector<std::string>{"J1:0 10.00 0.00 0.00 0 "});
}

// A hand-check number already posted on the account is questioned as the
// invoice forms question it; reopening with the number kept asks no more.
TEST_F(ChangePayments, AHandCheckNumberAlreadyPostedIsQuestioned) {
    audit_.faultedOnPurpose();  // a posted row of an invoice not in the file
    addInvoice(1, "S", "500.00");
    suitetest::add(APIP, [] {
        APIP.InvoiceID = 90;
        APIP.CheckNumber = "7001";
        APIP.CheckingAccount = "1010";
        APIP.Posted = 1;
    });
    user.window(kWindow)
        .choose("?HandCheckFlag", 2)
        .type("?PendingHandcheck", "7001")
        .press("?OK")
        .answer(1, "Check number 7001 has already been posted.|Are you sure you want to use this check number?")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.focus(), w.number("?PendingHandcheck"));
            EXPECT_EQ(rt::CLIP(w.control("?PendingHandcheck").text), "");
        })
        .type("?PendingHandcheck", "7001")
        .press("?OK")
        .answer(2, "has already been posted");
    run(1);
    EXPECT_EQ(API.PendingHandCheck.str(), "7001");
    user.window(kWindow).press("?OK");
    run(1);
    EXPECT_EQ(user.messages().size(), 2u);
    EXPECT_EQ(API.PendingHandCheck.str(), "7001");
}

// The pay types: a hand check needs its number (12 characters at most),
// date and account; EFT blanks them; a card carries "Card". Reopening a
// hand payment keeps its date, or dates it today when it had none.
TEST_F(ChangePayments, PayTypesAndTheirHandPayment) {
    addInvoice(1, "S", "500.00", [] { API.JobID = "J9"; });
    user.window(kWindow)
        .choose("?HandCheckFlag", 2)
        .inspect([](rt::Window& w) {
            EXPECT_TRUE(w.control("?PendingHandcheck").enabled());
            EXPECT_EQ(w.control("?PendingCheckingAccount").text.find("1010") != std::string::npos, true);
        })
        .type("?PendingHandcheck", "1234567890123")
        .press("?OK")
        .answer(1, "Check Number Too Long")
        .type("?PendingHandcheck", "123456789012")
        .press("?OK");
    run(1);
    EXPECT_EQ(API.PendingHandCheck.str(), "123456789012");
    EXPECT_EQ(API.PendingHandCheckDate, kToday);
    EXPECT_EQ(rowsOf(1), std::vector<std::string>{"J9:0 500.00 0.00 0.00 1 123456789012"});

    struct Case {
        const char* name;
        const char* number;
        rt::Date date;
        int radio;
        rt::Date kept;
        const char* row;
    } cases[] = {
        {"hand kept", "1001", kToday - 30, 0, kToday - 30, "J9:0 500.00 0.00 0.00 1 1001"},
        {"hand undated", "1001", 0, 0, kToday, "J9:0 500.00 0.00 0.00 1 1001"},
        {"card", "Card", kToday - 3, 0, kToday - 3, "J9:0 500.00 0.00 0.00 1 Card"},
        {"EFT", "1001", kToday - 30, 4, 0, "J9:0 500.00 0.00 0.00 3 "},
        {"check", "1001", kToday - 30, 1, 0, "J9:0 500.00 0.00 0.00 0 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeHandPayment(c.number, c.date);
        user.window(kWindow);
        if (c.radio) user.choose("?HandCheckFlag", c.radio);
        user.press("?OK");
        run(1);
        EXPECT_EQ(API.PendingHandCheckDate, c.kept);
        EXPECT_EQ(rowsOf(1), std::vector<std::string>{c.row});
        if (c.radio) {
            EXPECT_EQ(API.PendingHandCheck.str(), "");
        }
    }
}

// A trade invoice's lines must add up to the amount outside pay in full: a
// line changed to 25.00 in its own form does not match 10.00, and Cancel
// puts it back.
TEST_F(ChangePayments, UnreconciledLinesAreRefused) {
    partlySelectedInvoice();
    user.window(kWindow)
        .press("?PayHighlighted")
        .window("Distributing Payment Detail")
        .type("?APD:PendingPayments", "25.00")
        .press("?OK")
        .window(kWindow)
        .press("?OK")
        .answer(1, "Amount Reconciled to Line Items: $25.00")
        .press("?Cancel");
    run(1);
    EXPECT_THAT(pendingOfLines(1), ElementsAre("10.00/0", "0.00/0"));
}

// What an entry refuses is told with what it takes, and OK stops on it: a
// figure "Amount to be Paid" does not read is never stored as the 250.00 it
// held before, and a hand check's blank number, date or account is named.
TEST_F(ChangePayments, WhatAnEntryRefusesIsToldAndNeverStoredAsAnother) {
    addInvoice(1, "S", "500.00", [] { API.PendingPayments = dec("250.00"); });
    addPendingRow(1, "250.00", "", 0, {});
    const std::string takes =
        "|This field takes a number from -99,999,999.99 to 999,999,999.99 with at most 2 decimal places.";
    struct Figure {
        const char* typed;
        const char* then;
    } figures[] = {{"12a", "200.00"}, {"12345678901234567890", "150.00"}};
    for (const Figure& f : figures) {
        SCOPED_TRACE(f.typed);
        const std::string told = "'" + std::string(f.typed) + "' cannot be taken here." + takes;
        user.window(kWindow)
            .type("?AmountToBePaid", f.typed)
            .answer(1, told)
            .press("?OK")
            .answer(1, told)
            .inspect([&f](rt::Window& w) {
                EXPECT_EQ(w.focus(), w.number("?AmountToBePaid"));
                EXPECT_EQ(rt::CLIP(w.control("?AmountToBePaid").text), f.typed);
            })
            .type("?AmountToBePaid", f.then)
            .press("?OK");
        run(1);
        EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
        EXPECT_EQ(text(API.PendingPayments), f.then);
        EXPECT_EQ(rowsOf(1), std::vector<std::string>{":0 " + std::string(f.then) + " 0.00 0.00 0 "});
    }
    struct Blank {
        const char* use;
        const char* told;
    } blanks[] = {
        {"?PendingHandcheck", "Check Number is needed before this can be saved.|This field takes the number written "
                              "on the check."},
        {"?PendingHandCheckDate", "Check Date is needed before this can be saved.|This field takes the date of the "
                                  "payment."},
        {"?PendingCheckingAccount", "Checking Account is needed before this can be saved.|This field takes the "
                                    "general ledger account that pays."},
    };
    for (const Blank& b : blanks) {
        SCOPED_TRACE(b.use);
        user.window(kWindow)
            .choose("?HandCheckFlag", 2)
            .type("?PendingHandcheck", "5001")
            .type(b.use, "")
            .press("?OK")
            .answer(1, b.told)
            .inspect([&b](rt::Window& w) { EXPECT_EQ(w.focus(), w.number(b.use)); })
            .press("?Cancel");
        run(1);
        EXPECT_EQ(GLOBALRESPONSE, cl::RequestCancelled);
        EXPECT_EQ(rowsOf(1), std::vector<std::string>{":0 150.00 0.00 0.00 0 "});
    }
}

}  // namespace
}  // namespace paychange
