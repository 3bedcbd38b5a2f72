// The report object: loading and saving its layout, and the printing run.

#include "kits/formmaker/runtime_report.h"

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
    rt::MESSAGE(text, "Form Layout", rt::Icon::Exclamation);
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

bool CRuntimeReport::SaveAs(std::string_view fileName) {
    const rt::Text<144> kept = FileName;
    FileName = fileName;
    if (FileName.str() != rt::CLIP(std::string(fileName))) {
        FileName = kept;
        refuse(std::string(fileName) + ": the name is longer than " + std::to_string(FileName.width) + " characters.");
        return false;
    }
    if (SaveReport()) return true;
    FileName = kept;
    return false;
}

void CRuntimeReport::ProcessData() {
    Response = 2;
    RecordCounter = 0;
    if (!layout_) return;
    std::optional<FormPrint> form;
    try {
        const std::string folder = std::filesystem::path(layoutPath_).parent_path().string();
        form.emplace(*layout_, FileName.str(), folder, FormFolders, Names);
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
        if (PrintPreviewFlag == 1) {
            PreviewReport();
        } else {
            kits::previewer::PrintSetup setup = Printer;
            if (!layout_->printer.empty()) setup.printer = layout_->printer;
            Response = kits::previewer::HANDLECOPIES(report.pageQueue(), std::max<int>(1, Copies),
                                                     report.layout().title, setup) == 0
                           ? 1
                           : 2;
        }
    }
    Report = nullptr;
    PrintPreviewQueue = nullptr;
}

void CRuntimeReport::PreviewReport() {
    if (!PrintPreviewQueue || PrintPreviewQueue->records() == 0) {
        rt::MESSAGE("Nothing to Preview.", "NOTE...");
        Response = 2;
        return;
    }
    Report->setCopies(std::max<int>(1, Copies));
    int answer = kits::previewer::PRINTPREVIEW(*PrintPreviewQueue, *Report, Preview);
    if (answer == kits::previewer::kPrinted) {
        kits::previewer::PrintSetup setup = Printer;
        if (layout_ && !layout_->printer.empty()) setup.printer = layout_->printer;
        answer = kits::previewer::HANDLECOPIES(*PrintPreviewQueue, Report->layout().copies, Report->layout().title,
                                               setup) == 0
                     ? 1
                     : 2;
    }
    Response = answer;
}

}  // namespace kits::formmaker
