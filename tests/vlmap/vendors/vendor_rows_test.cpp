// A vendor's rows of a satellite file, read along its vendor key.

#include "vlmap/vendors/vendor_rows.h"

#include <string>
#include <vector>

#include "runtime/store/errors.h"
#include "suite/data/vendor_files.h"
#include "vendor_fixture.h"

namespace vendortest {
namespace {

class VendorRows : public VendorTest {
protected:
    void SetUp() override {
        VendorTest::SetUp();
        ASSERT_EQ(PRDD.CREATE(), 0);
        ASSERT_EQ(PRDD.OPEN(), 0);
        // Vendors 1, 12 and 123 interleaved, and an employee's account.
        for (auto [vendor, bank] : std::vector<std::pair<uint32_t, const char*>>{
                 {12, "First of 12"}, {1, "Only of 1"}, {123, "First of 123"}, {12, "Second of 12"},
                 {0, "Employee's"}, {12, "Third of 12"}}) {
            PRDD.CLEAR();
            PRDD.VendorID = vendor;
            PRDD.EmployeeID = vendor == 0 ? 7 : 0;
            PRDD.BankName = bank;
            ASSERT_EQ(PRDD.ADD(), 0) << rt::ERROR();
        }
    }
    void TearDown() override {
        PRDD.CLOSE();
        VendorTest::TearDown();
    }
    // The banks read for a vendor, stopping after `most` rows.
    static std::vector<std::string> banks(uint32_t vendor, std::size_t most = 99) {
        std::vector<std::string> read;
        vlmap::ReadVendorRows(PRDD, vendor, [&] {
            read.push_back(PRDD.BankName.str());
            return read.size() < most;
        });
        return read;
    }
};

TEST_F(VendorRows, OnlyTheVendorsRowsInTheOrderTheyWereAdded) {
    EXPECT_EQ(banks(12), (std::vector<std::string>{"First of 12", "Second of 12", "Third of 12"}));
    EXPECT_EQ(banks(1), std::vector<std::string>{"Only of 1"});
    EXPECT_EQ(banks(123), std::vector<std::string>{"First of 123"});
    EXPECT_TRUE(banks(5).empty());
    EXPECT_TRUE(banks(999).empty());
}

// The first row read is the vendor's EFT account.
TEST_F(VendorRows, StopsWhenAsked) {
    EXPECT_EQ(banks(12, 1), std::vector<std::string>{"First of 12"});
    EXPECT_EQ(vlmap::ReadVendorRows(PRDD, 12, [] { return false; }), 1);
    EXPECT_EQ(PRDD.BankName, "First of 12");
}

}  // namespace
}  // namespace vendortest
