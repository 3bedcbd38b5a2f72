// BrowseAPBatch through the scripted user: the lists, tagging and the
// in-use marks, security, entry, moves and the order of the batches.

#include "vlmap/batches/browse_ap_batch.h"

#include <string>
#include <vector>

#include "batch_fixture.h"
#include "classlib/file_manager.h"
#include "runtime/store/errors.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "suite/data/access.h"
#include "suite/data/call_log.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/gl_files.h"
#include "suite/data/invoice_files.h"
#include "suite/data/system_files.h"
#include "suite/standin/registry.h"
#include "suite/standin/rows.h"
#include "support/books_audit.h"
#include "vlmap/batches/entry_values.h"
#include "vlmap/invoices/invoice_payment_rows.h"

namespace batchtest {
namespace {

constexpr const char* kBrowse = "BrowseAPBatch";

std::string trim(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

class BatchBrowse : public BatchTest {
protected:
    void SetUp() override {
        BatchTest::SetUp();
        for (cl::FileManager* m : suite::data::fileManagers()) ASSERT_EQ(m->File().CREATE(), 0) << m->Name();
        addBatches({{.id = 1, .description = "Rent"},
                    {.id = 2, .description = "Materials"},
                    {.id = 3, .description = "Olive's", .owner = "OTH", .secure = 1},
                    {.id = 4, .description = "Hidden", .owner = "OTH", .secure = 2}});
        addInvoice({.batch = 1, .number = "R-1", .amount = "100.00"});
        addInvoice({.batch = 1, .number = "R-2", .amount = "20.50"});
        addInvoice({.batch = 3, .number = "O-1", .amount = "7.00"});
    }
    void TearDown() override {
        TAGQUE.free();
        BatchTest::TearDown();
    }
    // The rows of the batch list as "tag batch rep description style".
    static std::vector<std::string> batchRows(rt::Window& w) {
        std::vector<std::string> rows;
        const rt::ListBox& list = w.control("?BatchList").list();
        for (int r = 1; r <= list.rowCount(); ++r) {
            const rt::ListRow& row = const_cast<rt::ListBox&>(list).row(r);
            rows.push_back(trim(row[0].text) + "|" + trim(row[1].text) + "|" + trim(row[3].text) + "|" +
                           std::to_string(row[1].style));
        }
        return rows;
    }
    static std::vector<uint32_t> tags() {
        std::vector<uint32_t> ids;
        for (std::size_t k = 1; k <= TAGQUE.records(); ++k)
            if (TAGQUE.get(k)) ids.push_back(TAGQUE.TAGQUE);
        return ids;
    }
};

// Batches in their order, bold with invoices; the first batch's invoices
// and their total beside them.
TEST_F(BatchBrowse, ListsBatchesAndTheHighlightedBatchsInvoices) {
    user.window(kBrowse).inspect([](rt::Window& w) {
        EXPECT_EQ(batchRows(w), (std::vector<std::string>{"|1|Rent|2", "|2|Materials|1", "|3|Olive's|2",
                                                          "|4|Hidden|1"}));
        EXPECT_EQ(w.control("?Browse:2").list().rowCount(), 2);
        EXPECT_EQ(trim(w.control("?Total").text), "120.50");
        EXPECT_EQ(w.control("?InvoiceGroup").text, "Invoices in Highlighted Batch");
    });
    user.choose("?BatchList", 2).inspect([](rt::Window& w) {
        EXPECT_EQ(w.control("?Browse:2").list().rowCount(), 0);
        EXPECT_EQ(trim(w.control("?Total").text), "");
    });
    user.choose("?BatchList", 3).inspect([](rt::Window& w) {
        EXPECT_EQ(w.control("?InvoiceGroup").text, "Invoices in Highlighted Batch can only be modified by user OTH");
        EXPECT_FALSE(w.control("?Insert").enabled());
        EXPECT_TRUE(w.control("?Browse:2").visible());
        EXPECT_FALSE(w.control("?Change:3").enabled());
    });
    user.choose("?BatchList", 4).inspect([](rt::Window& w) {
        EXPECT_EQ(w.control("?InvoiceGroup").text, "Invoices in Highlighted Batch can only be viewed by user OTH");
        EXPECT_FALSE(w.control("?Browse:2").visible());
    });
    user.press("?Close");
    BrowseAPBatch();
}

// Tag scenarios: the queue stays in ascending order; a mark of a user who
// is not signed on is taken over, one of a signed-on user asked about;
// untagging frees the mark; Tag All refuses while an untagged batch of the
// view is someone else's, and leaves other owners' secured batches alone;
// Rev tags marks nothing.
TEST_F(BatchBrowse, TagScenarios) {
    addBatch({.id = 5, .description = "Gone user's", .inUseBy = "GON"});
    addBatch({.id = 6, .description = "Signed-on user's", .inUseBy = "OTH"});
    signOnOther("OTH");
    user.window(kBrowse)
        .choose("?BatchList", 2).press("?DASTAG")
        .choose("?BatchList", 1).press("?DASTAG")
        .inspect([](rt::Window&) { EXPECT_EQ(tags(), (std::vector<uint32_t>{1, 2})); })
        .choose("?BatchList", 5).press("?DASTAG")  // GON is not signed on: taken over
        .inspect([](rt::Window&) { EXPECT_EQ(inUseBy(5), "TST"); })
        .choose("?BatchList", 6).press("?DASTAG").answer(1, "Batch In Use")
        .inspect([](rt::Window&) {
            EXPECT_EQ(tags(), (std::vector<uint32_t>{1, 2, 5}));
            EXPECT_EQ(inUseBy(6), "OTH");
        })
        .choose("?BatchList", 3).press("?DASTAG").answer(1, "Unable to Tag Batch")
        .choose("?BatchList", 5).press("?DASTAG")
        .inspect([](rt::Window&) {
            EXPECT_EQ(tags(), (std::vector<uint32_t>{1, 2}));
            EXPECT_EQ(inUseBy(5), "");
        })
        .press("?DASTAGALL").answer(1, "At least one Invoice Batch is currently in use by another user")
        .press("?DASUNTAGALL")
        .press("?DASREVTAG")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(tags(), (std::vector<uint32_t>{1, 2, 5, 6}));
            EXPECT_EQ(inUseBy(1), "");
            EXPECT_EQ(inUseBy(6), "OTH");
            EXPECT_EQ(batchRows(w)[0].substr(0, 2), "*|");
        })
        .press("?DASSHOWTAG")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.control("?DASSHOWTAG").text, "Showing Tagged");
            EXPECT_EQ(batchRows(w).size(), 4u);
        })
        .press("?DASSHOWTAG")
        .inspect([](rt::Window& w) { EXPECT_EQ(batchRows(w).size(), 2u); })
        .press("?DASSHOWTAG")
        .press("?Close");
    BrowseAPBatch();
    EXPECT_EQ(TAGQUE.records(), 0u);
    EXPECT_EQ(inUseBy(6), "");  // closing frees every tagged batch, whoever marked it
}

