// The serial numbers of a serialized item's purchase-order line: the
// controls for the count, the checks of OK, the tie to the inventory's
// register, rows kept until the line is written, and EditSerialNo.

#include <sstream>
#include <string>
#include <vector>

#include "classlib/requests.h"
#include "kits/auto_entry.h"
#include "po_fixture.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "suite/data/globals.h"
#include "suite/data/inventory_files.h"
#include "suite/data/po_files.h"
#include "vlmap/frame/lifecycle.h"
#include "vlmap/invoices/invoice_values.h"
#include "vlmap/invoices/reconcile_po_detail.h"
#include "vlmap/invoices/serial_numbers.h"
#include "vlmap/vendors/company_sql.h"

namespace invoicetest {
namespace {

using rt::Decimal;

Decimal D(const char* text) { return Decimal::fromText(text); }

constexpr const char* kWindow = "Reconciling Purchase Order Detail";
constexpr const char* kProcedure = "ReconcilePODetail";
constexpr const char* kCell = "EIP:PODS:SerialNo";  // the list's cell, for auto entry

// Line 1 of order 7: 5 saws ordered at 100.00, kept by serial number, in
// location MAIN, area A1.
class SerialNumbers : public POTest {
protected:
    void SetUp() override {
        POTest::SetUp();
        addOrder(7, "0", "0");
        add(INM, [] {
            INM.ItemID = "SAW";
            INM.StockUnit = "EA";
            INM.Serialized = 1;
        });
        add(INL, [] { INL.LocationID = "MAIN"; });
        add(INBN, [] {
            INBN.LocationID = "MAIN";
            INBN.BinID = "A1";
        });
        addOrderLine(7, 1, "5", "100", 0, [] {
            POD.DetailType = "Inventory";
            POD.ItemID = "SAW";
            POD.UnitName = "EA";
            POD.LocationID = "MAIN";
            POD.BinID = "A1";
            POD.PriceThisInvoice = 100;
        });
    }

    static void addSerials(std::initializer_list<const char*> serials) {
        uint32_t id = 0;
        for (const char* s : serials)
            add(PODS, [&] {
                PODS.RecordID = ++id;
                PODS.DetailID = 1;
                PODS.SerialNo = s;
                PODS.SerialID = 100 + id;
            });
    }

    static void addRegistered(uint32_t id, const char* serial) {
        add(INS, [&] {
            INS.SerialID = id;
            INS.SerialNo = serial;
        });
    }

    // The line's serial rows as the outside tool reads them, while the form
    // may hold the file.
    std::vector<std::string> rowsOnFile() {
        std::vector<std::string> rows;
        std::istringstream out(vendortest::companySql(dir.path(), "SELECT SerialNo FROM PODETSER ORDER BY rowid"));
        for (std::string row; std::getline(out, row);) rows.push_back(row);
        return rows;
    }

    static std::vector<std::string> registered() {
        std::vector<std::string> rows;
        EXPECT_EQ(INS.OPEN(), 0);
        INS.SET();
        while (INS.NEXT() == 0) rows.push_back(std::to_string(INS.SerialID) + " " + INS.SerialNo.str());
        INS.CLOSE();
        return rows;
    }

    void reconcile() {
        EXPECT_EQ(POM.OPEN(), 0);
        POM.POID = 7;
        EXPECT_EQ(POM.GET(POM.key("KEYPOID")), 0);
        POM.CLOSE();
        APIB.CLEAR();
        APIB.InvoiceID = 60;
        EXPECT_EQ(POD.OPEN(), 0);
        POD.DetailID = 1;
        EXPECT_EQ(POD.GET(POD.key("KEYDETAILID")), 0);
        GLOBALREQUEST = cl::ChangeRecord;
        ReconcilePODetail();
        POD.CLOSE();
    }

    static bool listShown(rt::Window& w) { return !w.control("?SerialList").hidden; }
    static bool entryShown(rt::Window& w) { return !w.control("?LOC:SerialNo").hidden; }
};

// The count decides the controls and what OK asks for.
TEST_F(SerialNumbers, TheCountOfRowsMustMatchTheUnits) {
    struct Case {
        const char* quantity;
        int rows;
        bool list, entry;
        const char* refusal;  // "" OK passes
    };
    const Case cases[] = {
        {"2", 2, true, false, ""},
        {"2", 3, true, false, "You must supply only one serial number for each of the 2 units received."},
        {"2", 1, true, false, "You must supply one serial number for each of the 2 units received."},
        {"0.5", 0, false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.quantity) + " with " + std::to_string(c.rows));
        ASSERT_EQ(PODS.OPEN(), 0);
        while (true) {
            PODS.SET();
            if (PODS.NEXT() != 0) break;
            PODS.DELETE();
        }
        PODS.CLOSE();
        setOrderLine(1, [&] {
            POD.QtyThisInvoice = D(c.quantity);
            POD.SerialID = 77;
        });
        for (int i = 0; i < c.rows; ++i)
            add(PODS, [&] {
                PODS.DetailID = 1;
                PODS.SerialNo = "S" + std::to_string(i);
            });
        user.window(kWindow).inspect([&](rt::Window& w) {
            EXPECT_EQ(listShown(w), c.list);
            EXPECT_EQ(entryShown(w), c.entry);
            if (c.list) { EXPECT_EQ(w.control("?SerialList").list().rowCount(), c.rows); }
        });
        user.press("?OK");
        if (*c.refusal) user.answer(1, c.refusal).press("?Cancel");
        reconcile();
        EXPECT_EQ(GLOBALRESPONSE, *c.refusal ? cl::RequestCancelled : cl::RequestCompleted);
        if (!*c.refusal) { EXPECT_EQ(orderLine(1).SerialID, 0u) << "no single serial number"; }
    }
}

// One unit: a serial number on file is tied to its row, a new one adds
// exactly one row, a blank one is asked for.
TEST_F(SerialNumbers, OneUnitTakesOneSerialNumber) {
    addRegistered(1, "SN-1");
    setOrderLine(1, [] { POD.QtyThisInvoice = D("1"); });
    user.window(kWindow)
        .inspect([](rt::Window& w) {
            EXPECT_FALSE(listShown(w));
            EXPECT_TRUE(entryShown(w));
        })
        .press("?OK")
        .answer(1, "You must supply a serial number for serialized inventory.")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.focus(), w.number("?LOC:SerialNo")); })
        .type("?LOC:SerialNo", "SN-1")
        .press("?OK");
    reconcile();
    EXPECT_EQ(orderLine(1).SerialID, 1u);
    user.window(kWindow)
        .inspect([](rt::Window& w) { EXPECT_EQ(text(w, "?LOC:SerialNo"), "SN-1") << "shown from its row"; })
        .type("?LOC:SerialNo", "SN-2")
        .press("?OK");
    reconcile();
    EXPECT_EQ(registered(), (std::vector<std::string>{"1 SN-1", "2 SN-2"}));
    EXPECT_EQ(orderLine(1).SerialID, 2u);
}

