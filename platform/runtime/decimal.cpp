// Exact fixed-point decimals: sign, 256-bit magnitude and a scale.
//
// Intermediates are carried in 512 bits (U512), so aligning scales,
// multiplying two full 256-bit magnitudes or widening a dividend by 10^70
// never overflows on the way; only the stored result must fit 256 bits.
// Values whose magnitude fits 64 bits (nearly all money) take fast paths
// through 64- and 128-bit machine arithmetic.

#include "runtime/decimal.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <ostream>

namespace rt {

namespace {

using u128 = unsigned __int128;

constexpr uint64_t kPow10_64[20] = {1ULL,
                                    10ULL,
                                    100ULL,
                                    1000ULL,
                                    10000ULL,
                                    100000ULL,
                                    1000000ULL,
                                    10000000ULL,
                                    100000000ULL,
                                    1000000000ULL,
                                    10000000000ULL,
                                    100000000000ULL,
                                    1000000000000ULL,
                                    10000000000000ULL,
                                    100000000000000ULL,
                                    1000000000000000ULL,
                                    10000000000000000ULL,
                                    100000000000000000ULL,
                                    1000000000000000000ULL,
                                    10000000000000000000ULL};

constexpr int kLimbs = 8;  // 512 bits

struct U512 {
    uint64_t w[kLimbs] = {};

