// The vendor form as its caller runs it: the title by the request, what OK
// writes for each request, and the activity log of what was saved.

#include "vlmap/vendors/update_ap_vendor.h"

#include <string>
#include <vector>

#include "classlib/requests.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "suite/misc/text_case.h"
#include "support/company_folder.h"
#include "kits/auto_entry.h"
#include "vlmap/frame/lifecycle.h"
#include "vendor_form_fixture.h"

namespace vendortest {
namespace {

class VendorForm : public VendorFormTest {
protected:
    void SetUp() override {
        VendorFormTest::SetUp();
        addVendors({{1, "Acme Supply", true, "12 Main St", "", "Springfield", "IL", "62701"},
                    {3, "cole steel", true, "4 Mill Rd"}});
    }
};

TEST_F(VendorForm, TheTitleNamesTheRequestAndTheVendor) {
    struct Case {
        int request;
        std::string title;
    } cases[] = {
        {cl::ChangeRecord, "Changing a Vendor  (3  cole steel)"},
        {cl::ViewRecord, "Viewing a Vendor"},
        {cl::DeleteRecord, "  (3  cole steel)"},
        {cl::InsertRecord, "Adding a Vendor  (New)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        user.window(c.title).inspect([&](rt::Window& w) { EXPECT_EQ(w.title, c.title); }).press("?Cancel");
        runForm(c.request, 3);
        EXPECT_EQ(GLOBALRESPONSE, cl::RequestCancelled);
    }
}

// The receivables file the form opens with its own, though it reads none of
// its fields, is open while the form runs and closed with it.
TEST_F(VendorForm, TheReceivablesFileIsOpenWhileTheFormRuns) {
    rt::FileBase& receivables = Access.ARDETPRT.File();
    user.window("Changing a Vendor")
        .inspect([&](rt::Window&) { EXPECT_TRUE(receivables.isOpen()); })
        .press("?Cancel");
    runForm(cl::ChangeRecord, 1);
    EXPECT_FALSE(receivables.isOpen());
}

TEST_F(VendorForm, AChangeIsWrittenAndLoggedUnderTheVendorsName) {
    GLO.LOGUSERACTIVITY = 2;
    user.window("Changing a Vendor").type("?APV:City", "Peoria").press("?OK");
    runForm(cl::ChangeRecord, 1);
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
    EXPECT_EQ(storedVendor(1).City.str(), "Peoria");
    EXPECT_EQ(logRows(), std::vector<std::string>{"TST|AP Vendors|Changed vendor (1) Acme Supply"});
}

TEST_F(VendorForm, AnUnchangedVendorIsNotLogged) {
    GLO.LOGUSERACTIVITY = 2;
    user.window("Changing a Vendor").press("?OK");
    runForm(cl::ChangeRecord, 1);
    EXPECT_TRUE(logRows().empty());
}

// A view only closes: OK writes nothing and the answer is cancelled.
TEST_F(VendorForm, AViewWritesNothing) {
    GLO.LOGUSERACTIVITY = 2;
    user.window("Viewing a Vendor")
        .inspect([](rt::Window& w) { EXPECT_TRUE(w.control("?APV:City").readOnly); })
        .press("?OK");
    runForm(cl::ViewRecord, 1);
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCancelled);
    EXPECT_TRUE(logRows().empty());
    EXPECT_EQ(storedVendor(1).City.str(), "Springfield");
}

// A view offers no calendar on the vendor's own dates; F2 in the insurance
// expiry asks nothing and the date shown stays the vendor's.
TEST_F(VendorForm, AViewOffersNoCalendarOnTheVendorsDates) {
    std::string shown;
    user.window("Viewing a Vendor")
        .choose("?CurrentTab", "&Expirations")
        .inspect([&shown](rt::Window& w) { shown = w.control("?APV:LiabExpire").text; })
        .press("?PopCalendar:2")
        .key("?APV:LiabExpire", rt::keys::F2)
        .inspect([&shown](rt::Window& w) { EXPECT_EQ(w.control("?APV:LiabExpire").text, shown); })
        .press("?OK");
    runForm(cl::ViewRecord, 1);
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCancelled);
}

// A delete asks only the delete question, so a vendor without a name can go.
TEST_F(VendorForm, ADeleteAsksOnlyTheDeleteQuestion) {
    addVendor({7, "", true});
    user.window("  (7)").press("?OK").answer(1, "Delete Record");
    runForm(cl::DeleteRecord, 7);
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
    EXPECT_FALSE(vendorExists(7));
    ASSERT_EQ(user.messages().size(), 1u);
}

// The tabs the user sees, "1" shown and "0" hidden, in tab order.
std::string shownTabs(rt::Window& w) {
    std::string shown;
    for (int k = 1; k <= 10; ++k) shown += w.control("?Tab:" + std::to_string(k)).hidden ? "0" : "1";
    return shown;
}

// Only "0" hides a tab; the buttons below the sheet stay whatever is hidden.
TEST_F(VendorForm, TheUsersTabFlagsHideTabs) {
    struct Case {
        std::string flags;
        std::string shown;
    } cases[] = {
        {"0111111111", "0111111111"},
        {" 1 1 1 1 1", "1111111111"},
        {"1101000000", "1101000000"},
        {"0000000000", "0000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("flags \"" + c.flags + "\"");
        setTabFlags(c.flags);
        user.window("Changing a Vendor")
            .inspect([&](rt::Window& w) {
                EXPECT_EQ(shownTabs(w), c.shown);
                EXPECT_TRUE(w.control("?OK").visible());
            })
            .press("?Cancel");
        runForm(cl::ChangeRecord, 1);
    }
}

// The flags are the signed-on user's own, read when the form opens, never
// whatever the user buffer held.
TEST_F(VendorForm, TabRightsComeFromTheSignedOnUsersRow) {
    setTabFlags("1111111111");
    USR.VendorTab1 = "0";
    user.window("Changing a Vendor").inspect([](rt::Window& w) { EXPECT_EQ(shownTabs(w), "1111111111"); }).press("?Cancel");
    runForm(cl::ChangeRecord, 1);

    USERID = "XYZ";
    user.window("Changing a Vendor")
        .answer(1, " Getting User Record")
        .inspect([](rt::Window& w) { EXPECT_EQ(shownTabs(w), "0000000000"); })
        .press("?Cancel");
    runForm(cl::ChangeRecord, 1);
}

TEST_F(VendorForm, AMissingLabelsRowIsAddedAndShown) {
    user.window("Changing a Vendor").press("?Cancel");
    runForm(cl::ChangeRecord, 1);
    ASSERT_EQ(USD.OPEN(), 0);
    USERDEFRecord& labels = USD;
    labels.File = "APVendor";
    ASSERT_EQ(USD.GET(USD.key("KEYFILE")), 0) << "the row was added";
    USD.U3 = "Union Local";
    ASSERT_EQ(USD.PUT(), 0);
    USD.CLOSE();
    user.window("Changing a Vendor")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(rt::CLIP(w.control("?USD:U3:2").text), "Union Local");
            EXPECT_TRUE(w.control("?USD:U3").hidden) << "labels open as texts";
        })
        .choose("?CurrentTab", "User Defined")
        .press("?EditUserDefined")
        .inspect([](rt::Window& w) {
            EXPECT_FALSE(w.control("?USD:U3").hidden);
            EXPECT_TRUE(w.control("?USD:U3:2").hidden);
        })
        .press("?Cancel");
    runForm(cl::ChangeRecord, 1);
}

