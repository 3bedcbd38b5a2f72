/*
 * Exercises the rt file functions on the real file system: joining and mapping paths, the current
 * folder of a thread, copying, renaming, removing, listing, temporary files and started programs.
 * A typical test sets up files with writeAll, calls one rt function and then looks at the disk
 * through readAll, namesIn or std::filesystem. namesIn itself goes through rt::listFolder, so a
 * broken listing also fails the tests that look for leftover files. Tests that set a current
 * folder do so on a thread they start and join, which leaves the test runner's own thread unmoved.
 * Refusals must arrive as rt::FileError, and several tests also check its code or message.
 */
#include "runtime/files.h"

#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <latch>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/small_disk.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, the same as an empty file. The tests
// therefore compare against text that is not empty, so a missing file fails them too.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream is a temporary that is destroyed at the end of the statement. That flushes and closes
// the file, so the next call sees the whole text. Earlier contents are cut off first.
void writeAll(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Runs `body` on a thread of its own, so that a current folder set there
// does not outlive the test.
template <class F>
void onOwnThread(F body) {
    // Joining at once keeps whatever `body` captured by reference alive while it runs. An
    // exception that leaves `body` would end the whole test program, so expected ones have to be
    // caught inside it.
    std::thread(body).join();
}

// Keeps the order in which rt::listFolder answers, and callers compare with an ordered list.
// Folders are included, so anything left behind shows up as an extra name.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : rt::listFolder(folder.string(), "*")) names.push_back(e.name);
    return names;
}

// ---- Names -------------------------------------------------------------------

TEST(JoinPath, OneSeparatorWhateverEitherSideHas) {
    struct Case {
        const char* folder;
        const char* name;
        const char* expected;
    };
    for (const Case& c : {
             // The drive letter is dropped and a run of separators counts as one: `data\\` and
             // `\x.tps` bring three between them and give "data/x.tps". An empty folder adds no
             // leading slash, which would turn a relative name into a rooted one, while an empty
             // name keeps the folder's trailing slash.
             Case{"C:\\data\\", "a.tps", "/data/a.tps"},
             Case{"C:\\data", "a.tps", "/data/a.tps"},
             Case{"data", "a\\b.tps", "data/a/b.tps"},
             Case{"data\\\\", "\\x.tps", "data/x.tps"},
             Case{"/srv/data/", "x", "/srv/data/x"},
             Case{"", "a\\b.tps", "a/b.tps"},
             Case{"data\\", "", "data/"},
         })
        EXPECT_EQ(rt::joinPath(c.folder, c.name), c.expected) << c.folder << " + " << c.name;
}

TEST(MapPath, MapsSeparatorsAndResolvesAgainstTheThreadsFolder) {
    vlmtest::TempDir dir;
    const std::string cwd = dir.path().string();
    struct Case {
        const char* name;
        std::string expected;
    };
    // Names that start with a separator or a drive letter ignore the current folder; the others
    // are put below it. An empty name gives the folder itself, without a trailing slash.
    const std::vector<Case> cases = {
        {"a\\b.tps", cwd + "/a/b.tps"},       {"C:\\data\\x.tps", "/data/x.tps"},
        {"\\Velmora\\VYSetup.ini", "/Velmora/VYSetup.ini"}, {"sub\\\\x", cwd + "/sub/x"},
        {"", cwd},                            {"/etc/x", "/etc/x"},
    };
    onOwnThread([&] {
        // Has to come before the loop, since mapPath resolves relative names against the folder
        // set on the calling thread.
        rt::setCurrentFolder(cwd);
        for (const auto& c : cases) EXPECT_EQ(rt::mapPath(c.name), c.expected) << c.name;
        // The length of 3 keeps the zero byte and the "b" in the string; without it the name would
        // end at "a". System calls stop at a zero byte, so such a name would otherwise reach a
        // different file than the one asked for.
        EXPECT_THROW(rt::mapPath(std::string("a\0b", 3)), rt::FileError);
    });
}

