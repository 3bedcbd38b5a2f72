#include "vlmap/checkforms/form_builder.h"

#include <cmath>
#include <utility>

#include "vlmap/checkforms/form_globals.h"

namespace vlmap::checkforms {

rt::ReportBand& FormBuilder::band(std::string name, int height, rt::ReportFont font) {
    form_.report.bands.push_back(rt::ReportBand{.name = std::move(name), .height = height, .font = std::move(font)});
    return form_.report.bands.back();
}

void FormBuilder::add(rt::ReportControl control) { form_.report.bands.back().controls.push_back(std::move(control)); }

std::string FormBuilder::nextName(std::string_view what) {
    return form_.report.bands.back().name + ":" + std::string(what) + ":" + std::to_string(++named_);
}

void FormBuilder::amount(rt::ReportControl control, std::string_view base) {
    if (!base.empty()) {
        if (control.use.empty()) control.use = nextName("Amount");
        form_.currency[std::string(base)].push_back(control.use);
    }
    add(std::move(control));
}

void FormBuilder::number(rt::ReportControl control, bool hidden) {
    if (hidden) {
        if (control.use.empty()) control.use = nextName("CheckNumber");
        form_.hiddenNumbers.push_back(control.use);
    }
    add(std::move(control));
}

void FormBuilder::companyBlock(rt::ReportControl control) {
    if (control.use.empty()) control.use = nextName("Company");
    form_.companyBlock.push_back(control.use);
    add(std::move(control));
}

void addCompanyBlock(FormBuilder& b, int nameX, int nameY, int linesX, std::array<int, 4> linesY,
                     bool alwaysPrinted) {
    auto put = [&](rt::ReportControl c) { alwaysPrinted ? b.add(std::move(c)) : b.companyBlock(std::move(c)); };
    put(rt::field(CompanyName, "s50").at(nameX, nameY, 3844, 240).center().face("Arial Narrow", 12).bold());
    const rt::Text<60>* lines[] = {&COLINE1, &COLINE2, &COLINE3, &COLINE4};
    for (int i = 0; i < 4; ++i)
        put(rt::field(*lines[i], "s60").at(linesX, linesY[i], 3333, 167).center().face("Arial Narrow", 8));
}

int lineY(int n, int count, int first, int last) {
    if (count <= 1) return first;
    return first + static_cast<int>(std::lround(double(last - first) * (n - 1) / (count - 1)));
}

}  // namespace vlmap::checkforms
