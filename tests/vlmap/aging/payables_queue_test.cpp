// The aging family's work queues: one entry per invoice, the four reports'
// sort orders, the lookup by invoice after a re-sort, and the insurance
// certificates of a vendor.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/store/errors.h"
#include "suite/data/invoice_files.h"
#include "suite/data/vendor_files.h"
#include "support/company_folder.h"
#include "support/opened_files.h"
#include "vlmap/aging/payables_queue.h"

namespace {

using vlmap::PayablesQueue;
using vlmap::PayablesSort;

// One row of the fixture, split by fill() between the invoice buffer API and the vendor buffer
// APV; the date is a plain day number, so a larger value is a later date.
struct Invoice {
    uint32_t id;
    uint32_t vendor;
    const char* name;
    const char* number;
    int date;
    const char* job;
};

// Vendors 2 "beta" and 1 "Alpha"; invoices entered out of every order.
const std::vector<Invoice> kInvoices{
    {14, 2, "beta", "B-2", 300, "J2"}, {11, 1, "Alpha", "A-9", 100, "J2"}, {13, 2, "beta", "B-1", 200, "J1"},
    {12, 1, "Alpha", "A-1", 400, "J1"}, {15, 1, "Alpha", "A-5", 250, "J1"},
};

// Rebuilds the queue from nothing, so a test can call it again after a sort. EnterPayable takes
// its data from the API and APV buffers, and both are cleared for each row so that no field
// carries over from the row before. True means a new entry, which holds for each row because the
// five ids differ.
void fill() {
    PayablesQueue.free();
    for (const Invoice& i : kInvoices) {
        API.CLEAR();
        APV.CLEAR();
        API.InvoiceID = i.id;
        API.VendorID = i.vendor;
        API.InvoiceNo = i.number;
        API.InvoiceDate = i.date;
        API.JobID = i.job;
        APV.VendorID = i.vendor;
        APV.VendorName = i.name;
        APV.Phone = "(555) 123-4567 x89";
        EXPECT_TRUE(vlmap::EnterPayable());
    }
}

// Reads the invoice ids in the queue's present order. Positions count from 1 and get() fails past
// the last entry, which ends the loop; each get() also replaces the queue's current entry.
std::vector<uint32_t> ids() {
    std::vector<uint32_t> order;
    for (std::size_t i = 1; PayablesQueue.get(i); ++i) order.push_back(PayablesQueue.PQINVOICEID);
    return order;
}

TEST(PayablesQueue, EachReportSortsInItsOrder) {
    struct Case {
        PayablesSort report;
        bool byJob;
        char vendorOrder, invoiceOrder;
        std::vector<uint32_t> expected;
    };
    // The order of kInvoices itself: an invoice order code that the report does not know leaves
    // the queue unsorted.
    const std::vector<uint32_t> asFilled{14, 11, 13, 12, 15};
    const Case cases[] = {
        // By name ("ALPHA" before "BETA"), then number, then the invoice order.
        {PayablesSort::Aging, false, 'A', 'P', {11, 12, 15, 13, 14}},
        {PayablesSort::Aging, false, 'N', 'N', {12, 15, 11, 13, 14}},
        {PayablesSort::Aging, false, 'A', 'D', {12, 15, 11, 14, 13}},
        {PayablesSort::Aging, false, 'A', 'E', {11, 15, 12, 13, 14}},
        {PayablesSort::Aging, true, 'A', 'P', {12, 15, 13, 11, 14}},
        {PayablesSort::TotalsOnly, true, 'A', 'P', {11, 12, 15, 13, 14}},  // never by job
        {PayablesSort::TotalsOnly, false, 'A', 'D', {12, 15, 11, 14, 13}},
        {PayablesSort::AgedOpen, true, 'N', 'D', {15, 12, 13, 11, 14}},    // dates ascending
        {PayablesSort::AgedOpen, false, 'A', 'E', {11, 15, 12, 13, 14}},  // dates ascending too
        {PayablesSort::OpenAsOf, false, 'A', 'E', asFilled},              // 'E' unknown here
        {PayablesSort::OpenAsOf, true, 'A', 'P', {11, 12, 15, 13, 14}},    // never by job
        {PayablesSort::OpenAsOf, false, 'A', 'D', {11, 15, 12, 13, 14}},
        {PayablesSort::Aging, false, 'A', 'X', asFilled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.report)) + (c.byJob ? " by job " : " ") + c.vendorOrder + c.invoiceOrder);
        // Refilled for each case, since the asFilled rows would otherwise show the previous case's
        // sort. For Aging by 'D' the dates run downwards within a vendor: Alpha's 400, 250, 100
        // give 12, 15, 11, then beta's 300, 200 give 14, 13. By job, J1 comes first with 12, 15,
        // 13, then J2 with 11, 14.
        fill();
        vlmap::SortPayablesQueue({c.report, c.byJob, c.vendorOrder, c.invoiceOrder});
        EXPECT_EQ(ids(), c.expected);
    }
}

