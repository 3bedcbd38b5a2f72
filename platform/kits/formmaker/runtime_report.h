#pragma once
// The runtime report designer: a report object that loads a user-designed
// layout (form_layout.h), fills it with the rows its owner reads through the
// hooks below, and previews or prints the pages; its process-wide globals
// (namespace FRB) and the language function NLS.
//
// A report derives from CRuntimeReport, overrides the hooks it serves (the
// view: OpenView, NextRecord, CloseView; the row images: SaveRecordBuffers,
// RestoreCurrentBuffers, RestorePreviousBuffers; PreviewReport...) and binds
// the names its layouts use (rt::BIND) before LoadReport. ProcessData then
// calls, in this order: TakeReportHandle, OpenView, per row NextRecord and
// SaveRecordBuffers (RestorePreviousBuffers and RestoreCurrentBuffers around
// group footers), CloseView, TakeReportDone, and PreviewReport when
// PrintPreviewFlag is 1; otherwise it prints the pages itself.
//
// Layouts and their images open only inside FormFolders; expressions run in
// the filter language (bound names, literals, its pure functions) only.

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kits/formmaker/form_layout.h"
#include "kits/previewer/print_copies.h"
#include "kits/previewer/print_preview.h"
#include "runtime/report/report.h"
#include "runtime/store/filter.h"
#include "runtime/text.h"

namespace FRB {
extern rt::Text<128> REPORTSEARCHPATH;  // folder of the layout file
extern rt::Text<80> REPORTFILENAME;     // layout file name
extern std::atomic<long> REPORTEDITACTION;  // 0 run, else design
extern std::atomic<long> DESKTOPTHREAD;     // thread whose layout editor is open; 0 none
extern rt::Text<7> LIBLANGUAGE;             // language of the designer's own texts
extern std::atomic<std::uint8_t> USESAVEDDEVMODE;  // print with the saved printer choice, without asking
}  // namespace FRB

namespace kits::formmaker {

// The designer's text for FRB::LIBLANGUAGE: the Russian text for "Russian",
// else the English one. `key` and `section` name the text in the designer's
// language files.
std::string NLS(std::string_view english, std::string_view russian, std::string_view key, std::string_view section);

class CRuntimeReport {
public:
    CRuntimeReport();
    virtual ~CRuntimeReport();
    CRuntimeReport(const CRuntimeReport&) = delete;
    CRuntimeReport& operator=(const CRuntimeReport&) = delete;

    rt::Text<144> FileName;    // full name of the layout file
    rt::Text<128> SearchPath;  // copy of FRB::REPORTSEARCHPATH
    rt::Text<32> ReportType;   // the layout's report type
    rt::Text<64> ReportName;   // the layout's display name
    rt::Text<1024> Filter;     // the layout's row filter
    rt::Text<1024> Order;      // the layout's sort order
    rt::Report* Report = nullptr;                        // during ProcessData
    rt::PreviewPageQueue* PrintPreviewQueue = nullptr;   // during ProcessData
    long Response = 2;  // 1 printed (or previewed), 2 not
    long HideProgressSeconds = 0;
    long PrintPreviewFlag = 0;  // 1: the pages go to PreviewReport
    unsigned long RecordCounter = 0;
    unsigned long MaxProcessedRecords = 0;
    unsigned short Copies = 1;
    std::string_view LevelString;  // the field dictionary
    long FetchErrorCode = 0;       // of the last NextRecord; 0 a row was read

    // Settings of the installation, set by the owner.
    std::vector<std::string> FormFolders;       // where layouts and images may be opened
    kits::previewer::PrintSetup Printer;        // where pages print without preview
    kits::previewer::PreviewOptions Preview;    // the previewer's zoom and switches
    const rt::FilterNames* Names = nullptr;     // names besides the thread's binds

    // The designer's own operations.
    // Fills the layout with the rows and previews or prints them; Response
    // tells the outcome. A layout that does not compile is refused naming its
    // file and line: nothing prints.
    void ProcessData();
    // Asks for the copies before a print; non-zero when the user chose to print.
    int PrintDialog();
    // The designer: the "Form Layout" window over the loaded layout (a new
    // one when none is): its header, its bands and each band's objects, with
    // "Fields..." listing LevelString, Preview over the live rows, Save and
    // Save As. Response 1 when the layout was saved, else 2.
    void EditPage();

    // The layout loaded, if any.
    const FormLayout* layout() const { return layout_ ? &*layout_ : nullptr; }
    // Starts a new layout of the report's type named ReportName.
    void newLayout();

    // Operations the report may override, in the designer's order.
    virtual void PreviewReport();
    // Reads FileName; on success the header members take the layout's values.
    // A file outside FormFolders, missing or not parsing is refused with a
    // message, and no layout stays loaded.
    virtual bool LoadReport();
    // Writes the layout, with the header members, to FileName.
    virtual bool SaveReport();
    virtual bool SaveAs(std::string_view fileName);
    virtual void OpenView() {}
    virtual void NextRecord() { FetchErrorCode = 33; }  // no rows of its own
    virtual void CloseView() {}
    virtual void SaveRecordBuffers() {}
    virtual void RestoreCurrentBuffers() {}
    virtual void RestorePreviousBuffers() {}
    virtual void TakeReportHandle() {}
    virtual void TakeReportDone() {}

protected:
    // A layout's fault told to the user.
    void refuse(const std::string& text);

private:
    std::optional<std::string> allowed(std::string_view name) const;

    std::optional<FormLayout> layout_;
    std::string layoutPath_;  // the file it was read from
};

}  // namespace kits::formmaker
