// The editors of a saved format's lists and conditions: rows inserted,
// changed and deleted through the row's form, values that are not on file,
// rows the list holds already and field numbers outside 1 to 15 refused, the
// lookup of a list's kind, and the formats of the two limits files kept
// apart.

#include "vlmap/vendors/limit_list_editor.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "runtime/window/window.h"
#include "suite/books/books.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/jc_files.h"
#include "suite/data/report_files.h"
#include "suite/standin/registry.h"
#include "support/company_folder.h"
#include "support/list_rows.h"
#include "support/opened_files.h"
#include "vendor_fixture.h"

namespace vendortest {
namespace {

class LimitListEditor : public VendorTest {
protected:
    void SetUp() override {
        VendorTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(vlmtest::createFiles({&LL, &APL, &GLL}));
        addVendors({{1, "Acme Supply"}, {2, "Best Tools"}, {3, "Cole Lumber"}});
        APL.LimitID = 5;
        GLL.LimitID = 0;
        JOBFIELD = "APLimits";
    }

    // The rows of LIMLIST as "file/id/list/number/text", in key order.
    static std::vector<std::string> stored() {
        std::vector<std::string> rows;
        if (LL.OPEN() != 0) return rows;
        LL.SET(LL.key("KEYNUMERIC"));
        while (LL.NEXT() == 0)
            rows.push_back(LL.LimitFile.str() + "/" + std::to_string(LL.LimitID) + "/" + LL.LimitType.str() + "/" +
                           std::to_string(LL.NumericValue) + "/" + rt::CLIP(LL.StringValue.str()));
        LL.CLOSE();
        return rows;
    }

