// The vendor browse over 30,000 vendors on the desktop port (off screen),
// each beside a plain Qt table view of the same rows read straight from
// SQLite in the same run:
//   - BrowseAPVendor opened on its first page, drawn, and closed with Esc,
//     against a table view over the first page's rows (one SELECT), drawn;
//   - the browse paged down through every vendor with PgDn, each page
//     drawn, against a table view over every vendor's row (one SELECT)
//     scrolled a page at a time, each page drawn.
// The ratio of each pair is the figure to watch.

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableView>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "desktop/desktop.h"
#include "desktop/window_view.h"
#include "runtime/window/window.h"
#include "support/vendor_company.h"
#include "vlmap/vendors/browse_ap_vendor.h"

namespace {

using bench::kListedVendors;
using bench::kPageRows;
using bench::kVendors;

bench::VendorCompany& company() {
    static desktop::Application* application = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return new desktop::Application;
    }();
    (void)application;
    return bench::company<bench::VendorCompany>();
}

void press(QWidget* widget, Qt::Key key) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &down);
}

// The browse on the desktop port: each time it waits it is drawn, then
// PgDn `pageDowns` times, then Esc.
void runDesktop(benchmark::State& state, int pageDowns) {
    company().use();
    desktop::DesktopPort port;
    rt::ThreadUserPort installed(port);
    for (auto _ : state) {
        int left = pageDowns;
        port.onWaiting([&left](const rt::Window& window) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* view = dynamic_cast<desktop::WindowView*>(w); view && view->isVisible()) {
                    view->repaint();
                    press(view->widgetOf(window.number("?Browse:1")), left-- > 0 ? Qt::Key_PageDown : Qt::Key_Escape);
                    return;
                }
        });
        BrowseAPVendor();
        if (left >= 0) state.SkipWithError("the browse closed before its pages were turned");
    }
}

// Rows read straight from SQLite, every column as text.
class SqlRows final : public QAbstractTableModel {
public:
    explicit SqlRows(const std::string& sql) {
        sqlite3* db = nullptr;
        bench::check(sqlite3_open(company().database().c_str(), &db), db);
        sqlite3_stmt* scan = nullptr;
        bench::check(sqlite3_prepare_v2(db, sql.c_str(), -1, &scan, nullptr), db);
        while (sqlite3_step(scan) == SQLITE_ROW) {
            std::array<QString, 8>& row = rows_.emplace_back();
            for (int c = 0; c < 8; ++c) row[std::size_t(c)] = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(scan, c)));
        }
        sqlite3_finalize(scan);
        sqlite3_close(db);
    }
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(rows_.size()); }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 8; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole) return {};
        return rows_[std::size_t(index.row())][std::size_t(index.column())];
    }

private:
    std::vector<std::array<QString, 8>> rows_;
};

// A table view of the rows, drawn, then scrolled a page at a time to the
// end, each page drawn.
void runPlain(benchmark::State& state, bool everyVendor) {
    company().use();
    const std::string sql = everyVendor ? kListedVendors : std::string(kListedVendors) + " LIMIT " + std::to_string(kPageRows);
    for (auto _ : state) {
        SqlRows rows(sql);
        QTableView view;
        view.setModel(&rows);
        view.resize(720, 300);
        view.show();
        view.repaint();
        if (everyVendor)
            for (int top = kPageRows; top < kVendors; top += kPageRows) {
                view.verticalScrollBar()->setValue(top);
                view.repaint();
            }
    }
}

void OpenBrowse_Desktop(benchmark::State& state) { runDesktop(state, 0); }
void OpenBrowse_PlainQt(benchmark::State& state) { runPlain(state, false); }
void PageThroughEveryVendor_Desktop(benchmark::State& state) { runDesktop(state, kVendors / kPageRows); }
void PageThroughEveryVendor_PlainQt(benchmark::State& state) { runPlain(state, true); }

}  // namespace

BENCHMARK(OpenBrowse_Desktop)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenBrowse_PlainQt)->Unit(benchmark::kMillisecond);
BENCHMARK(PageThroughEveryVendor_Desktop)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PageThroughEveryVendor_PlainQt)->Unit(benchmark::kMillisecond)->Iterations(1);
