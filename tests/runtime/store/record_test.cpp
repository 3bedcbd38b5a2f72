#include <thread>

#include <gtest/gtest.h>

#include "store_fixture.h"

namespace storetest {
namespace {

TEST(StoreRecord, ClearGivesBlanksOrTheLowestOrHighestValues) {
    VEN.VendorID = 7;
    VEN.VendorName = "Acme";
    VEN.Address[1] = "Suite 5";
    VEN.Liability.Expire = 1234;
    VEN.Balance = rt::Decimal::fromText("12.50");
    VEN.TaxRate = 8.25;

    VEN.CLEAR();
    EXPECT_EQ(VEN.VendorID, 0u);
    EXPECT_TRUE(VEN.VendorName.empty());
    EXPECT_TRUE(VEN.Address[1].empty());
    EXPECT_EQ(VEN.Liability.Expire, 0);
    EXPECT_TRUE(VEN.Balance.value().isZero());
    EXPECT_EQ(VEN.TaxRate, 0.0);

    VEN.CLEAR(rt::Fill::Highest);
    EXPECT_EQ(VEN.VendorID, 0xFFFFFFFFu);
    EXPECT_EQ(VEN.Balance.value(), rt::Decimal::fromText("9999999999999.99"));
    EXPECT_GT(VEN.VendorName.str(), std::string("\xEF\xBF\xBF"));  // after any stored text

    VEN.CLEAR(rt::Fill::Lowest);
    EXPECT_EQ(VEN.VendorID, 0u);
    EXPECT_EQ(VEN.Balance.value(), rt::Decimal::fromText("-9999999999999.99"));
    EXPECT_EQ(VEN.Liability.Expire, INT32_MIN);
    EXPECT_TRUE(VEN.VendorName.empty());
}

TEST(StoreRecord, AnAliasHasABufferOfItsOwnOverTheSameTable) {
    VEN.CLEAR();
    VENA.CLEAR();
    VEN.VendorName = "Main";
    VENA.VendorName = "Second";
    EXPECT_EQ(VEN.VendorName, "Main");
    EXPECT_EQ(VENA.name(), "VENDORALIAS");
    EXPECT_EQ(VENA.prefix(), "VENA");
    EXPECT_EQ(VENA.table(), VEN.table());
}

TEST(StoreRecord, EachThreadHasItsOwnBuffer) {
    VEN.CLEAR();
    VEN.VendorName = "main thread";
    std::string seen;
    std::thread other([&] {
        seen = VEN.VendorName.str();
        VEN.VendorName = "other thread";
    });
    other.join();
    EXPECT_EQ(seen, "");
    EXPECT_EQ(VEN.VendorName, "main thread");
}

TEST(StoreRecord, WholeRecordsCopyAndCompare) {
    VEN.CLEAR();
    VEN.VendorName = "Acme";
    VEN.Address[1] = "Box 9";  // the second line, the file's Address[2]
    VEN.Balance = rt::Decimal::fromText("3.10");
    VENA.CLEAR();
    EXPECT_FALSE(VENA.sameRecord(VEN));
    VENA.record() = VEN.record();
    EXPECT_TRUE(VENA.sameRecord(VEN));
    VENA.Address[1] = "Box 10";
    EXPECT_FALSE(VENA.sameRecord(VEN));
}

}  // namespace
}  // namespace storetest