TEST(SafeJoin, KeepsNamesInsideTheirFolder) {
    struct Case {
        const char* name;
        const char* expected;  // nullptr: refused
    };
    // What counts is whether the path ever climbs above the base, not whether it contains "..".
    // `a\..\b` goes one down and one up and ends as "/base/b", whereas `a\..\..\b` goes one down
    // and two up and is refused. Rooted names and drive letters are refused outright, even `C:x`,
    // which has no separator.
    for (const Case& c : {
             Case{"x.tps", "/base/x.tps"},
             Case{"a\\b.tps", "/base/a/b.tps"},
             Case{"a\\..\\b", "/base/b"},
             Case{".\\a\\.\\b", "/base/a/b"},
             Case{"a\\\\b", "/base/a/b"},
             Case{"a\\..", "/base/"},
             Case{"..\\x", nullptr},
             Case{"..\\..\\etc\\passwd", nullptr},
             Case{"a\\..\\..\\b", nullptr},
             Case{"a/../../b", nullptr},
             Case{"..", nullptr},
             Case{"\\etc\\passwd", nullptr},
             Case{"/etc/passwd", nullptr},
             Case{"C:\\x", nullptr},
             Case{"C:x", nullptr},
         }) {
        if (c.expected) {
            // This base is written the desktop way and the one for refusals the Unix way; after
            // mapping both mean "/base".
            EXPECT_EQ(rt::safeJoin("C:\\base\\", c.name), c.expected) << c.name;
        } else {
            // A try block instead of EXPECT_THROW, because the message is checked as well: it has
            // to contain the name exactly as the caller gave it, backslashes included.
            try {
                rt::safeJoin("/base", c.name);
                ADD_FAILURE() << c.name << " was let through";
            } catch (const rt::FileError& e) {
                EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << e.what();
            }
        }
    }
}

// An empty base: the name stays relative, also once its path is mapped.
TEST(SafeJoin, AnEmptyBaseKeepsTheNameRelative) {
    EXPECT_EQ(rt::safeJoin("", "a\\b.tps"), "a/b.tps");
    // Dropping the "." step must take its separator along; "/x" would be a rooted path.
    EXPECT_EQ(rt::safeJoin("", ".\\x"), "x");
    // A drive letter glued to ".." ("C:..") loses the letter when mapped and
    // climbs out of the current folder.
    for (const char* name : {"./C:/etc/passwd", ".\\C:\\etc\\passwd", "a/../C:/etc/passwd", "/etc/passwd", "..\\x",
                             "./C:../etc/passwd", "./C:..", "a/../C:..\\x"}) {
        // Dropping "./" or "a/.." can bring a drive letter to the front: "./C:/etc/passwd" would
        // become "C:/etc/passwd", which maps to "/etc/passwd". With an empty base nothing stands
        // before the name to prevent that, so these are refused although the letter is not at the
        // start of what was passed.
        EXPECT_THROW(rt::safeJoin("", name), rt::FileError) << name;
    }
}

// ---- Current folder ----------------------------------------------------------

TEST(CurrentFolder, IsPerThread) {
    vlmtest::TempDir dir;
    fs::create_directories(dir.path() / "one");
    fs::create_directories(dir.path() / "two");
    const std::string processFolder = fs::current_path().string();
    writeAll(dir.file("source.txt"), "x");

    // Without this meeting point one thread could finish before the other sets its folder, and a
    // folder shared by the whole process would pass the test by luck.
    std::latch bothSet(2);
    // Guards `seen`, the one object that both workers change.
    std::mutex m;
    std::vector<std::string> seen;
    auto worker = [&](const std::string& folder) {
        rt::setCurrentFolder(dir.file(folder));
        bothSet.arrive_and_wait();  // both threads have moved before either uses its folder
        // The source is absolute and the target relative, so where mine.txt lands shows which
        // folder the copy used.
        rt::copyFile(dir.file("source.txt"), "mine.txt");
        std::lock_guard lock(m);
        seen.push_back(rt::currentFolder());
    };
    std::thread a(worker, "one"), b(worker, "two");
    a.join();
    b.join();

    EXPECT_TRUE(fs::exists(dir.path() / "one" / "mine.txt"));
    EXPECT_TRUE(fs::exists(dir.path() / "two" / "mine.txt"));
    // Compared as sets because either thread may finish first.
    EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()),
              (std::set<std::string>{dir.file("one"), dir.file("two")}));
    EXPECT_EQ(rt::currentFolder(), processFolder);
    onOwnThread([&] { EXPECT_EQ(rt::currentFolder(), processFolder) << "a new thread starts in the process's folder"; });
    // Asks the operating system rather than rt: the folder of the process must not have moved
    // either, as it would with a plain chdir.
    EXPECT_EQ(fs::current_path().string(), processFolder);
}

