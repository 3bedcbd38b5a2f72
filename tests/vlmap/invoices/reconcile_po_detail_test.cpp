// "Reconcile Purchase Order Detail": the figures a line opens with, their
// recalculation, the billing questions on OK, the distribution and the
// inventory place of a line, and the requests it refuses.

#include <functional>
#include <string>
#include <vector>

#include "classlib/requests.h"
#include "po_fixture.h"
#include "runtime/window/window.h"
#include "suite/books/books.h"
#include "suite/data/equipment_files.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/inventory_files.h"
#include "suite/data/jc_files.h"
#include "suite/standin/registry.h"
#include "support/company_folder.h"
#include "vlmap/invoices/invoice_values.h"
#include "vlmap/invoices/reconcile_po_detail.h"

namespace invoicetest {
namespace {

using rt::Decimal;

Decimal D(const char* text) { return Decimal::fromText(text); }

constexpr const char* kWindow = "Reconciling Purchase Order Detail";

// Order 7 at 8 % tax; its line 1 is 10 units ordered at 5.00, 2 billed by
// posted invoices; the invoice being entered is 60.
class ReconcilePODetail : public POTest {
protected:
    void SetUp() override {
        POTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(vlmtest::createFiles({&JCD}));
        COSTCODELEN = uint8_t(2);
        addOrder(7, "8", "0");
        add(GLM, [] {
            GLM.Account = "5000";
            GLM.Description = "Supplies";
        });
        vlmap::RemainingPOTax = 0;
        vlmap::LineFormOkFlag = 0;
    }
    void TearDown() override {
        COSTCODELEN = uint8_t(0);
        POTest::TearDown();
    }

    static void line(const std::function<void()>& edit = {}) {
        addOrderLine(7, 1, "10", "5", 1, [&] {
            POD.QtyInvoiced = D("2");
            POD.PriceThisInvoice = 5;
            POD.TotalAmount = D("50.00");
            if (edit) edit();
        });
    }

    // Opens the form on line 1 as the invoice form does, with `request`.
    PODETAILRecord reconcile(int request = cl::ChangeRecord) {
        EXPECT_EQ(POM.OPEN(), 0);
        POM.POID = 7;
        EXPECT_EQ(POM.GET(POM.key("KEYPOID")), 0);
        POM.CLOSE();
        APIB.CLEAR();
        APIB.InvoiceID = 60;
        EXPECT_EQ(POD.OPEN(), 0);
        POD.DetailID = 1;
        EXPECT_EQ(POD.GET(POD.key("KEYDETAILID")), 0);
        GLOBALREQUEST = request;
        ::ReconcilePODetail();
        const PODETAILRecord buffer = POD;
        POD.CLOSE();
        return buffer;
    }

    static std::vector<std::string> figures(rt::Window& w) {
        std::vector<std::string> shown;
        for (const char* use : {"?TempQtyInvoiced", "?POD:QtyThisInvoice", "?POD:PreTaxThisInvoice",
                                "?POD:TaxThisInvoice", "?POD:TotalThisInvoice"})
            shown.push_back(text(w, use));
        return shown;
    }
};

// Invoiced to date counts the posted invoices and the other invoices still
// in a batch; a line not billed yet starts with the rest of the order.
TEST_F(ReconcilePODetail, ALineOpensWithWhatIsLeftOfTheOrder) {
    struct Case {
        const char* name;
        const char* remainingTax;
        const char* quantityBefore;  // "" none
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"by the order's rate", "0", "", {"5.00", "5.00", "25.00", "2.00", "27.00"}},
        {"the tax left of the order", "4.56", "", {"5.00", "5.00", "25.00", "4.56", "29.56"}},
        {"a quantity already set keeps its figures", "4.56", "1", {"5.00", "1.00", "7.00", "0.70", "7.70"}},
    };
    addOrderInvoice(50, 7);
    addReconciliation(50, 1, "3", "0");  // another invoice in a batch
    addReconciliation(51, 1, "1", "0");  // an invoice no longer in a batch
    addReconciliation(60, 1, "4", "0");  // this invoice's own row
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(POD.OPEN(), 0);
        POD.DetailID = 1;
        if (POD.GET(POD.key("KEYDETAILID")) == 0) POD.DELETE();
        POD.CLOSE();
        line([&] {
            if (*c.quantityBefore == 0) return;
            POD.QtyThisInvoice = D(c.quantityBefore);
            POD.PreTaxThisInvoice = D("7.00");
            POD.TaxThisInvoice = D("0.70");
            POD.TotalThisInvoice = D("7.70");
        });
        vlmap::RemainingPOTax = D(c.remainingTax);
        user.window(kWindow)
            .inspect([&](rt::Window& w) {
                EXPECT_EQ(figures(w), c.shown);
                EXPECT_EQ(text(w, "?Distribution1"), "Account 5000 (Supplies)");
                EXPECT_EQ(w.focus(), w.number("?POD:QtyThisInvoice"));
            })
            .press("?OK");
        const PODETAILRecord l = reconcile();
        EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
        EXPECT_EQ(orderLine(1).TotalThisInvoice.value(), D(c.shown[4].c_str())) << "written";
        EXPECT_EQ(l.TotalThisInvoice.value(), D(c.shown[4].c_str()));
        EXPECT_EQ(vlmap::LineFormOkFlag, 1);
    }
}