// A stored case wins over the entry's own; without one the entry keeps it.
TEST_F(VendorForm, TextCasesComeFromTheStoredChoiceOrTheDesign) {
    GETCASE("DEFAPV:VendorName");
    GETCASE("UPRAPV:UD1");
    user.window("Changing a Vendor")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.control("?APV:VendorName").caseMode, rt::CaseMode::AsTyped);
            EXPECT_EQ(w.control("?APV:UD1").caseMode, rt::CaseMode::Upper);
            EXPECT_EQ(w.control("?APV:City").caseMode, rt::CaseMode::Capitalise);
            EXPECT_EQ(w.control("?APV:UD2").caseMode, rt::CaseMode::AsTyped);
        })
        .press("?Cancel");
    runForm(cl::ChangeRecord, 1);
}

bool bold(rt::Window& w, const char* tab) { return w.control(tab).font.style == rt::WindowFont::kBold; }

TEST_F(VendorForm, TabsWithRowsBehindThemAreBold) {
    addInvoice(1, "P");
    addInvoice(1, "P");
    addInvoice(3, "O");
    addAttachment("APInvB", 1, "invoice.txt");
    user.window("Changing a Vendor")
        .inspect([](rt::Window& w) {
            EXPECT_TRUE(bold(w, "?Tab:6"));
            EXPECT_TRUE(bold(w, "?Tab:11"));
            EXPECT_FALSE(bold(w, "?Tab:12")) << "no open invoice";
            EXPECT_TRUE(bold(w, "?Tab:13"));
            EXPECT_FALSE(bold(w, "?Tab:9")) << "an attachment of another owner type";
            EXPECT_FALSE(bold(w, "?Tab:10"));
        })
        .press("?Cancel");
    runForm(cl::ChangeRecord, 1);
    addAttachment("APVendor", 3, "w9.txt");
    user.window("Changing a Vendor")
        .inspect([](rt::Window& w) {
            EXPECT_TRUE(bold(w, "?Tab:12"));
            EXPECT_FALSE(bold(w, "?Tab:13"));
            EXPECT_TRUE(bold(w, "?Tab:9"));
        })
        .press("?Cancel");
    runForm(cl::ChangeRecord, 3);
}

