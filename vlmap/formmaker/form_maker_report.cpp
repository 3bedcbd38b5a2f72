// The form-maker report's run and design, its view and its buffer images.

#include "vlmap/formmaker/form_maker_report.h"

#include <algorithm>

#include "kits/previewer/print_copies.h"
#include "runtime/files.h"
#include "runtime/store/errors.h"
#include "runtime/store/field_names.h"
#include "runtime/store/view.h"
#include "runtime/thread.h"
#include "runtime/window/user_port.h"
#include "suite/data/globals.h"
#include "vlmap/frame/form_folders.h"
#include "vlmap/checkforms/form_globals.h"
#include "vlmap/frame/procedure_files.h"
#include "vlmap/frame/road/print_setup.h"
#include "vlmap/frame/stored_files.h"

namespace vlmap::formmaker {

using kits::formmaker::NLS;

// A file's record buffer with its current and previous images.
struct FormMakerReport::RecordImages {
    // Both images are made through ops, so ops must stay declared above them: members are
    // initialised in declaration order, whatever the order written here.
    explicit RecordImages(rt::FileBase& f)
        : file(f), ops(f.declaration().record()), current(ops.create()), previous(ops.create()) {}
    // The images are untyped pointers, so only the RecordOps that made them can destroy them.
    ~RecordImages() {
        ops.destroy(current);
        ops.destroy(previous);
    }
    // A copy would own the same two images and destroy them a second time.
    RecordImages(const RecordImages&) = delete;
    RecordImages& operator=(const RecordImages&) = delete;

