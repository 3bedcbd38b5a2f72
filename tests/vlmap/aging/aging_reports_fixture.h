#pragma once
// The aging reports' books: two vendors (one with workers' compensation on
// file) and five posted invoices in four ages: paid in part by two checks,
// held, a job invoice with a long number and a payment selected, paid in
// full, and a non-job invoice with an expired discount and a dispute (the
// held one and the last cross-referenced as a void pair). A
// report prints through the print server with its export and its PDF.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "aging_books.h"
#include "vlmap/frame/road/report_readback.h"
#include "runtime/report/page_dump.h"
#include "runtime/window/window.h"
#include "suite/data/globals_queues.h"
#include "support/golden_file.h"
#include "vlmap/aging/print_server.h"
#include "vlmap/frame/formats/format_file.h"
#include "vlmap/frame/pdf/pdf_tools.h"
#include "vlmap/frame/road/pdf_request.h"

namespace agingtest {

class AgingReports : public AgingBooks, public reporttest::ReportReadback {
protected:
    void SetUp() override;

    static uint32_t addFormat(const char* code, APLIMITSRecord f);
    // Prints the format through the server, previewed, its export written
    // to `exported` and its PDF made for the e-mail. Given `pages`, the
    // previewer must show as many, kept as text in `shownPages`.
    void print(uint32_t format, const std::string& exported, int pages = 0);
    // Each vendor's open amount net of retainage, by vendor name, and their
    // sum, as plain SQL over the books reads them ("750.00|460.00|1 210.00",
    // thousands grouped by a blank as the reports print them).
    std::string netDueBySql();
    // The export's rows against their golden file, golden/<name>.txt.
    static void expectExport(const std::string& file, const std::string& name);
    // One shape of a format of report `code`, printed (in GENERIC mode when
    // asked) with its export checked against golden/<report>-<shape>.txt
    // and its `pages` pages, as the previewer draws them, against
    // golden/<report>-<shape>.pages.txt; the export's file.
    std::string printShape(const char* code, const std::string& report, const std::string& shape,
                           const std::function<void(APLIMITSRecord&)>& how, bool generic = false, int pages = 1);

    std::vector<std::string> shownPages;
};


}  // namespace agingtest
