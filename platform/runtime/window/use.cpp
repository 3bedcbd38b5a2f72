#include "runtime/window/use.h"

#include <charconv>

#include "runtime/picture.h"

namespace rt {

namespace {

std::string stringPlain(const void* p) { return *static_cast<const std::string*>(p); }
void stringSet(void* p, std::string_view s) { static_cast<std::string*>(p)->assign(s); }
void stringSetNumber(void* p, const Decimal& d) { *static_cast<std::string*>(p) = d.toText(); }

std::string decimalPlain(const void* p) { return static_cast<const Decimal*>(p)->toText(); }
void decimalSet(void* p, const Decimal& d) { *static_cast<Decimal*>(p) = d; }

std::string realPlain(const void* p) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, *static_cast<const double*>(p));
    return ec == std::errc() ? std::string(buffer, end) : "0";
}
void realSet(void* p, const Decimal& d) { *static_cast<double*>(p) = d.toDouble(); }
// A REAL is shown as text under a text picture, as its digits.
std::string realFormat(const void* p, const Picture& picture) {
    if (picture.kind() == Picture::Kind::Text) return rt::format(std::string_view(realPlain(p)), picture);
    return rt::format(*static_cast<const double*>(p), picture);
}

// Plain text as a number; blank text is 0.
Decimal numberOf(std::string_view text) {
    if (text.find_first_not_of(' ') == std::string_view::npos) return Decimal();
    Decimal d;
    if (!Decimal::tryFromText(text, d)) throw DeformatError("\"" + std::string(text) + "\" is not a number");
    return d;
}

}  // namespace

const Use::Ops Use::kStringOps{&stringPlain, &stringSet, &stringSetNumber, true, [](const void* p, const Picture& picture) {
                                    return formatText(*static_cast<const std::string*>(p), picture);
                                }};
const Use::Ops Use::kDecimalOps{&decimalPlain, nullptr, &decimalSet, false,
                                [](const void* p, const Picture& picture) {
                                    return formatNumber(*static_cast<const Decimal*>(p), picture);
                                }};
const Use::Ops Use::kRealOps{&realPlain, nullptr, &realSet, false, &realFormat};

// Text under a number picture is shown as the number it reads as (blank
// when it reads as none).
std::string Use::formatText(std::string_view value, const Picture& picture) {
    if (picture.kind() == Picture::Kind::Text) return rt::format(value, picture);
    Decimal d;
    if (!Decimal::tryFromText(value.empty() ? "0" : value, d)) return std::string(picture.width(), ' ');
    return rt::format(d, picture);
}

std::string Use::formatNumber(const Decimal& value, const Picture& picture) { return rt::format(value, picture); }

std::string Use::formatInteger(long long value, const Picture& picture) { return rt::format(value, picture); }

void Use::throwTooLarge() { throw DeformatError("the value does not fit the field"); }

std::string Use::plain() const { return ops_->plain(target_); }

void Use::setPlain(std::string_view text) {
    if (ops_->isText)
        ops_->setText(target_, text);
    else
        ops_->setNumber(target_, numberOf(text));
}

std::string Use::format(const Picture* picture) const { return picture ? ops_->format(target_, *picture) : plain(); }

void Use::deformat(std::string_view typed, const Picture* picture) {
    try {
        if (!picture) return setPlain(typed);
        switch (picture->kind()) {
            case Picture::Kind::Text: return setPlain(typed);
            case Picture::Kind::Number: return ops_->setNumber(target_, deformatNumber(typed, *picture));
            case Picture::Kind::Date: return ops_->setNumber(target_, Decimal(deformatDate(typed, *picture)));
            case Picture::Kind::Time: return ops_->setNumber(target_, Decimal(deformatTime(typed, *picture)));
        }
    } catch (const DecimalError& e) {
        throw DeformatError(e.what());
    }
}

}  // namespace rt
