#include <gtest/gtest.h>

#include "classlib/view_manager.h"
#include "classlib_fixture.h"
#include "runtime/store/bind.h"

namespace cltest {
namespace {

using cl::Level;

rt::FilterValue text(const char* s) { return rt::FilterValue(std::string(s)); }

class ViewManagerTest : public ClassLibTest {
protected:
    // Vendors 1 Cole, 2 acme, 3 Baker; invoices 1 C-1 and 2 C-2 of Cole,
    // 3 A-1 of acme, 4 X-1 of a vendor 9 that is not on file.
    void SetUp() override {
        ClassLibTest::SetUp();
        ASSERT_EQ(Relate.VENDOR.Open(), Level::Benign);
        for (const char* name : {"Cole", "acme", "Baker"}) ASSERT_EQ(addVendor(name), 0);
        ASSERT_EQ(addInvoice(1, "C-1"), 0);
        ASSERT_EQ(addInvoice(1, "C-2"), 0);
        ASSERT_EQ(addInvoice(2, "A-1"), 0);
        ASSERT_EQ(addInvoice(9, "X-1"), 0);
    }
    void TearDown() override {
        view.Kill();
        ClassLibTest::TearDown();
    }

    // The rows read from the start (or the end) as the buffers show them.
    std::vector<std::string> rows(const std::function<std::string()>& row, bool backwards = false) {
        std::vector<std::string> out;
        if (view.Reset() != Level::Benign) return {"(not read)"};
        while ((backwards ? view.Previous() : view.Next()) == Level::Benign) out.push_back(row());
        return out;
    }
    static std::string vendorName() { return VEN.Name.str(); }
    static std::string invoiceNo() { return INV.InvoiceNo.str(); }

