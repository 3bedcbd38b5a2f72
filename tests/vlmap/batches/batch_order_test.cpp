// The batch list's order: moves by one and to either end, the places kept,
// and a move whose write fails rolled back whole.

#include "vlmap/batches/batch_order.h"

#include <map>
#include <string>

#include "batch_fixture.h"
#include "runtime/store/errors.h"
#include "suite/data/invoice_files.h"

namespace batchtest {
namespace {

class BatchOrder : public BatchTest {
protected:
    void SetUp() override {
        BatchTest::SetUp();
        addBatches({{.id = 1, .sortID = 10}, {.id = 2, .sortID = 20}, {.id = 3, .sortID = 35}});
    }
    // The batches' places after moving `batch`.
    static std::map<uint16_t, uint32_t> move(uint16_t batch, vlmap::BatchMove how,
                                             const std::function<int()>& write = {}) {
        std::map<uint16_t, uint32_t> places;
        EXPECT_EQ(APB.OPEN(), 0);
        APB.BatchID = batch;
        EXPECT_EQ(APB.GET(APB.key("KeyBatchID")), 0);
        vlmap::BatchReorderSwap(how, write);
        APB.SET();
        while (APB.NEXT() == 0) places[APB.BatchID] = APB.SortID;
        APB.CLOSE();
        return places;
    }
};

using Places = std::map<uint16_t, uint32_t>;
using enum vlmap::BatchMove;

TEST_F(BatchOrder, MovesTradePlacesAndKeepTheGaps) {
    EXPECT_EQ(move(1, UpOne), (Places{{1, 10}, {2, 20}, {3, 35}}));  // first already
    EXPECT_EQ(move(3, DownOne), (Places{{1, 10}, {2, 20}, {3, 35}}));  // last already
    EXPECT_EQ(move(2, UpOne), (Places{{1, 20}, {2, 10}, {3, 35}}));
    EXPECT_EQ(move(2, DownOne), (Places{{1, 10}, {2, 20}, {3, 35}}));
    EXPECT_EQ(move(3, ToTop), (Places{{1, 20}, {2, 35}, {3, 10}}));
    EXPECT_EQ(move(3, ToBottom), (Places{{1, 10}, {2, 20}, {3, 35}}));
}

// A write that fails names its stage and nothing moves. Moving batch 3 to
// the top writes four times: it waits past the last place, batches 1 and 2
// shift, it takes the first place. A failure to put it out stops there.
TEST_F(BatchOrder, AFailedWriteRollsTheMoveBack) {
    struct Case {
        int failing;  // the write that fails
        int code;     // and how
        std::string stage;
        int writes;  // writes tried
    };
    const Case cases[] = {{1, 5, "Put Swap Out", 1},
                          {1, rt::kDuplicateKey, "Put Swap Out (NKD)", 1},
                          {2, 5, "Shift Stage", 4},
                          {4, 5, "Final Move", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        int writes = 0;
        user.answer(1, "Section = " + c.stage + "\r");
        EXPECT_EQ(move(3, ToTop, [&] { return ++writes == c.failing ? c.code : APB.PUT(); }),
                  (Places{{1, 10}, {2, 20}, {3, 35}}));
        EXPECT_EQ(writes, c.writes);
        EXPECT_EQ(user.messages().back().title, "Error!");
        EXPECT_TRUE(user.finished());
    }
}

}  // namespace
}  // namespace batchtest
