// A new vendor's defaults and the numbers it may take: the gaps between the
// vendors' numbers, never a number under which a deleted vendor's rows
// still stand, at most the lowest 10,000 and the next, and the list of a
// form shrinking as vendors are added.

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/store/errors.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "support/company_folder.h"
#include "vendor_fixture.h"
#include "vlmap/vendors/vendor_numbers.h"

namespace vendortest {
namespace {

using Numbers = std::vector<uint32_t>;

class VendorNumbers : public VendorTest {
protected:
    static void addVendorNumbers(std::initializer_list<uint32_t> ids) {
        for (uint32_t id : ids) addVendor({id, "Vendor " + std::to_string(id)});
    }
};

TEST_F(VendorNumbers, TheGapsBelowTheNextNumberAndTheNextItself) {
    EXPECT_EQ(vlmap::FreeVendorNumbers(1), (Numbers{1})) << "no vendors yet";
    addVendorNumbers({1, 2, 4, 7});
    EXPECT_EQ(vlmap::FreeVendorNumbers(8), (Numbers{3, 5, 6, 8}));
}

// Each search sees what other users saved before it: a vendor added and a
// note left under a number on another connection, while the form keeps the
// vendor file open on this one, take their numbers out of the next search.
TEST_F(VendorNumbers, ASearchSeesWhatAnotherUserSavedSinceTheLast) {
    addVendorNumbers({1, 2, 4, 7});
    vlmtest::createFiles({&NOTE});
    ASSERT_EQ(APV.OPEN(), 0);
    EXPECT_EQ(vlmap::FreeVendorNumbers(8), (Numbers{3, 5, 6, 8}));
    std::thread other([] {  // a thread of its own has a connection of its own
        addVendorNumbers({5});
        ASSERT_EQ(NOTE.OPEN(), 0);
        NOTE.CLEAR();
        NOTE.VendorID = 6;
        EXPECT_EQ(NOTE.ADD(), 0) << rt::ERROR();
        NOTE.CLOSE();
    });
    other.join();
    EXPECT_EQ(vlmap::FreeVendorNumbers(8), (Numbers{3, 8}));
    APV.CLOSE();
}

TEST_F(VendorNumbers, ANumberUnderWhichADeletedVendorsRowsStandIsNotOffered) {
    addVendorNumbers({1, 2, 4, 7, 9});
    vlmtest::createFiles({&NOTE, &CMM, &ARS}, true);
    NOTE.CLEAR();
    NOTE.VendorID = 3;  // a note of a vendor deleted before
    ASSERT_EQ(NOTE.ADD(), 0);
    ARS.CLEAR();
    ARS.CustomerID = 8;  // a customer's ship-to row is no vendor's
    ASSERT_EQ(ARS.ADD(), 0);
    IMG.OPEN();
    for (auto [type, number] : {std::pair{"APInvoice", 5u}, {"APVendor", 6u}}) {
        IMG.CLEAR();
        IMG.Type = type;
        IMG.NumericID = number;
        ASSERT_EQ(IMG.ADD(), 0);
    }
    for (auto [type, number] : {std::pair{"C", 8u}, {"V", 5u}}) {
        CMM.CLEAR();
        CMM.EntityType = type;
        CMM.EntityID = number;
        ASSERT_EQ(CMM.ADD(), 0);
    }
    EXPECT_EQ(vlmap::FreeVendorNumbers(10), (Numbers{8, 10}))
        << "3 has a note, 5 a contact row, 6 an attachment; 8 only rows of others";
    NOTE.CLOSE();
    CMM.CLOSE();
    ARS.CLOSE();
    IMG.CLOSE();
}

// Each number rows stand under ends a run of free numbers: numbers side by
// side, one under rows of two files, one under a vendor's own number.
TEST_F(VendorNumbers, EveryNumberRowsStandUnderEndsARun) {
    addVendorNumbers({5});
    vlmtest::createFiles({&NOTE, &CMM}, true);
    for (uint32_t number : {2u, 3u, 5u}) {
        NOTE.CLEAR();
        NOTE.VendorID = number;
        ASSERT_EQ(NOTE.ADD(), 0);
    }
    for (uint32_t number : {3u, 9u, 10u}) {
        CMM.CLEAR();
        CMM.EntityType = "V";
        CMM.EntityID = number;
        ASSERT_EQ(CMM.ADD(), 0);
    }
    EXPECT_EQ(vlmap::FreeVendorNumbers(12), (Numbers{1, 4, 6, 7, 8, 11, 12}));
    EXPECT_EQ(vlmap::FreeVendorNumbers(3), (Numbers{1, 3})) << "the next number is offered whatever stands under it";
    NOTE.CLOSE();
    CMM.CLOSE();
}

TEST_F(VendorNumbers, OneVendorFarUpGivesTheLowestTenThousandAndTheNext) {
    addVendorNumbers({2, 4000000000u});
    const Numbers free = vlmap::FreeVendorNumbers(4000000001u);
    ASSERT_EQ(free.size(), vlmap::kMostFreeVendorNumbers + 1);
    EXPECT_EQ(free[0], 1u);
    EXPECT_EQ(free[1], 3u);
    EXPECT_EQ(free[9999], 10001u);
    EXPECT_EQ(free.back(), 4000000001u);
}

// The record is primed with the next number each time; the store gives a
// number back when its vendor is saved under a lower one.
TEST_F(VendorNumbers, AFormsListShrinksAsVendorsAreAdded) {
    addVendorNumbers({1, 2, 4, 7});
    vlmap::VendorNumbers numbers;
    EXPECT_EQ(numbers.Primed(8), 3) << "8 is selected";
    EXPECT_EQ(numbers.Available(), (Numbers{3, 5, 6, 8}));

    addVendorNumbers({5});  // the user picks 5 and saves; 8 comes again
    numbers.Added(5);
    EXPECT_EQ(numbers.Primed(8), 2);
    EXPECT_EQ(numbers.Available(), (Numbers{3, 6, 8})) << "the list is not read again";

    addVendorNumbers({8});  // the user keeps 8
    numbers.Added(8);
    EXPECT_EQ(numbers.Primed(9), -1) << "9 is not in the list built at the first priming";
    EXPECT_EQ(numbers.Available(), (Numbers{3, 6}));
}

// The vendor file numbers its vendors: a primed number chosen away comes
// back at the next priming, a deleted vendor's never does, and two buffers
// priming at once get different numbers.
TEST_F(VendorNumbers, TheVendorFileDrawsTheNextNumber) {
    addVendorNumbers({1, 2, 4, 7});
    ASSERT_EQ(APV.OPEN(), 0);
    auto prime = [] {
        APV.CLEAR();
        EXPECT_EQ(APV.primeAutoNumber(), 0) << rt::ERROR();
        return APV.VendorID;
    };
    EXPECT_EQ(prime(), 8u);
    APV.VendorID = 5;  // the user picks 5 from the free list and saves
    ASSERT_EQ(APV.ADD(), 0) << rt::ERROR();
    EXPECT_EQ(prime(), 8u) << "8 was given back when 5 was saved";

    ASSERT_EQ(APV.ADD(), 0) << rt::ERROR();  // kept and saved as 8
    ASSERT_EQ(APV.DELETE(), 0) << rt::ERROR();
    EXPECT_EQ(prime(), 9u) << "the deleted highest vendor's number is not drawn again";

    ASSERT_EQ(APVA.OPEN(), 0);
    APVA.CLEAR();
    ASSERT_EQ(APVA.primeAutoNumber(), 0) << rt::ERROR();
    EXPECT_EQ(APVA.VendorID, 10u) << "a second form adding at the same time";
    EXPECT_EQ(APVA.releaseAutoNumber(), 0);
    EXPECT_EQ(APV.releaseAutoNumber(), 0);
    APVA.CLOSE();
    APV.CLOSE();
}

TEST_F(VendorNumbers, ANewVendorStartsWithTheCompanysTermsAndAccounts) {
    vlmtest::createFiles({&SYS}, true);
    APV.CLEAR();
    vlmap::PrimeVendorDefaults();
    EXPECT_EQ(APV.DueTerms, "") << "no company row";
    EXPECT_TRUE(APV.DueDays.value().isZero());
    EXPECT_EQ(APV.Type, "V");

    SYS.CLEAR();
    SYS.DefaultDueTerms = "Net 30 from invoice date";
    SYS.DefaultDueType = "N";
    SYS.DefaultDueDays = 30;
    SYS.DefaultDiscountTerms = "2% 10";
    SYS.DefaultDiscountType = "N";
    SYS.DefaultDiscountDays = 10;
    SYS.DefaultDiscountRate = 2;
    SYS.DefaultTax = 6.75;
    SYS.APAccount = "2000";
    SYS.SPAccount = "2010";
    ASSERT_EQ(SYS.ADD(), 0);
    APV.CLEAR();
    vlmap::PrimeVendorDefaults();
    EXPECT_EQ(APV.DueTerms, "Net 30 from inv") << "cut to the vendor's 15 characters";
    EXPECT_EQ(APV.DueType, "N");
    EXPECT_EQ(APV.DueDays.value(), rt::Decimal(30));
    EXPECT_EQ(APV.DiscountTerms, "2% 10");
    EXPECT_EQ(APV.DiscountType, "N");
    EXPECT_EQ(APV.DiscountDays.value(), rt::Decimal(10));
    EXPECT_EQ(APV.DiscountRate.value(), rt::Decimal(2));
    EXPECT_EQ(APV.DefaultTax, 6.75);
    EXPECT_EQ(APV.APAccount, "2000");
    EXPECT_EQ(APV.SPAccount, "2010");
    EXPECT_EQ(APV.Active, 1);
    EXPECT_EQ(APV.Print1099, 1);
    EXPECT_EQ(APV.Print1099Box, 7);
    EXPECT_EQ(APV.MailingList, 1);
    SYS.CLOSE();
}

}  // namespace
}  // namespace vendortest
