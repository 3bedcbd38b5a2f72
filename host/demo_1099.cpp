/*
 * Seeds books with vendors to be reported on 1099 forms, then works the 1099 windows over them
 * with text scripts. Seeding runs in order, company settings, vendors with paid invoices, then
 * instant checks, and a failure there ends the run with 1. Each window runs through runScript,
 * whose nonzero code is handed straight back. Data passes through shared file records and globals
 * such as APV, APH and GLO rather than arguments, and the results are read back from the PDFs and
 * the electronic file.
 */
#include "host/demo_1099.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "classlib/requests.h"
#include "host/company.h"
#include "host/demo_books.h"
#include "host/demo_report_pdf.h"
#include "host/run.h"
#include "host/script.h"
#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/files.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "suite/books/books.h"
#include "suite/data/access.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/payroll_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "suite/misc/journal.h"
#include "vlmap/tax1099/print_1099_setup.h"
#include "vlmap/tax1099/preview_1099.h"

namespace host {

namespace {

constexpr const char* kWindow = "1099 Printing Options";
constexpr const char* kInstantCheckCash = "1020";
// Has to be the id of the kVendors row with box 99. That row's paid amount matches what the
// preview script types: 2000.00 + 3000.00 = 5000.00.
constexpr std::uint32_t kSpreadVendor = 3003;

struct Vendor1099 {
    std::uint32_t id;
    const char* name;
    const char* dba;  // "" none
    std::uint8_t form;
    std::uint8_t box;
    const char* federalID;
    const char* zip;
    const char* paid;  // by hand check this year
};
constexpr Vendor1099 kVendors[] = {
    {3001, "Prairie Electric", "Sparks & Sons", 1, 7, "36-1112223", "62702", "4800.00"},
    {3002, "Smith;John", "", 1, 7, "123-45-6789", "62523-1234", "1250.00"},
    {3003, "Lakeside Engineering", "", 1, 99, "36-4445556", "61602-1200", "5000.00"},
    {3004, "First Prairie Bank", "", 2, 1, "37-7778889", "62701", "900.00"},
    {3005, "Quick Haul", "", 1, 7, "36-9990001", "62704", "450.00"},
};

// Instant checks written in the general journal: {vendor, check, amount}.
struct InstantCheck {
    std::uint32_t vendor;
    const char* check;
    const char* amount;
};
// These come on top of the hand checks: vendor 3002 is paid 1250.00 + 300.00 = 1550.00, vendor
// 3001 4800.00 + 200.00 = 5000.00.
constexpr InstantCheck kInstantChecks[] = {{3002, "G1001", "300.00"}, {3001, "G1002", "200.00"}};

int taxYear() { return rt::YEAR(rt::TODAY()); }

// The company's federal tax id and telephone, its state's payroll tax id,
// and the cash account of the general journal's instant checks.
bool seedCompany() {
    if (!openAll({&SYS, &PRS, &GLM})) return false;
    SYS.SET();
    // SET without a key goes to the start of the file, so NEXT reads the first company record.
    // When there is none, written stays false and the later writes are skipped.
    bool written = SYS.NEXT() == 0;
    if (written) {
        SYS.FEDTAXID = "37-1234567";
        SYS.PHONE = "(217) 555-0100";
        written = SYS.PUT() == 0;
    }
    PRS.CLEAR();
    PRS.StateID = "IL";
    // The lookup chooses between PUT and ADD: a state already on file keeps its other fields and
    // gets this tax id, a missing one is added.
    const bool payrollState = PRS.GET(PRS.key("KEYSTATEID")) == 0;
    PRS.TaxID = "IL-0456789";
    written = written && (payrollState ? PRS.PUT() : PRS.ADD()) == 0;
    GLM.CLEAR();
    GLM.Account = kInstantCheckCash;
    // An account already on file is left as it is. After a failed lookup the record is cleared
    // again, so the new account starts from empty fields.
    if (GLM.GET(GLM.key("KEYACCOUNT")) != 0) {
        GLM.CLEAR();
        GLM.Account = kInstantCheckCash;
        GLM.Description = "General checking";
        GLM.AccountType = "A";
        written = written && GLM.ADD() == 0;
    }
    if (!written) std::fprintf(stderr, "the 1099 company settings could not be written: %s\n", rt::ERROR().c_str());
    closeAll({&GLM, &PRS, &SYS});
    return written;
}

// The 1099 vendors, each paid for an invoice by hand check this year.
bool payVendors() {
    if (!openAll({&APV})) return false;
    for (const Vendor1099& v : kVendors) {
        APV.CLEAR();
        APV.VendorID = v.id;
        APV.VendorName = v.name;
        APV.DBA = *v.dba ? 1 : 0;
        APV.DBAName = v.dba;
        APV.Address = std::to_string(v.id % 100 * 12) + " Prairie Road";
        APV.City = "Springfield";
        APV.State = "IL";
        APV.Zip = v.zip;
        APV.Print1099 = v.form;
        APV.Print1099Box = v.box;
        APV.FederalID = v.federalID;
        APV.Active = 1;
        APV.DefaultAccount = "5900";
        if (APV.ADD() != 0) std::fprintf(stderr, "the vendor %s could not be added: %s\n", v.name, rt::ERROR().c_str());
    }
    closeAll({&APV});
    std::vector<books::Invoice> invoices;
    int day = 40;
    for (const Vendor1099& v : kVendors) {
        // day drops by 5 before each use, so the invoices fall 35, 30, 25, 20 and 15 days back in
        // table order. Invoice date, due date and check date are the same.
        const rt::Date date = daysBack(day -= 5);
        invoices.push_back({.vendor = v.id, .number = "T99-" + std::to_string(v.id), .date = date, .due = date,
                            .amount = v.paid, .description = v.form == 2 ? "Interest" : "Services",
                            .lines = {{.amount = v.paid, .account = "5900"}},
                            .paidBy = books::HandCheck{"7" + std::to_string(v.id), date, "1000"}});
    }
    try {
        books::postInvoices(92, invoices);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "the 1099 vendors' invoices could not be posted: %s\n", e.what());
        return false;
    }
    return true;
}

// Two instant checks of the general journal, paid from the general
// checking account: the credit names the vendor paid.
bool writeInstantChecks() {
    const rt::Date date = daysBack(3);
    const std::uint16_t period = demoPeriod(date);
    uint32_t journalNo = 0;
    try {
        suite::Journal journal;
        for (const InstantCheck& c : kInstantChecks) {
            const rt::Decimal amount = rt::Decimal::fromText(c.amount);
            std::string name;
            for (const Vendor1099& v : kVendors)
                if (v.id == c.vendor) name = v.name;
            // Each check is a balanced entry, debit 5900 and credit 1020, with vendor and check
            // number on both lines. Periods count from 1 and the list from 0, so period 3 takes
            // the label at index 2. Both checks share one journal, and a post that throws skips
            // the commit.
            journal.post({.what = std::string("instant check ") + c.check,
                          .period = period,
                          .label = demoPeriods().at(period - 1).label,
                          .lines = {{.account = "5900", .debit = true, .amount = amount, .date = date,
                                     .vendor = c.vendor, .checkNo = c.check, .description = "Site services"},
                                    {.account = kInstantCheckCash, .debit = false, .amount = amount, .date = date,
                                     .vendor = c.vendor, .checkNo = c.check,
                                     .description = "Instant Check to " + name}}});
        }
        // Copied to a variable outside the try block, because the journal object ends with the
        // block and the scan below finds its rows by this number.
        journalNo = journal.number();
        journal.commit();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "the instant checks could not be posted: %s\n", e.what());
        return false;
    }
    // They were written in the general journal.
    if (!openAll({&GLT})) return false;
    GLT.SET();
    while (GLT.NEXT() == 0)
        if (GLT.JournalNo.value() == rt::Decimal(static_cast<long long>(journalNo))) {
            GLT.Source = "G/J";
            GLT.PUT();
        }
    closeAll({&GLT});
    return true;
}

