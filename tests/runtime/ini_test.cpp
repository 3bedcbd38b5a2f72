#include "runtime/ini.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "runtime/files.h"
#include "support/temp_dir.h"

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeAll(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class IniTest : public ::testing::Test {
protected:
    vlmtest::TempDir dir;
    std::string file = dir.file("Velmora.ini");
};

TEST_F(IniTest, MissingFileSectionOrKeyGivesTheDefault) {
    EXPECT_EQ(rt::getIni("Brintell Velmora", "APVendors", "11", file), "11");
    writeAll(file, "[Brintell Velmora]\nAPVendors=10\nEmpty=\n[Other]\nCheck Language=French\n");
    EXPECT_EQ(rt::getIni("Brintell Velmora", "APVendors", "11", file), "10");
    EXPECT_EQ(rt::getIni("Brintell Velmora", "Check Language", "English", file), "English")
        << "a key of another section";
    EXPECT_EQ(rt::getIni("Missing", "APVendors", "x", file), "x");
    EXPECT_EQ(rt::getIni("Brintell Velmora", "Empty", "x", file), "") << "present but empty";
}

TEST_F(IniTest, ReadingIgnoresCaseAndBlanks) {
    writeAll(file,
             "; Settings\r\n"
             "  [ Brintell Velmora ]  \r\n"
             "\tAttachmentCaption  =  Invoice Name  \r\n"
             ";APVendors=00\r\n"
             "APVENDORS=01\r\n"
             "apvendors=11\r\n");
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    for (const Case& c : {Case{"Brintell Velmora", "AttachmentCaption", "Invoice Name"},
                          Case{"BRINTELL VELMORA", "attachmentcaption", "Invoice Name"},
                          Case{"brintell velmora", "APVendors", "01"},  // first match, comment skipped
                          Case{" Brintell Velmora ", " APVendors ", "01"}})
        EXPECT_EQ(rt::getIni(c.section, c.key, "?", file), c.expected) << c.section << "/" << c.key;
}

TEST_F(IniTest, WritingCreatesTheFileAndSection) {
    rt::putIni("Brintell Velmora", "APInvSortByDate", "1", file);
    EXPECT_EQ(readAll(file), "[Brintell Velmora]\nAPInvSortByDate=1\n");
    rt::putIni("DISPLAY STRINGS 2.0", "ProgWinTitlePrvw", "Generating Report", file);
    EXPECT_EQ(rt::getIni("Display Strings 2.0", "progwintitleprvw", "", file), "Generating Report");
    EXPECT_EQ(rt::getIni("Brintell Velmora", "APInvSortByDate", "0", file), "1");
}

// A write changes one line or adds one; comments, blank lines, other keys,
// other sections, spelling and line ends stay as they were.
TEST_F(IniTest, WritingKeepsEverythingElse) {
    struct Case {
        const char* name;
        std::string before;
        const char* section;
        const char* key;
        std::string after;
    };
    const std::vector<Case> cases = {
        {"replace in place",
         "; user settings\n[Brintell Velmora]\nAPVendors = 10 ; old\nAPInvSortByDate=0\n\n[Other]\nAPVendors=00\n",
         "brintell velmora", "apvendors",
         "; user settings\n[Brintell Velmora]\nAPVendors = 01\nAPInvSortByDate=0\n\n[Other]\nAPVendors=00\n"},
        {"new key after the section's last line, before the blank line",
         "[Brintell Velmora]\nA=1\n; note\n\n[Other]\nB=2\n", "Brintell Velmora", "APVendors",
         "[Brintell Velmora]\nA=1\n; note\nAPVendors=01\n\n[Other]\nB=2\n"},
        {"new key in the last section without a final line end", "[Other]\nB=2\n[Brintell Velmora]\nA=1",
         "Brintell Velmora", "APVendors", "[Other]\nB=2\n[Brintell Velmora]\nA=1\nAPVendors=01\n"},
        {"new section at the end", "; only a comment", "Brintell Velmora", "APVendors",
         "; only a comment\n[Brintell Velmora]\nAPVendors=01\n"},
        {"CRLF file gets CRLF lines", "[Brintell Velmora]\r\nA=1\r\n", "Brintell Velmora", "APVendors",
         "[Brintell Velmora]\r\nA=1\r\nAPVendors=01\r\n"},
        {"a bare CR ends the last line: its value stays whole", "[Brintell Velmora]\nA=1\r",
         "Brintell Velmora", "APVendors", "[Brintell Velmora]\nA=1\nAPVendors=01\n"},
        {"bare CRs throughout", "[Brintell Velmora]\rA=1\r[Other]\rB=2\r", "Brintell Velmora", "APVendors",
         "[Brintell Velmora]\nA=1\nAPVendors=01\n[Other]\nB=2\n"},
        {"mixed line ends become the file's CRLF", "[Brintell Velmora]\r\nA=1\nB=2\r", "Brintell Velmora",
         "APVendors", "[Brintell Velmora]\r\nA=1\r\nB=2\r\nAPVendors=01\r\n"},
        {"same key name in a later section is not touched", "[X]\nAPVendors=5\n[Brintell Velmora]\n",
         "Brintell Velmora", "APVendors", "[X]\nAPVendors=5\n[Brintell Velmora]\nAPVendors=01\n"},
    };
    for (const auto& c : cases) {
        writeAll(file, c.before);
        rt::putIni(c.section, c.key, "01", file);
        EXPECT_EQ(readAll(file), c.after) << c.name;
    }
}

// LF, CR LF and a bare CR each end a line when reading.
TEST_F(IniTest, EveryLineEndReads) {
    for (const char* eol : {"\n", "\r\n", "\r"}) {
        const std::string e = eol;
        writeAll(file, "[S]" + e + "A=1" + e + "B = two " + e + "[T]" + e + "A=3" + e);
        EXPECT_EQ(rt::getIni("S", "A", "", file), "1");
        EXPECT_EQ(rt::getIni("S", "B", "", file), "two");
        EXPECT_EQ(rt::getIni("T", "A", "", file), "3");
        rt::putIni("S", "C", "x", file);
        EXPECT_EQ(rt::getIni("S", "B", "", file), "two");
        EXPECT_EQ(rt::getIni("S", "C", "", file), "x");
        EXPECT_EQ(rt::getIni("T", "A", "", file), "3");
    }
}

TEST_F(IniTest, RefusesWhatWouldBreakTheFile) {
    const std::string before = "[S]\nK=1\n";
    struct Case {
        const char* section;
        const char* key;
        std::string value;
    };
    const std::vector<Case> cases = {
        {"S", "K", "1\n[S]\nK=evil"}, {"S", "K", "a\rb"},          {"S", "K", std::string("a\0b", 3)},
        {"S", "K=2", "x"},            {"S", "", "x"},              {"S", "  ", "x"},
        {"S", "[T]", "x"},            {"S", "; K", "x"},           {"S]\n[T", "K", "x"},
        {"", "K", "x"},
    };
    for (const auto& c : cases) {
        writeAll(file, before);
        EXPECT_THROW(rt::putIni(c.section, c.key, c.value, file), rt::FileError) << c.section << "/" << c.key;
        EXPECT_EQ(readAll(file), before);
    }
}

TEST_F(IniTest, FailuresAreReported) {
    EXPECT_THROW(rt::putIni("S", "K", "v", dir.file("no such folder/Velmora.ini")), rt::FileError);
    std::filesystem::create_directory(dir.file("folder.ini"));
    EXPECT_THROW(rt::getIni("S", "K", "d", dir.file("folder.ini")), rt::FileError);
    EXPECT_THROW(rt::putIni("S", "K", "v", dir.file("folder.ini")), rt::FileError);
}

TEST_F(IniTest, FileNamesAreMappedAndRelativeToTheThreadsFolder) {
    std::filesystem::create_directory(dir.file("settings"));
    std::thread([&] {
        rt::setCurrentFolder(dir.path().string());
        rt::putIni("Brintell Velmora", "AttachmentCaption", "F", "settings\\VYSetup.ini");
    }).join();
    EXPECT_EQ(rt::getIni("Brintell Velmora", "AttachmentCaption", "", dir.file("settings") + "\\VYSetup.ini"), "F");
}

// Writers that overlap must each see the others' keys: every key written is
// there at the end.
void writeKeys(const std::string& file, const std::string& prefix, int count) {
    for (int i = 0; i < count; ++i) rt::putIni("Brintell Velmora", prefix + std::to_string(i), std::to_string(i), file);
}

void expectAllKeys(const std::string& file, const std::vector<std::string>& prefixes, int count) {
    int missing = 0;
    for (const auto& prefix : prefixes)
        for (int i = 0; i < count; ++i)
            if (rt::getIni("Brintell Velmora", prefix + std::to_string(i), "", file) != std::to_string(i)) ++missing;
    EXPECT_EQ(missing, 0);
}

TEST_F(IniTest, TwoProcessesWritingAtOnceLoseNothing) {
    constexpr int kKeys = 1000;
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int status = 0;
        try {
            writeKeys(file, "child", kKeys);
        } catch (...) {
            status = 1;
        }
        ::_exit(status);
    }
    writeKeys(file, "parent", kKeys);

    int status = -1;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            FAIL() << "the writing child did not finish";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's writes failed";
    expectAllKeys(file, {"parent", "child"}, kKeys);
}

TEST_F(IniTest, ThreadsWritingAtOnceLoseNothing) {
    constexpr int kKeys = 250;
    std::vector<std::string> prefixes = {"t0-", "t1-", "t2-", "t3-"};
    std::vector<std::thread> writers;
    for (const auto& prefix : prefixes) writers.emplace_back(writeKeys, file, prefix, kKeys);
    for (auto& w : writers) w.join();
    expectAllKeys(file, prefixes, kKeys);
}

}  // namespace
