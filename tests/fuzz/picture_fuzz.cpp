// Pictures: parsing refuses or accepts, formatting never throws and always
// gives the picture's width, and what format writes reads back as the value
// it showed, sign and all. Input: picture 0x1F value 0x1F typed text.

#include <optional>

#include "fuzz_input.h"
#include "runtime/picture.h"
#include "runtime/text.h"

namespace {

bool hashes(const std::string& s) { return !s.empty() && s.find_first_not_of('#') == std::string::npos; }

// A number shown with the picture reads back as the value rounded to D places.
void roundTrip(const rt::Decimal& value, const rt::Picture& p) {
    std::string shown = rt::format(value, p);
    fuzz::require(int(rt::charCount(shown)) == p.width(), "a number fills the picture's width", shown);
    if (hashes(shown)) return;
    rt::Decimal back;
    try {
        back = rt::deformatNumber(shown, p);
    } catch (const rt::DeformatError& e) {
        fuzz::require(false, "what format wrote reads back", shown + " | " + e.what());
    }
    fuzz::require(back == value.rounded(p.places()), "a number reads back as shown", shown + " | " + back.toText());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto in = fuzz::fields(data, size, 3);
    std::optional<rt::Picture> picture;
    try {
        picture = rt::Picture::parse(in[0]);
    } catch (const rt::PictureError&) {
        return 0;
    }
    const rt::Picture& p = *picture;
    rt::Decimal value;
    bool isNumber = rt::Decimal::tryFromText(in[1], value);
    switch (p.kind()) {
        case rt::Picture::Kind::Number:
            if (isNumber) roundTrip(value, p);
            try {
                roundTrip(rt::deformatNumber(in[2], p), p);
            } catch (const rt::DeformatError&) {
            }
            break;
        case rt::Picture::Kind::Text:
            fuzz::require(int(rt::charCount(rt::format(in[1], p))) == p.width(), "a text fills the width");
            if (isNumber) rt::format(value, p);
            break;
        case rt::Picture::Kind::Date:
        case rt::Picture::Kind::Time:
            if (isNumber) rt::format(value, p);
            try {
                if (p.kind() == rt::Picture::Kind::Date) {
                    rt::Date d = rt::deformatDate(in[2], p);
                    std::string shown = rt::format(d, p);
                    fuzz::require(int(shown.size()) == p.width(), "a date fills the width", shown);
                    // A two-digit year reads back within its window, so only full years compare.
                    if (p.dateForm() != rt::Picture::DateForm::ShortYear && !hashes(shown))
                        fuzz::require(rt::deformatDate(shown, p) == d, "a date reads back", shown);
                } else {
                    rt::Time t = rt::deformatTime(in[2], p);
                    fuzz::require(int(rt::format(t, p).size()) == p.width(), "a time fills the width");
                }
            } catch (const rt::DeformatError&) {
            }
            break;
    }
    return 0;
}