TEST(CurrentFolder, RelativeChangesAndRefusals) {
    vlmtest::TempDir dir;
    fs::create_directories(dir.path() / "sub");
    writeAll(dir.file("plain.txt"), "x");
    onOwnThread([&] {
        rt::setCurrentFolder(dir.path().string() + "\\");
        // The trailing separator passed in is not part of the folder that is reported back.
        EXPECT_EQ(rt::currentFolder(), dir.path().string());
        rt::setCurrentFolder("sub");
        EXPECT_EQ(rt::currentFolder(), dir.file("sub"));
        rt::setCurrentFolder("..");
        // ".." is resolved, not just appended: the answer is the parent folder itself and not a
        // path ending in "sub/..".
        EXPECT_EQ(rt::currentFolder(), dir.path().string());
        EXPECT_THROW(rt::setCurrentFolder("missing"), rt::FileError);
        EXPECT_THROW(rt::setCurrentFolder("plain.txt"), rt::FileError);
        EXPECT_EQ(rt::currentFolder(), dir.path().string()) << "a refused change keeps the folder";
    });
}

// ---- Files -------------------------------------------------------------------

class FilesTest : public ::testing::Test {
protected:
    // googletest builds a new fixture object for each test, so no test sees files that another one
    // made.
    vlmtest::TempDir dir;
};

TEST_F(FilesTest, ExistsAndSize) {
    writeAll(dir.file("five.txt"), "12345");
    writeAll(dir.file("empty.txt"), "");
    EXPECT_TRUE(rt::fileExists(dir.file("five.txt")));
    EXPECT_TRUE(rt::fileExists(dir.path().string() + "\\empty.txt"));
    // A folder counts as existing here, yet asking for its size below is an error.
    EXPECT_TRUE(rt::fileExists(dir.path().string()));
    EXPECT_FALSE(rt::fileExists(dir.file("none.txt")));
    EXPECT_EQ(rt::fileSize(dir.file("five.txt")), 5u);
    EXPECT_EQ(rt::fileSize(dir.file("empty.txt")), 0u);
    // An error and not 0, which is the valid answer for the empty file above.
    EXPECT_THROW(rt::fileSize(dir.file("none.txt")), rt::FileError);
    EXPECT_THROW(rt::fileSize(dir.path().string()), rt::FileError);
}

TEST_F(FilesTest, ModifiedDateAndTimeInLocalTime) {
    writeAll(dir.file("a.txt"), "x");
    std::tm local{};
    // std::tm counts years from 1900 and months from 0, so month 2 is March, matching DATE(3, 15,
    // 2024) below.
    local.tm_year = 2024 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 15;
    local.tm_hour = 13;
    local.tm_min = 45;
    local.tm_sec = 30;
    // A negative value lets mktime work out whether daylight saving time applies on that day. A
    // fixed 0 or 1 could move the result by an hour in some time zones.
    local.tm_isdst = -1;
    timespec times[2];
    times[0].tv_sec = times[1].tv_sec = std::mktime(&local);
    // 250,000,000 nanoseconds are a quarter of a second, which is the 25 hundredths at the end of
    // TIME(13, 45, 30, 25). The second element is the modification time; the first is the time of
    // last access.
    times[0].tv_nsec = times[1].tv_nsec = 250'000'000;
    ASSERT_EQ(::utimensat(AT_FDCWD, dir.file("a.txt").c_str(), times, 0), 0);

    rt::FileStamp stamp = rt::fileModified(dir.file("a.txt"));
    EXPECT_EQ(stamp.date, rt::DATE(3, 15, 2024));
    EXPECT_EQ(stamp.time, rt::TIME(13, 45, 30, 25));
    EXPECT_THROW(rt::fileModified(dir.file("none.txt")), rt::FileError);
}

