// The paper-swap window and the vendor information window, through the
// scripted user.

#include <string>
#include <vector>

#include "invoice_fixture.h"
#include "runtime/window/keys.h"
#include "runtime/window/window.h"
#include "suite/data/globals.h"
#include "suite/data/vendor_files.h"
#include "vlmap/invoices/invoice_values.h"
#include "vlmap/invoices/swap_paper_window_ap.h"
#include "vlmap/invoices/view_vendor_info.h"

namespace invoicetest {
namespace {

// The texts shown in the window's strings, in window order.
std::vector<std::string> shownTexts(rt::Window& w, std::initializer_list<const char*> uses) {
    std::vector<std::string> texts;
    for (const char* use : uses)
        texts.push_back(w.control(use).hidden ? "(hidden)" : w.control(use).text);
    return texts;
}

TEST_F(InvoiceTest, TheSwapPaperWindowSaysWhatThePrinterNeeds) {
    struct Case {
        const char *mode, *title;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"C", "Switch to Check Stock!",
         {"Before printing checks make sure you do one of the following:",
          "Insert blank checks into the printer for check printing",
          "Press the Print Setup button and switch to another printer which has blank checks."}},
        {"P", "Switch to Plain Paper!",
         {"Now that all checks have been printed, you must do one of the following:",
          "Remove checks from the printer and replace them with plain paper for reports.",
          "Press the Print Setup button and switch to another printer which has plain paper for reports."}},
        {"X", "Swap Paper", {"(hidden)", "(hidden)", "(hidden)"}},
        {"", "Swap Paper", {"(hidden)", "(hidden)", "(hidden)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        vlmap::PaperSwapMode = c.mode;
        user.window("SwapPaperWindowAP")
            .inspect([&](rt::Window& w) {
                EXPECT_EQ(w.title, c.title);
                EXPECT_EQ(shownTexts(w, {"?Heading", "?Instruction1", "?Instruction2"}), c.texts);
                EXPECT_FALSE(w.control("?PrintSetup").hidden);
            })
            .press("?PrintSetup")
            .answerPrinter(true)
            .press("?Continue");
        SwapPaperWindowAP();
        EXPECT_EQ(GLOBALRESPONSE, 1);
    }
}

TEST_F(InvoiceTest, VendorInformationFoldsTheAddressBlockUpward) {
    struct Case {
        const char *name, *address, *address2, *city, *state, *zip, *phone, *fax, *email;
        std::vector<std::string> lines;
    };
    const std::string longEmail = "accounts.payable.department@very-long-domain.example";  // 52 characters
    const Case cases[] = {
        {"Cole Steel", "1 Mill Rd", "Dock 4", "Peoria", "IL", "61602", "309-555-0100", "309-555-0101", "ar@cole.example",
         {"Cole Steel", "1 Mill Rd", "Dock 4", "Peoria, IL  61602", "Phone: 309-555-0100", "Fax: 309-555-0101",
          "Email ar@cole.example"}},
        {"No Address", "", "", "Peoria", "IL", "61602", "", "", "",
         {"No Address", "Peoria, IL  61602", "", "", "", "", ""}},
        {"Second Only", "", "PO Box 9", "Peoria", "IL", "61602", "", "", "",
         {"Second Only", "PO Box 9", "Peoria, IL  61602", "", "", "", ""}},
        {"First Only", "1 Mill Rd", "", "Peoria", "IL", "61602", "", "", "",
         {"First Only", "1 Mill Rd", "Peoria, IL  61602", "", "", "", ""}},
        {"No State", "1 Mill Rd", "Dock 4", "Peoria", "", "61602", "", "", "",
         {"No State", "1 Mill Rd", "Dock 4", "Peoria,     61602", "", "", ""}},  // five blanks before the zip
        {"No City", "1 Mill Rd", "Dock 4", "", "IL", "61602", "", "", "",
         {"No City", "1 Mill Rd", "Dock 4", "IL  61602", "", "", ""}},
        {"Mail Only", "1 Mill Rd", "Dock 4", "Peoria", "IL", "61602", "", "", longEmail.c_str(),
         {"Mail Only", "1 Mill Rd", "Dock 4", "Peoria, IL  61602", "", "", "Email " + longEmail.substr(0, 44)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        APV.CLEAR();
        APV.VendorName = c.name;
        APV.Address = c.address;
        APV.Address2 = c.address2;
        APV.City = c.city;
        APV.State = c.state;
        APV.Zip = c.zip;
        APV.Phone = c.phone;
        APV.Fax = c.fax;
        APV.Email = c.email;
        user.window("Additional Vendor Information")
            .inspect([&](rt::Window& w) {
                std::vector<std::string> shown;
                for (int i = 1; i <= 7; ++i) {
                    std::string text = w.control("?VLine" + std::to_string(i)).text;
                    shown.push_back(text.substr(0, text.find_last_not_of(' ') + 1));
                }
                EXPECT_EQ(shown, c.lines);
            })
            .key(rt::keys::Enter);
        ViewVendorInfo();
        EXPECT_EQ(GLOBALRESPONSE, 1);
        EXPECT_EQ(APV.VendorName.str(), c.name);  // the buffer is left as it was
    }
}

}  // namespace
}  // namespace invoicetest
