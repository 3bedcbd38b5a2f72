// Decimal hot paths: what formatting and reading a million amounts costs.

#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "runtime/decimal.h"

namespace {

std::vector<rt::Decimal> amounts(int n) {
    std::mt19937_64 rng(7);
    std::vector<rt::Decimal> v;
    v.reserve(n);
    for (int i = 0; i < n; ++i)
        v.push_back(rt::Decimal::fromUnits((long long)(rng() % 100000000000ULL) - 50000000000LL, 2));
    return v;
}

void BM_ToText(benchmark::State& st) {
    auto v = amounts(1024);
    std::size_t i = 0;
    for (auto _ : st) benchmark::DoNotOptimize(v[i++ & 1023].toText());
}
BENCHMARK(BM_ToText);

void BM_FromText(benchmark::State& st) {
    auto v = amounts(1024);
    std::vector<std::string> t;
    for (auto& d : v) t.push_back(d.toText());
    std::size_t i = 0;
    for (auto _ : st) benchmark::DoNotOptimize(rt::Decimal::fromText(t[i++ & 1023]));
}
BENCHMARK(BM_FromText);

void BM_FitTo(benchmark::State& st) {
    auto v = amounts(1024);
    std::size_t i = 0;
    for (auto _ : st) benchmark::DoNotOptimize(v[i++ & 1023].fitTo(15, 2));
}
BENCHMARK(BM_FitTo);

void BM_RoundProduct(benchmark::State& st) {
    auto v = amounts(1024);
    rt::Decimal rate = rt::Decimal::fromText("0.0825");
    std::size_t i = 0;
    for (auto _ : st) benchmark::DoNotOptimize((v[i++ & 1023] * rate).fitTo(15, 2));
}
BENCHMARK(BM_RoundProduct);

void BM_Sum(benchmark::State& st) {
    auto v = amounts(1024);
    for (auto _ : st) {
        rt::Decimal s;
        for (auto& d : v) s += d;
        benchmark::DoNotOptimize(s);
    }
    st.SetItemsProcessed(st.iterations() * 1024);
}
BENCHMARK(BM_Sum);

void BM_Divide(benchmark::State& st) {
    auto v = amounts(1024);
    rt::Decimal three(3);
    std::size_t i = 0;
    for (auto _ : st) benchmark::DoNotOptimize(v[i++ & 1023] / three);
}
BENCHMARK(BM_Divide);

void BM_WideDivide(benchmark::State& st) {
    rt::Decimal a = rt::Decimal::fromText("9999999999999999.999999999999999");
    rt::Decimal b = rt::Decimal::fromText("12345678901.2345");
    for (auto _ : st) benchmark::DoNotOptimize(a / b);
}
BENCHMARK(BM_WideDivide);

void BM_WideDivisor(benchmark::State& st) {
    rt::Decimal a = rt::Decimal::fromText("9999999999999999.999999999999999");
    rt::Decimal b = rt::Decimal::fromText("1234567.123456789012345");
    for (auto _ : st) benchmark::DoNotOptimize(a / b);
}
BENCHMARK(BM_WideDivisor);

void BM_ToTextPlaces(benchmark::State& st) {
    auto v = amounts(1024);
    std::size_t i = 0;
    for (auto _ : st) benchmark::DoNotOptimize(v[i++ & 1023].toText(2));
}
BENCHMARK(BM_ToTextPlaces);

}  // namespace
