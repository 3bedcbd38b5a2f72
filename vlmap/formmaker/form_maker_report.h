#pragma once
// The form-maker report: one procedure per user-designed report that runs a
// layout over the report's rows or opens the layout designer on it, chosen by
// FRB::REPORTEDITACTION (0 run, else design; taken once and set back to 0).
//
// A report derives from FormMakerReport and supplies its type name, its field
// dictionary, its files and view, and the values it binds besides them; the
// pattern does the rest:
//   - the layout's full name from FRB::REPORTSEARCHPATH and
//     FRB::REPORTFILENAME (a "\" between them unless the folder ends in one);
//     a name longer than FileName's 144 characters is refused, not cut;
//   - a run opens the files, binds the dictionary's names, loads the layout,
//     refuses a layout of another report type ("Different report type"),
//     counts the counted file into MaxProcessedRecords and processes the
//     rows; a design opens the designer unless one is open already in the
//     process (FRB::DESKTOPTHREAD), then answers 2 at once;
//   - the view takes the layout's order and filter; a filter that starts
//     with "=" is evaluated first and replaced by its value, and one that
//     fails to evaluate, or whose value is longer than Filter, is told and
//     becomes "0 = 1", so no row passes;
//   - no row at all says "No records found!";
//   - the files' record buffers and the bound values keep a current and a
//     previous image for the designer's group footers;
//   - GLOBALRESPONSE gets the designer's Response, 2 when nothing ran.
// Every name and the filter are read by the closed filter language only.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kits/formmaker/runtime_report.h"
#include "runtime/store/bind.h"
#include "vlmap/formmaker/field_dictionary.h"
#include "vlmap/frame/procedure_files.h"

namespace cl {
class RelationManager;
}
namespace rt {
class FileBase;
class View;
}  // namespace rt

namespace vlmap::formmaker {

// The previewer's zoom flags for GLO:PREVIEWZOOM: 16 for 1, 8 for 2, else 0.
int zoomFlags(int previewZoom);

// The layout's full name from the search path and the file name, or nothing
// (after telling the user) when it does not fit FileName's 144 characters.
std::optional<std::string> layoutFileName(std::string_view searchPath, std::string_view fileName);

// A value of the company block (vlmap/checkforms/form_globals.h) as layouts
// name it, with its width.
struct CompanyValue {
    std::string name;
    std::size_t width;
};
// The company block in its order, the ZIP code named `zipName`.
std::vector<CompanyValue> companyValues(std::string_view zipName);

class FormMakerReport : public kits::formmaker::CRuntimeReport {
public:
    FormMakerReport(std::string_view reportType, FieldDictionary dictionary);
    ~FormMakerReport() override;

    // The procedure's body: run or design, GLOBALRESPONSE set on return.
    void Main();
    // After a run: whether it printed (or previewed and printed) every row of
    // the counted file. A layout that did not load, a filter that left rows
    // out and a print the user cancelled did not.
    bool printedEveryRow() const { return response_ == 1 && RecordCounter == MaxProcessedRecords; }

    void OpenView() override;
    void NextRecord() override;
    void CloseView() override;
    void SaveRecordBuffers() override;
    void RestoreCurrentBuffers() override;
    void RestorePreviousBuffers() override;
    void PreviewReport() override;
    bool NamedByRecord(const std::string& path) override;

protected:
    // The files a run opens, through their relation managers.
    virtual std::vector<cl::RelationManager*> relations() = 0;
    // The view's files, the primary first.
    virtual std::vector<rt::FileBase*> viewFiles() = 0;
    // The files whose record buffers keep a current and a previous image: the
    // view's, unless the report keeps more.
    virtual std::vector<rt::FileBase*> imagedFiles() { return viewFiles(); }
    // Joins the other view files to the view over the primary file.
    virtual void joinView(rt::View& view) = 0;
    // The file counted into MaxProcessedRecords.
    virtual rt::FileBase& countedFile() = 0;
    // PrintPreviewFlag for a run.
    virtual long previewFlag() = 0;
    // Whether a run, its layout loaded, goes on to print; the check always does.
    virtual bool processWanted() { return true; }
    // Called once the edit action is taken, before the run or the design.
    virtual void starting() {}

    // Binds the company block as companyValues names it.
    void bindCompanyBlock(std::string_view zipName);

    // Binds a value kept besides the files under `name`, with its images.
    template <class T>
    void boundValue(std::string_view name, T& live) {
        values_.push_back(std::make_unique<ValueImages<T>>(std::string(name), live));
    }

private:
    struct Images {
        virtual ~Images() = default;
        virtual void bind() = 0;
        virtual void save() = 0;     // previous := current, current := live
        virtual void current() = 0;  // live := current
        virtual void previous() = 0; // live := previous
        virtual void clear() = 0;
        std::string name;
    };
    template <class T>
    struct ValueImages : Images {
        ValueImages(std::string n, T& v) : live(v) { name = std::move(n); }
        void bind() override { rt::BIND(name, live); }
        void save() override { previousCopy = currentCopy, currentCopy = live; }
        void current() override { live = currentCopy; }
        void previous() override { live = previousCopy; }
        void clear() override { currentCopy = previousCopy = T{}; }
        T& live;
        T currentCopy{}, previousCopy{};
    };
    struct RecordImages;

    void run();
    void design();
    bool takeFileName();
    bool openFiles();
    void bindNames();
    void refuseType();

    std::string type_;
    FieldDictionary dictionary_;
    std::string dictionaryText_;  // LevelString points here
    std::vector<std::unique_ptr<Images>> values_;
    std::vector<std::unique_ptr<RecordImages>> records_;
    std::unique_ptr<rt::View> view_;
    ProcedureFiles files_;  // a run's files, open until the procedure returns
    bool filesListed_ = false;
    long response_ = 2;
};

}  // namespace vlmap::formmaker
