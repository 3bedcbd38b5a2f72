// The check run and the preview run behind the check-run window's
// "&Print Checks" and "Preview": the checks of the settings, the posting
// lock, the transaction over the posting's files, the printing with the
// user's confirmation and reprints, the continuation sheets, the hand-off to
// the posting, the filing of the check PDFs and the lien-waiver rows.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "runtime/store/errors.h"
#include "runtime/store/transaction.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/check_files.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/net_users.h"
#include "suite/data/payment_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "suite/misc/field_editors.h"
#include "suite/misc/posting.h"
#include "vlmap/checkforms/services.h"
#include "vlmap/checkrun/check_grouping.h"
#include "vlmap/checkrun/check_lists.h"
#include "vlmap/checkrun/check_run_steps.h"
#include "vlmap/checkrun/continuation_split.h"
#include "vlmap/checkrun/run_waivers.h"
#include "vlmap/checkrun/posting_advice.h"
#include "vlmap/checkrun/print_procedures.h"
#include "vlmap/checkrun/printed_numbers.h"
#include "vlmap/checkrun/reprint_window.h"
#include "vlmap/checkrun/run_globals.h"
#include "vlmap/checkrun/run_printing.h"
#include "vlmap/checkrun/run_settings.h"
#include "vlmap/frame/company_record.h"
#include "vlmap/frame/signed_on_user.h"

namespace vlmap {

namespace checkrun {
RunPrinting runPrinting = {PrintAPChecks, SwapPaperWindow, AttachCheckPDFs, DeleteCheckPdfs};
}  // namespace checkrun

namespace {

constexpr double kLockWaitSeconds = 5;
constexpr std::size_t kNegativeTextLimit = 500;

const char* stoppedAt = nullptr;

// The last error with the words of the operation that met it.
std::string failure(const char* what) { return rt::CLIP(rt::ERROR()) + what; }

// The files of the run's transaction, in its order, with the names the
// messages give them. The payroll deposit file of the suite is not one of
// payables' files and stays out.
struct RunFile {
    rt::FileBase* file;
    const char* name;
};
std::vector<RunFile> runFiles() {
    return {{&APV, "APVendor"}, {&API, "APInv"},     {&APIP, "APInvPmt"}, {&APD, "APDetail"},
            {&APDP, "APDetPmt"}, {&GLT, "GLTrans"},  {&GLBAL, "GLBal"},   {&GLM, "GLMaster"},
            {&SYS, "Systems"},   {&PLOG, "PostLog"}, {&IMG, "Images"},    {&APCH, "APCHist"}};
}

bool readCompany() {
    SYS.CLEAR();
    return ReadCompanyRecord();
}

std::string money(const rt::Decimal& amount) { return rt::CLIP(EDITCURRENCY(amount, "Amount", "@n$-17.2")); }

// The checks the run prints: those listed, or those the user chose.
bool checksToPrint() { return SELECTVENDOR == 0 ? AvailQueue.records() > 0 : PayQueue.records() > 0; }

uint32_t eftChecks() {
    uint32_t count = 0;
    if (SELECTVENDOR == 0)
        for (std::size_t at = 1; AvailQueue.get(at); ++at) count += AvailQueue.AVEFT != 0;
    else
        for (std::size_t at = 1; PayQueue.get(at); ++at) count += PayQueue.PAYEFT != 0;
    return count;
}

// The payment rows of each check of the run by its group mark, read when the
// run starts (the reprint window may mark some of them printed before the
// run does).
using ChecksPayments = std::map<int32_t, std::vector<uint32_t>>;

ChecksPayments paymentsOfChecks() {
    ChecksPayments payments;
    for (std::size_t at = 1; PayQueue.get(at); ++at)
        payments[PayQueue.PAYAPIPID] = PaymentsMarked(uint32_t(PayQueue.PAYAPIPID));
    return payments;
}

class CheckRun {
public:
    explicit CheckRun(bool preview) : preview_(preview) {}

