// A trade invoice whose job, cost code and expense account a clerk picks from
// the lookups' choosers on the desktop, by hand, instead of knowing them: the
// job found by its number typed into the locator, its cost code from the
// job's own, the account found the same way. Saved and posted, the same
// steps played by the scripted user leave the same books, and both pass the
// books audit.
//
// The other ledgers' lookups the same way: a new vendor's name and address
// copied from a customer found by name and taken with Enter, an employee's
// chooser closed with Esc and opened again to take one with Select.

#include <string>
#include <tuple>
#include <vector>

#include "classlib/requests.h"
#include "runtime/text.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "small_company_walks.h"
#include "suite/data/payroll_files.h"
#include "suite/data/receivable_files.h"
#include "support/books_audit.h"

namespace {

using namespace vlmdesk::hand;
using vlmdesk::Walk;

const std::vector<Walk>& entry() {
    static const std::vector<Walk> walks = vlmdesk::harborGlassInvoice(
        "HG-502",
        {type("?APIB:Description", "Lobby glazing"), press("?Insert:3"),
         // The job and its cost code, each from its chooser.
         window("Adding Invoice Detail"), choose("?APDB:DetailType", "Job"), press("?LookupJob"),
         window("Select a Job"), type("?Locator", "1004"), press("?Select"),
         window("Adding Invoice Detail"), press("?LookupCostCode"),
         window("Select a Cost Code of Job 1004"), click("?List", 1, 1), press("?Select"),
         window("Adding Invoice Detail"), type("?APDB:Quantity", "4"), type("?APDB:UnitCost", "136.50"),
         press("?OK"),
         // The next line: an expense account from the account chooser.
         window("Adding Invoice Detail"), choose("?APDB:DetailType", "G/L Account"), press("?LookupAccount"),
         window("Select an Account"), type("?Locator", "5900"), press("?Select"),
         answer(1, "Control Account Entered"),  // the general costs' account, posted to as the clerk means
         window("Adding Invoice Detail"), type("?APDB:Amount", "75.00"), press("?OK")});
    return walks;
}

// The posted invoice's lines and journal as an outside reader sees them
// (amounts in cents).
std::string books(const std::string& database) {
    return vlmdesk::readRows(
        database, {"SELECT DetailType, ControlAccount, JobID, CostCode, Amount FROM APDETAIL ORDER BY DetailID",
                   "SELECT JournalNo, Account, DebitCredit, Amount FROM GLTRANS ORDER BY RecordID"});
}

// The payables cycle's small company, with job 1004 and its electrical cost
// code.
using LedgerLookupsByHand = vlmdesk::SmallCompanyWalks;

// The job line's cost goes to the job's cost account, the account line to
// the account chosen, the whole to payables.
void expectTheChosenJobAndAccount(const std::string& read) {
    EXPECT_NE(read.find("Job||1004|0400M|54600\n"), std::string::npos) << read;
    EXPECT_NE(read.find("|5900|||7500\n"), std::string::npos) << read;
    EXPECT_NE(read.find("1|5900|D|7500\n"), std::string::npos) << read;
    EXPECT_NE(read.find("1|2000|C|62100\n"), std::string::npos) << read;
}

TEST_F(LedgerLookupsByHand, TheScriptedUserPicksTheJobAndTheAccount) {
    ASSERT_NO_FATAL_FAILURE(vlmdesk::playScripted(entry()));
    expectTheChosenJobAndAccount(books(database()));
    EXPECT_EQ(vlmtest::auditBooks(database()), "");
}

TEST_F(LedgerLookupsByHand, AClerkPicksTheJobAndTheAccountByHandAndPostsTheSameBooks) {
    ASSERT_NO_FATAL_FAILURE(vlmdesk::playByHand(entry()));
    expectTheChosenJobAndAccount(books(database()));
    EXPECT_EQ(vlmtest::auditBooks(database()), "");
}

// What a window shows in `control`, and its list's first column.
std::string shown(const rt::Window& window, const char* control) {
    return rt::CLIP(window.find(control)->text);
}
std::vector<std::string> firstColumn(const rt::Window& window) {
    std::vector<std::string> rows;
    const rt::ListBox& list = window.find("?List")->list();
    for (int row = 1; row <= list.rowCount(); ++row) {
        std::string cell = rt::CLIP(list.cell(row, 1));
        rows.push_back(cell.erase(0, cell.find_first_not_of(' ')));
    }
    return rows;
}
vlmdesk::HandStep expectListed(std::vector<std::string> rows) {
    return look([rows](const rt::Window& w, desktop::WindowView*) { EXPECT_EQ(firstColumn(w), rows) << w.title; });
}
vlmdesk::HandStep expectShown(const char* control, std::string text) {
    return look([control, text](const rt::Window& w, desktop::WindowView*) { EXPECT_EQ(shown(w, control), text); });
}

const std::vector<Walk>& otherLookups() {
    static const std::vector<Walk> walks{
        {"UpdateAPVendor",
         cl::InsertRecord,
         {window("Adding a Vendor"), press("?CopyFrom"), answer(1, "Copy name and address"),
          // Sorted by name, found by the start of one, taken with Enter.
          window("Select a Customer"), expectListed({"3", "4", "5"}), click("?List", 0, 2),
          type("?Locator", "Civ"), key(rt::keys::Enter),
          window("Adding a Vendor"), expectShown("?APV:VendorName", "Civic Center"),
          expectShown("?APV:City", "Shelbyville"),
          // Closed with Esc: nothing taken.
          press("?CopyFrom"), answer(3, "Copy name and address"),
          window("Select an Employee"), expectListed({"2", "3"}), key(rt::keys::Esc),
          window("Adding a Vendor"), expectShown("?APV:VendorName", "Civic Center"),
          press("?CopyFrom"), answer(3, "Copy name and address"),
          window("Select an Employee"), click("?List", 2, 2), press("?Select"),
          window("Adding a Vendor"), expectShown("?APV:VendorName", "Ford; Eli"), press("?Cancel")}},
    };
    return walks;
}

// The small company with customers and employees.
class OtherLedgerLookupsByHand : public vlmdesk::SmallCompanyWalks {
protected:
    void SetUp() override {
        SmallCompanyWalks::SetUp();
        if (HasFatalFailure()) return;
        for (const auto& [customer, name, city] :
             {std::tuple{3u, "Bayside Clinic", "Springfield"}, {4u, "Civic Center", "Shelbyville"},
              {5u, "Harbor School", "Springfield"}})
            add(ARC, [&] {
                ARC.CustomerID = customer;
                ARC.CustomerName = name;
                ARC.City = city;
            });
        for (const auto& [employee, last, first] : {std::tuple{2, "Cruz", "Dana"}, {3, "Ford", "Eli"}})
            add(PRE, [&] {
                PRE.EmployeeID = uint16_t(employee);
                PRE.Name = std::string(first) + " " + last;
                PRE.LastName = last;
                PRE.FirstName = first;
            });
    }

