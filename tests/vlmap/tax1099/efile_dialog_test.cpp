// "Electronic 1099" through the scripted user: its values at opening, the
// file name following the year, Generate writing the file into the folder
// chosen and showing it to the text viewer; a refused run said, not
// "complete".

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "runtime/date.h"
#include "runtime/store/errors.h"
#include "runtime/window/window.h"
#include "suite/books/books.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "support/module_company.h"
#include "support/opened_files.h"
#include "support/sign_on.h"
#include "support/output_cases.h"
#include "support/stand_in_program.h"
#include "vlmap/frame/lifecycle.h"
#include "vlmap/tax1099/magnetic_media_dialog.h"
#include "vlmap/tax1099/print_1099_mag.h"
#include "vlmap/tax1099/tax1099_state.h"

namespace efiletest {
namespace {

namespace tax = vlmap::tax1099;

class ElectronicDialog : public vlmtest::ModuleCompany {
protected:
    ElectronicDialog() : ModuleCompany({.files = {&SYS, &APV, &APH, &USR}}) {}
    void SetUp() override {
        ModuleCompany::SetUp();
        if (HasFatalFailure()) return;
        COMPANYNAME = "Harbour Builders";
        vlmtest::OpenedFiles open{&SYS, &APH, &USR};
        SYS.CLEAR();
        SYS.FEDTAXID = "12-3456789";
        ASSERT_EQ(SYS.ADD(), 0);
        USR.CLEAR();
        USR.USERID = "ABC";
        USR.FirstName = "Pat";
        USR.MiddleInitial = "Q";
        USR.LastName = "Clerk";
        USR.Email = "pat@harbour.example";
        ASSERT_EQ(USR.ADD(), 0);
        books::vendor({.id = 1, .name = "Acme Rentals", .more = [](APVENDORRecord& v) {
                           v.Print1099 = 1;
                           v.Print1099Box = 7;
                       }});
        APH.CLEAR();
        APH.RecordID = 1;
        APH.VendorID = 1;
        APH.Year = 2025;
        APH.Amount = rt::Decimal(700);
        ASSERT_EQ(APH.ADD(), 0);
        TAGQUE.free();
        TAGQUE.TAGQUE = 1;
        TAGQUE.add();
        tax::ModYear = 2025;
        tax::TransmitterCode = "";
        viewerOut = dir.file("viewer.out");
        const std::string viewer = dir.file("viewer.sh");
        std::ofstream(viewer) << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" << viewerOut << ".part' && mv '"
                              << viewerOut << ".part' '" << viewerOut << "'\n";
        std::filesystem::permissions(viewer, std::filesystem::perms::owner_all);
        setenv("VLM_TEXT_VIEWER", viewer.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("VLM_TEXT_VIEWER");
        TAGQUE.free();
        ModuleCompany::TearDown();
    }

    std::string viewerOut;
};

TEST_F(ElectronicDialog, GenerateWritesTheFileWhereChosenAndShowsIt) {
    const int thisYear = rt::YEAR(rt::TODAY());
    const std::string out = dir.file("out");
    std::filesystem::create_directories(out);
    user.window("Electronic 1099")
        .inspect([&](rt::Window& w) {
            EXPECT_EQ(rt::CLIP(w.control("?TargetFilename").text), "irstax" + std::to_string(thisYear) + ".txt");
            EXPECT_EQ(rt::CLIP(w.control("?ContactName").text), "Pat Q. Clerk");
            EXPECT_EQ(rt::CLIP(w.control("?ContactEmail").text), "pat@harbour.example");
            EXPECT_EQ(rt::CLIP(w.control("?TargetFolder").text), rt::CLIP(DATAPATH().str()));
        })
        .type("?TaxYear", "2024")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(rt::CLIP(w.control("?TaxYear").text), "2024");
            EXPECT_EQ(rt::CLIP(w.control("?TargetFilename").text), "irstax2024.txt");
        })
        .press("?Generate")
        .window("Generating 1099")
        .answer(1, "the Transmitter Control Code must be five letters or digits")
        .window("Electronic 1099")
        .type("?TransmitterCode", "ab12c")
        .press("?LookupFolder")
        .answerFolder(out)
        .press("?Generate")
        .window("Generating 1099")
        .answer(1, "Magnetic Media Reporting is now complete.")
        .window("Electronic 1099")
        .inspect([](rt::Window& w) { EXPECT_EQ(rt::CLIP(w.control("?TransmitterCode").text), "AB12C"); })
        .press("?Cancel");
    MagneticMediaDialog();
    const std::string file = out + "/irstax2024.txt";
    EXPECT_EQ(vlmtest::waitForFile(viewerOut), file + "\n");
    std::ifstream in(file, std::ios::binary);
    std::string first;
    std::getline(in, first);
    // The records carry the 1099 year, whatever the dialog's year named.
    EXPECT_EQ(first.substr(0, 20), "T2025 123456789AB12C");
    EXPECT_FALSE(std::filesystem::exists(dir.file("irstax2024.txt")));
}

// The names every writer is tried with (support/output_cases.h): the e-file
// goes in whole or the user is told why not, never "complete", and nothing
// under the name, nor the company, is lost.
TEST_F(ElectronicDialog, TheFileIsWrittenWholeOrTheUserIsToldWhyNot) {
    const vlmtest::OutputCases cases(dir.path().string(), "irstax2025.txt", "T2025 an earlier e-file\r\n");
    tax::TransmitterCode = "AB12C";
    for (const vlmtest::OutputCase& c : cases.all()) {
        SCOPED_TRACE(c.what);
        rt::ScriptedUser script;
        rt::ThreadUserPort scriptPort(script);
        std::filesystem::remove(viewerOut);
        tax::TargetFolder = c.folder;
        tax::TargetFilename = c.leaf;
        // A name no output may take is refused before the run, and a file
        // the run did not write is replaced only when the user says so.
        if (c.earlier) script.answer(1, "is not an earlier 1099 e-file.|Replace it?");
        if (!c.cause.starts_with("it is")) script.window("Generating 1099");
        script.answer(1, c.written() ? "Magnetic Media Reporting is now complete." : c.cause);
        vlmtest::runCase([] { Print1099Mag(); });
        EXPECT_TRUE(script.finished()) << script.pendingSteps();
        cases.expectIntact(c);
        EXPECT_EQ(script.messages().size(), c.earlier ? 2u : 1u);
        if (script.messages().empty()) continue;
        if (c.written()) {
            EXPECT_EQ(vlmtest::waitForFile(viewerOut), c.name() + "\n");
            EXPECT_TRUE(vlmtest::OutputCases::read(c.name()).starts_with("T2025 123456789AB12C"));
            continue;
        }
        EXPECT_THAT(script.messages().back().text, ::testing::HasSubstr(c.leaf));
        EXPECT_THAT(script.messages().back().text, ::testing::Not(::testing::HasSubstr("complete")));
    }
}

// Any file the run did not write is asked about, one that starts as an
// e-file does too; the run's own earlier e-file is replaced without a word.
TEST_F(ElectronicDialog, AFileThatIsNoEFileIsReplacedOnlyWhenTheUserSaysSo) {
    tax::TransmitterCode = "AB12C";
    tax::TargetFolder = dir.path().string();
    for (const char* text : {"my notes\n", "T2025 my notes, which start with a T\n"}) {
        SCOPED_TRACE(text);
        const std::string file = dir.file("notes.txt");
        std::ofstream(file) << text;
        tax::TargetFilename = "notes.txt";
        user.answer(2, "exists and is not an earlier 1099 e-file");
        Print1099Mag();
        EXPECT_EQ(vlmtest::OutputCases::read(file), text);
    }
    tax::TargetFilename = "notes.txt";
    user.answer(1, "Replace it?").window("Generating 1099").answer(1, "Magnetic Media Reporting is now complete.");
    Print1099Mag();
    user.window("Generating 1099").answer(1, "Magnetic Media Reporting is now complete.");
    Print1099Mag();
    EXPECT_TRUE(user.finished()) << user.pendingSteps();
    EXPECT_TRUE(vlmtest::OutputCases::read(dir.file("notes.txt")).starts_with("T2025 123456789AB12C"));
}

}  // namespace
}  // namespace efiletest