    // Answers whether the window closes.
    bool run() {
        stoppedAt = nullptr;
        if (!settingsHold()) return false;
        if (!announce()) return false;
        OpenedFiles opened;
        if (!opened.open()) return false;
        if (!rt::LOGOUT(kLockWaitSeconds, transactionFiles())) {
            rt::MESSAGE(rt::CLIP(rt::ERROR()) +
                            "The system could not process your check printing request, please call support.",
                        "File Logout Failed", rt::Icon::Exclamation);
            return false;
        }
        takeChecks();
        if (PayQueue.records() > 0 && !print()) return false;
        // A write of the hand-over that fails (a full disk) posts nothing:
        // the run is taken back, its checks named as printed.
        std::string failed = keepVoucherForms();
        if (failed.empty()) failed = markPrinted();
        if (!failed.empty()) {
            const std::string cause = "its printed payments could not be handed to the posting: " + failed;
            if (!preview_) return notPosted(cause);
            rt::MESSAGE("The preview was not completed (" + cause + ").|Nothing was posted.", "Preview Not Completed",
                        rt::Icon::Exclamation);
            return endPreview(false);
        }
        return post();
    }

private:
    // ---- Steps 1 to 13: nothing is written but the current period and
    // the print height.
    bool settingsHold() {
        if (!checksToPrint() && HandPaymentQueue.records() == 0 && (SELECTVENDOR == 1 || PayQueue.records() == 0)) {
            rt::MESSAGE("No vendors have been selected for check printing.", "No Vendors Selected",
                        rt::Icon::Exclamation);
            return false;
        }
        if (POSTINGFP == 0) return stop("?POSTINGFP");
        GLM.Account = MISSINGACCOUNT;
        if (Access.GLMASTER.TryFetch(GLM.key("KEYACCOUNT")) != 0) {
            rt::MESSAGE("The ''Missing Accounts'' account specified in your accounting setup screen is not a valid "
                        "General Ledger account.  This check run cannot proceed until the situation is remedied.");
            return false;
        }
        if (eftChecks() > 0 && !bankReadyForEft()) return false;
        if (!MagneticBankReady()) return false;
        GLF.FiscalPeriod = POSTINGFP;
        if (Access.GLFISCAL.TryFetch(GLF.key("KEYFISCALPERIODUP")) != 0) {
            rt::MESSAGE("The selected fiscal period is invalid.  Please Select Another", "Invalid Fiscal Period",
                        rt::Icon::Exclamation);
            return stop("?POSTINGFP");
        }
        const GLFISCALRecord period = GLF.record();
        if (!preview_) {
            if (period.Status != "O") {
                rt::MESSAGE("The selected fiscal period is not open to new transactions.  Please Select Another",
                            "Fiscal Period Closed", rt::Icon::Exclamation);
                return stop("?POSTINGFP");
            }
            offerFuturePeriod(period);
            if (!datesAccepted(period)) return false;
        }
        tellNegativeChecks();
        SELECTEDFISCALPERIOD = POSTINGFP;
        SELECTEDFPLABEL = period.Label;
        StorePrintHeight();
        if (!preview_ && !overdraftAccepted()) return false;
        return noOtherPosting();
    }

    bool stop(const char* field) {
        stoppedAt = field;
        return false;
    }

    static bool bankReadyForEft() {
        GLBK.Account = ACCOUNTFIELD;
        if (Access.GLBANK.TryFetch(GLBK.key("KEYACCOUNT")) == 0 && !rt::CLIP(GLBK.BankName.str()).empty() &&
            !rt::CLIP(GLBK.BankAccount.str()).empty() && !rt::CLIP(GLBK.ABARouting.str()).empty())
            return true;
        rt::MESSAGE("Account " + rt::CLIP(ACCOUNTFIELD.str()) + " has not been set up for|" +
                        "Electronic Funds Transfer (EFT).|" + "Complete the EFT setup through GL Account|" +
                        "Entry before proceeding.",
                    "Incomplete Checking Account Setup", rt::Icon::Information);
        return false;
    }

    static void offerFuturePeriod(const GLFISCALRecord& period) {
        if (!readCompany()) return;
        if (rt::Decimal(POSTINGFP) <= SYS.CurrentFiscalPeriod.value()) return;
        rt::BEEP();
        if (rt::MESSAGE("  A future Fiscal Period (" + std::to_string(POSTINGFP) + " - " + rt::CLIP(period.Label.str()) +
                            ") was selected.|  Would you like to set the Current Fiscal Period to|  this new "
                            "Fiscal Period?",
                        "Future Fiscal Period", rt::Icon::Question, "&Yes|&No") != 1)
            return;
        SYS.CurrentFiscalPeriod = rt::Decimal(POSTINGFP);
        SYS.CurrentFPLabel = period.Label;
        if (SYS.PUT() != 0) TellRunWriteFailure(" Saving Systems");
    }

