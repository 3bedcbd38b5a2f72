// The demo walked in this program, every page of every report it prints
// watched as it is painted, in each shape and orientation the demo prints:
// no fixed text (a caption, a column heading, a report's title) loses a
// letter to its box. A data field cut to its box is its picture's business.

#include <mutex>
#include <set>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/company.h"
#include "host/demo_company.h"
#include "host/demo_steps.h"
#include "runtime/files.h"
#include "runtime/report/clipped_texts.h"
#include "support/temp_dir.h"

namespace {

using ::testing::IsEmpty;
using ::testing::IsSupersetOf;

// The title of a report on the saved-format kit is a field named so, worked
// out when the run starts; every other fixed text is a caption.
bool fixedText(const rt::ReportControl& control) {
    return rt::isFixedText(control) || control.use == "HeaderTitle";
}

TEST(DemoPages, EveryCaptionHeadingAndTitlePrintsWhole) {
    vlmtest::TempDir dir;
    const std::string home = rt::currentFolder();
    rt::setCurrentFolder(dir.path().string());
    const std::string folder = (dir.path() / "demo-company").string();
    std::mutex lock;
    std::set<std::string> seen, cut;
    rt::watchClippedTexts([&](const rt::ClippedText& t) {
        if (!fixedText(t.control)) return;
        const std::lock_guard held(lock);
        seen.emplace(t.text);
        if (t.cut()) cut.insert("\"" + std::string(t.text) + "\" prints as \"" + std::string(t.kept) + "\"");
    });
    ASSERT_TRUE(host::newCompany("demo", folder));
    host::seedDemoCompany();
    const int code = host::runDemoSteps({"vlmhost", "demo", folder});
    host::signOff();
    rt::watchClippedTexts({});
    rt::setCurrentFolder(home);
    ASSERT_EQ(code, 0) << "the demo stopped";
    EXPECT_THAT(cut, IsEmpty());
    // The watch saw the reports print: a fixed text of each.
    EXPECT_THAT(seen, IsSupersetOf({"Payables Projection"}));
}

}  // namespace
