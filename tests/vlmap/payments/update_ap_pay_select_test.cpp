// UpdateAPPaySelect through the scripted user: the pending-total checks of
// OK and Cancel for both signs of invoice, the pending payment changed from
// the form and saved with it, the hold, the remit-to lines and their
// change, the discount's colours and the unsigned-contract warning.

#include "vlmap/payments/update_ap_pay_select.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "classlib/requests.h"
#include "pay_change_fixture.h"
#include "runtime/window/appearance.h"
#include "runtime/window/window.h"
#include "suite/data/call_log.h"
#include "suite/data/globals.h"
#include "suite/data/jc_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/payments/payment_values.h"

namespace paychange {
namespace {

using ::testing::ElementsAre;

constexpr const char* kForm = "Selecting an Invoice for Payment";
const auto dec = rt::Decimal::fromText;

class PaySelectOptions : public PayChange {
protected:
    static void run(uint32_t invoice) {
        GLOBALREQUEST = uint8_t(cl::ChangeRecord);
        runOn(invoice, ::UpdateAPPaySelect);
    }
    static std::string shown(rt::Window& w, const char* use) {
        const std::string text = w.control(use).text;
        const std::size_t first = text.find_first_not_of(' ');
        return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
    }
};

// S = pending + discount + paid against the approved amount A: above A (or
// below a negative A) is refused by OK and by Cancel alike; A of 0 passes.
TEST_F(PaySelectOptions, PendingTotalsBeyondTheInvoiceAreRefused) {
    audit_.faultedOnPurpose();  // paid amounts set by hand, without the rows that paid them
    struct Case {
        const char* name;
        const char* approved;
        const char* pending;
        const char* paid;
        const char* refusal;  // OK's text; none: both buttons pass
    } cases[] = {
        {"within", "100.00", "60.00", "40.00", nullptr},
        {"above", "100.00", "60.01", "40.00",
         "You are attempting to save pending payments of $60.01. This |figure is higher than the remaining invoice "
         "amount of $60.00.||Please reduce the amount of your pending payments to be no more than |$60.00."},
        {"credit within", "-100.00", "-50.00", "0", nullptr},
        {"credit nothing selected", "-100.00", "0", "0", nullptr},
        {"credit beyond", "-100.00", "-150.00", "0", "pending payments of $-150.00"},
        {"zero invoice", "0", "25.00", "0", nullptr},
    };
    uint32_t id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        addInvoice(++id, "S", c.approved, [&] {
            API.PendingPayments = dec(c.pending);
            API.Payments = dec(c.paid);
        });
        if (!dec(c.pending).isZero()) addPendingRow(id, c.pending, "", 0, {});
        for (const char* button : {"?OK", "?Cancel"}) {
            user.window(kForm).press(button);
            if (c.refusal) {
                user.answer(1, button == std::string("?OK") ? c.refusal : "Your pending payments are higher")
                    .inspect([](rt::Window& w) { EXPECT_EQ(w.title, kForm); })
                    .close();
            }
            run(id);
            EXPECT_EQ(GLOBALRESPONSE, !c.refusal && button == std::string("?OK") ? cl::RequestCompleted
                                                                                  : cl::RequestCancelled);
        }
    }
}

// The pending payment changed from the form is on file with its rows at
// once; the form's OK then saves its own edits over it without a message,
// and its Cancel leaves them unwritten. A held invoice is not changed.
TEST_F(PaySelectOptions, TheChangedPendingPaymentIsSavedWithTheForm) {
    uint32_t id = 0;
    for (const char* button : {"?OK", "?Cancel"}) {
        SCOPED_TRACE(button);
        addInvoice(++id, "T", "400.00");
        addLine(id, id * 10 + 1, "J1", "300.00");
        addLine(id, id * 10 + 2, "J1", "100.00");
        user.window(kForm)
            .press("?API:HoldPayment")
            .inspect([](rt::Window& w) { EXPECT_TRUE(w.control("?API:HoldReason").visible()); })
            .press("?ChangePending")
            .answer(1, "This invoice cannot be paid until the Hold Payment box is unchecked")
            .press("?API:HoldPayment")
            .inspect([](rt::Window& w) { EXPECT_FALSE(w.control("?API:HoldReason").visible()); })
            .press("?API:LineItemCheckStub")
            .press("?ChangePending")
            .window("Update Pending Payments")
            .press("?PayInFull")
            .type("?AmountToBePaid", "200.00")
            .press("?OK")
            .window(kForm)
            .inspect([](rt::Window& w) { EXPECT_EQ(shown(w, "?API:PendingPayments"), "200.00"); })
            .press(button);
        run(id);
        const APINVRecord stored = storedInvoice(id);
        EXPECT_EQ(text(stored.PendingPayments), "200.00");
        EXPECT_EQ(stored.LineItemCheckStub, button == std::string("?OK") ? 1 : 0);
        EXPECT_EQ(stored.HoldPayment, 0);
        const std::vector<APINVPMTRecord> rows = storedRows(id);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(text(rows[0].AmountPaid), "200.00");
        EXPECT_THAT(sharesOf(rows[0].RecordID),
                    ElementsAre(std::to_string(id * 10 + 1) + ":150.00", std::to_string(id * 10 + 2) + ":50.00"));
    }
}

// A pending payment a check run has taken up (its rows marked) is not
// changed from the form.
TEST_F(PaySelectOptions, AnInvoiceInACheckRunKeepsItsPendingPayment) {
    addInvoice(1, "S", "100.00", [] { API.PendingPayments = rt::Decimal::fromText("40.00"); });
    addPendingRow(1, "40.00", "", 0, {});
    ASSERT_EQ(APIP.OPEN(), 0);
    APIP.SET();
    ASSERT_EQ(APIP.NEXT(), 0);
    APIP.Posted = 11;
    ASSERT_EQ(APIP.PUT(), 0);
    APIP.CLOSE();
    user.window(kForm).press("?ChangePending").answer(1, "Invoice In a Check Run").press("?Cancel");
    run(1);
    EXPECT_EQ(storedRows(1).front().Posted, 11u);
}

// The remit-to lines: "Same" for none, blank lines closed up, a city-less
// line of state and zip or the zip alone, and nothing for a row since
// removed; "Change" takes what the remit-to choice leaves in the invoice.
TEST_F(PaySelectOptions, RemitToLinesCloseUpAndFollowTheChange) {
    add(ARS, [] {
        ARS.RecordID = 5;
        ARS.VendorID = 42;
        ARS.Name = "Cole Steel Lockbox";
        ARS.Address2 = "PO Box 9";
        ARS.State = "TX";
        ARS.Zip = "75001";
    });
    add(ARS, [] {
        ARS.RecordID = 6;
        ARS.VendorID = 42;
        ARS.Name = "Yard";
        ARS.Address1 = "1 Main St";
        ARS.City = "Austin";
        ARS.State = "TX";
        ARS.Zip = "78701";
    });
    add(ARS, [] {
        ARS.RecordID = 7;
        ARS.VendorID = 42;
        ARS.Zip = "10001";
    });
    struct Case {
        uint32_t remitTo;
        std::vector<std::string> lines;
    } cases[] = {
        {0, {"Same", "", "", ""}},
        {5, {"Cole Steel Lockbox", "PO Box 9", "TX  75001", ""}},
        {6, {"Yard", "1 Main St", "Austin, TX  78701", ""}},
        {7, {"", "10001", "", ""}},
        {99, {"", "", "", ""}},
    };
    uint32_t id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remitTo);
        addInvoice(++id, "S", "10.00", [&] { API.RemitToID = c.remitTo; });
        user.window(kForm)
            .inspect([&](rt::Window& w) {
                std::vector<std::string> lines;
                for (const char* use : {"?RemitName", "?RemitAd1", "?RemitAd2", "?RemitAd3"})
                    lines.push_back(shown(w, use));
                EXPECT_EQ(lines, c.lines);
            })
            .press("?Cancel");
        run(id);
    }
    user.window(kForm)
        .press("?ChangeRemitTo")
        .window("Remit To Location")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.focus(), w.number("?RemitType:Default")) << "the invoice had no remit-to address";
            EXPECT_EQ(w.control("?List").list().rowCount(), 3);
        })
        .press("?RemitType:Other")
        .choose("?List", 2)
        .press("?OK")
        .window(kForm)
        .inspect([](rt::Window& w) { EXPECT_EQ(shown(w, "?RemitAd2"), "Austin, TX  78701"); })
        .press("?OK");
    run(1);
    EXPECT_EQ(storedInvoice(1).RemitToID, 6u);
}