    bool isZero() const noexcept {
        for (uint64_t x : w)
            if (x) return false;
        return true;
    }
    // Does the value fit the low `n` limbs?
    bool fitsLimbs(int n) const noexcept {
        for (int i = n; i < kLimbs; ++i)
            if (w[i]) return false;
        return true;
    }
};

int cmp(const U512& a, const U512& b) noexcept {
    for (int i = kLimbs - 1; i >= 0; --i)
        if (a.w[i] != b.w[i]) return a.w[i] < b.w[i] ? -1 : 1;
    return 0;
}

// a += b; answers the carry out of 512 bits.
bool addTo(U512& a, const U512& b) noexcept {
    uint64_t carry = 0;
    for (int i = 0; i < kLimbs; ++i) {
        u128 s = (u128)a.w[i] + b.w[i] + carry;
        a.w[i] = (uint64_t)s;
        carry = (uint64_t)(s >> 64);
    }
    return carry != 0;
}

// a -= b, with a >= b.
void subFrom(U512& a, const U512& b) noexcept {
    uint64_t borrow = 0;
    for (int i = 0; i < kLimbs; ++i) {
        u128 d = (u128)a.w[i] - b.w[i] - borrow;
        a.w[i] = (uint64_t)d;
        borrow = (uint64_t)(d >> 64) ? 1 : 0;
    }
}

// a *= m; answers whether the product overflowed 512 bits.
bool mulSmall(U512& a, uint64_t m) noexcept {
    uint64_t carry = 0;
    for (int i = 0; i < kLimbs; ++i) {
        u128 p = (u128)a.w[i] * m + carry;
        a.w[i] = (uint64_t)p;
        carry = (uint64_t)(p >> 64);
    }
    return carry != 0;
}

// a /= d; answers the remainder.
uint64_t divSmall(U512& a, uint64_t d) noexcept {
    u128 rem = 0;
    for (int i = kLimbs - 1; i >= 0; --i) {
        u128 cur = (rem << 64) | a.w[i];
        a.w[i] = (uint64_t)(cur / d);
        rem = cur % d;
    }
    return (uint64_t)rem;
}

// a *= 10^k; answers whether it overflowed 512 bits.
bool mulPow10(U512& a, int k) noexcept {
    while (k > 0) {
        int step = std::min(k, 19);
        if (mulSmall(a, kPow10_64[step])) return true;
        k -= step;
    }
    return false;
}

// a /= 10^k, cut toward zero.
void divPow10(U512& a, int k) noexcept {
    while (k > 0) {
        int step = std::min(k, 19);
        divSmall(a, kPow10_64[step]);
        k -= step;
    }
}

// a /= 10^k, rounded half away from zero (a is a magnitude).
void divPow10Round(U512& a, int k) noexcept {
    if (k <= 0) return;
    if (k <= 19) {
        uint64_t d = kPow10_64[k];
        uint64_t r = divSmall(a, d);
        if (r >= d - r) {  // 2r >= d
            U512 one;
            one.w[0] = 1;
            addTo(a, one);
        }
        return;
    }
    // Add half of 10^k (5 × 10^(k-1)), then cut.
    U512 half;
    half.w[0] = 5;
    mulPow10(half, k - 1);
    addTo(a, half);
    divPow10(a, k);
}

U512 pow10(int k) noexcept {
    U512 p;
    p.w[0] = 1;
    mulPow10(p, k);
    return p;
}

// q = n / d, r = n % d (d != 0).
void divMod(const U512& n, const U512& d, U512& q, U512& r) noexcept {
    q = U512{};
    r = U512{};
    if (n.fitsLimbs(2) && d.fitsLimbs(2)) {
        u128 nn = ((u128)n.w[1] << 64) | n.w[0];
        u128 dd = ((u128)d.w[1] << 64) | d.w[0];
        u128 qq = nn / dd, rr = nn % dd;
        q.w[0] = (uint64_t)qq;
        q.w[1] = (uint64_t)(qq >> 64);
        r.w[0] = (uint64_t)rr;
        r.w[1] = (uint64_t)(rr >> 64);
        return;
    }
    if (d.fitsLimbs(1)) {
        q = n;
        r.w[0] = divSmall(q, d.w[0]);
        return;
    }
    // Knuth's algorithm D on 32-bit digits (after Hacker's Delight, divmnu).
    constexpr int kD = kLimbs * 2;
    uint32_t u[kD], v[kD];
    for (int i = 0; i < kLimbs; ++i) {
        u[2 * i] = (uint32_t)n.w[i];
        u[2 * i + 1] = (uint32_t)(n.w[i] >> 32);
        v[2 * i] = (uint32_t)d.w[i];
        v[2 * i + 1] = (uint32_t)(d.w[i] >> 32);
    }
    int m = kD, nn = kD;
    while (m > 0 && u[m - 1] == 0) --m;
    while (nn > 0 && v[nn - 1] == 0) --nn;
    if (m < nn) {  // n < d
        r = n;
        return;
    }
    // nn >= 3 here: d does not fit 64 bits.
    constexpr uint64_t B = 1ULL << 32;
    int sh = __builtin_clz(v[nn - 1]);
    uint32_t vn[kD], un[kD + 1], qd[kD] = {};
    for (int i = nn - 1; i > 0; --i) vn[i] = (v[i] << sh) | (uint32_t)((uint64_t)v[i - 1] >> (32 - sh));
    vn[0] = v[0] << sh;
    un[m] = (uint32_t)((uint64_t)u[m - 1] >> (32 - sh));
    for (int i = m - 1; i > 0; --i) un[i] = (u[i] << sh) | (uint32_t)((uint64_t)u[i - 1] >> (32 - sh));
    un[0] = u[0] << sh;
    for (int j = m - nn; j >= 0; --j) {
        uint64_t num = ((uint64_t)un[j + nn] << 32) | un[j + nn - 1];
        uint64_t qhat = num / vn[nn - 1];
        uint64_t rhat = num - qhat * vn[nn - 1];
        while (qhat >= B || qhat * vn[nn - 2] > ((rhat << 32) | un[j + nn - 2])) {
            --qhat;
            rhat += vn[nn - 1];
            if (rhat >= B) break;
        }
        int64_t k = 0, t;
        for (int i = 0; i < nn; ++i) {
            uint64_t p = qhat * vn[i];
            t = (int64_t)un[i + j] - k - (int64_t)(p & 0xFFFFFFFFULL);
            un[i + j] = (uint32_t)t;
            k = (int64_t)(p >> 32) - (t >> 32);
        }
        t = (int64_t)un[j + nn] - k;
        un[j + nn] = (uint32_t)t;
        qd[j] = (uint32_t)qhat;
        if (t < 0) {  // qhat was one too large: add the divisor back
            --qd[j];
            uint64_t c = 0;
            for (int i = 0; i < nn; ++i) {
                uint64_t s2 = (uint64_t)un[i + j] + vn[i] + c;
                un[i + j] = (uint32_t)s2;
                c = s2 >> 32;
            }
            un[j + nn] = (uint32_t)(un[j + nn] + c);
        }
    }
    uint32_t rd[kD] = {};
    for (int i = 0; i < nn - 1; ++i) rd[i] = (un[i] >> sh) | (uint32_t)((uint64_t)un[i + 1] << (32 - sh));
    rd[nn - 1] = un[nn - 1] >> sh;
    for (int i = 0; i < kLimbs; ++i) {
        q.w[i] = (uint64_t)qd[2 * i] | ((uint64_t)qd[2 * i + 1] << 32);
        r.w[i] = (uint64_t)rd[2 * i] | ((uint64_t)rd[2 * i + 1] << 32);
    }
}

// The digits of a magnitude, most significant first ("0" for zero).
std::string digitsOf(const U512& m) {
    if (m.fitsLimbs(1)) {
        char buf[24];
        auto res = std::to_chars(buf, buf + sizeof buf, m.w[0]);
        return std::string(buf, res.ptr);
    }
    // Chunks of 19 digits, least significant first.
    U512 t = m;
    uint64_t chunks[32];
    int n = 0;
    while (!t.isZero()) chunks[n++] = divSmall(t, kPow10_64[19]);
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, chunks[n - 1]);
    std::string out(buf, res.ptr);
    for (int i = n - 2; i >= 0; --i) {
        res = std::to_chars(buf, buf + sizeof buf, chunks[i]);
        std::size_t len = res.ptr - buf;
        out.append(19 - len, '0');
        out.append(buf, len);
    }
    return out;
}

int digitCount64(uint64_t v) noexcept {
    int n = 1;
    while (n < 20 && v >= kPow10_64[n]) ++n;
    return n;
}

[[noreturn]] void overflow() { throw DecimalError("decimal value too large"); }

bool isBlank(char c) noexcept { return c == ' ' || c == '\t'; }

}  // namespace

