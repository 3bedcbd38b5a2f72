// The thread's binds: one list, newest last, cut back when a scope closes.

#include "runtime/store/bind.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/store/filter_ast.h"

namespace rt {

namespace {

struct Binding {
    std::string name;  // upper-cased
    FilterReader reader;
};

struct ThreadBinds {
    std::vector<Binding> binds;
    std::vector<std::size_t> scopes;  // size of `binds` when each open scope began
};

thread_local ThreadBinds t_binds;

bool sameName(std::string_view upper, std::string_view name) {
    if (upper.size() != name.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        if (c != upper[i]) return false;
    }
    return true;
}

}  // namespace

namespace bind_detail {

FilterValue realValue(double v) {
    if (!std::isfinite(v)) throw FilterError("A bound REAL is not a finite number");
    if (v == 0) return FilterValue(Decimal());
    int digitsBeforePoint = static_cast<int>(std::floor(std::log10(std::fabs(v)))) + 1;
    return FilterValue(Decimal::fromDouble(v, std::clamp(15 - digitsBeforePoint, 0, Decimal::kMaxScale)));
}

}  // namespace bind_detail

void BIND(std::string_view name, FilterReader reader) {
    bool valid = !name.empty() && isNameStart(name.front()) && !isFilterKeyword(name);
    for (char c : name) valid = valid && isNameChar(c);
    if (!valid) throw FilterError("\"" + std::string(name) + "\" cannot be bound: not a name");
    if (!reader) throw FilterError("\"" + std::string(name) + "\" cannot be bound to nothing");
    ThreadBinds& t = t_binds;
    std::size_t scopeStart = t.scopes.empty() ? 0 : t.scopes.back();
    for (std::size_t i = scopeStart; i < t.binds.size(); ++i)
        if (sameName(t.binds[i].name, name)) {
            t.binds[i].reader = std::move(reader);
            return;
        }
    t.binds.push_back(Binding{upperName(name), std::move(reader)});
}

const FilterReader* findBind(std::string_view name) {
    const std::vector<Binding>& binds = t_binds.binds;
    for (auto it = binds.rbegin(); it != binds.rend(); ++it)
        if (sameName(it->name, name)) return &it->reader;
    return nullptr;
}

BindScope::BindScope() { t_binds.scopes.push_back(t_binds.binds.size()); }

BindScope::~BindScope() {
    ThreadBinds& t = t_binds;
    t.binds.resize(t.scopes.back());
    t.scopes.pop_back();
}

}  // namespace rt
