// The payment hand-overs belong to their thread; the window's discount box
// and last search kind are one for the module.

#include "vlmap/payments/services.h"

#include <thread>

#include <gtest/gtest.h>

namespace {

TEST(PaymentValues, HandOversStayOnTheirThreadAndModuleValuesAreShared) {
    vlmap::HandCheckFlag = vlmap::PayByHand;
    vlmap::HandCheckNumber = "1001";
    vlmap::HandCheckDate = rt::Date(80000);
    vlmap::HandCheckAccount = "1010";
    vlmap::CoPayee = 70000;
    vlmap::PrenoteChoice = 2;
    vlmap::ForceDiscount = 0;
    vlmap::LastSearchKind = "";

    std::thread other([] {
        // Another user's window starts from nothing of this thread's payment.
        EXPECT_EQ(vlmap::HandCheckFlag, 0);
        EXPECT_EQ(vlmap::HandCheckNumber, "");
        EXPECT_EQ(vlmap::CoPayee, 0u);
        EXPECT_EQ(vlmap::PrenoteChoice, 0);
        vlmap::HandCheckFlag = vlmap::PayByCard;
        vlmap::HandCheckNumber = "Card";
        vlmap::ForceDiscount = 1;
        vlmap::LastSearchKind = "A";
    });
    other.join();

    EXPECT_EQ(vlmap::HandCheckFlag, vlmap::PayByHand);
    EXPECT_EQ(vlmap::HandCheckNumber, "1001");
    EXPECT_EQ(vlmap::CoPayee, 70000u);  // a vendor number above the 16 bits of a stored co-payee is kept whole
    EXPECT_EQ(vlmap::ForceDiscount(), 1);
    EXPECT_EQ(vlmap::LastSearchKind(), "A");

    vlmap::ClearHandPayment();
    EXPECT_EQ(vlmap::HandCheckFlag, vlmap::PayByCheck);
    EXPECT_EQ(vlmap::HandCheckNumber, "");
    EXPECT_EQ(vlmap::HandCheckDate, 0);
    EXPECT_EQ(vlmap::HandCheckAccount, "");
    vlmap::CoPayee = 0;
    vlmap::PrenoteChoice = 0;
    vlmap::ForceDiscount = 0;
    vlmap::LastSearchKind = "";
}

}  // namespace
