/*
 * Gives saved formats their numbers. DrawFormatNumber comes first and yields a number whose list
 * rows are cleared; the caller then passes it to StoreFormatNumber for a format already in the
 * file, or to AddFormatAs for a new one. Failures are shown to the user here, so callers need only
 * stop on 0 or false.
 */
#include "vlmap/frame/formats/format_numbers.h"

#include "classlib/record_copy.h"
#include "runtime/store/errors.h"
#include "runtime/store/transaction.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/report_files.h"

namespace vlmap {

namespace {

constexpr double kListWaitSeconds = 5;  // for another user's transaction over LIMLIST

void tell(const FormatFile& formats, const std::string& what) {
    rt::MESSAGE(rt::CLIP(rt::ERROR()) + " " + what + " " + formats.label);
}

}  // namespace

std::uint32_t DrawFormatNumber(const FormatFile& formats) {
    rt::FileBase& file = *formats.file;
    cl::RecordCopy held(file);
    // Drawing a number writes into the same buffer that holds the caller's format, so that record
    // is set aside and put back on success and failure alike.
    held.takeFrom(file);
    std::uint32_t number = 0;
    if (file.primeAutoNumber() == 0) {
        number = *formats.limitId;
        ClearLeftoverLists(formats, number);
    } else
        tell(formats, "Autoincrementing");
    held.putInto(file);
    return number;
}

bool StoreFormatNumber(const FormatFile& formats, const std::string& position, std::uint32_t number) {
    rt::FileBase& file = *formats.file;
    // PUT rewrites the record last read, so the format is read again by position before its number
    // changes; the buffer may hold another by then.
    if (file.RESET(position) != 0 || file.NEXT() != 0) {
        tell(formats, "Reading");
        return false;
    }
    *formats.limitId = number;
    if (file.PUT() == 0) return true;
    tell(formats, "Saving");
    return false;
}

bool AddFormatAs(const FormatFile& formats, std::uint32_t number) {
    *formats.limitId = number;
    // The buffer keeps the new number even when the add fails.
    if (formats.file->ADD() == 0) return true;
    tell(formats, "Inserting");
    return false;
}

void ClearLeftoverLists(const FormatFile& formats, std::uint32_t number) {
    // One transaction where the caller has none open, so that the rows go all or none.
    const bool own = rt::LOGOUT(kListWaitSeconds, {LL});
    rt::WriteGroup writes;
    bool removed = true;
    const rt::KeyRef key = LL.key("KEYLIMIT");
    for (;;) {
        // Each round looks up the first remaining row afresh, since the one found before is
        // deleted. With three rows, the fourth round finds another number or the end and leaves
        // the loop.
        LL.CLEAR();
        LL.LimitFile = formats.label;
        LL.LimitID = number;
        if (LL.SET(key, key) != 0 || LL.NEXT() != 0 || LL.LimitFile != formats.label || LL.LimitID != number) break;
        if (LL.DELETE() != 0) {
            removed = false;
            break;
        }
    }
    // Without a transaction of its own this leaves the outcome to the caller's.
    if (own && removed) removed = writes.commit() == 0;
    // The error text is taken before COMMIT or ROLLBACK, which may replace it.
    const std::string error = rt::CLIP(rt::ERROR());
    if (own) removed ? rt::COMMIT() : rt::ROLLBACK();
    if (!removed) rt::MESSAGE(error + " Deleting LimList");
}

}  // namespace vlmap
