// The four ways the check-print builder composes checks: the run's checks
// from their payment rows, the alignment sample, a check of a GL batch group
// and the instant check of a batch invoice.

#include <cstdint>
#include <string>

#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "suite/data/check_files.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/checkforms/form_globals.h"
#include "vlmap/checkrun/check_print_build.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap::checkprint {

namespace {

// The record number REPORTFILTER hands over when it is a whole number of
// at most `highest`; 0 (no record) otherwise, never a cut or wrapped one.
uint32_t filterNumber(uint32_t highest) {
    const std::string text = rt::CLIP(REPORTFILTER.str());
    rt::Decimal number;
    // The range is tested on the decimal, before the cast: with 65535 as the highest, "65537"
    // gives 0, where a bare cast to 16 bits would give record 1. "12.5" and a negative number give
    // 0 as well.
    if (!rt::NUMERIC(text) || !rt::Decimal::tryFromText(text, number) || number.sign() < 0) return 0;
    if (number != number.truncated(0) || number > rt::Decimal(highest)) return 0;
    return uint32_t(number.toInt());
}

// Whether the pass prints the check: the check pass leaves out the EFT
// payments, the voucher pass the paper checks.
bool inPass(const PayRow& check) {
    // A PAYEFT of 0 is left to the check pass and 3 to the voucher pass; another value prints in
    // both. A PrintPass with neither name lets the row through.
    const std::string pass = PrintPass.str();
    if (pass == "Checks") return check.PAYEFT != 3;
    if (pass == "Vouchers") return check.PAYEFT != 0;
    return true;
}

// What a stub line reads of a paid invoice: a few of its many fields.
const rt::FieldList& stubInvoiceFields() {
    // Built once, on the first call. Code that starts to use a further invoice field for the stub
    // needs it named here too.
    static const rt::FieldList fields(
        APINVDeclaration(),
        {"InvoiceID", "VendorID", "Type", "InvoiceNo", "InvoiceDate", "Description", "JobID", "CostCode",
         "ApprovedAmount", "NotApproved", "Retention", "RetentionToBePosted", "RetentionBillingsApplied", "Payments",
         "PendingPayments", "DiscountTaken", "DiscountToBePosted", "BackCharged", "WCSurchargeAmount",
         "LineItemCheckStub"});
    return fields;
}

}  // namespace

// The bank block is looked up once and serves each check of the call, so ACCOUNTFIELD must be set
// before the builder is made.
CheckPrintBuild::CheckPrintBuild(int mode, const SYSTEMSRecord& company, std::string language)
    : mode_(mode),
      company_(company),
      language_(std::move(language)),
      bank_(mode == AlignmentSample ? sampleBankBlock() : bankBlockOf(ACCOUNTFIELD.str())) {}

