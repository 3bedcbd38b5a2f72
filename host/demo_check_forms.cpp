/*
 * Puts the demo's checking accounts on file and writes sample check-print rows for a layout to
 * print. An account goes in as a chart row with its starting numbers, then as a bank row read back
 * later by account. The sample rows are built one at a time in the shared APCP buffer: the head is
 * filled first because it clears the buffer, then the amounts and invoice lines, and then the row
 * is added. All three rows take their bank block from the GLBK record that was read once
 * beforehand.
 */
#include "host/demo_check_forms.h"


#include "host/company.h"
#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/files.h"
#include "runtime/text.h"
#include "suite/data/check_files.h"
#include "suite/data/gl_files.h"
#include "suite/data/vendor_files.h"
#include "vlmap/frame/amount_in_words.h"
#include "vlmap/frame/company_paths.h"

namespace host {

namespace {

constexpr const char* kChecking = "1000";

// Clears the APCPRINT buffer and fills the head of a check: its number and
// date, the bank block and MICR line of `bank`, the payee `vendor`.
void fillCheckHead(const std::string& number, const GLBANKRecord& bank, const APVENDORRecord& vendor) {
    // The clear keeps one check's fields out of the next; without it the second invoice line of
    // check 1001 would still stand on check 1002.
    APCP.CLEAR();
    APCP.CheckNumber = number;
    // Short numbers are padded with zeros to six digits, so 1001 becomes 001001; a number of six
    // or more characters is kept as it is.
    APCP.LongCheckNumber = number.size() < 6 ? std::string(6 - number.size(), '0') + number : number;
    APCP.CheckDate = rt::TODAY();
    APCP.BankLine1 = bank.BankName.str();
    APCP.BankLine2 = bank.Address1.str();
    APCP.BankLine3 = rt::CLIP(bank.City.str()) + ", " + bank.State.str() + " " + bank.Zip.str();
    APCP.ABARouting = bank.ABARouting.str();
    APCP.BankAccount = bank.BankAccount.str();
    // Reads back the padded number, routing and account set just above, so it has to follow them.
    APCP.MICRLine = "C" + APCP.LongCheckNumber.str() + "C A" + APCP.ABARouting.str() + "A" + APCP.BankAccount.str() +
                    "C";
    APCP.VendorNumber = vendor.VendorID;
    APCP.VendorName = "(" + std::to_string(vendor.VendorID) + ") " + vendor.VendorName.str();
    APCP.VendorPrintName = vendor.VendorName.str();
    APCP.Address1 = vendor.Address.str();
    APCP.Address2 = rt::CLIP(vendor.City.str()) + ", " + vendor.State.str() + " " + vendor.Zip.str();
}

// Amounts come in as text so that cents such as 1647.80 stay exact decimals and never pass through
// binary floating point.
rt::Decimal money(const char* text) { return rt::Decimal::fromText(text); }

// The fields every row of the run shares: the bank block and MICR line of
// the checking account, the payee of a demo vendor.
void bankAndPayee(const std::string& number, uint32_t vendor) {
    APV.VendorID = vendor;
    // A vendor that is not on file still gets a check: the buffer is cleared and only the id put
    // back, which leaves the name and address blank.
    if (APV.GET(APV.key("KEYVENDORID")) != 0) {
        APV.CLEAR();
        APV.VendorID = vendor;
    }
    // GLBK must already hold the account's bank; writeDemoCheckRows reads it before the first
    // call.
    fillCheckHead(number, GLBK, APV);
}

// Treats the check as paying a single invoice: the totals and the first line all get the same
// value. A check with more lines must correct its first line after this call.
void amount(const char* value) {
    APCP.TotalNetAmount = APCP.TotalGross = APCP.NetAmount1 = APCP.Gross1 = money(value);
    APCP.AmountInWords = vlmap::AmountInWords(money(value), true);
}

// The rows of seedDemoCheckRows, its files open.
bool writeDemoCheckRows(const std::string& account) {
    // Whatever the file held is deleted first, so a later print finds just the sample rows.
    APCP.SET();
    while (APCP.NEXT() == 0) APCP.DELETE();
    GLBK.Account = account;
    // An account without a bank row ends the work here, with the print file already emptied.
    if (GLBK.GET(GLBK.key("KEYACCOUNT")) != 0) return false;
    const auto add = [] { return APCP.ADD() == 0; };
    bankAndPayee("1001", 1014);
    APCP.Type = "T";
    APCP.Invoice1 = "LB-4471";
    APCP.Description1 = "Framing lumber";
    APCP.Invoice2 = "LB-4480";
    APCP.Description2 = "Sheathing";
    APCP.Gross2 = APCP.NetAmount2 = money("412.50");
    amount("1647.80");
    // Replaces the full total that amount() put on the first line: 1235.30 here and 412.50 on the
    // second line make the 1647.80 of the check.
    APCP.Gross1 = APCP.NetAmount1 = money("1235.30");
    bool ok = add();
    bankAndPayee("1002", 1021);
    APCP.Type = "S";
    APCP.Invoice1 = "PAY-7";
    APCP.Description1 = "Progress billing 7";
    amount("4450.00");
    APCP.CostCodeDescription = "Sitework (02-200)";
    APCP.JobString = "(1001)  Riverside Clinic";
    APCP.OriginalBudget = money("60000.00");
    APCP.CurrentContract = money("60000.00");
    APCP.PaymentSummary = APCP.TotalSummary = money("35000.00");
    APCP.Remainder = "REMAINDER";
    // Typed in, not computed: the contract of 60000.00 less the 35000.00 summary. Change one and
    // the others must follow.
    APCP.RemainderAmount = money("25000.00");
    // After a failed add the later rows are not tried, and the rows already added stay.
    ok = ok && add();
    bankAndPayee("1003", 1007);
    APCP.Type = "T";
    APCP.Invoice1 = "CR-118";
    APCP.Description1 = "Credit memo applied";
    amount("0.00");
    return ok && add();
}

}  // namespace

bool seedDemoCheckRows(const std::string& account) {
    const std::initializer_list<rt::FileBase*> files{&APCP, &APV, &GLBK};
    const bool written = openAll(files) && writeDemoCheckRows(account);
    // The files are closed whether or not the rows were written.
    closeAll(files);
    return written;
}

void seedDemoCheckingAccount(const DemoCheckingAccount& a) {
    if (!openOrCreate(GLM) || !openOrCreate(GLBK)) return;
    // The chart of accounts may hold the account already, without the
    // numbers its checks and EFT vouchers start from: they are set there.
    GLM.Account = a.account;
    // A successful read leaves the existing row in the buffer, so the PUT below rewrites it with
    // its own description and other fields intact.
    const bool charted = GLM.GET(GLM.key("KEYACCOUNT")) == 0;
    if (!charted) {
        GLM.CLEAR();
        GLM.Account = a.account;
        GLM.Description = a.description;
    }
    // Only a zero counts as not set; an account already at check 1050 goes on from there.
    if (GLM.NextCheckNumber == 0) GLM.NextCheckNumber = 1001;
    if (GLM.NextVoucherNumber == 0) GLM.NextVoucherNumber = 5001;
    charted ? GLM.PUT() : GLM.ADD();
    GLBK.Account = a.account;
    // A bank row that exists is left wholly alone, its check format included.
    if (GLBK.GET(GLBK.key("KEYACCOUNT")) != 0) {
        GLBK.CLEAR();
        GLBK.Account = a.account;
        GLBK.BankName = a.bank;
        GLBK.Address1 = a.address;
        GLBK.City = a.city;
        GLBK.State = "IL";
        GLBK.Zip = a.zip;
        GLBK.ABARouting = a.routing;
        GLBK.BankAccount = a.bankAccount;
        GLBK.CheckFormat = a.format;
        GLBK.FormMakerFile = vlmap::storedPath(a.formMakerFile);
        GLBK.ADD();
    }
    GLM.CLOSE();
    GLBK.CLOSE();
}

void seedDemoCheckForms() {
    // Made up; 3x(1+4+7) + 7x(2+5+8) + (3+6+0) = 150 passes the check digit.
    seedDemoCheckingAccount({kChecking, "Operating Checking", "First Prairie Bank", "200 Main Street", "Springfield",
                             "62701", "123456780", "9999999", "Magnetic", ""});
}

}  // namespace host
