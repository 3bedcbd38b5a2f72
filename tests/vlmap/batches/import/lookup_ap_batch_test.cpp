// LookupAPBatch: every batch with the count of its unposted invoices, bold
// when there are any; the batch chosen comes back in the APBATCH buffer.

#include "vlmap/batches/import/batch_io.h"

#include <gtest/gtest.h>

#include "batch_io_fixture.h"
#include "runtime/window/window.h"
#include "suite/data/globals.h"

namespace batchiotest {
namespace {

constexpr const char* kLookup = "Select an Invoice Batch";

class LookupBatch : public BatchIo {
protected:
    void SetUp() override {
        BatchIo::SetUp();
        APB.CLEAR();
        APB.BatchID = 30;
        APB.Description = "Thirty";
        ASSERT_EQ(APB.ADD(), 0);
        addInvoice(1, [] {});
        addInvoice(1, [] {});
        addInvoice(30, [] {});
        addInvoice(10, [] {});  // "10" names batch 10, not batch 1
        closeFiles();
    }
};

std::string trim(std::string s) {
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// Each row as "batch|description|invoices|style", the shading of row 2.
std::vector<std::string> rows(rt::Window& w) {
    std::vector<std::string> out;
    const rt::ListBox& list = w.control("?Browse:1").list();
    for (int r = 1; r <= list.rowCount(); ++r) {
        const rt::ListRow& row = list.row(r);
        out.push_back(trim(row[0].text) + "|" + trim(row[1].text) + "|" + trim(row[2].text) + "|" +
                      std::to_string(row[2].style));
        EXPECT_EQ(row[0].bg, r % 2 == 0 ? rt::kButtonFace : rt::kNoColour);
    }
    EXPECT_EQ(list.styles.at(2).style, rt::WindowFont::kBold);
    return out;
}

TEST_F(LookupBatch, SelectHandsTheBatchBackWithItsInvoicesCounted) {
    GLOBALREQUEST = 4;
    user.window(kLookup)
        .inspect([](rt::Window& w) {
            EXPECT_EQ(rows(w), (std::vector<std::string>{"1||2|2", "2||0|1", "30|Thirty|1|2"}));
            EXPECT_FALSE(w.control("?Select:2").hidden);
        })
        .choose("?Browse:1", 3)
        .press("?Select:2");
    LookupAPBatch();
    EXPECT_EQ(GLOBALRESPONSE, 1);
    EXPECT_EQ(APB.BatchID, 30);
    EXPECT_EQ(APB.Description, "Thirty");
}

TEST_F(LookupBatch, WithoutTheSelectRequestCloseCompletes) {
    APB.BatchID = 7;
    user.window(kLookup).inspect([](rt::Window& w) { EXPECT_TRUE(w.control("?Select:2").hidden); }).press("?Close");
    LookupAPBatch();
    EXPECT_EQ(GLOBALRESPONSE, 1);
}

TEST_F(LookupBatch, CloseOfASelectLeavesTheCallersBatch) {
    GLOBALREQUEST = 4;
    APB.BatchID = 7;
    user.window(kLookup)
        .key("?Browse:1", '3')
        .inspect([](rt::Window& w) { EXPECT_EQ(w.control("?Browse:1").list().selected, 3); })
        .press("?Close");
    LookupAPBatch();
    EXPECT_EQ(GLOBALRESPONSE, 2);
    EXPECT_EQ(APB.BatchID, 7);
}

}  // namespace
}  // namespace batchiotest
