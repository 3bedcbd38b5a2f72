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
// PrintPreviewFlag is 1; otherwise it prints the pages itself. While bands
// print it calls ProcessBand and ProcessObject, and ProcessTrailingText on
// every printed value; the designer window calls LoadAs, SaveAs, NewFileName,
// ImageFileDialog and DictionaryHook.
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

// A text object of a layout (a label, field, total or image) as the
// designer hands it to SetImage.
using CTextObject = FormObject;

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
    rt::Text<kTypeWidth> ReportType;   // the layout's report type
    rt::Text<kNameWidth> ReportName;   // the layout's display name
    rt::Text<kFilterWidth> Filter;     // the layout's row filter
    rt::Text<kOrderWidth> Order;       // the layout's sort order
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
    // Called for each image object as the layout is made ready to print,
    // before its file is read; the object's text names the file, and the
    // designer keeps it. The file still opens only inside FormFolders.
    virtual void SetImage(CTextObject&) {}
    virtual void PreviewReport();
    // The field dictionary the designer's "Fields..." lists: LevelString.
    virtual std::string_view DictionaryHook() { return LevelString; }
    // Reads FileName; on success the header members take the layout's values.
    // A file outside FormFolders, missing or not parsing is refused with a
    // message, and no layout stays loaded.
    virtual bool LoadReport();
    // Writes the layout, with the header members, to FileName. Another file
    // under that name than the layout's own (a "Save As" to a name taken) is
    // replaced only when the user answers Yes to "<name> exists.|Replace
    // it?"; a layout a record names (NamedByRecord) is refused.
    virtual bool SaveReport();
    // Loads the layout `fileName` (the designer's "Load..."); when it cannot,
    // FileName and the layout loaded before stay.
    virtual bool LoadAs(std::string_view fileName);
    virtual bool SaveAs(std::string_view fileName);
    // The name offered when a layout without a file is saved: its name with
    // only letters, digits, blanks, "-" and "_" kept, and ".vlmform".
    virtual std::string NewFileName();
    // Asks for the image file of an image object whose file is `current`;
    // the name chosen, or nothing.
    virtual std::optional<std::string> ImageFileDialog(std::string_view current);
    // Around a print when FRB::USESAVEDDEVMODE is set: LoadDevMode gives the
    // printer the layout saved (left as it is when the layout names none);
    // SaveDevMode keeps the printer used as the layout's own, written with its
    // next save. The spool folder belongs to the installation and is not kept.
    virtual void LoadDevMode(std::string& printer, std::string& spoolFolder);
    virtual void SaveDevMode(std::string_view printer, std::string_view spoolFolder);
    virtual void OpenView() {}
    virtual void NextRecord() { FetchErrorCode = 33; }  // no rows of its own
    virtual void CloseView() {}
    virtual void SaveRecordBuffers() {}
    virtual void RestoreCurrentBuffers() {}
    virtual void RestorePreviousBuffers() {}
    virtual void TakeReportHandle() {}
    virtual void TakeReportDone() {}
    // Draws a barcode object. The layout format has no barcode object, so
    // the designer never calls it; it stays for the designer's full set.
    virtual void DrawBarcode(const FormObject&) {}
    // Called as each band of the run prints, before its objects, and then
    // for each of its objects. The page header and footer, which the report
    // engine draws on every page by itself, are not passed.
    virtual void ProcessBand(const FormBand&) {}
    virtual void ProcessObject(const FormObject&) {}
    // The text of a field or total as it prints: without its trailing blanks.
    virtual std::string ProcessTrailingText(std::string text);
    // Does a record name the file `path` as the layout it prints with (a
    // bank account's checks, a designed lien release)? Such a layout is
    // saved only by a design of its own, never replaced by another layout
    // saved under its name. None by default.
    virtual bool NamedByRecord(const std::string& path);
    // The designer's own texts (captions and messages) through NLS.
    virtual std::string Translate(std::string_view english, std::string_view russian, std::string_view key,
                                  std::string_view section) {
        return NLS(english, russian, key, section);
    }

protected:
    // A layout's fault told to the user.
    void refuse(const std::string& text);

private:
    std::optional<std::string> allowed(std::string_view name) const;
    // May the layout be written to `path` (named `name`) as SaveReport says?
    bool mayWrite(const std::string& path, const std::string& name);
    // FileName := `fileName`; refused when it does not fit.
    bool takeFileName(std::string_view fileName);
    // Prints the pages without the previewer, on the layout's printer.
    int printPages(rt::PreviewPageQueue& queue, int copies, const std::string& title);

    std::optional<FormLayout> layout_;
    std::string layoutPath_;  // the file it was read from
};

}  // namespace kits::formmaker
