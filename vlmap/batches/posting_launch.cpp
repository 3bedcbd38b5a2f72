#include "vlmap/batches/posting_launch.h"

#include <cctype>
#include <cerrno>
#include <vector>

#include "runtime/date.h"
#include "runtime/files.h"
#include "runtime/ini.h"
#include "runtime/store/database.h"
#include "runtime/store/errors.h"
#include "runtime/store/transaction.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/invoice_files.h"
#include "suite/data/net_users.h"
#include "suite/data/payment_files.h"
#include "suite/data/system_files.h"
#include "suite/misc/posting.h"
#include "vlmap/batches/batch_number.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap {

namespace {

constexpr const char* kPostingName = "Accounts Payable Invoices";

// The signed-on user's USERFILE row, read aside; blank when missing.
USERFILERecord userRow(const std::string& user) {
    rt::File<USERFILERecord> users(USERFILEDeclaration(), "USERFILELAUNCH", "USRL");
    USERFILERecord row{};
    if (users.OPEN() == 0) {
        users.USERID = user;
        if (users.GET(users.key("KEYUSERID")) == 0) row = users;
        users.CLOSE();
    }
    return row;
}

// False, with the reason shown, when the company id cannot name an entry
// of the settings file ("=" or a line break in it). A file that cannot be
// written otherwise keeps the posting from nobody: the alert is advisory.
bool clearPostingAlert() {
    try {
        rt::putIni("Posting Alert", rt::CLIP(COMPANYID().str()), "0",
                   rt::joinPath(rt::CLIP(CONTROLPATH().str()), "NetNotify.ini"));
    } catch (const rt::FileError& e) {
        if (e.code().value() != EINVAL) return true;
        rt::MESSAGE(std::string(e.what()) + ".|The posting was not started.", "Posting Alert",
                    rt::Icon::Exclamation);
        return false;
    } catch (const std::exception&) {
    }
    return true;
}

// The batch invoices of batch `number`, each in the APINVB buffer.
template <class Each>
void eachInvoiceOf(uint16_t number, Each each) {
    const std::string text = BatchNoText(number);
    APIB.CLEAR();
    APIB.BatchNo = text;
    const rt::KeyRef key = APIB.key("KEYBATCHNO");
    if (APIB.SET(key, key) != 0) return;
    while (RowRead(APIB.NEXT()) && APIB.BatchNo == text)
        if (!each()) return;
}

}  // namespace

bool ClaimPosting(const std::string& posting) {
    const bool opened = NET.OPEN() == 0 || rt::ERRORCODE() == 52;
    const bool locked = opened && rt::LOGOUT(5, {NET});
    const std::optional<suite::PostingHolder> other = suite::otherPosting();
    if (other) {
        if (locked) rt::COMMIT();
        const USERFILERecord row = userRow(other->userId);
        const std::string last = rt::LEFT(row.LastName.str(), row.LastName.str().size());
        rt::MESSAGE("Right now " + rt::CLIP(row.FirstName.str()) + " " + std::string(rt::cutChars(last, 1)) +
                        ". is posting " + rt::CLIP(other->posting) +
                        ".  You may post when their posting process is complete.",
                    "Another Posting In Process", rt::Icon::Information);
        return false;
    }
    if (!clearPostingAlert()) {
        if (locked) rt::ROLLBACK();
        return false;
    }
    const suite::PostingMark mark = suite::markPosting(posting);
    const std::string why = rt::CLIP(rt::ERROR());
    if (locked) mark == suite::PostingMark::Done ? rt::COMMIT() : rt::ROLLBACK();
    if (mark == suite::PostingMark::ReadFailed) rt::MESSAGE(why + " Getting NetUser");
    if (mark == suite::PostingMark::WriteFailed) rt::MESSAGE(why + " Saving NetUser");
    return mark == suite::PostingMark::Done;
}

void ReleasePosting() {
    if (suite::markPosting("") != suite::PostingMark::Done) rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Saving NetUser");
}

bool LaunchPosting(const PostingRequest& request) {
    if (!ClaimPosting(request.posting)) return false;
    // Damaged pages that no window happens to read would otherwise go
    // unnoticed until a posting wrote over them.
    if (const std::string damage = rt::checkDatabase(); !damage.empty()) {
        rt::MESSAGE("The company file is damaged, so nothing was posted.|" + damage, "Posting Not Started",
                    rt::Icon::Exclamation);
        ReleasePosting();
        return false;
    }
    if (request.backup) PREPOSTBACKUP();
    if (request.argument) DECIMALVARIABLE = rt::Decimal(*request.argument);
    POSTTYPE = request.type;
    POSTINGCONTROL();
    const bool posted = POSTTYPE == suite::PostingDone;
    if (posted && request.posted) request.posted();
    ReleasePosting();
    return posted;
}

