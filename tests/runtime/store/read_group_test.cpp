#include <thread>

#include <gtest/gtest.h>

#include "runtime/store/read_group.h"
#include "runtime/store/transaction.h"
#include "runtime/store/view.h"
#include "store_fixture.h"

namespace storetest {
namespace {

class StoreReadGroup : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        for (const char* name : {"Alpha", "Bravo", "Charlie"}) ASSERT_EQ(addVendor(name, "10"), 0);
    }
    void TearDown() override {
        rt::ROLLBACK();
        StoreTest::TearDown();
    }
};

// Renames vendor `id` as another user would, through a connection of another
// thread; answers the PUT's code.
int renameElsewhere(uint32_t id, const std::string& name) {
    int rc = -1;
    std::thread other([&] {
        if ((rc = VENA.OPEN()) != 0) return;
        VENA.VendorID = id;
        if ((rc = VENA.GET(VENA.KEYVENDORID)) == 0) {
            VENA.VendorName = name;
            rc = VENA.PUT();
        }
        VENA.CLOSE();
    });
    other.join();
    return rc;
}

std::string nameOf(uint32_t id) {
    VEN.VendorID = id;
    return VEN.GET(VEN.KEYVENDORID) == 0 ? VEN.VendorName.str() : "(none)";
}

std::string nameReadInPart(uint32_t id) {
    static const rt::FieldList name(VendorDeclaration(), {"VendorName"});
    VEN.VendorID = id;
    return VEN.GET(VEN.KEYVENDORID, name) == 0 ? VEN.VendorName.str() : "(none)";
}

// The names a view over the vendors reads, in name order.
std::vector<std::string> namesInAView() {
    rt::View view(VEN);
    view.order(VEN.KEYVENDORNAME);
    std::vector<std::string> names;
    if (view.OPEN() != 0) return {"(not open)"};
    view.SET();
    while (view.NEXT() == 0) names.push_back(VEN.VendorName.str());
    view.CLOSE();
    return names;
}

TEST_F(StoreReadGroup, ItsReadsSeeOneStateOfTheBooksWhileOthersWriteOnUnheld) {
    EXPECT_EQ(renameElsewhere(1, "Alpha Two"), 0);
    EXPECT_EQ(nameOf(1), "Alpha Two");  // without a group every read sees the latest
    {
        rt::ReadGroup reads;
        EXPECT_EQ(nameOf(1), "Alpha Two");
        EXPECT_EQ(renameElsewhere(1, "Alpha Three"), 0);
        EXPECT_EQ(renameElsewhere(2, "Bravo Two"), 0);
        EXPECT_EQ(nameOf(1), "Alpha Two");
        EXPECT_EQ(nameReadInPart(2), "Bravo");
        EXPECT_EQ(namesInAView(), (std::vector<std::string>{"Alpha Two", "Bravo", "Charlie"}));
        VEN.SET(VEN.KEYVENDORNAME);
        EXPECT_EQ(vendorNames(), (std::vector<std::string>{"Alpha Two", "Bravo", "Charlie"}));
    }
    EXPECT_EQ(nameOf(1), "Alpha Three");
    EXPECT_EQ(nameReadInPart(2), "Bravo Two");
}

TEST_F(StoreReadGroup, AWriteOfItsThreadIsSeenByTheReadsAfterIt) {
    rt::ReadGroup reads;
    EXPECT_EQ(nameOf(3), "Charlie");
    EXPECT_EQ(renameElsewhere(2, "Bravo Two"), 0);
    VEN.VendorName = "Charlie Two";
    ASSERT_EQ(VEN.PUT(), 0);
    EXPECT_EQ(nameOf(3), "Charlie Two");
    EXPECT_EQ(nameOf(2), "Bravo Two");  // the write's own read began after the other user's
    ASSERT_EQ(addVendor("Delta"), 0);
    EXPECT_EQ(namesInAView(), (std::vector<std::string>{"Alpha", "Bravo Two", "Charlie Two", "Delta"}));
}

TEST_F(StoreReadGroup, GroupsNestAndTheOutermostEndsTheSharedRead) {
    {
        rt::ReadGroup outer;
        {
            rt::ReadGroup inner;
            EXPECT_EQ(nameOf(1), "Alpha");
        }
        EXPECT_EQ(renameElsewhere(1, "Alpha Two"), 0);
        EXPECT_EQ(nameOf(1), "Alpha");
    }
    EXPECT_EQ(nameOf(1), "Alpha Two");
}

TEST_F(StoreReadGroup, TransactionsAndWriteGroupsWorkInsideIt) {
    rt::ReadGroup reads;
    EXPECT_EQ(nameOf(1), "Alpha");
    ASSERT_TRUE(rt::LOGOUT(1, {VEN}));
    uint32_t delta = 0;
    {
        rt::WriteGroup writes;
        ASSERT_EQ(addVendor("Delta"), 0);
        delta = VEN.VendorID;
        EXPECT_EQ(nameOf(delta), "Delta");
    }
    EXPECT_EQ(nameOf(delta), "(none)");  // the group went without commit()
    ASSERT_EQ(addVendor("Echo"), 0);
    VEN.VendorID = 1;
    ASSERT_EQ(VEN.GET(VEN.KEYVENDORID), 0);
    VEN.VendorName = "Alpha Two";
    ASSERT_EQ(VEN.PUT(), 0);
    ASSERT_EQ(rt::ROLLBACK(), 0);
    EXPECT_EQ(namesInAView(), (std::vector<std::string>{"Alpha", "Bravo", "Charlie"}));
    ASSERT_TRUE(rt::LOGOUT(1, {VEN}));
    ASSERT_EQ(addVendor("Foxtrot"), 0);
    const uint32_t foxtrot = VEN.VendorID;
    ASSERT_EQ(rt::COMMIT(), 0);
    EXPECT_EQ(nameOf(foxtrot), "Foxtrot");
    EXPECT_EQ(renameElsewhere(foxtrot, "Foxtrot Two"), 0);  // the transaction's end left no write open
}

}  // namespace
}  // namespace storetest
