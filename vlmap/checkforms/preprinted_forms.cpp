#include "vlmap/checkforms/preprinted_forms.h"

#include "runtime/report/report.h"
#include "vlmap/checkforms/check_form_run.h"
#include "vlmap/checkforms/preprinted_layout.h"

namespace vlmap {

namespace {

using namespace checkforms;

class PreprintedForm : public CheckFormRun {
public:
    explicit PreprintedForm(const PreprintedStock& stock)
        : CheckFormRun(stock.procedure, preprintedLayout(stock)), stubFirst_(stock.stubFirst) {}

protected:
    // The band heights keep a stub and a face to a page: the next row starts
    // the next page.
    void PrintRow(rt::Report& report) override {
        const char* stub = summaryStub() ? "STUBSARIAL" : "STUBARIAL";
        const char* face = voucherPass() ? "EFTCHECK" : payable() ? "CHECKARIAL" : "VOIDCHECKARIAL";
        report.print(stubFirst_ ? stub : face);
        report.print(stubFirst_ ? face : stub);
    }

private:
    bool stubFirst_;
};

void printStock(const char* code) { PreprintedForm(preprintedStock(code)).Print(); }

}  // namespace

void PrintAP9020() { printStock("9020"); }
void PrintAP9021() { printStock("9021"); }
void PrintAP9022() { printStock("9022"); }
void PrintAP9022W() { printStock("9022W"); }
void PrintAP9024() { printStock("9024"); }
void PrintAP9025() { printStock("9025"); }

}  // namespace vlmap
