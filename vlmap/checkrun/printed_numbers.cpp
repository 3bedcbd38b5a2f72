/*
 * Holds printed check numbers in two stages: faces gather in memory in `noted`, then one write
 * group turns them into APCNUMBERS rows whose ids go to `recorded`. Forgetting deletes by those
 * ids, so it touches this process's rows only, while skipping reads every row of the account,
 * whoever wrote it. Skipping compares against FIRSTCHECK and VOUCHERNUMBER and then raises them,
 * so both must be loaded first.
 */
#include "vlmap/checkrun/printed_numbers.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/store/errors.h"
#include "runtime/store/transaction.h"
#include "runtime/text.h"
#include "suite/data/check_files.h"
#include "suite/data/printed_checks.h"
#include "suite/data/globals.h"
#include "vlmap/checkforms/form_globals.h"
#include "vlmap/checkrun/run_globals.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap {

namespace {

// The records this process's run wrote, until it forgets them, and the faces
// of the pass not yet printed. One instance per process, as the run's other
// globals.
std::vector<uint32_t> recorded;
std::vector<APCNUMBERSRecord> noted;

// APCNUMBERS open while a routine works, unless its caller has it open;
// with `create`, made first when the company has none yet.
class OpenNumbers {
public:
    explicit OpenNumbers(bool create = false) {
        // With the file already open, code_ stays 0 and opened_ false: ok() answers true and the
        // destructor leaves the caller's file open.
        if (APCN.isOpen()) return;
        code_ = APCN.OPEN();
        if (code_ == rt::kFileNotFound && create) code_ = APCN.CREATE() == 0 ? APCN.OPEN() : rt::ERRORCODE();
        opened_ = code_ == 0;
    }
    ~OpenNumbers() {
        if (opened_) APCN.CLOSE();
    }
    OpenNumbers(const OpenNumbers&) = delete;
    OpenNumbers& operator=(const OpenNumbers&) = delete;
    bool ok() const { return code_ == 0; }
    int code() const { return code_; }

private:
    int code_ = 0;
    bool opened_ = false;
};

void deleteRecord(uint32_t id) {
    APCN.CLEAR();
    APCN.RecordID = id;
    if (APCN.GET(APCN.key("KEYRECORDID")) == 0) (void)APCN.DELETE();
}

// "2002 to 2013": a run of consecutive numbers of one kind as one range.
struct Printed {
    bool voucher;
    rt::Decimal number;
    std::string shown;
};

// Sorts checks before vouchers, each by number, then joins neighbours at most 1 apart: checks
// 2002, 2003 and 2005 give "2002 to 2003, 2005". A number recorded twice differs by 0, so it joins
// its range and is shown once.
std::string named(std::vector<Printed> printed) {
    std::sort(printed.begin(), printed.end(), [](const Printed& a, const Printed& b) {
        return a.voucher != b.voucher ? !a.voucher : a.number < b.number;
    });
    std::string text;
    for (std::size_t at = 0; at < printed.size();) {
        std::size_t end = at;
        while (end + 1 < printed.size() && printed[end + 1].voucher == printed[at].voucher &&
               printed[end + 1].number - printed[end].number <= rt::Decimal(1))
            ++end;
        text += (text.empty() ? "" : ", ") + printed[at].shown;
        if (printed[end].number != printed[at].number) text += " to " + printed[end].shown;
        at = end + 1;
    }
    return text;
}

}  // namespace

void NotePrintedFace(bool blankVoucher) {
    const std::string number = rt::CLIP(APCP.CheckNumber.str());
    APCNUMBERSRecord face;
    face.Account = ACCOUNTFIELD;
    face.Kind = blankVoucher ? "V" : "C";
    // The prefix is dropped for the numeric field only: "EFT501" is stored as Number 501, for
    // comparing and counting, and as CheckNumber "EFT501", for showing.
    face.Number = rt::Decimal::fromText(number.starts_with("EFT") ? number.substr(3) : number);
    face.CheckNumber = number;
    face.VendorName = APCP.VendorName;
    face.Amount = APCP.TotalNetAmount;
    noted.push_back(face);
}

void DropNotedFaces() { noted.clear(); }

int RecordNotedFaces() {
    const std::vector<APCNUMBERSRecord> faces = std::exchange(noted, {});
    if (faces.empty()) return 0;
    OpenNumbers open(true);
    if (!open.ok()) return open.code();
    std::vector<uint32_t> ids;
    // Declared after `open`, so on an early return the group ends before the file closes, and an
    // uncommitted group leaves none of the rows behind.
    rt::WriteGroup writes;
    for (const APCNUMBERSRecord& face : faces) {
        APCN.record() = face;
        APCN.UserID = USERID();
        APCN.PrintedDate = rt::TODAY();
        APCN.PrintedTime = rt::CLOCK();
        if (int code = APCN.ADD()) return code;
        ids.push_back(APCN.RecordID);
    }
    // A write the disk did not confirm stands all the same.
    if (int code = writes.commit(); code != 0 && code != rt::kNotSynced) return code;
    // The ids join `recorded` only after the commit, so the list never names a row that was given
    // up.
    recorded.insert(recorded.end(), ids.begin(), ids.end());
    return 0;
}

void ForgetPrintedNumbers() {
    if (recorded.empty()) return;
    OpenNumbers open;
    if (!open.ok()) return;
    // Reached only with the file open; a failed open keeps the ids for a later call.
    for (uint32_t id : std::exchange(recorded, {})) deleteRecord(id);
}

std::string SkipUnpostedNumbers() {
    OpenNumbers open;
    if (!open.ok()) return {};
    // The ledger's numbers are fixed before the loop moves the globals. With FIRSTCHECK at 2002
    // and rows read as 2003, 2002, the first raises FIRSTCHECK to 2004; measured against that,
    // 2002 would be retired although it is unposted.
    const rt::Decimal nextCheck = FIRSTCHECK.value(), nextVoucher = VOUCHERNUMBER.value();
    std::vector<uint32_t> retired;
    std::vector<Printed> unposted;
    APCN.CLEAR();
    APCN.Account = ACCOUNTFIELD;
    const rt::KeyRef key = APCN.key("KEYACCOUNT");
    APCN.SET(key, key);
    while (RowRead(APCN.NEXT()) && APCN.Account == ACCOUNTFIELD.str()) {
        const bool voucher = APCN.Kind == "V";
        const rt::Decimal number = APCN.Number.value();
        if (number < (voucher ? nextVoucher : nextCheck)) {
            retired.push_back(APCN.RecordID);
            continue;
        }
        unposted.push_back({voucher, number, rt::CLIP(APCN.CheckNumber.str())});
        if (voucher && VOUCHERNUMBER.value() <= number) VOUCHERNUMBER = number + rt::Decimal(1);
        if (!voucher && FIRSTCHECK.value() <= number) FIRSTCHECK = number + rt::Decimal(1);
    }
    // Deleted after the scan, because deleteRecord clears and refills the same APCN buffer the
    // loop reads through.
    for (uint32_t id : retired) deleteRecord(id);
    return named(std::move(unposted));
}

}  // namespace vlmap
