// UpdateAPDetail: the questions and refusals of its fields and of OK, the
// ways the entry of a line ends, serial numbers and the history key.

#include <sqlite3.h>

#include <string>

#include "classlib/requests.h"
#include "detail_fixture.h"
#include "runtime/store/database.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "suite/books/books.h"
#include "suite/data/call_log.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/inventory_files.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/vendor_files.h"
#include "suite/standin/registry.h"
#include "vlmap/invoices/invoice_values.h"

namespace invoicetest {
namespace {

const auto dec = rt::Decimal::fromText;

// A job line of 100100, cost code 12M, for the amount typed.
void jobLine(rt::ScriptedUser& user, const std::string& amount) {
    // Only queues the steps, so it comes before run(). The type is chosen first because the job
    // and cost code fields show for a job line. OK is left to the caller, who can add the answers
    // to the questions it raises.
    user.window(kAdding)
        .choose("?APDB:DetailType", "Job")
        .type("?APDB:JobID", "100100")
        .type("?APDB:CostCode", "12M")
        .type("?APDB:Amount", amount);
}

TEST_F(Detail, OverBudgetIsAskedOnlyPastTheBudgetOfABatchThatWarns) {
    // Changed in the APB record in memory, without a write to the file; the form takes the batch's
    // setting from there.
    APB.WarnOverBudget = 1;
    jobLine(user, "100.00");
    user.press("?OK");  // 900.00 + 100.00 is the budget: no question
    run();
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);

    // The line saved above has not moved the cost to date, which the message still gives as
    // 900.00. So 900.00 + 100.01 = 1,000.01 is one cent past the budget. Answer 2 is No and saves
    // nothing; the second OK asks again, and answer 1 saves.
    jobLine(user, "100.01");
    user.press("?OK")
        .answer(2, "Applying this cost of $100.01 to cost code 12M on|job 100100 will cause the cost code to go "
                   "over budget.|The current budget is $1,000.00.|The current cost to date is $900.00.|Do you "
                   "wish to continue to save this line item?")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.title, kAdding); })  // No: the form stays open
        .press("?OK")
        .answer(1, "Confirm Over-Budget");
    run();
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);

    APB.WarnOverBudget = 0;
    jobLine(user, "5000.00");
    user.press("?OK");
    run();
    // One line from each of the three runs; the refusal in the second added none.
    EXPECT_EQ(lines().size(), 3u);
}

TEST_F(Detail, ControlAndCurrentEarningsAccounts) {
    // Two accounts are treated differently: 2000 brings a warning and stays in the field, while
    // 3900 is refused, the field is emptied and the focus kept there until another account is
    // typed.
    user.window(kAdding)
        .choose("?APDB:DetailType", "G/L Account")
        .type("?APDB:ControlAccount", "2000")
        .answer(1, "for Accounts Payable.||If you post directly to this account, by-|passing the Accounts Payable "
                   "Ledger, |you run the risk of losing the balance |between the General Ledger and the |Accounts "
                   "Payable Ledger!")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(text(w, "?APDB:ControlAccount"), "2000");  // a warning only
            EXPECT_EQ(text(w, "?Distribution1"), "Accounts Payable");
        })
        .type("?APDB:ControlAccount", "3900")
        .answer(1, "Current Earnings Account Entered")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(text(w, "?APDB:ControlAccount"), "");
            EXPECT_EQ(w.focus(), w.number("?APDB:ControlAccount"));
        })
        .type("?APDB:ControlAccount", "5000")
        .press("?OK");
    run();
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines()[0].ControlAccount, "5000");
    EXPECT_EQ(lines()[0].AccountDisplay, "5000");
}

TEST_F(Detail, AnUnknownAccountOpensTheLookupAndOKRefusesIt) {
    suite::PreparedAnswers answers;
    // The prepared answers are used in the order of the calls: 9999 opens the lookup, which
    // chooses 5000, and 8888 opens it again, which is cancelled.
    answers.choose("BROWSEGLMASTER", [] { GLM.Account = "5000"; }).cancel("BROWSEGLMASTER");
    // Has to stay in scope until run() returns, as the lookup is called from inside the form.
    suite::ThreadStandIn installed(answers);
    user.window(kAdding)
        .choose("?APDB:DetailType", "G/L Account")
        .type("?APDB:ControlAccount", "9999")
        .inspect([](rt::Window& w) { EXPECT_EQ(text(w, "?APDB:ControlAccount"), "5000"); })
        .type("?APDB:ControlAccount", "8888")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.focus(), w.number("?APDB:ControlAccount")); })
        .press("?OK")
        .answer(1, "Account 8888 is not a valid |General Ledger account number.")
        .press("?Cancel");
    // After the cancelled lookup 8888 is still in the field, so OK checks the account again and
    // refuses it; only Cancel gets out.
    run();
    EXPECT_TRUE(lines().empty());
    // The account typed is handed to the lookup through the GLM record.
    EXPECT_EQ(suite::lastCall("BROWSEGLMASTER").input("GLM:Account"), "8888");
}

