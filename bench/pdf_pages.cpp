// Page files to PDF: a 1,000-page dense report (60 lines of 8 columns a
// page) converted page file by page file, beside the same pages drawn
// straight with cairo into a PDF. Items per second are pages per second.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <cairo/cairo-pdf.h>
#include <cairo/cairo.h>

#include "kits/pdf/creator.h"
#include "kits/pdf/font_faces.h"
#include "metafile_builder.h"
#include "support/size.h"

namespace {

// Times two ways of turning the same report into a PDF. The page files are written as metafiles on
// the first call of pageFiles; one benchmark loads them into a single document and saves it to
// disk, the other draws the same cells and rules through cairo and throws the bytes away. Both
// take their text from cell and their positions from the same formulas, so a change to the layout
// has to be made in both.
const int kPages = bench::sized(1000, 10);
constexpr int kLines = 60, kColumns = 8;

// The text of one cell: vendor names, numbers and amounts.
std::string cell(int page, int line, int column) {
    static const char* const kWords[] = {"Acme Supply", "Invoice", "2026-12-14", "1,234.56", "Net 30", "Paid", "Open", "Check"};
    return column == 0 ? "V" + std::to_string(page * 100 + line) : kWords[(line + column) % 8];
}

// A folder of the run's own, removed when the program ends.
struct BenchFolder {
    std::filesystem::path path = std::filesystem::temp_directory_path() / "vlm-bench-pdf-pages";
    BenchFolder() { std::filesystem::create_directories(path); }
    ~BenchFolder() {
        std::error_code ignored;
        // The error_code overload reports a failed removal instead of throwing, which in a
        // destructor would end the program.
        std::filesystem::remove_all(path, ignored);
    }
};

// Page files of the report, written once.
const std::vector<std::string>& pageFiles() {
    // Declared before files so that the folder exists when the lambda writes into it. Both are
    // built once, on the first call, which the benchmark makes ahead of its timed loop.
    static const BenchFolder folderOwner;
    static const std::vector<std::string> files = [] {
        const auto& folder = folderOwner.path;
        std::vector<std::string> names;
        for (int page = 1; page <= kPages; ++page) {
            // At 0.072 points a unit, 8500 by 11000 is the 612 by 792 page used below; the font
            // size of 111 comes to about 8 points and the pen width of 5 to 0.36.
            pdftest::MetafileBuilder b(8500, 11000);
            b.font("Liberation Sans", -111).select(0).pen(0, 5, 0).select(1);
            for (int line = 0; line < kLines; ++line) {
                for (int column = 0; column < kColumns; ++column) {
                    const std::string text = cell(page, line, column);
                    b.text(500 + column * 950, 1000 + line * 160, text, std::vector<int>(text.size(), 62));
                }
                if (line % 5 == 4) b.line(500, 1040 + line * 160, 8000, 1040 + line * 160);
            }
            names.push_back((folder / ("page" + std::to_string(page) + ".wmf")).string());
            b.write(names.back());
        }
        return names;
    }();
    return files;
}

void BM_PageFilesToPdf(benchmark::State& state) {
    const auto& files = pageFiles();
    const std::string out = (std::filesystem::temp_directory_path() / "vlm-bench-pages.pdf").string();
    for (auto _ : state) {
        kits::pdf::Creator creator;
        for (const auto& file : files) {
            // A fresh list for each file makes at(0) the first image of this file; at throws if
            // loading left the list empty.
            std::vector<int> ids;
            creator.loadImages(file, ids);
            int page = 0;
            creator.addPage(612, 792, page);
            creator.placeImage(page, ids.at(0), 0, 792, 612, 792);
            creator.endPage(page);
            creator.releaseImages();
        }
        if (creator.write(out) != kits::pdf::kOk) state.SkipWithError("the PDF was not written");
    }
    state.SetItemsProcessed(state.iterations() * kPages);
    std::remove(out.c_str());
}
BENCHMARK(BM_PageFilesToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

cairo_status_t discard(void*, const unsigned char*, unsigned int) { return CAIRO_STATUS_SUCCESS; }

void BM_StraightCairo(benchmark::State& state) {
    for (auto _ : state) {
        cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(discard, nullptr, 612, 792);
        cairo_t* cr = cairo_create(surface);
        cairo_set_font_face(cr, kits::pdf::fontFace("Liberation Sans", false, false));
        cairo_set_font_size(cr, 8);
        for (int page = 1; page <= kPages; ++page) {
            for (int line = 0; line < kLines; ++line) {
                for (int column = 0; column < kColumns; ++column) {
                    // The first cell, at 500 and 1000 units, lands at 36 and 72 points.
                    cairo_move_to(cr, (500 + column * 950) * 0.072, (1000 + line * 160) * 0.072);
                    cairo_show_text(cr, cell(page, line, column).c_str());
                }
                if (line % 5 == 4) {
                    cairo_move_to(cr, 36, (1040 + line * 160) * 0.072);
                    cairo_line_to(cr, 576, (1040 + line * 160) * 0.072);
                    cairo_set_line_width(cr, 0.36);
                    cairo_stroke(cr);
                }
            }
            cairo_show_page(cr);
        }
        cairo_destroy(cr);
        // Finishing writes out what remains of the document, so that work is timed too.
        cairo_surface_finish(surface);
        cairo_surface_destroy(surface);
    }
    state.SetItemsProcessed(state.iterations() * kPages);
}
BENCHMARK(BM_StraightCairo)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
