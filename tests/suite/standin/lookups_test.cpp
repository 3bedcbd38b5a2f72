// The lookups of the suite's libraries: a row chosen through the stand-in
// registry stands in the file's buffer with GLOBALRESPONSE 1; Cancel, a row that does
// not exist or lies outside the list's scope leave the buffer as primed.

#include <gtest/gtest.h>

#include "suite/ar/lookups.h"
#include "suite/data/equipment_files.h"
#include "suite/data/gl_files.h"
#include "suite/data/inventory_files.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/payroll_files.h"
#include "suite/data/po_files.h"
#include "suite/data/receivable_files.h"
#include "suite/data/vendor_files.h"
#include "suite/eq/lookups.h"
#include "suite/gl/lookups.h"
#include "suite/in/lookups.h"
#include "suite/jc/lookups.h"
#include "suite/po/lookups.h"
#include "suite/pr/lookups.h"
#include "suite/standin/company_fixture.h"
#include "suite/standin/rows.h"
#include "suite/standin/registry.h"

namespace {

using suitetest::add;
using suitetest::rows;

class Lookups : public suitetest::Company {
public:
    void addJob(const char* id, const char* name) {
        add(JCH, [&] {
            JCH.JobID = id;
            JCH.JobName = name;
        });
    }
    void addCostLine(const char* job, const char* mask, const char* description) {
        add(JCC, [&] {
            JCC.JobID = job;
            JCC.CostCode = rt::SUB(mask, 1, 6);
            JCC.EntryMask = mask;
            JCC.Description = description;
        });
    }
};

struct LookupCase {
    const char* procedure;
    void (*lookup)();
    std::function<void(Lookups&)> seed;  // the row to choose and one beside it
    suite::Answer choose;                // the chosen row's key values
    std::function<bool()> chosen;        // the buffer holds the chosen row
};

TEST_F(Lookups, EveryLookupLeavesTheChosenRowInItsBuffer) {
    const LookupCase cases[] = {
        {"BROWSEJCHEADER", BROWSEJCHEADER, [](Lookups& t) { t.addJob("1001", "Main Street"); t.addJob("1002", "Elm"); },
         [] { JCH.JobID = "1001"; }, [] { return JCH.JobName == "Main Street"; }},
        {"BROWSEJCCODE", BROWSEJCCODE,
         [](Lookups&) {
             add(JCD, [] { JCD.CostCode = "01-100"; JCD.Description = "Concrete"; });
             add(JCD, [] { JCD.CostCode = "02-200"; JCD.Description = "Framing"; });
         },
         [] { JCD.CostCode = "02-200"; }, [] { return JCD.Description == "Framing"; }},
        {"BROWSEGLMASTER", BROWSEGLMASTER,
         [](Lookups&) {
             add(GLM, [] { GLM.Account = "1000-00"; GLM.Description = "Checking"; });
             add(GLM, [] { GLM.Account = "2000-00"; GLM.Description = "Payables"; });
         },
         [] { GLM.Account = "1000-00"; }, [] { return GLM.Description == "Checking"; }},
        {"BROWSEGLFISCAL", BROWSEGLFISCAL,
         [](Lookups&) {
             add(GLF, [] { GLF.FiscalPeriod = 7; GLF.Label = "JUL"; });
             add(GLF, [] { GLF.FiscalPeriod = 8; GLF.Label = "AUG"; });
         },
         [] { GLF.FiscalPeriod = 8; }, [] { return GLF.Label == "AUG"; }},
        {"SELECTAPBATCH", SELECTAPBATCH,
         [](Lookups&) {
             add(APB, [] { APB.BatchID = 3; APB.Description = "March"; });
             add(APB, [] { APB.BatchID = 4; APB.Description = "April"; });
         },
         [] { APB.BatchID = 3; }, [] { return APB.Description == "March"; }},
        {"BROWSEINMASTER", BROWSEINMASTER,
         [](Lookups&) {
             add(INM, [] { INM.ItemID = "PIPE-2"; INM.Description = "Copper pipe"; });
             add(INM, [] { INM.ItemID = "PIPE-3"; INM.Description = "Steel pipe"; });
         },
         [] { INM.ItemID = "PIPE-2"; }, [] { return INM.Description == "Copper pipe"; }},
        {"BROWSEINLOC", BROWSEINLOC,
         [](Lookups&) {
             add(INL, [] { INL.LocationID = "YARD"; INL.Description = "Yard"; });
             add(INL, [] { INL.LocationID = "SHOP"; INL.Description = "Shop"; });
         },
         [] { INL.LocationID = "SHOP"; }, [] { return INL.Description == "Shop"; }},
        {"BROWSEARCUST", BROWSEARCUST,
         [](Lookups&) {
             add(ARC, [] { ARC.CustomerID = 70000; ARC.CustomerName = "City of Elm"; });
             add(ARC, [] { ARC.CustomerID = 70001; ARC.CustomerName = "County"; });
         },
         [] { ARC.CustomerID = 70000; }, [] { return ARC.CustomerName == "City of Elm"; }},
        {"BROWSECMMASTER", BROWSECMMASTER,
         [](Lookups&) {
             add(CMM, [] { CMM.EntityType = "V"; CMM.EntityID = 12; CMM.Name = "Acme"; });
             add(CMM, [] { CMM.EntityType = "V"; CMM.EntityID = 13; CMM.Name = "Best"; });
         },
         [] { CMM.RecordID = 2; }, [] { return CMM.Name == "Best"; }},
        {"BROWSEEQHEADER", BROWSEEQHEADER,
         [](Lookups&) {
             add(EQH, [] { EQH.EquipmentID = "DOZER"; EQH.Description = "Bulldozer"; });
             add(EQH, [] { EQH.EquipmentID = "TRUCK"; EQH.Description = "Dump truck"; });
         },
         [] { EQH.EquipmentID = "TRUCK"; }, [] { return EQH.Description == "Dump truck"; }},
        {"BROWSEPREMP", BROWSEPREMP,
         [](Lookups&) {
             add(PRE, [] { PRE.EmployeeID = 41; PRE.Name = "Ann Lee"; });
             add(PRE, [] { PRE.EmployeeID = 42; PRE.Name = "Bo Park"; });
         },
         [] { PRE.EmployeeID = 42; }, [] { return PRE.Name == "Bo Park"; }},
        {"BROWSEPOMASTER", BROWSEPOMASTER,
         [](Lookups&) {
             add(POM, [] { POM.POID = 500; POM.PONumber = "PO-500"; });
             add(POM, [] { POM.POID = 501; POM.PONumber = "PO-501"; });
         },
         [] { POM.POID = 501; },
         [] { return POM.PONumber == "PO-501" && DECIMALVARIABLE.value() == rt::Decimal(501); }},
    };
    for (const LookupCase& c : cases) {
        c.seed(*this);
        suite::PreparedAnswers answers;
        answers.choose(c.procedure, c.choose);
        suite::ThreadStandIn installed(answers);
        GLOBALREQUEST = cl::SelectRecord;
        GLOBALRESPONSE = 0;
        c.lookup();
        EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted) << c.procedure;
        EXPECT_EQ(GLOBALREQUEST, 0) << c.procedure;
        EXPECT_TRUE(c.chosen()) << c.procedure;
        EXPECT_EQ(answers.pending(), 0u) << c.procedure;
        EXPECT_TRUE(suite::wasCalled(c.procedure)) << c.procedure;
    }
}

