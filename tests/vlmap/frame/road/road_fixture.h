#pragma once
// A small report on the output road and the company it runs in: a file of
// items, one detail band per item (six to a page), an export line per item,
// and a fresh data folder with its own temporary folder, so that every page
// file a run leaves behind can be found.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/store/file.h"
#include "runtime/store/view.h"
#include "runtime/text.h"
#include "runtime/ui/scripted_user.h"
#include "support/company_folder.h"
#include "vlmap/frame/road/report_road.h"

namespace roadtest {

struct ItemRecord {
    uint32_t ItemID{};
    rt::Text<30> Name;
};
const rt::Declaration& itemDeclaration();
extern thread_local rt::File<ItemRecord> RI;

// The report's own values, which its layout shows.
struct ItemVars {
    rt::Text<30> name;
};

// The road's settings of the test report: a standard report named
// "RoadTest" with the PDF "\Road Test.pdf" and export lines.
vlmap::RoadSettings itemSettings();

class ItemReport : private ItemVars, public vlmap::ReportRoad {
public:
    using OnRecord = std::function<void(ItemReport&, int taken)>;
    explicit ItemReport(vlmap::RoadSettings settings = itemSettings(), OnRecord onRecord = {});

    int taken = 0;  // the records TakeRecord was given
    using vlmap::ReportRoad::Files;
    using vlmap::ReportRoad::SetPercent;
    using vlmap::ReportRoad::ThisReport;

protected:
    void OpenFiles() override;
    void CloseFiles() override;
    rt::FileBase& DrivingFile() override { return RI; }
    rt::View& DrivingView() override { return view_; }
    void TakeRecord() override;

private:
    OnRecord onRecord_;
    rt::View view_{RI};
};

class RoadTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The e-mail text of the signed-on user's row.
    void setEmailText(const std::string& text);
    // Items 1 to n named "<prefix> 1" ... "<prefix> n".
    void addItems(int count, const std::string& prefix = "Item");
    // The files in a folder of the company whose names end in `ending`, sorted.
    std::vector<std::string> filesIn(const std::string& folder, const std::string& ending) const;
    // Page files anywhere in the temporary folder.
    std::vector<std::string> pageFilesLeft() const;
    std::string defaultPdf() const { return dir.file("Road Test.pdf"); }

    vlmtest::CompanyFolder dir;
    std::string tmp = dir.file("tmp");
    std::string savedTmp;
    rt::ScriptedUser user;
    rt::ThreadUserPort port{user};
};

// Runs the report with the steps given to `script` so far; after the last
// step the timers of the progress and PDF windows run it to its end. Every
// step must have been played then.
void runReport(ItemReport& report, rt::ScriptedUser& script);

// The text of every page of a PDF, after qpdf --check has found it sound.
std::vector<std::string> checkedPdfPages(const std::string& pdf);

// The whole file.
std::string contents(const std::string& file);

}  // namespace roadtest
