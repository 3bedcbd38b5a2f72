/*
 * Builds a small company on disk and drives the form-maker check against it with a scripted user.
 * Setup adds a job, a cost record and a vendor to the base fixture's company, then ties two of the
 * check rows to jobs. A test writes a layout into the Forms folder and starts the report on it by
 * full path, either directly or through the preview helper, which returns a dump of each page. The
 * preview flag and the report's start values are program globals, so they are set before a test
 * and put back after it.
 */
#include "form_maker_check_fixture.h"

#include <filesystem>
#include <fstream>

#include "kits/formmaker/runtime_report.h"
#include "runtime/report/page_dump.h"
#include "runtime/ui/scripted_user.h"
#include "runtime/window/window.h"
#include "suite/books/books.h"
#include "suite/data/check_files.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/po_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/vendor_files.h"
#include "support/sign_on.h"
#include "vlmap/checkforms/form_globals.h"
#include "vlmap/checkrun/run_globals.h"
#include "vlmap/formmaker/form_maker_start.h"
#include "vlmap/formmaker/print_ap_check_fm.h"

namespace formmakertest {

namespace fs = std::filesystem;

void FormMakerCheckTest::SetUp() {
    CheckFormsTest::SetUp();
    forms = dir.file("Forms");
    fs::create_directories(forms);
    // The files the run's relation managers open with the four it reads.
    ASSERT_NO_FATAL_FAILURE(vlmtest::createFiles({&ARS, &PRDD, &CON, &PHO, &EXP, &NOTE, &APH, &POM, &POD, &API, &APIB, &APD,
                                                      &APDB, &APDPB, &APDP, &APIP, &APB}));
    ASSERT_NO_FATAL_FAILURE(vlmtest::createFiles({&JCH, &JCC, &APV}, true));
    // The summary stub's check 1002 pays on job J100, cost 02-200 S; check
    // 1003 names a job that is not on file.
    books::job({.id = "J100", .name = "Riverside Clinic"});
    JCC.CLEAR();
    JCC.JobID = "J100";
    JCC.CostCode = "02-200";
    JCC.CostType = "S";
    JCC.OriginalBudget = rt::Decimal::fromText("60000.00");
    ASSERT_EQ(JCC.ADD(), 0);
    for (rt::FileBase* f : std::initializer_list<rt::FileBase*>{&JCH, &JCC, &APV}) f->CLOSE();
    books::vendor({.id = 123, .name = "Acme Concrete Supply Co."});
    fill(checkformtest::kCheckRows);
    ASSERT_EQ(APCP.OPEN(), 0);
    APCP.SET();
    while (APCP.NEXT() == 0) {
        // The key is one text in fixed columns: job and cost code each padded to 10 characters,
        // then the cost type.
        if (APCP.CheckNumber.str() == "1002") APCP.JobRecordID = "J100      02-200    S";
        if (APCP.CheckNumber.str() == "1003") APCP.JobID = "J999";
        ASSERT_EQ(APCP.PUT(), 0);
    }
    APCP.CLOSE();
    vlmap::CompanyName = "Harbor Ridge Builders";
    vlmap::CompanyAddress1 = "12 Keel Street";
    vlmap::CompanyCity = "Bloomington";
    vlmap::CompanyState = "IL";
    vlmap::CompanyZipCode = "61701";
    vlmap::CompanyPhone = "(309) 555-0142";
    PREVIEWPOSTINGREPORTS = 1;
    FRB::DESKTOPTHREAD = 0;
}

void FormMakerCheckTest::TearDown() {
    PREVIEWPOSTINGREPORTS = 0;
    FRB::DESKTOPTHREAD = 0;
    FRB::REPORTEDITACTION = 0;
    CheckFormsTest::TearDown();
}

std::string FormMakerCheckTest::layout(const std::string& name, const std::string& text) {
    const std::string path = (fs::path(forms) / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

void FormMakerCheckTest::runCheck(const std::string& name) {
    EXPECT_TRUE(vlmap::formmaker::startFormMaker((fs::path(forms) / name).string(), vlmap::PrintAPCheckFM));
}

// The steps are queued before the run because the previewer opens inside it. The first page is
// dumped as the window appears and the others after a Next, so 4 pages take 3 presses.
std::vector<std::string> FormMakerCheckTest::previewCheck(const std::string& name, int pages) {
    std::vector<std::string> dumps;
    rt::ScriptedUser script;
    rt::ThreadUserPort port(script);
    auto dumpShown = [&dumps](rt::Window& w) { dumps.push_back(rt::dumpPageFile(w.control("?Page").text)); };
    script.window("Print Preview").inspect(dumpShown);
    for (int page = 2; page <= pages; ++page) script.press("?Next").inspect(dumpShown);
    script.press("?Close");
    runCheck(name);
    EXPECT_TRUE(script.finished()) << script.pendingSteps();
    return dumps;
}

std::string checkLayout(const std::string& bands, const std::string& header) {
    return "VLMFORM 1\nTYPE \"PrintAPCheckFM\"\nNAME \"Test checks\"\n" + header + bands;
}

}  // namespace formmakertest
