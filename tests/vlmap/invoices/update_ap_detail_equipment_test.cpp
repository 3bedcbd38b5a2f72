// UpdateAPDetail: equipment lines, the job-cost line's marks, and the
// inventory location and area.

#include <string>

#include "classlib/requests.h"
#include "detail_fixture.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "suite/books/books.h"
#include "suite/data/call_log.h"
#include "suite/data/equipment_files.h"
#include "suite/data/globals.h"
#include "suite/data/inventory_files.h"
#include "suite/data/jc_files.h"
#include "suite/standin/registry.h"

namespace invoicetest {
namespace {

class EquipmentDetail : public Detail {
protected:
    void SetUp() override {
        Detail::SetUp();
        add(EQH, [] {
            EQH.EquipmentID = "EX-7";
            EQH.Description = "Excavator";
            EQH.Active = 1;
        });
        add(EQH, [] {
            EQH.EquipmentID = "OLD-1";
            EQH.Description = "Old loader";
            EQH.Active = 0;
        });
        add(EQD, [] {
            EQD.CategoryID = "FUEL";
            EQD.Description = "Fuel";
        });
        add(EQC, [] {
            EQC.EquipmentID = "EX-7";
            EQC.CostCategory = "FUEL";
            EQC.Unit = "GAL";
            EQC.MeterCode = "M";
        });
        add(EQC, [] {
            EQC.EquipmentID = "OLD-1";
            EQC.CostCategory = "FUEL";
            EQC.MeterCode = "N";
        });
    }
};

TEST_F(EquipmentDetail, AMeteredCategoryShowsTheMeterAndOKChecksTheCostRecord) {
    user.window(kAdding)
        .choose("?APDB:DetailType", "Equipment")
        .type("?APDB:EquipmentID", "EX-7")
        .type("?APDB:CostCategory", "FUEL")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(text(w, "?Distribution1"), "Excavator");
            EXPECT_EQ(text(w, "?Distribution2"), "Fuel");
            EXPECT_EQ(text(w, "?APDB:UnitName"), "GAL");
            EXPECT_TRUE(w.control("?APDB:Meter").present());
            EXPECT_EQ(EQUIPFIELD.str(), "EX-7");
        })
        .type("?APDB:Meter", "1200")
        .press("?OK");
    run();
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines()[0].Meter, 1200u);
    EXPECT_EQ(lines()[0].AccountDisplay, "EX-7 FUEL");
}

TEST_F(EquipmentDetail, InactiveEquipmentIsAskedAndAMissingCostRecordRefused) {
    user.window(kAdding)
        .choose("?APDB:DetailType", "Equipment")
        .type("?APDB:EquipmentID", "OLD-1")
        .answer(2, "Equipment OLD-1 has been marked 'Inactive', are you sure you want to assign this line item to "
                   "this piece of equipment")
        .inspect([](rt::Window& w) { EXPECT_EQ(text(w, "?APDB:EquipmentID"), ""); })
        .type("?APDB:EquipmentID", "OLD-1")
        .answer(1, "Assign to Inactive Equipment?")
        .type("?APDB:CostCategory", "FUEL")
        .inspect([](rt::Window& w) { EXPECT_FALSE(w.control("?APDB:Meter").present()); })  // not metered
        .inspect([](rt::Window& w) { w.control("?APDB:EquipmentID").text = "EX-8"; })
        .press("?OK")
        .answer(1, "Equipment EX-8 is not a valid Equipment ID.")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.focus(), w.number("?APDB:EquipmentID")); })
        .press("?Cancel");
    run();
    EXPECT_TRUE(lines().empty());
}

TEST_F(Detail, TheCostCodesMarksInformOrRefuse) {
    books::vendor({.id = 77, .name = "Brick Subs"});
    add(JCC, [] {
        JCC.JobID = "100100";
        JCC.CostCode = "13";
        JCC.CostType = "S";
        JCC.EntryMask = "13S";
        JCC.Description = "Masonry";
        JCC.VendorNo = 77;
    });
    add(JCC, [] {
        JCC.JobID = "100100";
        JCC.CostCode = "14";
        JCC.CostType = "M";
        JCC.EntryMask = "14M";
        JCC.Description = "Closed out";
        JCC.Inactive = 1;
    });
    user.window(kAdding)
        .choose("?APDB:DetailType", "Job")
        .type("?APDB:JobID", "100100")
        .type("?APDB:CostCode", "13S")
        .answer(1, "Cost Code 13S on this job has been associated with|vendor 77 (Brick Subs).")
        .inspect([](rt::Window& w) { EXPECT_EQ(text(w, "?Distribution2"), "Masonry"); })
        .type("?APDB:CostCode", "14M")
        .answer(1, "Cost Code 14M - Closed out|has been marked inactive.")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(text(w, "?APDB:CostCode"), "");
            EXPECT_EQ(w.focus(), w.number("?APDB:CostCode"));
        })
        .press("?Cancel");
    run();
}

TEST_F(Detail, LocationAndAreaLookupsTakeTheirChoiceAndDescriptions) {
    add(INL, [] {
        INL.LocationID = "MAIN";
        INL.Description = "Main yard";
    });
    add(INBN, [] {
        INBN.LocationID = "MAIN";
        INBN.BinID = "A1";
        INBN.Description = "Aisle one";
    });
    suite::PreparedAnswers answers;
    answers.cancel("BROWSEINLOC").choose("BROWSEINLOC", [] { INL.LocationID = "MAIN"; }).choose("BROWSEINBIN", [] {
        INBN.LocationID = "MAIN";
        INBN.BinID = "A1";
    });
    suite::ThreadStandIn installed(answers);
    user.window(kAdding)
        .choose("?APDB:DetailType", "Inventory")
        .type("?APDB:LocationID", "YARD")  // no such location: the lookup opens and is cancelled
        .inspect([](rt::Window& w) { EXPECT_EQ(w.focus(), w.number("?APDB:LocationID")); })
        .key("?APDB:LocationID", rt::keys::F2)
        .inspect([](rt::Window& w) {
            EXPECT_EQ(text(w, "?APDB:LocationID"), "MAIN");
            EXPECT_EQ(text(w, "?Distribution2"), "Main yard");
        })
        .press("?LookupArea")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(text(w, "?APDB:BinID"), "A1");
            EXPECT_EQ(text(w, "?Distribution3"), "Aisle one");
        })
        .press("?Cancel");
    run();
    EXPECT_EQ(suite::lastCall("BROWSEINBIN").input("JOBFIELD"), "MAIN");
    EXPECT_EQ(answers.pending(), 0u);
}

}  // namespace
}  // namespace invoicetest
