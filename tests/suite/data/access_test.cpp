// The file managers of the module's files: all 147 in the module's order,
// bound to this thread's buffers, one set per thread, each taking SetErrors;
// the files payables keeps no buffer of fail cleanly when opened.

#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "classlib/error_class.h"
#include "managers_fixture.h"
#include "runtime/store/errors.h"
#include "suite/data/module_files.h"
#include "suite/data/vendor_files.h"

namespace datatest {
namespace {

using suite::data::FileKind;
using suite::data::ModuleFile;

// What one thread sees of its managers.
struct ThreadView {
    std::vector<const cl::FileManager*> managers;
    std::vector<const rt::FileBase*> buffers;
    const rt::FileBase* vendorBuffer = nullptr;  // this thread's APV
};

ThreadView lookOnThisThread() {
    ThreadView seen;
    for (cl::FileManager* m : suite::data::fileManagers()) {
        seen.managers.push_back(m);
        seen.buffers.push_back(&m->File());
    }
    seen.vendorBuffer = &APV;
    return seen;
}

ThreadView lookOnAnotherThread() {
    ThreadView seen;
    std::thread([&] { seen = lookOnThisThread(); }).join();
    return seen;
}

TEST(FileManagers, AllFilesComeInTheModuleOrderOverTheirBuffers) {
    const std::vector<ModuleFile>& files = suite::data::moduleFiles();
    auto managers = suite::data::fileManagers();
    ASSERT_EQ(managers.size(), 147u);
    ASSERT_EQ(managers.size(), files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        const ModuleFile& file = files[i];
        const rt::FileBase& buffer = managers[i]->File();
        EXPECT_EQ(managers[i]->Name(), file.name) << i;
        if (file.declaration) {
            EXPECT_EQ(&buffer.declaration(), file.declaration) << file.name;
            EXPECT_EQ(buffer.prefix(), file.prefix) << file.name;
        } else {
            EXPECT_TRUE(file.kind == FileKind::Listed || file.kind == FileKind::LineFile) << file.name;
            EXPECT_TRUE(buffer.declaration().fields().empty()) << file.name;
            EXPECT_TRUE(buffer.declaration().keys().empty()) << file.name;
        }
    }
}

TEST(FileManagers, AreFoundByNameAndAsMembers) {
    struct Case {
        const char* name;
        const cl::FileManager& member;
        const rt::FileBase& buffer;
    };
    const Case cases[] = {
        {"GLMASTER", Access.GLMASTER, Access.GLMASTER.File()},
        {"APVENDOR", Access.APVENDOR, APV},
        {"apvendor", Access.APVENDOR, APV},
        {"APVENDORALIAS", Access.APVENDORALIAS, APVA},
        {"ARZIPTAX", Access.ARZIPTAX, Access.ARZIPTAX.File()},
        {"IMPORT", Access.IMPORT, Access.IMPORT.File()},
        {"JCCOSTALIAS", Access.JCCOSTALIAS, Access.JCCOSTALIAS.File()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(suite::data::fileManager(c.name), &c.member) << c.name;
        EXPECT_EQ(&c.member.File(), &c.buffer) << c.name;
    }
    EXPECT_EQ(suite::data::fileManager("NOSUCHFILE"), nullptr);
    EXPECT_EQ(Access.JCCOSTALIAS.File().table(), "JCCOST");
}

TEST(FileManagers, EachThreadHasItsOwnOverItsOwnBuffers) {
    const ThreadView mine = lookOnThisThread();
    const ThreadView other = lookOnAnotherThread();
    for (const ThreadView* seen : {&mine, &other}) {
        EXPECT_EQ(std::set(seen->managers.begin(), seen->managers.end()).size(), 147u);
        EXPECT_EQ(std::set(seen->buffers.begin(), seen->buffers.end()).size(), 147u);
        const ModuleFile* vendor = suite::data::moduleFile("APVENDOR");
        EXPECT_EQ(seen->buffers[std::size_t(vendor - suite::data::moduleFiles().data())], seen->vendorBuffer);
    }
    std::set<const cl::FileManager*> managers(mine.managers.begin(), mine.managers.end());
    std::set<const rt::FileBase*> buffers(mine.buffers.begin(), mine.buffers.end());
    for (std::size_t i = 0; i < other.managers.size(); ++i) {
        EXPECT_FALSE(managers.count(other.managers[i])) << i;
        EXPECT_FALSE(buffers.count(other.buffers[i])) << i;
    }
}

TEST(FileManagers, SetErrorsReachesEachManagerOfTheThreadThatGaveIt) {
    cl::ErrorClass mine, theirs;
    for (cl::FileManager* m : suite::data::fileManagers()) m->SetErrors(&mine);
    std::thread([&] {
        for (cl::FileManager* m : suite::data::fileManagers()) EXPECT_EQ(&m->Errors(), &cl::currentErrors());
        for (cl::FileManager* m : suite::data::fileManagers()) m->SetErrors(&theirs);
        for (cl::FileManager* m : suite::data::fileManagers()) EXPECT_EQ(&m->Errors(), &theirs) << m->Name();
    }).join();
    for (cl::FileManager* m : suite::data::fileManagers()) {
        EXPECT_EQ(&m->Errors(), &mine) << m->Name();
        m->SetErrors(nullptr);
    }
}

class FileManagersOpening : public ManagersTest {};

TEST_F(FileManagersOpening, ATableOpensAndClosesThroughItsManager) {
    create({"APVENDOR"});
    for (cl::FileManager* m : {&Access.APVENDOR, &Access.APVENDORALIAS}) {
        ASSERT_EQ(m->Open(), cl::Level::Benign) << m->Name();
        EXPECT_TRUE(m->File().isOpen());
        m->Close();
        EXPECT_FALSE(m->File().isOpen());
    }
}

TEST_F(FileManagersOpening, AFileKeptWithoutABufferReportsItIsNotFound) {
    cl::ErrorClass errors;
    errors.Init();
    int bare = 0;
    for (cl::FileManager* m : suite::data::fileManagers()) {
        if (!m->File().declaration().fields().empty()) continue;
        ++bare;
        m->SetErrors(&errors);
        user.answer(1, "File Not Found");
        EXPECT_EQ(m->Open(), cl::Level::Notify) << m->Name();
        EXPECT_EQ(rt::ERRORCODE(), rt::kFileNotFound) << m->Name();
        EXPECT_EQ(user.messages().back().text, "The file " + m->Name() + " was not found.");
        EXPECT_EQ(m->OpenCount(), 0);
        EXPECT_FALSE(m->File().isOpen());
    }
    EXPECT_EQ(bare, 69);  // the 67 files of other ledgers and the two line files
}

}  // namespace
}  // namespace datatest
