/*
 * Supplies the small report and the company folder that the road tests run in, and reads back what
 * a run wrote. SetUp signs on, creates the files and resets the globals; a test then adds items
 * and passes an ItemReport to runReport. For each item TakeRecord prints a band, queues an export
 * line in RXQUEUE and calls the test's callback. The item file RI, the globals and the queues
 * outlive a single test, so SetUp has to put them back before anything else relies on them.
 */
#include "road_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/report/report.h"
#include "runtime/store/database.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/system_files.h"
#include "support/folder_files.h"
#include "support/sign_on.h"
#include "vlmap/frame/pdf/pdf_tools.h"
#include "vlmap/frame/road/pdf_request.h"

namespace roadtest {

namespace fs = std::filesystem;

const rt::Declaration& itemDeclaration() {
    using R = ItemRecord;
    // A function-local static is built on first use, so the declaration is ready whenever a thread
    // constructs its own RI from it.
    static const rt::Declaration d = rt::Declare<R>("ROADITEM", "RI")
                                         .field("ItemID", &R::ItemID)
                                         .field("Name", &R::Name)
                                         .key("KEYITEMID", {rt::asc("ItemID")}, rt::Unique);
    return d;
}

thread_local rt::File<ItemRecord> RI(itemDeclaration());

vlmap::RoadSettings itemSettings() {
    return {.procedure = "RoadTest", .pdfName = "\\Road Test.pdf", .drivingLabel = "RoadItem", .exports = true};
}

namespace {

rt::ReportLayout itemLayout(ItemVars& v) {
    rt::ReportLayout layout;
    // The area is 3000 high and a DETAIL band 500, which gives 3000 / 500 = 6 items to a page.
    layout.area = {500, 1500, 7500, 3000};
    layout.header = rt::ReportBand{.name = "HEADER",
                                   .x = 500,
                                   .y = 500,
                                   .width = 7500,
                                   .height = 600,
                                   .controls = {rt::caption("Road Test Report").at(0, 0, 4000),
                                                rt::pageNumber().at(6000, 0, 1000)}};
    layout.bands.push_back(
        rt::ReportBand{.name = "DETAIL", .height = 500, .controls = {rt::field(v.name).at(0, 0, 4000)}});
    return layout;
}

void addLine(const std::string& line) {
    RXQUEUE.RXLINE = line;
    RXQUEUE.add();
}

}  // namespace

// ItemVars is the first base class, so name already exists when itemLayout ties the DETAIL field
// to it for the ReportRoad base. Swapping the bases would break that.
ItemReport::ItemReport(vlmap::RoadSettings settings, OnRecord onRecord)
    : ReportRoad(std::move(settings), itemLayout(*this)), onRecord_(std::move(onRecord)) {}

void ItemReport::OpenFiles() { RI.OPEN(); }

void ItemReport::CloseFiles() {
    if (RI.isOpen()) RI.CLOSE();
}

// Counting comes first so that the first record can put the four heading lines ahead of its own;
// 30 items thus add 4 + 30 = 34 lines, and no items add none. The name is copied before the band
// that shows it is printed, and the callback runs last with a count starting at 1.
void ItemReport::TakeRecord() {
    ++taken;
    if (taken == 1)
        for (const char* line : {"Road Test Company", "Road Test Report", "", "Item\tName"}) addLine(line);
    name = RI.Name;
    ThisReport().print("DETAIL");
    addLine(std::to_string(RI.ItemID) + "\t" + RI.Name.str());
    if (onRecord_) onRecord_(*this, taken);
}

void RoadTest::SetUp() {
    // The value is copied at once, since the pointer from getenv may not survive the setenv below.
    // TearDown restores it.
    const char* old = std::getenv("TMPDIR");
    savedTmp = old ? old : "";
    fs::create_directories(tmp);
    ::setenv("TMPDIR", tmp.c_str(), 1);
    if (RI.isOpen()) RI.CLOSE();
    vlmtest::signOn(dir.path());
    // A fatal failure inside the helper would only leave the helper; this wrapper ends SetUp as
    // well.
    ASSERT_NO_FATAL_FAILURE(vlmtest::createFiles({&RI, &USR}));
    setEmailText("");
    GLO.PRINTPREVIEW = 1;
    GLO.PREVIEWZOOM = 0;
    UNIVERSALREPORT = EMAILME = EXPORTME = 0;
    PREVIEWCHECKS = DISABLEPRINTFROMPREVIEW = 0;
    vlmap::PDFME = 0;
    PDFFILENAME = "";
    MM = {};
    RXQUEUE.free();
    RPTLIMITQ.free();
}

void RoadTest::setEmailText(const std::string& text) {
    ASSERT_EQ(USR.OPEN(), 0);
    USR.CLEAR();
    USR.USERID = USERID();
    // The key field is set after CLEAR and before GET. An existing row is updated and a missing
    // one added, so SetUp's own call already leaves a row for later calls to change.
    const bool known = USR.GET(USR.key("KEYUSERID")) == 0;
    USR.EmailText = text;
    EXPECT_EQ(known ? USR.PUT() : USR.ADD(), 0);
    USR.CLOSE();
}

void RoadTest::TearDown() {
    if (RI.isOpen()) RI.CLOSE();
    // Running here, the check for forgotten page files applies to every test of the fixture.
    EXPECT_EQ(pageFilesLeft(), std::vector<std::string>{});
    if (savedTmp.empty())
        ::unsetenv("TMPDIR");
    else
        ::setenv("TMPDIR", savedTmp.c_str(), 1);
}

void RoadTest::addItems(int count, const std::string& prefix) {
    ASSERT_EQ(RI.OPEN(), 0);
    for (int i = 1; i <= count; ++i) {
        RI.ItemID = static_cast<uint32_t>(i);
        RI.Name = prefix + " " + std::to_string(i);
        ASSERT_EQ(RI.ADD(), 0);
    }
    // The report opens the file itself in OpenFiles, so it is handed over closed.
    RI.CLOSE();
}

std::vector<std::string> RoadTest::filesIn(const std::string& folder, const std::string& ending) const {
    return vlmtest::filesEndingIn(dir.path() / folder, ending);
}

std::vector<std::string> RoadTest::pageFilesLeft() const {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(tmp))
        if (entry.path().extension() == ".wmf" || entry.path().filename().string().starts_with("vlm-pages-"))
            files.push_back(entry.path().string());
    return files;
}

void runReport(ItemReport& report, rt::ScriptedUser& script) {
    report.Run();
    EXPECT_TRUE(script.finished()) << script.pendingSteps();
}

std::vector<std::string> checkedPdfPages(const std::string& pdf) {
    const pdftest::ToolRun check = pdftest::runTool({"qpdf", "--check", pdf});
    // A failed check is recorded but does not stop the reading. PDF pages count from 1 and the
    // vector from 0, so page 5 is pages[4].
    EXPECT_EQ(check.status, 0) << check.output;
    std::vector<std::string> pages;
    const int count = pdftest::pageCount(pdf);
    for (int page = 1; page <= count; ++page) pages.push_back(pdftest::pageText(pdf, page));
    return pages;
}

std::string contents(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace roadtest
