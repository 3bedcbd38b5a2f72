// Every window of the module opens on the desktop port and is drawn with its
// controls in place.

#include <gtest/gtest.h>

#include <QImage>
#include <set>

#include "host/company.h"
#include "host/demo_vendor_form.h"
#include "host/screens.h"
#include "offscreen.h"
#include "support/temp_dir.h"

namespace {

TEST(DesktopWindows, EveryWindowProcedureOpensAndIsDrawnWithItsControlsInPlace) {
    vlmdesk::offscreenApplication();
    vlmtest::TempDir dir;
    ASSERT_TRUE(host::signOn({dir.path().string(), "DEMO", "DMO"}));
    host::seedDemoJobs();
    host::seedDemoVendors();
    host::seedDemoVendorForm();
    const std::vector<host::WindowShot> shots = host::firstWindows(dir.file("pictures"), {"vlmhost"});

    std::vector<std::string> pictured;
    for (const host::WindowShot& shot : shots) {
        pictured.push_back(shot.procedure);
        EXPECT_EQ(shot.faults, std::vector<std::string>{}) << shot.procedure << " (" << shot.title << ")";
        if (shot.png.empty()) continue;
        // The picture, read back: the window's size, and more than a blank.
        QImage picture(QString::fromStdString(dir.file("pictures/" + shot.png)));
        ASSERT_FALSE(picture.isNull()) << shot.png;
        EXPECT_GE(picture.width(), 100) << shot.png;
        EXPECT_GE(picture.height(), 40) << shot.png;
        std::set<QRgb> colours;
        for (int x = 0; x < 20; ++x)
            for (int y = 0; y < 20; ++y) colours.insert(picture.pixel(x * picture.width() / 20, y * picture.height() / 20));
        EXPECT_GT(colours.size(), 2u) << shot.png;
    }
    for (const char* procedure : {"BrowseAPVendor", "SearchAPVendor", "UpdateAPVendor", "BrowseAPVendorAlias"})
        EXPECT_NE(std::find(pictured.begin(), pictured.end(), procedure), pictured.end()) << procedure;
}

}  // namespace
