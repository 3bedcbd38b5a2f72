// The resizer: controls keep their places by their strategies when the
// window changes size; controls in a container move with it; the others
// follow the application strategy; the window never lays out smaller than
// designed.

#include <gtest/gtest.h>

#include "classlib/window_manager.h"
#include "classlib/window_resize.h"
#include "runtime/ui/scripted_user.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"

namespace {

using enum rt::ControlKind;
using cl::ResizePos;
using cl::ResizeSize;

const rt::WindowDecl kVendors{
    .title = "Vendors",
    .at = {0, 0, 200, 100},
    .controls = {{.kind = List, .use = "?List", .at = {10, 10, 120, 60}, .columns = {{.width = 50}}},
                 {.kind = Button, .use = "?Close", .text = "Close", .at = {150, 80, 40, 12}},
                 {.kind = Group, .use = "?Group", .at = {140, 10, 50, 40}},
                 {.kind = Button, .use = "?InGroup", .text = "In", .at = {145, 20, 40, 12}, .parent = "?Group"},
                 {.kind = Prompt, .use = "?Label", .text = "Label", .at = {10, 80, 40, 10}}}};

class ResizedWindow : public cl::WindowManager {
public:
    explicit ResizedWindow(cl::AppStrategy app) : WindowManager("Vendors"), app_(app) {}
    rt::Window window{kVendors};
    cl::WindowResizeClass resizer;

    cl::Level Init() override {
        WindowManager::Init();
        Open(window);
        resizer.Init(*this, app_);
        resizer.SetStrategy(window.number("?List"), {.width = ResizeSize::Stretch, .height = ResizeSize::Stretch});
        resizer.SetStrategy(window.number("?Close"), {.x = ResizePos::FixFar, .y = ResizePos::FixFar});
        resizer.SetStrategy(window.number("?Group"), {.x = ResizePos::FixFar});
        return cl::Level::Benign;
    }

private:
    cl::AppStrategy app_;
};

class ResizeTest : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_TRUE(user.finished()) << user.pendingSteps(); }
    // The window at `width` × `height`, then `check` on its controls once
    // the window has handled that (the Tab lets the loop go round).
    void resizeTo(int width, int height, std::function<void(rt::Window&)> check) {
        user.inspect([=](rt::Window& w) { w.setSize(width, height); }).key(rt::keys::Tab).inspect(std::move(check));
    }
    static rt::Bounds at(rt::Window& w, const char* control) { return w.control(control).bounds(); }

    rt::ScriptedUser user;
    rt::ThreadUserPort port{user};
};

TEST_F(ResizeTest, ControlsFollowTheirStrategiesAndTheirContainers) {
    user.window("Vendors");
    resizeTo(300, 150, [](rt::Window& w) {
        EXPECT_EQ(at(w, "?List"), (rt::Bounds{10, 10, 220, 110}));
        EXPECT_EQ(at(w, "?Close"), (rt::Bounds{250, 130, 40, 12}));
        EXPECT_EQ(at(w, "?Group"), (rt::Bounds{240, 10, 50, 40}));
        EXPECT_EQ(at(w, "?InGroup"), (rt::Bounds{245, 20, 40, 12}));
        EXPECT_EQ(at(w, "?Label"), (rt::Bounds{25, 122, 40, 10}));  // spread: its centre keeps its place
    });
    resizeTo(150, 80, [](rt::Window& w) {  // smaller than designed: the designed layout
        EXPECT_EQ(at(w, "?List"), (rt::Bounds{10, 10, 120, 60}));
        EXPECT_EQ(at(w, "?Close"), (rt::Bounds{150, 80, 40, 12}));
        EXPECT_EQ(at(w, "?InGroup"), (rt::Bounds{145, 20, 40, 12}));
        EXPECT_EQ(w.minWidth, 200);
        EXPECT_EQ(w.minHeight, 100);
    });
    user.close();
    ResizedWindow(cl::AppStrategy::Spread).Run();
}

TEST_F(ResizeTest, ApplicationStrategyPlacesControlsWithoutOneOfTheirOwn) {
    struct Case {
        cl::AppStrategy app;
        rt::Bounds label;
    };
    for (const Case& c : {Case{cl::AppStrategy::Lock, {10, 80, 40, 10}}, Case{cl::AppStrategy::Spread, {40, 165, 40, 10}},
                          Case{cl::AppStrategy::Surface, {20, 160, 80, 20}}}) {
        user.window("Vendors");
        resizeTo(400, 200, [&](rt::Window& w) {
            EXPECT_EQ(at(w, "?Label"), c.label) << int(c.app);
            // in a container with a strategy of its own: moves with it whatever the application's
            EXPECT_EQ(at(w, "?InGroup"), (rt::Bounds{345, 20, 40, 12})) << int(c.app);
        });
        user.close();
        ResizedWindow(c.app).Run();
    }
}

}  // namespace