// The box-99 vendor's year spread by hand over boxes 1 and 7 in its
// 1099-MISC preview, opened as the vendor form opens it on the history
// row; the vendor form then keeps the vendor's box.
void previewSpreadVendor() {
    Access.APVENDOR.Open();
    Access.APHIST.Open();
    APV.CLEAR();
    APV.VendorID = kSpreadVendor;
    APH.CLEAR();
    APH.VendorID = kSpreadVendor;
    APH.Year = static_cast<std::uint16_t>(taxYear());
    // Both rows must be found before the preview opens, since Preview1099Misc takes no arguments
    // and works through the shared records. The request goes in by GLOBALREQUEST and the outcome
    // comes back in GLOBALRESPONSE; the vendor is updated only when the preview was completed.
    if (Access.APVENDOR.TryFetch(APV.key("KEYVENDORID")) == 0 &&
        Access.APHIST.TryFetch(APH.key("KEYVENDORYEAR")) == 0) {
        GLOBALREQUEST = cl::ChangeRecord;
        Preview1099Misc();
        if (GLOBALRESPONSE == cl::RequestCompleted) Access.APVENDOR.TryUpdate();
    }
    Access.APHIST.Close();
    Access.APVENDOR.Close();
}

// Prints the script before running it, so the output shows which steps were asked for when a run
// stops early. Answers 0 when the script ran to its end.
int runScript(const Procedure& procedure, const std::string& what, const std::string& text,
              const std::vector<std::string>& commandLine) {
    std::printf("\n%s under the script:\n%s\n", what.c_str(), text.c_str());
    Script script;
    readScript(text, script);
    const int code = runUnder(procedure, script, commandLine);
    if (code != 0) std::fprintf(stderr, "%s did not run to its end\n", what.c_str());
    return code;
}

