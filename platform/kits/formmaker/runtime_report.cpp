// The report object: loading and saving its layout, and the printing run.

#include "kits/formmaker/runtime_report.h"

#include <cctype>
#include <filesystem>

#include "kits/formmaker/form_files.h"
#include "kits/formmaker/form_print.h"
#include "runtime/files.h"
#include "runtime/window/user_port.h"

namespace FRB {
rt::Text<128> REPORTSEARCHPATH;
rt::Text<80> REPORTFILENAME;
std::atomic<long> REPORTEDITACTION{0};
std::atomic<long> DESKTOPTHREAD{0};
rt::Text<7> LIBLANGUAGE{"English"};
std::atomic<std::uint8_t> USESAVEDDEVMODE{0};
}  // namespace FRB

namespace kits::formmaker {

std::string NLS(std::string_view english, std::string_view russian, std::string_view key, std::string_view section) {
    (void)key;
    (void)section;
    return std::string(FRB::LIBLANGUAGE.str() == "Russian" ? russian : english);
}

CRuntimeReport::CRuntimeReport() = default;
CRuntimeReport::~CRuntimeReport() = default;

void CRuntimeReport::refuse(const std::string& text) {
    rt::BEEP(rt::Icon::Exclamation);
    rt::MESSAGE(text, Translate("Form Layout", "Макет формы", "DesignerCaption", "Designer"), rt::Icon::Exclamation);
}

std::optional<std::string> CRuntimeReport::allowed(std::string_view name) const {
    return fileInside(name, FormFolders);
}

void CRuntimeReport::newLayout() {
    layout_ = FormLayout{};
    layout_->reportType = ReportType.str();
    layout_->reportName = ReportName.str();
    layoutPath_.clear();
}

bool CRuntimeReport::LoadReport() {
    layout_.reset();
    const std::string name = FileName.str();
    const auto path = allowed(name);
    if (!path) {
        refuse(name + ": the layout is not inside the allowed form folders.");
        return false;
    }
    try {
        FormLayout loaded = readLayoutFile(*path);
        ReportType = loaded.reportType;
        ReportName = loaded.reportName;
        Filter = loaded.filter;
        Order = loaded.order;
        Copies = static_cast<unsigned short>(loaded.copies);
        layout_ = std::move(loaded);
        layoutPath_ = *path;
        return true;
    } catch (const LayoutError& e) {
        refuse(std::string(e.what()).replace(0, path->size(), name));
        return false;
    }
}

bool CRuntimeReport::SaveReport() {
    if (!layout_) return false;
    const std::string name = FileName.str();
    const auto path = allowed(name);
    if (!path) {
        refuse(name + ": the layout is not inside the allowed form folders.");
        return false;
    }
    if (!mayWrite(*path, name)) return false;
    layout_->reportType = ReportType.str();
    layout_->reportName = ReportName.str();
    layout_->filter = Filter.str();
    layout_->order = Order.str();
    layout_->copies = std::max<int>(1, Copies);
    try {
        writeLayoutFile(*layout_, *path);
    } catch (const rt::FileError& e) {
        refuse(e.what());
        return false;
    }
    layoutPath_ = *path;
    return true;
}

bool CRuntimeReport::NamedByRecord(const std::string&) { return false; }

bool CRuntimeReport::mayWrite(const std::string& path, const std::string& name) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec) ||
        (!layoutPath_.empty() && std::filesystem::equivalent(path, layoutPath_, ec)))
        return true;
    if (NamedByRecord(path)) {
        refuse(name + ": a record of the company prints with this layout; only a design of that layout saves it.");
        return false;
    }
    return rt::MESSAGE(name + " exists.|Replace it?",
                       Translate("Replace Layout?", "Заменить макет?", "ReplaceCaption", "Designer"),
                       rt::Icon::Question, "&Yes|&No", 2) == 1;
}

bool CRuntimeReport::takeFileName(std::string_view fileName) {
    const rt::Text<144> kept = FileName;
    FileName = fileName;
    if (FileName.str() == rt::CLIP(std::string(fileName))) return true;
    FileName = kept;
    refuse(std::string(fileName) + ": the name is longer than " + std::to_string(FileName.width) + " characters.");
    return false;
}

bool CRuntimeReport::LoadAs(std::string_view fileName) {
    const rt::Text<144> keptName = FileName;
    std::optional<FormLayout> keptLayout = layout_;
    const std::string keptPath = layoutPath_;
    if (!takeFileName(fileName)) return false;
    if (LoadReport()) return true;
    FileName = keptName;
    layout_ = std::move(keptLayout);
    layoutPath_ = keptPath;
    return false;
}

