// Helpers of the engine's tests.

#include "runtime/report/report_fixture.h"

#include <gtest/gtest.h>

namespace vlmtest {

rt::ReportLayout layoutWith(std::vector<rt::ReportBand> bands) {
    rt::ReportLayout layout;
    layout.area = {1000, 2000, 6000, 8000};
    layout.font = {"Courier", 7.2, rt::kRegular, rt::kBlack};
    layout.bands = std::move(bands);
    return layout;
}

std::vector<rt::PageDrawing> pagesOf(rt::Report& report) {
    report.endPage();
    std::vector<rt::PageDrawing> pages;
    for (std::size_t k = 1; k <= report.pageQueue().records(); ++k) {
        EXPECT_TRUE(report.pageQueue().get(k));
        pages.push_back(rt::readPageFile(report.pageQueue().FILENAME));
    }
    return pages;
}

rt::PageDrawing printed(rt::Report& report, const std::vector<std::string>& bands) {
    for (const std::string& band : bands) report.print(band);
    auto pages = pagesOf(report);
    EXPECT_FALSE(pages.empty());
    return pages.empty() ? rt::PageDrawing{} : pages.front();
}

rt::PageText textRun(const rt::PageDrawing& page, const std::string& text) {
    for (const rt::PageText& t : itemsOf<rt::PageText>(page))
        if (t.text == text) return t;
    ADD_FAILURE() << "no text \"" << text << "\" on the page";
    return {};
}

bool shows(const rt::PageDrawing& page, const std::string& text) {
    for (const rt::PageText& t : itemsOf<rt::PageText>(page))
        if (t.text == text) return true;
    return false;
}

}  // namespace vlmtest