struct DecimalOps {
    static bool small(const Decimal& d) noexcept { return (d.mag_[1] | d.mag_[2] | d.mag_[3]) == 0; }

    static U512 wide(const Decimal& d) noexcept {
        U512 w;
        for (int i = 0; i < 4; ++i) w.w[i] = d.mag_[i];
        return w;
    }

    // Builds a value; false when the magnitude does not fit 256 bits.
    static bool tryMake(const U512& m, int scale, bool neg, Decimal& out) noexcept {
        if (!m.fitsLimbs(4)) return false;
        for (int i = 0; i < 4; ++i) out.mag_[i] = m.w[i];
        out.scale_ = (int8_t)scale;
        out.neg_ = neg && !m.isZero();
        return true;
    }
    static Decimal make(const U512& m, int scale, bool neg) {
        Decimal d;
        if (!tryMake(m, scale, neg, d)) overflow();
        return d;
    }
    static Decimal make64(uint64_t m, int scale, bool neg) noexcept {
        Decimal d;
        d.mag_[0] = m;
        d.scale_ = (int8_t)scale;
        d.neg_ = neg && m != 0;
        return d;
    }
    static Decimal make128(u128 m, int scale, bool neg) noexcept {
        Decimal d;
        d.mag_[0] = (uint64_t)m;
        d.mag_[1] = (uint64_t)(m >> 64);
        d.scale_ = (int8_t)scale;
        d.neg_ = neg && m != 0;
        return d;
    }

