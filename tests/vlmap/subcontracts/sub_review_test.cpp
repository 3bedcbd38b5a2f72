// The subcontract review: the browse's order and filter by tab, manager box
// and the user's roles; the form's figures on one set of books against a
// hand table; insert and delete refused.

#include <string>
#include <vector>

#include "classlib/requests.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "runtime/window/window.h"
#include "suite/books/books.h"
#include "suite/books/posting_books.h"
#include "suite/data/access.h"
#include "suite/data/call_log.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/misc/check_books.h"
#include "subcontract_books.h"
#include "support/damaged_rows.h"
#include "support/opened_files.h"
#include "vlmap/subcontracts/services.h"

namespace subtest {
namespace {

constexpr const char* kBrowse = "Subcontract Invoice Utility";

// The rows listed, "job code" each, joined by ",".
std::string listed(rt::Window& w) {
    const rt::ListBox& list = w.control("?Browse:1").list();
    std::string rows;
    for (int row = 1; row <= list.rowCount(); ++row)
        rows += (row > 1 ? "," : "") + rt::CLIP(list.cell(row, 1)) + " " + rt::CLIP(list.cell(row, 2));
    return rows;
}

using SubReviewBrowse = SubcontractBooks;

// By tab, box and roles: J1 holds 0300S (vendor 13 Ridge), 0400S (12 Acme)
// and 0500S (14 Bolt); J1's project managers are 7 and 11, its
// superintendent 9; J2's project manager is 9, its superintendent 11.
TEST_F(SubReviewBrowse, TheOrderInForceFollowsTabBoxAndRoles) {
    const std::string byCode = "J1 0300S,J1 0400S,J1 0500S,J2 0200S";
    const std::string byName = "J1 0400S,J1 0500S,J1 0300S,J2 0200S";
    struct Case {
        uint32_t employee;
        char mode;
        const char* box;  // the box's text; nullptr hidden
        bool enabled;
        std::string tab1, tab2;                  // ticked
        std::string tab1Unticked, tab2Unticked;  // when it may be unticked
    } cases[] = {
        {0, '1', nullptr, false, byCode, byCode, "", ""},
        {15, '1', nullptr, false, byCode, byCode, "", ""},  // neither manager nor superintendent
        {7, '1', "Show jobs managed by Pat Planner only", true, "J1 0300S,J1 0400S,J1 0500S",
         "J1 0400S,J1 0500S,J1 0300S", byCode, byName},
        {9, '0', "Show jobs managed by Sam Site only", false, "J1 0300S,J1 0400S,J1 0500S",
         "J1 0400S,J1 0300S,J1 0500S", "", ""},  // by vendor number
        {11, '1', "Show jobs managed by Lee Lead only", true, byCode, byName, byCode, byName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.employee);
        linkUser(c.employee, c.mode);
        user.window(kBrowse).inspect([&](rt::Window& w) {
            const rt::Control& box = w.control("?LOC:FilterByManager");
            EXPECT_EQ(box.hidden, c.box == nullptr);
            if (c.box) {
                EXPECT_EQ(box.text, c.box);
                EXPECT_EQ(box.disabled, !c.enabled);
            }
            EXPECT_EQ(listed(w), c.tab1);
        });
        user.choose("?CurrentTab", 2).inspect([&](rt::Window& w) { EXPECT_EQ(listed(w), c.tab2); });
        if (c.enabled) {
            user.press("?LOC:FilterByManager")
                .inspect([&](rt::Window& w) { EXPECT_EQ(listed(w), c.tab2Unticked); })
                .choose("?CurrentTab", 1)
                .inspect([&](rt::Window& w) { EXPECT_EQ(listed(w), c.tab1Unticked); });
        }
        user.press("?Close");
        BrowseAPSubRev();
        EXPECT_EQ(GLOBALRESPONSE, cl::RequestCompleted);
    }
}

// The form over one line's books.
class SubReviewForm : public SubcontractBooks {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SubcontractBooks::SetUp());
        ASSERT_NO_FATAL_FAILURE(postLineBooks(ids_));
    }
    std::vector<uint32_t> ids_;
};

std::string shown(rt::Window& w, const char* use) { return rt::CLIP(rt::LEFT(w.control(use).text, 40)); }

