// A vendor-list format's state: the vendors of "One Job Only" from the
// job's cost lines and posted invoices, each once; the state each thread's
// own; the insurance fields by kind. The formats' browse hands a format to
// the dispatcher by DECIMALVARIABLE with its job's vendors listed.

#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/store/errors.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/report_files.h"
#include "support/company_folder.h"
#include "support/opened_files.h"
#include "runtime/window/window.h"
#include "suite/data/vendor_files.h"
#include "vlmap/reports/reports_fixture.h"
#include "vlmap/vendorlists/vendor_list_family.h"
#include "vlmap/vendorlists/vendor_list_format.h"

namespace {

using namespace vlmap::vendorlists;

class VendorListFormat : public reportstest::ReportsTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(open({&JCC, &API}));
        vlmtest::OpenedFiles files{&JCC, &API};
        // Job 1001's cost lines name subcontractors 12 and 40 (and none);
        // its posted invoices are from 40 and 7; job 1002's from 99.
        const std::vector<std::pair<const char*, uint32_t>> lines{{"1001", 12}, {"1001", 0}, {"1001", 40}, {"1002", 99}};
        for (std::size_t i = 0; i < lines.size(); ++i) {
            JCC.CLEAR();
            JCC.JobID = lines[i].first;
            JCC.CostCode = std::to_string(100 + i);
            JCC.VendorNo = lines[i].second;
            ASSERT_EQ(JCC.ADD(), 0) << rt::ERROR();
        }
        const std::vector<std::pair<const char*, uint32_t>> invoices{{"1001", 40}, {"1001", 7}, {"1002", 99}};
        for (std::size_t i = 0; i < invoices.size(); ++i) {
            API.CLEAR();
            API.InvoiceID = static_cast<uint32_t>(i + 1);
            API.JobID = invoices[i].first;
            API.VendorID = invoices[i].second;
            ASSERT_EQ(API.ADD(), 0) << rt::ERROR();
        }
    }

    static std::vector<int32_t> queued() {
        std::vector<int32_t> vendors;
        for (std::size_t i = 1; JobVendorQueue.get(i); ++i) vendors.push_back(JobVendorQueue.VendorID);
        return vendors;
    }
};

TEST_F(VendorListFormat, OneJobOnlyListsItsSubcontractorsThenItsInvoicesVendorsOnce) {
    vlmtest::OpenedFiles files{&JCC, &API};
    APL.CLEAR();
    VendorListFields::oneJobOnly() = 1;
    VendorListFields::job() = "1001";
    FillJobVendorQueue();
    EXPECT_EQ(queued(), (std::vector<int32_t>{12, 40, 7}));
    EXPECT_TRUE(JobVendorListed(7));
    EXPECT_FALSE(JobVendorListed(99));
    // Another thread starts with a state of its own.
    std::thread([] { EXPECT_EQ(JobVendorQueue.records(), 0u); }).join();
    VendorListFields::oneJobOnly() = 0;
    FillJobVendorQueue();
    EXPECT_EQ(JobVendorQueue.records(), 0u);
}

TEST_F(VendorListFormat, EachInsuranceKindKeepsItsBoxesAndDays) {
    APL.CLEAR();
    const Insurance kinds[] = {Insurance::WorkersComp, Insurance::GeneralLiability, Insurance::ExcessLiability,
                               Insurance::Auto};
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        VendorListFields::hasExpired(kinds[i]) = 1;
        VendorListFields::expiresWithin(kinds[i]) = static_cast<uint8_t>(i % 2);
        VendorListFields::setDays(kinds[i], 10 * static_cast<int64_t>(i + 1) - 25);
    }
    EXPECT_EQ(APL.RefFrom.value(), rt::Decimal(-15));
    EXPECT_EQ(APL.FPTo.value(), rt::Decimal(15));
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(VendorListFields::hasExpired(kinds[i]), 1);
        EXPECT_EQ(VendorListFields::expiresWithin(kinds[i]), i % 2);
        EXPECT_EQ(VendorListFields::days(kinds[i]), 10 * static_cast<int64_t>(i + 1) - 25);
    }
}

// Print in the browse: the format's number in DECIMALVARIABLE, its job's
// vendors listed, the detail listing printed, the previewer on again.
TEST_F(VendorListFormat, TheBrowseHandsTheFormatToTheDispatcher) {
    ASSERT_NO_FATAL_FAILURE(vlmtest::createFiles({&APV, &APH, &EXP, &NOTE, &ARS}));
    {
        vlmtest::OpenedFiles files{&APV};
        APV.CLEAR();
        APV.VendorID = 40;
        APV.VendorName = "Forty";
        ASSERT_EQ(APV.ADD(), 0) << rt::ERROR();
    }
    uint32_t number = 0;
    {
        vlmtest::OpenedFiles files{&APL};
        APL.CLEAR();
        APL.Report = kVendorListReport;
        APL.ReportTitle = "Job 1001's vendors";
        VendorListFields::oneJobOnly() = 1;
        VendorListFields::job() = "1001";
        VendorListFields::reportFormat() = "De";
        ASSERT_EQ(APL.ADD(), 0) << rt::ERROR();
        number = APL.LimitID;
    }
    GLO.PRINTPREVIEW = 0;
    user.window("Vendor Listings")
        .inspect([](rt::Window& w) { EXPECT_NE(w.find("?Favorite"), nullptr); })
        .press("?Print")
        .window("Printing Report")
        .window("Vendor Listings")
        .press("?Close");
    BrowseAPVendorListLimits();
    EXPECT_EQ(GLO.PRINTPREVIEW, 1);
    EXPECT_EQ(GLOBALRESPONSE, 1);  // printed
    EXPECT_EQ(DECIMALVARIABLE.value().toText(0), std::to_string(number));
    EXPECT_EQ(queued(), (std::vector<int32_t>{12, 40, 7}));
}

}  // namespace
