// The choosers of the other ledgers' lookups: each lists its file's rows (a
// job's cost codes, a location's areas, an equipment's cost categories, a
// vendor's items, the accounts of the kind asked for), leaves the row chosen
// whole in its buffer, and on Close or Esc leaves the caller's record; Enter
// chooses the highlighted row; typing on the list finds a row in the column
// it is sorted by; the job picker lists the caller's rows where the caller
// wants it; a stand-in's answer prepared for the call still comes first.

#include "vlmap/frame/choosers/ledger_choosers.h"

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "classlib/requests.h"
#include "runtime/text.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "suite/ar/lookups.h"
#include "suite/data/call_log.h"
#include "suite/data/equipment_files.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/inventory_files.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/payroll_files.h"
#include "suite/data/po_files.h"
#include "suite/data/receivable_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "suite/eq/lookups.h"
#include "suite/gl/lookups.h"
#include "suite/in/lookups.h"
#include "suite/jc/job_picker.h"
#include "suite/jc/lookups.h"
#include "suite/po/lookups.h"
#include "suite/pr/lookups.h"
#include "suite/standin/registry.h"
#include "support/module_company.h"

namespace {

// Fills the ledgers' files with a few rows, runs the lookups with a scripted user and compares
// what was listed with what is left in the buffers. A caller's wishes go in through the record
// buffer and the globals JOBFIELD, EQUIPFIELD and REPORTFILTER; the answer comes back in the same
// buffer and in GLOBALRESPONSE. The steps are queued before the lookup is called, because the
// lookup plays them before it returns. Buffers and globals are shared by all lookups, so they are
// cleared before each case is primed. Most lookups are described in two tables of cases, which
// expectEachChooser plays once for each way of leaving the window.
template <class File, class Fill>
void addRow(File& file, Fill fill) {
    ASSERT_EQ(file.OPEN(), 0);
    file.CLEAR();
    fill();
    ASSERT_EQ(file.ADD(), 0) << file.name();
    file.CLOSE();
}

// The first column of every row the chooser lists.
std::vector<std::string> firstColumn(rt::Window& w) {
    std::vector<std::string> shown;
    const rt::ListBox& rows = w.control("?List").list();
    // Rows and columns count from 1, and CLIP takes off the blanks at the end of the cell.
    for (int row = 1; row <= rows.rowCount(); ++row) shown.push_back(rt::CLIP(rows.cell(row, 1)));
    // Numbers may be set with blanks before them, so these go too. In an empty cell nothing is
    // found, and erasing up to that position leaves the text empty.
    for (std::string& s : shown) s.erase(0, s.find_first_not_of(' '));
    return shown;
}

// One lookup and what to expect of it. The last two members are functions because they look at the
// global buffers, which hold the answer only after the lookup has run.
struct ChooserCase {
    // The name under which the call log knows the lookup, checked after each run.
    const char* procedure;
    void (*lookup)();
    std::function<void()> prime;  // the caller's hint and the key it primes
    const char* title;
    std::vector<std::string> listed;  // the first column of its rows
    std::function<bool()> chosenWhole;  // the second row, read whole
    std::function<bool()> asPrimed;     // the buffer as the caller left it
};

// How the user leaves a chooser: the second row chosen (with Select, or
// Enter on the list), or the first highlighted and nothing chosen (Close,
// or Esc).
enum class Leave { Select, Enter, Close, Esc };

// Every test starts from the same small company. Some rows are stored out of order, and some
// belong to another job, location, vendor or piece of equipment, so a list that is neither sorted
// nor narrowed does not pass.
class LedgerChoosers : public vlmtest::ModuleCompany {
protected:
    // Includes the bank accounts (GLBK) and the company's settings (SYS): no chooser here lists
    // them, but they decide which accounts are checking accounts.
    LedgerChoosers()
        : ModuleCompany({.files = {&JCH, &JCC, &GLM, &GLBK, &SYS, &APB, &INL, &INBN, &JCD, &GLF, &INM, &INV, &EQH,
                                   &EQC, &POM, &ARC, &CMM, &PRE}}) {}

