/*
 * Carries out the invoice form's commands on the shared record buffers: the invoice being entered
 * stays in APIB, while API, APIB1, JCH and APDB are used to search and write other rows. The
 * duplicate tests look among posted invoices first and then among those in batches, and answer
 * with a DuplicateAnswer that tells the form where to go next. The job routines are meant to work
 * in turn, one completing what was typed and the other checking the job's state. The rest carry
 * descriptions into lines, choose the remit-to address and caption attachments.
 */
#include "vlmap/invoices/invoice_commands.h"

#include <optional>

#include "runtime/files.h"
#include "runtime/ini.h"
#include "runtime/picture.h"
#include "runtime/store/errors.h"
#include "runtime/store/transaction.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "suite/misc/viewers.h"
#include "vlmap/batches/services.h"
#include "vlmap/frame/company_record.h"
#include "vlmap/invoices/detail_rules.h"
#include "vlmap/frame/job_by_name.h"
#include "vlmap/frame/user_settings.h"
#include "vlmap/vendors/change_remit_to_location.h"

namespace vlmap {
namespace {

// LEFT moves leading blanks to the end and CLIP then drops them, so the date fits into a sentence
// without gaps.
std::string dated(rt::Date date) {
    const std::string text = rt::FORMAT(static_cast<long long>(date), "@d1b");
    return rt::CLIP(rt::LEFT(text, text.size()));
}

// A company record that cannot be read counts as the warning being off, so SYS is looked at only
// after a successful read.
bool warnsOfDuplicates() {
    return ReadCompanyRecord() && SYS.WarnDuplicateInvoiceNo == 1;
}

}  // namespace

namespace {

// A posted invoice of the vendor with the number, other than this one (in
// the API buffer).
bool postedDuplicate() {
    // On a hit the API buffer keeps the posted invoice: the question takes its date from there and
    // viewPosted its id. The id comparison keeps an invoice from being reported as its own
    // duplicate.
    API.CLEAR();
    API.VendorID = APIB.VendorID;
    API.InvoiceNo = APIB.InvoiceNo;
    return Access.APINV.TryFetch(API.key("KEYVENDORINVOICENO")) == 0 && API.InvoiceID != APIB.InvoiceID;
}

// The date of another batch invoice of the vendor with the number.
std::optional<rt::Date> unpostedDuplicate() {
    std::optional<rt::Date> other;
    APIB1.CLEAR();
    APIB1.VendorID = APIB.VendorID;
    // Reads through the second buffer APIB1, so the unsaved entries in APIB are not disturbed. The
    // row handler answers true to go on and false to stop, which ends the search at the first
    // match.
    ReadRowsWhile(APIB1, APIB1.key("KEYVENDORID"), [] { return APIB1.VendorID == APIB.VendorID; }, [&] {
        if (APIB1.InvoiceID == APIB.InvoiceID || APIB1.InvoiceNo != APIB.InvoiceNo) return true;
        other = APIB1.InvoiceDate;
        return false;
    });
    return other;
}

// Needs the posted invoice still in API, as postedDuplicate left it. The id and the "*" travel in
// globals, and BADTYPE is blanked again so that the setting doesn't outlast the call.
void viewPosted() {
    DECIMALVARIABLE = rt::Decimal(API.InvoiceID);
    BADTYPE = "*";
    OVVIEWAPINV();
    BADTYPE = "";
}

}  // namespace

DuplicateAnswer TestDuplicateInvoice() {
    if (APIB.InvoiceNo.empty() || !warnsOfDuplicates()) return DuplicateAnswer::None;
    const std::string number = rt::CLIP(APIB.InvoiceNo.str());
    const std::string vendor = std::to_string(APIB.VendorID);
    // A posted duplicate settles the answer by itself; the batches are searched only when there is
    // none.
    if (postedDuplicate()) {
        rt::BEEP(rt::Icon::Exclamation);
        const int answer = rt::MESSAGE("Invoice Number " + number + " from Vendor " + vendor + "|" +
                                           "has already been entered.  The invoice was dated " +
                                           dated(API.InvoiceDate) + ".|" + "|Would you like to keep this invoice number?",
                                       "Duplicate Invoice Warning", rt::Icon::Exclamation, "&Yes|&No|&View");
        // MESSAGE answers with the button's position: 1 is Yes, 2 No and 3 View. Whatever is
        // neither 1 nor 3 ends in retyping.
        if (answer == 1) return DuplicateAnswer::KeepAndStop;
        if (answer == 3) {
            viewPosted();
            return DuplicateAnswer::Viewed;
        }
        return DuplicateAnswer::Retype;
    }
    const std::optional<rt::Date> other = unpostedDuplicate();
    if (!other) return DuplicateAnswer::None;
    rt::BEEP(rt::Icon::Exclamation);
    const int answer = rt::MESSAGE("Invoice Number " + number + " from Vendor " + vendor + "|" +
                                       "has already been entered in an existing unposted batch.|" +
                                       "The invoice was dated " + dated(*other) + ".|" +
                                       "Would you like to keep this invoice number?",
                                   "Duplicate Invoice Warning", rt::Icon::Exclamation, "&Yes|&No");
    return answer == 1 ? DuplicateAnswer::Keep : DuplicateAnswer::Retype;
}

DuplicateAnswer TestDuplicateInvoiceToChange() {
    if (APIB.InvoiceNo.empty() || !warnsOfDuplicates()) return DuplicateAnswer::None;
    const std::string number = rt::CLIP(APIB.InvoiceNo.str());
    const std::string vendor = std::to_string(APIB.VendorID);
    DuplicateAnswer found = DuplicateAnswer::None;
    if (postedDuplicate()) {
        rt::BEEP(rt::Icon::Exclamation);
        const int answer = rt::MESSAGE("Invoice Number " + number + " from Vendor " + vendor + "|" +
                                           "has already been entered.  The invoice was dated " +
                                           dated(API.InvoiceDate) + ".|" + "|Would you like to change the invoice number?",
                                       "Duplicate Invoice Warning", rt::Icon::Exclamation, "&Yes|&No|&View");
        if (answer == 1) return DuplicateAnswer::Retype;
        // Remembers the outcome for the case that the batches hold no duplicate. When they do, the
        // second answer replaces it: a posted invoice viewed and then No to the batch question
        // gives Keep, not Viewed.
        found = DuplicateAnswer::KeptPosted;
        if (answer == 3) {
            viewPosted();
            found = DuplicateAnswer::Viewed;
        }
    }
    if (!unpostedDuplicate()) return found;
    rt::BEEP(rt::Icon::Exclamation);
    const int answer = rt::MESSAGE("Invoice Number " + number + " from Vendor " + vendor +
                                       " has already been entered in an existing unposted batch.||"
                                       "Re-enter the invoice number?",
                                   "Duplicate Invoice Warning", rt::Icon::Exclamation, "&Yes|&No");
    return answer == 1 ? DuplicateAnswer::Retype : DuplicateAnswer::Keep;
}

bool CompleteTypedJob(rt::Text<10>& job, double place) {
    JCH.CLEAR();
    JCH.JobID = job;
    // The number is looked up just as typed, before any zeros are added. Only a miss is taken for
    // a name, and the job picked is then zero filled like a typed one. A blank entry skips the
    // lookup.
    if (!job.empty() && Access.JCHEADER.TryFetch(JCH.key("KEYJOBID")) != 0) {
        std::optional<std::string> chosen = JobByName(job.str(), place);
        if (!chosen) {
            job = "";
            return false;
        }
        job = *chosen;
    }
    job = ZeroFillJob(job.str(), JOBIDLEN());
    return true;
}

bool AcceptInvoiceJob(rt::Text<10>& job, rt::Text<50>& jobName, const InvoiceFormTexts& texts,
                      std::string_view what) {
    JCH.CLEAR();
    JCH.JobID = job;
    // A job that isn't on file passes here, with the job and its name left as they are.
    if (Access.JCHEADER.TryFetch(JCH.key("KEYJOBID")) != 0) return true;
    const std::string clipped = rt::CLIP(job.str());
    bool refused = false;
    // Closed is tested before inactive, so a job that is both is refused outright and no question
    // is asked.
    if (JCH.Closed == 1) {
        rt::BEEP(rt::Icon::Exclamation);
        rt::MESSAGE("Job " + clipped + texts.jobClosed, "Job is Closed", rt::Icon::Exclamation);
        refused = true;
    } else if (JCH.Active == 0) {
        rt::BEEP(rt::Icon::Question);
        refused = rt::MESSAGE("Job " + clipped + texts.inactiveJob + std::string(what) + texts.inactiveJobEnd,
                              "Assign to Inactive Job?", rt::Icon::Question, "&Yes|&No") != 1;
    }
    if (refused) {
        job = "";
        jobName = "";
        return false;
    }
    jobName = JCH.JobName;
    return true;
}

void CarryDescriptionToLines(uint32_t invoice, const std::string& previous, const std::string& now) {
    // Trailing blanks don't count as a change, so retyping the same description starts no
    // transaction.
    if (rt::CLIP(previous) == rt::CLIP(now)) return;
    const bool inTransaction = rt::LOGOUT(5, {APDB});
    // The line ids are gathered before anything is written, because the updates below go through
    // the same APDB buffer that the reading moves along.
    std::vector<uint32_t> lines;
    ReadInvoiceRows(APDB, invoice, [&] {
        if (rt::CLIP(APDB.Description.str()) == rt::CLIP(previous)) lines.push_back(APDB.DetailID);
        return true;
    });
    for (uint32_t line : lines) {
        APDB.DetailID = line;
        // A line that can no longer be fetched is passed over, and the others still take the new
        // description.
        if (APDB.GET(APDB.key("KEYDETAILID")) != 0) continue;
        APDB.Description = now;
        if (APDB.PUT() != 0) rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Saving APDetB");
    }
    // Commits only a transaction that LOGOUT really began; without one the lines were written
    // singly.
    if (inTransaction) rt::COMMIT();
}

void ChooseBatchInvoiceRemitTo() {
    DECIMALVARIABLE = rt::Decimal();  // the batch invoice, not a posted one
    ChangeRemitToLocation();
}

std::string InvoiceAttachmentCaption(std::string_view path) {
    const std::string setting = ReadSetting("VYSetup.ini", "AttachmentCaption", "F");
    if (rt::CLIP(setting) == "F") {
        // Either kind of slash ends the folder part: "C:\scans\inv7.pdf" gives "inv7.pdf", and a
        // path without a slash is used whole.
        const std::size_t slash = path.find_last_of("\\/");
        return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
    }
    std::string caption = "Invoice";
    if (!APIB.InvoiceNo.empty()) caption += " #" + rt::CLIP(APIB.InvoiceNo.str());
    // The number comes from APIB but the vendor's name from APV, so APV must hold the invoice's
    // vendor when files are attached.
    caption += " from Vendor (" + std::to_string(APIB.VendorID) + ") " + rt::CLIP(APV.VendorName.str());
    return std::string(rt::cutChars(caption, 50));
}

int AttachInvoiceFiles(const std::vector<std::string>& paths) {
    // Hands over the caption function rather than a finished caption, since the caption can depend
    // on the path of the file.
    return AttachFiles(paths, {"APInvB", APIB.InvoiceID, InvoiceAttachmentCaption});
}

}  // namespace vlmap
