#include "vlmap/batches/batch_order.h"

#include <string>
#include <vector>

#include "runtime/store/errors.h"
#include "runtime/store/transaction.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/invoice_files.h"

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
    while (APB.NEXT() == 0) all.push_back({APB.BatchID, APB.SortID});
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
        swapError("Start");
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
    // Each batch between takes the place of its neighbour towards the moved
    // one; the moved batch takes the place at the far end.
    bool failed = false;
    const auto place = [&](uint16_t batch, uint32_t sort, const char* stage) {
        APB.BatchID = batch;
        if (APB.GET(APB.key("KeyBatchID")) != 0) {
            swapError(stage);
            failed = true;
            return;
        }
        APB.SortID = sort;
        if (put() != 0) {
            swapError(stage);
            failed = true;
        }
    };
    if (to < at)
        for (std::size_t k = to; k < at; ++k) place(order[k].batch, order[k + 1].sort, "Shift Stage");
    else
        for (std::size_t k = to; k > at; --k) place(order[k].batch, order[k - 1].sort, "Shift Stage");
    place(moved, order[to].sort, "Final Move");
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
