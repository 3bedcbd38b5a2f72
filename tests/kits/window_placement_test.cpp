#include <gtest/gtest.h>

#include "kits/window_placement.h"

namespace {

using kits::Rect;

struct PlacementCase {
    const char* what;
    Rect window;
    Rect desktop;
    Rect placed;
};

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, KeepsTheWindowWhollyOnTheDesktop) {
    const PlacementCase& c = GetParam();
    EXPECT_EQ(kits::ds_VisibleOnDesktop(c.window, c.desktop), c.placed) << c.what;
}

constexpr Rect kScreen{0, 0, 1920, 1080};

INSTANTIATE_TEST_SUITE_P(
    Table, Placement,
    ::testing::Values(
        PlacementCase{"inside stays", {100, 100, 800, 600}, kScreen, {100, 100, 800, 600}},
        PlacementCase{"touching the corner stays", {1120, 480, 800, 600}, kScreen, {1120, 480, 800, 600}},
        PlacementCase{"past the right edge", {1500, 100, 800, 600}, kScreen, {1120, 100, 800, 600}},
        PlacementCase{"past the bottom edge", {100, 900, 800, 600}, kScreen, {100, 480, 800, 600}},
        PlacementCase{"above and left of the screen", {-50, -20, 800, 600}, kScreen, {0, 0, 800, 600}},
        PlacementCase{"far away", {5000, 4000, 800, 600}, kScreen, {1120, 480, 800, 600}},
        PlacementCase{"wider than the screen", {300, 50, 2400, 600}, kScreen, {0, 50, 1920, 600}},
        PlacementCase{"larger both ways", {300, 50, 2400, 1500}, kScreen, {0, 0, 1920, 1080}},
        PlacementCase{"work area below a top task bar", {100, 0, 800, 600}, {0, 40, 1920, 1040}, {100, 40, 800, 600}},
        PlacementCase{"monitor left of the primary", {-100, 100, 800, 600}, {-1920, 0, 1920, 1080},
                      {-800, 100, 800, 600}}));

}  // namespace
