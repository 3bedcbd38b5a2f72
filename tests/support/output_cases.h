#pragma once
// The names an output can be given that must not lose anything: one case per
// way, shared by the tests of every writer (a report's PDF, an export, the
// e-file, a print file, page files). Each case is a folder and a file name in
// it, made ready in a company's data folder: an earlier output there (the
// one case that is written), a read-only folder, a missing folder, a full
// disk, a symbolic link planted under the name, a device, a FIFO, a folder
// of that name, and the company's own database (made when the company has
// none yet). The full disk and the read-only file system stand outside the
// company's folder (no link below it is followed), named from it by
// climbing out of it. expectIntact checks that
// whatever stood under the name (and what a link leads to, and the company)
// is as it was. The FIFO comes last: a writer that waits on it holds the
// test there, after every other case has been seen.

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "runtime/store/database.h"
#include "support/small_disk.h"

namespace vlmtest {

enum class OutputPlace { EarlierOutput, ReadOnlyFolder, MissingFolder, FullDisk, Link, Device, Fifo, Folder, Company };

struct OutputCase {
    OutputPlace place;
    std::string what;
    std::string folder;  // full name
    std::string leaf;
    std::string cause;  // what the user is told; empty for the case that is written
    std::string under;  // the name below the data folder, "\sub\leaf"
    bool earlier = false;  // an earlier output stands under the name
    std::string name() const { return folder + "/" + leaf; }
    bool written() const { return cause.empty(); }
};

// Runs one case's write: a message the script did not expect throws out of
// the scripted user and fails that case alone, and the next case is tried.
inline void runCase(const std::function<void()>& write) {
    try {
        write();
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
    }
}

class OutputCases {
public:
    // The cases in `dataFolder` (whose company.db must exist), each file named
    // `leaf`; an earlier output holds `earlier`.
    OutputCases(const std::string& dataFolder, const std::string& leaf, const std::string& earlier)
        : data_(dataFolder), earlier_(earlier) {
        namespace fs = std::filesystem;
        auto sub = [&](const std::string& name) {
            fs::create_directories(data_ + "/" + name);
            return data_ + "/" + name;
        };
        auto put = [](const std::string& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; };
        auto putEarlier = [&] {
            put(cases_.back().name(), earlier_);
            cases_.back().earlier = true;
        };
        add(OutputPlace::EarlierOutput, "an earlier output", sub("earlier"), leaf, "");
        putEarlier();

        // Root writes into any folder whatever its permissions: a read-only
        // file system stands for the read-only folder there.
        if (::geteuid() == 0) {
            readOnly_ = std::make_unique<SmallDisk>(16 * 1024, true);
            if (readOnly_->ready())
                add(OutputPlace::ReadOnlyFolder, "a read-only folder", fromData(readOnly_->path()), leaf,
                    "Read-only file system");
        } else {
            add(OutputPlace::ReadOnlyFolder, "a read-only folder", sub("ro"), leaf, "Permission denied");
            putEarlier();
            fs::permissions(cases_.back().folder, fs::perms::owner_read | fs::perms::owner_exec);
        }
        add(OutputPlace::MissingFolder, "a missing folder", data_ + "/missing", leaf, "No such file or directory");

        full_ = std::make_unique<SmallDisk>(64 * 1024);
        if (full_->ready()) {
            add(OutputPlace::FullDisk, "a full disk", fromData(full_->path()), leaf, "No space left on device");
            putEarlier();
            std::ofstream filler(full_->file("filler"), std::ios::binary);
            const std::string block(4096, 'x');
            for (int i = 0; i < 64 && filler; ++i) filler << block << std::flush;
        }

        outside_ = data_ + "-outside";
        put(outside_, "outside the company folder");
        add(OutputPlace::Link, "a link planted under the name", sub("link"), leaf,
            "it is a symbolic link, not a plain file");
        fs::create_symlink(outside_, cases_.back().name());

        if (::mknod((sub("dev") + "/" + leaf).c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
            add(OutputPlace::Device, "a device", data_ + "/dev", leaf, "it is a device, not a plain file");
        add(OutputPlace::Folder, "a folder of that name", sub("folder"), leaf, "it is a folder, not a plain file");
        fs::create_directory(cases_.back().name());

        add(OutputPlace::Company, "the company's database", data_, rt::kCompanyDatabaseName,
            "it is one of the company's own files");
        if (!fs::exists(cases_.back().name())) {  // a company none of whose files is made yet
            sqlite3* db = nullptr;
            sqlite3_open(cases_.back().name().c_str(), &db);
            sqlite3_exec(db, "CREATE TABLE made(x)", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
        struct stat st {};
        ::stat(cases_.back().name().c_str(), &st);
        companyInode_ = st.st_ino;

        add(OutputPlace::Fifo, "a FIFO", sub("fifo"), leaf, "it is a FIFO, not a plain file");
        ::mkfifo(cases_.back().name().c_str(), 0600);
    }
    ~OutputCases() {
        std::error_code ignored;
        std::filesystem::remove(outside_, ignored);
        if (::geteuid() != 0)
            std::filesystem::permissions(data_ + "/ro", std::filesystem::perms::owner_all, ignored);
    }
    OutputCases(const OutputCases&) = delete;
    OutputCases& operator=(const OutputCases&) = delete;

    // Every case this system can make: a full disk and a read-only file
    // system need a user namespace, a device the right to make one.
    const std::vector<OutputCase>& all() const { return cases_; }

    // What stood under the name is as it was, nothing was left beside it,
    // and the company's database is the same file.
    void expectIntact(const OutputCase& c) const {
        namespace fs = std::filesystem;
        const std::string name = c.name();
        switch (c.place) {
            case OutputPlace::EarlierOutput: break;  // replaced: the writer's test reads what it holds
            case OutputPlace::ReadOnlyFolder:
            case OutputPlace::FullDisk:
                if (c.earlier) EXPECT_EQ(read(name), earlier_) << "the earlier file stays, whole";
                else EXPECT_FALSE(fs::exists(name)) << "nothing is left under the name";
                break;
            case OutputPlace::MissingFolder: EXPECT_FALSE(fs::exists(c.folder)); break;
            case OutputPlace::Link:
                EXPECT_TRUE(fs::is_symlink(name));
                EXPECT_EQ(read(outside_), "outside the company folder") << "nothing written through the link";
                break;
            case OutputPlace::Device: EXPECT_TRUE(fs::is_character_file(name)); break;
            case OutputPlace::Fifo: EXPECT_TRUE(fs::is_fifo(name)); break;
            case OutputPlace::Folder: EXPECT_TRUE(fs::is_directory(name) && fs::is_empty(name)); break;
            case OutputPlace::Company: break;
        }
        struct stat st {};
        ASSERT_EQ(::stat((data_ + "/" + rt::kCompanyDatabaseName).c_str(), &st), 0);
        EXPECT_EQ(st.st_ino, companyInode_) << "the company's database is the same file";
        EXPECT_EQ(read(data_ + "/" + rt::kCompanyDatabaseName).substr(0, 16), std::string("SQLite format 3\0", 16));
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(c.folder, ec))
            EXPECT_FALSE(entry.path().filename().string().ends_with(".tmp")) << entry.path() << " left beside it";
    }

    static std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    // A folder outside the company's, named from the data folder by climbing
    // out of it ("<data>/../../proc/<id>/root/..."), so that a name below the
    // data folder reaches it too.
    std::string fromData(const std::string& folder) const {
        return data_ + "/" + std::filesystem::path(folder).lexically_relative(data_).string();
    }

    void add(OutputPlace place, std::string what, std::string folder, std::string leaf, std::string cause) {
        std::string under = folder.substr(data_.size());
        for (char& ch : under)
            if (ch == '/') ch = '\\';
        under += "\\" + leaf;
        cases_.push_back({place, std::move(what), std::move(folder), std::move(leaf), std::move(cause), under, false});
    }

    std::string data_, earlier_, outside_;
    std::vector<OutputCase> cases_;
    std::unique_ptr<SmallDisk> readOnly_, full_;
    ino_t companyInode_ = 0;
};

}  // namespace vlmtest
