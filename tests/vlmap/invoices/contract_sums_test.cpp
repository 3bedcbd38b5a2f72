// The figures of a subcontract added up in the store equal the same rows
// added one by one: every kind of row the rules tell apart is in the fixture
// (posted or not, other invoice types, the invoice being entered, other jobs
// and cost codes, credits).

#include "vlmap/invoices/contract_sums.h"

#include <optional>

#include "ret_fixture.h"
#include "suite/data/access.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "vlmap/frame/procedure_files.h"
#include "vlmap/invoices/ret_release.h"

namespace invoicetest {
namespace {

class ContractSums : public RetentionTest {
protected:
    void SetUp() override {
        RetentionTest::SetUp();
        struct Batch {
            uint32_t id;
            const char *batch, *type, *job, *code, *approved;
        };
        const Batch batch[] = {
            {901, "1", "S", "100000", "1200S", "250.00"},   // counts
            {902, "1", "S", "100000", "1200S", "-40.05"},   // a credit counts
            {903, "2", "S", "100000", "1200S", "12.34"},    // in another batch: counts
            {kRetInvoice, "1", "S", "100000", "1200S", "90.00"},  // the invoice being entered
            {904, "1", "T", "100000", "1200S", "80.00"},    // a trade invoice
            {905, "1", "R", "100000", "1200S", "55.00"},    // a retention payment
            {906, "1", "S", "100000", "1300S", "70.00"},    // another cost code
            {907, "1", "S", "100001", "1200S", "30.00"},    // another job
            {908, "1", "S", "10000", "1200S", "9.00"},      // a job that starts alike
        };
        for (const Batch& b : batch)
            add(APIB, [&] {
                APIB.InvoiceID = b.id;
                APIB.BatchNo = b.batch;
                APIB.Type = b.type;
                APIB.JobID = b.job;
                APIB.CostCode = b.code;
                APIB.ApprovedAmount = dec(b.approved);
            });
        addEarlier({.id = 1, .retention = "500.00", .billed = "200.00"});
        addEarlier({.id = 2, .retention = "300.00", .billed = "300.00"});                       // all billed
        addEarlier({.id = 3, .retention = "250.00", .posted = 0});                              // unposted
        addEarlier({.id = 4, .retention = "100.00", .billed = "10.00", .toBePosted = "25.00"});  // a posting pending
        addEarlier({.id = 5, .retention = "0.00", .billed = "40.00"});                           // over-billed
        addEarlier({.id = 6, .retention = "-60.00"});                                            // a credit
        addEarlier({.id = 7, .retention = "100.00", .code = "1300S"});                           // another cost code
        addEarlier({.id = 8, .retention = "100.00", .job = "100001"});                           // another job
        addEarlier({.id = 9, .retention = "75.00", .posted = 0, .toBePosted = "5.00"});          // unposted, pending
        primeInvoice();
        files.emplace(std::initializer_list<vlmap::ProcedureFiles::Entry>{Access.APIBALIAS, Access.APINV});
        ASSERT_TRUE(files->Open());
    }
    void TearDown() override {
        files.reset();  // closed before the test's end checks what is left open
        RetentionTest::TearDown();
    }

    std::optional<vlmap::ProcedureFiles> files;
};

// Each figure's rule, applied to the rows one by one.
rt::Decimal billedRowByRow() {
    rt::Decimal billed;
    APIB1.SET(APIB1.key("KEYJOBID"));
    while (APIB1.NEXT() == 0)
        if (APIB1.JobID == APIB.JobID && APIB1.CostCode == APIB.CostCode && APIB1.Type == "S" &&
            APIB1.InvoiceID != APIB.InvoiceID)
            billed += APIB1.ApprovedAmount.value();
    return billed;
}

struct Retained {
    rt::Decimal posted, outstanding;
};

Retained retainedRowByRow() {
    Retained r;
    API.SET(API.key("KEYJOBCOSTCODE"));
    while (API.NEXT() == 0) {
        if (API.JobID != APIB.JobID || API.CostCode != APIB.CostCode) continue;
        const rt::Decimal outstanding = API.Retention.value() - API.RetentionBillingsApplied.value();
        r.outstanding += outstanding;
        if (API.Posted != 0) r.posted += outstanding - API.RetentionToBePosted.value();
    }
    return r;
}

TEST_F(ContractSums, TheSummedFiguresEqualTheRowsAddedOneByOne) {
    const rt::Decimal billed = vlmap::OtherUnpostedBillings(APIB.JobID, APIB.CostCode, APIB.InvoiceID);
    EXPECT_EQ(billed, dec("222.29"));
    EXPECT_EQ(billed, billedRowByRow());

    const Retained rows = retainedRowByRow();
    const rt::Decimal retained = vlmap::RetainedToDate(APIB.JobID, APIB.CostCode);
    EXPECT_EQ(retained, dec("265.00"));  // 300 + 65 - 40 - 60
    EXPECT_EQ(retained, rows.posted);
    const rt::Decimal outstanding = vlmap::RetentionOutstanding(APIB.JobID, APIB.CostCode);
    EXPECT_EQ(outstanding, dec("615.00"));  // the posted ones' 290 before what is pending, 325 unposted
    EXPECT_EQ(outstanding, rows.outstanding);
}

TEST_F(ContractSums, ANewInvoiceCountsEveryOtherAndAnEmptyContractNothing) {
    EXPECT_EQ(vlmap::OtherUnpostedBillings(APIB.JobID, APIB.CostCode, 0), dec("312.29"));
    const rt::Text<14> none("9999S");
    EXPECT_TRUE(vlmap::OtherUnpostedBillings(APIB.JobID, none, 0).isZero());
    EXPECT_TRUE(vlmap::RetainedToDate(APIB.JobID, none).isZero());
    EXPECT_TRUE(vlmap::RetentionOutstanding(APIB.JobID, none).isZero());
}

// The retention form's figures take the same sums.
TEST_F(ContractSums, TheRetentionFormsFiguresTakeTheSums) {
    JCC.CLEAR();
    JCC.CurrentBudget = dec("10000.00");
    JCC.CostToDate = dec("3000.00");
    JCC.PriorBillingDeduction = dec("250.00");
    vlmap::RetentionFigures fig;
    vlmap::LoadContractFigures(fig);
    EXPECT_EQ(fig.contract.priorBillingAmount.value(), dec("2972.29"));
    vlmap::CalcRetainedToDate(fig);
    EXPECT_EQ(fig.retainedAmount.value(), dec("615.00"));
    EXPECT_EQ(APIB.InvoiceID, kRetInvoice);  // the form's buffer is untouched
}

}  // namespace
}  // namespace invoicetest