TEST_F(Detail, JobsAreFoundByNameZeroFilledAndRefusedWhenClosed) {
    // One form goes through the ways a job entry can end. A name is matched by its beginning
    // whatever the case, and a single match gives the id. What matches nothing is filled with
    // zeros on the right to six characters, 12 to 120000. A closed job is refused and the field
    // emptied; an inactive one is emptied on No and kept on Yes.
    user.window(kAdding)
        .choose("?APDB:DetailType", "Job")
        .type("?APDB:JobID", "main")  // one job's name begins so
        .inspect([](rt::Window& w) {
            EXPECT_EQ(text(w, "?APDB:JobID"), "100100");
            EXPECT_EQ(text(w, "?Distribution1"), "Main Street");
        })
        .type("?APDB:JobID", "12")  // no id, no name: zero filled
        .inspect([](rt::Window& w) { EXPECT_EQ(text(w, "?APDB:JobID"), "120000"); })
        .type("?APDB:JobID", "200200")
        .answer(1, "Job 200200 is closed to new transactions, please select a different Job ID.")
        .inspect([](rt::Window& w) { EXPECT_EQ(text(w, "?APDB:JobID"), ""); })
        .type("?APDB:JobID", "300300")
        .answer(2, "Assign to Inactive Job?")
        .inspect([](rt::Window& w) { EXPECT_EQ(text(w, "?APDB:JobID"), ""); })
        .type("?APDB:JobID", "300300")
        .answer(1, "Assign to Inactive Job?")
        .inspect([](rt::Window& w) { EXPECT_EQ(text(w, "?Distribution1"), "Quiet Lane"); })
        .press("?Cancel");
    run();
}

TEST_F(Detail, SeveralJobsByNameAreOfferedInThePicker) {
    // A second name beginning with "Main" makes the entry ambiguous, so the picker opens instead
    // of the job being taken at once.
    books::job({.id = "100200", .name = "Main Annex", .more = [](JCHEADERRecord& j) { j.Active = 1; }});
    // The picker lists by name, Main Annex before Main Street, so row 2 is job 100100.
    user.window(kAdding)
        .choose("?APDB:DetailType", "Job")
        .type("?APDB:JobID", "MAIN")
        .window("Select a Job")
        .choose("?List", 2)
        .press("?Select")
        .window(kAdding)
        .inspect([](rt::Window& w) { EXPECT_EQ(text(w, "?APDB:JobID"), "100100"); })
        .press("?Cancel");
    run();
    EXPECT_EQ(suite::lastCall("SELECTJOBBYNAME").input("rows"), "2");
}