// The discount's colour by its expiry: green from today on, blue for the
// ten days before, red before that; no colour without a discount.
TEST_F(PaySelectOptions, TheDiscountIsColouredByItsExpiry) {
    struct Case {
        const char* discount;
        int daysAgo;
        rt::Colour colour;
    } cases[] = {
        {"5.00", -3, rt::rgb(0, 128, 0)}, {"5.00", 0, rt::rgb(0, 128, 0)}, {"5.00", 1, rt::rgb(0, 0, 255)},
        {"5.00", 10, rt::rgb(0, 0, 255)}, {"5.00", 11, rt::rgb(255, 0, 0)}, {"0", 11, rt::kNoColour},
    };
    uint32_t id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.discount) + " " + std::to_string(c.daysAgo));
        addInvoice(++id, "S", "100.00", [&] {
            API.Discount = dec(c.discount);
            API.DiscountExpires = kToday - c.daysAgo;
        });
        user.window(kForm)
            .inspect([&](rt::Window& w) { EXPECT_EQ(w.control("?API:Discount").fg, c.colour); })
            .press("?Cancel");
        run(id);
    }
}

// A subcontract whose contract is dated but not signed warns on opening
// when the company asks for it; the job-cost line is the one of the
// invoice's job, not another job's line of the same cost code.
TEST_F(PaySelectOptions, AnUnsignedContractWarnsOnOpening) {
    add(JCC, [] {
        JCC.JobID = "J0";
        JCC.EntryMask = "12S";
        JCC.CurrentBudget = dec("9.00");
        JCC.ContractDate = kToday - 100;
        JCC.ContractSigned = 1;
    });
    add(JCC, [] {
        JCC.JobID = "J1";
        JCC.EntryMask = "12S";
        JCC.CurrentBudget = dec("5000.00");
        JCC.CostToDate = dec("1200.00");
        JCC.ContractDate = kToday - 100;
    });
    addInvoice(1, "S", "100.00", [] {
        API.JobID = "J1";
        API.CostCode = "12S";
    });
    struct Case {
        uint8_t warn;
        bool warned;
    } cases[] = {{1, true}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.warn));
        setCompany([&] { SYS.WarnUnsignedContract = c.warn; });
        user.window(kForm);
        if (c.warned) user.answer(1, "has not been received from the subcontractor");
        user.inspect([](rt::Window& w) {
                EXPECT_EQ(shown(w, "?JCC:CurrentBudget"), "5,000.00");
                EXPECT_TRUE(w.control("?SubcontractGroup").visible());
                EXPECT_FALSE(w.control("?List").visible());
            })
            .press("?Cancel");
        run(1);
    }
}

}  // namespace
}  // namespace paychange