TEST_F(FilesTest, CopyReplacesTheTargetWhole) {
    writeAll(dir.file("from.txt"), "new contents");
    writeAll(dir.file("to.txt"), "old");
    ::chmod(dir.file("from.txt").c_str(), 0640);
    rt::copyFile(dir.file("from.txt"), dir.file("to.txt"));
    EXPECT_EQ(readAll(dir.file("to.txt")), "new contents");
    EXPECT_EQ(readAll(dir.file("from.txt")), "new contents");
    // The source was set to 0640 before the copy, so equal permissions show that the mode travels
    // along with the contents.
    EXPECT_EQ(fs::status(dir.file("to.txt")).permissions(), fs::status(dir.file("from.txt")).permissions());
    // Emptying the target before reading the source would destroy the file here, since both are
    // the same one.
    rt::copyFile(dir.file("to.txt"), dir.file("to.txt"));
    EXPECT_EQ(readAll(dir.file("to.txt")), "new contents") << "a copy onto itself loses nothing";
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"from.txt", "to.txt"})) << "no temporary left";
}

TEST_F(FilesTest, FailedCopyLeavesTheTargetAlone) {
    writeAll(dir.file("to.txt"), "old");
    fs::create_directory(dir.path() / "folder");
    // Four ways to fail: a missing source, a folder as source, a target in a folder that does not
    // exist, and a folder as target.
    EXPECT_THROW(rt::copyFile(dir.file("missing.txt"), dir.file("to.txt")), rt::FileError);
    EXPECT_THROW(rt::copyFile(dir.file("folder"), dir.file("to.txt")), rt::FileError);
    EXPECT_THROW(rt::copyFile(dir.file("to.txt"), dir.file("no folder/x.txt")), rt::FileError);
    EXPECT_THROW(rt::copyFile(dir.file("to.txt"), dir.file("folder")), rt::FileError);
    EXPECT_EQ(readAll(dir.file("to.txt")), "old");
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"folder", "to.txt"})) << "no temporary left";
    // A folder given as target must not receive the file under its old name, as the cp command
    // would do it.
    EXPECT_TRUE(namesIn(dir.path() / "folder").empty());
}

TEST_F(FilesTest, ShortCopyIsAnErrorAndLeavesTheTargetWhole) {
    writeAll(dir.file("from.txt"), std::string(200000, 'x'));
    writeAll(dir.file("to.txt"), "old");
    const std::string from = dir.file("from.txt"), to = dir.file("to.txt");
    // The source has 200,000 bytes and the limit is 100,000, so the copy starts well and fails
    // midway. The body reports by number: 0 needs both the matching code and the system's text in
    // the message.
    int outcome = vlmtest::underFileSizeLimit(100000, [&] {
        try {
            rt::copyFile(from, to);
            return 1;
        } catch (const rt::FileError& e) {
            return e.code() == std::errc::file_too_large && std::string(e.what()).find("File too large") != std::string::npos
                       ? 0
                       : 2;
        }
    });
    EXPECT_EQ(outcome, 0) << "1: a short copy answered success; 2: another error";
    EXPECT_EQ(readAll(to), "old");
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"from.txt", "to.txt"})) << "no temporary left";
}

TEST_F(FilesTest, FullDiskLeavesTheTargetWhole) {
    // 64 * 1024 is 65,536 bytes, too little for the 100,000 that each attempt writes but plenty
    // for "old" and "new".
    vlmtest::SmallDisk disk(64 * 1024);
    if (!disk.ready()) GTEST_SKIP() << vlmtest::SmallDisk::kNotReady;
    writeAll(dir.file("big.txt"), std::string(100000, 'x'));
    writeAll(disk.file("to.txt"), "old");
    const std::vector<std::function<void()>> attempts = {
        [&] { rt::copyFile(dir.file("big.txt"), disk.file("to.txt")); },
        [&] { rt::writeFile(disk.file("to.txt"), std::string(100000, 'y')); },
    };
    // Both attempts share one disk, so whatever the first left behind would show up in the listing
    // and take space from what follows.
    for (const auto& attempt : attempts) {
        try {
            attempt();
            ADD_FAILURE() << "a write past a full disk answered success";
        } catch (const rt::FileError& e) {
            EXPECT_EQ(e.code(), std::errc::no_space_on_device);
            EXPECT_NE(std::string(e.what()).find("No space left on device"), std::string::npos) << e.what();
        }
        EXPECT_EQ(readAll(disk.file("to.txt")), "old");
        EXPECT_EQ(namesIn(disk.path()), std::vector<std::string>{"to.txt"}) << "no temporary left";
    }
    rt::writeFile(disk.file("to.txt"), "new");
    EXPECT_EQ(readAll(disk.file("to.txt")), "new") << "what fits is written";
}

