#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "child_process.h"
#include "store_fixture.h"

namespace storetest {
namespace {

using StoreAutoNumber = StoreTest;

TEST_F(StoreAutoNumber, AddNumbersRecordsAboveTheHighestNumber) {
    ASSERT_EQ(addVendor("One"), 0);
    EXPECT_EQ(VEN.VendorID, 1u);
    VEN.CLEAR();
    VEN.VendorID = 41;  // a number given by hand stays
    VEN.VendorName = "Given";
    ASSERT_EQ(VEN.ADD(), 0);
    ASSERT_EQ(addVendor("Next"), 0);
    EXPECT_EQ(VEN.VendorID, 42u);
}

TEST_F(StoreAutoNumber, APrimedNumberIsReservedUntilAddedOrGivenBack) {
    ASSERT_EQ(addVendor("One"), 0);
    VEN.CLEAR();
    ASSERT_EQ(VEN.primeAutoNumber(), 0);
    EXPECT_EQ(VEN.VendorID, 2u);
    uint32_t otherNumber = 0;
    std::thread other([&] {
        VEN.OPEN();
        VEN.CLEAR();
        VEN.primeAutoNumber();
        otherNumber = VEN.VendorID;
        VEN.CLOSE();  // closing its last file ends its connection and its reservation
    });
    other.join();
    EXPECT_EQ(otherNumber, 3u);

    VEN.VendorName = "Primed";
    ASSERT_EQ(VEN.ADD(), 0);
    EXPECT_EQ(VEN.VendorID, 2u);

    // Duplicating: draw a number, give the reservation back, keep the number.
    VEN.CLEAR();
    ASSERT_EQ(VEN.primeAutoNumber(), 0);
    uint32_t drawn = VEN.VendorID;
    ASSERT_EQ(VEN.releaseAutoNumber(), 0);
    EXPECT_EQ(VEN.VendorID, drawn);
    VEN.VendorName = "Copy";
    ASSERT_EQ(VEN.ADD(), 0);
    EXPECT_EQ(VEN.VendorID, drawn);
}

TEST_F(StoreAutoNumber, TwoThreadsNumberingAtOnceNeverShareANumber) {
    auto work = [](bool prime) {
        VEN.OPEN();
        for (int i = 0; i < 150; ++i) {
            VEN.CLEAR();
            if (prime) VEN.primeAutoNumber();
            VEN.VendorName = prime ? "primed" : "added";
            EXPECT_EQ(VEN.ADD(), 0);
        }
        VEN.CLOSE();
    };
    std::thread a(work, true), b(work, false);
    a.join();
    b.join();
    std::set<uint32_t> ids;
    VEN.SET(VEN.KEYVENDORID);
    while (VEN.NEXT() == 0) ids.insert(VEN.VendorID);
    EXPECT_EQ(ids.size(), 300u);
    EXPECT_EQ(*ids.rbegin(), 300u);
}

TEST_F(StoreAutoNumber, AReservationOfAProcessThatDiedIsFreed) {
    ASSERT_EQ(addVendor("One"), 0);
    closeAll();
    StoppedChild child([] {
        if (VEN.OPEN() != 0) return false;
        VEN.CLEAR();
        return VEN.primeAutoNumber() == 0 && VEN.VendorID == 2;
    });
    ASSERT_TRUE(child.done());
    child.kill();
    ASSERT_EQ(VEN.OPEN(), 0);
    VEN.CLEAR();
    ASSERT_EQ(VEN.primeAutoNumber(), 0);
    EXPECT_EQ(VEN.VendorID, 2u);
}

}  // namespace
}  // namespace storetest
