// The data library's globals: their widths, which are per thread and which
// are shared, and the settings every thread starts from.

#include "suite/data/globals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "suite/data/globals_queues.h"

namespace {

// Runs `work` on a thread of its own and waits for it.
template <class F>
void onOtherThread(F work) {
    std::thread thread(work);
    thread.join();
}

TEST(Globals, GlobalReportLimitCarriesEvery32BitNumberWhole) {
    for (uint32_t number : {1u, 65535u, 65536u, 70000u, 4294967295u}) {
        GLOBALREPORTLIMIT = number;
        EXPECT_EQ(GLOBALREPORTLIMIT, number);
    }
    GLOBALREPORTLIMIT = 0;
}

TEST(Globals, GlobalReportLimitOfOneThreadIsNotOverwrittenByAnother) {
    GLOBALREPORTLIMIT = 70000;
    std::atomic<uint32_t> seenThere{1};
    onOtherThread([&] {
        seenThere = GLOBALREPORTLIMIT;
        GLOBALREPORTLIMIT = 5;
    });
    EXPECT_EQ(seenThere, 0u) << "a thread starts with its own hand-over";
    EXPECT_EQ(GLOBALREPORTLIMIT, 70000u);
    GLOBALREPORTLIMIT = 0;
}

TEST(Globals, DecimalVariableHoldsTheLargest32BitIdAndTheMarker) {
    DECIMALVARIABLE = rt::Decimal(4294967295LL);
    EXPECT_EQ(DECIMALVARIABLE.value(), rt::Decimal(4294967295LL));
    DECIMALVARIABLE = rt::Decimal::fromText("99.99");
    EXPECT_EQ(DECIMALVARIABLE.value().toText(), "99.99");
    DECIMALVARIABLE = 0;
}

TEST(Globals, TextGlobalsKeepTheirWidths) {
    struct Case {
        const char* name;
        std::function<std::size_t(const std::string&)> assign;
        std::size_t width;
    };
    const Case cases[] = {
        {"REPORTFILTER", [](const std::string& s) { REPORTFILTER = s; return rt::charCount(REPORTFILTER.str()); }, 3000},
        {"PDFFILENAME", [](const std::string& s) { PDFFILENAME = s; return rt::charCount(PDFFILENAME.str()); }, 250},
        {"JOBFIELD", [](const std::string& s) { JOBFIELD = s; return rt::charCount(JOBFIELD.str()); }, 10},
        {"BADTYPE", [](const std::string& s) { BADTYPE = s; return rt::charCount(BADTYPE.str()); }, 1},
        {"GCALCReturnField",
         [](const std::string& s) { GCALCReturnField = s; return rt::charCount(GCALCReturnField.str()); }, 26},
        {"GLTRANSDESC", [](const std::string& s) { GLTRANSDESC = s; return rt::charCount(GLTRANSDESC.str()); }, 30},
        {"DATAPATH", [](const std::string& s) { DATAPATH = s; return rt::charCount(DATAPATH().str()); }, 250},
        {"COMPANYID", [](const std::string& s) { COMPANYID = s; return rt::charCount(COMPANYID().str()); }, 5},
        {"USERID", [](const std::string& s) { USERID = s; return rt::charCount(USERID().str()); }, 3},
        {"RPTLIMITQ", [](const std::string& s) { RPTLIMITQ.RPTLIMITSTR = s; return rt::charCount(RPTLIMITQ.RPTLIMITSTR.str()); }, 100},
        {"RXQUEUE", [](const std::string& s) { RXQUEUE.RXLINE = s; return rt::charCount(RXQUEUE.RXLINE.str()); }, 2000},
    };
    std::string longText(5000, 'x');
    for (const Case& c : cases) EXPECT_EQ(c.assign(longText), c.width) << c.name;
    for (const Case& c : cases) c.assign("");
}

TEST(Globals, HandOversAreKeptPerThread) {
    GLOBALREQUEST = cl::SelectRecord;
    REPORTFILTER = "Checking Accounts";
    POSTTYPE = 9;
    GLO.PRINTPREVIEW = 0;
    TAGQUE.TAGQUE = 12;
    TAGQUE.add();
    std::atomic<bool> blank{false};
    onOtherThread([&] {
        blank = GLOBALREQUEST == 0 && REPORTFILTER.empty() && POSTTYPE == 0 && TAGQUE.records() == 0;
        GLOBALREQUEST = cl::DeleteRecord;
        REPORTFILTER = "CreditCardsOnly";
        POSTTYPE = 6;
        TAGQUE.free();
    });
    EXPECT_TRUE(blank);
    EXPECT_EQ(GLOBALREQUEST, cl::SelectRecord);
    EXPECT_EQ(REPORTFILTER, "Checking Accounts");
    EXPECT_EQ(POSTTYPE, 9);
    EXPECT_EQ(TAGQUE.records(), 1u);
    GLOBALREQUEST = 0;
    REPORTFILTER = "";
    POSTTYPE = 0;
    TAGQUE.free();
}

TEST(Globals, TheSignedOnCompanyIsSharedByEveryThread) {
    DATAPATH = "/srv/velmora/co1";
    COMPANYID = "CO1";
    std::string seen;
    onOtherThread([&] {
        seen = DATAPATH().str() + "|" + COMPANYID().str();
        USERID = "XYZ";
    });
    EXPECT_EQ(seen, "/srv/velmora/co1|CO1");
    EXPECT_EQ(USERID(), "XYZ");
}

TEST(Globals, ASharedTextIsNeverSeenHalfWritten) {
    const std::string a(250, 'a'), b(250, 'b');
    DATAPATH = a;
    std::atomic<bool> stop{false}, torn{false};
    std::thread writer([&] {
        for (int i = 0; i < 20000; ++i) DATAPATH = i % 2 ? a : b;
        stop = true;
    });
    while (!stop) {
        std::string seen = DATAPATH().str();
        if (seen != a && seen != b) torn = true;
    }
    writer.join();
    EXPECT_FALSE(torn);
}

TEST(Globals, EveryThreadStartsFromThePublishedUserSettings) {
    GLOGroup saved = GLO;
    GLO.PRINTPREVIEW = 1;
    GLO.PREVIEWZOOM = 2;
    GLO.LOGUSERACTIVITY = 2;
    PREVIEWCHECKS = 1;
    suite::data::publishUserSettings();
    int preview = -1, zoom = -1, log = -1, checks = -1;
    onOtherThread([&] {
        preview = GLO.PRINTPREVIEW;
        zoom = GLO.PREVIEWZOOM;
        log = GLO.LOGUSERACTIVITY;
        checks = PREVIEWCHECKS;
        GLO.PRINTPREVIEW = 0;  // one run without preview on that thread
    });
    EXPECT_EQ(preview, 1);
    EXPECT_EQ(zoom, 2);
    EXPECT_EQ(log, 2);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(GLO.PRINTPREVIEW, 1) << "another thread's switch does not reach this one";
    GLO = saved;
    PREVIEWCHECKS = 0;
    suite::data::publishUserSettings();
}

}  // namespace
