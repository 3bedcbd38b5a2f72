// The retention payment invoice form driven by the scripted user: the
// contract taken from the job and cost code, the amount spread and edited
// in place, the checks of OK, the reservations on the earlier invoices and
// what Cancel leaves.

#include <functional>
#include <string>
#include <vector>

#include "classlib/requests.h"
#include "ret_fixture.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/system_files.h"
#include "vlmap/batches/services.h"
#include "vlmap/invoices/detail_rules.h"
#include "vlmap/invoices/invoice_values.h"
#include "vlmap/vendors/vendor_name_list.h"

namespace invoicetest {
namespace {

using Amounts = std::vector<std::string>;

// Pins the two completion rules without opening a form. Short codes are padded with zeros on the
// right, not the left, so "12" becomes "1200" at length 4 and job "12" becomes "120000" at length
// 6.
TEST(RetentionCodes, JobsAndCostCodesAreCompletedToTheirLengths) {
    struct Case {
        const char *typed, *code;
    };
    // A code of just the given length gets the cost type "S". One digit more is read as a cost
    // type: "12343" ends in "S" and "12341" in "L". A digit with no such meaning ("12347"), an
    // empty code and one two digits too long come back as typed.
    for (const Case& c : {Case{"12", "1200S"}, Case{"1234", "1234S"}, Case{"12343", "1234S"}, Case{"12341", "1234L"},
                          Case{"12347", "12347"}, Case{"", ""}, Case{"123456", "123456"}}) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(vlmap::CompleteSubcontractCode(c.typed, 4), c.code);
    }
    EXPECT_EQ(vlmap::ZeroFillJob("12", 6), "120000");
}

using RetentionFormTest = RetentionForm;

// The calls on user, like contract() and shows(), queue steps that are played once run() opens the
// form, so the order of these lines is the order of the user's actions. What the form stored can
// be read only after run().
TEST_F(RetentionFormTest, ANewInvoicePaysPartOfTheRetentionByPercentAndReservesIt) {
    contract();
    shows("?APIB:JobID", "100000");
    shows("?APIB:CostCode", "1200S");
    shows("?APV:VendorName", "Cole Steel");
    shows("?RetainedAmount", "950.00");
    user.type("?APIB:InvoiceNo", "RP-7")
        .type("?ThisInvoiceAmount", "500.00")
        .answer(1, "Select Method for Apportioning Payment");
    // The three lines are already spread over the amount typed, so the total equals it before OK
    // is pressed.
    shows("?TotalRec", "500.00");
    shows("?GrossAmount", "500.00");
    user.press("?OK");
    run();

    const std::vector<APINVBRecord> saved = invoices();
    ASSERT_EQ(saved.size(), 1u);
    // The shares follow what each invoice holds of the 950.00: 400.00 × 500 / 950 = 210.53, 250.00
    // gives 131.58 and 300.00 gives 157.89. Rounded to cents they still add up to 500.00, so OK
    // finds the amount fully applied.
    EXPECT_EQ(released(saved[0].InvoiceID), (Amounts{"210.53", "131.58", "157.89"}));
    EXPECT_EQ(saved[0].Type, "R");
    EXPECT_EQ(saved[0].VendorID, 42u);
    EXPECT_EQ(saved[0].ApprovedAmount.value(), dec("500.00"));
    // Each earlier invoice now carries its own share as reserved and the flag "U"; an invoice
    // nobody has reserved on reads "0.00 O", as the refused saves below show.
    EXPECT_EQ(standing(1), "210.53 U");
    EXPECT_EQ(standing(2), "131.58 U");
    EXPECT_EQ(standing(3), "157.89 U");
    EXPECT_TRUE(vlmap::RememberedSubJobID().empty());  // cleared as the form closed
}

// Walks the Reconciled column with Down, Tab and Enter. Each of the three keys must store the cell
// being left, since the total is read only after the last one.
TEST_F(RetentionFormTest, ReconciledAmountsAreEditedInPlaceAndOKRefusesWhatIsNotFullyApplied) {
    contract();
    user.type("?ThisInvoiceAmount", "950.00")
        .choose("?Sheet1", 2)
        .choose("?List", 1)
        .inspect([](rt::Window& w) {
            const rt::ListRow& first = w.control("?List").list().rows.at(0);
            EXPECT_EQ(first.at(0).text.substr(0, 3), "E-1");  // the earlier invoice read for the row
        })
        .press("?Reconcile")
        .inspect(typeInCell("399.99"))
        .key(rt::keys::Down)
        .inspect(typeInCell("249.00"))
        .key(rt::keys::Tab)
        .inspect(typeInCell("299.00"))
        .key(rt::keys::Enter);
    // 399.99 + 249.00 + 299.00 = 947.99, which is 2.01 short of the 950.00 typed. A cell whose
    // edit was lost would still hold its full release and give another total.
    shows("?TotalRec", "947.99");
    user.press("?OK").answer(1, "Amount Not Fully Applied");
    user.press("?Cancel");
    run();

    // The message is checked for both figures, so the user can see how far apart they are.
    EXPECT_NE(user.messages().at(0).text.find("an amount of $950.00, and have applied $947.99"), std::string::npos);
    // Cancel of a new invoice leaves nothing behind.
    EXPECT_TRUE(invoices().empty());
    EXPECT_TRUE(lines().empty());
    // No reservation is made by typing or by the refused OK; the earlier invoice stands as before
    // the form opened.
    EXPECT_EQ(standing(1), "0.00 O");
}

// Posted, a line releasing more than its invoice holds would leave that
// invoice holding negative retention: OK refuses it, naming the invoice.
TEST_F(RetentionFormTest, OKRefusesALineReleasingMoreThanItsInvoiceHolds) {
    contract();
    user.type("?ThisInvoiceAmount", "950.00")
        .choose("?Sheet1", 2)
        .choose("?List", 1)
        .press("?Reconcile")
        .inspect(typeInCell("401.00"))
        .key(rt::keys::Down)
        .inspect(typeInCell("250.00"))
        .key(rt::keys::Tab)
        .inspect(typeInCell("299.00"))
        .key(rt::keys::Enter);
    // 401.00 + 250.00 + 299.00 is exactly 950.00, so the check for an amount not fully applied
    // passes and only the check of the single line can refuse the save.
    shows("?TotalRec", "950.00");
    user.press("?OK").answer(1, "Release Too High");
    user.press("?Cancel");
    run();

    EXPECT_EQ(user.messages().at(0).text,
              "The release of $401.00 on invoice E-1 is more than the $400.00 of retention it holds.  Please reduce it.");
    EXPECT_TRUE(invoices().empty());
    EXPECT_EQ(standing(1), "0.00 O");
}

// A total equal to the company's maximum asks first: Cancel keeps the form
// open, Continue saves, and the release is reserved once.
TEST_F(RetentionFormTest, ATotalAtTheMaximumInvoiceAmountIsSavedOnlyOnContinue) {
    // Set before the form runs and equal to the amount typed below: reaching the maximum is enough
    // to be asked, it need not be exceeded.
    setCompany([] { SYS.MaxInvoiceAmount = dec("950.00"); });
    contract();
    user.type("?ThisInvoiceAmount", "950.00")
        .press("?OK")
        .answer(1, "Amount Exceeds Maximum")
        .press("?OK")
        .answer(2, "Amount Exceeds Maximum");
    run();
    ASSERT_EQ(invoices().size(), 1u);
    EXPECT_EQ(invoices()[0].ApprovedAmount.value(), dec("950.00"));
    // OK was pressed twice but went through once. Had the first, cancelled OK reserved as well,
    // this would read 800.00.
    EXPECT_EQ(standing(1), "400.00 U");
}

// The same stored invoice is opened twice: first cancelled, then saved. The second half relies on
// the first having put everything back to 300.00.
TEST_F(RetentionFormTest, AChangeReservesOnlyTheDifferenceAndCancelPutsBackLinesAndReservations) {
    storedInvoice("300.00");
    // Typing the new amount spreads it over the lines again, so Cancel has to restore the line as
    // well as the reservation.
    user.window(kChangingRetention).type("?ThisInvoiceAmount", "200.00").press("?Cancel");
    run(cl::ChangeRecord, kRetInvoice);
    EXPECT_EQ(released(), (Amounts{"300.00"}));
    EXPECT_EQ(standing(1), "300.00 U");

    user.window(kChangingRetention).type("?ThisInvoiceAmount", "200.00").press("?OK");
    run(cl::ChangeRecord, kRetInvoice);
    EXPECT_EQ(released(), (Amounts{"200.00"}));
    // The change from 300.00 to 200.00 moves the reservation by -100.00. Adding the new release to
    // the old one would leave 500.00 reserved.
    EXPECT_EQ(standing(1), "200.00 U");
    EXPECT_EQ(invoices().at(0).ApprovedAmount.value(), dec("200.00"));
}

// The approved amount is stored after backcharges while the form shows the gross, so opening must
// add them back and saving must take them off again without drift.
TEST_F(RetentionFormTest, AStoredInvoiceShowsItsAmountsWithBackchargesAndKeepsThemWhenSaved) {
    storedInvoice("400.00");  // all invoice 1 holds
    // Rewrites the stored row so its parts make up the release: 300.00 approved + 60.00 + 40.00 =
    // 400.00. With any other sum the lines would not match the invoice's amount.
    ASSERT_EQ(APIB.OPEN(), 0);
    APIB.InvoiceID = kRetInvoice;
    ASSERT_EQ(APIB.GET(APIB.key("KEYINVOICEID")), 0);
    APIB.ApprovedAmount = dec("300.00");
    APIB.BackCharged = dec("60.00");
    APIB.WCSurchargeAmount = dec("40.00");
    ASSERT_EQ(APIB.PUT(), 0);
    APIB.CLOSE();
    user.window(kChangingRetention);
    shows("?ThisInvoiceAmount", "400.00");
    shows("?GrossAmount", "400.00");
    // Both deductions are shown as one figure, 60.00 + 40.00, and the net is 400.00 - 100.00.
    shows("?Backcharges", "100.00");
    shows("?NetAmount", "300.00");
    user.press("?OK");
    run(cl::ChangeRecord, kRetInvoice);
    EXPECT_EQ(invoices().at(0).ApprovedAmount.value(), dec("300.00"));
    // Releasing exactly the 400.00 the invoice holds is accepted, and saving unchanged does not
    // reserve it a second time.
    EXPECT_EQ(standing(1), "400.00 U");
}

// A "G/L Account" backcharge books to its account: OK without one tells
// what the entry takes and goes to it on the Backcharges tab, and with it
// the invoice saves.
TEST_F(RetentionFormTest, ABackchargeIsNotSavedWithoutItsAccount) {
    // The account typed later has to be on file before the form opens.
    add(GLM, [] { GLM.Account = "6000"; });
    storedInvoice("400.00");
    ASSERT_EQ(APIB.OPEN(), 0);
    APIB.InvoiceID = kRetInvoice;
    ASSERT_EQ(APIB.GET(APIB.key("KEYINVOICEID")), 0);
    // 340.00 + 60.00 keeps the gross at the released 400.00, so the missing account is the only
    // thing OK has to object to.
    APIB.ApprovedAmount = dec("340.00");
    APIB.BackCharged = dec("60.00");
    APIB.BackChargeAccountType = "G/L Account";
    APIB.BackChargeAccount = "";
    ASSERT_EQ(APIB.PUT(), 0);
    APIB.CLOSE();
    user.window(kChangingRetention)
        .press("?OK")
        .answer(1, "The backcharge's Account is needed before this can be saved.|This field takes a general "
                   "ledger account number.")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.focus(), w.number("?BackChargeAccount"));
            EXPECT_TRUE(w.control("?BackChargeAccount").visible());
        })
        .type("?BackChargeAccount", "6000")
        .press("?OK");
    run(cl::ChangeRecord, kRetInvoice);
    EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
    EXPECT_EQ(invoices().at(0).BackChargeAccount, "6000");
}

