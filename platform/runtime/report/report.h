#pragma once
// A report run: a structure opened for printing, the run-time changes a
// procedure makes to it, and the bands it prints into pages.
//
//     rt::Report report(checkRegisterLayout(vars));
//     report.turnLandscape();                 // before printing
//     report.hide("GrossHead");
//     vars.TotalCheck = ...;
//     report.print("CHECKDETAIL");            // values are read now
//     report.endPage();                       // the last page's file is written
//     for (auto& row : report.pageQueue()) ... // one page file per page
//
// Bands print down the print area; a band that does not fit below the last
// one starts a new page, which gets the page header when it starts and the
// page footer when it ends. A fixed band prints at its own place on the
// page and leaves the next band's place as it was. Every finished page becomes a page file
// (page_file.h) whose name joins the page queue. Controls and bands are
// named by their use names and band names; an unknown name throws
// ReportError.
//
// A report belongs to the thread that prints it. Its page files are deleted
// (and the pages it keeps in memory forgotten) by deletePageFiles() and when
// the report is destroyed.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/report/band_painter.h"
#include "runtime/report/layout.h"
#include "runtime/report/page_files.h"

namespace rt {

class Report {
public:
    // Throws ReportError for two bands or two controls of one name, or a
    // control naming a group that does not exist.
    explicit Report(ReportLayout layout);

    // ---- run-time changes ------------------------------------------------
    void hide(std::string_view use);  // a group hides its controls too
    void unhide(std::string_view use);
    void setPosition(std::string_view use, int x, int y);
    void setWidth(std::string_view use, int width);
    void setHeight(std::string_view use, int height);
    void setPicture(std::string_view use, std::string_view picture);  // "" for none
    void setBandHeight(std::string_view band, int height);
    void setBackground(std::string_view band, Colour colour);  // kNoColour for none
    void turnLandscape();                                      // see rt::turnLandscape
    void setTitle(std::string title) { layout_.title = std::move(title); }
    void setCopies(int copies) { layout_.copies = copies; }
    void setCollate(bool collate) { layout_.collate = collate; }

    const ReportLayout& layout() const { return layout_; }
    const ReportControl& control(std::string_view use) const;
    const ReportBand& band(std::string_view name) const;

    // ---- printing ------------------------------------------------------
    void print(std::string_view band);
    // Finishes the page being printed, if any: its footer, its file, its row
    // in the page queue. The next band starts a new page.
    void endPage();
    int pagesWritten() const { return static_cast<int>(pages_.records()); }
    // The page being printed; when none is (a page break has just ended one),
    // the last page written. 0 before the first band.
    int currentPage() const { return pagesWritten() + (page_ ? 1 : 0); }
    PreviewPageQueue& pageQueue() { return pages_; }

    // Names the files of the pages written from now on.
    void setPageFileNamer(PageFileNamer namer) { files_.setNamer(std::move(namer)); }
    // Keeps the pages written from now on under their names (in memory up to
    // `memoryBudget` bytes, past it in a spill file of the run's own), for a
    // run whose pages are read only through rt::pageBytes (the previewer,
    // the printer and the PDF writer read them so).
    void keepPagesInMemory(std::size_t memoryBudget = PageFileStore::kMemoryBudget) {
        files_.holdInMemory(memoryBudget);
    }
    void deletePageFiles() { files_.deletePageFiles(); }

private:
    template <class F>
    void forEachBand(F&& f);
    ReportBand& bandNamed(std::string_view name);
    ReportControl& controlNamed(std::string_view use);
    bool groupHidden(const std::string& use) const;
    LaidBand lay(const ReportBand& band);
    void startPage();
    void closeRow();
    void breakIfFull(int height);
    void printFixed(const ReportBand& band);

    ReportLayout layout_;
    std::unordered_map<std::string, ReportControl*> uses_;
    FontCache fonts_;
    PageFileStore files_;
    PreviewPageQueue pages_;
    std::optional<PageDrawing> page_;
    // The fixed bands' drawings on the open page, by band, in the order first
    // printed; they join the page when it ends.
    std::vector<std::pair<std::string, std::vector<PageItem>>> fixed_;
    int cursorY_ = 0;  // below the last band, from the print area's top
    bool rowOpen_ = false;
    int rowX_ = 0;
    int rowHeight_ = 0;
};

}  // namespace rt