bool MayPostInvoices(const std::string& refusal) {
    const USERFILERecord row = userRow(USERID().str());
    if (row.PostAPInvoices != 0) return true;
    rt::BEEP(rt::Icon::Exclamation);
    rt::MESSAGE(refusal, "Access Denied", rt::Icon::Exclamation);
    return false;
}

bool BacksUpBeforePosting() { return userRow(USERID().str()).BackupBeforePosting != 0; }

bool ConfirmCheckNumbers() {
    for (std::size_t k = 1; k <= TAGQUE.records(); ++k) {
        if (!TAGQUE.get(k)) break;
        bool proceed = true;
        eachInvoiceOf(uint16_t(TAGQUE.TAGQUE), [&] {
            const std::string check = rt::CLIP(APIB.CheckNo.str());
            if (APIB.PrePaid != 1 || check.empty() || std::isalpha(static_cast<unsigned char>(check[0]))) return true;
            bool duplicate = false;
            APIP.CLEAR();
            APIP.CheckNumber = check;
            const rt::KeyRef key = APIP.key("KEYCHECKNUMBER");
            if (APIP.SET(key, key) == 0)
                while (!duplicate && RowRead(APIP.NEXT()) && rt::CLIP(APIP.CheckNumber.str()) == check)
                    duplicate = APIP.CheckingAccount == APIB.CheckingAccount;
            if (!duplicate) return true;
            proceed = rt::MESSAGE("Invoice number " + rt::CLIP(APIB.InvoiceNo.str()) + " from Vendor " +
                                      std::to_string(APIB.VendorID) + " in batch " + rt::CLIP(APIB.BatchNo.str()) +
                                      "|has been flagged as having been prepaid using check |number " + check +
                                      ". This is a duplicate check number.  |"
                                      "Do you wish to proceed with the posting anyway?",
                                  "Confirm Duplicate Check Number", rt::Icon::Question, "&No|&Yes") == 2;
            return proceed;
        });
        if (!proceed) return false;
    }
    return true;
}

void MoveRepeatingDates() {
    rt::SETCURSOR("wait");
    for (std::size_t k = 1; k <= TAGQUE.records(); ++k) {
        if (!TAGQUE.get(k)) break;
        APB.BatchID = uint16_t(TAGQUE.TAGQUE);
        if (APB.GET(APB.key("KeyBatchID")) != 0 || APB.Repeating != 1) continue;
        const bool months = APB.FrequencyType == 1;
        const long days = long(APB.Frequency.value().toInt());
        const long period = months ? long(APB.Frequency2) : days;
        if (period == 0) continue;
        const auto next = [&](int32_t date) -> int32_t {
            if (date == 0) return 0;
            return months ? rt::DATE(rt::MONTH(date) + period, rt::DAY(date), rt::YEAR(date)) : date + period;
        };
        std::vector<uint32_t> ids;
        eachInvoiceOf(APB.BatchID, [&] { ids.push_back(APIB.InvoiceID); return true; });
        for (uint32_t id : ids) {
            APIB.InvoiceID = id;
            if (APIB.GET(APIB.key("KEYINVOICEID")) != 0) continue;
            APIB.InvoiceDate = months ? rt::DATE(rt::MONTH(APIB.InvoiceDate) + period, rt::DAY(APIB.InvoiceDate),
                                                 rt::YEAR(APIB.InvoiceDate))
                                      : APIB.InvoiceDate + period;
            APIB.PaidDate = next(APIB.PaidDate);
            APIB.DueDate = next(APIB.DueDate);
            APIB.DiscountExpires = next(APIB.DiscountExpires);
            if (APIB.PUT() != 0) rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Saving APInvB");
        }
    }
    rt::SETCURSOR();
}

bool PostTaggedBatches() {
    if (!ConfirmCheckNumbers()) return false;
    return LaunchPosting({.posting = kPostingName, .type = 9, .backup = BacksUpBeforePosting(), .posted = [] {
        POSTTYPE = 0;
        MoveRepeatingDates();
    }});
}

}  // namespace vlmap
