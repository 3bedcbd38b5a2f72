// The payment-hold reason as the vendor form asks for it: the answer and the
// reason handed back, the reason's case from the setup settings file, and
// the hand-over belonging to the calling thread.

#include "vlmap/vendors/hold_payment.h"

#include <barrier>
#include <string>
#include <thread>

#include "runtime/files.h"
#include "runtime/ini.h"
#include "runtime/text.h"
#include "runtime/ui/scripted_user.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "company_sql.h"
#include "vendor_fixture.h"

namespace vendortest {
namespace {

class HoldPaymentReason : public VendorTest {
protected:
    // The caller's steps: the answer "0" and no reason, then the window.
    static void ask() {
        vlmap::HoldPaymentResponse = "0";
        vlmap::HoldPaymentReason = "";
        HoldPayment();
    }

    static std::string setupFile() { return rt::joinPath(INIPATH().str(), "VYSetup.ini"); }
};

// "Place Hold" answers 1 with the reason as the field shows it, capitalised
// where no case is stored; an empty reason is a reason too. Cancel keeps
// the caller's "0".
TEST_F(HoldPaymentReason, PlaceHoldHandsBackTheReasonAndCancelKeepsTheAnswer) {
    struct Case {
        std::string typed;
        std::string button;
        std::string response;
        std::string reason;
    } cases[] = {
        {"disputed amount", "?OK", "1", "Disputed Amount"},
        {"", "?OK", "1", ""},
        {"short ship", "?Cancel", "0", ""},
        {"123456789012345678901234567890", "?OK", "1", "123456789012345678901234567890"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed + " " + c.button);
        user.window("Placing a Payment Hold")
            .inspect([](rt::Window& w) { EXPECT_EQ(w.control("?OK").text, "Place Hold"); })
            .type("?HoldReason", c.typed)
            .press(c.button);
        ask();
        EXPECT_EQ(vlmap::HoldPaymentResponse.str(), c.response);
        if (c.response == "1") {
            EXPECT_EQ(vlmap::HoldPaymentReason.str(), c.reason);
        }
    }
}

// The case is read from the setup settings file: missing capitalises, blank
// and "DEF" keep the text as typed (the design capitalises), "UPR" writes
// capitals from the start.
TEST_F(HoldPaymentReason, TheCaseComesFromTheSetupSettings) {
    struct Case {
        const char* stored;  // null: no key
        std::string reason;
    } cases[] = {
        {nullptr, "Waiting For Lien Waiver"},
        {"", "waiting for lien waiver"},
        {"DEF", "waiting for lien waiver"},
        {"UPR", "WAITING FOR LIEN WAIVER"},
        {"CAP", "Waiting For Lien Waiver"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        if (c.stored) rt::putIni("Brintell Velmora", "API:HoldReason Case", c.stored, setupFile());
        user.window("Placing a Payment Hold").type("?HoldReason", "waiting for lien waiver").press("?OK");
        ask();
        EXPECT_EQ(vlmap::HoldPaymentReason.str(), c.reason);
    }
}

// A Ctrl + left click offers the three cases with the field's own marked; a
// new choice is stored where the next opening reads it.
TEST_F(HoldPaymentReason, TheCasePopupStoresANewChoice) {
    const rt::ClickAt ctrlClick{.modifiers = rt::keys::Ctrl};
    user.window("Placing a Payment Hold")
        .click("?HoldReason", ctrlClick)
        .answerPopup(3)
        .type("?HoldReason", "no receipt")
        .press("?OK");
    ask();
    EXPECT_EQ(vlmap::HoldPaymentReason.str(), "NO RECEIPT");
    EXPECT_EQ(rt::getIni("Brintell Velmora", "API:HoldReason Case", "(none)", setupFile()), "UPR");
    bool marked = false;
    for (const std::string& line : user.transcript())
        marked = marked || line.find(std::string(rt::kBullet) + " Capitalized Text") != std::string::npos;
    EXPECT_TRUE(marked) << "the field's own case is marked";
}

// The reason the vendor form stores with the hold, read back by the outside
// tool: whole, as typed into the window.
TEST_F(HoldPaymentReason, TheReasonReachesTheInvoiceWhole) {
    ASSERT_EQ(API.OPEN(), 0);
    API.CLEAR();
    API.InvoiceID = 41;
    API.VendorID = 3;
    ASSERT_EQ(API.ADD(), 0);
    user.window("Placing a Payment Hold").type("?HoldReason", "retention dispute with owner 2025").press("?OK");
    ask();
    if (rt::CLIP(vlmap::HoldPaymentResponse.str()) == "1") {
        API.HoldPayment = 1;
        API.HoldReason = vlmap::HoldPaymentReason;
        EXPECT_EQ(API.PUT(), 0);
    }
    API.CLOSE();
    EXPECT_EQ(companySql(dir.path(), "SELECT InvoiceID, HoldPayment, HoldReason FROM APINV"),
              "41|1|Retention Dispute With Owner 2\n");
}

// Two threads placing holds at once each get their own answer and reason.
TEST_F(HoldPaymentReason, TheHandOverBelongsToTheCallingThread) {
    std::barrier typed(2), done(2);
    std::string reasons[2], responses[2], failures[2];
    auto hold = [&](int k, const std::string& reason, const std::string& button) {
        try {
            rt::ScriptedUser own;
            rt::ThreadUserPort port(own);
            own.window("Placing a Payment Hold")
                .type("?HoldReason", reason)
                .inspect([&](rt::Window&) { typed.arrive_and_wait(); })
                .press(button);
            ask();
            done.arrive_and_wait();
            reasons[k] = vlmap::HoldPaymentReason.str();
            responses[k] = vlmap::HoldPaymentResponse.str();
        } catch (const std::exception& e) {
            failures[k] = e.what();
        }
    };
    std::thread first(hold, 0, "first thread", "?OK");
    std::thread second(hold, 1, "second thread", "?Cancel");
    first.join();
    second.join();
    EXPECT_EQ(failures[0] + failures[1], "");
    EXPECT_EQ(responses[0], "1");
    EXPECT_EQ(reasons[0], "First Thread");
    EXPECT_EQ(responses[1], "0");
}

}  // namespace
}  // namespace vendortest
