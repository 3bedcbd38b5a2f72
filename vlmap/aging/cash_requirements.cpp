/*
 * Prints a report over the invoices that a filter admits, and shows a window that says the list is
 * ready and prints the cash projection on Ok. Each of the two entry points at the end builds one
 * object and runs it. Both depend on REPORTFILTER: the list takes it as filter text when it is
 * built, while the print behind Ok takes it as the number of a format, so it must hold the right
 * one before each.
 */
#include "vlmap/aging/cash_requirements.h"

#include <optional>
#include <string>

#include "classlib/requests.h"
#include "runtime/report/control.h"
#include "runtime/report/layout.h"
#include "runtime/report/report.h"
#include "runtime/store/bind.h"
#include "runtime/store/view.h"
#include "runtime/text.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/report_files.h"
#include "vlmap/aging/cash_report.h"
#include "vlmap/frame/module_window.h"
#include "vlmap/frame/road/report_road.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap {

namespace {

class CashRequirementsList : public ReportRoad {
public:
    CashRequirementsList()
        : ReportRoad({.procedure = "CreateCashReq",
                      .variant = RoadVariant::AskedPreview,
                      .drivingLabel = "APInv",
                      .viewFilter = rt::CLIP(REPORTFILTER.str())},
                     layout(*this)) {
        Files().Add(Access.APINV);
        Files().Add(Access.APTEMP);
    }

protected:
    // The work file's fields are known to the filter by name for the run.
    void OpenFiles() override {
        // The scope is made before the name is bound, and CloseFiles drops it, so the name lasts
        // for the run alone.
        binds_.emplace();
        rt::BIND("APT:RecordID", APT.RecordID);
    }
    void CloseFiles() override { binds_.reset(); }
    rt::FileBase& DrivingFile() override { return API; }
    rt::View& DrivingView() override { return view_; }
    void TakeRecord() override { ThisReport().print("DETAIL"); }

private:
    static rt::ReportLayout layout(CashRequirementsList& report) {
        rt::ReportLayout layout;
        // The area runs from 1000 down 9000 to 10000, which leaves the footer at 10100 below it.
        layout.area = {500, 1000, 7500, 9000};
        layout.font.name = "Arial Narrow";
        layout.header = report.RunHeader();
        layout.footer = rt::ReportBand{.name = "FOOTER",
                                       .x = 500,
                                       .y = 10100,
                                       .width = 7500,
                                       .height = 300,
                                       .controls = {rt::caption("Page: ").at(6200, 0, 500),
                                                    rt::pageNumber("N4").at(6720, 0, 600)}};
        // TakeRecord prints this band by its name, one for each invoice the view gives; it has
        // height but no controls.
        layout.bands.push_back(rt::ReportBand{.name = "DETAIL", .height = 200});
        return layout;
    }

    rt::View view_{API};
    std::optional<rt::BindScope> binds_;
};

// Built by a function called on the spot, which keeps the short control names inside it.
const rt::WindowDecl kNoticeWindow = [] {
    using enum rt::ControlKind;
    return rt::WindowDecl{
        .title = "Printing",
        .procedure = "BrowseAPTemp",
        .icon = "ap.ico",
        .font = {.name = "Segoe UI", .size = 9},
        .at = {0, 0, 200, 96},
        .controls = {
            {.kind = List, .use = "?List", .at = {8, 8, 40, 60}, .tip = "Browsing Records",
             .columns = {{.header = "Record", .width = 36, .picture = "@n5"}}},
            {.kind = String, .use = "?Ready", .text = "Cash Requirements List is now ready to print!",
             .at = {54, 30, 140, 10}},
            {.kind = Button, .use = "?HiddenOk", .text = "&Ok", .at = {54, 76, 40, 14},
             .flags = rt::ControlFlag::Hidden | rt::ControlFlag::Disabled},
            {.kind = Button, .use = "?Ok", .text = "Ok", .at = {100, 76, 40, 14},
             .flags = rt::ControlFlag::DefaultButton},
        }};
}();

class CashRequirementsNotice : public ModuleWindow {
public:
    CashRequirementsNotice() : ModuleWindow(kNoticeWindow, {.toolbar = false}) {
        for (cl::FileManager* file : {&Access.APINV, &Access.APLIMITS, &Access.APTEMP}) files.Add(*file);
    }

protected:
    // The work file's rows in file order.
    void WindowOpened() override {
        // Record numbers 1, 2 and 3 become "1|2|3"; if the file cannot be positioned, the list
        // stays empty.
        std::string rows;
        APT.CLEAR();
        if (APT.SET() == 0)
            while (RowRead(APT.NEXT())) rows += (rows.empty() ? "" : "|") + std::to_string(APT.RecordID);
        window.control("?List").list().setItems(rows);
    }

    std::vector<OnAccepted> Accepted() override {
        return {{"?Ok", [this] {
                     ::PrintCashReq();
                     // Set once the print has returned. A caller that asked to select a record
                     // gets a cancelled response, as nothing is selected here.
                     SetResponse(Request == cl::SelectRecord ? cl::RequestCancelled : cl::RequestCompleted);
                 }}};
    }
};

}  // namespace

}  // namespace vlmap

void CreateCashReq() { vlmap::CashRequirementsList().Run(); }

void BrowseAPTemp() { GLOBALRESPONSE = static_cast<uint8_t>(vlmap::CashRequirementsNotice().Run()); }
