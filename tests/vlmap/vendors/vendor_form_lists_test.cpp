// The vendor form's lists: the invoices with their icons and decimal
// totals by sub-tab and job, the notes' tags, the default remit-to, the
// contacts' names, the 1099 history edited in place, and a view without
// update buttons.

#include <string>
#include <vector>

#include "classlib/requests.h"
#include "runtime/store/errors.h"
#include "runtime/store/filter.h"
#include "runtime/text.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "suite/data/call_log.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/invoice_files.h"
#include "suite/data/po_files.h"
#include "suite/data/vendor_files.h"
#include "suite/standin/registry.h"
#include "vendor_form_fixture.h"
#include "vlmap/vendors/vendor_form_lists.h"

namespace vendortest {
namespace {

std::string trimmed(const std::string& text) {
    const std::size_t start = text.find_first_not_of(' ');
    return start == std::string::npos ? "" : rt::CLIP(text.substr(start));
}

struct Invoice {
    uint32_t id;
    std::string number;
    std::string status;
    std::string approved;
    std::string paid = "0";
    std::string discount = "0";
    std::string retention = "0";
    uint8_t hold = 0;
    uint32_t voidLink = 0;
    std::string job = "";
    std::string type = "T";
};

class VendorFormLists : public VendorFormTest {
protected:
    void SetUp() override {
        VendorFormTest::SetUp();
        addVendors({{5, "Birch Lumber"}});
    }

    static void addInvoices(std::initializer_list<Invoice> invoices) {
        ASSERT_EQ(API.OPEN(), 0);
        for (const Invoice& i : invoices) {
            API.CLEAR();
            API.InvoiceID = i.id;
            API.VendorID = 5;
            API.InvoiceNo = i.number;
            API.InvoiceDate = rt::Date(80000 + i.id);
            API.PayStatusFlag = i.status;
            API.Type = i.type;
            API.ApprovedAmount = rt::Decimal::fromText(i.approved);
            API.Payments = rt::Decimal::fromText(i.paid);
            API.DiscountTaken = rt::Decimal::fromText(i.discount);
            API.RetentionBillingsApplied = rt::Decimal::fromText(i.retention);
            API.HoldPayment = i.hold;
            API.VoidInvoiceID = i.voidLink;
            API.JobID = i.job;
            EXPECT_EQ(API.ADD(), 0) << rt::ERROR();
        }
        API.CLOSE();
    }

    static void addNotes(std::initializer_list<uint32_t> ids) {
        ASSERT_EQ(NOTE.OPEN(), 0);
        for (uint32_t id : ids) {
            NOTE.CLEAR();
            NOTE.RecordID = id;
            NOTE.VendorID = 5;
            NOTE.Heading = "Note " + std::to_string(id);
            NOTE.RemindType = id > 20 ? 1 : 0;
            EXPECT_EQ(NOTE.ADD(), 0) << rt::ERROR();
        }
        NOTE.CLOSE();
    }

    // Remit-to addresses "Yard <id>", the one numbered `chosen` the vendor's
    // default.
    static void addRemitTos(std::initializer_list<uint32_t> ids, const char* chosen) {
        ASSERT_EQ(ARS.OPEN(), 0);
        for (uint32_t id : ids) {
            ARS.CLEAR();
            ARS.RecordID = id;
            ARS.VendorID = 5;
            ARS.Name = "Yard " + std::to_string(id);
            ASSERT_EQ(ARS.ADD(), 0);
        }
        ARS.CLOSE();
        ASSERT_EQ(APV.OPEN(), 0);
        APV.VendorID = 5;
        ASSERT_EQ(APV.GET(APV.key("KEYVENDORID")), 0);
        APV.DefaultRemitTo = chosen;
        ASSERT_EQ(APV.PUT(), 0);
        APV.CLOSE();
    }

    // Contacts named Ann, each with a middle initial (or none) and a last name.
    static void addContacts(std::initializer_list<std::pair<const char*, const char*>> people) {
        ASSERT_EQ(CON.OPEN(), 0);
        uint32_t id = 0;
        for (const auto& [initial, last] : people) {
            CON.CLEAR();
            CON.VendorID = 5;
            CON.ContactID = ++id;
            CON.FirstName = "Ann";
            CON.MiddleInitial = initial;
            CON.LastName = last;
            ASSERT_EQ(CON.ADD(), 0);
        }
        CON.CLOSE();
    }

