#include "vlmap/batches/batch_order.h"

#include <string>
#include <vector>

#include "runtime/store/errors.h"
#include "runtime/store/transaction.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/invoice_files.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap {

namespace {

struct Place {
    uint16_t batch;
    uint32_t sort;
};

// Every batch in list order.
std::vector<Place> places() {
    std::vector<Place> all;
    const rt::KeyRef key = APB.key("KeySortID");
    APB.SET(key);
    while (RowRead(APB.NEXT())) all.push_back({APB.BatchID, APB.SortID});
    return all;
}

void swapError(const std::string& stage) {
    rt::MESSAGE("Record swap error: \r" + rt::CLIP(rt::ERROR()) + "\rAPBatch, APB:KeySortID\rKey Field APB:SortID = " +
                    std::to_string(APB.SortID) + "\rSection = " + stage + "\r",
                "Error!");
}

}  // namespace

uint32_t BatchReorderSwap(BatchMove move, const std::function<int()>& write) {
    const uint16_t moved = APB.BatchID;
    const uint32_t from = APB.SortID;
    const auto put = [&] { return write ? write() : APB.PUT(); };
    if (!rt::LOGOUT(1, {APB})) {
        swapError("Put Swap Out");  // the batch cannot be taken out of its place: nothing moves
        return from;
    }
    std::vector<Place> order = places();
    std::size_t at = 0;
    while (at < order.size() && order[at].batch != moved) ++at;
    const bool up = move == BatchMove::UpOne || move == BatchMove::ToTop;
    if (at == order.size() || (up && at == 0) || (!up && at + 1 == order.size())) {
        rt::COMMIT();
        return from;
    }
    const std::size_t to = move == BatchMove::UpOne     ? at - 1
                           : move == BatchMove::DownOne ? at + 1
                           : move == BatchMove::ToTop   ? 0
                                                        : order.size() - 1;
    // The batch `batch` read (a failure named `readStage`) and written at
    // place `sort` (a failure named `writeStage`).
    bool failed = false;
    const auto place = [&](uint16_t batch, uint32_t sort, const char* readStage, const char* writeStage) {
        APB.BatchID = batch;
        if (APB.GET(APB.key("KeyBatchID")) != 0) {
            swapError(readStage);
            failed = true;
            return;
        }
        APB.SortID = sort;
        if (put() != 0) {
            swapError(writeStage);
            failed = true;
        }
    };
    // The moved batch waits past the last place while each batch between
    // takes the place of its neighbour towards where the moved one was; the
    // moved batch then takes the place at the far end. Putting it out is the
    // first write: when it fails nothing else is tried.
    const uint32_t waiting = order.back().sort + 1;
    APB.BatchID = moved;
    const bool read = APB.GET(APB.key("KeyBatchID")) == 0;
    APB.SortID = waiting;
    if (const int code = read ? put() : rt::ERRORCODE(); !read || code != 0) {
        // The place key holds duplicates: a duplicate is another key's.
        swapError(code == rt::kDuplicateKey ? "Put Swap Out (NKD)" : "Put Swap Out");
        failed = true;
    }
    if (!failed) {
        if (to < at)
            for (std::size_t k = to; k < at; ++k) place(order[k].batch, order[k + 1].sort, "Shift Stage", "Shift Stage");
        else
            for (std::size_t k = to; k > at; --k) place(order[k].batch, order[k - 1].sort, "Shift Stage", "Shift Stage");
        place(moved, order[to].sort, "Prepare for Final Move", "Final Move");
    }
    if (failed) {
        rt::ROLLBACK();
        APB.BatchID = moved;
        APB.GET(APB.key("KeyBatchID"));
        return APB.SortID;
    }
    rt::COMMIT();
    return order[to].sort;
}

}  // namespace vlmap
