// Turning a control's value into the text it prints.

#include "runtime/report/value.h"

#include <cstdio>

namespace rt {

namespace {

std::string plainText(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

}  // namespace

std::string displayText(const ReportValue& value, const Picture* picture) {
    if (const auto* s = std::get_if<std::string>(&value)) return picture ? format(std::string_view(*s), *picture) : *s;
    if (const auto* d = std::get_if<Decimal>(&value)) return picture ? format(*d, *picture) : d->toText();
    if (const auto* i = std::get_if<long long>(&value)) return picture ? format(*i, *picture) : std::to_string(*i);
    const double r = std::get<double>(value);
    return picture ? format(r, *picture) : plainText(r);
}

bool isSet(const ReportValue& value) {
    if (const auto* s = std::get_if<std::string>(&value)) return s->find_first_not_of(' ') != std::string::npos;
    if (const auto* d = std::get_if<Decimal>(&value)) return !d->isZero();
    if (const auto* i = std::get_if<long long>(&value)) return *i != 0;
    return std::get<double>(value) != 0;
}

}  // namespace rt
