// The release lines of a retention payment invoice: which earlier invoices
// get one, how an amount is spread over them, and the running figures.

#include "vlmap/invoices/ret_release.h"

#include <string>
#include <vector>

#include "ret_fixture.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "support/opened_files.h"

namespace invoicetest {
namespace {

using Amounts = std::vector<std::string>;

// Each test gets a fresh fixture, so fig starts over per test, but within a test's case loop it
// carries over from one case to the next. The functions under test read their input from fig and
// the files and leave results in both, which is why the tests check the release lines as well as
// the totals.
class RetentionRelease : public RetentionTest {
protected:
    // Earlier invoices 1, 2, ... holding `outstanding`, dated in `dateOrder`
    // (1 the oldest), and a fresh set of release lines for them.
    void contract(const Amounts& outstanding, const std::vector<int>& dateOrder = {}) {
        // Without dateOrder the dates rise with the index, so invoice 1 is the oldest. With {3, 1,
        // 2} the invoices are dated 80003, 80001 and 80002, which makes invoice 2 the oldest.
        for (std::size_t k = 0; k < outstanding.size(); ++k)
            addEarlier({.id = uint32_t(k + 1),
                        .retention = outstanding[k].c_str(),
                        .date = rt::Date(80000 + (dateOrder.empty() ? int(k) : dateOrder[k]))});
        // The lines can only be built once the earlier invoices are on file. Each starts as a full
        // release, and the retained total worked out next is the ceiling ApplyReleaseAmount checks
        // an amount against.
        vlmap::RebuildReleaseLines(fig);
        vlmap::CalcRetainedToDate(fig);
    }

    // Needed between the cases of a loop: contract() numbers its invoices from 1 again, and rows
    // left from the case before would take a share of the next amount. A failed ASSERT leaves only
    // this helper, not the test that called it.
    static void emptyContract() {
        for (rt::FileBase* file : std::initializer_list<rt::FileBase*>{&API, &APDB}) {
            ASSERT_EQ(file->OPEN(), 0);
            EXPECT_EQ(file->EMPTY(), 0);
            file->CLOSE();
        }
    }