// Each case puts one other invoice on the same job and cost code, either in a batch (APIB) or
// outside one (API), and then enters the contract. Only type "R" blocks it, in either file.
TEST_F(RetentionFormTest, OnlyAnotherUnpostedRetentionInvoiceOfTheContractRefusesTheCostCode) {
    struct Case {
        const char* what;
        bool inBatch;
        const char* type;
        bool refused;
    };
    const Case cases[] = {
        {"a retention invoice in a batch", true, "R", true},
        {"an unposted retention invoice", false, "R", true},
        {"an unposted subcontract invoice", false, "S", false},
    };
    uint32_t id = 700;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++id;
        // The two files have different types, so both are cast to a shared base for the
        // conditional to pick one; the row's fields are reached the same way below.
        rt::FileBase& file = c.inBatch ? static_cast<rt::FileBase&>(APIB) : static_cast<rt::FileBase&>(API);
        add(file, [&] {
            InvoiceFields& row = c.inBatch ? static_cast<InvoiceFields&>(APIB) : static_cast<InvoiceFields&>(API);
            row.InvoiceID = id;
            row.Type = c.type;
            row.JobID = "100000";
            row.CostCode = "1200S";
        });
        contract();
        if (c.refused) {
            user.answer(1, "Invoice Already Exists!");
            // A refusal empties the cost code, so the form cannot go on with the blocked contract.
            shows("?APIB:CostCode", "");
        } else {
            shows("?APIB:CostCode", "1200S");
        }
        user.press("?Cancel");
        run();
        // Stops the test if steps are left over, as they would otherwise be played into the next
        // case's form.
        ASSERT_TRUE(user.finished()) << user.pendingSteps();
        // Removes the case's invoice from whichever file holds it. Left in place, the "R" rows of
        // the first two cases would make the third one refuse too.
        for (rt::FileBase* f : {static_cast<rt::FileBase*>(&APIB), static_cast<rt::FileBase*>(&API)}) {
            ASSERT_EQ(f->OPEN(), 0);
            if (f == &APIB) {
                APIB.InvoiceID = id;
                if (APIB.GET(APIB.key("KEYINVOICEID")) == 0) {
                    EXPECT_EQ(APIB.DELETE(), 0);
                }
            } else {
                API.InvoiceID = id;
                if (API.GET(API.key("KEYINVOICEID")) == 0) {
                    EXPECT_EQ(API.DELETE(), 0);
                }
            }
            f->CLOSE();
        }
    }
}

