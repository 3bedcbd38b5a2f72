#pragma once
// The report side of the report-to-PDF benchmarks: a report run to its PDF, with the pages it wrote and how far the process's peak resident
// memory rose over the run.

#include <functional>
#include <string>

#include <benchmark/benchmark.h>
#define POINTERHOLDER_TRANSITION 4  // qpdf: std::shared_ptr only
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include "runtime/date.h"
#include "runtime/text.h"
#include "runtime/ui/scripted_user.h"
#include "runtime/window/user_port.h"
#include "suite/data/globals.h"
#include "support/memory.h"

namespace bench {

// The pages of the PDF file `pdf`, as qpdf reads them.
inline int pdfPages(const std::string& pdf) {
    QPDF read;
    read.processFile(pdf.c_str());
    return static_cast<int>(QPDFPageDocumentHelper(read).getAllPages().size());
}

// Runs `print` on format `format` at the clock `today`, once per iteration,
// under the scripted user's `steps`, which lead it to the PDF `pdf` (its name
// in the company's folder); counts the PDF's pages, the process's peak
// resident memory over the run (peak_MB) and how far it rose over what the
// process held at the start (peak_growth_MB).
inline void reportToPdf(benchmark::State& state, void (*print)(), const std::string& pdf, rt::Date today,
                        const std::function<void(rt::ScriptedUser&)>& steps, int format = 1) {
    rt::setClock([today] { return rt::ClockReading{today, 0}; });
    REPORTFILTER = std::to_string(format);
    const long before = statusKb("VmRSS");
    resetPeak();
    for (auto _ : state) {
        rt::ScriptedUser script;
        rt::ThreadUserPort port(script);
        steps(script);
        print();
        if (!script.finished()) state.SkipWithError("the report did not run to its PDF");
    }
    const long peak = statusKb("VmHWM");
    state.counters["peak_MB"] = double(peak) / 1024.0;
    state.counters["peak_growth_MB"] = double(peak - before) / 1024.0;
    const int pages = pdfPages(rt::CLIP(DATAPATH().str()) + "/" + pdf);
    state.counters["pages"] = pages;
    state.SetItemsProcessed(state.iterations() * pages);
    rt::setClock({});
}

}  // namespace bench