    // The value at scale p (0 <= p <= kMaxScale): rounded half away from
    // zero (or cut when `cut`) when p is below its scale, widened otherwise.
    // False when the result does not fit 256 bits.
    static bool tryRescale(const Decimal& x, int p, bool cut, Decimal& out) noexcept {
        int s = x.scale_;
        if (small(x)) {
            uint64_t m = x.mag_[0];
            if (p < s) {
                int k = s - p;
                if (k <= 19) {
                    uint64_t d = kPow10_64[k];
                    uint64_t q = m / d, r = m % d;
                    if (!cut && r >= d - r) ++q;
                    out = make64(q, p, x.neg_);
                } else {
                    // 10^20 and more exceeds any 64-bit magnitude: the
                    // quotient is 0 and the remainder below half.
                    out = make64(0, p, x.neg_);
                }
                return true;
            }
            if (p - s <= 19) {
                u128 v = (u128)m * kPow10_64[p - s];
                out = make128(v, p, x.neg_);
                return true;
            }
        }
        U512 m = wide(x);
        if (p < s) {
            if (cut)
                divPow10(m, s - p);
            else
                divPow10Round(m, s - p);
        } else if (p > s) {
            if (mulPow10(m, p - s)) return false;
        }
        return tryMake(m, p, x.neg_, out);
    }

    // Is |x| < 10^n?
    static bool magnitudeBelowPow10(const Decimal& x, int n) noexcept {
        if (small(x)) return n >= 20 || x.mag_[0] < kPow10_64[n];
        if (n >= 155) return true;
        return cmp(wide(x), pow10(n)) < 0;
    }

    // Both magnitudes at the larger scale (fits 512 bits: 256 bits × 10^40).
    static int align(const Decimal& a, const Decimal& b, U512& ma, U512& mb) noexcept {
        int s = std::max<int>(a.scale_, b.scale_);
        ma = wide(a);
        mb = wide(b);
        mulPow10(ma, s - a.scale_);
        mulPow10(mb, s - b.scale_);
        return s;
    }

    // a + (±b) into `out` (which may be a).
    static void addSigned(Decimal& out, const Decimal& a, const Decimal& b, bool negB) {
        int sa = a.scale_, sb = b.scale_;
        if (small(a) && small(b)) {
            bool na = a.neg_;
            int s = sa > sb ? sa : sb;
            int k = sa > sb ? sa - sb : sb - sa;
            if (k == 0 && ((a.mag_[0] | b.mag_[0]) >> 62) == 0) {
                // Same scale, both below 2^62: the common case of sums of money.
                int64_t x = na ? -(int64_t)a.mag_[0] : (int64_t)a.mag_[0];
                int64_t y = negB ? -(int64_t)b.mag_[0] : (int64_t)b.mag_[0];
                int64_t r = x + y;
                out.mag_[0] = r < 0 ? (uint64_t)-r : (uint64_t)r;
                out.mag_[1] = 0;
                out.scale_ = (int8_t)s;
                out.neg_ = r < 0;
                return;
            }
            if (k <= 18) {
                u128 x = (u128)a.mag_[0] * kPow10_64[s - sa];
                u128 y = (u128)b.mag_[0] * kPow10_64[s - sb];
                bool neg;
                u128 r;
                if (na == negB) {
                    r = x + y;
                    neg = na;
                } else if (x >= y) {
                    r = x - y;
                    neg = na;
                } else {
                    r = y - x;
                    neg = negB;
                }
                out.mag_[0] = (uint64_t)r;
                out.mag_[1] = (uint64_t)(r >> 64);
                out.scale_ = (int8_t)s;
                out.neg_ = neg && r != 0;
                return;
            }
        }
        out = addWide(a, b, negB);
    }

    [[gnu::noinline]] static Decimal addWide(const Decimal& a, const Decimal& b, bool negB) {
        bool na = a.neg_, nb = negB;
        U512 x, y;
        int s = align(a, b, x, y);
        if (na == nb) {
            addTo(x, y);
            return make(x, s, na);
        }
        if (cmp(x, y) >= 0) {
            subFrom(x, y);
            return make(x, s, na);
        }
        subFrom(y, x);
        return make(y, s, nb);
    }

