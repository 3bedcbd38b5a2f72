// The procedures that show something record what they were asked to show.

#include "suite/misc/viewers.h"

#include <gtest/gtest.h>

#include "suite/data/po_files.h"
#include "suite/data/vendor_files.h"
#include "suite/standin/company_fixture.h"

namespace {

class Viewers : public suitetest::Company {};

TEST_F(Viewers, EachRecordsWhatItWasAskedToShow) {
    APV.CLEAR();
    APV.Address = "12 Main St";
    APV.City = "Elm";
    APV.State = "OR";
    APV.Zip = "97001";
    ARS.CLEAR();
    ARS.Address1 = "PO Box 5";
    ARS.City = "Ash";
    struct Case {
        std::function<void()> call;
        const char* procedure;
        const char* input;
        const char* value;
    };
    const Case cases[] = {
        {[] { JOBFIELD = "Vendor"; DISPLAYMAP(); }, "DISPLAYMAP", "address", "12 Main St, Elm, OR, 97001"},
        {[] { JOBFIELD = "ShipTo"; DISPLAYMAP(); }, "DISPLAYMAP", "address", "PO Box 5, Ash"},
        {[] { REPORTFILTER = "APVendor  70000"; BROWSEENVELOPE(); }, "BROWSEENVELOPE", "number", "70000"},
        {[] { REPORTFILTER = "ARShipTo  45"; BROWSEENVELOPE(); }, "BROWSEENVELOPE", "owner", "ARShipTo"},
        {[] { EXPECT_EQ(PLAYTRAINING("APVEnt"), ""); }, "PLAYTRAINING", "topic", "APVEnt"},
        {[] { BADTYPE = "*"; OVVIEWAPINV(); BADTYPE = ""; }, "OVVIEWAPINV", "BADTYPE", "*"},
        {[] { JOBFIELD = "1001"; CODETYPEGROUPFIELD = "01-100S"; VIEWSUBCONTRACT(); }, "VIEWSUBCONTRACT",
         "CODETYPEGROUPFIELD", "01-100S"},
        {[] { POM.CLEAR(); OVVIEWPO(); }, "OVVIEWPO", "POM:POID", "0"},
    };
    for (const Case& c : cases) {
        c.call();
        ASSERT_TRUE(suite::wasCalled(c.procedure)) << c.procedure;
        const suite::Call& call = suite::lastCall(c.procedure);
        EXPECT_EQ(call.input(c.input), c.value) << c.procedure;
    }
}

}  // namespace