    void SetUp() override {
        ModuleCompany::SetUp();
        // Without the files of the base fixture each addRow below would fail in turn and bury the
        // first cause.
        if (HasFatalFailure()) return;
        for (const auto& [id, name] : {std::pair{"1001", "Main Street"}, {"1002", "Oak Street Lofts"},
                                       {"1003", "Harbor School"}})
            addRow(JCH, [&] {
                JCH.JobID = id;
                JCH.JobName = name;
                JCH.Active = 1;
            });
        // The mask 0400S occurs under two jobs with different descriptions. For job 1002 the
        // chosen row must read "Glazing"; "Glazing, Main Street" would mean that the job was left
        // out when the row was read.
        for (const auto& [job, mask, description] :
             {std::tuple{"1001", "0400S", "Glazing, Main Street"}, {"1002", "0100S", "Concrete"},
              {"1002", "0400S", "Glazing"}})
            addRow(JCC, [&] {
                JCC.JobID = job;
                // Takes four characters from the first on: "0400S" gives the code 0400, and its
                // last character is the cost type set below.
                JCC.CostCode = rt::SUB(mask, 1, 4);
                JCC.CostType = "S";
                JCC.EntryMask = mask;
                JCC.Description = description;
            });
        // Both checking accounts have type A, so the type cannot mark them as such; the card, V,
        // and the payable, L, are found by it.
        for (const auto& [account, description, type] :
             {std::tuple{"1000", "Operating checking", "A"}, {"1010", "Payroll checking", "A"},
              {"1090", "Company Visa card", "V"}, {"2100", "Subcontracts payable", "L"},
              {"5000", "Materials", "E"}})
            addRow(GLM, [&] {
                GLM.Account = account;
                GLM.Description = description;
                GLM.AccountType = type;
            });
        // Makes 1010 a checking account through its bank.
        addRow(GLBK, [] {
            GLBK.Account = "1010";
            GLBK.BankName = "First Harbor Bank";
        });
        // Makes 1000 a checking account as the company's own; it has no row in GLBK.
        addRow(SYS, [] { SYS.CheckingAccount = "1000"; });
        for (const auto& [batch, description] : {std::pair{3, "March"}, {4, "April"}})
            addRow(APB, [&] {
                APB.BatchID = uint16_t(batch);
                APB.Description = description;
                APB.UserID = "TST";
            });
        for (const auto& [location, description] : {std::pair{"SHOP", "Shop"}, {"YARD", "Yard"}})
            addRow(INL, [&] {
                INL.LocationID = location;
                INL.Description = description;
            });
        // Area A1 exists in both locations and the yard's is stored first, so a list for SHOP has
        // to leave that one out.
        for (const auto& [location, bin, description] :
             {std::tuple{"YARD", "A1", "Yard A1"}, {"SHOP", "A1", "Shop A1"}, {"SHOP", "B2", "Shop B2"}})
            addRow(INBN, [&] {
                INBN.LocationID = location;
                INBN.BinID = bin;
                INBN.Description = description;
            });
        for (const auto& [code, description] : {std::pair{"0100", "Concrete"}, {"0400", "Glazing"}})
            addRow(JCD, [&] {
                JCD.CostCode = code;
                JCD.Description = description;
            });
        for (const auto& [period, description] : {std::pair{1, "January"}, {2, "February"}})
            addRow(GLF, [&] {
                GLF.FiscalPeriod = uint16_t(period);
                GLF.Description = description;
            });
        for (const auto& [item, description] : {std::pair{"PIPE-2", "Two-inch pipe"}, {"VALVE-1", "Ball valve"}})
            addRow(INM, [&] {
                INM.ItemID = item;
                INM.Description = description;
            });
        // PIPE-2 comes from two vendors with different catalogue numbers; a list for vendor 7 must
        // not show it twice.
        for (const auto& [item, vendor, catalog] :
             {std::tuple{"PIPE-2", 7u, "C-22"}, {"VALVE-1", 7u, "C-31"}, {"PIPE-2", 8u, "X-1"}})
            addRow(INV, [&] {
                INV.ItemID = item;
                INV.VendorID = vendor;
                INV.Catalog = catalog;
            });
        for (const auto& [equipment, description] : {std::pair{"EX-200", "Excavator"}, {"LD-100", "Loader"}})
            addRow(EQH, [&] {
                EQH.EquipmentID = equipment;
                EQH.Description = description;
                EQH.Active = 1;
            });
        // FUEL exists for both pieces of equipment, and the loader's row lies between the two of
        // the excavator.
        for (const auto& [equipment, category, unit] :
             {std::tuple{"EX-200", "FUEL", "GAL"}, {"LD-100", "FUEL", "GAL"}, {"EX-200", "HOURS", "HR"}})
            addRow(EQC, [&] {
                EQC.EquipmentID = equipment;
                EQC.CostCategory = category;
                EQC.Unit = unit;
            });
        // Stored in reverse: the list must show PO-1001 first although order 12 was added before
        // order 11.
        for (const auto& [order, number, vendor] : {std::tuple{12u, "PO-1002", 8u}, {11u, "PO-1001", 7u}})
            addRow(POM, [&] {
                POM.POID = order;
                POM.PONumber = number;
                POM.VendorID = vendor;
            });
        for (const auto& [customer, name] : {std::pair{3u, "Bayside Clinic"}, {4u, "Civic Center"}})
            addRow(ARC, [&] {
                ARC.CustomerID = customer;
                ARC.CustomerName = name;
            });
        for (const auto& [contact, name] : {std::pair{5u, "Ann Lee"}, {6u, "Bo Park"}})
            addRow(CMM, [&] {
                CMM.RecordID = contact;
                CMM.Name = name;
            });
        for (const auto& [employee, name] : {std::pair{2, "Dana Cruz"}, {3, "Eli Ford"}})
            addRow(PRE, [&] {
                PRE.EmployeeID = uint16_t(employee);
                PRE.Name = name;
            });
    }