    static Decimal mul(const Decimal& a, const Decimal& b) {
        int s = a.scale_ + b.scale_;
        bool neg = a.neg_ != b.neg_;
        if (small(a) && small(b) && s <= Decimal::kMaxScale)
            return make128((u128)a.mag_[0] * b.mag_[0], s, neg);
        U512 p;
        for (int i = 0; i < 4; ++i) {
            if (!a.mag_[i]) continue;
            uint64_t carry = 0;
            for (int j = 0; j < 4; ++j) {
                u128 t = (u128)a.mag_[i] * b.mag_[j] + p.w[i + j] + carry;
                p.w[i + j] = (uint64_t)t;
                carry = (uint64_t)(t >> 64);
            }
            p.w[i + 4] = carry;
        }
        if (s > Decimal::kMaxScale) {
            divPow10Round(p, s - Decimal::kMaxScale);
            s = Decimal::kMaxScale;
        }
        return make(p, s, neg);
    }

    static Decimal div(const Decimal& a, const Decimal& b) {
        if (b.isZero()) throw DecimalError("division by zero");
        bool neg = a.neg_ != b.neg_;
        constexpr int S = Decimal::kDivisionScale;
        int e = S + b.scale_ - a.scale_;
        U512 n = wide(a), d = wide(b);
        if (e >= 0)
            mulPow10(n, e);
        else
            mulPow10(d, -e);
        U512 q, r;
        divMod(n, d, q, r);
        return make(q, S, neg);
    }

    static Decimal roundTo(const Decimal& x, const Decimal& step, bool cut) {
        if (step.isZero()) throw DecimalError("rounding step is zero");
        U512 mx, ms;
        int s = align(x, step, mx, ms);
        U512 q, r;
        divMod(mx, ms, q, r);
        if (!cut) {
            // 2r >= step?
            U512 r2 = r;
            addTo(r2, r);
            if (cmp(r2, ms) >= 0) {
                U512 one;
                one.w[0] = 1;
                addTo(q, one);
            }
        }
        // result = q × step (at scale s), then back to the step's scale. The
        // product is at most |x| + step, so it fits 512 bits.
        U512 res;
        for (int i = 0; i < kLimbs; ++i) {
            if (!q.w[i]) continue;
            uint64_t carry = 0;
            for (int j = 0; i + j < kLimbs; ++j) {
                u128 t = (u128)q.w[i] * ms.w[j] + res.w[i + j] + carry;
                res.w[i + j] = (uint64_t)t;
                carry = (uint64_t)(t >> 64);
            }
        }
        divPow10(res, s - step.scale_);  // exact: q × step is a multiple
        return make(res, step.scale_, x.neg_);
    }

    static int compare(const Decimal& a, const Decimal& b) noexcept {
        int sa = a.sign(), sb = b.sign();
        if (sa != sb) return sa < sb ? -1 : 1;
        if (sa == 0) return 0;
        int c;
        if (small(a) && small(b) && std::abs(a.scale_ - b.scale_) <= 19) {
            int s = std::max(a.scale_, b.scale_);
            u128 x = (u128)a.mag_[0] * kPow10_64[s - a.scale_];
            u128 y = (u128)b.mag_[0] * kPow10_64[s - b.scale_];
            c = x < y ? -1 : (x > y ? 1 : 0);
        } else {
            U512 x, y;
            align(a, b, x, y);
            c = cmp(x, y);
        }
        return sa < 0 ? -c : c;
    }