TEST_F(Detail, TheEntryOfALineEndsAsCancel) {
    struct Case {
        const char* name;
        std::function<void(rt::ScriptedUser&)> steps;
    };
    // Tab or Enter out of a field the line cannot do without closes the form as a cancel, with no
    // message. None of the steps presses Cancel, so run() returns only if the key itself ended the
    // entry.
    const Case cases[] = {
        {"Tab from an empty job", [](rt::ScriptedUser& u) {
             u.choose("?APDB:DetailType", "Job").key("?APDB:JobID", rt::keys::Tab);
         }},
        {"Enter in an empty cost code", [](rt::ScriptedUser& u) {
             u.choose("?APDB:DetailType", "Job")
                 .type("?APDB:JobID", "100100")
                 .key("?APDB:CostCode", rt::keys::Enter);
         }},
        {"Enter with no type", [](rt::ScriptedUser& u) { u.key("?APDB:DetailType", rt::keys::Enter); }},
        {"Quantity of a line without its account", [](rt::ScriptedUser& u) {
             u.choose("?APDB:DetailType", "G/L Account").key("?APDB:ControlAccount", rt::keys::Tab);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set to 1 beforehand, since a flag that was 0 already could not show that the cancel
        // clears it.
        vlmap::InsertLinePending = 1;
        user.window(kAdding);
        c.steps(user);
        run();
        EXPECT_EQ(GLOBALRESPONSE, cl::RequestCancelled);
        EXPECT_EQ(vlmap::InsertLinePending, 0);
    }
    EXPECT_TRUE(lines().empty());
}

TEST_F(Detail, KeypadKeysChooseTypesAndCostTypes) {
    // Keypad digits count up from 96, so 96 + 6 is keypad 6. The "12" is put straight into the
    // control, without the entry that type() makes, so the Ctrl key finds a half-typed cost code
    // and adds its letter to it.
    user.window(kAdding)
        .key("?APDB:DetailType", 96 + 6)  // keypad 6: "G/L Account"
        .inspect([](rt::Window& w) { EXPECT_EQ(text(w, "?APDB:DetailType"), "G/L Account"); })
        .key("?APDB:DetailType", 96 + 5)  // keypad 5: "Job"
        .type("?APDB:JobID", "100100")
        .inspect([](rt::Window& w) { w.control("?APDB:CostCode").text = "12"; })
        .key("?APDB:CostCode", rt::keys::Ctrl + 96 + 3)  // Ctrl + keypad 3 types "S"
        .inspect([](rt::Window& w) { EXPECT_EQ(text(w, "?APDB:CostCode"), "12S"); })
        .press("?Cancel");
    run();
}

TEST_F(Detail, SwitchingTypesHidesButKeepsTheOtherFields) {
    user.window(kAdding)
        .choose("?APDB:DetailType", "Job")
        .type("?APDB:JobID", "100100")
        .type("?APDB:CostCode", "12M")
        .choose("?APDB:DetailType", "G/L Account")
        .inspect([](rt::Window& w) {
            EXPECT_FALSE(w.control("?APDB:JobID").present());
            EXPECT_TRUE(w.control("?APDB:ControlAccount").present());
        })
        .type("?APDB:ControlAccount", "5000")
        .press("?OK");
    run();
    ASSERT_EQ(lines().size(), 1u);
    // The hidden job and cost code are saved with the G/L line. The display column follows the
    // type chosen last, so it shows 5000 and not the job.
    EXPECT_EQ(lines()[0].JobID, "100100");
    EXPECT_EQ(lines()[0].CostCode, "12M");
    EXPECT_EQ(lines()[0].AccountDisplay, "5000");
}

// A "G/L Account" line left without its account is told what the account
// field takes, and nothing is saved until one is given.
TEST_F(Detail, ALineWithoutItsAccountIsToldWhatTheAccountTakes) {
    user.window(kAdding)
        .choose("?APDB:DetailType", "G/L Account")
        .type("?APDB:Amount", "100.00")
        .press("?OK")
        .answer(1, "G/L Account is needed before this can be saved.|This field takes a general ledger account "
                   "number.")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.focus(), w.number("?APDB:ControlAccount")); })
        .type("?APDB:ControlAccount", "5000")
        .press("?OK");
    run();
    // A single line shows that the first OK saved nothing, and its 100.00 shows that the refusal
    // left the amount typed before it alone.
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines()[0].ControlAccount, "5000");
    EXPECT_EQ(lines()[0].Amount.value(), dec("100.00"));
}

// A line of no type (the batch's default type may be blank) books to its
// own account, which the form shows no entry for: OK without one goes back
// to the type, and nothing is saved. Given a type and an account the line
// saves, and its invoice posts with no line on the missing-accounts account.
TEST_F(Detail, ALineOfNoTypeIsNotSavedWithoutAnAccount) {
    // Prepares what postBatch1() needs further down; the form itself is run before the batch and
    // the invoice are written.
    readyToPost();
    user.window(kAdding)
        .type("?APDB:Amount", "100.00")
        .press("?OK")
        .answer(1, "Detail Type is needed before this can be saved.|This field takes the kind of the line: G/L "
                   "Account, Job, Equipment or Inventory.")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.focus(), w.number("?APDB:DetailType")); })
        .choose("?APDB:DetailType", "G/L Account")
        .type("?APDB:ControlAccount", "5000")
        .press("?OK");
    run();
    ASSERT_EQ(lines().size(), 1u);  // the refused OK saved nothing
    EXPECT_EQ(lines()[0].DetailType, "G/L Account");
    EXPECT_EQ(lines()[0].ControlAccount, "5000");
    add(APB, [] { APB.BatchID = 1; });
    // The approved amount equals the one line's 100.00, so the invoice and its detail agree when
    // the batch posts.
    add(APIB, [] {
        APIB.InvoiceID = 9;
        APIB.BatchNo = "1";
        APIB.Type = "T";
        APIB.VendorID = 42;
        APIB.InvoiceNo = "T-9";
        APIB.InvoiceDate = rt::DATE(3, 10, 2026);
        APIB.PayStatusFlag = "O";
        APIB.APAccount = "2000";
        APIB.ApprovedAmount = dec("100.00");
    });
    // The posting has to run to its end before audit() can say anything about it, hence the
    // ASSERT.
    ASSERT_EQ(postBatch1(), suite::PostingDone);
    EXPECT_EQ(audit(), "");
}