    static bool datesAccepted(const GLFISCALRecord& period) {
        auto outside = [&](rt::Date date) { return date < period.StartDate || date > period.EndDate; };
        std::string question;
        if (checksToPrint() && outside(CHECKDATE)) {
            question = "The selected check date does not fall within the |selected fiscal period.  Are you sure "
                       "you wish to|proceed?";
        } else {
            for (std::size_t at = 1; question.empty() && HandPaymentQueue.get(at); ++at)
                if (outside(HandPaymentQueue.HCCHECKDATE))
                    question = "The payment date of one or more hand payments|does not fall within the selected "
                               "fiscal period.|Are you sure you wish to proceed?";
        }
        return question.empty() ||
               rt::MESSAGE(question, "Date - Fiscal Period Mismatch", rt::Icon::Question, "&No|&Yes") == 2;
    }

    static void tellNegativeChecks() {
        if (NegativeCheckQueue.records() == 0) return;
        std::string text =
            "Some invoices which were selected for payment will not be paid during this check run.  This is because "
            "the total amount of the check would turn out to be less than zero.  Below is a list of the vendors that "
            "will be skipped.|";
        for (std::size_t at = 1; NegativeCheckQueue.get(at); ++at)
            text += "|          " + rt::CLIP(NegativeCheckQueue.NQVENDOR.str()) + " - " +
                    money(NegativeCheckQueue.NQAMOUNT);
        rt::MESSAGE(std::string(rt::cutChars(text, kNegativeTextLimit)), "Negative Payments Found",
                    rt::Icon::Information);
    }

    static bool overdraftAccepted() {
        if (!ReadSignedOnUser() || USR.SeeCheckingBalance != 1) return true;
        const rt::Decimal total = SELECTVENDOR == 1 ? TOTALCHECKAMOUNTS2.value() : TOTALCHECKAMOUNTS.value();
        if (total <= ACCOUNTBALANCE.value()) return true;
        return rt::MESSAGE("You have selected to print checks totaling " + money(total) + ";|" +
                               "however, your account balance is only " + money(ACCOUNTBALANCE) + ".|" +
                               "Do you wish to continue with the check run?",
                           "Overdraft Warning", rt::Icon::Question, "&Yes|&No") == 1;
    }

    static bool noOtherPosting() {
        const std::optional<suite::PostingHolder> other = suite::otherPosting();
        if (!other) return true;
        TellAnotherPosting(other->userId, other->posting);
        return false;
    }

    // ---- Steps 14 to 17: the lock, the data check and the transaction.
    bool announce() {
        AnnounceCheckRun(!preview_);
        CLOSEALL = 0;
        DATAINTEGRITYPROGRESS();
        if (CLOSEALL != 9) return true;
        CLOSEALL = 0;
        return false;
    }

    // The run's files open for its length; those the window holds stay its.
    class OpenedFiles {
    public:
        bool open() {
            for (const RunFile& f : runFiles()) {
                if (f.file->isOpen()) continue;
                if (f.file->OPEN() != 0) {
                    rt::MESSAGE(std::string("ACCESS:") + f.name + ".UseFile() failed");
                    return false;
                }
                opened_.push_back(f.file);
            }
            return true;
        }
        ~OpenedFiles() {
            for (auto at = opened_.rbegin(); at != opened_.rend(); ++at) (*at)->CLOSE();
        }

    private:
        std::vector<rt::FileBase*> opened_;
    };

    static std::vector<rt::FileBase*> transactionFiles() {
        std::vector<rt::FileBase*> files;
        for (const RunFile& f : runFiles()) files.push_back(f.file);
        return files;
    }

    // ---- Steps 18 and 19: the checks of the run.
    void takeChecks() {
        if (SELECTVENDOR == 0) {
            while (AvailQueue.get(1)) {
                static_cast<PayRow&>(PayQueue) = PayRowOf(AvailQueue);
                PayQueue.add();
                (void)AvailQueue.remove();
            }
        }
        SortPayQueue(false);
        payments_ = paymentsOfChecks();
        restorePrenotes();
    }

    // A check of prenote payments goes to the posting as prenote payments
    // again: no check number, pay type 4.
    void restorePrenotes() {
        for (std::size_t at = 1; PayQueue.get(at); ++at) {
            if (PayQueue.PAYCHECKNO != "PreNote") continue;
            for (uint32_t id : payments_[PayQueue.PAYAPIPID]) {
                APIP.RecordID = id;
                if (APIP.GET(APIP.key("KEYRECORDID")) != 0) continue;
                APIP.CheckNumber = "";
                APIP.HandCheck = 4;
                if (APIP.PUT() != 0) TellRunWriteFailure(" Saving APInvPmt");
            }
        }
    }