// Tag All with only own batches marks each and tags all but other owners'
// secured ones; closing the window frees them.
TEST_F(BatchBrowse, TagAllMarksAndClosingFrees) {
    user.window(kBrowse).press("?DASTAGALL").inspect([](rt::Window&) {
        EXPECT_EQ(tags(), (std::vector<uint32_t>{1, 2}));
        EXPECT_EQ(inUseBy(1), "TST");
        EXPECT_EQ(inUseBy(3), "");
    }).press("?Close");
    BrowseAPBatch();
    EXPECT_EQ(inUseBy(1), "");
    EXPECT_EQ(inUseBy(2), "");
}

// Insert marks the batch for the form, asks the type and opens the form of
// it; the mark goes at the next event. Change opens the invoice's own form.
TEST_F(BatchBrowse, EntryOpensTheFormOfTheType) {
    GENERIC = 0;
    ASSERT_EQ(SYS.OPEN(), 0);
    SYS.CLEAR();
    SYS.POPrompt = "N";
    ASSERT_EQ(SYS.ADD(), 0);
    SYS.CLOSE();
    user.window(kBrowse)
        .press("?Insert")
        .window("Invoice Type")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.focus(), w.number("?Trade")); })  // the batch's default type
        .press("?Subcontract")
        .window("Adding a Subcontract Invoice")
        .inspect([](rt::Window&) { EXPECT_EQ(inUseBy(1), "TST"); })
        .press("?Cancel")
        .window(kBrowse)
        .choose("?BatchList", 1)
        .inspect([](rt::Window&) { EXPECT_EQ(inUseBy(1), ""); })
        .press("?Change")
        .window("Changing a Trade Invoice")
        .press("?Cancel")
        .window(kBrowse)
        .press("?Close");
    BrowseAPBatch();
}

// Moving a batch to the top through its button; pasting a copy of all
// invoices of batch 1 on batch 2.
TEST_F(BatchBrowse, OrderButtonsAndPaste) {
    user.window(kBrowse).choose("?BatchList", 3).press("?MOVEBEGIN")
        .inspect([](rt::Window& w) { EXPECT_EQ(batchRows(w)[0], "|3|Olive's|2"); })
        .choose("?BatchList", 2)  // batch 1, now second
        .rightClick("?Browse:2", {.row = 1}).answerPopup("Copy All")
        .choose("?BatchList", 3).rightClick("?BatchList", {.row = 3}).answerPopup("Paste")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.control("?Browse:2").list().rowCount(), 2); })
        .rightClick("?BatchList", {.row = 3}).answerPopup("Paste")  // nothing pending: nothing happens
        .press("?Close");
    BrowseAPBatch();
    EXPECT_EQ(invoiceIDs(2).size(), 2u);
    EXPECT_EQ(invoiceIDs(1).size(), 2u);
}

