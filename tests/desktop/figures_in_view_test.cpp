// The figures a clerk works towards, read where the windows show them: the
// invoices selected for payment and their total, each check's amount in
// check printing, a subcontract's payments in its review. Each walk is
// played by the scripted user and by a person's hand on the desktop; by
// hand every figure is read as drawn, whole in the part of its column a
// person sees.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <set>
#include <string>
#include <vector>

#include "desktop/list_view.h"
#include "desktop/window_view.h"
#include "hand_steps.h"
#include "host/company.h"
#include "host/demo_batch_posting.h"
#include "host/demo_books.h"
#include "host/demo_check_forms.h"
#include "host/demo_check_run.h"
#include "host/demo_windows.h"
#include "offscreen.h"
#include "runtime/text.h"
#include "runtime/window/window.h"
#include "suite/books/books.h"
#include "support/books_audit.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"

namespace {

using namespace vlmdesk::hand;

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

const rt::Control& named(const rt::Window& window, const char* use) { return window.control(window.number(use)); }

desktop::ListView& listOf(desktop::WindowView& view, const rt::Window& window, const char* use) {
    return *static_cast<desktop::ListView*>(view.widgetOf(window.number(use)));
}

// A cell as the clerk reads it: its text, and by hand the text drawn whole
// in the part of its column a person sees beside the scroll bar.
std::string cellRead(const rt::Window& window, desktop::WindowView* view, const char* list, int row, int column) {
    const std::string text = trimmed(named(window, list).list().cell(row, column));
    if (view) {
        desktop::ListView& shown = listOf(*view, window, list);
        const QString drawn = shown.model()->index(row - 1, column - 1).data().toString();
        EXPECT_EQ(drawn.toStdString(), text) << list << " row " << row;
        const auto [left, right] = shown.columnText(column);
        EXPECT_LE(QFontMetrics(shown.font()).horizontalAdvance(drawn), right - left)
            << list << " row " << row << " column " << column << " shows \"" << text << "\" cut";
    }
    return text;
}

// A total under a list's column as the clerk reads it: by hand, the figure
// drawn whole across the part of the column a person sees.
std::string totalRead(const rt::Window& window, desktop::WindowView* view, const char* total, const char* list,
                      int column) {
    const std::string text = trimmed(named(window, total).text);
    if (view) {
        auto& label = *static_cast<QLabel*>(view->widgetOf(window.number(total)));
        EXPECT_EQ(label.text().toStdString(), text) << total << " is drawn as another figure";
        EXPECT_LE(QFontMetrics(label.font()).horizontalAdvance(label.text()), label.contentsRect().width()) << total;
        desktop::ListView& shown = listOf(*view, window, list);
        const auto [left, right] = shown.columnText(column);
        EXPECT_GT(right, left) << total << " stands under a column out of sight";
        EXPECT_NEAR(label.geometry().right() + 1, shown.x() + right, 2) << total << " ends away from its column";
    }
    return text;
}

// Four invoices of three vendors; selected, they make three checks:
// 250.00 and 750.00 to Acme Supply, 2,875.00 to Brown; Alice, 375.00 to
// Capital Concrete.
class FiguresOfAPaymentRun : public ::testing::Test {
protected:
    void SetUp() override {
        vlmdesk::offscreenApplication();
        ASSERT_TRUE(host::signOn({dir_.path().string(), "DEMO", "DMO", true}));
        host::seedDemoLedger();
        host::seedDemoCheckForms();
        ASSERT_TRUE(host::prepareDemoCheckRun());
        for (const auto& [id, name] : {std::pair{1u, "Acme Supply"}, {2u, "Brown; Alice"}, {3u, "Capital Concrete"}})
            books::vendor({.id = id, .name = name});
        const rt::Date date = host::daysBack(20);
        auto invoice = [date](uint32_t vendor, const char* number, const char* amount) {
            return books::Invoice{.vendor = vendor, .number = number, .date = date, .due = date + 30, .amount = amount,
                                  .description = "Site materials", .lines = {{.amount = amount, .account = "5000"}}};
        };
        books::postInvoices(5, {invoice(1, "AS-1", "250.00"), invoice(1, "AS-2", "750.00"),
                                invoice(2, "BA-1", "2875.00"), invoice(3, "CC-1", "375.00")});
    }
    void TearDown() override { host::signOff(); }

    // The clerk selects each invoice by its row and Select, reads the
    // Selected column and its total, then each check's amount in check
    // printing, which is left without printing.
    std::vector<vlmdesk::HandStep> steps() {
        std::vector<vlmdesk::HandStep> s{window("Invoice Payment Selection")};
        for (int row = 1; row <= 4; ++row) {
            s.push_back(click("?BROWSE:1", row, 6));
            s.push_back(press("?PAYINFULLBUTTON"));
        }
        s.push_back(look([this](const rt::Window& w, desktop::WindowView* view) {
            for (int row = 1; row <= 4; ++row) selected.push_back(cellRead(w, view, "?BROWSE:1", row, 14));
            selected.push_back(totalRead(w, view, "?TOTALSELECTED", "?BROWSE:1", 14));
        }));
        s.push_back(press("?PRINTCHECKS"));
        s.push_back(window("Check Printing"));
        s.push_back(look([this](const rt::Window& w, desktop::WindowView* view) {
            for (int row = 1; row <= named(w, "?LIST1").list().rowCount(); ++row)
                checks.insert(cellRead(w, view, "?LIST1", row, 6));
            checks.insert(totalRead(w, view, "?TOTALCHECKAMOUNTS", "?LIST1", 6));
        }));
        s.push_back(press("?CANCELBUTTON"));
        s.push_back(window("Invoice Payment Selection"));
        s.push_back(press("?CLOSE"));
        return s;
    }