TEST_F(Lookups, ScopedLookupsChooseOnlyRowsOfTheirScope) {
    struct Case {
        const char* procedure;
        void (*lookup)();
        std::function<void(Lookups&)> seed;
        std::function<void()> scope;  // the caller's hint
        suite::Answer choose;
        std::function<bool()> chosen;
    };
    const Case cases[] = {
        {"BROWSEJCCOST", BROWSEJCCOST,
         [](Lookups& t) { t.addCostLine("1001", "01-100S", "Concrete sub"); t.addCostLine("1002", "01-100S", "Other job"); },
         [] { JOBFIELD = "1002"; }, [] { JCC.EntryMask = "01-100S"; }, [] { return JCC.Description == "Other job"; }},
        {"BROWSEINBIN", BROWSEINBIN,
         [](Lookups&) {
             add(INBN, [] { INBN.LocationID = "YARD"; INBN.BinID = "A1"; INBN.Description = "Yard A1"; });
             add(INBN, [] { INBN.LocationID = "SHOP"; INBN.BinID = "A1"; INBN.Description = "Shop A1"; });
         },
         [] { JOBFIELD = "SHOP"; }, [] { INBN.BinID = "A1"; }, [] { return INBN.Description == "Shop A1"; }},
        {"BROWSEEQCOST", BROWSEEQCOST,
         [](Lookups&) {
             add(EQC, [] { EQC.EquipmentID = "DOZER"; EQC.CostCategory = "FUEL"; EQC.Unit = "GAL"; });
             add(EQC, [] { EQC.EquipmentID = "TRUCK"; EQC.CostCategory = "FUEL"; EQC.Unit = "LTR"; });
         },
         [] { EQUIPFIELD = "TRUCK"; }, [] { EQC.CostCategory = "FUEL"; }, [] { return EQC.Unit == "LTR"; }},
        {"BROWSEINVENDOR", BROWSEINVENDOR,
         [](Lookups&) {
             add(INV, [] { INV.ItemID = "PIPE-2"; INV.VendorID = 12; INV.Catalog = "A-12"; });
             add(INV, [] { INV.ItemID = "PIPE-2"; INV.VendorID = 70000; INV.Catalog = "B-70000"; });
         },
         [] { REPORTFILTER = "Vendor 70000"; }, [] { INV.ItemID = "PIPE-2"; INV.VendorID = 12; },
         [] { return INV.Catalog == "B-70000"; }},
    };
    for (const Case& c : cases) {
        c.seed(*this);
        suite::PreparedAnswers answers;
        answers.choose(c.procedure, c.choose);
        suite::ThreadStandIn installed(answers);
        c.scope();
        GLOBALREQUEST = cl::SelectRecord;
        c.lookup();
        EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted) << c.procedure;
        EXPECT_TRUE(c.chosen()) << c.procedure << ": the row of the scope, whatever the answer said";
    }
}