    // Parses plain number text, rounding half away from zero to at most
    // `maxScale` places. False on malformed text or overflow.
    static bool parse(std::string_view t, int maxScale, Decimal& out) noexcept {
        std::size_t i = 0, n = t.size();
        while (i < n && isBlank(t[i])) ++i;
        while (n > i && isBlank(t[n - 1])) --n;
        if (i == n) return false;
        bool neg = false;
        if (t[i] == '-' || t[i] == '+') {
            neg = t[i] == '-';
            ++i;
        }
        std::size_t intStart = i;
        while (i < n && t[i] >= '0' && t[i] <= '9') ++i;
        std::size_t intEnd = i;
        std::size_t fracStart = i, fracEnd = i;
        if (i < n && t[i] == '.') {
            fracStart = ++i;
            while (i < n && t[i] >= '0' && t[i] <= '9') ++i;
            fracEnd = i;
        }
        if (i != n) return false;
        if (intEnd == intStart && fracEnd == fracStart) return false;
        std::size_t fracLen = fracEnd - fracStart;
        int scale = (int)std::min<std::size_t>(fracLen, (std::size_t)maxScale);
        bool roundUp = fracLen > (std::size_t)scale && t[fracStart + scale] >= '5';
        // Skip leading zeros of the whole part.
        while (intStart < intEnd && t[intStart] == '0') ++intStart;
        std::size_t digits = (intEnd - intStart) + scale;
        if (digits <= 19) {
            uint64_t v = 0;
            for (std::size_t k = intStart; k < intEnd; ++k) v = v * 10 + (t[k] - '0');
            for (int k = 0; k < scale; ++k) v = v * 10 + (t[fracStart + k] - '0');
            if (roundUp) {
                u128 w = (u128)v + 1;
                out = make128(w, scale, neg);
            } else {
                out = make64(v, scale, neg);
            }
            return true;
        }
        U512 m;
        auto feed = [&](char c) {
            bool of = mulSmall(m, 10);
            U512 d;
            d.w[0] = (uint64_t)(c - '0');
            return !of && !addTo(m, d);
        };
        for (std::size_t k = intStart; k < intEnd; ++k)
            if (!feed(t[k]) || !m.fitsLimbs(5)) return false;
        for (int k = 0; k < scale; ++k)
            if (!feed(t[fracStart + k]) || !m.fitsLimbs(5)) return false;
        if (roundUp) {
            U512 one;
            one.w[0] = 1;
            addTo(m, one);
        }
        return tryMake(m, scale, neg, out);
    }
};

// ---- construction ---------------------------------------------------------

Decimal::Decimal(int v) noexcept : Decimal((long long)v) {}
Decimal::Decimal(long v) noexcept : Decimal((long long)v) {}
Decimal::Decimal(long long v) noexcept {
    neg_ = v < 0;
    mag_[0] = neg_ ? 0ULL - (unsigned long long)v : (unsigned long long)v;
}
Decimal::Decimal(unsigned v) noexcept { mag_[0] = v; }
Decimal::Decimal(unsigned long v) noexcept { mag_[0] = v; }
Decimal::Decimal(unsigned long long v) noexcept { mag_[0] = v; }

Decimal Decimal::fromText(std::string_view text) {
    Decimal d;
    if (!DecimalOps::parse(text, kMaxScale, d))
        throw DecimalError("not a number: \"" + std::string(text) + "\"");
    return d;
}

bool Decimal::tryFromText(std::string_view text, Decimal& out) noexcept {
    return DecimalOps::parse(text, kMaxScale, out);
}

Decimal Decimal::fromUnits(long long units, int scale) {
    Decimal d(units);
    if (scale >= 0) {
        if (scale > kMaxScale) throw DecimalError("scale out of range");
        d.scale_ = (int8_t)scale;
        return d;
    }
    if (scale < -kMaxScale) throw DecimalError("scale out of range");
    U512 m = DecimalOps::wide(d);
    mulPow10(m, -scale);
    return DecimalOps::make(m, 0, d.neg_);
}

