// Insert, change and delete through the update form: the browse runs it
// with the request, and reads the list again when it completes.

#include "browse_fixture.h"
#include "window_form_fixture.h"

namespace browsetest {
namespace {

using cltest::VEN;

// The vendors of the class library's fixture, by name, updated through its
// vendor form as procedure 1.
void vendorBrowse(BrowseProcedure& p) {
    cltest::Access.VENDOR.Open();
    rt::Window& w = p.window;
    cl::BrowseClass& b = p.browse;
    b.Init(w, p.list(), cltest::Relate.VENDOR, p);
    b.SetSelectControl(w.number("?Select"));
    b.SetUpdateControls(w.number("?Insert"), w.number("?Change"), w.number("?Delete"));
    b.AskProcedure = 1;
    b.AddSortOrder(VEN.KEYNAME);
    b.AddField(VEN.VendorID, 1);
    b.AddField(VEN.Name, 2);
}

// Each case: the row chosen, the button pressed, what the user does in the
// form; then the rows listed, the row highlighted and the request.
struct UpdateCase {
    const char* name;
    int row;
    const char* button;
    std::function<void(rt::ScriptedUser&)> form;
    std::vector<std::string> rows;
    std::string highlighted;
    int request;
};

void PrintTo(const UpdateCase& c, std::ostream* os) { *os << c.name; }

class BrowseUpdateTest : public BrowseTest, public ::testing::WithParamInterface<UpdateCase> {
protected:
    void SetUp() override {
        BrowseTest::SetUp();
        ASSERT_EQ(VEN.OPEN(), 0);
        for (const char* name : {"Acme", "Birch", "Cedar"}) ASSERT_EQ(addVendor(name), 0);
    }
};

TEST_P(BrowseUpdateTest, RunsTheUpdateFormWithTheRequest) {
    const UpdateCase& c = GetParam();
    BrowseProcedure p;
    p.setUp = vendorBrowse;
    p.update = [](int number, int request) {
        EXPECT_EQ(number, 1);
        return cltest::VendorForm(request).Run();
    };
    user.window("Suppliers").choose("?Browse:1", c.row).press(c.button);
    c.form(user);
    user.window("Suppliers").inspect([&](rt::Window& w) {
        const rt::ListBox& list = w.control("?Browse:1").list();
        ASSERT_EQ(list.rowCount(), int(c.rows.size()));
        for (int row = 1; row <= list.rowCount(); ++row) EXPECT_EQ(nameAt(w, row), c.rows[std::size_t(row) - 1]);
        EXPECT_EQ(highlighted(w), c.highlighted);
        EXPECT_EQ(VEN.Name.str(), c.highlighted) << "the buffer holds the highlighted row";
    }).press("?Close");
    p.Run();
    EXPECT_EQ(p.requests, std::vector<int>{c.request});
}

INSTANTIATE_TEST_SUITE_P(
    Updates, BrowseUpdateTest,
    ::testing::Values(
        UpdateCase{"InsertCompleted", 3, "?Insert",
                   [](rt::ScriptedUser& u) { u.window("UpdateVendor").type("?VEN:Name", "Baker").press("?OK"); },
                   {"Acme", "Baker", "Birch", "Cedar"}, "Baker", cl::InsertRecord},
        UpdateCase{"InsertCancelled", 2, "?Insert", [](rt::ScriptedUser& u) { u.window("UpdateVendor").press("?Cancel"); },
                   {"Acme", "Birch", "Cedar"}, "Birch", cl::InsertRecord},
        UpdateCase{"ChangeCompleted", 2, "?Change",
                   [](rt::ScriptedUser& u) {
                       u.window("UpdateVendor")
                           .inspect([](rt::Window& w) { EXPECT_EQ(cltest::onScreen(w, "?VEN:Name"), "Birch"); })
                           .type("?VEN:Name", "Zeta")
                           .press("?OK");
                   },
                   {"Acme", "Cedar", "Zeta"}, "Zeta", cl::ChangeRecord},
        UpdateCase{"ChangeCancelled", 2, "?Change",
                   [](rt::ScriptedUser& u) {
                       u.window("UpdateVendor").type("?VEN:Name", "Zeta").press("?Cancel");
                   },
                   {"Acme", "Birch", "Cedar"}, "Birch", cl::ChangeRecord},
        UpdateCase{"DeleteCompleted", 2, "?Delete",
                   [](rt::ScriptedUser& u) { u.window("UpdateVendor").press("?OK").answer(1, "Delete Record"); },
                   {"Acme", "Cedar"}, "Cedar", cl::DeleteRecord},
        UpdateCase{"DeleteOfTheLastRow", 3, "?Delete",
                   [](rt::ScriptedUser& u) { u.window("UpdateVendor").press("?OK").answer(1, "Delete Record"); },
                   {"Acme", "Birch"}, "Birch", cl::DeleteRecord},
        UpdateCase{"DeleteAnsweredNo", 2, "?Delete",
                   [](rt::ScriptedUser& u) {
                       u.window("UpdateVendor").press("?OK").answer(2, "Delete Record").press("?Cancel");
                   },
                   {"Acme", "Birch", "Cedar"}, "Birch", cl::DeleteRecord}),
    [](const ::testing::TestParamInfo<UpdateCase>& info) { return std::string(info.param.name); });

TEST_F(BrowseUpdateTest, DoubleClickChangesTheRowItIsOn) {
    BrowseProcedure p;
    p.setUp = vendorBrowse;
    p.update = [](int, int request) { return cltest::VendorForm(request).Run(); };
    user.window("Suppliers").doubleClick("?Browse:1", {.row = 3});
    user.window("UpdateVendor").press("?Cancel");
    user.window("Suppliers").press("?Close");
    p.Run();
    EXPECT_EQ(p.requests, std::vector<int>{cl::ChangeRecord});
}

TEST_F(BrowseUpdateTest, EmptyListHasNothingToChangeOrDelete) {
    for (uint32_t id = 1; id <= 3; ++id) {
        VEN.VendorID = id;
        ASSERT_EQ(VEN.GET(VEN.KEYVENDORID), 0);
        ASSERT_EQ(VEN.DELETE(), 0);
    }
    BrowseProcedure p;
    p.setUp = vendorBrowse;
    user.window("Suppliers").press("?Change").press("?Delete").press("?Close");
    p.Run();
    EXPECT_TRUE(p.requests.empty());
}

}  // namespace
}  // namespace browsetest