TEST_F(VendorForm, WithoutJobCostTheJobCostControlsStayHidden) {
    const char* jobCost[] = {"?APV:RetentionRate", "?APV:Type", "?APV:PrintLienWaiver", "?LOC:DefaultInvoiceType",
                             "?APV:SPAccount", "?InvoiceJobLimit"};
    for (uint8_t generic : {1, 0}) {
        SCOPED_TRACE(generic ? "no job cost" : "job cost");
        GENERIC = generic;
        user.window("Changing a Vendor")
            .inspect([&](rt::Window& w) {
                for (const char* use : jobCost) EXPECT_EQ(w.control(use).hidden, generic == 1) << use;
                EXPECT_EQ(w.control("?FlagsLegend").text.starts_with("* Flags Legend:  Invoice Type ('T'rade)"),
                          generic == 1);
            })
            .press("?Cancel");
        runForm(cl::ChangeRecord, 1);
    }
}

// The cutoff days show only for terms by day of month; a drop list shows
// only the codes it knows.
TEST_F(VendorForm, CutoffsAndDropListsFollowTheVendor) {
    ASSERT_EQ(APV.OPEN(), 0);
    APV.VendorID = 1;
    ASSERT_EQ(APV.GET(APV.key("KEYVENDORID")), 0);
    APV.DueType = "N";
    APV.DiscountType = "D";
    APV.DefaultInvoiceType = 5;
    APV.DefaultPayType = 2;
    APV.HoldPayment = 1;
    ASSERT_EQ(APV.PUT(), 0);
    APV.CLOSE();
    user.window("Changing a Vendor")
        .inspect([](rt::Window& w) {
            EXPECT_TRUE(w.control("?APV:DueCutoff").hidden);
            EXPECT_TRUE(w.control("?DueCutoffNote").hidden);
            EXPECT_FALSE(w.control("?APV:DiscountCutoff").hidden);
            EXPECT_EQ(w.control("?LOC:DefaultInvoiceType").text, "");
            EXPECT_EQ(w.control("?DefaultPayType").text, "Paid by Handwritten Check");
            EXPECT_EQ(w.control("?APV:HoldPayment").fg, rt::rgb(255, 0, 0));
        })
        .choose("?CurrentTab", "Terms")
        .press("?APV:DueType:Radio1")
        .inspect([](rt::Window& w) { EXPECT_FALSE(w.control("?APV:DueCutoff").hidden); })
        .press("?Cancel");
    runForm(cl::ChangeRecord, 1);
}

// Each vendor added is logged under its own number and name, after it was
// written; a vendor whose write fails is not logged.
TEST_F(VendorForm, EachVendorAddedIsLoggedAsSaved) {
    GLO.LOGUSERACTIVITY = 2;
    addVendor({1042, "Mesa Block", true});
    user.window("Adding a Vendor")
        .type("?APV:VendorName", "Oak Ridge Concrete")
        .press("?OK")
        .answer(2, "Missing Federal ID")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(rt::CLIP(w.control("?APV:VendorName").text), "") << "the next vendor";
            addVendorAside(1044, "Pine Hill Sand");  // another user takes the next number
        })
        .type("?APV:VendorName", "Quarry Supply")
        .press("?OK")
        .answer(2, "Missing Federal ID")
        .answer(1, "")
        .press("?Cancel");
    runForm(cl::InsertRecord);
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
    EXPECT_EQ(storedVendor(1043).VendorName.str(), "Oak Ridge Concrete");
    EXPECT_EQ(storedVendor(1044).VendorName.str(), "Pine Hill Sand");
    EXPECT_EQ(logRows(), std::vector<std::string>{"TST|AP Vendors|Added vendor (1043) Oak Ridge Concrete"});
}

// OK taken by the Enter key saves once: the freshly primed vendor is not
// saved (or refused for its blank name) by a second accept.
TEST_F(VendorForm, EnterOnOKSavesOnce) {
    GLO.LOGUSERACTIVITY = 2;
    user.window("Adding a Vendor")
        .type("?APV:VendorName", "Oak Ridge Concrete")
        .key("?OK", rt::keys::Enter)
        .answer(2, "Missing Federal ID")
        .inspect([](rt::Window& w) { EXPECT_EQ(rt::CLIP(w.control("?APV:VendorName").text), ""); })
        .press("?Cancel");
    runForm(cl::InsertRecord);
    EXPECT_EQ(user.messages().size(), 1u);
    EXPECT_EQ(logRows(), std::vector<std::string>{"TST|AP Vendors|Added vendor (4) Oak Ridge Concrete"});
    EXPECT_FALSE(vendorExists(5));
}