bool CRuntimeReport::SaveAs(std::string_view fileName) {
    const rt::Text<144> kept = FileName;
    if (!takeFileName(fileName)) return false;
    if (SaveReport()) return true;
    FileName = kept;
    return false;
}

std::string CRuntimeReport::NewFileName() {
    std::string name;
    for (const char c : ReportName.str())
        name += std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '-' || c == '_' ? c : '_';
    return (name.empty() ? std::string("Layout") : name) + ".vlmform";
}

std::optional<std::string> CRuntimeReport::ImageFileDialog(std::string_view current) {
    rt::FileDialog dialog{.title = Translate("Choose Image", "Выбор изображения", "ImageDialogCaption", "Designer"),
                          .fileName = std::string(current), .filter = "Images|*.png;*.bmp;*.jpg|All Files|*.*",
                          .folder = FormFolders.empty() ? std::string() : FormFolders.front()};
    return rt::FILEDIALOG(dialog);
}

void CRuntimeReport::LoadDevMode(std::string& printer, std::string& spoolFolder) {
    (void)spoolFolder;
    if (layout_ && !layout_->printer.empty()) printer = layout_->printer;
}

void CRuntimeReport::SaveDevMode(std::string_view printer, std::string_view spoolFolder) {
    (void)spoolFolder;
    if (layout_) layout_->printer = printer;
}

std::string CRuntimeReport::ProcessTrailingText(std::string text) { return rt::CLIP(std::move(text)); }

int CRuntimeReport::printPages(rt::PreviewPageQueue& queue, int copies, const std::string& title) {
    kits::previewer::PrintSetup setup = Printer;
    const bool savedChoice = FRB::USESAVEDDEVMODE != 0;
    // Without the saved choice the report's own override is not asked.
    if (savedChoice)
        LoadDevMode(setup.printer, setup.spoolFolder);
    else
        CRuntimeReport::LoadDevMode(setup.printer, setup.spoolFolder);
    const int response = kits::previewer::HANDLECOPIES(queue, copies, title, setup) == 0 ? 1 : 2;
    if (savedChoice) SaveDevMode(setup.printer, setup.spoolFolder);
    return response;
}

void CRuntimeReport::ProcessData() {
    Response = 2;
    RecordCounter = 0;
    if (!layout_) return;
    std::optional<FormPrint> form;
    try {
        const std::string folder = std::filesystem::path(layoutPath_).parent_path().string();
        form.emplace(*layout_, FileName.str(), folder, FormFolders, *this, Names);
    } catch (const LayoutError& e) {
        refuse(e.what());
        return;
    }
    rt::Report report(form->reportLayout());
    report.setCopies(std::max<int>(1, Copies));
    Report = &report;
    PrintPreviewQueue = &report.pageQueue();
    TakeReportHandle();
    OpenView();
    for (NextRecord(); FetchErrorCode == 0; NextRecord()) {
        ++RecordCounter;
        SaveRecordBuffers();
        form->row(report, [this] { RestorePreviousBuffers(); }, [this] { RestoreCurrentBuffers(); });
    }
    if (RecordCounter > 0) {
        RestoreCurrentBuffers();
        form->finish(report);
    }
    CloseView();
    report.endPage();
    TakeReportDone();
    if (RecordCounter > 0) {
        Response = 1;
        if (PrintPreviewFlag == 1)
            PreviewReport();
        else
            Response = printPages(report.pageQueue(), std::max<int>(1, Copies), report.layout().title);
    }
    Report = nullptr;
    PrintPreviewQueue = nullptr;
}

void CRuntimeReport::PreviewReport() {
    if (!PrintPreviewQueue || PrintPreviewQueue->records() == 0) {
        rt::MESSAGE(Translate("Nothing to Preview.", "Нечего просматривать.", "NothingToPreview", "Preview"),
                    Translate("NOTE...", "ЗАМЕЧАНИЕ...", "NoteCaption", "Preview"));
        Response = 2;
        return;
    }
    Report->setCopies(std::max<int>(1, Copies));
    int answer = kits::previewer::PRINTPREVIEW(*PrintPreviewQueue, *Report, Preview);
    if (answer == kits::previewer::kPrinted)
        answer = printPages(*PrintPreviewQueue, Report->layout().copies, Report->layout().title);
    Response = answer;
}

}  // namespace kits::formmaker
