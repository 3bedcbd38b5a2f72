/*
 * Turns the tags in TAGQUE into print marks in two passes over APLIEN. The first writes 99 on the
 * tagged rows; the second reads back the rows whose mark is not 0 and writes 1 where it finds 99
 * and 0 elsewhere. The mark column itself carries the state between the passes, so the second must
 * read after the first has written.
 */
#include "vlmap/liens/release_marking.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "runtime/store/transaction.h"
#include "runtime/store/view.h"
#include "suite/data/globals_queues.h"
#include "suite/data/payment_files.h"
#include "suite/data/system_files.h"
#include "vlmap/checkforms/form_globals.h"
#include "vlmap/checkrun/services.h"
#include "vlmap/frame/company_record.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap {

namespace {

constexpr double kWaitSeconds = 5;
constexpr int64_t kMarking = 99;  // a tagged row while the marks are set

using Marks = std::vector<std::pair<int64_t, int64_t>>;

void mark(const Marks& marks) {
    if (!marks.empty() && APLW.MARK(APLW.key("KEYRECORDID"), "Print", marks) != 0) TellLienFailure(LienSaving);
}

// Every marked row: the tagged ones (99) to 1, the others to 0.
Marks settledMarks() {
    Marks marks;
    rt::File<APLIENRecord> rows(APLIENDeclaration(), "MARKEDLIENS", "APLW");
    if (rows.OPEN() != 0) return marks;
    {
        rt::View view(rows);
        view.order(rows.key("KEYRECORDID")).filter("APLW:Print <> 0").project({"APLW:RECORDID", "APLW:Print"});
        RequireRead(view.OPEN());
        RequireRead(view.SET());
        while (RowRead(view.NEXT())) marks.emplace_back(rows.RECORDID, rows.Print == kMarking ? 1 : 0);
        view.CLOSE();
    }
    rows.CLOSE();
    return marks;
}

}  // namespace

void MarkDesignedReleaseRows() {
    SYS.CLEAR();
    ReadCompanyRecord();
    FillCompanyBlock();
    Marks tagged;
    for (std::size_t k = 1; TAGQUE.get(k); ++k) tagged.emplace_back(TAGQUE.TAGQUE, kMarking);
    const bool held = rt::LOGOUT(kWaitSeconds, {APLW});
    mark(tagged);
    // With row 4 marked 1 from before and row 7 tagged, the view yields 4 with 1 and 7 with 99,
    // and they settle to 0 and 1.
    mark(settledMarks());
    if (held && rt::COMMIT() != 0) TellLienFailure(LienSaving);
}

}  // namespace vlmap
