#pragma once
// A layout made ready to print: its bands as an rt::ReportLayout whose fields
// and totals evaluate their expressions in the filter language over the bound
// names, and the band order of a run (report header, group headers and
// footers on their breaks, details, summary).
//
// Totals: report and group totals count a row before its detail bands print,
// so a detail band shows the running total; a group's totals start again
// after its footer. Page totals count a row once its detail bands have
// printed and start again on every new page, so a page footer totals the rows
// of its own page.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kits/formmaker/form_layout.h"
#include "runtime/report/report.h"
#include "runtime/store/filter.h"

namespace kits::formmaker {

struct Accumulator;
class CRuntimeReport;

class FormPrint {
public:
    // Compiles every expression against the names `names` and the thread's
    // binds, and loads the images (names taken from `layoutFolder`, opened
    // only inside `folders`). Throws LayoutError naming `file` and the line.
    // `hooks` is told of images, bands, objects and printed texts; it
    // outlives the print.
    FormPrint(const FormLayout& layout, const std::string& file, const std::string& layoutFolder,
              const std::vector<std::string>& folders, CRuntimeReport& hooks, const rt::FilterNames* names = nullptr);
    ~FormPrint();
    FormPrint(const FormPrint&) = delete;
    FormPrint& operator=(const FormPrint&) = delete;

    const rt::ReportLayout& reportLayout() const { return layout_; }

    // Prints the bands of one row, its values live. Before a group footer
    // `previous` puts the last row's values back, and `current` this row's.
    void row(rt::Report& report, const std::function<void()>& previous, const std::function<void()>& current);
    // After the last row (its values live): the open group footers and the summary.
    void finish(rt::Report& report);

private:
    struct Group {
        std::shared_ptr<rt::Filter> breakOn;
        std::vector<std::string> headers, footers;
        rt::FilterValue last;
    };
    void printBand(rt::Report& report, const std::string& band);
    void printBands(rt::Report& report, const std::vector<std::string>& bands);
    void footersFrom(rt::Report& report, std::size_t level);
    void count(bool pageTotals);

    CRuntimeReport& hooks_;
    std::vector<FormBand> bands_;  // the layout's bands; band "bandN" is bands_[N - 1]
    rt::ReportLayout layout_;
    std::vector<std::string> reportHeaders_, summaries_, details_;
    std::vector<std::string> breaksAfter_;  // detail bands that end their page
    int totalsPage_ = 0;                     // pages written when the page totals last started
    std::vector<Group> groups_;
    std::vector<std::shared_ptr<Accumulator>> totals_;
    bool started_ = false;
};

}  // namespace kits::formmaker
