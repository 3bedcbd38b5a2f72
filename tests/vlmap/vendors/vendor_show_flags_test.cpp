// The APVendors setting: which vendors the lists show.

#include "vlmap/vendors/vendor_show_flags.h"

#include "vendor_fixture.h"

namespace vendortest {
namespace {

using Flags = vlmap::VendorShowFlags;

TEST_F(VendorTest, APVendorsIsReadCharacterByCharacter) {
    struct Case {
        const char* stored;  // nullptr: no setting
        Flags flags;
    };
    const Case cases[] = {
        {nullptr, {1, 1}}, {"", {1, 1}}, {"11", {1, 1}}, {"10", {1, 0}}, {"01", {0, 1}},
        {"00", {0, 0}},    {"1", {1, 0}}, {"0", {0, 0}}, {"x1", {0, 1}}, {"101", {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        if (c.stored) storeSetting(c.stored);
        EXPECT_EQ(vlmap::ReadAPVendors(), c.flags);
    }
}

TEST_F(VendorTest, APVendorsIsWrittenAsTwoDigits) {
    for (Flags flags : {Flags{1, 1}, Flags{1, 0}, Flags{0, 1}, Flags{0, 0}}) {
        vlmap::WriteAPVendors(flags);
        EXPECT_EQ(storedSetting(), std::to_string(flags.active) + std::to_string(flags.inactive));
        EXPECT_EQ(vlmap::ReadAPVendors(), flags);
    }
}

}  // namespace
}  // namespace vendortest
