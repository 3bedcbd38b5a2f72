// The 1099 previews through the scripted user: the year's amount in one box
// or spread by hand, the boxes refilled on a box chosen, the sum checked on
// OK, and the recipient block as the form prints it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "classlib/requests.h"
#include "runtime/store/errors.h"
#include "runtime/store/file.h"
#include "runtime/window/window.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "support/module_company.h"
#include "support/opened_files.h"
#include "support/sign_on.h"
#include "vlmap/frame/lifecycle.h"
#include "vlmap/tax1099/recipient_lines.h"
#include "vlmap/tax1099/preview_1099.h"

namespace tax1099test {
namespace {

class Previews : public vlmtest::ModuleCompany {
protected:
    Previews() : ModuleCompany({.files = {&APH, &SYS}}) {}
    void SetUp() override {
        ModuleCompany::SetUp();
        if (HasFatalFailure()) return;
        vlmtest::OpenedFiles open{&SYS};
        SYS.CLEAR();
        SYS.COMPANYNAME = "Harbour Builders";
        SYS.City = "Portland";
        SYS.State = "OR";
        SYS.ZipCode = "97201";
        ASSERT_EQ(SYS.ADD(), 0);
    }

    // A history record of `amount` with `fill` setting its boxes, in the
    // buffer as the vendor form hands it over, and the vendor reporting in `box`.
    void history(const char* amount, uint8_t box, const std::function<void()>& fill = {}) {
        vlmtest::OpenedFiles open{&APH};
        APH.CLEAR();
        APH.RecordID = 1;
        APH.VendorID = 5;
        APH.Year = 2025;
        APH.Amount = rt::Decimal::fromText(amount);
        if (fill) fill();
        ASSERT_EQ(APH.ADD(), 0);
        APV.CLEAR();
        APV.VendorID = 5;
        APV.VendorName = "Smith;John";
        APV.Print1099Box = box;
    }
    APHISTRecord stored() {
        vlmtest::OpenedFiles open{&APH};
        APH.CLEAR();
        APH.SET();
        EXPECT_EQ(APH.NEXT(), 0);
        return APH.record();
    }
    // The preview run on the history record, read through its file manager
    // as the vendor form's history list reads it.
    void run(void (*preview)(), int request = cl::ChangeRecord) {
        ASSERT_EQ(Access.APHIST.Open(), cl::Level::Benign);
        APH.SET();
        ASSERT_EQ(APH.NEXT(), 0);
        GLOBALREQUEST = static_cast<uint8_t>(request);
        preview();
        Access.APHIST.Close();
    }
};

std::string shown(rt::Window& w, const char* use) { return rt::CLIP(rt::LEFT(w.control(use).text, 40)); }

// A box the form has no amount for leaves every amount box empty until a
// box is chosen; choosing one refills the boxes from the year's amount.
TEST_F(Previews, ABoxOfTheOtherFormShowsNothingUntilOneIsChosen) {
    history("500.00", 7, [] { APH.Box3 = rt::Decimal(20); });
    user.window("Previewing 1099-INT")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(shown(w, "?FirstVendorField"), "John Smith");
            EXPECT_EQ(shown(w, "?APH:Box1"), "0.00");
            EXPECT_EQ(shown(w, "?APH:Box3"), "0.00");
            EXPECT_TRUE(w.control("?APH:Box1").disabled);
        })
        .choose("?BoxList", "2")
        .inspect([](rt::Window& w) { EXPECT_EQ(shown(w, "?APH:Box2"), "500.00"); })
        .press("?OK");
    run(Preview1099Int);
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
    EXPECT_EQ(APV.Print1099Box, 2);
    EXPECT_EQ(stored().Box2.value(), rt::Decimal(500));
    EXPECT_TRUE(stored().Box3.value().isZero());
}

// Spread by hand, OK compares the summed boxes with the year's amount: the
// 1099-INT leaves box 9 out, the 1099-MISC counts 15a and 15b but not 16.
TEST_F(Previews, TheHandSpreadIsCheckedOverEachFormsBoxes) {
    struct Case {
        void (*preview)();
        const char* title;
        const char* amount;
        std::function<void()> boxes;
        bool passes;
    };
    const Case cases[] = {
        {Preview1099Int, "Previewing 1099-INT", "0", [] {}, true},
        {Preview1099Int, "Previewing 1099-INT", "100.00",
         [] {
             APH.Box1 = rt::Decimal(100);
             APH.Box9 = rt::Decimal(50);
         },
         true},
        {Preview1099Misc, "Previewing 1099-MISC", "100.00",
         [] {
             APH.Box1 = rt::Decimal(60);
             APH.Box15a = rt::Decimal(40);
             APH.Box16a = rt::Decimal(70);
         },
         true},
        {Preview1099Misc, "Previewing 1099-MISC", "100.00",
         [] {
             APH.Box1 = rt::Decimal(60);
             APH.Box16a = rt::Decimal(40);
         },
         false},
    };
    for (const Case& c : cases) {
        history(c.amount, 99, c.boxes);
        user.window(c.title).press("?OK");
        if (!c.passes)
            user.answer(1, c.preview == Preview1099Int ? "the total of boxes 1-11" : "the total of all the boxes")
                .window(c.title)
                .press("?Cancel");
        run(c.preview);
        EXPECT_EQ(GLOBALRESPONSE == cl::RequestCompleted, c.passes) << c.title << " " << c.amount;
        EXPECT_EQ(APV.Print1099Box, 99);
        vlmtest::OpenedFiles open{&APH};
        ASSERT_EQ(APH.EMPTY(), 0);
    }
}