    template <class File, class Fill>
    static void add(File& file, Fill fill) {
        ASSERT_EQ(file.OPEN(), 0);
        file.CLEAR();
        fill();
        ASSERT_EQ(file.ADD(), 0) << file.name();
        file.CLOSE();
    }
};

// The vendor is given up: nothing is written.
std::string written(const std::string& database) {
    return vlmdesk::readRows(database, {"SELECT COUNT(*) FROM APVENDOR WHERE VendorName LIKE 'Civic%' OR "
                                        "VendorName LIKE 'Ford%'"});
}

TEST_F(OtherLedgerLookupsByHand, TheScriptedUserTakesEachRowFromItsChooser) {
    ASSERT_NO_FATAL_FAILURE(vlmdesk::playScripted(otherLookups()));
    EXPECT_EQ(written(database()), "0\n--\n");
    EXPECT_EQ(vlmtest::auditBooks(database()), "");
}

TEST_F(OtherLedgerLookupsByHand, AClerkTakesEachRowFromItsChooserByHand) {
    ASSERT_NO_FATAL_FAILURE(vlmdesk::playByHand(otherLookups()));
    EXPECT_EQ(written(database()), "0\n--\n");
    EXPECT_EQ(vlmtest::auditBooks(database()), "");
}

}  // namespace
