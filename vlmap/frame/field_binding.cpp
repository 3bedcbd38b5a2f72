#include "vlmap/frame/field_binding.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/decimal.h"
#include "runtime/store/declaration.h"
#include "runtime/store/field_type.h"
#include "runtime/store/file.h"
#include "runtime/store/names.h"
#include "runtime/text.h"
#include "runtime/window/window.h"

namespace vlmap {

namespace {

// A field's variable, from the field's place in the record buffer.
using MakeUse = rt::Use (*)(void* member);

template <class T>
rt::Use useOf(void* member) {
    return rt::Use(*static_cast<T*>(member));
}

struct Maker {
    const rt::FieldType* type;
    MakeUse make;
};

template <class T>
Maker makerOf() {
    return {&rt::FieldTypeOf<T>::get(), &useOf<T>};
}

template <std::size_t... N>
void addTexts(std::vector<Maker>& makers) {
    (makers.push_back(makerOf<rt::Text<N>>()), ...);
}

// The member types of the records' fields, each with the variable a control
// shows it through. A record that declares a text or decimal of a new size
// adds it here (the module's files are checked by a test).
const std::vector<Maker>& makers() {
    static const std::vector<Maker> all = [] {
        std::vector<Maker> m = {makerOf<uint8_t>(),
                                makerOf<int16_t>(),
                                makerOf<uint16_t>(),
                                makerOf<int32_t>(),
                                makerOf<uint32_t>(),
                                makerOf<double>(),
                                {&rt::dateFieldType(), &useOf<int32_t>},
                                {&rt::timeFieldType(), &useOf<int32_t>},
                                makerOf<rt::Dec<2, 0>>(),
                                makerOf<rt::Dec<3, 0>>(),
                                makerOf<rt::Dec<5, 0>>(),
                                makerOf<rt::Dec<5, 2>>(),
                                makerOf<rt::Dec<7, 0>>(),
                                makerOf<rt::Dec<7, 2>>(),
                                makerOf<rt::Dec<9, 0>>(),
                                makerOf<rt::Dec<9, 2>>(),
                                makerOf<rt::Dec<9, 4>>(),
                                makerOf<rt::Dec<11, 2>>(),
                                makerOf<rt::Dec<12, 2>>(),
                                makerOf<rt::Dec<15, 0>>(),
                                makerOf<rt::Dec<15, 2>>(),
                                makerOf<rt::Dec<15, 4>>(),
                                makerOf<rt::Dec<17, 2>>(),
                                makerOf<rt::Dec<19, 2>>(),
                                makerOf<rt::Dec<21, 2>>(),
                                makerOf<rt::Dec<31, 2>>(),
                                makerOf<rt::Dec<31, 15>>()};
        addTexts<1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17, 20, 24, 25, 26, 30, 31, 35, 40, 50, 60, 70,
                 80, 100, 120, 128, 144, 200, 250, 255, 256, 260, 300, 500, 512, 1000, 2000, 3000>(m);
        return m;
    }();
    return all;
}

MakeUse makerFor(const rt::FieldType* type) {
    for (const Maker& m : makers())
        if (m.type == type) return m.make;
    return nullptr;
}

}  // namespace

void BindFields(rt::Window& window, rt::FileBase& file) {
    const rt::Declaration& declaration = file.declaration();
    const std::string& prefix = file.prefix();
    for (int n = 1; n <= window.lastControl(); ++n) {
        rt::Control* c = window.find(n);
        if (!c) continue;
        const std::string_view name = c->useName();
        if (name.size() < prefix.size() + 3 || name[0] != '?' || name[prefix.size() + 1] != ':' ||
            !rt::sameName(name.substr(1, prefix.size()), prefix))
            continue;
        const int field = declaration.findField(name.substr(prefix.size() + 2));
        if (field < 0) continue;
        const rt::FieldDecl& f = declaration.fields()[std::size_t(field)];
        const MakeUse make = makerFor(f.type);
        if (!make)
            throw std::logic_error(window.label() + ": no control variable for " + declaration.name() + " field " +
                                   f.name);
        c->use() = make(static_cast<char*>(file.recordData()) + f.member);
    }
}

bool CanBindField(const rt::FieldDecl& field) { return makerFor(field.type) != nullptr; }

}  // namespace vlmap
