// Formatting amounts with a currency picture: a million per iteration, with
// the picture parsed once, and (for comparison) parsed for every amount.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "runtime/picture.h"
#include "support/size.h"

namespace {

const int kAmounts = bench::sized(1'000'000, 10000);

// A million amounts of every size an invoice carries, some negative.
const std::vector<rt::Decimal>& amounts() {
    static const std::vector<rt::Decimal> all = [] {
        std::vector<rt::Decimal> v;
        v.reserve(kAmounts);
        uint64_t x = 88172645463325252ULL;
        for (int i = 0; i < kAmounts; ++i) {
            x ^= x << 13, x ^= x >> 7, x ^= x << 17;
            long long cents = (long long)(x % 1'000'000'000'00ULL) >> (x % 30);
            v.push_back(rt::Decimal::fromUnits(i % 7 == 0 ? -cents : cents, 2));
        }
        return v;
    }();
    return all;
}

void BM_FormatParsedOnce(benchmark::State& state) {
    const auto& values = amounts();
    const rt::Picture picture = rt::Picture::parse("@n$-15.2");
    for (auto _ : state) {
        for (const rt::Decimal& v : values) benchmark::DoNotOptimize(rt::format(v, picture));
    }
    state.SetItemsProcessed(state.iterations() * kAmounts);
}
BENCHMARK(BM_FormatParsedOnce)->Unit(benchmark::kMillisecond);

void BM_FormatParsedEachTime(benchmark::State& state) {
    const auto& values = amounts();
    for (auto _ : state) {
        for (const rt::Decimal& v : values) benchmark::DoNotOptimize(rt::FORMAT(v, "@n$-15.2"));
    }
    state.SetItemsProcessed(state.iterations() * kAmounts);
}
BENCHMARK(BM_FormatParsedEachTime)->Unit(benchmark::kMillisecond);

}  // namespace