// Invoices dropped on a batch: a plain drop moves the highlighted one, Ctrl
// copies, Shift takes every invoice of the list; a drop on the batch itself
// does nothing.
TEST_F(BatchBrowse, DroppingInvoicesOnABatch) {
    user.window(kBrowse)
        .drag("?Browse:2", 1, "?BatchList", 2)
        .inspect([](rt::Window&) {
            EXPECT_EQ(invoiceIDs(1).size(), 1u);
            EXPECT_EQ(invoiceIDs(2).size(), 1u);
        })
        .choose("?BatchList", 1).drag("?Browse:2", 1, "?BatchList", 2, rt::keys::Ctrl)
        .inspect([](rt::Window&) {
            EXPECT_EQ(invoiceIDs(1).size(), 1u);
            EXPECT_EQ(invoiceIDs(2).size(), 2u);
        })
        .choose("?BatchList", 2).drag("?Browse:2", 1, "?BatchList", 1, rt::keys::Ctrl | rt::keys::Shift)
        .inspect([](rt::Window&) {
            EXPECT_EQ(invoiceIDs(1).size(), 3u);
            EXPECT_EQ(invoiceIDs(2).size(), 2u);
        })
        .choose("?BatchList", 1).drag("?Browse:2", 1, "?BatchList", 1, rt::keys::Shift)
        .drag("?Browse:2", 1, "?BatchList", 2, rt::keys::Shift)
        .inspect([](rt::Window& w) {
            EXPECT_EQ(invoiceIDs(1).size(), 0u);
            EXPECT_EQ(invoiceIDs(2).size(), 5u);
            EXPECT_EQ(w.control("?Browse:2").list().rowCount(), 0);
        })
        .press("?Close");
    BrowseAPBatch();
}

// The status column and the line above the list say how the highlighted
// invoice was prepaid.
TEST_F(BatchBrowse, PrepaidLineFollowsTheHighlightedInvoice) {
    addBatch({.id = 7, .description = "Prepaid"});
    for (uint8_t paid : {1, 2, 0}) {
        const uint32_t id = addInvoice({.batch = 7, .number = "P" + std::to_string(paid), .amount = "1.00"});
        ASSERT_EQ(APIB.OPEN(), 0);
        APIB.InvoiceID = id;
        ASSERT_EQ(APIB.GET(APIB.key("KEYINVOICEID")), 0);
        APIB.PrePaid = paid;
        APIB.CheckNo = paid == 1 ? "1234" : "";
        APIB.CheckingAccount = paid == 1 ? "1000" : paid == 2 ? "2050" : "";
        ASSERT_EQ(APIB.PUT(), 0);
        APIB.CLOSE();
    }
    suitetest::add(GLM, [] {
        GLM.Account = "2050";
        GLM.Description = "Visa Card";
    });
    const auto shows = [](std::string status, std::string line) {
        return [=](rt::Window& w) {
            rt::ListBox& list = w.control("?Browse:2").list();
            EXPECT_EQ(trim(list.row(list.selected)[7].text), status);
            EXPECT_EQ(trim(w.control("?LOC:PayDescription").text), line);
        };
    };
    user.window(kBrowse).choose("?BatchList", 5)
        .choose("?Browse:2", 1).inspect(shows("Check*", "* Prepaid, Check #1234, Account 1000"))
        .choose("?Browse:2", 2).inspect(shows("Card*", "* Prepaid, Credit Card Account (2050) Visa Card"))
        .choose("?Browse:2", 3).inspect(shows("Open", ""))
        .press("?Close");
    BrowseAPBatch();
}