    // ---- Steps 21 to 25: print, verify, reprint.
    bool print() {
        CheckSortOrder = VENDORSORT == 1 ? 'A' : 'N';
        AlignmentInProgress = 0;
        if (!preview_) DISABLEPRINTFROMPREVIEW = 0;
        SwapPaperMode = 'C';
        checkrun::runPrinting.swapPaper();
        if (CancelCheckRun == 1) return undo();
        preview_ ? printPreview() : printAndVerify();
        if (CancelCheckRun == 1) return undo();
        SwapPaperMode = 'P';
        checkrun::runPrinting.swapPaper();
        if (preview_) printContinuation();
        if (CancelCheckRun == 1) return undo();
        if (!preview_) printContinuation();
        return true;
    }

    void printAndVerify() {
        for (;;) {
            DECIMALVARIABLE = 0;
            if (!printed()) return;
            if (!readCompany() || SYS.CheckCopies != 1) return;
            if (rt::MESSAGE("Did all checks print properly?", "Check Printing", rt::Icon::Question, "&Yes|&No") == 1)
                return;
            APCheckReprintWindow();
            if (ContinueWithoutReprint == 1 || CancelCheckRun == 1) return;
            dropSpoiledContinuation();
        }
    }

    // The checks to print again were spoiled: their continuation lines go,
    // and the reprint adds them again under the checks' new numbers.
    static void dropSpoiledContinuation() {
        std::set<std::string> spoiled;
        for (std::size_t at = 1; PayQueue.get(at); ++at)
            spoiled.insert((PayQueue.PAYEFT != 0 ? "EFT" : "") + rt::CLIP(PayQueue.PAYCHECKNO.str()));
        bool dropping = false;
        for (std::size_t at = 1; ContinuationQueue.get(at);) {
            const std::string number = rt::CLIP(ContinuationQueue.CHECKNO.str());
            if (!number.empty()) dropping = spoiled.contains(number);
            if (dropping)
                (void)ContinuationQueue.remove();
            else
                ++at;
        }
    }

    static void printPreview() {
        DECIMALVARIABLE = 0;
        const uint8_t previewing = PREVIEWCHECKS;
        if (previewing != 1) DISABLEPRINTFROMPREVIEW = 1;
        PREVIEWCHECKS = 1;
        (void)printed();
        PREVIEWCHECKS = previewing;
    }

    // One print of the run's checks. A check-print file that could not be
    // built whole printed nothing: the builder has told the user why, and
    // the run undoes.
    static bool printed() {
        CheckPrintFailed = false;
        checkrun::runPrinting.print();
        if (!CheckPrintFailed) return true;
        CancelCheckRun = 1;
        return false;
    }

    static void printContinuation() {
        if (ContinuationQueue.records() == 0) return;
        PrintAPCheckContinuation();
        SplitContinuationPdf();
    }

    // Rolls the run back and lists the checks again; the window stays. The
    // PDFs of what was printed go: nothing of them is posted, and they carry
    // the bank's numbers.
    bool undo() {
        CancelCheckRun = 0;
        (void)takeBack();
        LoadPaymentQueues();
        checkrun::runPrinting.deletePdfs();
        ForgetPrintedNumbers();  // undone: the forms may be used again
        (void)readCompany();
        (void)ReadNextNumbers();
        return false;
    }

    // Vouchers printed on check stock took check forms, numbered on from the
    // checks (FIRSTCHECK is the next blank form): the account's next check
    // number goes past them, or the next run prints their numbers again.
    // Answers the failure, empty when written or nothing to write.
    static std::string keepVoucherForms() {
        bool vouchers = false;
        for (std::size_t at = 1; PayQueue.get(at); ++at) vouchers |= PayQueue.PAYEFT != 0;
        for (std::size_t at = 1; PaidQueue.get(at); ++at) vouchers |= PaidQueue.PAIDEFT != 0;
        if (!vouchers || rt::CLIP(BlankVoucherFlag.str()) == "EFT") return {};
        GLM.Account = ACCOUNTFIELD;
        if (GLM.GET(GLM.key("KEYACCOUNT")) != 0 || GLM.NextCheckNumber.value() >= FIRSTCHECK.value()) return {};
        GLM.NextCheckNumber = FIRSTCHECK.value();
        return GLM.PUT() == 0 ? std::string() : failure(" Saving GLMaster");
    }

