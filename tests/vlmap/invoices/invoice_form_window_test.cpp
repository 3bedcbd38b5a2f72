// The invoice forms' base checks the table of handlers run after a
// control's own as the window opens: a row naming no control of the
// window, or one without a handler, ends the procedure before anything
// opens, not at the first accept.

#include "vlmap/invoices/invoice_form_window.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "invoice_fixture.h"
#include "vlmap/frame/text_case_popup.h"

namespace invoicetest {
namespace {

const rt::WindowDecl kFormWindow{.title = "Invoice Form",
                                 .procedure = "InvoiceFormTest",
                                 .controls = {{.kind = rt::ControlKind::Entry, .use = "?APIB:InvoiceNo"},
                                              {.kind = rt::ControlKind::Button, .use = "?OK", .text = "&OK"}}};

// The trade form's texts without its lookups, whose controls this window has not.
const vlmap::InvoiceFormTexts& formTexts() {
    static const vlmap::InvoiceFormTexts texts = [] {
        vlmap::InvoiceFormTexts t = vlmap::kTradeFormTexts;
        t.lookupKeys.clear();
        return t;
    }();
    return texts;
}

class AfterTableForm : public vlmap::InvoiceFormWindow {
public:
    explicit AfterTableForm(std::vector<vlmap::OnAccepted> after)
        : InvoiceFormWindow(kFormWindow, {}, formTexts()), after_(std::move(after)) {}

protected:
    cl::Level SetUpForm() override { return cl::Level::Benign; }
    void leaving() override {}
    std::vector<vlmap::OnAccepted> AcceptedAfter() override { return after_; }
    vlmap::TextCase& textCase() override { return textCase_; }
    bool takeKey(int, int) override { return false; }
    bool attachmentsShown() override { return false; }

private:
    std::vector<vlmap::OnAccepted> after_;
    vlmap::TextCase textCase_{window, {}};
};

TEST_F(InvoiceTest, TheFormsAfterTableIsCheckedAsTheWindowOpens) {
    AfterTableForm misspelt({{"?OK", [] {}}, {"?APIB:InvoiceN0", [] {}}});
    EXPECT_THROW(misspelt.Run(), vlmap::UndeclaredControl);
    AfterTableForm handless({{"?OK", [] {}}, {"?APIB:InvoiceNo"}});
    try {
        handless.Run();
        FAIL() << "the window opened with a row that has no handler";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "InvoiceFormTest: no handler after ?APIB:InvoiceNo");
    }
}

}  // namespace
}  // namespace invoicetest