// The numbers shown for rows of a list.
std::vector<std::string> rowsOf(rt::Window& w, const char* list) {
    std::vector<std::string> rows;
    for (const auto& row : w.control(list).list().rows) rows.push_back(rt::CLIP(row.at(0).text));
    return rows;
}

// A lower free number chosen, the next vendor is still offered the next
// number; the number taken is offered no more.
TEST_F(VendorForm, ANewVendorTakesAFreeNumber) {
    addVendors({{2, "Best Tools", true}, {4, "Dale Lumber", true}, {7, "Gale Paving", true}});
    user.window("Adding a Vendor")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(rowsOf(w, "?VendorPickList"), (std::vector<std::string>{"5", "6", "8"}));
            EXPECT_EQ(w.choice(w.number("?VendorPickList")), 3);
            EXPECT_EQ(w.focus(), w.number("?APV:VendorName"));
        })
        .choose("?VendorPickList", 1)
        .type("?APV:VendorName", "Elm Street Glass")
        .press("?OK")
        .answer(2, "Missing Federal ID")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(rowsOf(w, "?VendorPickList"), (std::vector<std::string>{"6", "8"}));
            EXPECT_EQ(w.choice(w.number("?VendorPickList")), 2);
        })
        .type("?APV:VendorName", "Ford Hardware")
        .press("?OK")
        .answer(2, "Missing Federal ID")
        .press("?Cancel");
    runForm(cl::InsertRecord);
    EXPECT_EQ(storedVendor(5).VendorName.str(), "Elm Street Glass");
    EXPECT_EQ(storedVendor(8).VendorName.str(), "Ford Hardware");
}

// The highest vendor deleted (its note left behind), the next new vendor is
// numbered above it and 9 is not offered, so nothing of the deleted vendor's
// passes to the new one.
TEST_F(VendorForm, ADeletedHighestVendorsNumberIsNotOfferedAgain) {
    addVendors({{2, "Best Tools", true}, {4, "Dale Lumber", true}, {9, "Ivy Roofing", true}});
    vlmtest::createFiles({&NOTE}, true);
    NOTE.CLEAR();
    NOTE.VendorID = 9;
    ASSERT_EQ(NOTE.ADD(), 0) << rt::ERROR();
    NOTE.CLOSE();
    ASSERT_EQ(APVA.OPEN(), 0);
    APVA.CLEAR();
    APVA.VendorID = 9;
    ASSERT_EQ(APVA.GET(APVA.key("KEYVENDORID")), 0);
    ASSERT_EQ(APVA.DELETE(), 0) << rt::ERROR();
    APVA.CLOSE();
    user.window("Adding a Vendor")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(rowsOf(w, "?VendorPickList"), (std::vector<std::string>{"5", "6", "7", "8", "10"}));
            EXPECT_EQ(w.choice(w.number("?VendorPickList")), 5);
        })
        .type("?APV:VendorName", "Juniper Supply")
        .press("?OK")
        .answer(2, "Missing Federal ID")
        .press("?Cancel");
    runForm(cl::InsertRecord);
    EXPECT_EQ(storedVendor(10).VendorName.str(), "Juniper Supply");
}

// The history key puts a field back from the vendor saved last.
TEST_F(VendorForm, TheHistoryKeyBringsBackTheVendorSavedLast) {
    user.window("Changing a Vendor").type("?APV:City", "Peoria").press("?OK");
    runForm(cl::ChangeRecord, 3);
    user.window("Changing a Vendor")
        .key("?APV:City", rt::keys::Ctrl + 0xC0)
        .inspect([](rt::Window& w) { EXPECT_EQ(rt::CLIP(w.control("?APV:City").text), "Peoria"); })
        .press("?Cancel");
    runForm(cl::ChangeRecord, 1);
}

// The federal ID is never kept for auto entry; the form's other entries are.
TEST_F(VendorForm, TheFederalIDIsKeptOutOfAutoEntry) {
    user.window("Changing a Vendor")
        .inspect([](rt::Window&) {  // while the form holds its entries
            vlmap::autoEntry().remember("UpdateAPVendor", "APV:FederalID", "12-3456789");
            vlmap::autoEntry().remember("UpdateAPVendor", "APV:CustomerAccount", "ACCT-77");
            EXPECT_TRUE(vlmap::autoEntry().suggest("UpdateAPVendor", "APV:FederalID", "").empty());
            EXPECT_EQ(vlmap::autoEntry().suggest("UpdateAPVendor", "APV:CustomerAccount", ""),
                      std::vector<std::string>{"ACCT-77"});
        })
        .press("?Cancel");
    runForm(cl::ChangeRecord, 1);
}

}  // namespace
}  // namespace vendortest
