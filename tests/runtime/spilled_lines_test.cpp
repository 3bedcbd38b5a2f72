// Lines kept past their memory budget in a spill file without a name: read
// back as added, in order and out of it, and a spill file that cannot be
// written is an error, never a line lost.

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <fstream>
#include <string>

#include "runtime/files.h"
#include "runtime/spilled_lines.h"
#include "support/cut_texts.h"
#include "support/small_disk.h"
#include "support/temp_dir.h"
#include "support/temp_folder_scope.h"

namespace {

namespace fs = std::filesystem;

// Line i: its number, and lengths that vary from empty to longer than a
// mark's stretch of short lines.
std::string lineNumber(std::size_t i) {
    if (i % 97 == 0) return "";
    return std::to_string(i) + "\t" + std::string(i % 13 == 0 ? 7000 : i % 50, 'x') + vlmtest::cutTexts()[i % vlmtest::cutTexts().size()];
}

TEST(SpilledLines, LinesPastTheBudgetAreReadBackAsAddedAndLeaveNoFile) {
    for (const std::size_t budget : {rt::SpilledLines::kMemoryBudget, std::size_t{1000}, std::size_t{0}}) {
        SCOPED_TRACE("budget " + std::to_string(budget));
        vlmtest::TempDir tmp;
        vlmtest::TempFolderScope scope(tmp.path().string());
        constexpr std::size_t kLines = 3000;
        {
            rt::SpilledLines lines(budget);
            for (std::size_t i = 0; i < kLines; ++i) lines.add(lineNumber(i));
            ASSERT_EQ(lines.size(), kLines);
            EXPECT_TRUE(fs::is_empty(tmp.path())) << "the spill file has a name";
            for (std::size_t i = 0; i < kLines; ++i) ASSERT_EQ(lines.at(i), lineNumber(i)) << i;
            // Out of order, then more lines after a read.
            for (const std::size_t i : {kLines - 1, std::size_t{0}, std::size_t{1234}, std::size_t{65}, std::size_t{64}})
                EXPECT_EQ(lines.at(i), lineNumber(i)) << i;
            lines.add("after");
            EXPECT_EQ(lines.at(kLines), "after");
            EXPECT_EQ(lines.at(kLines - 1), lineNumber(kLines - 1));
            lines.clear();
            EXPECT_EQ(lines.size(), 0u);
            lines.add("again");
            EXPECT_EQ(lines.at(0), "again");
        }
        EXPECT_TRUE(fs::is_empty(tmp.path()));
    }
}

// The temporary folder's disk full: the line that does not fit is an error
// (when the block it is written in goes), and no file stays behind.
TEST(SpilledLines, AFullDiskIsAnError) {
    vlmtest::SmallDisk full(64 * 1024);
    if (!full.ready()) GTEST_SKIP() << vlmtest::SmallDisk::kNotReady;
    {
        std::ofstream filler(full.file("filler"), std::ios::binary);
        const std::string block(4096, 'x');
        for (int i = 0; i < 64 && filler; ++i) filler << block << std::flush;
    }
    vlmtest::TempFolderScope scope(full.path());
    rt::SpilledLines lines(0);
    EXPECT_THROW(
        {
            for (std::size_t i = 0; i < 100000; ++i) lines.add(lineNumber(i));
            lines.at(0);
        },
        rt::FileError);
    EXPECT_EQ(std::distance(fs::directory_iterator(full.path()), fs::directory_iterator()), 1);
}

}  // namespace