    void expectRead() const {
        EXPECT_EQ(selected, (std::vector<std::string>{"250.00", "750.00", "2,875.00", "375.00", "4,250.00"}));
        EXPECT_EQ(checks, (std::set<std::string>{"1,000.00", "2,875.00", "375.00", "$4,250.00"}));
        const vlmtest::ToolRun run = vlmtest::runTool(
            {"sqlite3", dir_.file("company.db"), "SELECT InvoiceNo, PendingPayments FROM APINV ORDER BY InvoiceNo"});
        EXPECT_EQ(run.output, "AS-1|25000\nAS-2|75000\nBA-1|287500\nCC-1|37500\n");
        EXPECT_EQ(vlmtest::auditBooks(dir_.file("company.db")), "");
    }

    std::vector<std::string> selected;
    std::set<std::string> checks;
    vlmtest::TempDir dir_;
};

TEST_F(FiguresOfAPaymentRun, TheScriptedUserSelectsFourInvoicesAndReadsTheirChecks) {
    ASSERT_NO_FATAL_FAILURE(vlmdesk::playScripted({{"APPaySelect", 0, steps()}}));
    expectRead();
}

TEST_F(FiguresOfAPaymentRun, AClerkSelectsFourInvoicesByHandAndReadsEveryFigureWhole) {
    ASSERT_NO_FATAL_FAILURE(vlmdesk::playByHand({{"APPaySelect", 0, steps()}}));
    expectRead();
}

// The subcontract of job 1001's 0300S, billed twice, its first draw paid by
// hand check less its retention: the review's invoice list shows what was
// paid in its Payments column, and grows with the window.
class SubcontractPayments : public ::testing::Test {
protected:
    void SetUp() override {
        vlmdesk::offscreenApplication();
        ASSERT_TRUE(host::signOn({dir_.path().string(), "DEMO", "DMO", true}));
        host::seedWindowsCompany();
    }
    void TearDown() override { host::signOff(); }

    std::vector<vlmdesk::HandStep> steps() {
        return {window("Subcontract Invoice Utility"), press("?Review"),
                window("Subcontract Review"), choose("?CurrentTab", "Invoice Detail"),
                look([this](const rt::Window& w, desktop::WindowView* view) {
                    const rt::ListBox& invoices = named(w, "?InvoiceList").list();
                    for (int row = 1; row <= invoices.rowCount(); ++row)
                        paid.push_back(trimmed(invoices.cell(row, 2)) + " " +
                                       cellRead(w, view, "?InvoiceList", row, 8) + " " +
                                       cellRead(w, view, "?InvoiceList", row, 9));
                    if (view) listWidth = listOf(*view, w, "?InvoiceList").width();
                }),
                resize(560, 282),
                look([this](const rt::Window& w, desktop::WindowView* view) {
                    widened = named(w, "?InvoiceList").width() - 440;
                    if (view) {
                        EXPECT_NEAR(listOf(*view, w, "?InvoiceList").width() - listWidth, view->scale().px(100), 1);
                    }
                }),
                press("?Cancel"), window("Subcontract Invoice Utility"), press("?Close")};
    }

    std::vector<std::string> paid;
    int listWidth = 0;
    int widened = 0;
    vlmtest::TempDir dir_;
};

TEST_F(SubcontractPayments, TheScriptedUserReadsThePaymentsOfEachDraw) {
    ASSERT_NO_FATAL_FAILURE(vlmdesk::playScripted({{"BrowseAPSubRev", 0, steps()}}));
    EXPECT_EQ(paid, (std::vector<std::string>{"DE-1100 11,250.00 0.00", "DE-1120 0.00 0.00"}));
    EXPECT_EQ(widened, 100);
    EXPECT_EQ(vlmtest::auditBooks(dir_.file("company.db")), "");
}

TEST_F(SubcontractPayments, AClerkReadsThePaymentsInTheirColumnAndWidensTheList) {
    ASSERT_NO_FATAL_FAILURE(vlmdesk::playByHand({{"BrowseAPSubRev", 0, steps()}}));
    EXPECT_EQ(paid, (std::vector<std::string>{"DE-1100 11,250.00 0.00", "DE-1120 0.00 0.00"}));
    EXPECT_EQ(widened, 100);
    EXPECT_EQ(vlmtest::auditBooks(dir_.file("company.db")), "");
}

}  // namespace