TEST_F(FilesTest, RenameNeverReplaces) {
    writeAll(dir.file("a.txt"), "a");
    writeAll(dir.file("b.txt"), "b");
    try {
        rt::renameFile(dir.file("a.txt"), dir.file("b.txt"));
        ADD_FAILURE() << "renamed over an existing file";
    } catch (const rt::FileError& e) {
        // The code tells an occupied target apart from other failures, and the message has to name
        // that target.
        EXPECT_EQ(e.code(), std::errc::file_exists);
        EXPECT_NE(std::string(e.what()).find("b.txt"), std::string::npos) << e.what();
    }
    EXPECT_EQ(readAll(dir.file("a.txt")), "a");
    EXPECT_EQ(readAll(dir.file("b.txt")), "b");

    rt::renameFile(dir.path().string() + "\\a.txt", dir.file("c.txt"));
    EXPECT_FALSE(fs::exists(dir.file("a.txt")));
    EXPECT_EQ(readAll(dir.file("c.txt")), "a");
    // a.txt was moved to c.txt just above, so this is a rename of a source that is gone.
    EXPECT_THROW(rt::renameFile(dir.file("a.txt"), dir.file("d.txt")), rt::FileError);
}

TEST_F(FilesTest, RemoveDeletesFilesOnly) {
    writeAll(dir.file("a.txt"), "a");
    fs::create_directory(dir.path() / "folder");
    rt::removeFile(dir.file("a.txt"));
    EXPECT_FALSE(fs::exists(dir.file("a.txt")));
    try {
        // Removing the same file again is an error, not a silent success.
        rt::removeFile(dir.file("a.txt"));
        ADD_FAILURE() << "a missing file was deleted";
    } catch (const rt::FileError& e) {
        EXPECT_EQ(e.code(), std::errc::no_such_file_or_directory);
    }
    EXPECT_THROW(rt::removeFile(dir.file("folder")), rt::FileError);
    EXPECT_TRUE(fs::exists(dir.path() / "folder"));
}

// ---- Listings ----------------------------------------------------------------

TEST(Wildcard, MatchesLikeTheDesktop) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    for (const Case& c : {
             Case{"*.tps", "APVENDOR.TPS", true},
             Case{"*.TPS", "apvendor.tps", true},
             Case{"AP?ENDOR.*", "apvendor.tps", true},
             Case{"*.*", "README", true},
             Case{"report.*", "report", true},
             Case{"report.*", "reports", false},
             Case{"*.tps", "a.tpsx", false},
             Case{"*.tps", ".tps", true},
             Case{"a?c", "abbc", false},
             Case{"a*b*c", "axxbyyc", true},
             Case{"a*b*c", "axxbyy", false},
             Case{"*x", "xxxx", true},
             Case{"?", "\u00e9", true},
             Case{"??", "\u00e9", false},
             Case{"\u0141*.PDF", "\u0142\u00f3d\u017a.pdf", true},
             Case{"", "a", false},
             Case{"*", "anything at all", true},
         })
        EXPECT_EQ(rt::wildcardMatch(c.pattern, c.name), c.matches) << c.pattern << " ~ " << c.name;
}

TEST_F(FilesTest, ListsMatchingEntriesSortedWithoutCase) {
    for (const char* name : {"b.TPS", "A.tps", "c.txt", "C.tps"}) writeAll(dir.file(name), "");
    fs::create_directory(dir.path() / "Sub.tps");
    std::vector<rt::FolderEntry> entries = rt::listFolder(dir.path().string() + "\\", "*.tps");
    // An ASSERT, because entries[0] and entries[3] are read below.
    ASSERT_EQ(entries.size(), 4u);
    std::vector<std::string> names;
    for (const auto& e : entries) names.push_back(e.name);
    // Sorted by byte values, "b.TPS" would come last, after all names that start with a capital.
    EXPECT_EQ(names, (std::vector<std::string>{"A.tps", "b.TPS", "C.tps", "Sub.tps"}));
    EXPECT_FALSE(entries[0].folder);
    EXPECT_TRUE(entries[3].folder);

    // No match gives an empty list, while a missing folder is an error. A pattern that contains a
    // path is refused too, so it cannot reach the parent folder.
    EXPECT_TRUE(rt::listFolder(dir.path().string(), "*.pdf").empty());
    EXPECT_THROW(rt::listFolder(dir.file("missing"), "*"), rt::FileError);
    EXPECT_THROW(rt::listFolder(dir.path().string(), "..\\*"), rt::FileError);
}

