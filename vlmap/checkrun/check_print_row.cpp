// The print row of a check: bank block, long number and MICR line, amount in
// words, the overflow of its stub into the continuation list, and the row
// with its history copy.

#include <string>

#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "suite/data/check_files.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/misc/french_words.h"
#include "vlmap/checkforms/form_globals.h"
#include "vlmap/checkrun/check_print_build.h"
#include "vlmap/checkrun/printed_numbers.h"
#include "vlmap/checkrun/run_globals.h"
#include "vlmap/frame/amount_in_words.h"

namespace vlmap::checkprint {

namespace {

// The width of the face's words field; the cut counts characters.
constexpr std::size_t kWordsKept = 120;
constexpr const char* kVoucherHeading = "*** Non-Negotiable Electronic Funds Transfer Voucher For:";

// Stub slot n (1 to 17) of the row takes `line`.
void fillSlot(APCPRINTRecord& r, int n, const StubLine& line) {
    // The record has separately named fields for each stub line, and these tables make them
    // reachable by number. An entry's place is its slot, so the order must be kept, and n outside
    // 1 to 17 would read past the tables.
    rt::Text<30>* invoice[] = {&r.Invoice1,  &r.Invoice2,  &r.Invoice3,  &r.Invoice4,  &r.Invoice5,  &r.Invoice6,
                               &r.Invoice7,  &r.Invoice8,  &r.Invoice9,  &r.Invoice10, &r.Invoice11, &r.Invoice12,
                               &r.Invoice13, &r.Invoice14, &r.Invoice15, &r.Invoice16, &r.Invoice17};
    rt::Date* date[] = {&r.Date1,  &r.Date2,  &r.Date3,  &r.Date4,  &r.Date5,  &r.Date6,  &r.Date7,  &r.Date8,  &r.Date9,
                        &r.Date10, &r.Date11, &r.Date12, &r.Date13, &r.Date14, &r.Date15, &r.Date16, &r.Date17};
    rt::Text<60>* description[] = {&r.Description1,  &r.Description2,  &r.Description3,  &r.Description4,
                                   &r.Description5,  &r.Description6,  &r.Description7,  &r.Description8,
                                   &r.Description9,  &r.Description10, &r.Description11, &r.Description12,
                                   &r.Description13, &r.Description14, &r.Description15, &r.Description16,
                                   &r.Description17};
    rt::Dec<15, 2>* gross[] = {&r.Gross1,  &r.Gross2,  &r.Gross3,  &r.Gross4,  &r.Gross5,  &r.Gross6,
                               &r.Gross7,  &r.Gross8,  &r.Gross9,  &r.Gross10, &r.Gross11, &r.Gross12,
                               &r.Gross13, &r.Gross14, &r.Gross15, &r.Gross16, &r.Gross17};
    // Line 5's column is narrower than the others'.
    rt::Dec<15, 2>* discBkchg[] = {&r.DiscBkchg1,  &r.DiscBkchg2,  &r.DiscBkchg3,  &r.DiscBkchg4,  nullptr,
                                   &r.DiscBkchg6,  &r.DiscBkchg7,  &r.DiscBkchg8,  &r.DiscBkchg9,  &r.DiscBkchg10,
                                   &r.DiscBkchg11, &r.DiscBkchg12, &r.DiscBkchg13, &r.DiscBkchg14, &r.DiscBkchg15,
                                   &r.DiscBkchg16, &r.DiscBkchg17};
    rt::Dec<15, 2>* retained[] = {&r.Retained1,  &r.Retained2,  &r.Retained3,  &r.Retained4,  &r.Retained5,
                                  &r.Retained6,  &r.Retained7,  &r.Retained8,  &r.Retained9,  &r.Retained10,
                                  &r.Retained11, &r.Retained12, &r.Retained13, &r.Retained14, &r.Retained15,
                                  &r.Retained16, &r.Retained17};
    rt::Dec<15, 2>* net[] = {&r.NetAmount1,  &r.NetAmount2,  &r.NetAmount3,  &r.NetAmount4,  &r.NetAmount5,
                             &r.NetAmount6,  &r.NetAmount7,  &r.NetAmount8,  &r.NetAmount9,  &r.NetAmount10,
                             &r.NetAmount11, &r.NetAmount12, &r.NetAmount13, &r.NetAmount14, &r.NetAmount15,
                             &r.NetAmount16, &r.NetAmount17};
    const int i = n - 1;
    *invoice[i] = line.INVOICENO;
    *date[i] = line.DATE;
    *description[i] = line.DESCRIPTION;
    *gross[i] = line.GROSS;
    // Slot 5 has no entry because its field is of another type, which a pointer to rt::Dec<15, 2>
    // cannot address; it is assigned by name.
    if (discBkchg[i])
        *discBkchg[i] = line.NOTPAID;
    else
        r.DiscBkchg5 = line.NOTPAID;
    *retained[i] = line.DISCOUNT;
    *net[i] = line.NETAMOUNT;
}

// Turns a failed write into the stop that ends the build. The text given is appended to the error
// as it is, so it must start with a blank.
void stopOnWrite(const char* what) { throw BuildStop("Check Printing Stopped", rt::CLIP(rt::ERROR()) + what); }

}  // namespace

std::string longCheckNumber(const std::string& number) {
    std::string clipped = rt::CLIP(number);
    // Counted in characters, not bytes. A number of 6 or more is returned whole, never cut.
    const std::size_t length = rt::charCount(clipped);
    return length < 6 ? std::string(6 - length, '0') + clipped : clipped;
}

std::string micrLine(const std::string& longNumber, const BankBlock& bank) {
    // Without a bank there is no routing or account number, so the line is left out rather than
    // printed with holes in it.
    if (!bank.found) return "";
    return "C" + rt::CLIP(longNumber) + "C A" + bank.routing.str() + "A" + bank.account.str() + "C";
}

void closeBankLines(std::array<rt::Text<50>, 4>& lines) {
    for (std::size_t blank = 0; blank < 3; ++blank) {
        if (!lines[blank].empty()) continue;
        // The lines below the blank one move up by one place: "Bank", "", "Floor 2", "City"
        // becomes "Bank", "Floor 2", "City", "".
        for (std::size_t at = blank; at < 3; ++at) lines[at] = lines[at + 1];
        lines[3] = "";
    }
}

// The found flag carries the outcome of the lookup: an unknown account returns at once with blank
// lines, and micrLine then gives no MICR line.
BankBlock bankBlockOf(const std::string& account) {
    BankBlock bank;
    GLBK.CLEAR();
    GLBK.Account = account;
    if (GLBK.GET(GLBK.key("KEYACCOUNT")) != 0) return bank;
    bank.found = true;
    bank.lines = {GLBK.BankName.str(), GLBK.Address1.str(), GLBK.Address2.str(),
                  GLBK.City.empty() ? GLBK.State.str() + "  " + GLBK.Zip.str()
                                    : GLBK.City.str() + ", " + GLBK.State.str() + "  " + GLBK.Zip.str()};
    bank.routing = GLBK.ABARouting;
    bank.account = GLBK.BankAccount;
    closeBankLines(bank.lines);
    return bank;
}

BankBlock sampleBankBlock() {
    BankBlock bank;
    // Set so that micrLine composes a line for the sample too. The blank line is already last, so
    // nothing has to be closed up.
    bank.found = true;
    bank.lines = {"First Bogus Bank", "123 Testcheck Lane", "City, ST  99999", ""};
    bank.routing = "123456780";
    bank.account = "9999999";
    return bank;
}

// Writes the amount into the face in the builder's language. A language other than these two
// leaves the words blank.
void CheckPrintBuild::setAmountInWords(const rt::Decimal& amount) {
    if (language_ == "English") {
        // The second argument is true when CurrencyFormat is 0.
        face_.words = rt::cutChars(AmountInWords(amount, company_.CurrencyFormat == 0), kWordsKept);
    } else if (language_ == "French") {
        // The French words come back in REPORTFILTER; both globals are the
        // caller's again afterwards (DECIMALVARIABLE holds the mode).
        const rt::Dec<12, 2> mode = DECIMALVARIABLE;
        const std::string filter = REPORTFILTER.str();
        // The amount goes in through the global that otherwise carries the mode, which is why it
        // was saved above.
        DECIMALVARIABLE = amount;
        NUM2WORDSFRENCH();
        face_.words = rt::cutChars(REPORTFILTER.str(), kWordsKept);
        DECIMALVARIABLE = mode;
        // REPORTFILTER must survive because it also carries the record number that filterNumber
        // reads.
        REPORTFILTER = filter;
    } else {
        face_.words = "";
    }
}

// Hands on the stub lines the check has no room for. It needs the finished stub, the final stub
// type and the check number already stored in the payment row.
void CheckPrintBuild::queueStubOverflow(const PayRow& check) {
    const std::size_t capacity = face_.stubType == "S" ? SummaryStubLineCount : StubLineCount;
    bool first = true;
    for (std::size_t at = capacity + 1; StubQueue.get(at); ++at) {
        ContinuationLine& line = ContinuationQueue;
        // The queue's buffer is reused for each line, so it is blanked first; otherwise the check
        // number of the first line would repeat on the next ones.
        line = ContinuationLine{};
        // Marks where a check's lines begin: the number stands on the first overflow line alone.
        // The prefix is added here because PAYCHECKNO holds bare digits.
        if (first) line.CHECKNO = (check.PAYEFT != 0 ? "EFT" : "") + check.PAYCHECKNO.str();
        first = false;
        line.TYPE = check.PAYEFT != 0 ? "Voucher" : "Check";
        line.VENDOR = check.PAYVENDORID;
        line.INVOICENO = StubQueue.INVOICENO;
        line.DATE = StubQueue.DATE;
        line.DESCRIPTION = StubQueue.DESCRIPTION;
        line.GOSS = StubQueue.GROSS;
        line.NOTPAID = StubQueue.NOTPAID;
        line.DISCOUNT = StubQueue.DISCOUNT;
        line.NETAMOUNT = StubQueue.NETAMOUNT;
        ContinuationQueue.add();
    }
}

// The common last step of the four modes. It composes nothing new but the long number and the MICR
// line, so totals, words and CHECKDATE must be ready when it is called, and StubQueue must still
// hold this check's lines.
void CheckPrintBuild::insertCheckPrintRecord() {
    APCP.CLEAR();
    // r is the file's own buffer, so what is set through it is what ADD writes.
    APCPRINTRecord& r = APCP;
    r.Type = face_.stubType;
    r.CheckNumber = face_.checkNumber;
    // Made from the number with its "EFT" prefix, if it has one. The MICR line below reads the
    // result from the row, so this must come first.
    r.LongCheckNumber = longCheckNumber(face_.checkNumber.str());
    r.BankLine1 = bank_.lines[0];
    r.BankLine2 = bank_.lines[1];
    r.BankLine3 = bank_.lines[2];
    r.BankLine4 = bank_.lines[3];
    r.ABARouting = bank_.routing;
    r.BankAccount = bank_.account;
    r.MICRLine = micrLine(r.LongCheckNumber.str(), bank_);
    r.CheckDate = CHECKDATE;
    r.TotalNetAmount = face_.net;
    r.TotalGross = face_.totalGross;
    r.TotalDiscountBackcharge = face_.totalDiscBkchg;
    r.TotalRetained = face_.totalRetained;
    r.VendorNumber = face_.vendorNumber;
    r.VendorName = face_.vendorLine;
    r.VendorPrintName = face_.printName;
    r.Address1 = face_.address[0];
    r.Address2 = face_.address[1];
    r.Address3 = face_.address[2];
    r.Address4 = face_.address[3];
    r.AccountString = face_.accountString;
    r.AccountStringCheckFace = face_.accountStringCheckFace;
    // On a voucher the heading takes the place of the words, so that the payee's copy cannot pass
    // for a check.
    r.AmountInWords = face_.voucher ? std::string(kVoucherHeading) : face_.words.str();
    r.CostCodeDescription = face_.costCodeDescription;
    r.JobID = face_.jobID;
    r.JobRecordID = face_.jobRecordID;
    r.JobString = face_.jobString;
    r.Expiration1 = face_.expiration1;
    r.Expiration2 = face_.expiration2;
    r.OriginalBudget = face_.originalBudget;
    r.ChangeOrders = face_.changeOrders;
    r.CurrentContract = face_.currentContract;
    r.PaymentSummary = face_.paymentSummary;
    r.DiscountTakenSummary = face_.discountTakenSummary;
    r.RetainageSummary = face_.retainageSummary;
    r.BackchargeSummary = face_.backchargeSummary;
    r.TotalSummary = face_.totalSummary;
    r.Remainder = face_.remainder;
    r.RemainderAmount = face_.remainderAmount;
    // Stops at the last stub line or at the record's 17 slots, whichever comes first; unused slots
    // stay as the clear left them.
    for (int n = 1; n <= 17 && StubQueue.get(std::size_t(n)); ++n) fillSlot(r, n, StubQueue);
    // The print row goes in before its history copy, and a failure here stops the build before any
    // history is written.
    if (APCP.ADD() != 0) stopOnWrite(" Inserting APCPrint");
    // A run's face goes on record once its form starts printing.
    if (mode_ == RunChecks) NotePrintedFace(PrintPass == "Vouchers" && BlankVoucherFlag == "EFT");

    APCH.CLEAR();
    APCHISTRecord& h = APCH;
    // Copies the fields that both records share through their common part in one step. Fields
    // outside that part are named one by one below, so a new one that history should keep needs
    // its own line.
    static_cast<CheckFaceFields&>(h) = r;
    h.Spare1 = r.Spare1;
    h.CheckNumber = r.CheckNumber;
    h.LongCheckNumber = r.LongCheckNumber;
    h.CheckDate = r.CheckDate;
    h.Spare2 = r.Spare2;
    h.BankLine1 = r.BankLine1;
    // A failure here also stops the build, although the print row has been added by then.
    if (APCH.ADD() != 0) stopOnWrite(" Inserting APCHist");
}

}  // namespace vlmap::checkprint
