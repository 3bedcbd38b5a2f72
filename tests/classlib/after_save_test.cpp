// The form's hook after the write of its record: it hears whether the write
// worked, and sees the record it tried to save, never the next one primed.

#include <string>
#include <vector>

#include "window_form_fixture.h"

namespace cltest {
namespace {

using cl::Level;

const rt::WindowDecl& InvoiceFormDecl() {
    using enum rt::ControlKind;
    using enum rt::ControlFlag;
    static const rt::WindowDecl decl{
        .title = "Invoice",
        .at = {0, 0, 200, 80},
        .controls = {
            {.kind = Entry, .use = "?INV:InvoiceID", .picture = "@n_6", .flags = ReadOnly},
            {.kind = Entry, .use = "?INV:InvoiceNo", .picture = "@s10"},
            {.kind = Button, .use = "?OK", .text = "&OK", .flags = DefaultButton},
            {.kind = Button, .use = "?Cancel", .text = "&Cancel"},
        }};
    return decl;
}

struct Saved {
    bool written;
    uint32_t invoiceId;
    std::string invoiceNo;
    friend bool operator==(const Saved&, const Saved&) = default;
};

// Invoices of vendor 1, one after another in the same window.
class InvoiceForm : public cl::WindowManager {
public:
    InvoiceForm() : WindowManager("UpdateInvoice") {
        Request = cl::InsertRecord;
        InsertAction = cl::InsertMode::PrimeNext;
    }

    rt::Window window{InvoiceFormDecl()};
    std::vector<Saved> saves;

    Level Init() override {
        if (Level l = WindowManager::Init(); l != Level::Benign) return l;
        if (Access.INVOICE.Open() != Level::Benign) return Level::Notify;
        opened_ = true;
        AddUpdateFile(Access.INVOICE);
        window.bind("?INV:InvoiceID", INV.InvoiceID);
        window.bind("?INV:InvoiceNo", INV.InvoiceNo);
        OkControl = window.number("?OK");
        CancelControl = window.number("?Cancel");
        if (PrimeUpdate() != Level::Benign) return Level::Notify;
        Open(window);
        return Level::Benign;
    }
    void PrimeFields() override { INV.VendorID = 1; }
    void AfterSave(bool written) override { saves.push_back({written, INV.InvoiceID, INV.InvoiceNo.str()}); }
    Level Kill() override {
        if (WindowManager::Kill() != Level::Benign) return Level::Notify;
        if (opened_) Access.INVOICE.Close();
        return Level::Benign;
    }

private:
    bool opened_ = false;
};

TEST_F(WindowFormTest, AfterSaveHearsAFailedInsertAndSeesTheSavedRecordBeforeTheNextIsPrimed) {
    ASSERT_EQ(INV.OPEN(), 0);
    ASSERT_EQ(addInvoice(1, "A-1"), 0);  // invoice 1
    user.window("UpdateInvoice")
        .type("?INV:InvoiceNo", "A-1")
        .press("?OK")
        .answer(1, "Duplicate Entry")
        .inspect([](rt::Window& w) { EXPECT_EQ(onScreen(w, "?INV:InvoiceNo"), "A-1") << "the form stays on it"; })
        .type("?INV:InvoiceNo", "A-2")
        .press("?OK")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(onScreen(w, "?INV:InvoiceID"), "3") << "the next invoice is primed after the hook";
            EXPECT_EQ(onScreen(w, "?INV:InvoiceNo"), "");
        })
        .press("?Cancel");
    InvoiceForm form;
    EXPECT_EQ(form.Run(), cl::RequestCompleted);
    EXPECT_EQ(form.saves, (std::vector<Saved>{{false, 2, "A-1"}, {true, 2, "A-2"}}));
    EXPECT_EQ(INV.RECORDS(), 2);
}

}  // namespace
}  // namespace cltest