    vlmap::RetentionFigures fig;
};

TEST_F(RetentionRelease, RebuildingGivesEachPostedInvoiceWithRetentionOutstandingAFullRelease) {
    addEarlier({.id = 1, .retention = "500.00", .billed = "200.00"});
    addEarlier({.id = 2, .retention = "300.00", .billed = "300.00"});  // fully billed
    addEarlier({.id = 3, .retention = "250.00", .posted = 0});          // not posted: retained, no line
    addEarlier({.id = 4, .retention = "100.00", .code = "1300S"});      // another cost code
    addEarlier({.id = 5, .retention = "100.00", .job = "100001"});      // another job
    addEarlier({.id = 6, .retention = "0.00", .billed = "40.00"});      // over-billed: counts
    addRelease(2, "12.00");                                             // an old line, replaced
    vlmap::RebuildReleaseLines(fig);
    vlmap::CalcRetainedToDate(fig);

    // The pairs are compared in order, so this also fixes the sequence of the lines. Invoice 1
    // holds 500.00 - 200.00 = 300.00 and invoice 6 holds 0.00 - 40.00 = -40.00; a negative balance
    // gets a line, a zero one does not.
    std::vector<std::pair<uint32_t, std::string>> got;
    for (const APDETBRecord& line : lines()) got.emplace_back(line.RecInvID, line.AmtRec.value().toText());
    const std::vector<std::pair<uint32_t, std::string>> want = {{1, "300.00"}, {6, "-40.00"}};
    EXPECT_EQ(got, want);
    EXPECT_EQ(fig.totalRec.value(), dec("260.00"));
    // 300.00 - 40.00 from the two lines plus 250.00 from unposted invoice 3. Retained can
    // therefore exceed what the lines are able to release.
    EXPECT_EQ(fig.retainedAmount.value(), dec("510.00"));  // with the unposted invoice
}

TEST_F(RetentionRelease, NoInvoiceHoldingRetentionGivesNoLine) {
    addEarlier({.id = 1, .retention = "300.00", .billed = "300.00"});
    vlmap::RebuildReleaseLines(fig);
    EXPECT_TRUE(released().empty());
    EXPECT_TRUE(fig.totalRec.value().isZero());
}

TEST_F(RetentionRelease, PercentSpreadsInProportionAndTheRestGoesToALineWithRoom) {
    struct Case {
        const char* amount;
        Amounts outstanding, want;
    };
    // Each share is rounded to the cent and the difference is then settled on one line. 100.00
    // over three equal lines gives 33.33 each, and the missing 0.01 goes to the last. 0.05 over
    // three gives 0.02 each, 0.01 too much, so the last drops to 0.01. For 2.00 over 3.01 the
    // shares are 0.66, 0.66, 0.66 and 0.01; the last line is already full, so the third takes the
    // missing cent.
    const Case cases[] = {
        {"100.00", {"50.00", "50.00", "50.00"}, {"33.33", "33.33", "33.34"}},
        {"1000.00", {"600.00", "300.00", "150.00"}, {"571.43", "285.71", "142.86"}},
        {"0.05", {"10.00", "10.00", "10.00"}, {"0.02", "0.02", "0.01"}},
        {"100.00", {"100.00", "-100.00"}, {"100.00", "-100.00"}},  // nothing outstanding: unchanged
        // The last line has no room for the rounding rest: no line releases
        // more than its invoice holds.
        {"2.00", {"1.00", "1.00", "1.00", "0.01"}, {"0.66", "0.66", "0.67", "0.01"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        contract(c.outstanding);
        fig.thisInvoiceAmount = dec(c.amount);
        vlmap::ApportionByPercent(fig);
        EXPECT_EQ(released(), c.want);
        emptyContract();
    }
}

TEST_F(RetentionRelease, OldestFirstPaysTheOldestInvoicesInFull) {
    struct Case {
        const char* amount;
        Amounts outstanding;
        std::vector<int> dateOrder;
        Amounts want;
    };
    // In the second case invoice 2 is the oldest and takes 400.00, invoice 3 takes 250.00, and the
    // newest, invoice 1, gets the 50.00 left. An amount of 0.00 must overwrite the full releases
    // the lines start with.
    const Case cases[] = {
        {"700.00", {"400.00", "250.00", "300.00"}, {1, 2, 3}, {"400.00", "250.00", "50.00"}},
        {"700.00", {"300.00", "400.00", "250.00"}, {3, 1, 2}, {"50.00", "400.00", "250.00"}},
        {"0.00", {"400.00", "250.00"}, {1, 2}, {"0.00", "0.00"}},
        {"900.00", {"400.00", "250.00"}, {1, 2}, {"400.00", "250.00"}},  // the excess stays unassigned
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        contract(c.outstanding, c.dateOrder);
        fig.thisInvoiceAmount = dec(c.amount);
        vlmap::ApportionOldestFirst(fig);
        EXPECT_EQ(released(), c.want);
        emptyContract();
    }
}

TEST_F(RetentionRelease, TheAmountToPayIsCheckedAgainstWhatWasRetainedThenApplied) {
    contract({"600.00", "400.00"});
    // One cent above the 1000.00 retained: after the message the amount is cut to 1000.00. That is
    // the whole retention, so no question about the method follows.
    fig.thisInvoiceAmount = dec("1000.01");
    user.answer(1, "Retention Payment Amount Too High");
    vlmap::ApplyReleaseAmount(fig);
    EXPECT_EQ(fig.thisInvoiceAmount.value(), dec("1000.00"));
    EXPECT_EQ(released(), (Amounts{"600.00", "400.00"}));

    fig.thisInvoiceAmount = dec("500.00");
    // Button 1 spreads by percent: 500.00 x 600 / 1000 = 300.00, and 200.00 for the other line.
    user.answer(1, "Select Method for Apportioning Payment");
    vlmap::ApplyReleaseAmount(fig);
    EXPECT_EQ(released(), (Amounts{"300.00", "200.00"}));
    EXPECT_EQ(fig.totalRec.value(), dec("500.00"));
    EXPECT_EQ(fig.grossAmount.value(), dec("500.00"));

    fig.thisInvoiceAmount = dec("500.00");
    // Button 2 pays the oldest first. The first line rises from 300.00 to 500.00, so the limit is
    // what the invoice holds, not what the line released before.
    user.answer(2, "Select Method for Apportioning Payment");
    vlmap::ApplyReleaseAmount(fig);
    EXPECT_EQ(released(), (Amounts{"500.00", "0.00"}));

    fig.thisInvoiceAmount = dec("1000.00");  // the whole retention: no question
    vlmap::ApplyReleaseAmount(fig);
    EXPECT_EQ(released(), (Amounts{"600.00", "400.00"}));
    // One warning and two questions about the method; the last call added none.
    EXPECT_EQ(user.messages().size(), 3u);
}

TEST_F(RetentionRelease, OneLineTakesTheWholeAmountWithoutAQuestion) {
    contract({"600.00"});
    addEarlier({.id = 7, .retention = "400.00", .posted = 0});  // retained, no line
    // contract() worked out the retained total before invoice 7 existed, so it has to be taken
    // again. It is now 1000.00 against a single line of 600.00, and that one line is what makes
    // the question needless.
    vlmap::CalcRetainedToDate(fig);
    fig.thisInvoiceAmount = dec("250.00");
    vlmap::ApplyReleaseAmount(fig);
    EXPECT_EQ(released(), (Amounts{"250.00"}));
    EXPECT_TRUE(user.messages().empty());
}

TEST_F(RetentionRelease, TotalsTakeBackchargesAndTheDiscountRate) {
    struct Case {
        const char *amount, *backcharged, *surcharge, *nonDiscountable, *rate;
        const char *approved, *net, *discount;
    };
    // In the first case 1000.00 - 60.00 - 40.00 = 900.00, and 2% of that is 18.00. In the second
    // the whole amount is non-discountable, which leaves nothing for the rate to work on.
    const Case cases[] = {
        {"1000.00", "60.00", "40.00", "0", "2", "900.00", "900.00", "18.00"},
        {"1000.00", "0", "0", "1000.00", "2", "1000.00", "1000.00", "0.00"},
        {"333.33", "0", "0", "0", "1.5", "333.33", "333.33", "5.00"},  // 4.99995 rounds up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        APIB.BackCharged = dec(c.backcharged);
        APIB.WCSurchargeAmount = dec(c.surcharge);
        APIB.NonDiscountable = dec(c.nonDiscountable);
        fig.discountRate = dec(c.rate);
        fig.thisInvoiceAmount = dec(c.amount);
        const bool shown = vlmap::CalcRetentionTotals(fig);
        EXPECT_EQ(APIB.ApprovedAmount.value(), dec(c.approved));
        EXPECT_EQ(fig.netAmount.value(), dec(c.net));
        EXPECT_EQ(fig.grossAmount.value(), dec(c.amount));
        EXPECT_EQ(APIB.Discount.value(), dec(c.discount));
        // The returned flag is true just when there is a discount.
        EXPECT_EQ(shown, !dec(c.discount).isZero());
    }
}

TEST_F(RetentionRelease, PriorBillingsAddTheOtherSubcontractInvoicesInABatch) {
    struct Other {
        uint32_t id;
        const char *type, *code, *approved;
    };
    // Only invoice 901 counts: 902 has another cost code, 903 is of type T, and the last is the
    // invoice being entered, which must not count itself as a prior billing.
    for (const Other& o : {Other{901, "S", "1200S", "250.00"}, Other{902, "S", "1300S", "70.00"},
                           Other{903, "T", "1200S", "80.00"}, Other{kRetInvoice, "S", "1200S", "90.00"}})
        add(APIB, [&] {
            APIB.InvoiceID = o.id;
            APIB.Type = o.type;
            APIB.JobID = "100000";
            APIB.CostCode = o.code;
            APIB.ApprovedAmount = dec(o.approved);
        });
    // Has to follow the adds, because they fill the same APIB buffer that the form's invoice lives
    // in.
    primeInvoice();
    JCC.CLEAR();
    JCC.OriginalBudget = dec("10000.00");
    JCC.ChangeOrders = dec("2000.00");
    JCC.CurrentBudget = dec("12000.00");
    JCC.CostToDate = dec("3000.00");
    JCC.PriorBillingDeduction = dec("250.00");
    JCC.CurrentUnitBudget = dec("120.00");
    JCC.ChangeOrderUnits = dec("20.00");
    vlmap::LoadContractFigures(fig);
    EXPECT_EQ(fig.contract.originalContract.value(), dec("10000.00"));
    EXPECT_EQ(fig.contract.originalQuantity.value(), dec("100.00"));
    // 3000.00 cost to date, less the 250.00 deduction, plus 250.00 from invoice 901. Against the
    // current budget of 12000.00 that is 25%.
    EXPECT_EQ(fig.contract.priorBillingAmount.value(), dec("3000.00"));
    EXPECT_EQ(fig.contract.priorBillingPercent, dec("25.00"));
    EXPECT_EQ(APIB.InvoiceID, kRetInvoice);  // the form's buffer is untouched
    // The row on file under the same InvoiceID has 90.00 here, so a zero shows that reading the
    // batch did not leave that row in the buffer.
    EXPECT_TRUE(APIB.ApprovedAmount.value().isZero());

    // A zero budget must give zero percent instead of a division by zero.
    JCC.CurrentBudget = 0;
    vlmap::LoadContractFigures(fig);
    EXPECT_TRUE(fig.contract.priorBillingPercent.isZero());
}

TEST_F(RetentionRelease, AnEarlierInvoiceThatCannotBeReadShowsBlankAndCountsZero) {
    contract({"600.00", "400.00"});
    vlmap::ReleaseRowView missing;
    {
        vlmtest::OpenedFiles files{&API};  // not open, the read fails rather than find nothing
        missing = vlmap::ReadReleasedInvoice(77);
    }
    EXPECT_FALSE(missing.found);
    EXPECT_TRUE(missing.number.empty());
    EXPECT_TRUE(missing.remaining.isZero());
    addRelease(77, "5.00");
    vlmap::RecalcTotalReconciled(fig);
    // The orphan line's 5.00 still counts as released: 600.00 + 400.00 + 5.00. Its invoice adds
    // nothing to the retention remaining, which stays at 1000.00 and is not reduced by what the
    // lines release.
    EXPECT_EQ(fig.totalRec.value(), dec("1005.00"));
    EXPECT_EQ(fig.totalRetentionRemaining.value(), dec("1000.00"));
}

}  // namespace
}  // namespace invoicetest
