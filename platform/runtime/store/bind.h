#pragma once
// BIND: program variables made known to filter expressions by name.
//
// Binds belong to the thread that makes them: two threads may bind the same
// name to their own variables and never see each other's. A procedure opens a
// BindScope so that the binds it makes vanish when it returns; an inner bind
// of a name hides an outer one until its scope closes, and binding a name
// again within one scope replaces the earlier bind. Binds made outside any
// scope last as long as the thread.
//
// A bound variable is read when a filter is evaluated, never copied, so it
// must outlive its bind (close the scope before the variable goes).

#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include "runtime/decimal.h"
#include "runtime/store/filter.h"
#include "runtime/text.h"

namespace rt {

namespace bind_detail {

// A REAL is read as the number it shows to 15 significant digits.
FilterValue realValue(double v);
}  // namespace bind_detail

template <class T>
concept Bindable = std::integral<T> || std::floating_point<T> || std::same_as<T, Decimal> ||
                   std::same_as<T, std::string> || isTextField<T> ||
                   isDecField<T>;

// The value a filter sees for a variable.
template <Bindable T>
FilterValue filterValueOf(const T& v) {
    if constexpr (std::integral<T>)
        return FilterValue(Decimal(static_cast<long long>(v)));
    else if constexpr (std::floating_point<T>)
        return bind_detail::realValue(static_cast<double>(v));
    else if constexpr (std::same_as<T, std::string>)
        return FilterValue(v);
    else if constexpr (isTextField<T>)
        return FilterValue(v.str());
    else if constexpr (isDecField<T>)
        return FilterValue(v.value());
    else
        return FilterValue(v);
}

// Binds `name` (as "ShowActive" or "LOC:EmpCode") to a computed value: the
// reader runs at every evaluation.
void BIND(std::string_view name, FilterReader reader);

// Binds `name` to a variable of the program.
template <class T>
    requires Bindable<std::remove_cv_t<T>>
void BIND(std::string_view name, T& variable) {
    BIND(name, FilterReader([p = &variable] { return filterValueOf<std::remove_cv_t<T>>(*p); }));
}

// The current thread's innermost bind of `name` (any case), or null.
const FilterReader* findBind(std::string_view name);

// PUSHBIND on construction, POPBIND on destruction.
class BindScope {
public:
    BindScope();
    ~BindScope();
    BindScope(const BindScope&) = delete;
    BindScope& operator=(const BindScope&) = delete;
};

}  // namespace rt
