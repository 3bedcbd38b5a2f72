// Import files as outside programs write them, and broken ones, previewed
// and imported into a company: every bad line ends in a finding with its
// line number, never in a wrapped number or a silent drop, and what is
// whole imports.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "batch_io_fixture.h"
#include "suite/data/system_files.h"
#include "vlmap/batches/import/import_preview.h"
#include "vlmap/batches/import/import_write.h"

namespace batchiotest {
namespace {

using namespace vlmap::batchio;

// A header line of the export layout (job-cost mode) for vendor `vendor`,
// invoice number `number`, total `total`, each field as given, joined by `sep`.
std::string header(const std::string& sep, const std::string& vendor, const std::string& number,
                   const std::string& date, const std::string& description, const std::string& total) {
    const std::vector<std::string> fields{"H", vendor, number, date, "", "T", description, "\"\"", "\"\"",
                                         "0", "0", "0", "", "0", "\"\"", total};
    std::string line;
    for (const std::string& field : fields) line += (line.empty() ? "" : sep) + field;
    return line + "\r\n";
}

std::string detail(const std::string& sep, const std::string& amount, const std::string& description) {
    const std::vector<std::string> fields{"D", "1", amount, amount, "\"\"", "\"\"", "\"\"", "\"\"", "\"5000\"",
                                         description};
    std::string line;
    for (const std::string& field : fields) line += (line.empty() ? "" : sep) + field;
    return line + "\r\n";
}

struct Case {
    std::string name;
    std::function<ImportSource(BatchIo&)> source;
    std::vector<std::string> findings;  // "line text"
    std::vector<std::string> imported;  // "invoice number|description|lines|total"
};

ImportSource exportLayout(BatchIo& company, const std::string& text, char format = 'C') {
    ImportSource source = BatchIo::builtInSource(company.writeFile("import.txt", text));
    source.format = format;
    return source;
}

// Header ids and detail ids in two files, comma separated.
ImportSource twoFiles(BatchIo& company, const std::string& headers, const std::string& details) {
    ImportSource source;
    source.fileType = 0;
    source.dateFormat = "MM/DD/YYYY";
    source.layout = "I00V00#00A00###I00A00G00";
    source.headerFile = company.writeFile("headers.txt", headers);
    source.detailFile = company.writeFile("details.txt", details);
    return source;
}

std::string manyLines(int count) {
    std::string lines;
    for (int n = 0; n < count; ++n) lines += "1,1,5000\n";
    return lines;
}

class ImportMalformed : public BatchIo, public ::testing::WithParamInterface<Case> {};

TEST_P(ImportMalformed, FindsWhatIsWrongAndImportsWhatIsWhole) {
    const Case& c = GetParam();
    ImportPreview preview = previewImport(c.source(*this), "Demo Co");
    std::vector<std::string> found;
    for (const ImportFinding& f : preview.findings)
        found.push_back(std::to_string(f.EQRECORD) + " " + f.EQDESCRIPTION.str());
    EXPECT_EQ(found, c.findings);
    ASSERT_TRUE(importIntoBatch(preview, APB).written);
    std::vector<std::string> imported;
    for (const APINVBRecord& invoice : invoicesOf(2))
        imported.push_back(invoice.InvoiceNo.str() + "|" + invoice.Description.str() + "|" +
                           std::to_string(linesOf(invoice.InvoiceID).size()) + "|" +
                           invoice.ApprovedAmount.value().toText());
    EXPECT_EQ(imported, c.imported);
}

const std::string kTab = "\t";

INSTANTIATE_TEST_SUITE_P(
    Files, ImportMalformed,
    ::testing::Values(
        // A spreadsheet's tab file quotes texts and dates, a quote inside doubled.
        Case{"SpreadsheetTabFile",
             [](BatchIo& c) {
                 return exportLayout(c,
                                     header(kTab, "12", "\"A1\"", "\"03/07/2026\"", "\"12\"\" pipe\"", "10") +
                                         detail(kTab, "10", "\"cut, threaded\""),
                                     'T');
             },
             {},
             {"A1|12\" pipe|1|10.00"}},
        Case{"ByteOrderMark",
             [](BatchIo& c) {
                 return exportLayout(c, "\xEF\xBB\xBF" + header(",", "12", "\"A1\"", "3/7/2026", "\"x\"", "10") +
                                            detail(",", "10", "\"y\""));
             },
             {},
             {"A1|x|1|10.00"}},
        Case{"IdsBeyondThirtyTwoBits",
             [](BatchIo& c) {
                 return twoFiles(c, "1,12,\"A1\",5\n4294967297,12,\"A2\",7\n", "1,5,5000\n4294967297,7,5000\n");
             },
             {"2 Bad number: 4294967297", "2 Bad number: 4294967297"},
             {"A1||1|5.00"}},
        Case{"NegativeVendor",
             [](BatchIo& c) {
                 return exportLayout(c, header(",", "-5", "\"A1\"", "3/7/2026", "\"x\"", "10") +
                                            detail(",", "10", "\"y\"") +
                                            header(",", "12", "\"A2\"", "3/7/2026", "\"z\"", "4"));
             },
             {"1 Bad number: -5", "2 Bad number: -5"},
             {"A2|z|0|4.00"}},
        Case{"SixtyFiveThousandFiveHundredThirtySixLines",
             [](BatchIo& c) { return twoFiles(c, "1,12,\"BIG\",1\n", manyLines(65536)); },
             {"0 Totals don't match on InvoiceID: 1"},
             {"BIG||65536|65536.00"}},
        // An invoice none of whose lines is taken is not imported: its lines
        // are listed, the one whose amount is no number too, and so is it.
        Case{"EveryLineOfAnInvoiceRefused",
             [](BatchIo& c) {
                 return twoFiles(c, "1,12,\"A1\",5\n2,12,\"A2\",7\n", "1,5,5000\n2,7,99999\n2,x,5000\n");
             },
             {"2 Bad Account#: 99999", "3 Bad number: x", "0 All lines refused on InvoiceID: 2"},
             {"A1||1|5.00"}},
        Case{"DetailBeforeTheFirstHeader",
             [](BatchIo& c) {
                 return exportLayout(c, detail(",", "3", "\"early\"") + detail(",", "4", "\"early\"") +
                                            header(",", "12", "\"A1\"", "3/7/2026", "\"x\"", "10") +
                                            detail(",", "10", "\"y\""));
             },
             {"1 Detail with no Invoice: 0", "2 Detail with no Invoice: 0"},
             {"A1|x|1|10.00"}},
        Case{"TextAfterAClosingQuote",
             [](BatchIo& c) {
                 return exportLayout(c, header(",", "12", "\"A2\"junk", "3/7/2026", "\"x\"", "10") +
                                            detail(",", "10", "\"y\""));
             },
             {"1 Text after closing quote in field 3"},
             {"A2|x|1|10.00"}}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
}  // namespace batchiotest
