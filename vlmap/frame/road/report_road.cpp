// The road's set-up and its reading: the progress window's loop over the
// driving view.

#include "vlmap/frame/road/report_road.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

#include "classlib/error_class.h"
#include "kits/previewer/print_preview.h"
#include "runtime/files.h"
#include "runtime/picture.h"
#include "runtime/report/report.h"
#include "runtime/store/errors.h"
#include "runtime/store/read_group.h"
#include "runtime/window/user_port.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "vlmap/frame/pdf/pdf_report_class.h"
#include "vlmap/frame/road/pdf_request.h"
#include "vlmap/frame/road/progress_window.h"
#include "vlmap/frame/row_reads.h"
#include "vlmap/frame/road/temp_metafile_name.h"
#include "vlmap/frame/standard_warning.h"

namespace vlmap {

namespace {

constexpr int kRecordsPerCycle = 25;
constexpr std::int64_t kFixedBytes = 100000;

}  // namespace

ReportRoad::ReportRoad(RoadSettings settings, rt::ReportLayout layout)
    : settings_(std::move(settings)), layout_(std::move(layout)) {}

ReportRoad::~ReportRoad() = default;

std::int64_t ReportRoad::PrimaryRecords() { return DrivingFile().RECORDS(); }

rt::Report& ReportRoad::ThisReport() {
    if (!report_) throw std::logic_error(settings_.procedure + ": the report is not open before its first record");
    return *report_;
}

// A read that fails outside the ticks (a report's own set-up) has been told
// by ReadsThrough, and the run ends cancelled with nothing put out.
void ReportRoad::Run() {
    bool whole = false;
    try {
        whole = ReadsThrough([&] { run(); });
    } catch (...) {
        closeAll();
        throw;
    }
    if (!whole) closeAll();
}

void ReportRoad::closeAll() {
    if (filesOpened_) CloseFiles();
    filesOpened_ = false;
    files_.Close();
}

void ReportRoad::run() {
    pdf_ = std::make_unique<PDFReportClass>();
    pdf_->Init();
    cl::currentErrors().SetProcedureName(settings_.procedure);
    LoadDisplayStrings("Do you wish to PREVIEW this Report?", "Preview", "", kPreviewerSettings);
    texts_ = displayStrings();
    savedFolder_ = rt::currentFolder();
    if (!choosePreview()) return cancelled();
    GLOBALREQUEST = 0;
    GLOBALRESPONSE = 0;
    // A file that cannot be opened has been reported; without it the report
    // would print from whatever its buffers hold.
    if (!files_.Open()) {
        files_.Close();
        return cancelled();
    }
    OpenFiles();
    filesOpened_ = true;
    switch (settings_.progress) {
        case ProgressBy::Bytes: toProcess_ = DrivingFile().BYTES(); break;
        case ProgressBy::Records: toProcess_ = DrivingFile().RECORDS(); break;
        case ProgressBy::FixedBytes: toProcess_ = kFixedBytes; break;
    }
    readDrivingView();
    finish();
}

// The end of a run that read nothing.
void ReportRoad::cancelled() {
    GLOBALRESPONSE = cl::RequestCancelled;
    cl::currentErrors().SetProcedureName();
    pdf_->Kill();
    pdf_.reset();
}

// Preview or print directly; false when the user chose to end the report.
bool ReportRoad::choosePreview() {
    if (settings_.zoom) zoomOptions_ = GLO.PREVIEWZOOM == 1 ? kits::previewer::kZoomPageWidth
                                       : GLO.PREVIEWZOOM == 2 ? kits::previewer::kZoomWholePage
                                                              : 0;
    switch (settings_.variant) {
        case RoadVariant::CheckForm:
            previewing_ = PREVIEWCHECKS != 0;
            if (DISABLEPRINTFROMPREVIEW == 1) zoomOptions_ |= kits::previewer::kNoPrinting;
            return true;
        case RoadVariant::AskedPreview:
            switch (rt::MESSAGE(texts_.AskPrvwDialogText, texts_.AskPrvwDialogTitle, rt::Icon::Question,
                                texts_.ButtonYesNoCancel, 1)) {
                case 1: previewing_ = true; return true;
                case 2: previewing_ = false; return true;
                default: return false;
            }
        default: previewing_ = GLO.PRINTPREVIEW != 0; return true;
    }
}

void ReportRoad::readDrivingView() {
    progress_ = std::make_unique<rt::Window>(kReportProgressWindow);
    rt::Window& w = *progress_;
    w.setProcedure(settings_.procedure);
    w.title = previewing_ ? texts_.ProgWinTitlePrvw : texts_.ProgWinTitlePrnt;
    w.control("?Progress:Thermometer").progress = 0;
    w.control("?Progress:Thermometer").hidden = false;
    w.control("?Progress:PctText").text = texts_.ProgWinPctText;
    w.control("?Progress:UserString").text = texts_.ProgWinUsrText;
    if (settings_.variant != RoadVariant::CashRequirements) DrivingFile().SEND("QUICKSCAN=on");
    REPORTRUNDATE = rt::TODAY();
    REPORTRUNTIME = rt::CLOCK();
    w.open();
    const int cancel = w.number("?Progress:Cancel");
    while (w.accept()) {
        const rt::Event& e = w.event();
        switch (e.code) {
            case rt::ev::OpenWindow: takeOpenWindow(); break;
            case rt::ev::Timer: takeTimer(); break;
            case rt::ev::AlertKey:
                // Esc is Cancel; answered No, the run goes on and ends as any other.
                if (w.keyCode() == rt::keys::Esc) w.post(rt::ev::Accepted, cancel);
                break;
            case rt::ev::Accepted:
                if (e.control == cancel) takeCancel();
                break;
            case rt::ev::CloseWindow:
                // Closed by the user: as Cancel, so that the run ends the same way.
                if (!closing_) {
                    w.refuseClose();
                    w.post(rt::ev::Accepted, cancel);
                }
                break;
            default: break;
        }
    }
    if (settings_.variant != RoadVariant::CashRequirements) DrivingFile().SEND("QUICKSCAN=off");
}

void ReportRoad::stopReading() {
    progress_->timer = 0;
    closing_ = true;
    progress_->post(rt::ev::CloseWindow);
}

void ReportRoad::takeOpenWindow() {
    rt::View& view = DrivingView();
    if (DrivingFile().SET() != 0 || (view.filter(settings_.viewFilter).OPEN()) != 0) {
        // Without its filter the view would print every record: the run stops.
        StandardWarning(36);
        stopped_ = true;
        stopReading();
        return;
    }
    viewOpened_ = true;
    try {
        if (!readNext()) {
            stopReading();
            return;
        }
    } catch (const ReadFailure& failure) {
        return readFailed(failure);
    }
    openReport();
}

void ReportRoad::openReport() {
    report_ = std::make_unique<rt::Report>(std::move(layout_));
    // The road's previewer, printer and PDF writer read the pages from memory.
    report_->keepPagesInMemory();
    report_->setCopies(1);
    if (report_->layout().title.empty()) report_->setTitle(settings_.procedure);
    reportOpened_ = true;
}

// The report's first-record work that every report shares.
void ReportRoad::startOutput() {
    if (!settings_.pdfName.empty()) PDFFILENAME = rt::CLIP(DATAPATH().str()) + settings_.pdfName;
    EMAILME = 0;
    PDFME = 0;
    EXPORTME = 0;
    RXQUEUE.free();
}

// The records of one tick, with what their bands look up, in one read of the
// database. A read that failed is told once that read has ended.
void ReportRoad::takeTimer() {
    std::optional<ReadFailure> failure;
    {
        rt::ReadGroup reads;
        try {
            takeRecords();
        } catch (const ReadFailure& failed) {
            failure = failed;
        }
    }
    if (failure) readFailed(*failure);
}

void ReportRoad::takeRecords() {
    for (int i = 0; i < recordsPerCycle_; ++i) {
        if (!namerInstalled_ && PDFME == 1) {
            report_->setPageFileNamer(MakeTempMetafileName);
            namerInstalled_ = true;
        }
        if (!firstRecordDone_) startOutput();
        TakeRecord();
        if (!firstRecordDone_) {
            firstRecordDone_ = true;
            if (settings_.variant == RoadVariant::SilentPdf && UNIVERSALREPORT == 1) PDFME = 1;
        }
        if (!readNext()) {
            completed_ = true;
            stopReading();
            return;
        }
    }
}

// Yes to the cancel question stops the reading, as cancelled unless the user
// then asks to preview the pages made so far.
void ReportRoad::takeCancel() {
    if (rt::MESSAGE(texts_.CancelAreYouSureText, texts_.CancelAreYouSureTitle, rt::Icon::Question, texts_.ButtonYesNo,
                    2) != 1)
        return;
    recordsPerCycle_ = 1;
    if (previewing_ && reportOpened_ && report_->pagesWritten() > 0) {
        switch (rt::MESSAGE(texts_.CancelPrvwPartialText, texts_.CancelPrvwPartialTitle, rt::Icon::Question,
                            texts_.ButtonYesNoIgnore, 2)) {
            case 1: completed_ = true; break;  // the pages made so far are previewed
            case 2: break;  // cancelled
            default: return;  // Ignore: the report goes on, one record at a time
        }
    }
    stopReading();
}

// The next row of the driving view; false at its end. A read that fails
// throws ReadFailure, naming the driving file by its label.
bool ReportRoad::readNext() {
    const int error = DrivingView().NEXT();
    if (error != 0) {
        if (error != rt::kRecordNotAvailable) throw ReadFailure(settings_.drivingLabel);
        return false;
    }
    processed_ += settings_.progress == ProgressBy::Records ? 1 : DrivingFile().declaration().recordSize();
    const int percent = toProcess_ > 0 ? static_cast<int>(std::min<std::int64_t>(100, processed_ * 100 / toProcess_))
                                       : 100;
    showPercent(percent);
    return true;
}

// A read of the report's own failed: the run ends, and nothing is put out.
void ReportRoad::readFailed(const ReadFailure& failure) {
    ShowReadFailure(failure);
    failed_ = true;
    stopReading();
}

void ReportRoad::SetPercent(int percent) { showPercent(std::clamp(percent, 0, 100)); }

void ReportRoad::SetProgressText(const std::string& text) {
    const int shown = progress_->number("?Progress:UserString");
    if (progress_->control(shown).text == text) return;
    progress_->control(shown).text = text;
    progress_->display(shown);
}

void ReportRoad::SetProgressTitle(const std::string& title) { progress_->title = title; }

// The text is redrawn only when the percentage changed.
void ReportRoad::showPercent(int percent) {
    if (percent == percent_) return;
    percent_ = percent;
    progress_->control("?Progress:Thermometer").progress = percent;
    progress_->control("?Progress:PctText").text = rt::FORMAT(percent, "@n3") + texts_.ProgWinPctText;
}

rt::ReportBand ReportRoad::RunHeader(std::vector<rt::ReportControl> more) const {
    std::vector<rt::ReportControl> controls{rt::caption("Run:").at(0, 0, 400),
                                            rt::field(REPORTRUNDATE, "D1").at(420, 0, 900),
                                            rt::field(REPORTRUNTIME, "T3").at(1340, 0, 900)};
    for (rt::ReportControl& c : more) controls.push_back(std::move(c));
    return {.name = "HEADER", .x = 500, .y = 500, .width = 7500, .height = 400, .controls = std::move(controls)};
}

}  // namespace vlmap