// Quantity and unit cost give the amount, its tax and the total; an amount
// typed gives the unit cost and keeps the tax. Cancel writes nothing and
// hands the line back as it came.
TEST_F(ReconcilePODetail, TheFiguresFollowWhatIsTyped) {
    line();
    user.window(kWindow)
        .type("?POD:QtyThisInvoice", "2.5")
        .type("?POD:PriceThisInvoice", "10.01")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(figures(w), (std::vector<std::string>{"2.00", "2.50", "25.03", "2.00", "27.03"}));
        })
        .type("?POD:QtyThisInvoice", "4")
        .type("?POD:PreTaxThisInvoice", "10.00")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(text(w, "?POD:PriceThisInvoice"), "2.50000");
            EXPECT_EQ(figures(w), (std::vector<std::string>{"2.00", "4.00", "10.00", "3.20", "13.20"}));
        })
        .press("?Cancel");
    const PODETAILRecord l = reconcile();
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCancelled);
    EXPECT_TRUE(l.QtyThisInvoice.value().isZero()) << "the buffer as the caller gave it";
    EXPECT_TRUE(orderLine(1).QtyThisInvoice.value().isZero()) << "nothing written";
}

// The questions of OK, in their order; "No" keeps the form open on the field
// concerned, "Yes" goes on to the next check and in the end writes the line.
TEST_F(ReconcilePODetail, OKAsksAboutPossibleMisbilling) {
    struct Case {
        const char* name;
        const char *received, *quantity, *amount, *unitCost;  // "" leaves the figure as it opens
        std::vector<std::string> questions;                  // answered Yes, but the last one No when `stop`
        const char* stop;                                    // the field focused after No; "" all Yes
    };
    const Case cases[] = {
        {"everything matches", "8", "8", "", "", {}, ""},
        {"nothing received, more than is left", "0", "9", "", "", {"unreconciled units"}, ""},
        {"more than received", "5", "6", "", "", {"received on packing slips (5)"}, ""},
        {"less than received, No", "5", "4", "", "", {"not been fully billed"}, "?POD:QtyThisInvoice"},
        {"over received and over left", "5", "9", "", "", {"(9) is more than the number of units", "unreconciled"}, ""},
        {"an amount over the order's", "0", "0", "60.00", "", {"invoiced amount is greater"}, "?POD:PreTaxThisInvoice"},
        {"an amount of the order's", "0", "0", "50.00", "", {}, ""},
        {"an amount with a quantity compares the unit costs", "0", "1", "50.00", "",
         {"price per unit is greater"}, ""},
        {"a lower unit cost", "0", "8", "", "4.5", {"Is this correct?"}, "?POD:PriceThisInvoice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(POD.OPEN(), 0);
        POD.DetailID = 1;
        if (POD.GET(POD.key("KEYDETAILID")) == 0) POD.DELETE();
        POD.CLOSE();
        line([&] { POD.QtyRcvdNotInvoiced = D(c.received); });
        user.window(kWindow).type("?POD:QtyThisInvoice", c.quantity);
        if (*c.unitCost) user.type("?POD:PriceThisInvoice", c.unitCost);
        if (*c.amount) user.type("?POD:PreTaxThisInvoice", c.amount);
        user.press("?OK");
        for (std::size_t i = 0; i < c.questions.size(); ++i)
            user.answer(*c.stop && i + 1 == c.questions.size() ? 2 : 1, c.questions[i]);
        if (*c.stop)
            user.inspect([&](rt::Window& w) { EXPECT_EQ(w.focus(), w.number(c.stop)); }).press("?Cancel");
        reconcile();
        EXPECT_EQ(GLOBALRESPONSE, *c.stop ? cl::RequestCancelled : cl::RequestCompleted);
        EXPECT_EQ(orderLine(1).TotalThisInvoice.value().isZero(), *c.stop != 0) << "written only when all pass";
    }
}

// The distribution is read by its exact key: a record that is missing says
// so and leaves its description blank.
TEST_F(ReconcilePODetail, TheDistributionNamesItsRecords) {
    books::job({.id = "1001", .name = "Main St"});
    add(JCD, [] {
        JCD.CostCode = "01";
        JCD.Description = "Concrete";
    });
    add(JCD, [] {
        JCD.CostCode = "02";
        JCD.Description = "Framing";
    });
    add(EQH, [] {
        EQH.EquipmentID = "EX1";
        EQH.Description = "Excavator";
    });
    struct Case {
        const char* name;
        std::function<void()> edit;
        std::vector<std::string> messages;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"a job line, the cost code by its first places",
         [] {
             POD.DetailType = "Job";
             POD.JobID = "1001";
             POD.CostCode = "01-100";
         },
         {},
         {"Job 1001 (Main St)", "Cost Code 01-100 (Concrete)"}},
        {"an account not on file",
         [] { POD.ControlAccount = "4999"; },
         {"Getting GLMaster for Description"},
         {"Account 4999 ()", ""}},
        {"an equipment line without its category",
         [] {
             POD.DetailType = "Equipment";
             POD.EquipmentID = "EX1";
             POD.CostCategory = "ZZ";
         },
         {"Getting EQCode for Description"},
         {"Equipment EX1 (Excavator)", "Cost Category ZZ ()"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(POD.OPEN(), 0);
        POD.DetailID = 1;
        if (POD.GET(POD.key("KEYDETAILID")) == 0) POD.DELETE();
        POD.CLOSE();
        line([&] { c.edit(); });
        for (const std::string& m : c.messages) user.answer(1, m);  // read as the window opens
        user.window(kWindow).inspect([&](rt::Window& w) {
                EXPECT_EQ((std::vector<std::string>{text(w, "?Distribution1"), text(w, "?Distribution2")}), c.lines);
                EXPECT_FALSE(w.control("?Distribution1").hidden);
                EXPECT_TRUE(w.control("?POD:LocationID").hidden);
            })
            .press("?Cancel");
        reconcile();
    }
}

// An inventory line shows its place (the item's defaults for a blank one)
// and the quantity in stock units when the order's unit differs; OK needs a
// location and an area.
TEST_F(ReconcilePODetail, AnInventoryLineHasAPlaceAndStockUnits) {
    add(INM, [] {
        INM.ItemID = "BOLT";
        INM.StockUnit = "EA";
        INM.DefaultLocation = "MAIN";
        INM.DefaultBin = "A1";
    });
    add(INC, [] {
        INC.ItemID = "BOLT";
        INC.Unit = "DZ";
        INC.Factor = 12;
    });
    add(INL, [] {
        INL.LocationID = "MAIN";
        INL.Description = "Main yard";
    });
    add(INL, [] {
        INL.LocationID = "EAST";
        INL.Description = "East yard";
    });
    add(INBN, [] {
        INBN.LocationID = "MAIN";
        INBN.BinID = "A1";
        INBN.Description = "Rack A1";
    });
    line([] {
        POD.DetailType = "Inventory";
        POD.ItemID = "BOLT";
        POD.UnitName = "DZ";
        POD.QtyThisInvoice = D("2");
    });
    suite::PreparedAnswers lookups;
    lookups.choose("BROWSEINLOC", [] { INL.LocationID = "EAST"; }).cancel("BROWSEINBIN");
    suite::ThreadStandIn answered(lookups);
    user.window(kWindow)
        .inspect([](rt::Window& w) {
            EXPECT_TRUE(w.control("?Distribution1").hidden);
            EXPECT_EQ(text(w, "?POD:LocationID"), "MAIN");
            EXPECT_EQ(text(w, "?LocDescription"), "Main yard");
            EXPECT_EQ(text(w, "?POD:BinID"), "A1");
            EXPECT_EQ(text(w, "?BinDescription"), "Rack A1");
            EXPECT_EQ(text(w, "?LOC:ConversionText"),
                      "Due to a conversion factor for this vendor, the actual quantity received is 24");
        })
        .type("?POD:LocationID", "NOWHERE")  // not on file: the lookup chooses EAST
        .inspect([](rt::Window& w) { EXPECT_EQ(text(w, "?LocDescription"), "East yard"); })
        .type("?POD:BinID", "ZZ")  // not on file, the lookup cancelled: refused
        .inspect([](rt::Window& w) { EXPECT_EQ(w.focus(), w.number("?POD:BinID")); })
        .type("?POD:BinID", "")
        .press("?OK")  // no area: back to the location, no message
        .inspect([](rt::Window& w) { EXPECT_EQ(w.focus(), w.number("?POD:LocationID")); })
        .press("?Cancel");
    reconcile();
    EXPECT_EQ(suite::lastCall("BROWSEINBIN").input("JOBFIELD"), "EAST");
}

TEST_F(ReconcilePODetail, OnlyAChangeOrAViewIsTaken) {
    line();
    struct Case {
        int request;
        const char* refusal;
    };
    for (const Case& c : {Case{cl::InsertRecord, "Insert Not Allowed"}, Case{cl::DeleteRecord, "Delete Not Allowed"}}) {
        SCOPED_TRACE(c.refusal);
        user.answer(1, c.refusal);
        reconcile(c.request);
        EXPECT_NE(GLOBALRESPONSE, cl::RequestCompleted);
    }
    user.window("View Record").press("?OK");
    reconcile(cl::ViewRecord);
    EXPECT_TRUE(orderLine(1).QtyThisInvoice.value().isZero()) << "a view writes nothing";
}

}  // namespace
}  // namespace invoicetest
