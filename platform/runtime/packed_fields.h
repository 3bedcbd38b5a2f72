#pragma once
// Packed fields: the text and decimal fields of a row kept by the hundred
// thousand in memory (a report's queue), in the row's own bytes.
//
// PackedText<N> is a STRING(N) as Text<N> is, cut and compared the same way,
// but its characters stand in the field itself: N bytes of room, so a text
// of one-byte characters (nearly every name, number and reason) costs no
// allocation of its own, and copying the row copies bytes. A text whose
// characters take more than the room (letters beyond ASCII in a field
// filled to its width) keeps its bytes in a block of its own, so every text
// is held whole.
//
// PackedDec<N,P> is a DECIMAL(N,P) of up to 18 digits as Dec<N,P> is,
// assigned and refused the same way, held as a whole number of units of its
// last place (8 bytes rather than a Decimal's 40).

#include <algorithm>
#include <compare>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "runtime/decimal.h"
#include "runtime/text.h"

namespace rt {

template <std::size_t N>
class PackedText {
    static_assert(N >= 1 && 4 * N <= UINT16_MAX, "STRING(N) out of range");

public:
    static constexpr std::size_t width = N;

    PackedText() noexcept = default;
    PackedText(std::string_view s) { assign(s); }
    PackedText(const char* s) { assign(s); }
    PackedText(const std::string& s) { assign(s); }
    template <std::size_t M>
    PackedText(const Text<M>& o) { assign(o.str()); }
    PackedText(const PackedText& o) { place(o.view()); }
    PackedText(PackedText&& o) noexcept : size_(o.size_) {
        std::memcpy(room_, o.room_, sizeof room_);
        o.size_ = 0;
    }
    PackedText& operator=(const PackedText& o) {
        if (this != &o) place(o.view());
        return *this;
    }
    PackedText& operator=(PackedText&& o) noexcept {
        if (this != &o) {
            release();
            std::memcpy(room_, o.room_, sizeof room_);
            size_ = o.size_;
            o.size_ = 0;
        }
        return *this;
    }
    ~PackedText() { release(); }

    PackedText& operator=(std::string_view s) {
        assign(s);
        return *this;
    }
    PackedText& operator=(const char* s) { return *this = std::string_view(s); }
    PackedText& operator=(const std::string& s) { return *this = std::string_view(s); }
    template <std::size_t M>
    PackedText& operator=(const Text<M>& o) {
        assign(o.str());
        return *this;
    }

    // The contents without trailing blanks.
    std::string_view view() const noexcept { return {data(), size_}; }
    std::string str() const { return std::string(view()); }
    operator std::string_view() const noexcept { return view(); }
    bool empty() const noexcept { return size_ == 0; }
    // The contents padded with blanks to N characters.
    std::string padded() const { return str() + std::string(N - charCount(view()), ' '); }

    friend bool operator==(const PackedText& a, const PackedText& b) noexcept { return a.view() == b.view(); }
    friend std::strong_ordering operator<=>(const PackedText& a, const PackedText& b) noexcept {
        return a.view() <=> b.view();
    }
    // Against any other text; the other side's trailing blanks do not count.
    template <class S>
        requires(!std::same_as<S, PackedText> && std::convertible_to<const S&, std::string_view>)
    friend bool operator==(const PackedText& a, const S& b) {
        return a.view() == clipped(std::string_view(b));
    }
    template <class S>
        requires(!std::same_as<S, PackedText> && std::convertible_to<const S&, std::string_view>)
    friend std::strong_ordering operator<=>(const PackedText& a, const S& b) {
        return a.view() <=> clipped(std::string_view(b));
    }

private:
    // The room in the field: N bytes, and at least a pointer's for a text
    // kept apart.
    static constexpr std::size_t kRoom = std::max(N, sizeof(char*));

    bool apart() const noexcept { return size_ > kRoom; }
    char* block() const noexcept {
        char* p;
        std::memcpy(&p, room_, sizeof p);
        return p;
    }
    const char* data() const noexcept { return apart() ? block() : room_; }
    void release() noexcept {
        if (apart()) delete[] block();
        size_ = 0;
    }

    static std::string_view clipped(std::string_view b) noexcept {
        std::size_t end = b.find_last_not_of(' ');
        return end == std::string_view::npos ? std::string_view() : b.substr(0, end + 1);
    }
    void assign(std::string_view s) { place(clipped(cutChars(s, N))); }
    // Holds `text`, already cut and clipped (it may be this field's own).
    void place(std::string_view text) {
        if (text.size() <= kRoom) {
            char copy[kRoom];
            if (!text.empty()) std::memcpy(copy, text.data(), text.size());  // an empty view may hold no pointer
            release();
            if (!text.empty()) std::memcpy(room_, copy, text.size());
        } else {
            char* p = new char[text.size()];
            std::memcpy(p, text.data(), text.size());
            release();
            std::memcpy(room_, &p, sizeof p);
        }
        size_ = static_cast<std::uint16_t>(text.size());
    }

    char room_[kRoom] = {};
    std::uint16_t size_ = 0;  // bytes of text
};

template <int N, int P>
class PackedDec {
    static_assert(N >= 1 && N <= 18 && P >= 0 && P <= N, "a packed DECIMAL(n,p) holds at most 18 digits");

public:
    static constexpr int digits = N;
    static constexpr int places = P;

    PackedDec() noexcept = default;
    PackedDec(const Decimal& v) { *this = v; }
    template <std::integral T>
    PackedDec(T v) {
        *this = Decimal(v);
    }
    template <int N2, int P2>
    PackedDec(const Dec<N2, P2>& o) {
        *this = o.value();
    }
    PackedDec& operator=(const Decimal& v) {
        units_ = v.fitTo(N, P).toUnits(P);
        return *this;
    }
    template <std::integral T>
    PackedDec& operator=(T v) {
        return *this = Decimal(v);
    }
    template <int N2, int P2>
    PackedDec& operator=(const Dec<N2, P2>& o) {
        return *this = o.value();
    }
    PackedDec& operator+=(const Decimal& o) { return *this = value() + o; }
    PackedDec& operator-=(const Decimal& o) { return *this = value() - o; }
    // A stored amount's units, as a Decimal of them would be assigned and
    // added: at this field's places the units are taken as they are (and
    // refused past N digits); at others through the Decimal, rounded.
    PackedDec& operator=(DecimalUnits u) {
        if (u.places == P && fits(u.units)) units_ = u.units;
        else *this = Decimal::fromUnits(u.units, u.places);
        return *this;
    }
    PackedDec& operator+=(DecimalUnits u) {
        if (u.places == P && fits(u.units) && fits(units_ + u.units)) units_ += u.units;
        else *this = value() + Decimal::fromUnits(u.units, u.places);
        return *this;
    }

    Decimal value() const { return Decimal::fromUnits(units_, P); }
    operator Decimal() const { return value(); }

private:
    // |units| below 10^N; units of at most 18 digits never overflow a sum.
    static constexpr std::int64_t kLimit = [] {
        std::int64_t l = 1;
        for (int i = 0; i < N; ++i) l *= 10;
        return l;
    }();
    static constexpr bool fits(std::int64_t units) noexcept { return units < kLimit && units > -kLimit; }

    std::int64_t units_ = 0;
};

}  // namespace rt