TEST_F(Detail, QuantityZeroLeavesATypedAmountAndTheAmountAloneChangesTheTotal) {
    // With a tax of 0 the total equals the amount, so the totals checked below show the amount's
    // effect alone.
    APDB.TaxAmount = 0;
    // A new line has quantity 0, and a product of 0 x 2 must not wipe out the typed 50.00. Once
    // the quantity is 4 the product 4 x 2 = 8.00 takes over. An amount typed after that stands:
    // 9.50 goes into the total and the quantity stays 4.00.
    user.window(kAdding)
        .type("?APDB:Amount", "50.00")
        .type("?APDB:UnitCost", "2")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(text(w, "?APDB:Amount"), "50.00");
            EXPECT_EQ(text(w, "?APDB:TotalAmount"), "50.00");
        })
        .type("?APDB:Quantity", "4")
        .inspect([](rt::Window& w) { EXPECT_EQ(text(w, "?APDB:Amount"), "8.00"); })
        .type("?APDB:Amount", "9.50")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(text(w, "?APDB:Quantity"), "4.00");
            EXPECT_EQ(text(w, "?APDB:TotalAmount"), "9.50");
        })
        .press("?Cancel");
    run();
}

// A figure a field does not take is told with what the field takes, and OK
// stops on it again whatever the form has shown since: nothing typed is
// saved as another figure (0.00).
TEST_F(Detail, AFigureAFieldDoesNotTakeIsToldAndNeverSavedAsAnother) {
    struct Case {
        const char* use;
        const char* takes;  // as the message says it
    };
    // The figure typed below has 13 digits before the point, one more than Unit Cost takes and
    // four more than Amount, so it is out of range for both.
    const Case cases[] = {
        {"?APDB:UnitCost", "takes a number from -99,999,999,999.99999 to 999,999,999,999.99999 with at most 5 "
                           "decimal places."},
        {"?APDB:Amount", "takes a number from -999,999,999.99 to 999,999,999.99 with at most 2 decimal places."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.use);
        // The message comes twice, once on leaving the field and once on OK. The rejected text
        // stays in the field, so the user can correct it, and 1250 then saves.
        user.window(kAdding)
            .choose("?APDB:DetailType", "G/L Account")
            .type("?APDB:ControlAccount", "5000")
            .type("?APDB:Quantity", "1")
            .type(c.use, "9,999,999,999,999.99")
            .answer(1, c.takes)
            .press("?OK")
            .answer(1, c.takes)
            .inspect([&c](rt::Window& w) {
                EXPECT_EQ(w.focus(), w.number(c.use));
                EXPECT_EQ(text(w, c.use), "9,999,999,999,999.99");
            })
            .type(c.use, "1250")
            .press("?OK");
        run();
        EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
    }
    ASSERT_EQ(lines().size(), 2u);
    // At quantity 1 a unit cost of 1250 and an amount of 1250 both come to 1,250.00, so one check
    // serves both cases.
    for (const APDETBRecord& line : lines()) EXPECT_EQ(line.Amount.value(), dec("1250.00"));
    // The messages of both runs are kept in order, so the first belongs to the Unit Cost case,
    // cases[0].
    EXPECT_EQ(user.messages().front().title, "Number Not Taken");
    EXPECT_EQ(user.messages().front().text,
              "'9,999,999,999,999.99' cannot be taken here.|This field " + std::string(cases[0].takes));
}