// "13" is completed to 1300S, which has one earlier invoice holding 80.00. The warning is only
// told: the lines are built all the same.
TEST_F(RetentionFormTest, ACostCodeWithoutSubcontractorStillBuildsTheLines) {
    addEarlier({.id = 9, .retention = "80.00", .code = "1300S"});
    contract("100000", "13");
    user.answer(1, "No Subcontractor Assigned");
    shows("?RetainedAmount", "80.00");
    // No amount was typed, so the lines start out releasing all that is held. The 950.00 held
    // under 1200S stays out of it.
    shows("?TotalRec", "80.00");
    user.press("?Cancel");
    run();
    EXPECT_TRUE(lines().empty());
}

// The subcontractor the contract brings has its row in the shared
// vendor-name list under the name stored now, though the list was filled
// before.
TEST_F(RetentionFormTest, TheSubcontractorHasItsStoredNameInTheVendorNameList) {
    // Filled before the rename, so the list holds the old name when the form opens.
    ASSERT_TRUE(vlmap::VendorNameList.Fill({1, 1}));
    ASSERT_EQ(APV.OPEN(), 0);
    APV.VendorID = 42;
    ASSERT_EQ(APV.GET(APV.key("KEYVENDORID")), 0);
    APV.VendorName = "Abbot Steel";
    ASSERT_EQ(APV.PUT(), 0);
    APV.CLOSE();
    contract();
    shows("?APV:VendorName", "Abbot Steel");
    user.press("?Cancel");
    run();
    std::vector<std::string> names;
    for (const vlmap::VendorNameRow& r : vlmap::VendorNameList.rows())
        if (r.VQVENDORID == 42) names.push_back(rt::CLIP(r.VQVENDORNAME.str()));
    // Comparing the whole vector also shows that the vendor's row was renamed, not joined by a
    // second one.
    EXPECT_EQ(names, std::vector<std::string>{"Abbot Steel"});
}