Decimal Decimal::fromDouble(double v, int places) {
    if (!std::isfinite(v)) throw DecimalError("not a finite number");
    if (places < 0 || places > kMaxScale) throw DecimalError("places out of range");
    if (v == 0) return DecimalOps::make64(0, places, false);
    // The shortest digits that read back as v: what the user typed, not the
    // binary value's long expansion (2.675 rather than 2.67499999...,
    // 7.0085e27 rather than 7008500417164205250421194752).
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string_view sci(buf, res.ptr - buf);
    std::size_t e = sci.find('e');
    std::string digits;
    bool neg = sci[0] == '-';
    for (char c : sci.substr(0, e))
        if (c >= '0' && c <= '9') digits += c;
    int exp10 = 0;
    const char* ep = buf + e + 1;
    if (*ep == '+') ++ep;
    std::from_chars(ep, res.ptr, exp10);
    // Written out in fixed notation: `point` digits before the point.
    long point = 1L + exp10;
    std::string fixed = neg ? "-" : "";
    if (point >= (long)digits.size()) {
        fixed += digits;
        fixed.append(point - digits.size(), '0');
    } else if (point > 0) {
        fixed += digits.substr(0, point);
        fixed += '.';
        fixed += digits.substr(point);
    } else {
        fixed += "0.";
        fixed.append(-point, '0');
        fixed += digits;
    }
    Decimal d;
    if (!DecimalOps::parse(fixed, places, d)) overflow();
    Decimal out;
    if (!DecimalOps::tryRescale(d, places, false, out)) overflow();
    return out;
}

// ---- conversion -----------------------------------------------------------