TEST_F(Lookups, ACostCodeOfAnotherJobIsNotChosen) {
    addCostLine("1001", "01-100S", "Concrete sub");
    suite::PreparedAnswers answers;
    answers.choose("BROWSEJCCOST", [] { JCC.EntryMask = "01-100S"; });
    suite::ThreadStandIn installed(answers);
    JOBFIELD = "1002";
    JCC.CLEAR();
    JCC.EntryMask = "01-100";
    GLOBALREQUEST = cl::SelectRecord;
    BROWSEJCCOST();
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCancelled);
    EXPECT_EQ(JCC.EntryMask, "01-100") << "the buffer as the caller primed it";
    EXPECT_EQ(suite::lastCall("BROWSEJCCOST").input("JOBFIELD"), "1002");
}

TEST_F(Lookups, CancelOrARowThatDoesNotExistLeavesTheBufferAsPrimed) {
    addJob("1001", "Main Street");
    suite::PreparedAnswers answers;
    answers.cancel("BROWSEJCHEADER").choose("BROWSEJCHEADER", [] { JCH.JobID = "9999"; });
    suite::ThreadStandIn installed(answers);
    for (int i = 0; i < 2; ++i) {
        JCH.CLEAR();
        JCH.JobID = "10";
        GLOBALREQUEST = cl::SelectRecord;
        BROWSEJCHEADER();
        EXPECT_EQ(GLOBALRESPONSE, cl::RequestCancelled);
        EXPECT_EQ(JCH.JobID, "10");
        EXPECT_TRUE(JCH.JobName.empty());
    }
}

TEST_F(Lookups, AnotherRequestThanSelectAsksNothing) {
    suite::PreparedAnswers none;
    suite::ThreadStandIn installed(none);
    GLOBALREQUEST = cl::ChangeRecord;
    BROWSEGLMASTER();
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCancelled);
    EXPECT_EQ(suite::lastCall("BROWSEGLMASTER").input("GLOBALREQUEST"), "2");
}

TEST_F(Lookups, WithoutAHookEveryLookupIsCancelled) {
    addJob("1001", "Main Street");
    GLOBALREQUEST = cl::SelectRecord;
    BROWSEJCHEADER();
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCancelled);
}

TEST_F(Lookups, AQuestionNobodyPreparedFailsAtOnce) {
    suite::PreparedAnswers answers;
    answers.choose("BROWSEJCHEADER", [] { JCH.JobID = "1001"; });
    suite::ThreadStandIn installed(answers);
    GLOBALREQUEST = cl::SelectRecord;
    EXPECT_THROW(BROWSEGLMASTER(), suite::UnpreparedQuestion);
    EXPECT_EQ(answers.pending(), 1u) << "the answer stays for its own question";
}

TEST_F(Lookups, APurchaseOrderNotChosenLeavesTheMarker) {
    add(POM, [] { POM.POID = 500; });
    suite::PreparedAnswers answers;
    answers.cancel("BROWSEPOMASTER");
    suite::ThreadStandIn installed(answers);
    DECIMALVARIABLE = rt::Decimal::fromText("99.99");
    GLOBALREQUEST = cl::SelectRecord;
    BROWSEPOMASTER();
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCancelled);
    EXPECT_EQ(DECIMALVARIABLE.value().toText(), "99.99");
    DECIMALVARIABLE = 0;
}

}  // namespace