    rt::FileBase& file;
    const rt::RecordOps& ops;
    void* current;
    void* previous;
};

int zoomFlags(int previewZoom) { return previewZoom == 1 ? 16 : previewZoom == 2 ? 8 : 0; }

std::optional<std::string> layoutFileName(std::string_view searchPath, std::string_view fileName) {
    const std::string folder = rt::CLIP(std::string(searchPath));
    const std::string name = rt::CLIP(std::string(fileName));
    std::string full = name;
    // An empty name stays empty even with a folder given, which design() relies on to tell a new
    // layout from an existing one. An empty folder leaves the name as it is.
    if (!folder.empty() && !name.empty()) full = folder + (folder.ends_with('\\') || folder.ends_with('/') ? "" : "\\") + name;
    if (full.size() > rt::Text<144>::width) {
        rt::MESSAGE("FormMaker filename: " + full + " is longer than " + std::to_string(rt::Text<144>::width) +
                        " characters and cannot be opened.",
                    "Form Layout", rt::Icon::Exclamation);
        return std::nullopt;
    }
    return full;
}

std::vector<CompanyValue> companyValues(std::string_view zipName) {
    return {{"CompanyName", CompanyName.width},     {"CompanyAddress1", CompanyAddress1.width},
            {"CompanyAddress2", CompanyAddress2.width}, {"CompanyCity", CompanyCity.width},
            {"CompanyState", CompanyState.width},   {std::string(zipName), CompanyZipCode.width},
            {"CompanyPhone", CompanyPhone.width}};
}

// The order of these calls must match companyValues, because bindNames hands the values out by
// position. `zipName` must also be the one the dictionary was built with, since each value binds
// under its own name.
void FormMakerReport::bindCompanyBlock(std::string_view zipName) {
    boundValue("CompanyName", CompanyName);
    boundValue("CompanyAddress1", CompanyAddress1);
    boundValue("CompanyAddress2", CompanyAddress2);
    boundValue("CompanyCity", CompanyCity);
    boundValue("CompanyState", CompanyState);
    boundValue(zipName, CompanyZipCode);
    boundValue("CompanyPhone", CompanyPhone);
}

// The text is built from the member, not from the parameter that has just been moved from, so
// dictionary_ must stay declared above dictionaryText_.
FormMakerReport::FormMakerReport(std::string_view reportType, FieldDictionary dictionary)
    : type_(reportType), dictionary_(std::move(dictionary)), dictionaryText_(dictionary_.text()) {
    LevelString = dictionaryText_;
}

// Defined here because the unique_ptr members need RecordImages and rt::View as complete types,
// and the header only declares them.
FormMakerReport::~FormMakerReport() = default;

void FormMakerReport::Main() {
    // Images left by an earlier call on the same object would otherwise show up as this run's
    // previous row.
    for (auto& value : values_) value->clear();
    // This answer stands on every path that returns before Response is taken.
    response_ = 2;
    // Reading and resetting in one step means an edit request serves one call only; the next call
    // runs the report unless it is set again.
    const long action = FRB::REPORTEDITACTION.exchange(0);
    starting();
    {
        rt::BindScope scope;
        FRB::LIBLANGUAGE = "English";
        Preview.zoom = 100;
        Preview.options = zoomFlags(GLO.PREVIEWZOOM);
        FormFolders = allowedFormFolders();
        if (action == 0)
            run();
        else
            design();
        // The view is built over the files, so it goes before they are closed.
        view_.reset();
        files_.Close();
    }
    GLOBALRESPONSE = static_cast<std::uint8_t>(response_);
}

// On false the user has already been told by layoutFileName, and FileName keeps its former value.
bool FormMakerReport::takeFileName() {
    SearchPath = FRB::REPORTSEARCHPATH.str();
    const auto full = layoutFileName(SearchPath.str(), FRB::REPORTFILENAME.str());
    if (!full) return false;
    FileName = *full;
    return true;
}

void FormMakerReport::bindNames() {
    records_.clear();
    for (rt::FileBase* f : imagedFiles()) records_.push_back(std::make_unique<RecordImages>(*f));
    const rt::FieldNames fields(viewFiles());
    // Names found in the view's files bind to file fields; each of the others takes the next entry
    // of values_. A file field missing from viewFiles() would use up a value and shift all those
    // after it. Names left when the values run out stay unbound.
    auto value = values_.begin();
    for (const std::string& name : dictionary_.names()) {
        // The lookup is in upper case, but the name is bound in the dictionary's spelling.
        if (rt::FilterReader reader = fields.find(rt::UPPER(name)))
            rt::BIND(name, std::move(reader));
        else if (value != values_.end())
            (*value++)->bind();
    }
}

void FormMakerReport::run() {
    HideProgressSeconds = 0;
    PrintPreviewFlag = previewFlag();
    ReportType = type_;
    if (!takeFileName()) return;
    if (!openFiles()) return;
    bindNames();
    Printer = companyPrintSetup();
    LoadReport();
    // ReportType was set to type_ before the load, so a difference here comes from the layout.
    // Nothing has been counted or printed yet, and response_ stays 2.
    if (ReportType.str() != type_) return refuseType();
    // A negative count would turn into a huge unsigned number, so it is raised to 0 first.
    // printedEveryRow() later compares RecordCounter with this total.
    MaxProcessedRecords = static_cast<unsigned long>(std::max<int64_t>(0, countedFile().RECORDS()));
    if (!processWanted()) return;
    ProcessData();
    response_ = Response;
}

bool FormMakerReport::openFiles() {
    // Both run() and OpenView() come through here, so the flag keeps the relations from being
    // added twice to the same list.
    if (!filesListed_)
        for (cl::RelationManager* relation : relations()) files_.Add(*relation);
    filesListed_ = true;
    return files_.Open();
}

void FormMakerReport::refuseType() {
    rt::BEEP();
    rt::MESSAGE(rt::CLIP(FileName.str()) +
                    NLS(" File contain report of type \"", " Файл содержит отчет типа \"", "ReportTypeWarning1",
                        "ReportManager") +
                    rt::CLIP(ReportType.str()) +
                    NLS("\". Required report type: \"", "\". Требуемый тип отчета: \"", "ReportTypeWarning2",
                        "ReportManager") +
                    type_ + "\"!",
                NLS("Different report type", "Другой тип отчета", "ReportTypeCaption", "ReportManager"),
                rt::Icon::Question);
}

void FormMakerReport::design() {
    if (FRB::DESKTOPTHREAD.load() != 0) return;
    const int self = rt::THREAD();
    // Zero means no designer is open. The exchange decides between two threads that both passed
    // the check above: one claims the designer and the other returns with response_ still 2.
    long expected = 0;
    // A thread the runtime does not number holds the designer as -1.
    if (!FRB::DESKTOPTHREAD.compare_exchange_strong(expected, self ? self : -1)) return;
    // Binding does not open the files here; OpenView does so if the designer previews.
    bindNames();
    if (takeFileName()) {
        bool loaded = true;
        if (!FileName.str().empty()) {
            loaded = LoadReport();
        } else {
            // No file supplies a type or name for a new layout, so both are set here.
            ReportType = type_;
            ReportName = NLS("New report", "Новый отчет", "NewReportName", "Report Manager");
            newLayout();
        }
        if (loaded) {
            EditPage();
            response_ = Response;
        }
    }
    // Every path after the claim must reach this line. An early return added above would leave the
    // designer marked as open for the whole process.
    FRB::DESKTOPTHREAD = 0;
}

void FormMakerReport::OpenView() {
    if (!openFiles()) return;  // a preview from the designer opens them here
    std::vector<rt::FileBase*> files = viewFiles();
    // The primary file must be first in viewFiles(), and the list must not be empty.
    view_ = std::make_unique<rt::View>(*files.front());
    joinView(*view_);
    if (!Order.str().empty()) view_->order(Order.str());
    if (Filter.str().starts_with("=")) {
        try {
            const std::string value = rt::Filter::compile(Filter.str().substr(1)).evaluate().text();
            // A value cut to the filter's width could drop a condition and let more rows pass.
            if (rt::charCount(value) > Filter.width)
                throw rt::FilterError("the filter's value is longer than " + std::to_string(Filter.width) +
                                      " characters");
            Filter = value;
        } catch (const rt::FilterError& e) {
            // Filter still holds the expression that failed, so the message must be built before
            // it is overwritten.
            rt::MESSAGE(std::string(e.what()) + ":|" + Filter.str(), "", rt::Icon::Question);
            Filter = "0 = 1";
        }
    }
    view_->filter(Filter.str());
    if (view_->OPEN() != 0) {
        rt::MESSAGE(rt::ERROR(), "Report", rt::Icon::Exclamation);
        return;
    }
    // Positions the view before its first row, so that the first NextRecord() reads it.
    view_->SET();
}

void FormMakerReport::NextRecord() {
    // Without a view, as when the files did not open, a nonzero code ends the fetching. With
    // RecordCounter at 0 the message appears only when no row was counted, not at the normal end
    // of the rows.
    FetchErrorCode = view_ ? view_->NEXT() : 33;
    if (FetchErrorCode != 0 && RecordCounter == 0)
        rt::MESSAGE(ReportName.padded() + "\r\n\r\n" +
                        NLS("No records found!", "Записи не найдены!", "Message", "NoRecordsFound"),
                    NLS("Report", "Отчет", "Caption", "NoRecordsFound"), rt::Icon::Question);
}

void FormMakerReport::CloseView() {
    // OpenView may have returned before making a view, so there can be nothing to close.
    if (view_) view_->CLOSE();
}

void FormMakerReport::SaveRecordBuffers() {
    for (auto& r : records_) {
        // Previous must be taken before current is overwritten, or both would hold the same row.
        // After saves on rows A and B, previous is A and current is B.
        r->ops.copy(r->previous, r->current);
        r->ops.copy(r->current, r->file.recordData());
    }
    for (auto& value : values_) value->save();
}

void FormMakerReport::RestoreCurrentBuffers() {
    for (auto& r : records_) r->ops.copy(r->file.recordData(), r->current);
    for (auto& value : values_) value->current();
}

void FormMakerReport::RestorePreviousBuffers() {
    // Only the live buffers change; both images stay as they are, so RestoreCurrentBuffers can
    // bring the current row back afterwards.
    for (auto& r : records_) r->ops.copy(r->file.recordData(), r->previous);
    for (auto& value : values_) value->previous();
}

void FormMakerReport::PreviewReport() {
    // Takes Response as it stands before the preview; run() and design() take it again once they
    // finish.
    response_ = Response;
    CRuntimeReport::PreviewReport();
}

bool FormMakerReport::NamedByRecord(const std::string& path) { return IsNamedByRecord(path); }

}  // namespace vlmap::formmaker