    static std::vector<uint32_t> tags() {
        std::vector<uint32_t> out;
        for (std::size_t k = 1; TAGQUE2.get(k); ++k) out.push_back(TAGQUE2.TAGQUE2);
        return out;
    }
};

// The invoice's icon: a held open invoice first, then its void link.
TEST_F(VendorFormLists, TheInvoiceIconIsHeldOpenThenTheVoidLink) {
    struct Case {
        uint8_t hold;
        std::string status;
        uint32_t link;
        vlmap::InvoiceIcon icon;
    } cases[] = {
        {1, "O", 0, vlmap::kHeldIcon},   {1, "P", 0, vlmap::kNoInvoiceIcon}, {1, "R", 0, vlmap::kNoInvoiceIcon},
        {1, "O", 9, vlmap::kHeldIcon},   {0, "P", 20, vlmap::kVoidedIcon},   {0, "P", 5, vlmap::kVoiderIcon},
        {1, "P", 20, vlmap::kVoidedIcon}, {0, "O", 0, vlmap::kNoInvoiceIcon},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status + " hold " + std::to_string(c.hold) + " link " + std::to_string(c.link));
        EXPECT_EQ(vlmap::invoiceIcon(c.hold, c.status, 10, c.link), c.icon);
    }
}

// The totals are exact decimal sums: ten thousand invoices of 0.10 less
// 0.03 retention come to 700.00, never 699.99 or 700.0000001.
TEST_F(VendorFormLists, TheTotalsAreDecimalSumsNetOfRetention) {
    ASSERT_EQ(API.OPEN(), 0);
    for (uint32_t id = 1; id <= 10000; ++id) {
        API.CLEAR();
        API.InvoiceID = id;
        API.VendorID = 5;
        API.PayStatusFlag = "O";
        API.ApprovedAmount = rt::Decimal::fromText("0.10");
        API.RetentionBillingsApplied = rt::Decimal::fromText("0.03");
        API.Payments = rt::Decimal::fromText("0.01");
        ASSERT_EQ(API.ADD(), 0) << rt::ERROR();
    }
    API.CLOSE();
    user.window("Changing a Vendor")
        .choose("?CurrentTab", "Invoice History")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.control("?Browse:2").list().rowCount(), 10000) << "the list is read whole";
            EXPECT_EQ(trimmed(w.control("?InvoiceTotal").text), "700.00");
            EXPECT_EQ(trimmed(w.control("?PaidTotal").text), "100.00");
            EXPECT_EQ(trimmed(w.control("?RemainingTotal").text), "600.00");
        })
        .press("?Cancel");
    runForm(cl::ChangeRecord, 5);
}

