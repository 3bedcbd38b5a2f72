#pragma once
// A small company for the reports' tests: the files a test names, a
// signed-on user "ABC" of "Harbour Builders", the module loaded, page files
// in a temporary folder of the test's own, and a scripted user whose script
// must be played to its end.

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "classlib/error_class.h"
#include "runtime/files.h"
#include "runtime/store/file.h"
#include "runtime/ui/scripted_user.h"
#include "runtime/window/user_port.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/system_files.h"
#include "support/company_folder.h"
#include "support/opened_files.h"
#include "support/sign_on.h"
#include "vlmap/frame/lifecycle.h"
#include "vlmap/frame/pdf/pdf_tools.h"
#include "vlmap/frame/road/pdf_request.h"

namespace reportstest {

// The PDF holds up to qpdf, embeds its fonts and turns its page to landscape.
inline void expectLandscapePdf(const std::string& pdf) {
    EXPECT_EQ(pdftest::runTool({"qpdf", "--check", pdf}).status, 0);
    EXPECT_THAT(pdftest::runTool({"pdffonts", pdf}).output, ::testing::HasSubstr("LiberationSans"));
    EXPECT_THAT(pdftest::infoValue(pdf, "Page size"), ::testing::HasSubstr("792 x 612"));
}

// On the first page: the first word reading `text`, and the footer's first
// word (the first below 500 points).
struct PageMarks {
    std::optional<pdftest::Word> word, footer;
};
inline PageMarks pageMarks(const std::string& pdf, const std::string& text) {
    PageMarks marks;
    for (const pdftest::Word& w : pdftest::pageWords(pdf)) {
        if (w.text == text && !marks.word) marks.word = w;
        if (w.yMin > 500 && !marks.footer) marks.footer = w;
    }
    return marks;
}

class ReportsTest : public ::testing::Test {
protected:
    // Makes `files` (with the format files and the users) in the company.
    void open(std::initializer_list<rt::FileBase*> files) {
        savedTmp_ = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
        std::filesystem::create_directories(dir.path() / "tmp");
        ::setenv("TMPDIR", (dir.path() / "tmp").c_str(), 1);
        home_ = rt::currentFolder();
        rt::setCurrentFolder(dir.path().string());
        vlmtest::signOn(dir.path(), {.user = "ABC"});
        COMPANYNAME = "Harbour Builders";
        GENERIC = 0;
        vlmap::LoadModule({"vlmtest"});
        ASSERT_NO_FATAL_FAILURE(vlmtest::createFiles({&APL, &LL, &ML, &USR, &USD}));
        ASSERT_NO_FATAL_FAILURE(vlmtest::createFiles(files));
        GLO.PRINTPREVIEW = 1;
        UNIVERSALREPORT = EMAILME = EXPORTME = 0;
        vlmap::PDFME = 0;
        GLOBALREPORTLIMIT = 0;
        RXQUEUE.free();
        TAGQUE.free();
        vlmtest::OpenedFiles users{&USR};
        USR.CLEAR();
        USR.USERID = "ABC";
        ASSERT_EQ(USR.ADD(), 0);
    }
    void TearDown() override {
        EXPECT_TRUE(user.finished()) << user.pendingSteps();
        vlmtest::closeFileManagers(true);
        while (!cl::currentErrors().GetProcedureName().empty()) cl::currentErrors().SetProcedureName();
        vlmap::UnloadModule();
        GENERIC = 0;
        TAGQUE.free();
        rt::setCurrentFolder(home_);
        if (savedTmp_.empty())
            ::unsetenv("TMPDIR");
        else
            ::setenv("TMPDIR", savedTmp_.c_str(), 1);
    }

    // Prints the format numbered `format` straight to the printer with
    // `print`; the export lines the run built after its four heading lines.
    std::vector<std::string> printed(uint32_t format, void (*print)()) {
        GLO.PRINTPREVIEW = 0;
        REPORTFILTER = std::to_string(format);
        user.window("Printing Report");
        print();
        GLO.PRINTPREVIEW = 1;
        std::vector<std::string> lines;
        for (std::size_t i = 5; RXQUEUE.get(i); ++i) lines.push_back(RXQUEUE.RXLINE.str());
        return lines;
    }

    vlmtest::CompanyFolder dir;
    rt::ScriptedUser user;
    rt::ThreadUserPort port{user};

private:
    std::string savedTmp_, home_;
};

}  // namespace reportstest
