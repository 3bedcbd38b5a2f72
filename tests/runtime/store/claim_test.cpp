// Records claimed by a running program: the claim is this program's while it
// runs, another program's while that one runs, and ended once it has ended,
// however it ended.

#include "runtime/store/claim.h"

#include <gtest/gtest.h>

#include "child_process.h"
#include "store_fixture.h"

namespace storetest {
namespace {

using rt::Claim;

class StoreClaim : public StoreTest {
protected:
    // Reads the vendor named `name` into VEN.
    static bool readVendor(const std::string& name) {
        VEN.CLEAR();
        VEN.VendorName = name;
        return VEN.GET(VEN.KEYVENDORNAME) == 0;
    }
};

TEST_F(StoreClaim, AClaimIsThisProgramsUntilItIsGivenBack) {
    ASSERT_EQ(addVendor("Claimed"), 0);
    ASSERT_EQ(addVendor("Free"), 0);
    ASSERT_TRUE(readVendor("Free"));
    EXPECT_EQ(rt::recordClaim(VEN), Claim::None) << "before any record was claimed";

    ASSERT_TRUE(readVendor("Claimed"));
    ASSERT_EQ(rt::claimRecord(VEN), 0);
    ASSERT_TRUE(readVendor("Free"));
    EXPECT_EQ(rt::recordClaim(VEN), Claim::None);
    ASSERT_TRUE(readVendor("Claimed"));
    EXPECT_EQ(rt::recordClaim(VEN), Claim::Mine);
    EXPECT_EQ(rt::recordClaim(VENA), Claim::Running) << "a buffer without a record answers nothing on a guess";
    EXPECT_EQ(rt::ERRORCODE(), rt::kRecordNotAvailable);

    ASSERT_EQ(rt::releaseRecord(VEN), 0);
    EXPECT_EQ(rt::recordClaim(VEN), Claim::None);
    EXPECT_EQ(rt::claimRecord(VENA), rt::kRecordNotAvailable);
}

TEST_F(StoreClaim, AnotherProgramsClaimIsRunningWhileItRunsAndEndedAfterwards) {
    ASSERT_EQ(addVendor("Theirs"), 0);
    ASSERT_EQ(addVendor("Gone"), 0);
    closeAll();
    // One program ends normally without giving its claim back; the other is
    // killed while it holds its claim.
    int ended = inChild([] {
        if (VEN.OPEN() != 0 || !readVendor("Gone")) return 10;
        return rt::claimRecord(VEN);
    });
    ASSERT_EQ(ended, 0);
    StoppedChild running([] { return VEN.OPEN() == 0 && readVendor("Theirs") && rt::claimRecord(VEN) == 0; });
    ASSERT_TRUE(running.done());

    ASSERT_EQ(VEN.OPEN(), 0);
    ASSERT_TRUE(readVendor("Theirs"));
    EXPECT_EQ(rt::recordClaim(VEN), Claim::Running);
    ASSERT_TRUE(readVendor("Gone"));
    EXPECT_EQ(rt::recordClaim(VEN), Claim::Ended);

    running.kill();
    ASSERT_TRUE(readVendor("Theirs"));
    EXPECT_EQ(rt::recordClaim(VEN), Claim::Ended);
    ASSERT_EQ(rt::claimRecord(VEN), 0) << "a claim is taken over in place of the ended one";
    EXPECT_EQ(rt::recordClaim(VEN), Claim::Mine);
}

}  // namespace
}  // namespace storetest
