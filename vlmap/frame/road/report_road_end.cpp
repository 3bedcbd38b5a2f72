// The road's end: the preview or the printer, the PDF file and its e-mail,
// the export, the result and the clean-up.

#include <cstdint>
#include <filesystem>

#include "classlib/error_class.h"
#include "kits/previewer/pdf_mailer.h"
#include "kits/previewer/print_copies.h"
#include "kits/previewer/print_preview.h"
#include "runtime/files.h"
#include "runtime/new_file.h"
#include "runtime/report/report.h"
#include "runtime/text.h"
#include "runtime/window/output_name.h"
#include "runtime/window/user_port.h"
#include "runtime/window/window.h"
#include "suite/data/access.h"
#include "suite/data/chosen_file.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/system_files.h"
#include "suite/misc/report_export.h"
#include "vlmap/frame/pdf/pdf_report_class.h"
#include "vlmap/frame/road/pdf_request.h"
#include "vlmap/frame/road/print_setup.h"
#include "vlmap/frame/road/report_road.h"
#include "vlmap/frame/signed_on_user.h"

namespace vlmap {

namespace {

constexpr std::size_t kExportedParameterLines = 9;

std::string folderOfCompany(std::string_view name) { return rt::joinPath(rt::CLIP(DATAPATH().str()), name); }

// The notice of an empty preview, by the records of the report's primary file.
std::string excludedText(std::int64_t records) {
    switch (records) {
        case 0: return "The primary file has no records!";
        case 1: return "Your Limits have excluded the one record!";
        case 2: return "Your Limits have excluded both records!";
        default: return "Your Limits have excluded all " + std::to_string(records) + " records!";
    }
}

// The e-mail body is the signed-on user's own text. The user buffer may hold
// another user's row (a form's user list moves it), so the row is read afresh
// and the buffer given back as it was.
std::string signedOnEmailText() {
    const USERFILERecord held = USR.record();
    std::string text;
    if (Access.USERFILE.Open() == cl::Level::Benign) {
        if (ReadSignedOnUser()) text = rt::CLIP(USR.EmailText.str());
        Access.USERFILE.Close();
    }
    USR.record() = held;
    return text;
}

EmptyNotice noticeOf(RoadVariant variant) {
    switch (variant) {
        case RoadVariant::CashRequirements: return EmptyNotice::DisplayTexts;
        case RoadVariant::NoFileDialog:
        case RoadVariant::CheckForm: return EmptyNotice::PrintTexts;
        default: return EmptyNotice::RecordCount;
    }
}

}  // namespace

// The report's PDF, as the ledger of outputs knows it.
rt::OutputMark ReportRoad::pdfMark() const { return {"an earlier PDF of this report", settings_.procedure}; }

bool ReportRoad::silentNow() const { return settings_.variant == RoadVariant::SilentPdf && UNIVERSALREPORT == 1; }

bool ReportRoad::keepsPreviewerAnswer() const {
    return settings_.variant == RoadVariant::NoFileDialog || settings_.variant == RoadVariant::CheckForm ||
           settings_.variant == RoadVariant::AskedPreview;
}

// Completed when the report was printed, previewed (where a preview counts) or
// silently written as its PDF; cancelled otherwise.
int ReportRoad::result() const {
    if (printed_) return cl::RequestCompleted;
    if (shown_ && !keepsPreviewerAnswer()) return cl::RequestCompleted;
    if (pdfMade_ && silentNow()) return cl::RequestCompleted;
    return cl::RequestCancelled;
}

void ReportRoad::finish() {
    if (!stopped_ && !failed_) {
        if (previewing_)
            endPreview();
        else
            endPrint();
        // Previewed and printed: the PDF takes its pages from their list, so
        // the queue goes before a long report's PDF is made.
        if (report_) report_->pageQueue().free();
        // Flags left by an earlier run count only once this run has cleared them.
        if (firstRecordDone_ && settings_.variant != RoadVariant::AskedPreview) {
            choosePdf();
            if (!pdfPages_.empty() && PDFME == 1) makePdf();
            mailPdf();
        }
    }
    if (report_) report_->pageQueue().free();
    if (viewOpened_) DrivingView().CLOSE();
    closeAll();
    progress_->close();
    progress_.reset();
    // A report may offer the export button without building export lines:
    // only one that builds them writes them.
    if (firstRecordDone_ && EXPORTME == 1 && settings_.exports && !failed_) exportLines();
    GLOBALRESPONSE = static_cast<std::uint8_t>(result());
    cl::currentErrors().SetProcedureName();
    if (rt::UPPER(rt::currentFolder()) != rt::UPPER(savedFolder_)) rt::setCurrentFolder(savedFolder_);
    if (report_) report_->deletePageFiles();
    if (!mailFolder_.empty()) rt::removeTempFolder(mailFolder_);
    report_.reset();
    pdf_->Kill();
    pdf_.reset();
}

void ReportRoad::endPreview() {
    progress_->hidden = true;
    if (!completed_) {
        if (!reportOpened_) nothingToPrint();
        return;
    }
    takePages();
    if (silentNow()) report_->pageQueue().free();
    if (report_->pageQueue().records() == 0) return nothingToPrint();
    std::uint8_t pdfButton = 0;
    kits::previewer::PreviewOptions options{
        .zoom = 100, .options = zoomOptions_, .buttons = {}, .printer = companyPrintSetup().printer};
    if (settings_.variant != RoadVariant::CheckForm && settings_.variant != RoadVariant::AskedPreview) {
        options.buttons = {{"Email Report (pdf)", "eml.ico", &EMAILME}, {settings_.pdfCaption, "pdf.ico", &pdfButton}};
        if (settings_.exportButton) options.buttons.push_back({"Export This Report", "export.ico", &EXPORTME});
    }
    const int answer = kits::previewer::PRINTPREVIEW(report_->pageQueue(), *report_, options);
    if (pdfButton) PDFME = 1;
    shown_ = true;
    if (answer == kits::previewer::kPrinted) printed_ = printPages();
}

void ReportRoad::endPrint() {
    if (!reportOpened_) return nothingToPrint();
    if (!completed_) return;  // a confirmed Cancel prints nothing; the pages go at the clean-up
    takePages();
    if (silentNow()) report_->pageQueue().free();
    if (report_->pageQueue().records() == 0) return nothingToPrint();
    printed_ = printPages();
}

// Ends the last page and lists the pages for the PDF writer.
void ReportRoad::takePages() {
    report_->endPage();
    pdfPages_.clear();
    rt::PreviewPageQueue& pages = report_->pageQueue();
    for (std::size_t i = 1; pages.get(i); ++i) pdfPages_.push_back(pages.FILENAME);
}

bool ReportRoad::printPages() {
    return kits::previewer::HANDLECOPIES(report_->pageQueue(), report_->layout().copies, report_->layout().title,
                                         companyPrintSetup()) == 0;
}

// No notice at all in a run without dialogs (UNIVERSALREPORT), whatever the variant.
void ReportRoad::nothingToPrint() {
    if (UNIVERSALREPORT == 1) return;
    std::string title = texts_.NothingToPrntTitle;
    std::string text = texts_.NothingToPrntText;
    switch (settings_.emptyNotice.value_or(noticeOf(settings_.variant))) {
        case EmptyNotice::None: return;
        case EmptyNotice::RecordCount:
            if (previewing_) {
                title = "Nothing to Print...";
                text = excludedText(PrimaryRecords());
            }
            break;
        case EmptyNotice::DisplayTexts:
            if (previewing_) {
                title = texts_.NothingToPrvwTitle;
                text = texts_.NothingToPrvwText;
            }
            break;
        case EmptyNotice::PrintTexts: break;
    }
    rt::MESSAGE(text, title, rt::Icon::Exclamation, texts_.ButtonOk);
}

// Whether the PDF is made, and under which name.
void ReportRoad::choosePdf() {
    viewPdf_ = false;
    if (EMAILME == 1 && settings_.variant != RoadVariant::NoFileDialog) {
        // Under the report's own name, without a dialog: written in a folder
        // of this run's own and kept under the name once whole.
        PDFME = 1;
        mailing_ = true;
        return;
    }
    if (PDFME != 1 || silentNow() || settings_.variant == RoadVariant::NoFileDialog ||
        settings_.variant == RoadVariant::CheckForm)
        return;
    rt::FileDialog dialog;
    dialog.title = "PDF File Name and Location";
    dialog.fileName = rt::CLIP(PDFFILENAME.str());
    dialog.filter = "PDF Files|*.pdf|All Files|*.*";
    dialog.save = true;
    const auto chosen = rt::FILEDIALOG(dialog);
    if (!chosen) {
        PDFME = 0;
        return;
    }
    std::string name, problem;
    try {
        name = rt::mapPath(*chosen);
        if (rt::charCount(name) > PDFFILENAME.width) problem = "The name is longer than 250 characters.";
    } catch (const rt::FileError& error) {
        problem = error.what();
    }
    if (!problem.empty()) {
        rt::MESSAGE("The PDF file cannot be made under that name.|" + problem, "PDF File Name", rt::Icon::Exclamation);
        PDFME = 0;
        return;
    }
    if (!rt::outputNameAccepted(name, pdfMark(), "PDF File Name")) {
        PDFME = 0;
        return;
    }
    PDFFILENAME = name;
    if (rt::MESSAGE("Do you wish to view the PDF file when it is created?", "View PDF?", rt::Icon::Question,
                    "&Yes|&No") == 1)
        viewPdf_ = true;
}

void ReportRoad::makePdf() {
    if (settings_.variant == RoadVariant::NoFileDialog && result() != cl::RequestCompleted &&
        rt::MESSAGE("Report Not Printed||Create PDF anyway?", "Create PDF?", rt::Icon::Question, "&Yes|&No", 2) != 1)
        return;
    pdfTried_ = true;
    std::string file = rt::CLIP(PDFFILENAME.str());
    // The PDF an e-mail takes is never written under the shared name, where
    // another user's run of the same report may be writing at the same time.
    if (mailing_) {
        try {
            mailFolder_ = rt::makeTempFolder("vlm-mail-");
            file = rt::joinPath(mailFolder_, std::filesystem::path(rt::mapPath(file)).filename().string());
        } catch (const rt::FileError&) {
            return;  // no PDF: the e-mail step says the report was not sent
        }
    }
    pdf_->SetFileName(report_->layout().landscape, file, "", 0);
    pdf_->SetPaper(0, 0, true, 0, 0, 0);
    pdf_->SetAuthor("", true);
    pdf_->SetTitle("", true);
    pdf_->SetSubject("", true);
    pdf_->SetCreator("", true);
    pdf_->SetKeywords("", true);
    pdf_->SetOpenAfterCreate(false, true, "");
    if (viewPdf_) pdf_->SetOpenAfterCreate(true, true, "");
    pdfMade_ = pdf_->Generate(pdfPages_, true, 0, 0);
    pdfFile_ = pdf_->FILENAME;
    if (pdfMade_ && !mailing_) rt::recordOutput(pdfFile_, pdfMark());
    if (!pdfMade_ && !pdf_->FAILURE.empty()) pdfNotWritten(pdf_->FAILURE);
    pdf_->Reset();
}

// A PDF that was asked for and not written is never passed over in silence.
void ReportRoad::pdfNotWritten(const std::string& cause) {
    std::string name = rt::CLIP(PDFFILENAME.str());
    try {
        name = rt::mapPath(name);
    } catch (const rt::FileError&) {
    }
    rt::MESSAGE("The PDF file " + name + " could not be written: " + cause, "PDF Not Written", rt::Icon::Exclamation);
}

// The e-mail goes only with a PDF that Generate finished.
void ReportRoad::mailPdf() {
    if (EMAILME != 1) return;
    // No e-mail goes without its PDF under the report's name.
    if (pdfMade_ && mailing_ && !keepPdfCopy()) pdfMade_ = false;
    if (pdfMade_) {
        kits::previewer::ZERERUDEzirizo(2, pdfFile_, rt::CLIP(MM.TOADDRESS.str()), rt::CLIP(MM.TONAME.str()),
                                        rt::CLIP(MM.SUBJECT.str()), signedOnEmailText(),
                                        folderOfCompany("Outbox"));
    } else if (pdfTried_) {
        rt::MESSAGE("The report was not e-mailed: its PDF file was not created.", "E-mail Not Sent",
                    rt::Icon::Exclamation);
    }
}

// The mailed PDF goes into place under the report's name whole, in one
// rename, so a run mailing the same report at the same moment never leaves a
// file of both runs' pages there. False when it cannot be put there.
bool ReportRoad::keepPdfCopy() {
    try {
        rt::copyFile(pdfFile_, rt::CLIP(PDFFILENAME.str()));
        rt::recordOutput(rt::CLIP(PDFFILENAME.str()), pdfMark());
        return true;
    } catch (const rt::FileError& e) {
        pdfNotWritten(rt::causeOf(e));
        return false;
    }
}

std::vector<std::string> ReportRoad::ParameterLines() {
    std::vector<std::string> lines;
    for (std::size_t i = 1; i <= kExportedParameterLines && RPTLIMITQ.get(i); ++i)
        lines.push_back(RPTLIMITQ.RPTLIMITSTR.str());
    return lines;
}

void ReportRoad::exportLines() {
    for (const char* line : {"", "Report Parameters:"}) {
        RXQUEUE.RXLINE = line;
        RXQUEUE.add();
    }
    const std::vector<std::string> lines = ParameterLines();
    for (std::size_t i = 0; i < lines.size() && i < kExportedParameterLines; ++i) {
        const std::string line = rt::CLIP(lines[i]);
        if (line.empty()) continue;
        RXQUEUE.RXLINE = suite::cellText(line);
        RXQUEUE.add();
    }
    REPORTEXPORT();
}

}  // namespace vlmap