// Each row's amount is the approved amount; the remaining amount deducts
// payments, discount and retention; the icons follow hold and void link.
TEST_F(VendorFormLists, InvoiceRowsShowTheirAmountsIconsAndSubTabs) {
    addInvoices({{1, "A-1", "O", "100.00", "10.00", "2.00", "5.00", 1, 0},
                 {2, "A-2", "P", "50.00", "50.00", "0", "0", 1, 3},
                 {3, "A-3", "P", "-50.00", "-50.00", "0", "0", 0, 2},
                 {4, "A-4", "R", "75.00", "0", "0", "0", 1, 0, "J1"}});
    auto rowOf = [](rt::Window& w, const std::string& number) {
        rt::ListBox& list = w.control("?Browse:2").list();
        return list.find(number);
    };
    user.window("Changing a Vendor")
        .choose("?CurrentTab", "Invoice History")
        .inspect([&](rt::Window& w) {
            rt::ListBox& list = w.control("?Browse:2").list();
            ASSERT_EQ(list.rowCount(), 4);
            EXPECT_EQ(trimmed(list.row(1)[1].text), "A-4") << "newest invoice date first";
            const int held = rowOf(w, "A-1");
            EXPECT_EQ(trimmed(list.cell(held, 5)), "100.00");
            EXPECT_EQ(trimmed(list.cell(held, 6)) + trimmed(list.cell(held, 7)), "TO");
            EXPECT_EQ(trimmed(list.cell(held, 11)), "83.00");
            EXPECT_EQ(list.row(held)[0].icon, vlmap::kHeldIcon);
            EXPECT_EQ(list.row(rowOf(w, "A-2"))[0].icon, vlmap::kVoidedIcon);
            EXPECT_EQ(list.row(rowOf(w, "A-3"))[0].icon, vlmap::kVoiderIcon);
            EXPECT_EQ(list.row(rowOf(w, "A-4"))[0].icon, vlmap::kNoInvoiceIcon) << "held but ready";
            EXPECT_EQ(list.icons[1], "~void.ico");
            EXPECT_EQ(trimmed(w.control("?InvoiceTotal").text), "170.00");
        })
        .choose("?Sheet2", "Fully Paid Only")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.control("?Browse:2").list().rowCount(), 2);
            EXPECT_EQ(trimmed(w.control("?PaidTotal").text), "0.00");
        })
        .choose("?Sheet2", "Open and Ready to Pay Only")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.control("?Browse:2").list().rowCount(), 2);
            EXPECT_EQ(trimmed(w.control("?InvoiceTotal").text), "170.00");
        })
        .press("?Cancel");
    runForm(cl::ChangeRecord, 5);
}

// The invoice list: the unheaded icon column first, the two flags under one
// header group, each sortable by a header click; the icon column and the
// contacts' worked-out full name do not sort. Both search buttons read
// "Search".
TEST_F(VendorFormLists, TheInvoiceListIsLaidOutAndSortsByEachFlag) {
    addInvoices({{1, "A-1", "R", "10.00", "0", "0", "0", 0, 0, "", "T"},
                 {2, "A-2", "O", "20.00", "0", "0", "0", 0, 0, "", "S"},
                 {3, "A-3", "P", "30.00", "30.00", "0", "0", 0, 0, "", "R"}});
    auto column = [](rt::Window& w, int n) {
        std::vector<std::string> cells;
        const rt::ListBox& list = w.control("?Browse:2").list();
        for (int row = 1; row <= list.rowCount(); ++row) cells.push_back(trimmed(list.cell(row, n)));
        return cells;
    };
    using Cells = std::vector<std::string>;
    user.window("Changing a Vendor")
        .choose("?CurrentTab", "Invoice History")
        .inspect([&](rt::Window& w) {
            const rt::ListBox& list = w.control("?Browse:2").list();
            const std::vector<std::pair<std::string, std::string>> expected{
                {"", "@s1"},          {"Invoice #", "@s30"}, {"Description", "@s30"}, {"Invoice Date", "@d1"},
                {"Amount", "@n-21.2"}, {"", "@s1"},          {"", "@s1"},             {"Paid Date", "@d1b"},
                {"Check #", "@s10"},   {"Amt. Paid", "@n-21.2"}, {"Amt. Remaining", "@n-21.2"}};
            ASSERT_EQ(list.columns.size(), expected.size());
            for (std::size_t c = 0; c < expected.size(); ++c) {
                EXPECT_EQ(list.columns[c].header, expected[c].first) << c;
                EXPECT_EQ(list.columns[c].picture, expected[c].second) << c;
                EXPECT_EQ(list.columns[c].group, c == 5 || c == 6 ? 1 : 0) << c;
            }
            EXPECT_EQ(list.groups, std::vector<std::string>{"Flags"});
            EXPECT_EQ(w.control("?Search").text, "Search");
            EXPECT_EQ(w.control("?POSearchButton").text, "Search");
            EXPECT_EQ(column(w, 2), (Cells{"A-3", "A-2", "A-1"}));
        })
        .click("?Browse:2", {.row = 0, .column = 1})
        .inspect([&](rt::Window& w) {
            EXPECT_EQ(w.control("?Browse:2").list().columns[0].header, "");
            EXPECT_EQ(column(w, 2), (Cells{"A-3", "A-2", "A-1"})) << "the icon column does not sort";
        })
        .click("?Browse:2", {.row = 0, .column = 6})
        .inspect([&](rt::Window& w) {
            EXPECT_EQ(w.control("?Browse:2").list().columns[5].header, "[+]");
            EXPECT_EQ(column(w, 6), (Cells{"R", "S", "T"}));
        })
        .click("?Browse:2", {.row = 0, .column = 7})
        .inspect([&](rt::Window& w) { EXPECT_EQ(column(w, 7), (Cells{"O", "P", "R"})); })
        .choose("?CurrentTab", "General")
        .click("?List", {.row = 0, .column = 1})
        .inspect([](rt::Window& w) { EXPECT_EQ(w.control("?List").list().columns[0].header, "Full Name"); })
        .press("?Cancel");
    runForm(cl::ChangeRecord, 5);
}