    // ---- Step 26: the printed payments go to the posting. Answers the
    // failure, empty when they are marked.
    std::string markPrinted() {
        SortPayQueue(false);
        PaidQueue.sort({VENDORSORT == 1 ? rt::ascending<&PaidRow::PAIDVENDORNAME>
                                        : rt::ascending<&PaidRow::PAIDVENDORID>});
        std::set<uint32_t> printed;
        for (std::size_t at = 1; PayQueue.get(at); ++at) {
            const auto& ids = payments_[PayQueue.PAYAPIPID];
            printed.insert(ids.begin(), ids.end());
        }
        for (std::size_t at = 1; PaidQueue.get(at); ++at) {
            const auto& ids = payments_[PaidQueue.PAIDAPIPID];
            printed.insert(ids.begin(), ids.end());
        }
        std::vector<std::pair<int64_t, int64_t>> marks;
        for (uint32_t id : printed) marks.emplace_back(id, 2);
        if (marks.empty() || APIP.MARK(APIP.key("KEYRECORDID"), "Posted", marks) == 0) return {};
        return failure(" Saving APInvPmt");
    }

    // ---- Steps 27 to 30: the posting and what follows it.
    bool post() {
        GLOBALDATE = CHECKDATE;
        POSTTYPE = 6;
        DECIMALVARIABLE = preview_ ? 1 : 0;
        POSTINGCONTROL();
        const bool posted = POSTTYPE == suite::PostingDone;
        if (preview_) return endPreview(posted);
        if (!posted) return notPosted({});  // the posting told why
        ForgetPrintedNumbers();
        checkrun::runPrinting.attach();
        MakeLienWaiverRows(LienRun::Checks, payments_);
        return true;
    }

    // A preview files nothing, and its paper is no check: its bank numbers
    // go with its PDFs, its numbers are not kept, and the window lists the
    // checks again.
    bool endPreview(bool posted) {
        (void)takeBack();
        checkrun::runPrinting.deletePdfs();
        if (posted) MakeLienWaiverRows(LienRun::Preview, payments_);
        ForgetPrintedNumbers();
        LoadPaymentQueues();
        LoadHandPayments();
        (void)ReadNextNumbers();
        return false;
    }

    // Rolls the run back. A rollback that fails (a full disk) leaves the
    // run's writes, and its hold on its files, until it is done: the user
    // may make room and try again. Answers whether the run was taken back.
    static bool takeBack() {
        while (rt::transactionHolds({}) && rt::ROLLBACK() != 0) {
            if (rt::MESSAGE("The check run could not be taken back (" + failure(" ROLLBACK failed, APCheckPosting") +
                                ").|Until it is, its payments keep this run's check numbers and its files stay "
                                "reserved to this program.|Make room on the disk that holds the company's data, then "
                                "choose Retry. With Cancel the run is taken back when the program ends or, failing "
                                "that, when the company is next opened.",
                            "Check Run Not Taken Back", rt::Icon::Exclamation, "&Retry|&Cancel") != 1)
                return false;
        }
        return true;
    }

    // A run that printed and did not post: what the run wrote goes back, the
    // PDFs of its checks go (they carry the bank's numbers and are filed
    // nowhere), and the user is told why (`cause`, when the posting has not
    // told it) and which checks are on paper. The window closes.
    static bool notPosted(const std::string& cause) {
        const bool takenBack = takeBack();
        checkrun::runPrinting.deletePdfs();
        tellNotPosted(cause, takenBack);
        return true;
    }

    // The checks printed but not posted stay on paper, and on record: the
    // next run numbers its forms past them. The user is told which.
    static void tellNotPosted(const std::string& cause, bool takenBack) {
        std::string numbers;
        auto add = [&](const rt::Text<15>& number, uint8_t eft) {
            if (rt::CLIP(number.str()).empty()) return;
            numbers += (numbers.empty() ? "" : ", ") + std::string(eft != 0 ? "EFT " : "") + rt::CLIP(number.str());
        };
        for (std::size_t at = 1; PaidQueue.get(at); ++at) add(PaidQueue.PAIDCHECKNO, PaidQueue.PAIDEFT);
        for (std::size_t at = 1; PayQueue.get(at); ++at) add(PayQueue.PAYCHECKNO, PayQueue.PAYEFT);
        if (numbers.empty() && cause.empty()) return;
        std::string text = "The check run was not posted" + (cause.empty() ? "" : " (" + cause + ")") +
                           (takenBack ? ", and its payments are pending again."
                                      : "; its payments keep this run's check numbers until it is taken back.");
        if (!numbers.empty())
            text += "|These checks were printed; their numbers are kept, and the next check run names them and "
                    "numbers its checks past them:||" + numbers;
        rt::MESSAGE(text, "Checks Not Posted", rt::Icon::Exclamation);
    }

    bool preview_;
    ChecksPayments payments_;
};

}  // namespace

const char* RunStoppedAt() { return stoppedAt; }

bool RunChecks() { return CheckRun(false).run(); }
bool PreviewChecks() { return CheckRun(true).run(); }

}  // namespace vlmap
