// The sample reports' pages, read back from their page files, against
// golden dumps and against what libwmf's wmf2svg draws from the same files.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "runtime/report/golden.h"
#include "runtime/report/outside_reader.h"
#include "runtime/report/page_dump.h"
#include "runtime/report/page_file.h"
#include "runtime/report/sample_reports.h"
#include "runtime/windows1252.h"
#include "support/temp_dir.h"

namespace {

using vlmtest::expectGolden;

// Keeps the variables of a sample report alive beside the report.
struct Samples {
    vlmtest::ListingVars listing;
    vlmtest::LabelVars labels;
    vlmtest::CheckVars checks;
    std::unique_ptr<rt::Report> report;

    rt::Report& run(const std::string& which) {
        if (which == "listing" || which == "listing-landscape") {
            report = std::make_unique<rt::Report>(vlmtest::listingLayout(listing));
            if (which == "listing-landscape") report->turnLandscape();
            vlmtest::printListing(*report, listing, which == "listing" ? 24 : 6, which == "listing");
        } else if (which == "labels") {
            report = std::make_unique<rt::Report>(vlmtest::labelLayout(labels));
            vlmtest::printLabels(*report, labels, 7);
        } else {
            report = std::make_unique<rt::Report>(vlmtest::checkLayout(checks));
            vlmtest::printChecks(*report, checks);
        }
        return *report;
    }
};

struct Case {
    const char* report;
    int pages;
};

const Case kCases[] = {{"listing", 2}, {"listing-landscape", 1}, {"labels", 1}, {"checks", 2}};

class ReportGoldenTest : public ::testing::TestWithParam<Case> {};

TEST_P(ReportGoldenTest, PagesMatchTheirGoldenDumps) {
    Samples samples;
    rt::Report& report = samples.run(GetParam().report);
    ASSERT_EQ(report.pagesWritten(), GetParam().pages);
    for (std::size_t page = 1; page <= report.pageQueue().records(); ++page) {
        ASSERT_TRUE(report.pageQueue().get(page));
        expectGolden(std::string(GetParam().report) + "-" + std::to_string(page) + ".txt",
                     rt::dumpPageFile(report.pageQueue().FILENAME));
    }
}

// wmf2svg places the SVG on its own scale; each axis is fitted (least
// squares) from our positions to its, and every text must then lie within
// a few thousandths of an inch of where our own reader puts it.
struct AxisFit {
    double scale = 1, offset = 0;
    static AxisFit of(const std::vector<double>& ours, const std::vector<double>& theirs) {
        const double n = static_cast<double>(ours.size());
        double sx = 0, sy = 0, sxx = 0, sxy = 0;
        for (std::size_t k = 0; k < ours.size(); ++k) {
            sx += ours[k];
            sy += theirs[k];
            sxx += ours[k] * ours[k];
            sxy += ours[k] * theirs[k];
        }
        const double scale = (n * sxy - sx * sy) / (n * sxx - sx * sx);
        return {scale, (sy - scale * sx) / n};
    }
    double ours(double theirs) const { return (theirs - offset) / scale; }
};

TEST_P(ReportGoldenTest, Wmf2svgDrawsTheSameTextWhereWeDo) {
    vlmtest::TempDir dir;
    Samples samples;
    rt::Report& report = samples.run(GetParam().report);
    for (std::size_t page = 1; page <= report.pageQueue().records(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        ASSERT_TRUE(report.pageQueue().get(page));
        const rt::PageDrawing drawing = rt::readPageFile(report.pageQueue().FILENAME);
        const auto chars = vlmtest::charsDrawnByWmf2svg(report.pageQueue().FILENAME, dir.file("page.svg"));

        // Our text runs in order, each as wmf2svg spells it (Windows-1252).
        struct Run {
            std::string text;
            int x, y;
            double svgX, svgY;
        };
        std::vector<Run> runs;
        std::size_t next = 0;
        for (const rt::PageItem& item : drawing.items) {
            const auto* t = std::get_if<rt::PageText>(&item);
            if (!t) continue;
            bool exact = true;
            const std::string fallback = rt::fromWindows1252(rt::toWindows1252(t->text, exact));
            std::string drawn;
            const std::size_t first = next;
            for (std::size_t n = t->advances.size(); n > 0 && next < chars.size(); --n) drawn += chars[next++].text;
            ASSERT_LT(first, chars.size()) << "wmf2svg drew nothing for " << t->text;
            EXPECT_EQ(drawn, fallback);
            runs.push_back({t->text, t->x, t->y, chars[first].x, chars[first].y});
        }
        EXPECT_EQ(next, chars.size()) << "wmf2svg drew text we did not write";
        ASSERT_GE(runs.size(), 3u);
        std::vector<double> ox, oy, tx, ty;
        for (const Run& r : runs) ox.push_back(r.x), oy.push_back(r.y), tx.push_back(r.svgX), ty.push_back(r.svgY);
        const AxisFit fx = AxisFit::of(ox, tx), fy = AxisFit::of(oy, ty);
        for (const Run& r : runs) {
            EXPECT_NEAR(fx.ours(r.svgX), r.x, 5) << r.text;
            EXPECT_NEAR(fy.ours(r.svgY), r.y, 5) << r.text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Report, ReportGoldenTest, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.report;
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
});

}  // namespace