// The toolbar acts on the list the user went to last, the invoice list
// apart: a toolbar button (laid on the window as the host lays its own)
// inserts a contact; on the Invoice History tab it has nothing to act on.
TEST_F(VendorFormLists, TheToolbarActsOnTheFormsLists) {
    suite::ThreadStandIn contactForm("UPDATECONTACT", [](const suite::Question&) {
        CON.LastName = "Cole";
        GLOBALRESPONSE = cl::RequestCompleted;
    });
    user.window("Changing a Vendor")
        .inspect([](rt::Window& w) {
            rt::Control& insert = w.create(rt::ControlKind::Button);
            w.rename(insert.number(), "?Toolbar:Insert");
            insert.hidden = false;
        })
        .key("?List", rt::keys::Down)
        .press("?Toolbar:Insert")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.control("?List").list().rowCount(), 1); })
        .choose("?CurrentTab", "Invoice History")
        .key("?Browse:2", rt::keys::Down)
        .inspect([](rt::Window& w) { EXPECT_TRUE(w.control("?Toolbar:Insert").disabled); })
        .press("?Cancel");
    runForm(cl::ChangeRecord, 5);
    EXPECT_EQ(suite::lastCall("UPDATECONTACT").input("CON:VendorID"), "5");
}

// A vendor without invoices: an empty list and zero totals.
TEST_F(VendorFormLists, NoInvoicesGiveZeroTotals) {
    user.window("Changing a Vendor")
        .choose("?CurrentTab", "Invoice History")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.control("?Browse:2").list().rowCount(), 0);
            EXPECT_EQ(trimmed(w.control("?InvoiceTotal").text), "0.00");
            EXPECT_EQ(trimmed(w.control("?RemainingTotal").text), "0.00");
        })
        .press("?Cancel");
    runForm(cl::ChangeRecord, 5);
}

// The purchase orders are read whole, newest first, with their remaining
// amount.
TEST_F(VendorFormLists, PurchaseOrdersShowTheirRemainingAmount) {
    addPurchaseOrders(5, 2);
    user.window("Changing a Vendor")
        .choose("?CurrentTab", "Purchase Order History")
        .inspect([](rt::Window& w) {
            rt::ListBox& list = w.control("?POList").list();
            ASSERT_EQ(list.rowCount(), 2);
            EXPECT_EQ(trimmed(list.cell(1, 1)), "PO-2");
            EXPECT_EQ(trimmed(list.cell(1, 6)), "1,749.50");
        })
        .press("?Cancel");
    runForm(cl::ChangeRecord, 5);
}

