#pragma once
// Builds a check form's layout band by band: names every control it adds
// that a company setting may change (amounts by their currency role, the
// check numbers the company hides, the voucher's company block), unless the
// control has a use name of its own already.

#include <array>
#include <string>
#include <string_view>

#include "runtime/report/layout.h"
#include "vlmap/checkforms/check_form_run.h"

namespace vlmap::checkforms {

class FormBuilder {
public:
    explicit FormBuilder(CheckFormLayout& form) : form_(form) {}

    // Starts a band; the controls added next go into it.
    rt::ReportBand& band(std::string name, int height, rt::ReportFont font = {});
    // Adds a control to the band being built.
    void add(rt::ReportControl control);
    // An amount whose picture the company's currency setting replaces by the
    // currency form of `base` ("" for none).
    void amount(rt::ReportControl control, std::string_view base);
    // A check number the company's setting hides when `hidden`.
    void number(rt::ReportControl control, bool hidden);
    // A control of the voucher's company block.
    void companyBlock(rt::ReportControl control);

private:
    std::string nextName(std::string_view what);

    CheckFormLayout& form_;
    int named_ = 0;
};

// The voucher's company block: the company name and its four lines, centred;
// hidden with the voucher's company block unless it always prints.
void addCompanyBlock(FormBuilder& b, int nameX, int nameY, int linesX, std::array<int, 4> linesY,
                     bool alwaysPrinted = false);

// Lines 1 to `count` spaced evenly from `first` to `last`: the y of line n.
int lineY(int n, int count, int first, int last);

}  // namespace vlmap::checkforms