    // The editor's rows as the list shows them: "value name".
    static std::vector<std::string> shown(rt::Window& w) {
        std::vector<std::string> rows;
        for (const auto& row : w.control("?List").list().rows)
            rows.push_back(rt::CLIP(row.at(0).text) + " " + rt::CLIP(row.at(1).text));
        for (std::string& row : rows) row.erase(0, row.find_first_not_of(' '));
        return rows;
    }
};

TEST_F(LimitListEditor, TheVendorListGainsChangesAndLosesRows) {
    std::vector<std::string> afterAdding, afterChanging;
    user.window("Vendor List")
        .press("?Insert")
        .window("Adding a Vendor to the List")
        .type("?Value", "2")
        .inspect([](rt::Window& w) { EXPECT_EQ(rt::CLIP(w.control("?Name").text), "Best Tools"); })
        .press("?OK")
        .window("Vendor List")
        .press("?Insert")
        .window("Adding a Vendor to the List")
        .type("?Value", "1")
        .press("?OK")
        .window("Vendor List")
        .inspect([&](rt::Window& w) { afterAdding = shown(w); })
        .choose("?List", 2)
        .press("?Change")
        .window("Changing a Vendor in the List")
        .type("?Value", "3")
        .press("?OK")
        .window("Vendor List")
        .inspect([&](rt::Window& w) { afterChanging = shown(w); })
        .choose("?List", 1)
        .press("?Delete")
        .answer(1, "delete")
        .window("Vendor List")
        .press("?Close");
    REPORTFILTER = "VendorID";
    UPDATELIMLIST();
    EXPECT_EQ(afterAdding, (std::vector<std::string>{"1 Acme Supply", "2 Best Tools"}));
    EXPECT_EQ(afterChanging, (std::vector<std::string>{"1 Acme Supply", "3 Cole Lumber"}));
    EXPECT_EQ(stored(), std::vector<std::string>{"APLimits/5/VendorID/3/"});
}

// A vendor typed that is not on file opens the vendor lookup; left there, OK
// says so and the form stays. A vendor the list holds already is refused too.
TEST_F(LimitListEditor, AVendorNotOnFileOrListedAlreadyIsRefused) {
    vlmtest::addListRow({.format = 5, .list = "VendorID", .number = 1, .text = ""});
    user.window("Vendor List")
        .press("?Insert")
        .window("Adding a Vendor to the List")
        .type("?Value", "99")
        .window("Accounts Payable Vendors")
        .press("?Close")
        .window("Adding a Vendor to the List")
        .press("?OK")
        .answer(1, "Vendor 99 is not on file.")
        .type("?Value", "1")
        .press("?OK")
        .answer(1, "Vendor 1 is in the list already.")
        .press("?Cancel")
        .window("Vendor List")
        .press("?Close");
    REPORTFILTER = "VendorID";
    UPDATELIMLIST();
    EXPECT_EQ(stored(), std::vector<std::string>{"APLimits/5/VendorID/1/"});
}

TEST_F(LimitListEditor, AConditionNamesAFieldFromOneToFifteen) {
    std::vector<std::string> listed;
    user.window("Vendor User Defined Conditions")
        .press("?Insert")
        .window("Adding a Vendor Condition")
        .type("?Field", "16")
        .type("?Value", "Union")
        .press("?OK")
        .answer(1, "The field number must be from 1 to 15.")
        .type("?Field", "0")
        .press("?OK")
        .answer(1, "The field number must be from 1 to 15.")
        .type("?Field", "3")
        .press("?OK")
        .window("Vendor User Defined Conditions")
        .inspect([&](rt::Window& w) { listed = shown(w); })
        .press("?Close");
    DECIMALVARIABLE = 5;
    REPORTFILTER = "APVendorUD";
    BROWSELIMLISTUD();
    EXPECT_EQ(listed, std::vector<std::string>{"3 Union"});
    EXPECT_EQ(stored(), std::vector<std::string>{"APLimits/5/APVendorUD/3/Union"});
}

// The job list's lookup is the job lookup, opened on what was typed.
TEST_F(LimitListEditor, AJobIsChosenInTheJobLookup) {
    books::job({.id = "1004", .name = "Harbor School"});
    suite::PreparedAnswers answers;
    answers.choose("BROWSEJCHEADER", [] { JCH.JobID = "1004"; });
    suite::ThreadStandIn installed(answers);
    std::vector<std::string> listed;
    user.window("Job List")
        .press("?Insert")
        .window("Adding a Job to the List")
        .press("?Value:Lookup")
        .inspect([](rt::Window& w) { EXPECT_EQ(rt::CLIP(w.control("?Name").text), "Harbor School"); })
        .press("?OK")
        .window("Job List")
        .inspect([&](rt::Window& w) { listed = shown(w); })
        .press("?Close");
    REPORTFILTER = "JobID";
    UPDATELIMLIST();
    EXPECT_EQ(answers.pending(), 0u);
    EXPECT_EQ(listed, std::vector<std::string>{"1004 Harbor School"});
    EXPECT_EQ(stored(), std::vector<std::string>{"APLimits/5/JobID/0/1004"});
}

// Without an answer prepared, the job and account lists' lookups show the
// choosers of jobs and of the payables accounts: the row found by typing its
// start into the locator is the one the list gains.
TEST_F(LimitListEditor, TheJobAndAccountListsTakeTheRowChosenInTheirChoosers) {
    books::job({.id = "1004", .name = "Harbor School"});
    books::job({.id = "1007", .name = "Pier Offices"});
    ASSERT_EQ(GLM.OPEN(), 0);
    for (const auto& [account, description] : {std::pair{"2000", "Accounts payable"}, {"2100", "Subcontracts payable"}}) {
        GLM.CLEAR();
        GLM.Account = account;
        GLM.Description = description;
        GLM.AccountType = "L";
        ASSERT_EQ(GLM.ADD(), 0);
    }
    GLM.CLOSE();
    const struct {
        const char* list;
        const char* editor;
        const char* form;
        const char* chooser;
        const char* typed;
        std::string shown;
    } cases[] = {
        {"JobID", "Job List", "Adding a Job to the List", "Select a Job", "1007", "1007 Pier Offices"},
        {"APAccounts", "Account List", "Adding an Account to the List", "Select a Payables Account", "21",
         "2100 Subcontracts payable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        std::vector<std::string> listed;
        user.window(c.editor)
            .press("?Insert")
            .window(c.form)
            .press("?Value:Lookup")
            .window(c.chooser)
            .type("?Locator", c.typed)
            .press("?Select")
            .window(c.form)
            .press("?OK")
            .window(c.editor)
            .inspect([&](rt::Window& w) { listed = shown(w); })
            .press("?Close");
        REPORTFILTER = c.list;
        UPDATELIMLIST();
        EXPECT_EQ(listed, std::vector<std::string>{c.shown});
    }
    EXPECT_EQ(stored(), (std::vector<std::string>{"APLimits/5/APAccounts/0/2100", "APLimits/5/JobID/0/1007"}));
}

// The check register's formats (GLLIMITS) keep lists of their own, apart
// from the payables formats of the same number.
TEST_F(LimitListEditor, TheCheckRegistersFormatsKeepTheirOwnLists) {
    vlmtest::addListRow({.format = 5, .list = "VendorID", .number = 1, .text = ""});
    std::vector<std::string> listed;
    user.window("Vendor List")
        .inspect([&](rt::Window& w) { listed = shown(w); })
        .press("?Insert")
        .window("Adding a Vendor to the List")
        .type("?Value", "2")
        .press("?OK")
        .window("Vendor List")
        .press("?Close");
    GLL.LimitID = 5;
    JOBFIELD = "GLLimits";
    REPORTFILTER = "VendorID";
    UPDATELIMLIST();
    EXPECT_TRUE(listed.empty());
    EXPECT_EQ(stored(), (std::vector<std::string>{"APLimits/5/VendorID/1/", "GLLimits/5/VendorID/2/"}));
}

// A format without a number, another limits file or an unknown list: no
// window opens (the script has no step for one).
TEST_F(LimitListEditor, WithoutAFormatOrAListKnownNothingOpens) {
    struct Case {
        const char* file;
        std::uint32_t id;
        const char* list;
    } cases[] = {{"APLimits", 0, "VendorID"}, {"JCLimits", 5, "VendorID"}, {"APLimits", 5, "Nonsense"},
                 {"APLimits", 5, "APVendorUD"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.list);
        APL.LimitID = c.id;
        JOBFIELD = c.file;
        REPORTFILTER = c.list;
        UPDATELIMLIST();
    }
    JOBFIELD = "APLimits";
    DECIMALVARIABLE = 0;
    REPORTFILTER = "APVendorUD";
    BROWSELIMLISTUD();
    DECIMALVARIABLE = 5;
    REPORTFILTER = "VendorID";
    BROWSELIMLISTUD();
    EXPECT_TRUE(stored().empty());
}

}  // namespace
}  // namespace vendortest
