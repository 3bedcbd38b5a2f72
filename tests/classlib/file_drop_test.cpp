// File-drop lists and combos on an invoice form: the vendors in name order
// as items; the vendor chosen (or typed) puts its number into the invoice;
// a name no vendor has is added through the vendor form.

#include "classlib/file_drop.h"
#include "classlib/view_manager.h"
#include "window_form_fixture.h"

namespace cltest {
namespace {

using cl::Level;
using enum rt::ControlKind;

rt::WindowDecl invoiceForm(rt::ControlKind vendorKind) {
    return {.title = "Invoice",
            .controls = {{.kind = vendorKind, .use = "?Vendor", .picture = "@s30"},
                         {.kind = Entry, .use = "?INV:InvoiceNo", .picture = "@s10"},
                         {.kind = Button, .use = "?OK", .text = "&OK"},
                         {.kind = Button, .use = "?Cancel", .text = "&Cancel"}}};
}

template <class Drop>
class InvoiceForm : public cl::WindowManager {
public:
    explicit InvoiceForm(int request, rt::ControlKind vendorKind) : WindowManager("UpdateInvoice"), window(invoiceForm(vendorKind)) {
        Request = request;
    }
    rt::Window window;
    std::string vendorName;
    cl::ViewManager vendors;
    Drop vendor;

    using WindowManager::Run;
    int Run(int number, int request) override {
        if (int answer = WindowManager::Run(number, request)) return answer;
        return number == 5 ? VendorForm(request).Run() : cl::RequestCancelled;
    }

    Level Init() override {
        if (Level l = WindowManager::Init(); l != Level::Benign) return l;
        if (cl::Level l = Relate.VENDOR.Open(); l != Level::Benign) return l;
        AddUpdateFile(Access.INVOICE);
        window.bind("?Vendor", vendorName);
        window.bind("?INV:InvoiceNo", INV.InvoiceNo);
        OkControl = window.number("?OK");
        CancelControl = window.number("?Cancel");
        if (PrimeUpdate() != Level::Benign) return Level::Notify;
        Open(window);
        vendors.Init(Relate.VENDOR);
        vendors.AddSortOrder(VEN.KEYNAME);
        vendor.Init(*this, window.number("?Vendor"), vendors);
        vendor.AddColumn(VEN.Name);
        vendor.AddField(VEN.VendorID, INV.VendorID);
        vendor.AddField(VEN.Name, vendorName);
        return Level::Benign;
    }

    Level Kill() override {
        if (WindowManager::Kill() != Level::Benign) return Level::Notify;
        vendors.Kill();
        Relate.VENDOR.Close();
        return Level::Benign;
    }
};

class FileDropTest : public WindowFormTest {
protected:
    void SetUp() override {
        WindowFormTest::SetUp();
        ASSERT_EQ(INV.OPEN(), 0);
        for (const char* name : {"Cole Steel", "Acme", "Best Tools"}) ASSERT_EQ(addVendor(name), 0);
    }
    // The vendor of the invoice saved last.
    static uint32_t savedVendor() {
        INV.InvoiceID = static_cast<uint32_t>(INV.RECORDS());
        return INV.GET(INV.KEYINVOICEID) == 0 ? INV.VendorID : 0;
    }
};

TEST_F(FileDropTest, DropListShowsTheRowsAndPutsTheChosenKeyIntoTheRecord) {
    user.window("UpdateInvoice")
        .inspect([](rt::Window& w) {
            const rt::ListBox& items = w.control("?Vendor").list();
            ASSERT_EQ(items.rowCount(), 3);
            EXPECT_EQ(items.cell(1, 1), "Acme");
            EXPECT_EQ(items.cell(3, 1), "Cole Steel");
        })
        .choose("?Vendor", 2)
        .type("?INV:InvoiceNo", "A-100")
        .press("?OK");
    InvoiceForm<cl::FileDropClass> form(cl::InsertRecord, DropList);
    EXPECT_EQ(form.Run(), cl::RequestCompleted);
    EXPECT_EQ(form.vendorName, "Best Tools");
    EXPECT_EQ(savedVendor(), 3u);
}

TEST_F(FileDropTest, ChangeHighlightsTheRecordsKey) {
    ASSERT_EQ(addInvoice(1, "A-100"), 0);
    user.window("UpdateInvoice")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.choice(w.number("?Vendor")), 3);
            EXPECT_EQ(onScreen(w, "?Vendor"), "Cole Steel");
        })
        .press("?Cancel");
    EXPECT_EQ((InvoiceForm<cl::FileDropComboClass>(cl::ChangeRecord, DropCombo).Run()), cl::RequestCancelled);
}

TEST_F(FileDropTest, TypedNameOfARowChoosesIt) {
    user.window("UpdateInvoice").type("?Vendor", "Acme").type("?INV:InvoiceNo", "A-100").press("?OK");
    EXPECT_EQ((InvoiceForm<cl::FileDropComboClass>(cl::InsertRecord, DropCombo).Run()), cl::RequestCompleted);
    EXPECT_EQ(savedVendor(), 2u);
}

// A name no vendor has: the vendor form adds it and the new vendor is chosen.
TEST_F(FileDropTest, TypedNameNoRowHasIsAddedThroughTheUpdateProcedure) {
    user.window("UpdateInvoice")
        .type("?Vendor", "Dyer Supply")
        .window("UpdateVendor")
        .type("?VEN:Name", "Dyer Supply")
        .press("?OK")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.control("?Vendor").list().rowCount(), 4);
            EXPECT_EQ(w.choice(w.number("?Vendor")), 4);
        })
        .type("?INV:InvoiceNo", "A-100")
        .press("?OK");
    InvoiceForm<cl::FileDropComboClass> form(cl::InsertRecord, DropCombo);
    form.vendor.UpdateNumber = 5;
    EXPECT_EQ(form.Run(), cl::RequestCompleted);
    EXPECT_EQ(savedVendor(), 4u);
}

TEST_F(FileDropTest, AddingCancelledKeepsWhatWasTypedAndChoosesNothing) {
    user.window("UpdateInvoice")
        .choose("?Vendor", 1)
        .type("?Vendor", "Dyer Supply")
        .window("UpdateVendor")
        .press("?Cancel")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(onScreen(w, "?Vendor"), "Dyer Supply");
            EXPECT_EQ(w.control("?Vendor").list().rowCount(), 3);
        })
        .press("?Cancel");
    InvoiceForm<cl::FileDropComboClass> form(cl::InsertRecord, DropCombo);
    form.vendor.UpdateNumber = 5;
    EXPECT_EQ(form.Run(), cl::RequestCancelled);
    EXPECT_EQ(INV.VendorID, 2u);  // Acme, chosen before
    EXPECT_EQ(VEN.RECORDS(), 3);
}

}  // namespace
}  // namespace cltest
