#pragma once
// A control's USE variable: a reference to a program variable that the
// window shows (DISPLAY) and writes back when the user completes the control
// (UPDATE), through the control's picture.
//
// Supported: Text<N>, std::string, integers (dates and times are integers
// shown with a date or time picture), Decimal, Dec<N,P> and double. The
// variable is referred to, never copied: it must outlive the binding.

#include <concepts>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "runtime/decimal.h"
#include "runtime/text.h"

namespace rt {

class Picture;

class Use {
public:
    Use() = default;
    Use(std::string& v) : target_(&v), ops_(&kStringOps) {}
    Use(Decimal& v) : target_(&v), ops_(&kDecimalOps) {}
    Use(double& v) : target_(&v), ops_(&kRealOps) {}
    template <std::size_t N>
    Use(Text<N>& v) : target_(&v), ops_(&kTextOps<N>) {}
    template <int N, int P>
    Use(Dec<N, P>& v) : target_(&v), ops_(&kDecOps<N, P>) {}
    template <std::integral T>
    Use(T& v) : target_(&v), ops_(&kIntegerOps<T>) {}

    explicit operator bool() const { return target_ != nullptr; }

    // The value as plain text: a text as it is, numbers in plain digits
    // ("-12.50", "7").
    std::string plain() const;
    // Appends the plain text to `out`.
    void appendPlain(std::string& out) const;
    // Stores plain text. Throws DeformatError when a number variable is given
    // text that is not a number or a value that does not fit it.
    void setPlain(std::string_view text);
    // The value formatted with the picture (plain text without one).
    std::string format(const Picture* picture) const;
    // The same, written over `out` in the room it already has.
    void formatInto(std::string& out, const Picture* picture) const;
    // A plain text of this variable's type (as plain() gives it) formatted
    // with the picture into `out`, the variable left alone.
    void formatPlain(std::string_view plain, const Picture* picture, std::string& out) const;
    // The variable's type: the same for every variable of one type.
    const void* type() const { return ops_; }
    // Stores text typed under the picture. Throws DeformatError when it does
    // not read under the picture or does not fit the variable; the variable
    // is then unchanged.
    void deformat(std::string_view typed, const Picture* picture);

    // The operations of one type of variable.
    struct Ops {
        void (*appendPlain)(const void*, std::string&);
        void (*setText)(void*, std::string_view);  // texts only
        void (*setNumber)(void*, const Decimal&);  // throws DeformatError when it does not fit
        bool isText;
        // Appends the value formatted with a picture, straight from the variable.
        void (*appendFormat)(const void*, const Picture&, std::string&);
        // Appends a plain text of the type formatted with a picture.
        void (*appendPlainFormat)(std::string_view, const Picture&, std::string&);
    };

private:
    // A plain text read into a variable of its type, then formatted.
    template <class T>
    static void plainFormat(std::string_view plain, const Picture& picture, std::string& out) {
        T value{};
        Use use(value);
        use.setPlain(plain);
        use.ops_->appendFormat(&value, picture, out);
    }
    template <std::size_t N>
    static void textPlain(const void* p, std::string& out) {
        out += static_cast<const Text<N>*>(p)->str();
    }
    template <std::size_t N>
    static void textFormat(const void* p, const Picture& picture, std::string& out) {
        appendText(out, static_cast<const Text<N>*>(p)->str(), picture);
    }
    template <std::size_t N>
    static void textSet(void* p, std::string_view s) {
        *static_cast<Text<N>*>(p) = s;
    }
    template <std::size_t N>
    static void textSetNumber(void* p, const Decimal& d) {
        *static_cast<Text<N>*>(p) = d.toText();
    }
    template <int N, int P>
    static void decPlain(const void* p, std::string& out) {
        out += static_cast<const Dec<N, P>*>(p)->value().toText();
    }
    template <int N, int P>
    static void decFormat(const void* p, const Picture& picture, std::string& out) {
        out += formatNumber(static_cast<const Dec<N, P>*>(p)->value(), picture);
    }
    template <int N, int P>
    static void decSet(void* p, const Decimal& d) {
        if (!d.fits(N, P)) throwTooLarge();
        *static_cast<Dec<N, P>*>(p) = d;
    }
    template <class T>
    static void integerPlain(const void* p, std::string& out) {
        out += std::to_string(*static_cast<const T*>(p));
    }
    template <class T>
    static void integerFormat(const void* p, const Picture& picture, std::string& out) {
        const T value = *static_cast<const T*>(p);
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(long long))
            out += formatNumber(Decimal(value), picture);
        else
            out += formatInteger(static_cast<long long>(value), picture);
    }
    template <class T>
    static void integerSet(void* p, const Decimal& d) {
        if (d.truncated(0) != d || d < Decimal(minOf<T>()) || d > Decimal(maxOf<T>())) throwTooLarge();
        *static_cast<T*>(p) = static_cast<T>(d.toInt());
    }
    template <class T>
    static long long minOf() {
        return static_cast<long long>(std::numeric_limits<T>::min());
    }
    template <class T>
    static unsigned long long maxOf() {
        return static_cast<unsigned long long>(std::numeric_limits<T>::max());
    }
    [[noreturn]] static void throwTooLarge();
    // A text, a number and a whole number under any picture.
    static void appendText(std::string& out, std::string_view value, const Picture& picture);
    static std::string formatNumber(const Decimal& value, const Picture& picture);
    static std::string formatInteger(long long value, const Picture& picture);

    static const Ops kStringOps;
    static const Ops kDecimalOps;
    static const Ops kRealOps;
    template <std::size_t N>
    static constexpr Ops kTextOps{&textPlain<N>, &textSet<N>, &textSetNumber<N>, true, &textFormat<N>,
                                 &plainFormat<Text<N>>};
    template <int N, int P>
    static constexpr Ops kDecOps{&decPlain<N, P>, nullptr, &decSet<N, P>, false, &decFormat<N, P>,
                                 &plainFormat<Dec<N, P>>};
    template <class T>
    static constexpr Ops kIntegerOps{&integerPlain<T>, nullptr, &integerSet<T>, false, &integerFormat<T>,
                                     &plainFormat<T>};

    void* target_ = nullptr;
    const Ops* ops_ = nullptr;
};

}  // namespace rt