// The records of the file by type, and each payer's control totals that
// are not zero, by amount code.
void printFileSummary(const std::string& file) {
    std::ifstream in(rt::mapPath(file), std::ios::binary);
    std::map<char, int> records;
    std::string line, returnType;
    const char* const codes = "123456789ABCDEFG";
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        ++records[line[0]];
        // The first character of a line is its record type. The type of return stands in the A
        // record alone, so it is remembered here to label the C records that follow.
        if (line[0] == 'A') returnType = line.substr(25, 2);
        // Sixteen totals of 18 characters start at offset 15 and end at 15 + 16 * 18 = 303, so a
        // shorter C record is counted but its totals are not read.
        if (line[0] != 'C' || line.size() < 303) continue;
        std::printf("  C (type of return %s): %d payee(s);", rt::CLIP(returnType).c_str(),
                    std::atoi(line.substr(1, 8).c_str()));
        for (int k = 0; k < 16; ++k) {
            // Amounts are whole cents without a decimal point. For k = 6 the field starts at 15 +
            // 108 = 123 and belongs to code 7; the digits 480000 print as 4800.00.
            const long long cents = std::atoll(line.substr(15 + 18 * k, 18).c_str());
            if (cents != 0) std::printf(" %c %lld.%02lld", codes[k], cents / 100, cents % 100);
        }
        std::printf("\n");
    }
    std::printf("  records:");
    for (const auto& [type, count] : records) std::printf(" %c %d", type, count);
    std::printf("\n");
}

}  // namespace