// A count falling from three units to one shows the single entry; the
// list's rows stay until OK writes the line, so Cancel keeps them. The first
// row's serial id is the line's meanwhile.
TEST_F(SerialNumbers, RowsOfAFallingCountGoOnlyWithTheLine) {
    addSerials({"A", "B", "C"});
    setOrderLine(1, [] { POD.QtyThisInvoice = D("3"); });
    user.window(kWindow)
        .inspect([](rt::Window& w) {
            EXPECT_TRUE(listShown(w));
            EXPECT_EQ(w.control("?SerialList").list().rowCount(), 3);
        })
        .type("?POD:QtyThisInvoice", "1")
        .inspect([this](rt::Window& w) {
            EXPECT_FALSE(listShown(w));
            EXPECT_TRUE(entryShown(w));
            EXPECT_EQ(rowsOnFile().size(), 3u) << "nothing deleted before OK";
        })
        .press("?Cancel");
    reconcile();
    EXPECT_EQ(rowsOnFile(), (std::vector<std::string>{"A", "B", "C"}));

    user.window(kWindow)
        .type("?POD:QtyThisInvoice", "1")
        .type("?POD:QtyThisInvoice", "3")  // back up: the rows are all there
        .inspect([](rt::Window& w) { EXPECT_EQ(w.control("?SerialList").list().rowCount(), 3); })
        .type("?POD:QtyThisInvoice", "1")
        .type("?LOC:SerialNo", "D")
        .press("?OK");
    reconcile();
    EXPECT_TRUE(rowsOnFile().empty());
    EXPECT_EQ(orderLine(1).QtyThisInvoice.value(), D("1"));
}

// Rows are typed in the list in upper case and stored as each is finished;
// Cancel of the form keeps them. What was typed in the cells is offered by
// auto entry while the form is open; its entries are given up as it closes.
TEST_F(SerialNumbers, RowsEditedInTheListAreKept) {
    const auto registered = [](const char* entry) { return vlmap::autoEntry().isRegistered(kProcedure, entry); };
    setOrderLine(1, [] { POD.QtyThisInvoice = D("2"); });
    user.window(kWindow)
        .press("?SerialInsert")
        .type(rt::cellUseName("?SerialList", 1, 1), "ab-1")
        .key(rt::keys::Enter)
        .key(rt::keys::Insert)
        .type(rt::cellUseName("?SerialList", 2, 1), "ab-2")
        .key(rt::keys::Enter)
        .inspect([&](rt::Window& w) {
            EXPECT_EQ(w.control("?SerialList").list().rowCount(), 2);
            EXPECT_EQ(vlmap::autoEntry().suggest(kProcedure, kCell, "AB"), (std::vector<std::string>{"AB-2", "AB-1"}));
            EXPECT_TRUE(registered("LOC:SerialNo"));
        })
        .press("?Cancel");
    reconcile();
    EXPECT_EQ(rowsOnFile(), (std::vector<std::string>{"AB-1", "AB-2"}));
    for (const char* entry : {kCell, "LOC:SerialNo", "POD:BinID", "POD:LocationID"})
        EXPECT_FALSE(registered(entry)) << entry;
}

TEST_F(SerialNumbers, EditSerialNoBlanksItOnCancel) {
    vlmap::ModSerialNo = "OLD";
    user.window("Inserting a Serial Number")
        .inspect([](rt::Window& w) { EXPECT_EQ(text(w, "?ModSerialNo"), "OLD"); })
        .type("?ModSerialNo", "NEW-7")
        .press("?OK");
    EditSerialNo();
    EXPECT_EQ(vlmap::ModSerialNo, "NEW-7");
    user.window("Inserting a Serial Number").type("?ModSerialNo", "X").press("?Cancel");
    EditSerialNo();
    EXPECT_EQ(vlmap::ModSerialNo, "");
}

}  // namespace
}  // namespace invoicetest
