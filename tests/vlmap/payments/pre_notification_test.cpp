// VendorPreNotification: each way out of the window and the answer it leaves.

#include "vlmap/payments/vendor_pre_notification.h"

#include <string>

#include "select_fixture.h"
#include "vlmap/payments/payment_values.h"

namespace paytest {
namespace {

using PreNotification = SelectTest;

TEST_F(PreNotification, EachWayOutGivesItsAnswer) {
    struct Case {
        const char* button;  // empty: the window is closed
        uint8_t choice;
    } cases[] = {{"?PrintCheck", 1}, {"?LiveTransfer", 2}, {"?Cancel", 0}, {"", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        vlmap::PrenoteChoice = 0;
        user.window("Pre Notification Message");
        if (*c.button)
            user.press(c.button);
        else
            user.close();
        VendorPreNotification();
        EXPECT_EQ(vlmap::PrenoteChoice, c.choice);
    }
}

}  // namespace
}  // namespace paytest