// Takes the run's rows in print order and, for each, gathers its payments into the stub, stamps
// them with the check, then derives totals, words and summary from the finished stub before the
// row is written. FIRSTCHECK is the running check number and is left at the next free one.
void CheckPrintBuild::buildChecksFromPayments() {
    // Extra rows are made here when CopiesAsSets is 0: CheckCopies 3 then gives three rows in
    // succession with one number. Otherwise one row is made per check.
    const int copies = company_.CheckCopies > 1 && company_.CopiesAsSets == 0 ? company_.CheckCopies : 1;
    // PAYEFT leads both sort orders, so rows of one payment kind stay together whichever way the
    // vendors are ordered. The order also decides which check gets which number.
    if (CheckSortOrder == 'A')
        PayQueue.sort({rt::ascending<&PayRow::PAYEFT>, rt::ascending<&PayRow::PAYVENDORNAME>});
    else
        PayQueue.sort({rt::ascending<&PayRow::PAYEFT>, rt::ascending<&PayRow::PAYVENDORID>});
    const bool voucherPass = PrintPass == "Vouchers";
    for (std::size_t at = 1; PayQueue.get(at); ++at) {
        if (!inPass(PayQueue)) continue;
        for (int copy = 1; copy <= copies; ++copy) {
            StubQueue.free();
            // FIRSTCHECK moves on with the last copy, so the copies share a number: from 1001,
            // three copies are all 1001 and the next check is 1002.
            const std::string digits = FIRSTCHECK.value().toText(0);
            (void)PayQueue.get(at);
            // The queue keeps the bare digits; the "EFT" prefix of the voucher pass goes into the
            // face and the payment rows.
            PayQueue.PAYCHECKNO = digits;
            (void)PayQueue.put();
            // A copy, so that later moves of the queue's buffer and the new PAYAMOUNT do not
            // change what this check is built from.
            const PayRow check = PayQueue;
            face_ = CheckFace{};
            lastLine_ = StubLine{};
            face_.checkNumber = (voucherPass ? "EFT" : "") + digits;
            face_.voucher = check.PAYEFT != 0;
            payeeOfRunCheck(check);
            // Kept because the stub and summary steps below may leave another vendor in the APV
            // buffer; accountLines needs the payee's record again.
            const APVENDORRecord payee = APV;

            APIP.CLEAR();
            // The payments belonging to this queue row are those whose Posted holds its PAYAPIPID.
            // The read starts at that key value and ends at the first row with a different one.
            APIP.Posted = uint32_t(check.PAYAPIPID);
            RequireRead(APIP.SET(APIP.key("KEYPOSTED"), APIP.key("KEYPOSTED")));
            while (RowRead(APIP.NEXT()) && APIP.Posted == uint32_t(check.PAYAPIPID)) {
                if (APIP.HandCheck == 1) continue;  // paid by hand already
                API.CLEAR();
                API.InvoiceID = APIP.InvoiceID;
                // Without the clear, a missing invoice would lend this payment the details of the
                // one read before it.
                if (API.GET(API.key("KEYINVOICEID"), stubInvoiceFields()) != 0) API.CLEAR();
                addPaymentToStub(digits);
                APIP.PaidDate = CHECKDATE;
                APIP.CheckingAccount = ACCOUNTFIELD;
                APIP.CheckNumber = face_.checkNumber;
                // A payment that cannot be stamped ends the build, so no row is written for a
                // check whose payment does not carry its number.
                if (APIP.PUT() != 0)
                    throw BuildStop("Check Printing Stopped", rt::CLIP(rt::ERROR()) + " Writing APInvPmt");
                if (API.LineItemCheckStub != 0) addDetailLines();
            }
            checkLastLine();

            fillTotals();
            (void)PayQueue.get(at);
            // The amount of the queue row is replaced by the net that the stub came to, the same
            // figure the words are made from.
            PayQueue.PAYAMOUNT = face_.net;
            (void)PayQueue.put();
            setAmountInWords(face_.net);
            // The stub type must be settled before queueStubOverflow, which takes the number of
            // lines the stub holds from it.
            if (SEPARATECHECKSBYSUB == 0) face_.stubType = "T";
            const uint32_t summary = summaryInvoice();
            // Leaves the summary's invoice in API, where addPostedSummary's arguments are read
            // below; nothing in between may read another invoice. A summary invoice of 0 skips the
            // step.
            const bool summaryRead = summary != 0 && summaryStrings(summary);
            APV.record() = payee;
            accountLines();
            if (summaryRead) addPostedSummary(check.PAYVENDORID, API.JobID.str(), API.CostCode.str());
            queueStubOverflow(PayQueue);
            if (copy == copies) FIRSTCHECK = FIRSTCHECK.value() + 1;
            insertCheckPrintRecord();
        }
    }
}

// Builds a check from invented values without reading a vendor, invoice or payment. It still
// passes through insertCheckPrintRecord, so it adds a print row and a history row like a real
// check.
void CheckPrintBuild::buildAlignmentSample() {
    StubQueue.free();
    face_ = CheckFace{};
    face_.checkNumber = "99999";
    face_.printName = "Vendor Name";
    face_.vendorLine = "(999) Vendor Name";
    face_.address = {"Vendor Address 1", "Vendor Address 2", "Vendor City, ST  99999-9999", ""};
    const rt::Decimal sample = rt::Decimal::fromText("99999.99");
    // Gives invoices 99991 to 99996, dated from yesterday back to six days ago.
    for (int i = 1; i <= 6; ++i) {
        StubLine& line = StubQueue;
        line = StubLine{};
        line.INVOICEID = uint32_t(99990 + i);
        line.INVOICENO = std::to_string(99990 + i);
        line.DATE = rt::TODAY() - i;
        line.DESCRIPTION = "Invoice Description";
        line.GROSS = sample;
        line.NOTPAID = sample;
        line.DISCOUNT = sample;
        line.NETAMOUNT = sample;
        StubQueue.add();
    }
    fillTotals();
    setAmountInWords(face_.net);
    face_.originalBudget = sample;
    face_.changeOrders = sample;
    face_.currentContract = sample;
    face_.costCodeDescription = "Cost Code (00000)";
    face_.jobString = "(00000) Job Name";
    face_.remainder = "REMAINDER";
    face_.stubType = "A";
    insertCheckPrintRecord();
}

