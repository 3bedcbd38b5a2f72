// ExportAPInv through the scripted user: the file named, the paid invoices
// counted, and the text viewer started with the file name as one argument.

#include "vlmap/batches/import/batch_io.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "batch_io_fixture.h"
#include "support/small_disk.h"
#include "support/stand_in_program.h"
#include "runtime/window/window.h"
#include "suite/data/globals.h"

namespace batchiotest {
namespace {

constexpr const char* kExport = "Accounts Payable Invoice Export";

class ExportWindow : public BatchIo {
protected:
    void SetUp() override {
        BatchIo::SetUp();
        addInvoice(1, [] { APIB.InvoiceNo = "A1"; });
        addInvoice(1, [] {
            APIB.InvoiceNo = "PAID";
            APIB.PrePaid = 1;
        });
        addInvoice(1, [] {
            APIB.InvoiceNo = "CARD";
            APIB.PrePaid = 2;
        });
        APB.BatchID = 1;
        closeFiles();
        // The viewer writes each argument it gets on a line of its own.
        viewerOut = dir.file("viewer.out");
        viewer = writeFile("viewer.sh", "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" + viewerOut + ".part' && mv '" +
                                            viewerOut + ".part' '" + viewerOut + "'\n");
        std::filesystem::permissions(viewer, std::filesystem::perms::owner_all);
        setenv("VLM_TEXT_VIEWER", viewer.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("VLM_TEXT_VIEWER");
        BatchIo::TearDown();
    }
    std::string viewerOut, viewer;
};

TEST_F(ExportWindow, ProceedWritesTheFileAndShowsItToTheViewerAsOneArgument) {
    const std::string target = dir.file("a file; rm -rf x $(id).txt");
    user.window(kExport)
        .inspect([](rt::Window& w) { EXPECT_EQ(w.control("?Preview").text, "Preview the text file before closing"); })
        .press("?Proceed")  // no name yet: nothing happens
        .press("?LookupFile")
        .answerFile(target)
        .press("?Proceed")
        .answer(1, "The export program skipped 2 invoices that were marked as pre-paid.")
        .press("?Cancel");
    ExportAPInv();
    EXPECT_EQ(vlmtest::waitForFile(viewerOut), target + "\n");
    std::ifstream in(target);
    std::string first;
    std::getline(in, first);
    EXPECT_TRUE(first.starts_with("H,12,\"A1\",")) << first;
}

TEST_F(ExportWindow, WithoutPreviewTheExportSaysItIsComplete) {
    const std::string target = dir.file("out.txt");
    user.window(kExport)
        .type("?FileName", target)
        .click("?Preview")
        .press("?Proceed")
        .answer(1, "The export program skipped 2 invoices that were marked as pre-paid.")
        .answer(1, "Export Process Complete")
        .press("?Cancel");
    ExportAPInv();
    EXPECT_TRUE(std::filesystem::exists(target));
    EXPECT_FALSE(std::filesystem::exists(viewerOut));
}

// A disk too small for the export: the cause is told, the file there
// before (not an export this window wrote, so the clerk is asked first)
// stays whole, and nothing says the export is complete.
TEST_F(ExportWindow, AFullDiskIsToldAndKeepsTheEarlierFileWhole) {
    vlmtest::SmallDisk disk(4096);
    if (!disk.ready()) GTEST_SKIP() << vlmtest::SmallDisk::kNotReady;
    const std::string target = disk.file("out.txt");
    std::ofstream(target) << "the earlier export\r\n";
    {
        std::ofstream filler(disk.file("filler"));
        filler << std::string(4096, 'x');
    }
    user.window(kExport)
        .type("?FileName", target)
        .click("?Preview")
        .press("?Proceed")
        .answer(1, "exists and is not an earlier export of invoices.|Replace it?")
        .answer(1, "No space left on deviceCopying File")
        .answer(1, "The export program skipped 2 invoices")
        .press("?Cancel");
    ExportAPInv();
    std::ifstream in(target);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "the earlier export\r");
}

}  // namespace
}  // namespace batchiotest
