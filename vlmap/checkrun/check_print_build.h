#pragma once
// The inside of the check-print builder CreateAPCPrint: one call's state and
// the routines that compose a check and write it as an APCPRINT row. Only
// the builder's own files include this header.
//
// The working values of one check (CheckFace) are composed from the payment
// rows, the batch invoice, the GL group or the sample values, with the stub
// lines in StubQueue, and become one row of the print file and its history
// copy. A calculation that does not add up, or a write that fails, stops the
// build (BuildStop), as a read that fails does (ReadFailure); CreateAPCPrint
// then reports the failure.

#include <array>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/text.h"
#include "suite/data/system_files.h"
#include "vlmap/checkrun/check_lists.h"
#include "vlmap/checkrun/run_globals.h"

namespace vlmap::checkprint {

// The builder's modes, as DECIMALVARIABLE hands them over.
enum Mode : int { RunChecks = 0, AlignmentSample = 1, GLGroupCheck = 2, BatchInvoiceCheck = 3 };

// Why the build stopped: the message shown, under its title.
struct BuildStop : std::runtime_error {
    BuildStop(std::string title, const std::string& text) : std::runtime_error(text), title(std::move(title)) {}
    std::string title;
};

// The bank block of the checking account and its MICR numbers.
struct BankBlock {
    std::array<rt::Text<50>, 4> lines;
    rt::Text<20> routing;
    rt::Text<20> account;
    bool found = false;  // a bank row (or the sample's) stands behind it
};

// The working values of the check being composed.
struct CheckFace {
    rt::Text<15> checkNumber;
    bool voucher = false;
    uint32_t vendorNumber = 0;
    rt::Text<80> printName;
    rt::Text<50> vendorLine;  // the stub's "(12) Acme" line
    std::array<rt::Text<50>, 4> address;
    rt::Text<120> words;
    rt::Text<40> accountString;
    rt::Text<40> accountStringCheckFace;
    rt::Text<60> expiration1;  // workers' compensation certificate
    rt::Text<60> expiration2;  // liability certificate
    rt::Text<1> stubType;      // "S", "T", "A" or blank
    rt::Dec<15, 2> totalGross;
    rt::Dec<15, 2> totalDiscBkchg;
    rt::Dec<15, 2> totalRetained;
    rt::Dec<15, 2> net;
    // The subcontract summary of a summary stub.
    rt::Text<50> costCodeDescription;
    rt::Text<10> jobID;
    rt::Text<24> jobRecordID;
    rt::Text<30> jobString;
    rt::Text<10> remainder;
    rt::Dec<15, 2> originalBudget;
    rt::Dec<15, 2> changeOrders;
    rt::Dec<15, 2> currentContract;
    rt::Dec<15, 2> paymentSummary;
    rt::Dec<15, 2> discountTakenSummary;
    rt::Dec<15, 2> retainageSummary;
    rt::Dec<15, 2> backchargeSummary;
    rt::Dec<15, 2> totalSummary;
    rt::Dec<15, 2> remainderAmount;
};

// A check number as the long form prints it: fewer than 6 characters are
// padded with "0" in front to 6 (1234 -> 001234, EFT12 -> 0EFT12).
std::string longCheckNumber(const std::string& number);
// The MICR line of a check: on-us, number, on-us, transit, routing, transit,
// account, on-us ("C001001C A123456780A9999999C").
std::string micrLine(const std::string& longNumber, const BankBlock& bank);
// The bank block of `account` from GLBANK, its blank lines closed up; not
// found: all blank.
BankBlock bankBlockOf(const std::string& account);
// The alignment sample's invented bank.
BankBlock sampleBankBlock();
// A vendor name stored "Smith; John" as it prints: "John Smith".
std::string inNameOrder(const std::string& name);
// Lines 1 to 4 with blank lines closed up, each step once and in order.
void closeBankLines(std::array<rt::Text<50>, 4>& lines);

// One call of CreateAPCPrint.
class CheckPrintBuild {
public:
    CheckPrintBuild(int mode, const SYSTEMSRecord& company, std::string language);

    void buildChecksFromPayments();  // mode 0, once over PayQueue
    void buildAlignmentSample();     // mode 1
    // Mode 2; the check is built from what the buffer holds when the group
    // is missing, and the answer is the message to show, after the pass.
    std::string buildInstantCheck();
    void buildChecksFromBatch();     // mode 3

private:
    // Payee block (check_print_payee.cpp).
    void payeeOfRunCheck(const PayRow& check);
    void buildPayeeAddress(uint32_t remitTo, uint32_t coPayee);
    void insuranceWarnings(bool liabilityToo);
    void accountLines();
    // Stub lines (check_print_stub.cpp).
    void addPaymentToStub(const std::string& checkNumber);
    void addTradeStubLine(StubLine& line);
    void addSubcontractStubLine(StubLine& line);
    rt::Decimal spreadNotApproved();
    void addDetailLines();
    void addBatchInvoiceLines();
    void checkLineAddsUp(const StubLine& line, const char* title, const std::string& text) const;
    void checkLastLine() const;
    void sortStub();
    void fillTotals();
    uint32_t summaryInvoice() const;
    // The summary's job and cost-code texts; false when the invoice is gone.
    // The invoice stays in the APINV buffer.
    bool summaryStrings(uint32_t invoice);
    void costCodeSummary(const std::string& job, const std::string& costCode);
    void addPostedSummary(uint32_t vendor, const std::string& job, const std::string& costCode);
    std::string jobDescription(const std::string& description, const std::string& job);
    // The row (check_print_row.cpp).
    void setAmountInWords(const rt::Decimal& amount);
    void queueStubOverflow(const PayRow& check);
    void insertCheckPrintRecord();

    int mode_;
    SYSTEMSRecord company_;
    std::string language_;
    BankBlock bank_;
    CheckFace face_;
    // Each run payment's share of its invoice's not-approved amount, by
    // invoice and payment row, for the length of the call.
    std::map<uint32_t, std::map<uint32_t, rt::Decimal>> notApproved_;
    StubLine lastLine_;  // the stub line added or stored last
};

}  // namespace vlmap::checkprint