int run1099Demo(const std::vector<std::string>& commandLine) {
    if (!seedCompany() || !payVendors() || !writeInstantChecks()) return 1;
    // The demo runs unattended: it prints the file instead of showing it.
    setenv("VLM_TEXT_VIEWER", "true", 0);
    const std::string year = std::to_string(taxYear());
    const Procedure setup{"Print1099Setup", Print1099Setup, 0, "the 1099 window"};
    const std::string open = std::string("window \"") + kWindow + "\"\ntype ?MOD:Year " + year + "\n";
    if (const int code = runScript(setup, "The 1099 window recalculates the year",
                                   open + "press ?Recalc\nanswer 1 \"This program will recalculate\"\n"
                                          "answer 1 \"Figures have been recalculated.\"\npress ?Close\n",
                                   commandLine))
        return code;
    const Procedure preview{"Preview1099Misc", previewSpreadVendor, 0, "the 1099-MISC preview"};
    // The preview is a run of its own between the recalculation and the printing, so the spread is
    // entered before the forms are made.
    if (const int code = runScript(preview, "The 1099-MISC preview spreads Lakeside Engineering's year",
                                   "window \"Previewing 1099-MISC\"\npress ?CustomAllocation:Radio2\n"
                                   "type ?APH:Box1 2000.00\ntype ?APH:Box7 3000.00\npress ?OK\n",
                                   commandLine))
        return code;
    // The forms go through the previewer into their PDFs.
    const std::uint8_t previewSwitch = GLO.PRINTPREVIEW;
    // toPdf's script waits for the Print Preview window, so the preview switch must be on for this
    // run; the earlier value is put back afterwards.
    GLO.PRINTPREVIEW = 1;
    const std::string file = "irstax" + year + ".txt";
    const std::string folder = rt::CLIP(DATAPATH().str());
    // A form run through the previewer's "Generate PDF File" into `pdf`.
    const auto toPdf = [](const std::string& pdf, const std::string& load = "") {
        // One report's part of the script, in the order its windows appear: load, when given,
        // answers a question raised while the report is generated, the preview is asked for a PDF
        // and closed, then the file name is supplied and the offer to view it answered.
        return "window \"Generating Report\"\n" + load + "window \"Print Preview\"\npress ?Extra:2\npress ?Close\n" +
               "file \"" + pdf + "\"\nanswer 2 \"View PDF?\"\nwindow \"Generating PDF\"\n";
    };
    const std::string loadForms = "answer 1 \"Load\"\n";
    // The 1096 asks its load question ahead of the report window, so the answer stands before its
    // toPdf call and no load text is passed. The electronic file is generated in the same run,
    // once the forms are done.
    if (const int code = runScript(
            setup, "The 1099 window prints the forms of every vendor and writes the electronic file",
            open + "press ?TagAll\npress ?APL:Overpayments:Radio2\nchoose ?Sheet1 2\npress ?APL:PayStatusPaid\n"
                   "press ?Print\n" + toPdf(folder + "/1099 MISC.pdf", loadForms) +
                   toPdf(folder + "/1099 INT.pdf", loadForms) +
                   "answer 1 \"Load 1096\"\n" + toPdf(folder + "/1096.pdf") + "window \"" + kWindow + "\"\n"
                   "press ?Electronic\nwindow \"Electronic 1099\"\ntype ?TaxYear " + year +
                   "\ntype ?TransmitterCode DEMO1\npress ?Generate\nwindow \"Generating 1099\"\n"
                   "answer 1 \"Magnetic Media Reporting is now complete.\"\nwindow \"Electronic 1099\"\n"
                   "press ?Cancel\nwindow \"" + kWindow + "\"\npress ?Close\n",
            commandLine))
        return code;
    GLO.PRINTPREVIEW = previewSwitch;
    for (const char* pdf : {"1099 MISC.pdf", "1099 INT.pdf", "1096.pdf"})
        std::printf("  %s: %d page(s)\n", pdf, PdfPages(folder + "/" + pdf));
    std::printf("  %s:\n", file.c_str());
    printFileSummary(folder + "/" + file);
    return 0;
}

}  // namespace host