double Decimal::toDouble() const noexcept {
    if (DecimalOps::small(*this) && mag_[0] <= (1ULL << 53) && scale_ <= 22) {
        // Both operands exact, so the one division is correctly rounded.
        static constexpr double kP[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        double d = (double)mag_[0] / kP[scale_];
        return neg_ ? -d : d;
    }
    std::string t = toText();
    return std::strtod(t.c_str(), nullptr);
}

long long Decimal::toInt() const {
    Decimal w;
    DecimalOps::tryRescale(*this, 0, true, w);  // narrowing never fails
    if (!DecimalOps::small(w)) overflow();
    uint64_t m = w.mag_[0];
    if (w.neg_) {
        if (m > (uint64_t)std::numeric_limits<long long>::max() + 1) overflow();
        return (long long)(0ULL - m);
    }
    if (m > (uint64_t)std::numeric_limits<long long>::max()) overflow();
    return (long long)m;
}

std::string Decimal::toText() const {
    if (DecimalOps::small(*this)) {
        char buf[64];
        char* p = buf;
        if (neg_) *p++ = '-';
        char digits[24];
        auto res = std::to_chars(digits, digits + sizeof digits, mag_[0]);
        int len = (int)(res.ptr - digits);
        int s = scale_;
        if (s == 0) {
            std::memcpy(p, digits, len);
            p += len;
        } else if (len > s) {
            std::memcpy(p, digits, len - s);
            p += len - s;
            *p++ = '.';
            std::memcpy(p, digits + len - s, s);
            p += s;
        } else {
            *p++ = '0';
            *p++ = '.';
            std::memset(p, '0', s - len);
            p += s - len;
            std::memcpy(p, digits, len);
            p += len;
        }
        return std::string(buf, p);
    }
    std::string d = digitsOf(DecimalOps::wide(*this));
    int s = scale_;
    if ((int)d.size() <= s) d.insert(0, s - d.size() + 1, '0');
    if (s > 0) d.insert(d.size() - s, 1, '.');
    if (neg_) d.insert(0, 1, '-');
    return d;
}

std::string Decimal::toText(int places) const { return rounded(places).toText(); }

std::ostream& operator<<(std::ostream& os, const Decimal& d) { return os << d.toText(); }

// ---- properties -----------------------------------------------------------

int Decimal::sign() const noexcept {
    if ((mag_[0] | mag_[1] | mag_[2] | mag_[3]) == 0) return 0;
    return neg_ ? -1 : 1;
}

int Decimal::integerDigits() const noexcept {
    int total = 0;
    if (DecimalOps::small(*this)) {
        total = mag_[0] ? digitCount64(mag_[0]) : 0;
    } else {
        U512 m = DecimalOps::wide(*this);
        while (!m.fitsLimbs(1)) {
            divSmall(m, kPow10_64[19]);
            total += 19;
        }
        total += m.w[0] ? digitCount64(m.w[0]) : 0;
    }
    return std::max(0, total - scale_);
}

Decimal Decimal::abs() const noexcept {
    Decimal d = *this;
    d.neg_ = false;
    return d;
}

Decimal Decimal::operator-() const noexcept {
    Decimal d = *this;
    d.neg_ = !neg_ && sign() != 0;
    return d;
}

// ---- rounding -------------------------------------------------------------

Decimal Decimal::rounded(int places) const {
    if (places > kMaxScale) throw DecimalError("places out of range");
    if (places < 0) {
        if (places < -77) return Decimal();
        return DecimalOps::roundTo(*this, fromUnits(1, places), false);
    }
    Decimal out;
    if (!DecimalOps::tryRescale(*this, places, false, out)) overflow();
    return out;
}

long long Decimal::toUnits(int places) const {
    if (places < 0) throw DecimalError("places out of range");
    const Decimal r = scale_ == places ? *this : rounded(places);  // a field's value is at its places
    if ((r.mag_[1] | r.mag_[2] | r.mag_[3]) != 0 || r.mag_[0] > uint64_t(std::numeric_limits<long long>::max()))
        overflow();
    const long long units = (long long)r.mag_[0];
    return r.neg_ ? -units : units;
}

Decimal Decimal::truncated(int places) const {
    if (places > kMaxScale) throw DecimalError("places out of range");
    if (places < 0) {
        if (places < -77) return Decimal();
        return DecimalOps::roundTo(*this, fromUnits(1, places), true);
    }
    Decimal out;
    if (!DecimalOps::tryRescale(*this, places, true, out)) overflow();
    return out;
}

Decimal Decimal::roundedTo(const Decimal& step) const {
    return DecimalOps::roundTo(*this, step.abs(), false);
}

Decimal ROUND(const Decimal& x, const Decimal& step) { return x.roundedTo(step); }

bool Decimal::fits(int n, int p) const {
    if (p < 0 || p > kMaxScale || n < p) return false;
    Decimal r;
    if (!DecimalOps::tryRescale(*this, p, false, r)) return false;
    return DecimalOps::magnitudeBelowPow10(r, n);
}

Decimal Decimal::fitTo(int n, int p) const {
    if (p < 0 || p > kMaxScale || n < p) throw DecimalError("DECIMAL(n,p) out of range");
    // A value at the field's places already (read from its column, say) only
    // has its digits counted.
    Decimal r = *this;
    if ((scale_ != p && !DecimalOps::tryRescale(*this, p, false, r)) || !DecimalOps::magnitudeBelowPow10(r, n))
        throw DecimalError(toText() + " does not fit DECIMAL(" + std::to_string(n) + "," +
                           std::to_string(p) + ")");
    return r;
}

// ---- arithmetic -----------------------------------------------------------

Decimal& Decimal::operator+=(const Decimal& o) {
    DecimalOps::addSigned(*this, *this, o, o.neg_);
    return *this;
}
Decimal& Decimal::operator-=(const Decimal& o) {
    DecimalOps::addSigned(*this, *this, o, !o.neg_);
    return *this;
}
Decimal& Decimal::operator*=(const Decimal& o) { return *this = DecimalOps::mul(*this, o); }
Decimal& Decimal::operator/=(const Decimal& o) { return *this = DecimalOps::div(*this, o); }

Decimal operator+(const Decimal& a, const Decimal& b) {
    Decimal r = a;
    return r += b;
}
Decimal operator-(const Decimal& a, const Decimal& b) {
    Decimal r = a;
    return r -= b;
}
Decimal operator*(const Decimal& a, const Decimal& b) {
    Decimal r = a;
    return r *= b;
}
Decimal operator/(const Decimal& a, const Decimal& b) {
    Decimal r = a;
    return r /= b;
}

bool operator==(const Decimal& a, const Decimal& b) noexcept { return DecimalOps::compare(a, b) == 0; }

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) noexcept {
    int c = DecimalOps::compare(a, b);
    return c < 0 ? std::strong_ordering::less
                 : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
}

}  // namespace rt