    cl::ViewManager view;
};

using Rows = std::vector<std::string>;

TEST_F(ViewManagerTest, ReadsInTheSortOrderChosen) {
    view.Init(Relate.VENDOR);
    int byName = view.AddSortOrder(VEN.KEYNAME);
    int byText = view.AddSortOrder();
    view.AppendOrder("-VEN:Name");
    EXPECT_EQ(byName, 1);
    EXPECT_EQ(byText, 2);
    struct Case {
        int order;
        Rows expected;
    };
    const Case cases[] = {
        {byText, {"acme", "Cole", "Baker"}},  // the last added is current; texts compare case and all
        {byName, {"acme", "Baker", "Cole"}},  // the key ignores case
        {0, {"Cole", "acme", "Baker"}},       // the file's own order
    };
    for (const Case& c : cases) {
        if (c.order != byText) view.SetOrder(c.order);
        EXPECT_EQ(rows(vendorName), c.expected) << "order " << c.order;
        EXPECT_EQ(rows(vendorName, true), Rows(c.expected.rbegin(), c.expected.rend())) << "order " << c.order;
    }
    EXPECT_TRUE(user.messages().empty());
}

TEST_F(ViewManagerTest, AppendedTermsOrderWithinTheKey) {
    view.Init(Relate.INVOICE);
    view.AddSortOrder(INV.KEYVENDORINVOICE);
    view.AddRange("INV:VendorID", rt::FilterValue(rt::Decimal(1)));
    EXPECT_EQ(rows(invoiceNo), (Rows{"C-1", "C-2"}));
    view.AddSortOrder(rt::KeyRef{});
    view.AppendOrder("+INV:VendorID");
    view.AppendOrder("-INV:InvoiceNo");
    EXPECT_EQ(rows(invoiceNo), (Rows{"C-2", "C-1", "A-1", "X-1"}));
}

TEST_F(ViewManagerTest, RangesBelongToTheirSortOrder) {
    view.Init(Relate.INVOICE);
    view.AddSortOrder(INV.KEYINVOICEID);
    view.AddRange("INV:InvoiceNo", text("C-1"), text("C-9"));
    int unranged = view.AddSortOrder(INV.KEYINVOICEID);
    int single = view.AddSortOrder(INV.KEYINVOICEID);
    view.AddRange("INV:InvoiceNo", text("X-1"));
    struct Case {
        int order;
        Rows expected;
    };
    const Case cases[] = {{1, {"C-1", "C-2"}}, {unranged, {"C-1", "C-2", "A-1", "X-1"}}, {single, {"X-1"}}};
    for (const Case& c : cases) {
        view.SetOrder(c.order);
        EXPECT_EQ(rows(invoiceNo), c.expected) << "order " << c.order;
    }
}

TEST_F(ViewManagerTest, ARangeValueIsReadAtEachReset) {
    uint32_t vendor = 1;
    view.Init(Relate.INVOICE);
    view.AddSortOrder(INV.KEYINVOICEID);
    view.AddRange("INV:VendorID", [&] { return rt::FilterValue(rt::Decimal(static_cast<long long>(vendor))); });
    EXPECT_EQ(rows(invoiceNo), (Rows{"C-1", "C-2"}));
    vendor = 9;
    EXPECT_EQ(rows(invoiceNo), (Rows{"X-1"}));
}

TEST_F(ViewManagerTest, ARelationRangesTheRowsToTheParentInTheBuffer) {
    view.Init(Relate.INVOICE);
    view.AddSortOrder(INV.KEYVENDORINVOICE);
    view.AddRange(Relate.VENDOR);
    struct Case {
        uint32_t vendor;
        Rows expected;
    };
    const Case cases[] = {{1, {"C-1", "C-2"}}, {2, {"A-1"}}, {3, {}}};
    for (const Case& c : cases) {
        VEN.CLEAR();
        VEN.VendorID = c.vendor;
        EXPECT_EQ(rows(invoiceNo), c.expected) << "vendor " << c.vendor;
    }
}

TEST_F(ViewManagerTest, TheFilterReadsFieldsAndTheThreadsBinds) {
    rt::BindScope scope;
    int32_t fromId = 2;
    rt::BIND("FromID", fromId);
    view.Init(Relate.INVOICE);
    view.AddSortOrder(INV.KEYINVOICEID);
    view.SetFilter("INV:InvoiceID >= FromID AND INV:InvoiceNo <> 'A-1'");
    EXPECT_EQ(rows(invoiceNo), (Rows{"C-2", "X-1"}));
    fromId = 3;
    EXPECT_EQ(view.ApplyFilter(), Level::Benign);
    EXPECT_EQ(view.Next(), Level::Benign);
    EXPECT_EQ(invoiceNo(), "X-1");
    view.SetFilter("");
    EXPECT_EQ(rows(invoiceNo).size(), 4u);
}

TEST_F(ViewManagerTest, JoinedFilesAreReadWithEachRow) {
    view.Init(Relate.INVOICE, [](rt::View& v) { v.join(VEN, VEN.KEYVENDORID, {"INV:VendorID"}); });
    view.AddSortOrder(INV.KEYINVOICEID);
    EXPECT_EQ(rows([] { return invoiceNo() + "/" + vendorName(); }),
              (Rows{"C-1/Cole", "C-2/Cole", "A-1/acme", "X-1/"}));
    view.SetFilter("VEN:Name = 'acme'");
    EXPECT_EQ(rows(invoiceNo), (Rows{"A-1"}));
}

// A projection reads the fields named and the filter's; Kill forgets it.
TEST_F(ViewManagerTest, AProjectionReadsOnlyTheFieldsNamed) {
    view.Init(Relate.INVOICE);
    view.AddSortOrder(INV.KEYINVOICEID);
    view.Project({"INV:InvoiceNo"});
    view.SetFilter("INV:VendorID = 1");
    EXPECT_EQ(rows([] { return invoiceNo() + "/" + std::to_string(INV.VendorID) + "/" + std::to_string(INV.InvoiceID); }),
              (Rows{"C-1/1/0", "C-2/1/0"}));
    view.Kill();
    view.Init(Relate.INVOICE);
    view.AddSortOrder(INV.KEYINVOICEID);
    EXPECT_EQ(rows([] { return invoiceNo() + "/" + std::to_string(INV.InvoiceID); }),
              (Rows{"C-1/1", "C-2/2", "A-1/3", "X-1/4"}));
}

TEST_F(ViewManagerTest, AViewNotYetReadIsResetByItsFirstRead) {
    view.Init(Relate.VENDOR);
    view.AddSortOrder(VEN.KEYNAME);
    EXPECT_EQ(view.Previous(), Level::Benign);
    EXPECT_EQ(vendorName(), "Cole");
}

TEST_F(ViewManagerTest, AViewThatCannotBeReadIsReported) {
    struct Case {
        const char* filter;
        bool closeInvoices;
        const char* error;
    };
    const Case cases[] = {
        {"INV:Nope = 1", false, "\"INV:Nope\" at position 1 (800)."},
        {"INV:InvoiceNo = ", false, "Error: "},
        {"", true, "Error: File Not Open (37)."},
    };
    for (const Case& c : cases) {
        view.Init(Relate.INVOICE);
        view.SetFilter(c.filter);
        if (c.closeInvoices) Relate.VENDOR.Close();
        user.answer(1, "List Error");
        EXPECT_EQ(view.Reset(), Level::Notify) << c.filter;
        EXPECT_NE(shown().text.find("The records of INVOICE could not be listed."), std::string::npos) << shown().text;
        EXPECT_NE(shown().text.find(c.error), std::string::npos) << shown().text;
        user.answer(1, "List Error");  // a read tries the view again
        EXPECT_EQ(view.Next(), Level::Notify);
    }
}

TEST_F(ViewManagerTest, MisuseIsRefused) {
    EXPECT_THROW(view.Reset(), std::logic_error);
    view.Init(Relate.INVOICE);
    EXPECT_THROW(view.AddSortOrder(VEN.KEYNAME), std::invalid_argument);
    EXPECT_THROW(view.AddRange(Relate.TICKET), std::logic_error);
    view.AddSortOrder(INV.KEYINVOICEID);
    EXPECT_THROW(view.SetOrder(2), std::out_of_range);
    EXPECT_THROW(view.SetOrder(-1), std::out_of_range);
    view.SetOrder(1);
    view.Kill();
    view.Init(Relate.INVOICE);
    EXPECT_THROW(view.SetOrder(1), std::out_of_range);  // Kill forgot the orders
}

}  // namespace
}  // namespace cltest
