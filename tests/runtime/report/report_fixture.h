#pragma once
// Small reports for the engine's tests, and their pages read back from the
// page files.

#include <variant>
#include <vector>

#include "runtime/report/page_file.h"
#include "runtime/report/report.h"

namespace vlmtest {

// Letter paper, the print area at (1000, 2000), 6000 x 8000, and Courier
// 7.2 points: every character 60 thousandths wide.
rt::ReportLayout layoutWith(std::vector<rt::ReportBand> bands);

// Ends the report's page and reads every page file back.
std::vector<rt::PageDrawing> pagesOf(rt::Report& report);

// Prints each band once, in order, and gives the first page.
rt::PageDrawing printed(rt::Report& report, const std::vector<std::string>& bands);

template <class T>
std::vector<T> itemsOf(const rt::PageDrawing& page) {
    std::vector<T> out;
    for (const rt::PageItem& item : page.items)
        if (const T* t = std::get_if<T>(&item)) out.push_back(*t);
    return out;
}

// The text run showing `text`; fails the test when there is none.
rt::PageText textRun(const rt::PageDrawing& page, const std::string& text);
bool shows(const rt::PageDrawing& page, const std::string& text);

}  // namespace vlmtest
