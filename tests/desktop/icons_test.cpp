// Every icon the module's windows, buttons, list cells, toolbars, popups and
// message boxes name is drawn.

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "desktop/qt_values.h"
#include "offscreen.h"

namespace {

// The icon names in the sources below `folder`: quoted file names of icons
// and pictures ("ap.ico", "~pdf.gif") and popup items' icons ("[~print.ico]").
std::set<std::string> iconNamesUnder(const std::filesystem::path& folder) {
    static const std::regex name(R"re(["\[](~?[A-Za-z0-9_]+\.(ico|gif|bmp))["\]])re", std::regex::icase);
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        for (std::sregex_iterator m(source.begin(), source.end(), name), end; m != end; ++m) names.insert((*m)[1]);
    }
    return names;
}

TEST(DesktopIcons, EveryIconTheModuleNamesIsDrawn) {
    vlmdesk::offscreenApplication();
    std::set<std::string> names = iconNamesUnder(VLM_SOURCE_DIR "/vlmap");
    names.merge(iconNamesUnder(VLM_SOURCE_DIR "/platform/kits"));
    // The scan finds window, button, list and popup icons alike.
    for (const char* known : {"ap.ico", "VSMOVEUP.ICO", "~Checkon.ico", "~print.ico", "eml.ico", "~pdf.gif"})
        EXPECT_TRUE(names.count(known)) << known;
    for (const std::string& name : names) {
        const QIcon icon = desktop::iconOf(name);
        const QImage picture = icon.pixmap(16, 16).toImage();
        ASSERT_FALSE(picture.isNull()) << name << " has no picture";
        bool drawn = false;
        for (int x = 0; x < picture.width() && !drawn; ++x)
            for (int y = 0; y < picture.height() && !drawn; ++y) drawn = qAlpha(picture.pixel(x, y)) > 0;
        EXPECT_TRUE(drawn) << name << " is blank";
    }
}

// A tag mark shows the check box's state: the marks differ.
TEST(DesktopIcons, TagMarksShowTheirState) {
    vlmdesk::offscreenApplication();
    const QImage off = desktop::iconOf("~checkoff.ico").pixmap(16, 16).toImage();
    const QImage on = desktop::iconOf("~Checkon.ico").pixmap(16, 16).toImage();
    const QImage partial = desktop::iconOf("~Partial.ico").pixmap(16, 16).toImage();
    EXPECT_NE(off, on);
    EXPECT_NE(on, partial);
    EXPECT_NE(off, partial);
    EXPECT_TRUE(desktop::iconOf("unknown.ico").isNull());
}

}  // namespace
