/*
 * Adds, finds and updates rows of APLIEN. Most of the functions work in the shared APLW buffer and
 * leave there whatever they read last, so a caller that needs its current row must fetch it again
 * by id. The id lists are read through a file object of their own instead. Write failures go
 * through TellLienFailure, which shows them or hands them to the innermost LienFailuresHeld of the
 * thread.
 */
#include "vlmap/checkrun/lien_rows.h"

#include <functional>
#include <string>
#include <utility>

#include "runtime/store/errors.h"
#include "runtime/store/view.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/payment_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap {

namespace {

// Reads APLIEN along `key` (set up in the buffer) while `matches` holds and
// answers the id of the first row `wanted` takes, 0 for none.
template <class Matches, class Wanted>
uint32_t firstRow(const rt::KeyRef& key, Matches matches, Wanted wanted) {
    if (APLW.SET(key, key) != 0) return 0;
    // Rows with equal key values lie together, so the first row that does not match ends the scan.
    while (RowRead(APLW.NEXT()) && matches())
        if (wanted()) return APLW.RECORDID;
    return 0;
}

uint32_t findRow(const std::string& check, auto wanted) {
    // Kept apart from the buffer, because APLW.CheckNumber changes with each row read.
    const rt::Text<20> number = check;
    APLW.CLEAR();
    APLW.CheckNumber = number;
    return firstRow(APLW.key("KEYCHECK"), [&] { return APLW.CheckNumber == number; }, wanted);
}

// The ids of the rows of a view over APLIEN, shaped by `shape`, read aside:
// the APLW buffer is left as it was.
std::vector<uint32_t> idsAside(const std::function<void(rt::View&, rt::File<APLIENRecord>&)>& shape) {
    std::vector<uint32_t> ids;
    rt::File<APLIENRecord> rows(APLIENDeclaration(), "LIENROWIDS", "APLW");
    // A file that does not open gives an empty list, the same answer as no rows.
    if (rows.OPEN() != 0) return ids;
    {
        rt::View view(rows);
        // The order, range or filter must be set before the view is opened.
        shape(view, rows);
        view.project({"APLW:RECORDID"});
        RequireRead(view.OPEN());
        RequireRead(view.SET());
        while (RowRead(view.NEXT())) ids.push_back(rows.RECORDID);
        view.CLOSE();
    }
    rows.CLOSE();
    return ids;
}

}  // namespace

namespace {
// The innermost holder on this thread, null when failures are to be shown at once.
thread_local LienFailuresHeld* heldFailures = nullptr;
}  // namespace

void TellLienFailure(const char* phrase) {
    // The error text is read here, so call this straight after the failed operation, before
    // another one can change it.
    const std::string text = rt::CLIP(rt::ERROR()) + phrase;
    LienFailuresHeld* held = heldFailures;
    if (!held) {
        rt::MESSAGE(text);
        return;
    }
    if (held->first_.empty())
        held->first_ = text;
    else
        ++held->more_;
}

// Holders nest: each remembers the one before it and the destructor puts that one back, so they
// must end in reverse order on the thread that made them.
LienFailuresHeld::LienFailuresHeld() : previous_(std::exchange(heldFailures, this)) {}

LienFailuresHeld::~LienFailuresHeld() { heldFailures = previous_; }

std::string LienFailuresHeld::told() const {
    if (more_ == 0) return first_;
    // Three failures leave more_ at 2, and the text ends in " (and 2 more writes)".
    return first_ + " (and " + std::to_string(more_) + (more_ == 1 ? " more write" : " more writes") + ")";
}

uint32_t AddLienRow(const NewLienRow& row) {
    // Clearing comes before the priming, since clearing afterwards would wipe the new id.
    APLW.CLEAR();
    if (Access.APLIEN.TryPrimeAutoInc() != 0) {
        TellLienFailure(LienNumbering);
        return 0;
    }
    APLW.VendorID = row.vendor;
    APLW.CheckNumber = row.check;
    APLW.Amount = row.amount;
    APLW.CheckDate = row.checkDate;
    APLW.CutoffDate = row.cutoff;
    APLW.JobID = row.job;
    APLW.CostCode = row.costCode;
    APLW.CurrentRun = row.currentRun;
    APLW.CoPayee = row.coPayee;
    APLW.Print = row.print;
    if (Access.APLIEN.TryInsert() != 0) {
        TellLienFailure(LienInserting);
        return 0;
    }
    return APLW.RECORDID;
}

bool FetchLienRow(uint32_t id) {
    APLW.RECORDID = id;
    return Access.APLIEN.TryFetch(APLW.key("KEYRECORDID")) == 0;
}

std::vector<uint32_t> EndCurrentLienRun() {
    APLW.CLEAR();
    APLW.CurrentRun = 1;
    std::vector<uint32_t> ids;
    // The second function answers false for each row, so the scan collects the whole run. The ids
    // are gathered before a row is changed because CurrentRun belongs to the key being read, and
    // saving a 0 would move the row within that order.
    firstRow(APLW.key("KEYCURRENTRUN"), [] { return APLW.CurrentRun == 1; },
             [&] {
                 ids.push_back(APLW.RECORDID);
                 return false;
             });
    std::vector<uint32_t> moved;
    for (uint32_t id : ids) {
        if (!FetchLienRow(id)) continue;
        APLW.CurrentRun = 0;
        if (APLW.PUT() != 0) {
            TellLienFailure(LienSaving);
            continue;
        }
        moved.push_back(id);
    }
    return moved;
}

uint32_t FindLienRow(const std::string& check, uint32_t vendor) {
    return findRow(check, [&] { return APLW.VendorID == vendor; });
}

uint32_t FindCurrentLienRow(const std::string& check, uint32_t vendor, const std::string& job) {
    const rt::Text<10> jobID = job;
    return findRow(check,
                   [&] { return APLW.VendorID == vendor && APLW.JobID == jobID && APLW.CurrentRun == 1; });
}

std::vector<uint32_t> LienRunIds(uint8_t currentRun) {
    return idsAside([currentRun](rt::View& view, rt::File<APLIENRecord>& rows) {
        view.order(rows.key("KEYCURRENTRUN")).range("APLW:CurrentRun", rt::FilterValue(rt::Decimal(currentRun)));
    });
}

std::vector<uint32_t> LienIdsMarked(uint8_t mark) {
    return idsAside([mark](rt::View& view, rt::File<APLIENRecord>& rows) {
        // std::to_string turns the uint8_t into digits, so mark 2 gives "APLW:Print = 2".
        view.order(rows.key("KEYRECORDID")).filter("APLW:Print = " + std::to_string(mark));
    });
}

std::string LienCoPayeeName(uint32_t vendor) {
    if (vendor == 0) return {};
    // The whole record is kept, because the fetch overwrites more than the id and the name.
    const APVENDORRecord held = APV.record();
    APV.VendorID = vendor;
    const std::string name = Access.APVENDOR.TryFetch(APV.key("KEYVENDORID")) == 0 ? APV.VendorName.str() : "";
    APV.record() = held;
    return name;
}

}  // namespace vlmap
