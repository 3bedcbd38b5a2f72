// Grouping pending payments into checks under the four settings of the two
// grouping options, over one small company: which payments share a check
// (each payment's group mark is read back from its row), the order of the
// list, the negative checks set aside, the totals, remit-to repair, prepaid
// invoices, stale marks, missing invoices and vendors, a load whose files
// another user holds, and the hand payments.

#include "vlmap/checkrun/services.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/files.h"
#include "runtime/store/database.h"
#include "runtime/store/errors.h"
#include "runtime/store/transaction.h"
#include "suite/books/books.h"
#include "suite/data/access.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "support/damaged_rows.h"
#include "check_run_fixture.h"

namespace checkruntest {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

class CheckGrouping : public CheckRunTest {
protected:
    // AvailQueue in its order: vendor, job, co-payee, P(aper) or E(FT),
    // amount, one-check flag and the letters of the payments carrying the
    // row's mark.
    std::vector<std::string> listed() {
        std::vector<std::string> shown;
        for (std::size_t at = 1; vlmap::AvailQueue.get(at); ++at) {
            const vlmap::AvailRow& row = vlmap::AvailQueue;
            shown.push_back(row.AVVENDORNAME.str() + "|" + row.AVJOBID.str() + "|" + std::to_string(row.AVCOPAYEE) +
                            "|" + (row.AVEFT ? "E" : "P") + "|" + row.AVAMOUNT.value().toText(2) +
                            (row.AVONECHECK ? "|one|" : "|") + lettersMarked(row.AVAPIPID));
        }
        return shown;
    }
    std::string lettersMarked(uint32_t mark) {
        std::string letters;
        for (const auto& [letter, row] : rows)
            if (postedOf(row) == mark) letters += letter;
        return letters;
    }
};

TEST_F(CheckGrouping, TheFourOptionSettings) {
    addStandardPayments();
    struct Case {
        uint8_t byJob, bySub;
        std::vector<std::string> checks;
        const char* total;
    } cases[] = {
        {0, 0,
         {"Alpha Supply|J1|0|P|335.00|abdfq", "Alpha Supply|J1|0|P|20.00|one|rs", "Alpha Supply|J1|2|P|60.00|e",
          "Beta Builders|J1|0|P|1840.00|ghij", "Gamma Glass|J1|0|P|100.00|one|kl", "Gamma Glass|J1|0|P|25.00|one|m",
          "Alpha Supply|J1|0|E|50.00|c"},
         "2430.00"},
        {1, 0,
         {"Alpha Supply|J1|0|P|130.00|adq", "Alpha Supply|J1|0|P|20.00|one|rs", "Alpha Supply|J1|2|P|60.00|e",
          "Alpha Supply|J2|0|P|205.00|bf", "Beta Builders|J1|0|P|1340.00|ghi", "Beta Builders|J2|0|P|500.00|j",
          "Gamma Glass|J1|0|P|100.00|one|kl", "Gamma Glass|J1|0|P|25.00|one|m", "Alpha Supply|J1|0|E|50.00|c"},
         "2430.00"},
        {0, 1,
         {"Alpha Supply|J1|0|P|335.00|abdfq", "Alpha Supply|J1|0|P|20.00|one|rs", "Alpha Supply|J1|2|P|60.00|e",
          "Beta Builders|J1|0|P|1300.00|gh", "Beta Builders|J1|0|P|40.00|i", "Beta Builders|J2|0|P|500.00|j",
          "Gamma Glass|J1|0|P|100.00|one|kl", "Gamma Glass|J1|0|P|25.00|one|m", "Alpha Supply|J1|0|E|50.00|c"},
         "2430.00"},
        {1, 1,
         {"Alpha Supply|J1|0|P|130.00|adq", "Alpha Supply|J1|0|P|20.00|one|rs", "Alpha Supply|J1|2|P|60.00|e",
          "Alpha Supply|J2|0|P|205.00|bf", "Beta Builders|J1|0|P|1300.00|gh", "Beta Builders|J1|0|P|40.00|i",
          "Beta Builders|J2|0|P|500.00|j", "Gamma Glass|J1|0|P|100.00|one|kl", "Gamma Glass|J1|0|P|25.00|one|m",
          "Alpha Supply|J1|0|E|50.00|c"},
         "2430.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.byJob) + "/" + std::to_string(c.bySub));
        vlmap::SEPARATECHECKSBYJOB = c.byJob;
        vlmap::SEPARATECHECKSBYSUB = c.bySub;
        user.answer(1, "Payments Not Listed");
        ASSERT_TRUE(vlmap::LoadPaymentQueues());
        EXPECT_THAT(listed(), ElementsAreArray(c.checks));
        EXPECT_EQ(vlmap::TOTALCHECKAMOUNTS.value().toText(2), c.total);
        EXPECT_TRUE(vlmap::TOTALCHECKAMOUNTS2.value().isZero());
        // Delta Credit's check is set aside, its payments marked with its mark.
        ASSERT_EQ(vlmap::NegativeCheckQueue.records(), 1u);
        ASSERT_TRUE(vlmap::NegativeCheckQueue.get(1));
        EXPECT_EQ(vlmap::NegativeCheckQueue.NQVENDOR.str(), "Delta Credit");
        EXPECT_EQ(vlmap::NegativeCheckQueue.NQAMOUNT.value().toText(2), "-200.00");
        EXPECT_EQ(lettersMarked(vlmap::NegativeCheckQueue.NQAPIPID), "no");
        // Not listed: the prepaid invoice without retention, the hand and card
        // payments, the missing invoice and vendor, the posted row.
        for (char letter : std::string("ptuvwxy")) EXPECT_EQ(postedOf(rows[letter]), 0u) << letter;
        EXPECT_EQ(postedOf(rows['z']), 1u);
    }
}

// The payments left out for a missing invoice or vendor are named in one
// message; the remit-to address of another vendor is put right on the
// invoice; the cutoff date is the latest invoice date of the check.
TEST_F(CheckGrouping, MissingRowsRemitToAndCutoff) {
    addStandardPayments();
    user.answer(1, "Payments Not Listed");
    ASSERT_TRUE(vlmap::LoadPaymentQueues());
    ASSERT_EQ(user.messages().size(), 1u);
    const std::string text = user.messages()[0].text;
    EXPECT_THAT(text, HasSubstr("Payment " + std::to_string(rows['x']) + ": invoice 901 is missing"));
    EXPECT_THAT(text, HasSubstr("Payment " + std::to_string(rows['y']) + ": vendor 88 of invoice INV902 is missing"));

    ASSERT_EQ(API.OPEN(), 0);
    API.InvoiceID = 104;
    ASSERT_EQ(API.GET(API.key("KEYINVOICEID")), 0);
    EXPECT_EQ(API.RemitToID, 0u);
    API.CLOSE();
    ASSERT_TRUE(vlmap::AvailQueue.get(1));
    EXPECT_EQ(vlmap::AvailQueue.AVCUTOFFDATE, kDay2);  // b's invoice is the latest
    EXPECT_EQ(vlmap::AvailQueue.AVTYPE.str(), "T");
    EXPECT_EQ(vlmap::AvailQueue.AVENTRYMASK.str(), "J1");
    EXPECT_EQ(vlmap::AvailQueue.AVEFT_ICON, vlmap::kCheckIcon);
}

// A remit-to address of the vendor itself stays; a check per address.
TEST_F(CheckGrouping, OwnRemitToKeepsItsOwnCheck) {
    books::vendor({.id = 1, .name = "Alpha Supply"});
    addRemitTo(5, 1);
    addInvoice({.id = 1, .job = "J1"});
    addInvoice({.id = 2, .job = "J1", .remitTo = 5});
    const uint32_t first = pay({.invoice = 1, .paid = "10", .job = "J1"});
    const uint32_t second = pay({.invoice = 2, .paid = "20", .job = "J1"});
    ASSERT_TRUE(vlmap::LoadPaymentQueues());
    ASSERT_EQ(vlmap::AvailQueue.records(), 2u);
    EXPECT_NE(postedOf(first), postedOf(second));
    ASSERT_TRUE(vlmap::AvailQueue.get(2));
    EXPECT_EQ(vlmap::AvailQueue.AVREMITTO, 5u);
}

// Sorting by vendor number puts Beta (2) before Alpha's EFT check but after
// Alpha's paper checks; each load hands out marks from 11 again.
TEST_F(CheckGrouping, SortByVendorNumberAndMarksAnew) {
    addStandardPayments();
    vlmap::VENDORSORT = 2;
    user.answer(1, "Payments Not Listed").answer(1, "Payments Not Listed");
    ASSERT_TRUE(vlmap::LoadPaymentQueues());
    std::vector<uint32_t> vendors, marks;
    for (std::size_t at = 1; vlmap::AvailQueue.get(at); ++at) {
        vendors.push_back(vlmap::AvailQueue.AVVENDORID);
        marks.push_back(vlmap::AvailQueue.AVAPIPID);
    }
    EXPECT_THAT(vendors, ElementsAre(1, 1, 1, 2, 3, 3, 1));
    ASSERT_TRUE(vlmap::LoadPaymentQueues());
    std::vector<uint32_t> again;
    for (std::size_t at = 1; vlmap::AvailQueue.get(at); ++at) again.push_back(vlmap::AvailQueue.AVAPIPID);
    EXPECT_EQ(again, marks);
    EXPECT_EQ(*std::min_element(marks.begin(), marks.end()), vlmap::kFirstGroupMark);
}

// While another user's transaction holds the payment file the load refuses:
// nothing is written, the lists stay as they were.
TEST_F(CheckGrouping, RefusedWhileTheFilesAreHeld) {
    books::vendor({.id = 1, .name = "Alpha Supply"});
    addInvoice({.id = 1, .job = "J1"});
    const uint32_t row = pay({.invoice = 1, .paid = "10", .job = "J1"});
    vlmap::AvailQueue.AVVENDORNAME = "earlier";
    vlmap::AvailQueue.add();
    std::atomic<bool> held{false}, done{false};
    std::thread other([&] {
        rt::setDataFolder(dir.path().string());
        rt::File<APINVPMTRecord> payments(APINVPMTDeclaration(), "OTHERAPIP", "OAPIP");
        ASSERT_EQ(payments.OPEN(), 0);
        ASSERT_TRUE(rt::LOGOUT(1, {payments}));
        held = true;
        while (!done) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        rt::COMMIT();
        payments.CLOSE();
    });
    while (!held) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    user.answer(1, "Payment Files In Use");
    const bool loaded = vlmap::LoadPaymentQueues();
    done = true;
    other.join();
    EXPECT_FALSE(loaded);
    EXPECT_EQ(postedOf(row), 0u);
    ASSERT_EQ(vlmap::AvailQueue.records(), 1u);
    ASSERT_TRUE(vlmap::AvailQueue.get(1));
    EXPECT_EQ(vlmap::AvailQueue.AVVENDORNAME.str(), "earlier");
}

// Releasing the marks returns every payment of the checks listed, chosen
// and set aside to pending; payments of other marks are left alone.
TEST_F(CheckGrouping, ReleaseReturnsEveryGroupHandedOut) {
    addStandardPayments();
    user.answer(1, "Payments Not Listed");
    ASSERT_TRUE(vlmap::LoadPaymentQueues());
    // Two checks chosen for the run.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(vlmap::AvailQueue.get(1));
        vlmap::PayRow& pay = vlmap::PayQueue;
        pay = vlmap::PayRowOf(vlmap::AvailQueue);
        vlmap::PayQueue.add();
        ASSERT_TRUE(vlmap::AvailQueue.remove());
    }
    setPosted(rows['z'], 2);
    ASSERT_TRUE(vlmap::ReleaseGroupMarks());
    for (const auto& [letter, row] : rows)
        EXPECT_EQ(postedOf(row), letter == 'z' ? 2u : 0u) << letter;
    EXPECT_EQ(vlmap::AvailQueue.records() + vlmap::PayQueue.records() + vlmap::NegativeCheckQueue.records(), 0u);
}

// A payment that cannot be read is no end of the payments: the load says
// which file failed, lists no check and marks no payment, not even the
// ones read before it; the stale marks it would have cleared stay.
TEST_F(CheckGrouping, APaymentThatCannotBeReadListsNoCheckAndMarksNone) {
    addStandardPayments();
    std::map<char, uint32_t> marks;
    for (const auto& [letter, row] : rows) marks[letter] = postedOf(row);
    {
        const vlmtest::DamagedColumn damaged(dir.path().string(), "APINVPMT", "AmountPaid",
                                             "RecordID = " + std::to_string(rows['e']));
        user.answer(1, "attempting to access a record from the APINVPMT file.");
        EXPECT_FALSE(vlmap::LoadPaymentQueues());
    }
    EXPECT_EQ(user.messages().back().title, "Record Retrieval Error");
    EXPECT_EQ(vlmap::AvailQueue.records() + vlmap::PayQueue.records() + vlmap::NegativeCheckQueue.records(), 0u);
    for (const auto& [letter, row] : rows) EXPECT_EQ(postedOf(row), marks[letter]) << letter;
    EXPECT_FALSE(rt::transactionHolds({}));
}

TEST_F(CheckGrouping, HandPayments) {
    addStandardPayments();
    vlmap::LoadHandPayments();
    std::vector<std::string> shown;
    for (std::size_t at = 1; vlmap::HandPaymentQueue.get(at); ++at) {
        const vlmap::HandPaymentRow& row = vlmap::HandPaymentQueue;
        shown.push_back(row.HCVENDORNAME.str() + "|" + row.HCPAIDBY.str() + "|" + row.HCCHECKAMOUNT.value().toText(2) +
                        "|" + std::to_string(row.HCCHECKDATE - kDay1) + "|" + row.HCCHECKINGACCOUNT.str());
    }
    EXPECT_THAT(shown, ElementsAre("Epsilon Eft|Ck #5001|100.00|0|1010", "Epsilon Eft|Ck #5001|20.00|1|1010",
                                   "Epsilon Eft|Card|30.00|0|"));
}

}  // namespace
}  // namespace checkruntest
