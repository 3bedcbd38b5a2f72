#include "vlmap/checkforms/custom_forms.h"

#include <utility>

#include "runtime/report/report.h"
#include "vlmap/checkforms/check_form_run.h"
#include "vlmap/checkforms/custom_layout.h"

namespace vlmap {

namespace {

using namespace checkforms;

struct Bands {
    const char* check;
    const char* voidCheck;
    const char* fullStub;
    const char* summaryStub;
};

class CustomForm : public CheckFormRun {
public:
    CustomForm(const char* procedure, CheckFormLayout layout, Bands bands)
        : CheckFormRun(procedure, std::move(layout)), bands_(bands) {}

protected:
    void PrintRow(rt::Report& report) override {
        report.print(voucherPass() ? "EFTCHECK" : payable() ? bands_.check : bands_.voidCheck);
        report.print(summaryStub() ? bands_.summaryStub : bands_.fullStub);
    }

private:
    Bands bands_;
};

}  // namespace

void PrintAPCkCustom() {
    CustomForm("PrintAPCkCustom", customLayout(), {"CHECK", "VOIDCHECK", "STUB", "STUBS"}).Print();
}

void PrintAPCkCustomQX() {
    CustomForm("PrintAPCkCustomQX", customQXLayout(), {"CHECKARIAL", "VOIDCHECKARIAL", "STUBARIAL", "STUBSARIAL"})
        .Print();
}

}  // namespace vlmap
