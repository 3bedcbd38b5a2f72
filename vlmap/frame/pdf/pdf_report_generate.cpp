// PDFReportClass::Generate: the page files of a report become PDF pages in
// temporary documents, which are joined and finished into each output file,
// while a status window shows the progress and offers Cancel.
//
// Pages are converted on the status window's timer. Each tick converts pages
// for up to a tenth of a second before the window shows its progress again,
// so the window stays responsive and Cancel is answered between pages,
// without one tick per page holding a long report back.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <tuple>

#include "runtime/files.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "runtime/window/window.h"
#include "vlmap/frame/pdf/file_name_class.h"
#include "vlmap/frame/pdf/pdf_creator_class.h"
#include "vlmap/frame/pdf/pdf_report_class.h"
#include "vlmap/frame/pdf/temp_file_list_class.h"

namespace vlmap {

namespace {

constexpr int kStartEvent = 4065;
constexpr int kTickHundredths = 1;  // between ticks
constexpr auto kTickWork = std::chrono::milliseconds(100);

const rt::WindowDecl kStatusWindow{
    .title = "Generating PDF",
    .procedure = "PDFReportClass.Generate",
    .at = {0, 0, 220, 72},
    .controls = {
        {.kind = rt::ControlKind::String, .use = "?Status", .at = {8, 6, 204, 10}},
        {.kind = rt::ControlKind::Progress, .use = "?Progress", .at = {8, 20, 204, 10}, .range = {0, 100}},
        {.kind = rt::ControlKind::String, .use = "?PageText", .at = {8, 34, 120, 10}},
        {.kind = rt::ControlKind::Button, .use = "?Cancel", .text = "Cancel", .at = {162, 52, 50, 14}},
    }};

// One page of the output file being built.
struct PageEntry {
    std::string FILENAME;
    double PWIDTH = 0, PHEIGHT = 0;  // points
    double MWIDTH = 0, MHEIGHT = 0;  // margins
    bool ISLANDSCAPE = false;
};

// A name as the system sees it: a directory starting with "." stays relative.
std::string systemName(const std::string& name) {
    if (name.rfind('.', 0) == 0) {
        std::string relative = name;
        std::replace(relative.begin(), relative.end(), '\\', '/');
        return relative;
    }
    try {
        return rt::mapPath(name);
    } catch (const rt::FileError&) {
        return {};
    }
}

void removeQuietly(const std::string& file) {
    try {
        rt::removeFile(file);
    } catch (const rt::FileError&) {
    }
}

// A new, empty temporary PDF file of our own; empty when none can be made.
std::string temporaryPdf() {
    try {
        return rt::makeTempFile("", "pdf", ".pdf");
    } catch (const rt::FileError&) {
        return {};
    }
}

// What one Generate run builds and frees.
class Run {
public:
    Run(PDFReportClass& report, const std::vector<std::string>& pages, long perTemp, long perOutput)
        : r_(report), pages_(pages), perTemp_(std::max(perTemp, 0L)), perOutput_(perOutput) {
        creator_.PDFBaseClass::Init();
        editor_.PDFBaseClass::Init();
        temps_.Init();
    }
    ~Run() {
        temps_.Finish(true);  // whatever way the run ends, no temporary document stays behind
        creator_.Destruct();
        editor_.Destruct();
    }

    bool setUp();
    bool execute(bool showWindow);

private:
    bool collectPages();
    void createPdf(std::size_t i);
    void editPdf();
    void outputFromEmbeddedName() { output_.SetPath(embeddedName_, false); }

    PDFReportClass& r_;
    const std::vector<std::string>& pages_;
    long perTemp_;
    long perOutput_;
    bool splitByCount_ = false;
    bool continue_ = true;
    std::size_t taken_ = 0;  // pages taken from the page queue
    int fileNumber_ = 0;
    int digits_ = 1;
    std::string baseName_;
    std::string embeddedName_;
    std::optional<std::pair<PageEntry, std::vector<WmfObject>>> heldBack_;  // a page for the next output file

