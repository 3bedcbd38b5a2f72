#pragma once
// The values report controls show, read from program variables (or a
// callback) each time their band is printed.

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "runtime/decimal.h"
#include "runtime/picture.h"
#include "runtime/text.h"

namespace rt {

using ReportValue = std::variant<std::string, Decimal, long long, double>;
using ReportSource = std::function<ReportValue()>;

namespace report_detail {

template <class T>
ReportValue toReportValue(const T& v) {
    if constexpr (std::is_same_v<T, bool>)
        return static_cast<long long>(v ? 1 : 0);
    else if constexpr (std::is_integral_v<T>)
        return static_cast<long long>(v);
    else if constexpr (std::is_floating_point_v<T>)
        return static_cast<double>(v);
    else if constexpr (std::is_same_v<T, Decimal>)
        return v;
    else if constexpr (isDecField<T>)
        return v.value();
    else if constexpr (isTextField<T>)
        return v.str();
    else if constexpr (std::is_convertible_v<const T&, std::string_view>)
        return std::string(std::string_view(v));
    else if constexpr (std::is_convertible_v<const T&, Decimal>)
        return Decimal(v);
    else
        static_assert(sizeof(T) == 0, "a report control cannot show this type");
}
}  // namespace report_detail

// A source that reads `var` whenever its band is printed (the variable must
// outlive the report), or calls it when it is a callable.
template <class T>
ReportSource reportSource(const T& var) {
    if constexpr (std::is_invocable_v<const T&>)
        return [fn = var] { return report_detail::toReportValue(fn()); };
    else
        return [p = &var] { return report_detail::toReportValue(*p); };
}

// The text a value shows under a picture, or its plain text without one.
std::string displayText(const ReportValue& value, const Picture* picture);

// A value that counts as set, as a check box shows it: a number other than
// zero, or a text that is not blank.
bool isSet(const ReportValue& value);

}  // namespace rt
