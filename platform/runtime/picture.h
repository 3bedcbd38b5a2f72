#pragma once
// Display pictures: parse a picture once, then format values with it and read
// typed text back with it.
//
// A picture may start with "@". Letters mean the same in either case, except
// inside a ~literal~, which is shown as written. Every formatted result has
// exactly width() characters.
//
// Text  sN        the text cut or padded with blanks to N characters (1..255).
//                 A number shown with it is its plain text ("-12.5"), '#'s
//                 when longer than N.
//
// Number  nW.D    W characters (1..255), D places (0..40, ".D" optional),
//                 right-aligned; the value rounded half away from zero.
//   $        a currency sign right before the digits: "   -$1,234.50".
//   -        accepted. A negative value always shows its leading minus sign,
//            with or without "-": no amount ever loses its sign.
//   _        before W: no thousands separator. After W: thousands separated
//            by blanks. Otherwise they are separated by commas.
//   ~text~   a literal: before W (or before the "n") a prefix, placed after
//            the minus sign and before "$"; after W and .D a suffix. Literals
//            are shown in addition to the W characters: "n7.2~%~" gives
//            "  12.50%", 8 characters.
//   b        (after W and .D, before or after the suffix) the whole result is
//            blanks when the rounded value is 0. Zero never shows a minus.
//   A value that needs more than W characters shows '#' in every position
//   of the result, never a cut number; so does one too large to round. Page and percent numbers (N3, N4) are
//   plain number pictures.
//
// Date  dN        no date (0) is always blanks, with or without "b"; a day
//                 number outside 1 Jan 1801 .. 31 Dec 9999 is '#'s. Right-
//                 aligned in the width given.
//   d1   M/D/YY     8   3/7/16     month and day without leading zeros
//   d01  MM/DD/YY   8   03/07/16   "0" asks for leading zeros (also d02)
//   d2   M/D/YYYY   10  3/7/2016
//   d8   D Mon YYYY 11  7 Mar 2016
//   d17  the short date, M/D/YYYY as d2
//
// Time  t3        h:mm AM/PM in 8 characters (" 1:05 PM", "12:00 AM" is
//                 midnight); seconds are cut. No time (0) is blanks; a value
//                 outside a day is '#'s.
//
// Deformat reads what format wrote and what a clerk types:
//   numbers  blanks anywhere around, a sign in front or behind, or
//            parentheses, "$", the picture's own literals, thousands
//            separated by "," or blanks (in groups of three, or not at all).
//            The picture's literals are matched before any sign, so a
//            literal "-" or "( )" never makes a positive amount negative.
//            Blank text is 0; the result has D places. Refused: places
//            beyond D that are not zero, and values format would show as '#'s.
//   dates    M/D/YY or M/D/YYYY with "/", "-" or "." between, MMDDYY or
//            MMDDYYYY, or D Mon YYYY (month names in full or three letters).
//            A two-digit year is taken within the hundred years from 80
//            years before this year. Blank text is no date (0).
//   times    H[:MM[:SS]] with AM/PM (or A/P) for 12-hour or without for
//            24-hour; HMM or HHMM. Blank text is no time (0).

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "runtime/date.h"
#include "runtime/decimal.h"

namespace rt {

// A picture that does not parse, or a value given to a picture of another kind.
struct PictureError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Typed text that does not read under its picture; the message is for the user.
struct DeformatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Picture {
public:
    enum class Kind : uint8_t { Text, Number, Date, Time };
    enum class Grouping : uint8_t { Commas, Blanks, None };
    enum class DateForm : uint8_t { ShortYear, LongYear, MonthName };

    // Throws PictureError for a malformed picture.
    static Picture parse(std::string_view text);

    Kind kind() const noexcept { return kind_; }
    // Characters in every result of format().
    int width() const noexcept { return width_; }

    // Number pictures.
    int numberWidth() const noexcept { return numberWidth_; }  // W
    int places() const noexcept { return places_; }            // D
    Grouping grouping() const noexcept { return grouping_; }
    bool currency() const noexcept { return currency_; }
    bool blankWhenZero() const noexcept { return blankWhenZero_; }
    const std::string& prefix() const noexcept { return prefix_; }
    const std::string& suffix() const noexcept { return suffix_; }

    // Date pictures.
    DateForm dateForm() const noexcept { return dateForm_; }
    bool leadingZeros() const noexcept { return leadingZeros_; }

private:
    Picture() = default;
    friend class PictureParser;

    Kind kind_ = Kind::Text;
    int width_ = 0;
    int numberWidth_ = 0;
    int places_ = 0;
    Grouping grouping_ = Grouping::Commas;
    DateForm dateForm_ = DateForm::ShortYear;
    bool currency_ = false;
    bool blankWhenZero_ = false;
    bool leadingZeros_ = false;
    std::string prefix_;
    std::string suffix_;
};

// Numbers, dates and times (by the picture's kind) and numbers as text.
std::string format(long long value, const Picture& picture);
std::string format(const Decimal& value, const Picture& picture);
// A REAL: number pictures round it to D places; date and time pictures take
// its whole part; text pictures refuse it (PictureError).
std::string format(double value, const Picture& picture);
// Text pictures only (PictureError otherwise).
std::string format(std::string_view value, const Picture& picture);
// The same, appended to `out`.
void appendFormat(std::string& out, std::string_view value, const Picture& picture);

template <std::integral I>
    requires(!std::same_as<I, long long>)
std::string format(I value, const Picture& picture) {
    if constexpr (std::is_unsigned_v<I> && sizeof(I) >= sizeof(long long))
        return format(Decimal(value), picture);
    else
        return format(static_cast<long long>(value), picture);
}

// Parses the picture on every call; hold a Picture where speed matters.
template <class V>
std::string FORMAT(const V& value, std::string_view picture) {
    return format(value, Picture::parse(picture));
}

// The inverse of format. Throw DeformatError for text that does not read
// under the picture and PictureError for a picture of another kind.
Decimal deformatNumber(std::string_view typed, const Picture& picture);
Date deformatDate(std::string_view typed, const Picture& picture);
Time deformatTime(std::string_view typed, const Picture& picture);

}  // namespace rt