    PDFCreatorClass creator_;
    PDFEditorClass editor_;
    FileNameClass output_;
    TempFileListClass temps_;
    std::string temp_;  // the temporary document being drawn
    std::vector<PageEntry> list_;
    std::size_t next_ = 0;  // pages of the list converted
    int pagesInTemp_ = 0;
};

bool Run::setUp() {
    if (r_.EMBEDFILENAMES) {
        perOutput_ = 0;
        r_.DORUN = false;
    } else {
        if (r_.OUTFILENAMELIST->empty() && r_.FILENAME.empty()) return false;
        output_.SetPath(r_.FILENAME, false);
        baseName_ = std::string(rt::cutChars(output_.GetName(), 255));
        if (perOutput_ > 0) {
            const long files = (static_cast<long>(pages_.size()) + perOutput_ - 1) / perOutput_;
            digits_ = static_cast<int>(std::floor(std::log10(static_cast<double>(files)))) + 1;
            splitByCount_ = true;
            r_.DORUN = false;
        }
    }
    return true;
}

bool Run::collectPages() {
    list_.clear();
    // Room for the pages at once: grown by doubling, a long report's list would take up to twice its size.
    const std::size_t left = pages_.size() - taken_;
    list_.reserve(perOutput_ > 0 ? std::min(left, static_cast<std::size_t>(perOutput_)) : left);
    r_.WPAR->WMFOBJQ.clear();
    const bool embedded = r_.EMBEDFILENAMES;
    long counter = 0;
    while (perOutput_ <= 0 || static_cast<long>(list_.size()) < perOutput_) {
        PageEntry entry;
        std::vector<WmfObject> found;
        std::string name;
        if (heldBack_) {
            std::tie(entry, found) = std::move(*heldBack_);
            heldBack_.reset();
            for (auto& o : found) o.PAGENO = counter + 1;
            name = r_.WPAR->LASTFILENAME;
        } else {
            if (taken_ == pages_.size()) {
                if (embedded) outputFromEmbeddedName();
                break;
            }
            entry.FILENAME = systemName(pages_[taken_]);
            if (r_.PAPERCODE != 0) {
                entry.PWIDTH = r_.PAPERWIDTH;
                entry.PHEIGHT = r_.PAPERHEIGHT;
                entry.ISLANDSCAPE = r_.ORIENTATION == 1;
            }
            const std::size_t before = r_.WPAR->WMFOBJQ.size();
            r_.WPAR->Parse(entry.FILENAME, counter + 1, entry.PWIDTH, entry.PHEIGHT, entry.MHEIGHT, entry.MWIDTH);
            found.assign(r_.WPAR->WMFOBJQ.begin() + static_cast<std::ptrdiff_t>(before), r_.WPAR->WMFOBJQ.end());
            r_.WPAR->WMFOBJQ.resize(before);
            ++taken_;
        }
        if (embedded) {
            std::string last = r_.WPAR->GetLastFileName();
            if (!last.empty() && last[0] == 'I')
                last = r_.GetOutputFileName(std::strtol(last.c_str() + 1, nullptr, 10));
            else if (!last.empty() && last[0] == 'F')
                last = last.substr(1);
            if (list_.empty()) {
                embeddedName_ = last;
            } else if (last != embeddedName_) {
                outputFromEmbeddedName();
                heldBack_.emplace(entry, found);
                break;
            }
        }
        ++counter;
        r_.WPAR->WMFOBJQ.insert(r_.WPAR->WMFOBJQ.end(), found.begin(), found.end());
        list_.push_back(entry);
    }
    if (perTemp_ > static_cast<long>(list_.size())) perTemp_ = static_cast<long>(list_.size());
    if (splitByCount_ && !list_.empty()) {
        ++fileNumber_;
        if (!r_.OUTFILENAMELIST->empty()) {
            output_.SetPath(r_.GetOutputFileName(fileNumber_), false);
        } else {
            std::string number = std::to_string(fileNumber_);
            number.insert(0, static_cast<std::size_t>(std::max(0, digits_ - static_cast<int>(number.size()))), '0');
            output_.SetName(baseName_ + "_" + number);
        }
    }
    return !list_.empty();
}

void Run::createPdf(std::size_t i) {
    const long k = perTemp_;
    if (i == 1 || k == 1 || (k >= 1 && static_cast<long>(i) % k == 1)) {
        creator_.NewDocument(true, "");
        creator_.SetDefaultAnnotsInfo(255, 0, 0, 0, 0, 0, 0);
        if (r_.VBCOMPRESS)
            creator_.SetCompression(1, r_.VBTEXT, r_.VBASCII, r_.VMONO, r_.VINDEXED, r_.VJPGQUAL, r_.VCOLOR);
        creator_.EnableLinkAnalyzer(r_.VBENABLELINK != 0);
        if (r_.DOEMBEDDEDFONTS) {
            creator_.SetEmbeddingOptions(r_.DOEMBEDALLOW, r_.DOEMBEDFORCE, 0);
            if (r_.DOEMPTYEMBEDLIST) creator_.ClearNoEmbedList();
            for (const EmbedFont& font : *r_.EMBEDFONTQ) creator_.SetFontEmbedding(font.FONTNAME, font.EMBEDTYPE);
        }
        pagesInTemp_ = 0;
        // The pages go into the temporary document as they are drawn.
        temp_ = temporaryPdf();
        if (continue_ && (temp_.empty() || creator_.StreamTo(temp_) != 0)) {
            continue_ = false;
            r_.FAILURE = "no temporary file can be made";
        }
    }
    const PageEntry& page = list_[i - 1];
    if (creator_.AddImage(page.FILENAME) == 0) {
        for (int image = 1; image <= creator_.IMAGECOUNT; ++image) {
            // A page without a size gets no page.
            if (creator_.AddPage(page.ISLANDSCAPE, PDFCreatorClass::kPoints, page.PWIDTH, page.PHEIGHT, page.MWIDTH,
                                 page.MHEIGHT) != 0)
                continue;
            if (page.ISLANDSCAPE)
                creator_.PlaceImage(image, page.PWIDTH, page.PHEIGHT, 0, 0);
            else
                creator_.PlaceImage(image, page.PHEIGHT, page.PWIDTH, 0, 0);
            creator_.EndPage();
            ++pagesInTemp_;
        }
    }
    if (i == list_.size() || (k >= 1 && static_cast<long>(i) % k == 0)) {
        bool kept = false;
        if (pagesInTemp_ > 0) {
            if (!continue_ || creator_.WriteDocument(false, 0, -1, temp_) != 0) {
                if (continue_) r_.FAILURE = creator_.WRITEERROR.empty() ? "its pages could not be written" : creator_.WRITEERROR;
                continue_ = false;
            } else {
                kept = temps_.AddDrawnFile(temp_, pagesInTemp_) == 0;
            }
        }
        creator_.Release();
        if (!kept && !temp_.empty()) removeQuietly(temp_);
        temp_.clear();
    }
}

void Run::editPdf() {
    // Every page of the list is drawn: the list goes before the document is
    // read and finished, the peak of a long report's run.
    std::vector<PageEntry>().swap(list_);
    for (long n = 1; n <= r_.WPAR->MarkCount(); ++n) {
        long kind = 0, page = 0, number = 0;
        double x = 0, y = 0;
        std::string text;
        r_.WPAR->GetMark(n, kind, page, text, 511, number, y, x);
        if (kind == 1) r_.BOOKMARKS->Update(number, page, false, text);
        if (kind == 2) r_.ANNOTATIONS->SetPlacement(number, page, x, y);
        if (kind == 3) r_.WATERMARKS->SetPlacement(number, page);
    }
    const std::string outputPath = systemName(r_.EMBEDFILENAMES ? embeddedName_ : output_.GetPath());
    // A run that adds nothing to its pages (one drawn document; no bookmark,
    // watermark, annotation, overlay, security or signature) keeps the
    // drawn document as cairo wrote it, already compressed and each page
    // naming only the fonts it uses, and appends its information as an
    // update: the document is copied, never rebuilt, so its pages are not
    // held in memory to be written again.
    const SignatureRequest& s = r_.DSG;
    const bool asDrawn = temps_.FNQ.size() == 1 && r_.BOOKMARKS->Records() == 0 && r_.WATERMARKS->Records() == 0 &&
                         r_.ANNOTATIONS->Records() == 0 && !r_.DOOVERLAY && r_.VBENABLESECURITY == 0 &&
                         s.SOURCE != 1 && s.SOURCE != 2;
    const std::string joined = asDrawn ? std::string() : temporaryPdf();
    if (outputPath.empty() || (!asDrawn && (joined.empty() || temps_.JoinFiles(joined) != 0))) {
        continue_ = false;
        r_.FAILURE = outputPath.empty() ? "the name is not valid" : "its pages could not be joined";
    } else {
        editor_.Init(true, false, "");
        editor_.ReadDocument(false, true, asDrawn ? temps_.FNQ[0].PDFFILENAME : joined, "");
        editor_.SetAuthor(r_.AUTHOR);
        editor_.SetCreator(r_.CREATOR);
        editor_.SetSubject(r_.SUBJECT);
        editor_.SetTitle(r_.TITLE);
        editor_.SetKeywords(r_.KEYWORDS);
        editor_.SetSpecVersion(r_.VVERSION, r_.VBCOMPAT);
        editor_.SetPageLayout(r_.VLAYOUT);
        editor_.SetPageMode(r_.VPAGEMODE);
        editor_.SetViewerPreferences(r_.VVIEWERPREFS);
        if (!asDrawn) {
            if (r_.BOOKMARKS->Records() > 0) r_.BOOKMARKS->Apply(editor_);
            if (r_.WATERMARKS->Records() > 0) r_.WATERMARKS->Apply(editor_);
            if (r_.ANNOTATIONS->Records() > 0) r_.ANNOTATIONS->Apply(editor_);
            if (r_.DOOVERLAY)
                editor_.PlaceContents(r_.PDFOLVERLAYFILE, r_.PDFOLVERLAYPW, r_.OVLPATTERN, r_.OVLALIGNMENT);
            if (r_.VBENABLESECURITY != 0)
                editor_.SetSecurity(r_.VBENABLESECURITY, r_.KEYLENGTH, r_.PERMISSIONS, r_.VSOWNERPW, r_.VSUSERPW);
            if (s.SOURCE == 1)
                editor_.SignDocument(s.PCERT, s.PAGEINDEX, s.DWFLAGS, s.LEFT, s.TOP, s.RIGHT, s.BOTTOM, s.REASON,
                                     s.LOCATION, s.CONTACTINFO, s.IMAGEFILE);
            if (s.SOURCE == 2)
                editor_.SignDocumentUsingPFX(s.PAGEINDEX, s.DWFLAGS, s.LEFT, s.TOP, s.RIGHT, s.BOTTOM, s.PFXFILE,
                                             s.PFXPASSWORD, s.REASON, s.LOCATION, s.CONTACTINFO, s.IMAGEFILE);
            editor_.Optimize(true, true, true);
        }
        if ((asDrawn ? editor_.WriteUpdate(outputPath) : editor_.WriteDocument(false, -1, 2, true, outputPath)) != 0) {
            continue_ = false;
            r_.FAILURE = editor_.WRITEERROR.empty() ? "the document could not be finished" : editor_.WRITEERROR;
        }
        editor_.Release();
    }
    if (!joined.empty()) removeQuietly(joined);
    if (continue_) r_.GENFILENAMELIST->push_back(outputPath);
}

bool Run::execute(bool showWindow) {
    rt::Window* caller = rt::activeWindow();
    const int callerTimer = caller ? caller->timer : 0;
    rt::Window window(kStatusWindow);
    window.hidden = !showWindow;
    window.timer = 0;
    window.open();
    window.post(kStartEvent);
    const int cancel = window.number("?Cancel");
    bool running = true;
    while (running && window.accept()) {
        const rt::Event& e = window.event();
        if (e.code == kStartEvent) {
            window.timer = 0;
            temps_.Start(false);
            if (!collectPages()) break;
            next_ = 0;
            window.control("?Status").text = "Generating PDF: " + output_.GetName();
            window.timer = kTickHundredths;
        } else if (e.code == rt::ev::Timer && next_ < list_.size()) {
            window.timer = 0;
            const auto until = std::chrono::steady_clock::now() + kTickWork;
            do {
                createPdf(++next_);
            } while (continue_ && next_ < list_.size() && std::chrono::steady_clock::now() < until);
            if (!continue_) break;
            window.control("?Progress").progress = static_cast<int>(next_ * 100 / list_.size());
            window.control("?PageText").text =
                "Page " + std::to_string(next_) + " of " + std::to_string(list_.size());
            window.timer = kTickHundredths;
            window.display();
        } else if (e.code == rt::ev::Timer) {
            window.timer = 0;
            editPdf();
            temps_.Finish(true);
            if (!continue_) break;
            window.post(kStartEvent);
        } else if (e.code == rt::ev::Accepted && e.control == cancel) {
            if (rt::MESSAGE("Do you wish to Cancel the PDF Generation?", "Cancel PDF?", rt::Icon::Question, "&Yes|&No",
                            2) == 1) {
                continue_ = false;
                running = false;
            }
        }
    }
    window.close();
    if (caller) caller->timer = callerTimer;
    return continue_;
}

}  // namespace

bool PDFReportClass::Generate(const std::vector<std::string>& pageFiles, bool showWindow, long pagesPerTempDocument,
                              long pagesPerOutputFile) {
    FAILURE.clear();
    if (pageFiles.empty() || !DONEINIT || !WPAR) return false;
    Run run(*this, pageFiles, pagesPerTempDocument, pagesPerOutputFile);
    if (!run.setUp()) return false;
    const bool finished = run.execute(showWindow);
    // The finished file opens in the viewer; after a cancel or a failure
    // there is no new file to show.
    if (DORUN && finished) {
        PDFCreatorClass opener;
        opener.PDFBaseClass::Init();
        opener.NewDocument(true, "");
        opener.OpenFile(1, false, RUNAPPNAME.empty(), FILENAME, RUNAPPNAME);
        opener.Release();
    }
    return finished;
}

}  // namespace vlmap
