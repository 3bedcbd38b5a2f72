#pragma once
// Exact fixed-point decimal numbers.
//
// Decimal is an exact signed value with a number of decimal places (its
// scale). Sums and differences are exact; products are exact up to 256 bits of
// magnitude, so a DECIMAL(31,15) unit cost times a DECIMAL(15,4) quantity never
// overflows before it is rounded; quotients are cut (toward zero) at
// kDivisionScale places, which is finer than anything stored, so a later
// rounding to cents is never a double rounding. Rounding is half away from
// zero everywhere. Money never passes through double here.
//
// Scales of results: a ± b has the larger scale of the two; a × b the sum of
// the scales, rounded to kMaxScale places when the sum is larger; a ÷ b
// exactly kDivisionScale places. A result whose magnitude does not fit 256
// bits throws DecimalError; nothing ever wraps.
//
// Dec<N,P> is a DECIMAL(N,P) storage field: assignment rounds to P places and
// refuses (DecimalError) a value with more than N-P integer digits.

#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>

namespace rt {

struct DecimalError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A stored decimal of up to 18 digits as whole units of its last place
// (12345 at 2 places is 123.45), handed over without making a Decimal.
struct DecimalUnits {
    int64_t units = 0;
    int places = 0;
};

class Decimal {
public:
    static constexpr int kMaxScale = 40;       // places an intermediate may hold
    static constexpr int kDivisionScale = 30;  // places a quotient is cut to

    Decimal() noexcept = default;  // zero, scale 0
    Decimal(int v) noexcept;
    Decimal(long v) noexcept;
    Decimal(long long v) noexcept;
    Decimal(unsigned v) noexcept;
    Decimal(unsigned long v) noexcept;
    Decimal(unsigned long long v) noexcept;
    Decimal(double) = delete;  // money is never a double: use fromDouble


    // "-1234.56", "+7", ".5", "12." with optional surrounding blanks; the
    // scale is the number of places typed (digits past kMaxScale round the
    // last kept one). Throws DecimalError on anything else.
    static Decimal fromText(std::string_view text);
    static bool tryFromText(std::string_view text, Decimal& out) noexcept;
    // units × 10^-scale, e.g. fromUnits(12345, 2) = 123.45.
    static Decimal fromUnits(long long units, int scale);
    // Zero with `places` places (0 to kMaxScale).
    static constexpr Decimal zero(int places) noexcept {
        Decimal z;
        z.scale_ = static_cast<int8_t>(places);
        return z;
    }
    // The double rounded half away from zero to `places` places (0 to
    // kMaxScale), with scale `places`. What is rounded is the shortest decimal
    // text that reads back as v, i.e. the number as typed: 2.675 (stored as
    // 2.67499999...) gives 2.68. NaN, infinities and values too large throw.
    static Decimal fromDouble(double v, int places);

    double toDouble() const noexcept;
    // Whole part, cut toward zero; throws DecimalError when it does not fit.
    long long toInt() const;
    // The value rounded to `places` places (0 to kMaxScale) in units of the
    // last place: the inverse of fromUnits. Throws DecimalError when it does
    // not fit.
    long long toUnits(int places) const;
    // Plain text with exactly scale() places: "-1234.50", "0", "0.01".
    std::string toText() const;
    // Plain text rounded to `places` places (no sign on a zero result).
    std::string toText(int places) const;

    int scale() const noexcept { return scale_; }
    int sign() const noexcept;  // -1, 0, 1
    bool isZero() const noexcept { return sign() == 0; }
    // Digits before the decimal point (0 for |x| < 1).
    int integerDigits() const noexcept;

    Decimal abs() const noexcept;
    Decimal operator-() const noexcept;

    // The value at scale `places` (at most kMaxScale): rounded half away from
    // zero, resp. cut toward zero, when that drops places, padded with zeros
    // when it adds some. A negative `places` rounds to tens, hundreds...
    // (scale 0): rounded(-2) of 1250 is 1300.
    Decimal rounded(int places) const;
    Decimal truncated(int places) const;
    // ROUND(x, 0.05) style; see ROUND below.
    Decimal roundedTo(const Decimal& step) const;

    // Does the value, rounded to p places, fit DECIMAL(n,p)?
    bool fits(int n, int p) const;
    // The value rounded to p places; throws DecimalError when it does not fit.
    Decimal fitTo(int n, int p) const;

    Decimal& operator+=(const Decimal& o);
    Decimal& operator-=(const Decimal& o);
    Decimal& operator*=(const Decimal& o);
    Decimal& operator/=(const Decimal& o);  // throws DecimalError on zero

    friend bool operator==(const Decimal& a, const Decimal& b) noexcept;
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) noexcept;

private:
    // Sign and 256-bit magnitude, least significant limb first.
    uint64_t mag_[4] = {0, 0, 0, 0};
    int8_t scale_ = 0;
    bool neg_ = false;

    friend struct DecimalOps;
};

bool operator==(const Decimal& a, const Decimal& b) noexcept;
std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) noexcept;
Decimal operator+(const Decimal& a, const Decimal& b);
Decimal operator-(const Decimal& a, const Decimal& b);
Decimal operator*(const Decimal& a, const Decimal& b);
Decimal operator/(const Decimal& a, const Decimal& b);

// ROUND(x, step): x rounded to a multiple of step, half away from zero, with
// the step's scale (ROUND(2.345, 0.01) = 2.35, ROUND(1.025, 0.05) = 1.05,
// ROUND(7, 0.25) = 7.00). The step's sign does not matter; a zero step throws
// DecimalError.
Decimal ROUND(const Decimal& x, const Decimal& step);

// Writes toText() (for test messages and logs).
std::ostream& operator<<(std::ostream& os, const Decimal& d);

template <int N, int P>
class Dec {
    static_assert(N >= 1 && N <= 31 && P >= 0 && P <= N, "DECIMAL(n,p) out of range");

public:
    static constexpr int digits = N;
    static constexpr int places = P;

    Dec() = default;
    Dec(const Decimal& v) : v_(v.fitTo(N, P)) {}
    template <std::integral T>
    Dec(T v) : v_(Decimal(v).fitTo(N, P)) {}
    template <int N2, int P2>
    Dec(const Dec<N2, P2>& o) : v_(o.value().fitTo(N, P)) {}
    Dec& operator=(const Decimal& v) {
        v_ = v.fitTo(N, P);
        return *this;
    }
    template <std::integral T>
    Dec& operator=(T v) {
        v_ = Decimal(v).fitTo(N, P);
        return *this;
    }
    template <int N2, int P2>
    Dec& operator=(const Dec<N2, P2>& o) {
        v_ = o.value().fitTo(N, P);
        return *this;
    }
    // Compound assignment computes exactly, then stores as assignment does.
    Dec& operator+=(const Decimal& o) { return *this = v_ + o; }
    Dec& operator-=(const Decimal& o) { return *this = v_ - o; }
    Dec& operator*=(const Decimal& o) { return *this = v_ * o; }
    Dec& operator/=(const Decimal& o) { return *this = v_ / o; }

    const Decimal& value() const noexcept { return v_; }
    operator const Decimal&() const noexcept { return v_; }

private:
    Decimal v_ = Decimal::zero(P);
};

template <int N, int P>
std::ostream& operator<<(std::ostream& os, const Dec<N, P>& d) {
    return os << d.value();
}

// Is T a Dec<N,P> field?
template <class T>
inline constexpr bool isDecField = false;
template <int N, int P>
inline constexpr bool isDecField<Dec<N, P>> = true;

}  // namespace rt
