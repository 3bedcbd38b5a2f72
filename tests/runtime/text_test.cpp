#include "runtime/text.h"

#include <gtest/gtest.h>

using namespace rt;

TEST(Text, Smoke) {
    Text<4> t = "łódź and more";
    EXPECT_EQ(t.str(), "łódź");
    EXPECT_EQ(UPPER("łódź"), "ŁÓDŹ");
    EXPECT_EQ(DEFORMAT("$1,234.50"), "1234.50");
    EXPECT_EQ(INSTRING("*12*", "*7**12*", 1, 1), 4);
    EXPECT_TRUE(t == "łódź  ");
    Text<10> u = "łódź";
    EXPECT_TRUE(t == u);
}
