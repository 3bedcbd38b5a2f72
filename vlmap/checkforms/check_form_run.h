#pragma once
// The one run every stock check form goes through. A form brings its layout
// and its choices: what it changes in the report before the first row, and
// the bands it prints for each row of the check-print file. The run does the
// rest on the output road: the progress window over the company record,
// preview (PREVIEWCHECKS) or print with copies, and the pass's PDF, always
// written under the application-data folder without a question:
// "\Brintell\Checks.pdf", or "\Brintell\Vouchers.pdf" in the voucher pass.
//
//     class PreprintedForm : public CheckFormRun { ... };
//     PreprintedForm(stock).Print();   // GLOBALRESPONSE: completed

#include <map>
#include <string>
#include <vector>

#include "runtime/report/layout.h"
#include "runtime/store/view.h"
#include "vlmap/frame/road/report_road.h"

namespace vlmap::checkforms {

// A form's report structure with what the company settings change in it.
struct CheckFormLayout {
    rt::ReportLayout report;
    // Amount controls by the base picture whose currency form they take when
    // the company prints currency pictures.
    std::map<std::string, std::vector<std::string>> currency;
    // The check-number controls the company's setting hides.
    std::vector<std::string> hiddenNumbers;
    // The voucher's company block: printed only on vouchers on blank paper
    // with the company address asked for.
    std::vector<std::string> companyBlock;
};

class CheckFormRun : public ReportRoad {
public:
    CheckFormRun(std::string procedure, CheckFormLayout layout);

    // The whole run. The driver goes on with the run whatever happened to
    // the pages (printed, previewed only, nothing to print): completed;
    // cancelled only when a read of the check-print file failed, and no
    // check was put out.
    void Print();

protected:
    // Changes of the form's own before the first row (after the company
    // settings have been applied).
    virtual void SetUp(rt::Report&) {}
    // The bands of the current APCPRINT row.
    virtual void PrintRow(rt::Report& report) = 0;
    // After the last row.
    virtual void AfterRows(rt::Report&) {}

    // The choices every form makes per row.
    static bool voucherPass();  // PrintPass is "Vouchers"
    static bool payable();      // the amount is above zero: a check, not a void
    static bool summaryStub();  // APCP:Type "S"

private:
    void OpenFiles() override;
    void CloseFiles() override;
    rt::FileBase& DrivingFile() override;
    rt::View& DrivingView() override { return view_; }
    void TakeRecord() override;
    void applyCompanySettings(rt::Report& report);

    CheckFormLayout form_;
    rt::View view_;
};

// Prints `band` `count` times.
void printTimes(rt::Report& report, const char* band, int count);

}  // namespace vlmap::checkforms