// Opened on a vendor's box, OK saves the boxes refilled from the amount,
// whatever was stored; a box typed into the allocation is kept when the
// user switches to hand allocation.
TEST_F(Previews, FullAmountSavesTheRefilledBoxes) {
    history("800.00", 7, [] { APH.Box1 = rt::Decimal(300); });
    user.window("Previewing 1099-MISC").press("?OK");
    run(Preview1099Misc);
    EXPECT_EQ(stored().Box7.value(), rt::Decimal(800));
    EXPECT_TRUE(stored().Box1.value().isZero());

    user.window("Previewing 1099-MISC")
        .choose("?CustomAllocation", 2)
        .inspect([](rt::Window& w) {
            EXPECT_FALSE(w.control("?APH:Box1").disabled);
            EXPECT_TRUE(w.control("?BoxList").disabled);
        })
        .type("?APH:Box7", "500")
        .type("?APH:Box1", "300")
        .press("?OK");
    run(Preview1099Misc);
    EXPECT_EQ(APV.Print1099Box, 99);
    EXPECT_EQ(stored().Box1.value(), rt::Decimal(300));
}

// A year its box cannot hold (a box is DECIMAL(11,2)) is refused with the
// vendor, the box and the amount when the window opens on it and again on
// OK; spread by hand over two boxes, the same year is saved.
TEST_F(Previews, AYearWiderThanItsBoxIsRefusedAndCanBeSpreadByHand) {
    const char* refusal = "Vendor 5 (Smith;John): box 7 holds 1000000000.00, more than its field takes";
    history("1000000000.00", 7);
    user.answer(1, refusal)
        .window("Previewing 1099-MISC")
        .inspect([](rt::Window& w) { EXPECT_EQ(shown(w, "?APH:Box7"), "0.00"); })
        .press("?OK")
        .answer(1, refusal)
        .window("Previewing 1099-MISC")
        .choose("?CustomAllocation", 2)
        .type("?APH:Box7", "600000000")
        .type("?APH:Box3", "400000000")
        .press("?OK");
    run(Preview1099Misc);
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
    EXPECT_EQ(APV.Print1099Box, 99);
    EXPECT_EQ(stored().Box7.value(), rt::Decimal(600000000));
    EXPECT_EQ(stored().Box3.value(), rt::Decimal(400000000));
    ASSERT_EQ(user.messages().size(), 2u);
    EXPECT_EQ(user.messages()[1].text, std::string(refusal) + ".|Spread the year over the boxes by hand.");
}

// Chosen from the box list, such a year is refused the same way.
TEST_F(Previews, AYearWiderThanTheBoxChosenIsRefused) {
    history("1000000000.00", 0);
    user.window("Previewing 1099-INT")
        .choose("?BoxList", "3")
        .answer(1, "box 3 holds 1000000000.00")
        .window("Previewing 1099-INT")
        .inspect([](rt::Window& w) { EXPECT_EQ(shown(w, "?APH:Box3"), "0.00"); })
        .press("?Cancel");
    run(Preview1099Int);
    EXPECT_NE(GLOBALRESPONSE, cl::RequestCompleted);
}

TEST_F(Previews, AddAndDeleteAreRefused) {
    history("1.00", 1);
    user.answer(1, "Insert").answer(1, "Delete");
    run(Preview1099Misc, cl::InsertRecord);
    EXPECT_NE(GLOBALRESPONSE, cl::RequestCompleted);
    run(Preview1099Int, cl::DeleteRecord);
    EXPECT_NE(GLOBALRESPONSE, cl::RequestCompleted);
}

TEST(RecipientBlock, TheNameTurnsAtItsSemicolonAndADbaComesFirst) {
    EXPECT_EQ(vlmap::tax1099::PrintedName("Smith; John "), "John Smith");
    EXPECT_EQ(vlmap::tax1099::PrintedName(";Acme"), ";Acme");
    EXPECT_EQ(vlmap::tax1099::PrintedName("Acme Supply"), "Acme Supply");
    APVENDORRecord v;
    v.VendorName = "Ortiz;Dana";
    v.DBA = 1;
    v.DBAName = "Dana's Pipes";
    v.Address = "1 Main St";
    v.City = "Salem";
    v.State = "OR";
    v.Zip = "97301";
    EXPECT_THAT(vlmap::tax1099::RecipientLines(v),
                ::testing::ElementsAre("Dana's Pipes", "dba Dana Ortiz", "1 Main St", "", "Salem, OR  97301"));
}

}  // namespace
}  // namespace tax1099test
