// Decimal text: reading refuses or accepts, what is read writes back as the
// same value, and arithmetic either answers or throws DecimalError.
// Input: a number 0x1F another number 0x1F places.

#include "fuzz_input.h"
#include "runtime/decimal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto in = fuzz::fields(data, size, 3);
    rt::Decimal a, b;
    if (!rt::Decimal::tryFromText(in[0], a)) return 0;
    const std::string text = a.toText();
    fuzz::require(rt::Decimal::fromText(text) == a, "a number's text reads back as the number", text);
    if (!rt::Decimal::tryFromText(in[1], b)) b = rt::Decimal(7);
    int places = in[2].empty() ? 2 : static_cast<unsigned char>(in[2][0]) % (rt::Decimal::kMaxScale + 1);
    try {
        fuzz::require((a + b) - b == a, "a + b - b is a");
    } catch (const rt::DecimalError&) {
    }
    try {
        rt::Decimal product = a * b;
        if (!b.isZero() && product.scale() < rt::Decimal::kMaxScale && a.scale() + b.scale() <= rt::Decimal::kMaxScale)
            fuzz::require(product / b == a || a.scale() > rt::Decimal::kDivisionScale, "a * b / b is a",
                          product.toText());
    } catch (const rt::DecimalError&) {
    }
    try {
        rt::Decimal r = a.rounded(places);
        fuzz::require((r - a).abs() * 2 <= rt::Decimal::fromUnits(1, places), "rounding moves at most half a unit",
                      r.toText());
        fuzz::require(a.toText(places) == r.toText(), "toText(places) is the rounded value");
    } catch (const rt::DecimalError&) {
    }
    return 0;
}