// Quantity times unit cost wider than the Amount field is told, and the
// amount stays as it was until a unit cost gives one it takes.
TEST_F(Detail, AProductWiderThanTheAmountIsToldAndNotTaken) {
    // Both factors fit their own fields, and only the product is too wide for Amount. The unit
    // cost is left to be corrected: 99,999,999 x 2.5 = 249,999,997.50 is within the range and is
    // taken.
    user.window(kAdding)
        .choose("?APDB:DetailType", "G/L Account")
        .type("?APDB:ControlAccount", "5000")
        .type("?APDB:Quantity", "99999999")
        .type("?APDB:UnitCost", "99999999999")
        .answer(1, "Quantity times Unit Cost comes to 9,999,999,899,900,000,001.00.|Amount takes a number from "
                   "-999,999,999.99 to 999,999,999.99 with at most 2 decimal places.")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.focus(), w.number("?APDB:UnitCost"));
            EXPECT_EQ(text(w, "?APDB:Amount"), "");
        })
        .type("?APDB:UnitCost", "2.5")
        .inspect([](rt::Window& w) { EXPECT_EQ(text(w, "?APDB:Amount"), "249,999,997.50"); })
        .press("?OK");
    run();
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines()[0].Amount.value(), dec("249999997.50"));
    EXPECT_EQ(lines()[0].UnitCost.value(), dec("2.5"));
    EXPECT_EQ(user.messages().front().title, "Amount Too Large");
}

// Adds a serialized item and one registered serial number to the detail form's company. sawLine
// queues a whole line for that item up to OK, so a test adds what follows and then calls run();
// serials() reads back what the save registered.
class SerialDetail : public Detail {
protected:
    void SetUp() override {
        Detail::SetUp();
        add(INM, [] {
            INM.ItemID = "SAW";
            INM.Description = "Table saw";
            INM.StockUnit = "EA";
            // This mark makes the form show the serial number field and hold the quantity to 1.
            INM.Serialized = 1;
            INM.Cost = dec("450");
            INM.DefaultLocation = "MAIN";
            INM.DefaultBin = "A1";
        });
        // No SerialID is given; the row comes out as number 1, which the tests below count on.
        add(INS, [] { INS.SerialNo = "SN-1"; });
    }
    // A saw line with the quantity and serial number typed.
    void sawLine(const std::string& quantity, const std::string& serial) {
        // Choosing the item fills in quantity 1, its default location and its cost of 450, and the
        // checks come before the quantity is typed over.
        user.window(kAdding)
            .choose("?APDB:DetailType", "Inventory")
            .type("?APDB:ItemID", "SAW")
            .inspect([](rt::Window& w) {
                EXPECT_EQ(text(w, "?APDB:Quantity"), "1.00");
                EXPECT_EQ(text(w, "?APDB:LocationID"), "MAIN");
                EXPECT_EQ(text(w, "?APDB:UnitCost"), "450.00000");
                EXPECT_TRUE(w.control("?SerialNumber").present());
            })
            .type("?APDB:Quantity", quantity);
        // Compared as text: "1.00" would queue an answer to a message that does not come, so
        // callers pass "1".
        if (quantity != "1") user.answer(1, "Quantity must be '1' for Serialized Inventory.");
        user.type("?SerialNumber", serial).press("?OK");
    }
    // Number and serial of each row in file order, such as "1 SN-1", so one comparison shows both
    // new rows and reused numbers.
    static std::vector<std::string> serials() {
        std::vector<std::string> texts;
        EXPECT_EQ(INS.OPEN(), 0);
        INS.SET();
        while (INS.NEXT() == 0) texts.push_back(std::to_string(INS.SerialID) + " " + INS.SerialNo.str());
        INS.CLOSE();
        return texts;
    }
};

TEST_F(SerialDetail, ANewSerialIsRegisteredAnExistingOneReused) {
    // SN-2 is not in the file and is added as number 2; SN-1 is found and its number 1 goes on the
    // line without a second row. The quantity of 2 is answered by a message and put back to 1.
    sawLine("2", "SN-2");  // quantity 2 becomes 1
    run();
    sawLine("1", "SN-1");
    run();
    const std::vector<APDETBRecord> saved = lines();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(serials(), (std::vector<std::string>{"1 SN-1", "2 SN-2"}));
    EXPECT_EQ(saved[0].SerialID, 2u);
    EXPECT_EQ(saved[0].Quantity.value(), dec("1"));
    EXPECT_EQ(saved[0].AccountDisplay, "SAW  SN: SN-2");
    EXPECT_EQ(saved[1].SerialID, 1u);
}