// Builds one check from a GL group, with a stub line for each of its rows that has no check number
// of its own. A failed lookup does not stop it: the message is held back and returned once the row
// is written.
std::string CheckPrintBuild::buildInstantCheck() {
    GLTG.CLEAR();
    // A filter that is no valid group number becomes 0, and the lookup is then made for group 0.
    GLTG.GroupID = uint16_t(filterNumber(UINT16_MAX));
    std::string notice;
    if (GLTG.GET(GLTG.key("KEYGROUPID")) != 0) notice = rt::CLIP(rt::ERROR()) + " Getting Instant Check Record";
    StubQueue.free();
    face_ = CheckFace{};
    // Cut to the 15 characters that the face's check number holds.
    face_.checkNumber = rt::SUB(GLTG.CheckNo.str(), 1, 15);
    face_.printName = GLTG.PayeeName;
    // The first reference that is not 0 wins: with Reference1 at 0 and Reference2 at 45, the
    // vendor line starts with "(45) ". With none, the line is the payee name alone.
    const uint32_t reference = GLTG.Reference1 != 0   ? GLTG.Reference1
                               : GLTG.Reference2 != 0 ? GLTG.Reference2
                                                      : GLTG.Reference3;
    face_.vendorLine = reference != 0 ? "(" + std::to_string(reference) + ") " + GLTG.PayeeName.str()
                                      : GLTG.PayeeName.str();
    face_.address = {GLTG.Address1.str(), GLTG.Address2.str(), GLTG.Address3.str(), ""};
    face_.accountString = GLTG.AccountLine;
    face_.accountStringCheckFace = GLTG.AccountLine;
    GLTB.CLEAR();
    GLTB.GroupID = GLTG.GroupID;
    RequireRead(GLTB.SET(GLTB.key("KEYGROUPID"), GLTB.key("KEYGROUPID")));
    while (RowRead(GLTB.NEXT()) && GLTB.GroupID == GLTG.GroupID) {
        if (!GLTB.CheckNo.empty()) continue;
        StubLine& line = StubQueue;
        line = StubLine{};
        line.INVOICENO = "n/a";
        line.DATE = GLTB.TransDate;
        line.DESCRIPTION = GLTB.Description;
        line.NETAMOUNT = GLTB.Amount;
        StubQueue.add();
    }
    fillTotals();
    // insertCheckPrintRecord takes the date from this global, so it must be set before the row is
    // written. It keeps the group's date afterwards.
    CHECKDATE = GLTG.CheckDate;
    setAmountInWords(face_.net);
    insertCheckPrintRecord();
    return notice;
}

// Builds one check from a batch invoice. A missing invoice or vendor leaves a cleared record in
// the buffer, so a check is still composed, without details left from an earlier read.
void CheckPrintBuild::buildChecksFromBatch() {
    APIB.CLEAR();
    APIB.InvoiceID = filterNumber(UINT32_MAX);
    if (APIB.GET(APIB.key("KEYINVOICEID")) != 0) APIB.CLEAR();
    StubQueue.free();
    face_ = CheckFace{};
    // A global, and not set back here.
    INCLUDEJOBINFO = 1;
    face_.checkNumber = APIB.CheckNo;
    face_.vendorNumber = APIB.VendorID;
    APV.CLEAR();
    APV.VendorID = APIB.VendorID;
    if (APV.GET(APV.key("KEYVENDORID")) != 0) {
        APV.CLEAR();
        APV.VendorID = APIB.VendorID;
    }
    face_.printName = inNameOrder(APV.VendorName.str());
    face_.vendorLine = "(" + std::to_string(APIB.VendorID) + ") " + face_.printName.str();
    accountLines();
    // Comes after the vendor line on purpose: a remit-to address replaces the print name, while
    // the stub goes on naming the vendor itself.
    buildPayeeAddress(APIB.RemitToID, 0);
    addBatchInvoiceLines();
    fillTotals();
    // Must come before the insurance warning, which measures the certificate's expiry against this
    // date.
    CHECKDATE = APIB.PaidDate;
    insuranceWarnings(false);
    face_.remainder = "REMAINDER";
    if (APIB.Type == "S") {
        costCodeSummary(APIB.JobID.str(), APIB.CostCode.str());
        face_.paymentSummary = face_.net;
        face_.retainageSummary = APIB.Retention;
        // Both deductions share one summary column: 100.00 back-charged and a surcharge of 25.00
        // show as 125.00.
        face_.backchargeSummary = APIB.BackCharged.value() + APIB.WCSurchargeAmount.value();
        face_.jobID = APIB.JobID;
        addPostedSummary(APIB.VendorID, APIB.JobID.str(), APIB.CostCode.str());
    }
    setAmountInWords(face_.net);
    insertCheckPrintRecord();
}

}  // namespace vlmap::checkprint
