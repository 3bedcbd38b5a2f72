#include <functional>
#include <thread>
#include <utility>
#include <vector>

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

TEST(StoreRecord, ACopyDiffersInAnyOneFieldAsStored) {
    VEN.CLEAR();
    VEN.VendorID = 7;
    VEN.VendorName = "Acme";
    VEN.Address[0] = "Box 9";
    VEN.Liability.OnFile = 1;
    VEN.Liability.Expire = 1234;
    VEN.Balance = rt::Decimal::fromText("3.1");
    VEN.Since = 99;
    VEN.TaxRate = 8.25;
    const VendorRecord kept = VEN.record();
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"number", [] { VEN.VendorID = 8; }},
        {"name's case", [] { VEN.VendorName = "ACME"; }},
        {"name's length", [] { VEN.VendorName = "Acm"; }},
        {"address", [] { VEN.Address[0] = "Box 90"; }},
        {"byte", [] { VEN.Liability.OnFile = 0; }},
        {"date in a group", [] { VEN.Liability.Expire = 1235; }},
        {"decimal", [] { VEN.Balance = rt::Decimal::fromText("3.11"); }},
        {"date", [] { VEN.Since = 100; }},
        {"real", [] { VEN.TaxRate = 8.26; }},
    };
    for (const auto& [what, change] : changes) {
        VEN.record() = kept;
        change();
        EXPECT_FALSE(VEN.sameRecord(kept)) << what;
    }
    VEN.record() = kept;
    VEN.Balance = rt::Decimal::fromText("3.10");  // the same units as 3.1
    EXPECT_TRUE(VEN.sameRecord(kept));
}

}  // namespace
}  // namespace storetest