// With Reinsert set on the batch, a saved OK leads straight into another new invoice within the
// same run(), so the steps after the second window() belong to that next invoice.
TEST_F(RetentionFormTest, ARepeatedInsertStartsTheNextInvoiceWithTheJobDateAndPayKind) {
    ASSERT_EQ(APB.OPEN(), 0);
    APB.BatchID = 1;
    ASSERT_EQ(APB.GET(APB.key("KEYBATCHID")), 0);
    APB.Reinsert = 1;
    ASSERT_EQ(APB.PUT(), 0);
    APB.CLOSE();
    // A global that outlives the form, so it is set back to 0 after run() to keep it from later
    // tests.
    vlmap::RememberPayType = uint8_t(1);
    contract();
    user.type("?APIB:InvoiceDate", "3/12/2026")
        .press("?APIB:PrePaid")
        .type("?APIB:CheckNo", "5120")
        .type("?ThisInvoiceAmount", "950.00")
        .press("?OK")
        .window(kAddingRetention);
    shows("?APIB:JobID", "100000");
    shows("?APIB:InvoiceDate", "3/12/26");
    // The cost code is not carried over with the job, so the next invoice starts without a
    // contract.
    shows("?APIB:CostCode", "");
    user.inspect([](rt::Window& w) {
        EXPECT_FALSE(w.control("?APIB:CheckNo").hidden) << "the pay kind carried over";
        EXPECT_TRUE(w.control("?APIB:DueDate").hidden);
    });
    user.press("?Cancel");
    run();
    vlmap::RememberPayType = uint8_t(0);

    const std::vector<APINVBRecord> saved = invoices();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].PrePaid, 1);
    EXPECT_EQ(saved[0].PayStatusFlag, "P");
    // Prepaid with nothing held back, the invoice is paid in full: payments equal the 950.00 and
    // the status is "P".
    EXPECT_EQ(saved[0].Payments.value(), dec("950.00"));
    EXPECT_EQ(released(saved[0].InvoiceID), (Amounts{"400.00", "250.00", "300.00"}));
    EXPECT_EQ(lines().size(), 3u);  // the next invoice, cancelled, left none
}

}  // namespace
}  // namespace invoicetest