// One entry per invoice however often it is met; the lookup by invoice reads
// the key's index after any re-sort, and an update by it sticks.
TEST(PayablesQueue, OneEntryPerInvoiceFoundAfterAResort) {
    fill();
    // Only the id changes: the buffers still hold the rest of invoice 15, the last one filled. The
    // "B-1" and "BETA" read below therefore come from the entry already queued, not from API and
    // APV, which say "A-5" and "Alpha".
    API.InvoiceID = 13;
    EXPECT_FALSE(vlmap::EnterPayable());
    EXPECT_EQ(PayablesQueue.records(), kInvoices.size());
    EXPECT_EQ(PayablesQueue.PQINVOICENO, "B-1");
    EXPECT_EQ(PayablesQueue.PQPHONE, "(555) 123-4567");  // cut to 14
    EXPECT_EQ(PayablesQueue.PQSORTNAME, "BETA");
    PayablesQueue.PQAPIPAMOUNT = rt::Decimal::fromText("40.00");
    // put() writes to the current entry, so it relies on the refused EnterPayable having left
    // invoice 13 current.
    ASSERT_TRUE(PayablesQueue.put());
    for (char order : {'N', 'D', 'P'}) {
        vlmap::SortPayablesQueue({PayablesSort::Aging, true, 'A', order});
        ASSERT_TRUE(vlmap::FindPayable(13)) << order;
        EXPECT_EQ(PayablesQueue.PQAPIPAMOUNT.value().toText(), "40.00");
        EXPECT_FALSE(vlmap::FindPayable(99));
    }
}

TEST(InsuranceQueue, TheVendorsFiledCoverAndItsCertificates) {
    vlmtest::CompanyFolder dir;
    ASSERT_NO_FATAL_FAILURE(vlmtest::createFiles({&EXP}));
    vlmtest::OpenedFiles files{&EXP};
    // A failed ASSERT_EQ returns from this lambda only, and the test goes on.
    auto expire = [](uint32_t vendor, const char* document, uint8_t certificate) {
        EXP.CLEAR();
        EXP.VendorID = vendor;
        EXP.Document = document;
        EXP.Carrier = "Mutual";
        EXP.ExpireDate = 5000;
        EXP.Certificate = certificate;
        EXP.Coverage = rt::Decimal::fromText("250000.00");
        ASSERT_EQ(EXP.ADD(), 0) << rt::ERROR();
    };
    expire(3, "Auto", 1);
    // Left out of the queue for its certificate flag of 0, as the Bond below is for belonging to
    // vendor 4.
    expire(3, "Umbrella", 0);
    expire(4, "Bond", 1);
    APV.CLEAR();
    // The vendor is taken from the APV buffer alone; its file is not opened here.
    APV.VendorID = 3;
    vlmap::FillInsuranceQueue();
    std::vector<std::string> types;
    for (std::size_t i = 1; vlmap::InsuranceQueue.get(i); ++i) types.push_back(vlmap::InsuranceQueue.IQTYPE.str());
    EXPECT_EQ(types, std::vector<std::string>{"Auto"});

    APV.WCompFile = 1;
    APV.WCompCarrier = "State Fund";
    APV.WCompSurcharge = rt::Decimal::fromText("2.50");
    APV.LiabFile = 1;
    APV.LiabCoverage = rt::Decimal::fromText("1000000.00");
    // The second fill replaces the first, or "Auto" would be listed twice. The two covers flagged
    // on the vendor come ahead of the certificate from EXP.
    vlmap::FillInsuranceQueue();
    types.clear();
    for (std::size_t i = 1; vlmap::InsuranceQueue.get(i); ++i) types.push_back(rt::CLIP(vlmap::InsuranceQueue.IQTYPE.str()));
    EXPECT_EQ(types, (std::vector<std::string>{"Workers Compensation", "General Liability", "Auto"}));
    ASSERT_TRUE(vlmap::InsuranceQueue.get(1));
    EXPECT_EQ(vlmap::InsuranceQueue.IQSURCHARGE.value().toText(), "2.50");
    ASSERT_TRUE(vlmap::InsuranceQueue.get(2));
    EXPECT_EQ(vlmap::InsuranceQueue.IQCOVERAGE.value().toText(), "1000000.00");

    APV.VendorID = 5;
    // Carrier, surcharge and coverage stay in the buffer, so the flags alone decide whether these
    // covers are listed. Vendor 5 has no EXP rows either, which leaves the queue empty rather than
    // holding vendor 3's entries.
    APV.WCompFile = APV.LiabFile = 0;
    vlmap::FillInsuranceQueue();
    EXPECT_EQ(vlmap::InsuranceQueue.records(), 0u);
}

}  // namespace