    // The hints are globals, so they are emptied for whichever test runs next.
    void TearDown() override {
        clearHints();
        ModuleCompany::TearDown();
    }

    // Each of the three can narrow a lookup or change its title, so one left from an earlier case
    // would change the next.
    static void clearHints() {
        JOBFIELD = "";
        EQUIPFIELD = "";
        REPORTFILTER = "";
    }

    // Each case's chooser, shown once for each way of leaving it, on the
    // caller's buffers cleared and primed.
    void expectEachChooser(std::span<const ChooserCase> cases, std::initializer_list<Leave> ways) {
        for (const ChooserCase& c : cases) {
            SCOPED_TRACE(c.procedure);
            for (Leave way : ways) {
                SCOPED_TRACE(int(way));
                const bool choose = way == Leave::Select || way == Leave::Enter;
                // These are the files whose rows the cases choose. Clearing them first means that
                // a field filled afterwards came from the caller's priming or from the lookup.
                for (rt::FileBase* f : std::initializer_list<rt::FileBase*>{
                         &JCH, &JCC, &GLM, &APB, &INL, &INBN, &JCD, &GLF, &INM, &INV, &EQH, &EQC, &POM, &ARC, &CMM, &PRE})
                    f->CLEAR();
                clearHints();
                // Must follow both clearings, since it sets a buffer's key and in some cases a
                // hint.
                c.prime();
                std::vector<std::string> listed;
                // `listed` is filled while the lookup plays the script, so it can be compared only
                // after the call.
                user.window(c.title).inspect([&](rt::Window& w) { listed = firstColumn(w); });
                // When nothing is to be chosen, a row is highlighted all the same: a chooser that
                // left the highlighted row in the buffer would fail `asPrimed`.
                user.choose("?List", choose ? 2 : 1);
                switch (way) {
                    case Leave::Select: user.press("?Select"); break;
                    // The key goes to the list, so it acts on the row highlighted there and no
                    // button is pressed.
                    case Leave::Enter: user.key("?List", rt::keys::Enter); break;
                    case Leave::Close: user.press("?Close"); break;
                    case Leave::Esc: user.key("?List", rt::keys::Esc); break;
                }
                // Set again for each run, so that no lookup depends on what the one before left in
                // it.
                GLOBALREQUEST = cl::SelectRecord;
                c.lookup();
                EXPECT_EQ(listed, c.listed);
                EXPECT_EQ(GLOBALRESPONSE, choose ? cl::RequestCompleted : cl::RequestCancelled);
                // Exactly one of the two applies: the second row read in full, or the caller's key
                // with the rest of the record still empty.
                EXPECT_TRUE(choose ? c.chosenWhole() : c.asPrimed());
                EXPECT_TRUE(suite::wasCalled(c.procedure));
            }
        }
    }
};

// The jobs, a job's cost codes, accounts, batches, locations and a
// location's areas.
const std::vector<ChooserCase>& firstChoosers() {
    // Each case primes a key that is on no row, such as job 99, so after Close the buffer can hold
    // it only if the chooser left it alone. The row chosen is the second one listed, and the
    // fields checked go beyond its key to show that the whole record was read.
    static const std::vector<ChooserCase> cases{
        {"BROWSEJCHEADER", BROWSEJCHEADER, [] { JCH.JobID = "99"; }, "Select a Job", {"1001", "1002", "1003"},
         [] { return JCH.JobID == "1002" && JCH.JobName == "Oak Street Lofts" && JCH.Active == 1; },
         [] { return JCH.JobID == "99" && JCH.JobName.empty(); }},
        {"BROWSEJCCOST", BROWSEJCCOST,
         [] {
             // The job whose codes are wanted; it shows in the title too. The row of job 1001 must
             // be missing from the list.
             JOBFIELD = "1002";
             JCC.EntryMask = "0999S";
         },
         "Select a Cost Code of Job 1002", {"0100S", "0400S"},
         [] { return JCC.JobID == "1002" && JCC.EntryMask == "0400S" && JCC.Description == "Glazing"; },
         [] { return JCC.EntryMask == "0999S" && JCC.Description.empty(); }},
        {"BROWSEGLMASTER", BROWSEGLMASTER, [] { GLM.Account = "9"; }, "Select an Account",
         {"1000", "1010", "1090", "2100", "5000"},
         [] { return GLM.Account == "1010" && GLM.Description == "Payroll checking"; },
         [] { return GLM.Account == "9" && GLM.Description.empty(); }},
        {"SELECTAPBATCH", SELECTAPBATCH, [] { APB.BatchID = 9; }, "Select a Payables Batch", {"3", "4"},
         [] { return APB.BatchID == 4 && APB.Description == "April" && APB.UserID == "TST"; },
         [] { return APB.BatchID == 9 && APB.Description.empty(); }},
        {"BROWSEINLOC", BROWSEINLOC, [] { INL.LocationID = "X"; }, "Select a Location", {"SHOP", "YARD"},
         [] { return INL.LocationID == "YARD" && INL.Description == "Yard"; },
         [] { return INL.LocationID == "X" && INL.Description.empty(); }},
        {"BROWSEINBIN", BROWSEINBIN,
         [] {
             // Here the same global carries a location.
             JOBFIELD = "SHOP";
             INBN.BinID = "Z9";
         },
         "Select an Area of Location SHOP", {"A1", "B2"},
         [] { return INBN.LocationID == "SHOP" && INBN.BinID == "B2" && INBN.Description == "Shop B2"; },
         [] { return INBN.BinID == "Z9" && INBN.Description.empty(); }},
    };
    return cases;
}

// The cost-code list, fiscal periods, items and a vendor's items, equipment
// and an equipment's cost categories, purchase orders (the order chosen also
// in DECIMALVARIABLE), customers, contacts and employees.
const std::vector<ChooserCase>& otherChoosers() {
    // Built like the first table. Where a lookup takes a hint, it is set in the priming: the
    // vendor inside a text, the equipment in EQUIPFIELD.
    static const std::vector<ChooserCase> cases{
        {"BROWSEJCCODE", BROWSEJCCODE, [] { JCD.CostCode = "9999"; }, "Select a Cost Code", {"0100", "0400"},
         [] { return JCD.CostCode == "0400" && JCD.Description == "Glazing"; },
         [] { return JCD.CostCode == "9999" && JCD.Description.empty(); }},
        {"BROWSEGLFISCAL", BROWSEGLFISCAL, [] { GLF.FiscalPeriod = 99; }, "Select a Fiscal Period", {"1", "2"},
         [] { return GLF.FiscalPeriod == 2 && GLF.Description == "February"; },
         [] { return GLF.FiscalPeriod == 99 && GLF.Description.empty(); }},
        {"BROWSEINMASTER", BROWSEINMASTER, [] { INM.ItemID = "X"; }, "Select an Item", {"PIPE-2", "VALVE-1"},
         [] { return INM.ItemID == "VALVE-1" && INM.Description == "Ball valve"; },
         [] { return INM.ItemID == "X" && INM.Description.empty(); }},
        {"BROWSEINVENDOR", BROWSEINVENDOR,
         [] {
             // The vendor's number is read out of this text. Vendor 8 also supplies PIPE-2, but
             // its row is not listed.
             REPORTFILTER = "Vendor 7";
             INV.ItemID = "X";
         },
         "Select an Item of Vendor 7", {"PIPE-2", "VALVE-1"},
         [] { return INV.ItemID == "VALVE-1" && INV.VendorID == 7 && INV.Catalog == "C-31"; },
         [] { return INV.ItemID == "X" && INV.Catalog.empty(); }},
        {"BROWSEEQHEADER", BROWSEEQHEADER, [] { EQH.EquipmentID = "X"; }, "Select Equipment", {"EX-200", "LD-100"},
         [] { return EQH.EquipmentID == "LD-100" && EQH.Description == "Loader" && EQH.Active == 1; },
         [] { return EQH.EquipmentID == "X" && EQH.Description.empty(); }},
        {"BROWSEEQCOST", BROWSEEQCOST,
         [] {
             // Narrows the list to the excavator, so FUEL appears once although two rows have it.
             EQUIPFIELD = "EX-200";
             EQC.CostCategory = "X";
         },
         "Select a Cost Category of Equipment EX-200", {"FUEL", "HOURS"},
         [] { return EQC.EquipmentID == "EX-200" && EQC.CostCategory == "HOURS" && EQC.Unit == "HR"; },
         [] { return EQC.CostCategory == "X" && EQC.Unit.empty(); }},
        {"BROWSEPOMASTER", BROWSEPOMASTER,
         [] {
             // No order has this number. It must still be there after Close, while a choice
             // replaces it with the order's number: PO-1002 gives 12.
             DECIMALVARIABLE = rt::Decimal::fromText("99.99");
             POM.PONumber = "X";
         },
         "Select a Purchase Order", {"PO-1001", "PO-1002"},
         [] { return POM.POID == 12 && POM.VendorID == 8 && DECIMALVARIABLE.value() == rt::Decimal(12); },
         [] { return POM.PONumber == "X" && DECIMALVARIABLE.value() == rt::Decimal::fromText("99.99"); }},
        {"BROWSEARCUST", BROWSEARCUST, [] { ARC.CustomerID = 99; }, "Select a Customer", {"3", "4"},
         [] { return ARC.CustomerID == 4 && ARC.CustomerName == "Civic Center"; },
         [] { return ARC.CustomerID == 99 && ARC.CustomerName.empty(); }},
        {"BROWSECMMASTER", BROWSECMMASTER,
         [] {
             // This text narrows nothing: both contacts are listed.
             REPORTFILTER = "Called From APVendor";
             CMM.RecordID = 99;
         },
         "Select a Contact", {"5", "6"}, [] { return CMM.RecordID == 6 && CMM.Name == "Bo Park"; },
         [] { return CMM.RecordID == 99 && CMM.Name.empty(); }},
        {"BROWSEPREMP", BROWSEPREMP, [] { PRE.EmployeeID = 99; }, "Select an Employee", {"2", "3"},
         [] { return PRE.EmployeeID == 3 && PRE.Name == "Eli Ford"; },
         [] { return PRE.EmployeeID == 99 && PRE.Name.empty(); }},
    };
    return cases;
}

// Leaves by the buttons. The same two tables are played again with the keys further down, so each
// lookup is left in all four ways.
TEST_F(LedgerChoosers, EachChooserListsItsRowsAndLeavesTheOneChosenOrTheCallersRecord) {
    expectEachChooser(firstChoosers(), {Leave::Select, Leave::Close});
}

TEST_F(LedgerChoosers, EveryOtherLedgersLookupListsItsRowsAndLeavesTheOneChosenOrTheCallersRecord) {
    expectEachChooser(otherChoosers(), {Leave::Select, Leave::Close});
}

// Enter on the list chooses the highlighted row, as Select and a double
// click do; Esc closes the chooser, choosing nothing.
TEST_F(LedgerChoosers, EnterChoosesTheHighlightedRowAndEscClosesTheChooser) {
    expectEachChooser(firstChoosers(), {Leave::Enter, Leave::Esc});
    expectEachChooser(otherChoosers(), {Leave::Enter, Leave::Esc});
}

// REPORTFILTER narrows the accounts: checking accounts are those whose bank
// is on file and the company's own; credit cards and every payables kind go
// by the account's type; any other text lists every account.
TEST_F(LedgerChoosers, TheAccountsAreNarrowedToTheKindTheCallerAsksFor) {
    // The title names the kind asked for, so a filter that was not understood shows even where the
    // list happens to be right. The three payables texts give the same account, 2100, and differ
    // in title only where the text is "Accounts Payable".
    const struct {
        const char* filter;
        const char* title;
        std::vector<std::string> listed;
    } cases[] = {
        {"Checking Accounts", "Select a Checking Account", {"1000", "1010"}},
        {"CreditCardsOnly", "Select a Credit Card Account", {"1090"}},
        {"Subcontracts Payable", "Select a Subcontracts Payable Account", {"2100"}},
        {"Accounts Payable", "Select an Accounts Payable Account", {"2100"}},
        {"Payable Accounts", "Select a Payables Account", {"2100"}},
        {"All Payable Accounts", "Select a Payables Account", {"2100"}},
        {"Invoice Entry", "Select an Account", {"1000", "1010", "1090", "2100", "5000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        std::vector<std::string> listed;
        // Closed without a choice, since the list and the title are what matters here.
        user.window(c.title).inspect([&](rt::Window& w) { listed = firstColumn(w); }).press("?Close");
        // Must be in place before the call; the script above is only queued at this point.
        REPORTFILTER = c.filter;
        GLOBALREQUEST = cl::SelectRecord;
        BROWSEGLMASTER();
        EXPECT_EQ(listed, c.listed);
        // The lookup reads the text and must not clear or shorten it.
        EXPECT_EQ(REPORTFILTER.str(), c.filter) << "the caller's text stays";
    }
}

// The list opens on the caller's job; typed on the list, the start of a job
// number moves the highlight and shows in the locator; sorted by the name's
// header, the start of a name does.
TEST_F(LedgerChoosers, TheListOpensOnTheCallersRowAndTypingFindsARowInTheColumnItIsSortedBy) {
    // Reads one column of the highlighted row. The tests of the typing look at the column not
    // typed in, which shows that the highlight reached the right row.
    const auto highlighted = [](rt::Window& w, int column) {
        const rt::ListBox& rows = w.control("?List").list();
        return rt::CLIP(rows.cell(rows.selected, column));
    };
    std::string atOpen, byNumber, byName, shownTyped;
    // The list opens on 1002; typing 1003 moves to Harbor School. A click on row 0, the header, of
    // column 2 sorts by name, and M, A then finds Main Street, job 1001. The digits typed before
    // must be forgotten by then, since no name starts with "1003MA".
    user.window("Select a Job")
        .inspect([&](rt::Window& w) { atOpen = highlighted(w, 2); })
        .key("?List", '1')
        .key("?List", '0')
        .key("?List", '0')
        .key("?List", '3')
        .inspect([&](rt::Window& w) {
            byNumber = highlighted(w, 2);
            // Read before the click on the header, while the locator still shows the digits.
            shownTyped = rt::CLIP(w.control("?Locator").text);
        })
        .click("?List", {.row = 0, .column = 2})
        .key("?List", 'M')
        .key("?List", 'A')
        .inspect([&](rt::Window& w) { byName = highlighted(w, 1); })
        .press("?Select");
    JCH.CLEAR();
    // Just the key is primed; that is enough for the list to open on this job.
    JCH.JobID = "1002";
    GLOBALREQUEST = cl::SelectRecord;
    BROWSEJCHEADER();
    EXPECT_EQ(atOpen, "Oak Street Lofts");
    EXPECT_EQ(byNumber, "Harbor School");
    EXPECT_EQ(shownTyped, "1003");
    EXPECT_EQ(byName, "1001");
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
    // Select took the row found by its name and not the one the list opened on.
    EXPECT_EQ(JCH.JobName.str(), "Main Street");
}

// The job picker lists the jobs of the caller's rows by name, where the
// caller asked; the chosen job's row is left current, none leaves the row
// blank, and what the caller had in GLOBALREQUEST and GLOBALRESPONSE stays.
TEST_F(LedgerChoosers, TheJobPickerListsTheCallersRowsWhereTheCallerWantsIt) {
    // The queue is global, so rows left by an earlier caller must go first.
    RXQUEUE.free();
    // Two of the three jobs on file, in order of number. Oak Street Lofts is left out, which shows
    // that the list comes from the queue and not from the job file.
    for (const char* row : {"1001 - Main Street", "1003 - Harbor School"}) {
        RXQUEUE.RXLINE = row;
        RXQUEUE.add();
    }
    // One number carries the place of the window: the whole part is the distance across, 120, and
    // the three decimals the distance down, 245.
    GLO.INCREMENT = 120.245;
    std::vector<std::string> listed;
    int across = 0, down = 0;
    // Holds the steps for both calls below: the first chooses a row, the second closes the window.
    user.window("Select a Job")
        .inspect([&](rt::Window& w) {
            listed = firstColumn(w);
            across = w.x;
            down = w.y;
        })
        .choose("?List", 1)
        .press("?Select")
        .window("Select a Job")
        .press("?Close");
    // Neither value is what choosing a record would leave, so a picker that used these globals for
    // itself and did not put them back would be noticed.
    GLOBALREQUEST = cl::ViewRecord;
    GLOBALRESPONSE = cl::RequestCancelled;
    SELECTJOBBYNAME();
    EXPECT_EQ(listed, (std::vector<std::string>{"Harbor School", "Main Street"}));
    EXPECT_EQ(across, 120);
    EXPECT_EQ(down, 245);
    // The first row shown, but the second of the queue: the list is in order of name while the
    // position refers to the caller's own order.
    EXPECT_EQ(RXQUEUE.RXLINE.str(), "1003 - Harbor School");
    EXPECT_EQ(RXQUEUE.pointer(), 2u);
    EXPECT_EQ(GLOBALREQUEST, cl::ViewRecord);
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCancelled);
    SELECTJOBBYNAME();
    // Closing blanks the line, so the caller cannot take the job of the first call for a new
    // choice.
    EXPECT_TRUE(RXQUEUE.RXLINE.empty());
    // Leaves the queue and the window's place empty for later tests, as both are global.
    RXQUEUE.free();
    GLO.INCREMENT = 0;
}

// Answers prepared for the lookup itself answer it without a window; a
// prepared answer for another call, or a body for every other name, leaves
// the chooser to the user.
TEST_F(LedgerChoosers, AnAnswerPreparedForTheCallComesBeforeTheChooser) {
    suite::PreparedAnswers answers;
    // One answer for the lookup under test and one for another, which must neither be used for it
    // nor get in its way.
    answers.choose("BROWSEJCHEADER", [] { JCH.JobID = "1003"; }).cancel("BROWSEGLFISCAL");
    {
        // Installed for this block alone, so the second part of the test starts without the
        // answers.
        suite::ThreadStandIn installed(answers);
        GLOBALREQUEST = cl::SelectRecord;
        // No steps are queued for this call, so it has to be answered without a window.
        BROWSEJCHEADER();
        // The answer gave just the number, so the lookup itself read the rest of the job.
        EXPECT_EQ(JCH.JobName.str(), "Harbor School");
        // The one answer for this lookup is used up, and the next call opens the window.
        user.window("Select a Job").choose("?List", 1).press("?Select");
        GLOBALREQUEST = cl::SelectRecord;
        BROWSEJCHEADER();
        EXPECT_EQ(JCH.JobName.str(), "Main Street");
        // The answer for the fiscal periods is still waiting.
        EXPECT_EQ(answers.pending(), 1u);
    }
    // This body would answer any question with RequestCompleted. The result below is
    // RequestCancelled, which can come only from the user closing the window.
    suite::ThreadStandIn everyOther([](const suite::Question&) { GLOBALRESPONSE = cl::RequestCompleted; });
    user.window("Select a Job").press("?Close");
    GLOBALREQUEST = cl::SelectRecord;
    BROWSEJCHEADER();
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCancelled);
}

}  // namespace