// Tag toggles the highlighted note (twice: untagged); Tag all takes every
// note of the vendor in record order; Untag all clears them.
TEST_F(VendorFormLists, NotesAreTaggedInTagque2) {
    addNotes({30, 10, 20});
    user.window("Changing a Vendor")
        .choose("?CurrentTab", "Notes")
        .click("?List:4", {.row = 2, .column = 3})
        .press("?Tag")
        .inspect([&](rt::Window& w) {
            ASSERT_EQ(tags().size(), 1u);
            const int row = w.control("?List:4").list().selected;
            EXPECT_EQ(row, 2) << "the same row stays highlighted";
            EXPECT_EQ(w.control("?List:4").list().row(row)[0].icon, 2) << "tagged";
        })
        .press("?Tag")
        .inspect([&](rt::Window& w) {
            EXPECT_TRUE(tags().empty());
            EXPECT_EQ(w.control("?List:4").list().row(2)[0].icon, 1);
        })
        .press("?TagAll")
        .inspect([&](rt::Window& w) {
            EXPECT_EQ(tags(), (std::vector<uint32_t>{10, 20, 30}));
            rt::ListBox& list = w.control("?List:4").list();
            for (int row = 1; row <= 3; ++row) EXPECT_EQ(list.row(row)[0].icon, 2);
            EXPECT_EQ(list.row(list.find("Note 10"))[1].icon, 4) << "no reminder";
            EXPECT_EQ(list.row(list.find("Note 30"))[1].icon, 3) << "a reminder";
            EXPECT_NE(list.row(2)[2].bg, rt::kNoColour) << "even rows shaded";
            EXPECT_EQ(list.row(1)[2].bg, rt::kNoColour);
        })
        .press("?UntagAll")
        .inspect([&](rt::Window&) { EXPECT_TRUE(tags().empty()); })
        .press("?Cancel");
    runForm(cl::ChangeRecord, 5);
    EXPECT_TRUE(tags().empty()) << "tags are not kept when the form closes";
}

// A click in the tag column tags the note clicked; the Send-To button of
// the notes stands enabled only while there are notes.
TEST_F(VendorFormLists, AClickInTheTagColumnTagsTheNote) {
    addNotes({10, 20});
    user.window("Changing a Vendor")
        .choose("?CurrentTab", "Notes")
        .inspect([](rt::Window& w) {
            EXPECT_FALSE(w.control("?SendTo:2").disabled);
            EXPECT_TRUE(w.control("?SendTo").disabled) << "no invoices";
        })
        .click("?List:4", {.row = 2, .column = 1})
        .inspect([&](rt::Window& w) {
            EXPECT_EQ(tags(), std::vector<uint32_t>{20});
            EXPECT_EQ(w.control("?List:4").list().column, 2);
        })
        .press("?Cancel");
    runForm(cl::ChangeRecord, 5);
}

// The notes' right-click menu sends the list as the Send-To button does.
TEST_F(VendorFormLists, TheNotesMenuSendsTheList) {
    addNotes({10});
    user.window("Changing a Vendor")
        .choose("?CurrentTab", "Notes")
        .rightClick("?List:4", {.row = 1, .column = 3})
        .answerPopup("SendTo")
        .cancelFile()
        .press("?Cancel");
    runForm(cl::ChangeRecord, 5);
    EXPECT_EQ(suite::lastCall("SendTo_Window").input("header"), "Notes for Vendor (5) Birch Lumber");
    EXPECT_EQ(suite::lastCall("SendTo_Window").input("rows"), "1");
}

// Deleting a 1099 year asks first; No keeps it.
TEST_F(VendorFormLists, DeletingA1099YearAsksFirst) {
    ASSERT_EQ(APH.OPEN(), 0);
    APH.CLEAR();
    APH.RecordID = 1;
    APH.VendorID = 5;
    APH.Year = 2024;
    ASSERT_EQ(APH.ADD(), 0);
    APH.CLOSE();
    user.window("Changing a Vendor")
        .choose("?CurrentTab", "Miscellaneous")
        .press("?Delete:7")
        .answer(2, "Confirm Delete")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.control("?List:6").list().rowCount(), 1); })
        .press("?Delete:7")
        .answer(1, "Confirm Delete")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.control("?List:6").list().rowCount(), 0); })
        .press("?Cancel");
    runForm(cl::ChangeRecord, 5);
}

// Only the address whose number the vendor holds is marked its default.
TEST_F(VendorFormLists, TheDefaultRemitToIsMarked) {
    addRemitTos({7, 8}, "8");
    user.window("Changing a Vendor")
        .choose("?CurrentTab", "Remit To")
        .inspect([](rt::Window& w) {
            rt::ListBox& list = w.control("?List:5").list();
            EXPECT_EQ(list.row(list.find("Yard 8"))[0].icon, 1);
            EXPECT_EQ(list.row(list.find("Yard 7"))[0].icon, 2);
        })
        .press("?Cancel");
    runForm(cl::ChangeRecord, 5);
}

