#pragma once
// The output road of the module's reports: a report procedure derives from
// ReportRoad, brings its reading and printing, and Run does the rest: the
// display texts, the progress window that reads the driving view on timer
// events (25 records a tick, Cancel and Esc), then the preview or the
// printer, the PDF file, its e-mail and the export, and the clean-up.
//
//     class PrintVendorNames : public vlmap::ReportRoad {
//     public:
//         PrintVendorNames() : ReportRoad({.procedure = "PrintAPVName", .pdfName = "\\Vendor List.pdf",
//                                          .drivingLabel = "APVendor", .exports = true},
//                                         layoutOf(*this)) {
//             Files().Add(Access.APVENDOR);
//         }
//     protected:
//         rt::FileBase& DrivingFile() override { return APV; }
//         rt::View& DrivingView() override { return view_; }
//         void TakeRecord() override { ThisReport().print("DETAIL"); }
//     private:
//         rt::View view_{APV};
//     };
//
//     PrintVendorNames().Run();   // the result is in GLOBALRESPONSE
//
// The report's files are opened in the order Files() lists them before the
// reading starts and closed in reverse at its end, also when the run ends by
// an exception. A file that cannot be opened (its file manager tells the
// user) stops the run before anything is read or printed.
//
// A read that fails, of the driving view or in the report's own loops
// (row_reads.h), ends the run as failed: message 35 names the file, and
// nothing is previewed, printed, made into a PDF or exported.
//
// The report's result in GLOBALRESPONSE is 1 when it was printed, previewed
// (in the variants that keep the previewer's answer: printed from the
// preview) or, silently, written as its PDF; 2 when it was cancelled,
// stopped, failed, or printed nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/date.h"
#include "runtime/report/layout.h"
#include "runtime/store/file.h"
#include "runtime/store/output_ledger.h"
#include "runtime/store/view.h"
#include "vlmap/frame/procedure_files.h"
#include "vlmap/frame/road/display_strings.h"
#include "vlmap/frame/road/road_settings.h"

namespace rt {
class ReadFailure;
class Report;
class Window;
}  // namespace rt

namespace vlmap {

class PDFReportClass;

class ReportRoad {
public:
    ReportRoad(RoadSettings settings, rt::ReportLayout layout);
    virtual ~ReportRoad();
    ReportRoad(const ReportRoad&) = delete;
    ReportRoad& operator=(const ReportRoad&) = delete;

    // The whole run, once per object.
    void Run();
    // Whether the run ended on a read that failed: nothing was put out.
    bool Failed() const { return failed_; }

protected:
    // ---- the report's own work ------------------------------------------
    // The report's files; named in its constructor.
    ProcedureFiles& Files() { return files_; }
    // Work of its own after the files are opened, and before they are closed.
    virtual void OpenFiles() {}
    virtual void CloseFiles() {}
    // The file the progress counts and whose view drives the run. The road
    // sets the view's filter (RoadSettings::viewFilter) and opens it.
    virtual rt::FileBase& DrivingFile() = 0;
    virtual rt::View& DrivingView() = 0;
    // The current driving record: the report prints its bands on
    // ThisReport() and, where it exports, adds its lines to RXQUEUE (its
    // heading lines at its first record).
    virtual void TakeRecord() = 0;
    // The records of the file the report's rows come from, which the notice
    // of an empty preview counts; the driving file's by default.
    virtual std::int64_t PrimaryRecords();
    // The report-parameter lines the export ends with: the first nine lines
    // of RPTLIMITQ by default.
    virtual std::vector<std::string> ParameterLines();

    // The open report (from the first record on).
    rt::Report& ThisReport();
    bool Previewing() const { return previewing_; }
    // Moves the progress bar to `percent` (0 to 100): a body that does its
    // long work on one driving record shows how far it is.
    void SetPercent(int percent);
    // Shows `text` under the progress bar in place of the road's own.
    void SetProgressText(const std::string& text);
    // Titles the progress window `title` ("Calculating Totals") for the
    // stage of a long body that follows.
    void SetProgressTitle(const std::string& title);
    const RoadSettings& Settings() const { return settings_; }

    // The run's date and time for the page header.
    rt::Date REPORTRUNDATE = 0;
    rt::Time REPORTRUNTIME = 0;
    // The page header of a listing printed without a saved format: "Run:"
    // and the run's date and time across the page's top, then `more`.
    rt::ReportBand RunHeader(std::vector<rt::ReportControl> more = {}) const;

private:
    // Set-up and reading.
    void run();
    void cancelled();
    bool choosePreview();
    void readDrivingView();
    void takeOpenWindow();
    void takeTimer();
    void takeRecords();
    void takeCancel();
    bool readNext();
    void readFailed(const rt::ReadFailure& failure);
    void closeAll();
    void showPercent(int percent);
    void openReport();
    void startOutput();
    void stopReading();
    // The end.
    void endPreview();
    void endPrint();
    void takePages();
    bool printPages();
    void nothingToPrint();
    void choosePdf();
    void makePdf();
    void mailPdf();
    bool keepPdfCopy();
    void pdfNotWritten(const std::string& cause);
    void exportLines();
    void finish();
    int result() const;
    bool silentNow() const;
    rt::OutputMark pdfMark() const;
    bool keepsPreviewerAnswer() const;

    RoadSettings settings_;
    rt::ReportLayout layout_;
    ProcedureFiles files_;
    DisplayStrings texts_;
    std::unique_ptr<PDFReportClass> pdf_;
    std::unique_ptr<rt::Window> progress_;
    std::unique_ptr<rt::Report> report_;
    std::string savedFolder_;
    std::vector<std::string> pdfPages_;  // the pages handed to the PDF writer
    std::string pdfFile_;                // the PDF written
    std::string mailFolder_;             // the run's private folder of the PDF it e-mails

    bool previewing_ = false;
    int zoomOptions_ = 0;
    int recordsPerCycle_ = 25;
    std::int64_t toProcess_ = 0;
    std::int64_t processed_ = 0;
    int percent_ = 0;
    bool filesOpened_ = false;
    bool viewOpened_ = false;
    bool reportOpened_ = false;
    bool firstRecordDone_ = false;
    bool namerInstalled_ = false;
    bool closing_ = false;    // the road itself closes the progress window
    bool stopped_ = false;    // the view could not be set: nothing is read
    bool failed_ = false;     // a read failed: nothing is put out
    bool completed_ = false;  // the driving view was read to its end, or a partial preview was chosen
    bool shown_ = false;      // the previewer showed the pages
    bool printed_ = false;
    bool viewPdf_ = false;
    bool pdfTried_ = false;
    bool pdfMade_ = false;
    bool mailing_ = false;  // the PDF is made for the e-mail
};

}  // namespace vlmap
