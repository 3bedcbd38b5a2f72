// What a saved retention payment invoice reserves on the earlier invoices:
// once per saved change, taken back for replaced lines and on cancel, and
// never lost when two users release the same invoice at once.

#include "vlmap/invoices/ret_reservations.h"

#include <string>
#include <thread>

#include "runtime/ui/scripted_user.h"

#include "ret_fixture.h"
#include "suite/data/invoice_files.h"

namespace invoicetest {
namespace {

using vlmap::Reservations;

class RetentionReservations : public RetentionTest {
protected:
    void SetUp() override {
        RetentionTest::SetUp();
        addEarlier({.id = 1, .retention = "500.00"});
        addEarlier({.id = 2, .retention = "400.00", .toBePosted = "50.00"});  // another invoice's release
        addEarlier({.id = 3, .retention = "300.00"});
    }

    // RetentionToBePosted and PayStatusFlag of earlier invoice `id`.
    static std::string standing(uint32_t id) {
        readEarlier(id);
        return API.RetentionToBePosted.value().toText() + " " + API.PayStatusFlag.str();
    }

    Reservations reserved;  // what stands on file for the invoice
};

TEST_F(RetentionReservations, EachSavedChangeAddsItsDifferenceOnce) {
    struct Step {
        const char* what;
        Reservations wanted;
        const char *first, *second, *third;
    };
    const Step steps[] = {
        {"a new invoice releasing 300.00", {{1, dec("300.00")}, {2, dec("0.00")}}, "300.00 U", "50.00 U", "0.00 O"},
        {"a refused completion and OK again", {{1, dec("300.00")}, {2, dec("0.00")}}, "300.00 U", "50.00 U", "0.00 O"},
        {"the release changed to 200.00", {{1, dec("200.00")}, {2, dec("0.00")}}, "200.00 U", "50.00 U", "0.00 O"},
        {"a new cost code replacing the lines", {{3, dec("120.00")}}, "0.00 O", "50.00 U", "120.00 U"},
        {"cancelled: back to nothing", {}, "0.00 O", "50.00 U", "0.00 O"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_TRUE(vlmap::MoveReservations(reserved, s.wanted));
        EXPECT_EQ(reserved, s.wanted);
        EXPECT_EQ(standing(1), s.first);
        EXPECT_EQ(standing(2), s.second);
        EXPECT_EQ(standing(3), s.third);
    }
}

TEST_F(RetentionReservations, TheLinesOfAnInvoiceAreSummedPerEarlierInvoice) {
    addRelease(1, "100.00");
    addRelease(3, "20.00");
    addRelease(1, "5.00");
    ASSERT_EQ(APDB.OPEN(), 0);
    const Reservations released = vlmap::ReleasedByLines(kRetInvoice);
    APDB.CLOSE();
    EXPECT_EQ(released, (Reservations{{1, dec("105.00")}, {3, dec("20.00")}}));
}

TEST_F(RetentionReservations, AnEarlierInvoiceThatVanishedIsReportedAndNotCounted) {
    user.answer(1, "Saving APInv");
    EXPECT_FALSE(vlmap::MoveReservations(reserved, {{1, dec("10.00")}, {99, dec("5.00")}}));
    EXPECT_EQ(reserved, (Reservations{{1, dec("10.00")}}));
    EXPECT_EQ(standing(1), "10.00 U");
}

TEST_F(RetentionReservations, TwoUsersReleasingOneInvoiceAtOnceKeepBothAmounts) {
    constexpr int kSaves = 40;
    // Each user saves a change of its own invoice again and again, each save
    // adding 1.00 more on earlier invoice 1.
    // A refused write would end in a message, which neither user expects.
    auto saves = [] {
        rt::ScriptedUser quiet;
        rt::ThreadUserPort port{quiet};
        Reservations mine;
        try {
            for (int k = 1; k <= kSaves; ++k)
                if (!vlmap::MoveReservations(mine, {{1, rt::Decimal(k)}})) return false;
        } catch (const std::exception&) {
            return false;
        }
        return true;
    };
    bool otherSaved = false;
    std::thread other([&] { otherSaved = saves(); });
    const bool saved = saves();
    other.join();
    EXPECT_TRUE(saved);
    EXPECT_TRUE(otherSaved);
    EXPECT_EQ(standing(1), std::to_string(2 * kSaves) + ".00 U");
}

}  // namespace
}  // namespace invoicetest
