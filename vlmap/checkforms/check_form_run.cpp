#include "vlmap/checkforms/check_form_run.h"

#include <utility>

#include "classlib/requests.h"
#include "runtime/files.h"
#include "runtime/output_folder.h"
#include "runtime/report/report.h"
#include "runtime/text.h"
#include "suite/data/check_files.h"
#include "suite/data/globals.h"
#include "suite/data/relate.h"
#include "suite/data/system_files.h"
#include "suite/misc/field_editors.h"
#include "vlmap/checkforms/form_globals.h"
#include "vlmap/frame/road/pdf_request.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap::checkforms {

namespace {

// The currency form of a base picture ("n$-17.2"), as the suite gives it.
std::string currencyPicture(const std::string& base) {
    std::string picture = EDITCURRENCY(rt::Decimal(), "Token", "@" + base);
    if (!picture.empty() && picture.front() == '@') picture.erase(0, 1);
    return picture;
}

// The pass PDF's folder, made when a new user has none yet. When it cannot be
// made, the PDF writer reports the file it could not write.
void makeFolder(const std::string& folder) {
    try {
        rt::makeOutputFolder(folder);
    } catch (const rt::FileError&) {
        // told by the writer
    }
}

}  // namespace

CheckFormRun::CheckFormRun(std::string procedure, CheckFormLayout layout)
    : ReportRoad({.procedure = std::move(procedure),
                  .variant = RoadVariant::CheckForm,
                  .emptyNotice = EmptyNotice::DisplayTexts,
                  .drivingLabel = "Systems"},
                 std::move(layout.report)),
      form_(std::move(layout)),
      view_(SYS) {}

void CheckFormRun::OpenFiles() {
    Relate.SYSTEMS.Open();
    Relate.APCPRINT.Open();
}

void CheckFormRun::CloseFiles() {
    Relate.APCPRINT.Close();
    Relate.SYSTEMS.Close();
}

void CheckFormRun::Print() {
    Run();
    GLOBALRESPONSE = Failed() ? cl::RequestCancelled : cl::RequestCompleted;
}

rt::FileBase& CheckFormRun::DrivingFile() { return SYS; }

bool CheckFormRun::voucherPass() { return rt::CLIP(PrintPass.str()) == "Vouchers"; }
bool CheckFormRun::payable() { return APCP.TotalNetAmount.value() > rt::Decimal(); }
bool CheckFormRun::summaryStub() { return APCP.Type.str() == "S"; }

void CheckFormRun::applyCompanySettings(rt::Report& report) {
    if (SYS.CurrencyFormat == 1)
        for (const auto& [base, uses] : form_.currency) {
            const std::string picture = currencyPicture(base);
            for (const std::string& use : uses) report.setPicture(use, picture);
        }
    if (SYS.PrintCheckNumbers == 0)
        for (const std::string& use : form_.hiddenNumbers) report.hide(use);
    if (BlankVoucherFlag.str() != "EFT" || VOUCHERCOMPANYADDRESS == 0)
        for (const std::string& use : form_.companyBlock) report.hide(use);
}

// The one company record: every row of the check-print file, in the order the
// builder added them.
void CheckFormRun::TakeRecord() {
    rt::Report& report = ThisReport();
    applyCompanySettings(report);
    SetUp(report);
    const std::string folder = rt::CLIP(APPDATAFOLDER().str()) + "\\Brintell";
    PDFFILENAME = folder + (voucherPass() ? "\\Vouchers.pdf" : "\\Checks.pdf");
    PDFME = 1;
    makeFolder(folder);
    // Each row's pages, for the cut into one file per check: a row begins
    // after the page the row before it ended on.
    FormRowPages.clear();
    if (!FacesMayPrint()) return;
    RequireRead(APCP.SET());
    while (RowRead(APCP.NEXT())) {
        const int first = report.currentPage() + 1;
        PrintRow(report);
        FormRowPages.push_back({first, report.currentPage()});
    }
    AfterRows(report);
}

void printTimes(rt::Report& report, const char* band, int count) {
    for (int i = 0; i < count; ++i) report.print(band);
}

}  // namespace vlmap::checkforms
