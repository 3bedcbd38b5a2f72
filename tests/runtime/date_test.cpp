#include "runtime/date.h"

#include <gtest/gtest.h>

using namespace rt;

TEST(Date, Smoke) {
    EXPECT_EQ(DATE(1, 1, 1801), 4);
    EXPECT_EQ(DATE(12, 31, 9999), 2994626);
    EXPECT_EQ(DATE(2, 31, 2023), DATE(3, 3, 2023));
    EXPECT_EQ(DayOfWeek(DATE(1, 1, 1801)), 4);
}