// A contact's full name has the middle initial only when there is one.
TEST_F(VendorFormLists, ContactsShowTheirFullName) {
    addContacts({{"B", "Cole"}, {"", "Dunn"}});
    user.window("Changing a Vendor")
        .inspect([](rt::Window& w) {
            rt::ListBox& list = w.control("?List").list();
            EXPECT_NE(list.find("Ann B. Cole"), 0);
            EXPECT_NE(list.find("Ann Dunn"), 0);
        })
        .press("?Cancel");
    runForm(cl::ChangeRecord, 5);
}

// The values the lists work out, the job limit and the note's date are
// known to filters by their names while the form is open, and no longer once
// it has closed.
TEST_F(VendorFormLists, TheFormsFilterNamesReadTheListsValues) {
    addInvoices({{1, "A-1", "O", "100.00", "10.00", "2.00", "5.00"}});
    addPurchaseOrders(5, 1);
    addNotes({10});
    ASSERT_EQ(NOTE.OPEN(), 0);
    NOTE.RecordID = 10;
    ASSERT_EQ(NOTE.GET(NOTE.key("KEYRECORDID")), 0);
    NOTE.Date = 80123;
    ASSERT_EQ(NOTE.PUT(), 0);
    NOTE.CLOSE();
    addContacts({{"B", "Cole"}});
    addRemitTos({7}, "7");
    const char* const filters[] = {"InvoiceJobLimit = ''",       "LocalInvAmount = 95",
                                   "BrowseOpenAmount = 83",      "LocalContactName = 'Ann B. Cole'",
                                   "TagStr = '*'",               "NOTE:Date = 80123",
                                   "RemitDefaultTag = 1",        "LOC:RemainingPOAmount = 749.5"};
    user.window("Changing a Vendor")
        .choose("?CurrentTab", "Invoice History")
        .choose("?CurrentTab", "Purchase Order History")
        .choose("?CurrentTab", "Remit To")
        .choose("?CurrentTab", "Notes")
        .click("?List:4", {.row = 1, .column = 3})
        .press("?Tag")
        .inspect([&](rt::Window&) {
            for (const char* text : filters) EXPECT_TRUE(rt::Filter::compile(text).matches()) << text;
        })
        .press("?Cancel");
    runForm(cl::ChangeRecord, 5);
    for (const char* text : filters) EXPECT_THROW(rt::Filter::compile(text), rt::FilterError) << text;
}

// A 1099 year is typed into the list itself and stored under the vendor.
TEST_F(VendorFormLists, The1099HistoryIsEditedInPlace) {
    user.window("Changing a Vendor")
        .choose("?CurrentTab", "Miscellaneous")
        .press("?Insert:7")
        .type("?List:6[1,1]", "2025")
        .key("?List:6[1,1]", rt::keys::Tab)
        .type("?List:6[1,2]", "1234.56")
        .key("?List:6[1,2]", rt::keys::Enter)
        .press("?Cancel");
    runForm(cl::ChangeRecord, 5);
    ASSERT_EQ(APH.OPEN(), 0);
    APH.SET();
    ASSERT_EQ(APH.NEXT(), 0);
    EXPECT_EQ(APH.VendorID, 5u);
    EXPECT_EQ(APH.Year, 2025);
    EXPECT_EQ(APH.Amount.value().toText(), "1234.56");
    APH.CLOSE();
}

// A view has no Insert, Change or Delete on its lists.
TEST_F(VendorFormLists, AViewHasNoUpdateButtons) {
    user.window("Viewing a Vendor")
        .inspect([](rt::Window& w) {
            for (const char* button : {"?Insert:2", "?Change", "?Delete:3", "?Insert:4", "?Change:5", "?Change:6",
                                       "?Insert:7"})
                EXPECT_FALSE(w.control(button).visible()) << button;
        })
        .press("?OK");
    runForm(cl::ViewRecord, 5);
}

}  // namespace
}  // namespace vendortest