TEST_F(SubReviewForm, TheFiguresOfALineAgainstAHandTable) {
    // Subcontract invoices: approved 3,500.00, retention 300.00, paid
    // (invoice 2) 1,800.00, backcharged 70.00 on invoice 1. Retention
    // invoice: 150.00 of which 40.00 selected.
    const struct {
        const char* use;
        const char* value;
    } figures[] = {
        {"?JCC:CurrentBudget", "10,000.00"}, {"?PENDINGCHANGEORDERS", "250.00"},
        {"?UNPAIDNET", "1,400.00"},          {"?SCHEDULEDNET", "0.00"},
        {"?PAIDNET", "1,800.00"},            {"?TOTALNET", "3,200.00"},
        {"?UNPAIDRETENTION", "300.00"},      {"?PAIDRETENTION", "0.00"},
        {"?TOTALRETENTION", "300.00"},       {"?BACKCHARGES", "70.00"},
        {"?BACKCHARGES:2", "70.00"},         {"?GTUNPAID", "1,770.00"},
        {"?GTSCHEDULED", "0.00"},            {"?GTPAID", "1,800.00"},
        {"?GTTOTAL", "3,570.00"},            {"?UNPAIDRET", "110.00"},
        {"?SCHEDULEDRET", "40.00"},          {"?PAIDRET", "0.00"},
        {"?TOTALRET", "150.00"},             {"?WITHHELDRET", "300.00"},
        {"?BILLEDRET", "0.00"},              {"?REMAININGRET", "300.00"},
        {"?GROSSBILLED", "3,570.00"},        {"?GROSSREMAINING", "6,430.00"},
        {"?VENDORNAME", "Ridge Framing"},    {"?JCH:JobName", "Job J1"},
        {"?JCD:Description", "Code 0300"},
    };
    // Record, invoice, gross, retention, backcharge, net, payments, reconciled.
    const std::vector<std::vector<std::string>> invoices{
        {std::to_string(ids_[0]), "S-1", "1,070.00", "100.00", "70.00", "1,000.00", "0.00", "0.00"},
        {std::to_string(ids_[1]), "S-2", "2,000.00", "200.00", "0.00", "2,000.00", "1,800.00", "0.00"},
        {std::to_string(ids_[2]), "S-3-WITH-A-VERY-LONG", "500.00", "0.00", "0.00", "1,000.00", "0.00", "0.00"},
        {std::to_string(ids_[4]), "T-5", "500.00", "0.00", "0.00", "300.00", "300.00", "0.00"},
        {std::to_string(ids_[5]), "T-6", "400.00", "0.00", "0.00", "400.00", "0.00", "0.00"},
        {std::to_string(ids_[6]), "T-7", "250.00", "0.00", "0.00", "250.00", "0.00", "0.00"},  // paid, voided
        {"70", "INV70", "150.00", "0.00", "0.00", "150.00", "0.00", "0.00"},
    };
    user.window(kBrowse)
        .press("?Review")
        .window("Subcontract Review")
        .inspect([&](rt::Window& w) {
            for (const auto& f : figures) EXPECT_EQ(shown(w, f.use), f.value) << f.use;
            const rt::ListBox& list = w.control("?InvoiceList").list();
            ASSERT_EQ(list.rowCount(), int(invoices.size()));
            for (int row = 1; row <= list.rowCount(); ++row) {
                const std::vector<std::string>& want = invoices[std::size_t(row - 1)];
                const int columns[] = {1, 2, 4, 5, 6, 7, 8, 9};
                for (std::size_t k = 0; k < want.size(); ++k)
                    EXPECT_EQ(rt::CLIP(rt::LEFT(list.cell(row, columns[k]), 40)), want[k])
                        << "row " << row << " column " << columns[k];
                EXPECT_EQ(list.row(row)[0].bg, row % 2 == 0 ? rt::kButtonFace : rt::kNoColour);
            }
            EXPECT_EQ(list.selected, 0);
        })
        .press("?ViewSubcontract")
        .choose("?CurrentTab", 2)
        .click("?InvoiceList")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.control("?InvoiceList").list().selected, 1); })
        .press("?OK")
        .press("?Close");
    suite::clearCallLog();
    BrowseAPSubRev();
    ASSERT_EQ(suite::callLog().size(), 1u);
    EXPECT_EQ(suite::callLog()[0].procedure, "VIEWSUBCONTRACT");
}

// An invoice that cannot be read leaves no figure short of it: the review
// says which file failed and closes before it shows any.
TEST_F(SubReviewForm, AnInvoiceThatCannotBeReadShowsNoFigures) {
    {
        const vlmtest::DamagedColumn damaged(dir.path().string(), "APINV", "ApprovedAmount",
                                             "InvoiceID = " + std::to_string(ids_[1]));
        user.window(kBrowse)
            .press("?Review")
            .answer(1, "attempting to access a record from the APINV file.")
            .press("?Close");
        BrowseAPSubRev();
    }
    EXPECT_EQ(user.messages().back().title, "Record Retrieval Error");
}

// A line without invoices, change orders or a vendor on file: every figure
// 0, all of the contract remains; insert and delete are refused unopened.
TEST_F(SubReviewBrowse, AnEmptyLineAndTheRequestsRefused) {
    user.window(kBrowse)
        .click("?Browse:1", {.row = 4})
        .press("?Review")
        .window("Subcontract Review")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(shown(w, "?VENDORNAME"), "Not yet assigned");
            EXPECT_EQ(shown(w, "?GTTOTAL"), "0.00");
            EXPECT_EQ(shown(w, "?GROSSREMAINING"), "2,500.00");
            EXPECT_EQ(w.control("?InvoiceList").list().rowCount(), 0);
        })
        .press("?Cancel")
        .press("?Close");
    BrowseAPSubRev();
    for (auto [request, refusal] : {std::pair{cl::InsertRecord, "Insert Not Allowed"},
                                    std::pair{cl::DeleteRecord, "Delete Not Allowed"}}) {
        user.answer(1, refusal);
        GLOBALREQUEST = uint8_t(request);
        UpdateAPSubRev();
        EXPECT_EQ(GLOBALRESPONSE, cl::RequestCancelled);
    }
}

}  // namespace
}  // namespace subtest