// An invoice deleted on its own goes through two questions, the browse's
// and its form's. No to the form's leaves the invoice whole, with its lines,
// payment row and the lines' shares of it; Yes to both takes all of them
// together: the books keep nothing of it.
TEST_F(BatchBrowse, ADeletedInvoiceGoesWithItsLinesPaymentRowAndSharesOrStaysWhole) {
    const uint32_t id = addInvoice({.batch = 2, .number = "M-1", .amount = "300.00"});
    addLine(id, "100.00");
    addLine(id, "200.00");
    ASSERT_EQ(APIB.OPEN(), 0);
    APIB.InvoiceID = id;
    ASSERT_EQ(APIB.GET(APIB.key("KEYINVOICEID")), 0);
    APIB.PrePaid = 1;
    APIB.CheckNo = "5002";
    APIB.CheckingAccount = "1000";
    APIB.PaidDate = rt::DATE(3, 9, 2026);
    for (rt::FileBase* file : std::initializer_list<rt::FileBase*>{&APDB, &APIPB, &APDPB})
        ASSERT_EQ(file->OPEN(), 0) << file->name();
    vlmap::RebuildInvoicePaymentRows(APIB);  // as the form's save writes them
    ASSERT_EQ(APIB.PUT(), 0);
    for (rt::FileBase* file : std::initializer_list<rt::FileBase*>{&APDPB, &APIPB, &APDB, &APIB}) file->CLOSE();
    const auto rowsLeft = [] {
        std::vector<int64_t> rows;
        for (rt::FileBase* file : std::initializer_list<rt::FileBase*>{&APDB, &APIPB, &APDPB})
            rows.push_back(suitetest::rows(*file));
        return rows;
    };
    ASSERT_EQ(rowsLeft(), (std::vector<int64_t>{2, 1, 2}));
    const std::string audited = dir.path() / "company.db";
    user.window(kBrowse)
        .choose("?BatchList", 2)
        .choose("?Browse:2", 1)
        .press("?Delete")
        .answer(1, "Are you sure you wish to delete the highlighted record?")
        .window("View Record in Batch (2) Materials")
        .press("?OK")
        .answer(2, "Do you want to delete this record?")
        .press("?Cancel")
        .window(kBrowse)
        .inspect([&](rt::Window&) {
            EXPECT_EQ(invoiceIDs(2), std::vector<uint32_t>{id});
            EXPECT_EQ(rowsLeft(), (std::vector<int64_t>{2, 1, 2}));
            EXPECT_EQ(vlmtest::auditBooks(audited), "");
        })
        .choose("?Browse:2", 1)
        .press("?Delete")
        .answer(1, "Are you sure you wish to delete the highlighted record?")
        .window("View Record in Batch (2) Materials")
        .press("?OK")
        .answer(1, "Do you want to delete this record?")
        .window(kBrowse)
        .press("?Close");
    BrowseAPBatch();
    EXPECT_EQ(invoiceIDs(2), std::vector<uint32_t>{});
    EXPECT_EQ(rowsLeft(), (std::vector<int64_t>{0, 0, 0}));
    EXPECT_EQ(vlmtest::auditBooks(audited), "");
}

// With OPENMAX the window opens at MAXHEIGHT only for more than 15 batches.
TEST_F(BatchBrowse, OpenMaxNeedsMoreThanFifteenBatches) {
    int designed = 0;
    user.window(kBrowse).inspect([&](rt::Window& w) { designed = w.height(); }).press("?Close");
    BrowseAPBatch();
    OPENMAX = 1;
    MAXHEIGHT = designed + 200;
    for (uint16_t id = 5; id <= 15; ++id) addBatch({.id = id, .description = "More"});
    user.window(kBrowse).inspect([&](rt::Window& w) { EXPECT_EQ(w.height(), designed); }).press("?Close");
    BrowseAPBatch();
    addBatch({.id = 16, .description = "One more"});
    user.window(kBrowse).inspect([&](rt::Window& w) { EXPECT_EQ(w.height(), designed + 200); }).press("?Close");
    BrowseAPBatch();
    OPENMAX = 0;
    MAXHEIGHT = 0;
}

// Widening the window widens the invoice list, and its columns keep their
// shares; back at the first width they are as designed again.
TEST_F(BatchBrowse, InvoiceColumnsScaleWithTheList) {
    const auto widths = [](rt::Window& w) {
        std::vector<int> all;
        for (const rt::ListColumn& c : w.control("?Browse:2").list().columns) all.push_back(c.width);
        return all;
    };
    const std::vector<int> designed{28, 70, 60, 80, 28, 14, 36, 28, 50};
    int width = 0;
    user.window(kBrowse)
        .inspect([&](rt::Window& w) {
            EXPECT_EQ(widths(w), designed);
            EXPECT_EQ(w.control("?Browse:2").width(), 420);
            width = w.width();
            w.setSize(width + 200, w.height());
        })
        .choose("?BatchList", 1)
        .inspect([&](rt::Window& w) {
            EXPECT_EQ(w.control("?Browse:2").width(), 620);
            EXPECT_EQ(widths(w), (std::vector<int>{41, 103, 89, 118, 41, 21, 53, 41, 74}));
            w.setSize(width, w.height());
        })
        .choose("?BatchList", 1)
        .inspect([&](rt::Window& w) { EXPECT_EQ(widths(w), designed); })
        .press("?Close");
    BrowseAPBatch();
}

}  // namespace
}  // namespace batchtest
