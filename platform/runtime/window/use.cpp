#include "runtime/window/use.h"

#include <charconv>

#include "runtime/picture.h"

namespace rt {

namespace {

void stringPlain(const void* p, std::string& out) { out += *static_cast<const std::string*>(p); }
void stringSet(void* p, std::string_view s) { static_cast<std::string*>(p)->assign(s); }
void stringSetNumber(void* p, const Decimal& d) { *static_cast<std::string*>(p) = d.toText(); }

void decimalPlain(const void* p, std::string& out) { out += static_cast<const Decimal*>(p)->toText(); }
void decimalSet(void* p, const Decimal& d) { *static_cast<Decimal*>(p) = d; }

std::string realText(double value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : "0";
}
void realPlain(const void* p, std::string& out) { out += realText(*static_cast<const double*>(p)); }
void realSet(void* p, const Decimal& d) { *static_cast<double*>(p) = d.toDouble(); }
// A REAL is shown as text under a text picture, as its digits.
void realFormat(const void* p, const Picture& picture, std::string& out) {
    const double value = *static_cast<const double*>(p);
    if (picture.kind() == Picture::Kind::Text) return appendFormat(out, realText(value), picture);
    out += rt::format(value, picture);
}
// A REAL's plain text is its shortest digits, which read back exactly.
void realPlainFormat(std::string_view plain, const Picture& picture, std::string& out) {
    double value = 0;
    std::from_chars(plain.data(), plain.data() + plain.size(), value);
    realFormat(&value, picture, out);
}

// Plain text as a number; blank text is 0.
Decimal numberOf(std::string_view text) {
    if (text.find_first_not_of(' ') == std::string_view::npos) return Decimal();
    Decimal d;
    if (!Decimal::tryFromText(text, d)) throw DeformatError("\"" + std::string(text) + "\" is not a number");
    return d;
}

}  // namespace

const Use::Ops Use::kStringOps{&stringPlain, &stringSet, &stringSetNumber, true,
                               [](const void* p, const Picture& picture, std::string& out) {
                                   appendText(out, *static_cast<const std::string*>(p), picture);
                               },
                               &plainFormat<std::string>};
const Use::Ops Use::kDecimalOps{&decimalPlain, nullptr, &decimalSet, false,
                                [](const void* p, const Picture& picture, std::string& out) {
                                    out += formatNumber(*static_cast<const Decimal*>(p), picture);
                                },
                                &plainFormat<Decimal>};
const Use::Ops Use::kRealOps{&realPlain, nullptr, &realSet, false, &realFormat, &realPlainFormat};

// Text under a number picture is shown as the number it reads as (blank
// when it reads as none).
void Use::appendText(std::string& out, std::string_view value, const Picture& picture) {
    if (picture.kind() == Picture::Kind::Text) return appendFormat(out, value, picture);
    Decimal d;
    if (!Decimal::tryFromText(value.empty() ? "0" : value, d)) return void(out.append(picture.width(), ' '));
    out += rt::format(d, picture);
}

std::string Use::formatNumber(const Decimal& value, const Picture& picture) { return rt::format(value, picture); }

std::string Use::formatInteger(long long value, const Picture& picture) { return rt::format(value, picture); }

void Use::throwTooLarge() { throw DeformatError("the value does not fit the field"); }

std::string Use::plain() const {
    std::string out;
    ops_->appendPlain(target_, out);
    return out;
}

void Use::appendPlain(std::string& out) const { ops_->appendPlain(target_, out); }

void Use::setPlain(std::string_view text) {
    if (ops_->isText)
        ops_->setText(target_, text);
    else
        ops_->setNumber(target_, numberOf(text));
}

std::string Use::format(const Picture* picture) const {
    std::string out;
    formatInto(out, picture);
    return out;
}

void Use::formatInto(std::string& out, const Picture* picture) const {
    out.clear();
    if (picture)
        ops_->appendFormat(target_, *picture, out);
    else
        ops_->appendPlain(target_, out);
}

void Use::formatPlain(std::string_view plain, const Picture* picture, std::string& out) const {
    out.clear();
    if (picture)
        ops_->appendPlainFormat(plain, *picture, out);
    else
        out.append(plain);
}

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
