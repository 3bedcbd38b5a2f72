#include "runtime/decimal.h"

#include <gtest/gtest.h>

using rt::Dec;
using rt::Decimal;

namespace {
Decimal D(const char* s) { return Decimal::fromText(s); }
}  // namespace

TEST(Decimal, Smoke) {
    EXPECT_EQ((D("0.1") + D("0.2")).toText(), "0.3");
    EXPECT_EQ(D("0.1") + D("0.2"), D("0.3"));
    Dec<15, 2> amount = D("12.345");
    EXPECT_EQ(amount.value().toText(), "12.35");
    long l = 5;
    Dec<9, 0> n = l;
    EXPECT_EQ(n.value().toText(), "5");
}