TEST_F(SerialDetail, ASerialThatCannotBeInsertedStopsTheSave) {
    // A second connection to the company's database adds a trigger that makes every later insert
    // into INSERIAL fail. It comes after SetUp has added SN-1, which therefore stays, and is
    // closed again before the form runs.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file(rt::kCompanyDatabaseName).c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TRIGGER refuse BEFORE INSERT ON INSERIAL BEGIN SELECT RAISE(ABORT, 'no'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    sawLine("1", "SN-9");
    user.answer(1, "Error Inserting INSerial")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.focus(), w.number("?SerialNumber")); })
        .press("?Cancel");
    run();
    // The serial is registered before the line is written, so its failure leaves no line that
    // points to a missing serial.
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(serials(), (std::vector<std::string>{"1 SN-1"}));
}

TEST_F(SerialDetail, TheItemLookupAsksWhetherToLimitByVendor) {
    // The vendor's own price and unit differ from the item's 450 and EA, so the form shows which
    // of the two it took.
    add(INV, [] {
        INV.ItemID = "SAW";
        INV.VendorID = 42;
        INV.PurchaseUnit = "BOX";
        INV.Price = dec("400");
    });
    suite::PreparedAnswers answers;
    answers.choose("BROWSEINVENDOR", [] { INV.ItemID = "SAW"; });
    suite::ThreadStandIn installed(answers);
    // Answer 2 limits the lookup to the vendor's items, which is why BROWSEINVENDOR is the lookup
    // prepared above.
    user.window(kAdding)
        .choose("?APDB:DetailType", "Inventory")
        .press("?LookupItem")
        .answer(2, "Select from all items or just items supplied by |Vendor (42) Cole Steel?")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(text(w, "?APDB:ItemID"), "SAW");
            EXPECT_EQ(text(w, "?APDB:UnitCost"), "400.00000");  // the vendor's price and unit
            EXPECT_EQ(text(w, "?LocalUnitName"), "BOX");
        })
        .press("?Cancel");
    run();
    // The filter is passed in a global that the lookup reads. It has to be empty again afterwards,
    // or the next user of REPORTFILTER would be limited to vendor 42.
    EXPECT_EQ(suite::lastCall("BROWSEINVENDOR").input("REPORTFILTER"), "Vendor 42");
    EXPECT_EQ(REPORTFILTER.str(), "");
}

TEST_F(Detail, TheHistoryKeyPutsBackTheLastSavedLinesField) {
    // The history key needs a saved line to draw on, so the first run saves one. The second run
    // opens a new line, and the key fills the field it is pressed in from the line saved before.
    jobLine(user, "12.34");
    user.press("?OK");
    run();
    user.window(kAdding)
        .choose("?APDB:DetailType", "Job")
        .key("?APDB:JobID", 704)
        .inspect([](rt::Window& w) { EXPECT_EQ(text(w, "?APDB:JobID"), "100100"); })
        .press("?Cancel");
    run();
}

TEST_F(Detail, InCanadaANewLineIsNotTaxableAndTheBoxIsHidden) {
    // Set before run(), as the form decides from the country which tax fields it shows.
    COUNTRY = rt::Text<30>("Canada");
    user.window(kAdding)
        .inspect([](rt::Window& w) {
            EXPECT_FALSE(w.control("?APDB:Taxable").present());
            EXPECT_TRUE(w.control("?LOC:GST").present());
        })
        .choose("?APDB:DetailType", "G/L Account")
        .type("?APDB:ControlAccount", "5000")
        .press("?OK");
    run();
    ASSERT_EQ(lines().size(), 1u);
    // Checked in the saved row as well, since a field that is hidden can still carry a value into
    // the file.
    EXPECT_EQ(lines()[0].Taxable, 0);
    EXPECT_EQ(vlmap::ApportionTaxPending, 0);  // neither the code nor the total changed
}

TEST_F(Detail, AViewShowsTheLineAndSavesNothing) {
    // The line is put into the APDB record only and never added to the file, so a row found at the
    // end could only have been written by the view.
    APDB.CLEAR();
    APDB.DetailID = 5;
    APDB.InvoiceID = 9;
    APDB.DetailType = "G/L Account";
    APDB.ControlAccount = "5000";
    user.window("View Record")
        .inspect([](rt::Window& w) { EXPECT_EQ(text(w, "?Distribution1"), "Supplies"); })
        .press("?LookupAccount")
        .press("?OK");
    run(cl::ViewRecord);
    // The lookup button is pressed in the view, but must not open the browse, as choosing there
    // would change the account.
    EXPECT_FALSE(suite::wasCalled("BROWSEGLMASTER"));
    EXPECT_TRUE(lines().empty());
}

}  // namespace
}  // namespace invoicetest