// ---- Temporary files ---------------------------------------------------------

TEST_F(FilesTest, TemporaryNamesNeverCollideBetweenThreads) {
    constexpr int kThreads = 8, kNames = 1000;
    // Sized before the threads start, and each thread appends only to its own inner vector, so no
    // lock is needed. The index `t` is captured by value because the loop goes on changing it.
    std::vector<std::vector<std::string>> made(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kNames; ++i) made[t].push_back(rt::makeTempFile(dir.path().string(), "pg", ".wmf"));
        });
    for (auto& t : threads) t.join();

    std::set<std::string> all;
    for (const auto& names : made) all.insert(names.begin(), names.end());
    // The set folds duplicates, so a name handed out twice would leave fewer than 8 * 1000 = 8000.
    // The listing below then shows that every name also stands for a file on disk.
    EXPECT_EQ(all.size(), std::size_t(kThreads * kNames));
    EXPECT_EQ(rt::listFolder(dir.path().string(), "pg*.wmf").size(), std::size_t(kThreads * kNames));
    const std::string& one = *all.begin();
    EXPECT_EQ(fs::path(one).parent_path(), dir.path());
    // The file already exists, empty, when its name is returned. That reserves the name against
    // other callers.
    EXPECT_EQ(fs::file_size(one), 0u);
    EXPECT_EQ(fs::status(one).permissions() & fs::perms::others_read, fs::perms::none);
}

TEST_F(FilesTest, TemporaryFilesGoToTheTemporaryFolderByDefault) {
    std::string name = rt::makeTempFile("", "pdf", ".pdf");
    EXPECT_EQ(fs::path(name).parent_path().string(), rt::tempFolder());
    EXPECT_TRUE(fs::exists(name));
    // This file lies outside the fixture's folder, so the test has to remove it itself.
    rt::removeFile(name);
    EXPECT_THROW(rt::makeTempFile(dir.file("missing"), "pdf", ".pdf"), rt::FileError);
}

// ---- Programs ----------------------------------------------------------------

// Waits (at most ten seconds) for a started program to make a file.
bool appears(const fs::path& path) {
    // A steady clock keeps the limit right even if the system time is changed during the wait.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(path)) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

TEST_F(FilesTest, RunsAProgramWithItsArgumentsAsTheyStand) {
    // A shell would split this name, run the second command and expand $(...).
    const std::string odd = "a b;touch pwned;$(touch sub)`touch tick`*.txt";
    rt::runProgram({"touch", dir.file(odd)});
    ASSERT_TRUE(appears(dir.path() / odd));
    // A shell would have cut the path at the space and left a file called "a" here.
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{odd});
}

TEST_F(FilesTest, RunsProgramsInTheThreadsFolder) {
    onOwnThread([&] {
        rt::setCurrentFolder(dir.path().string());
        rt::runProgram({"touch", "relative.txt"});
        // A program name with separators is mapped like a path, here to /usr/bin/touch. The bare
        // "touch" above is found although the thread's folder holds no such file.
        rt::runProgram({"\\usr\\bin\\touch", "mapped.txt"});
    });
    EXPECT_TRUE(appears(dir.path() / "relative.txt"));
    EXPECT_TRUE(appears(dir.path() / "mapped.txt"));
}

TEST_F(FilesTest, RunningFailsClearly) {
    EXPECT_THROW(rt::runProgram({}), rt::FileError);
    // A program that cannot be started has to be reported to the caller, not just show up as a
    // file that never appears.
    EXPECT_THROW(rt::runProgram({"no-such-program-vlm"}), rt::FileError);
    EXPECT_THROW(rt::runProgram({dir.file("missing")}), rt::FileError);
    // Program arguments end at a zero byte, so this one would arrive as "a"; it is refused
    // instead.
    EXPECT_THROW(rt::runProgram({"touch", std::string("a\0b", 3)}), rt::FileError);
}

}  // namespace
