// The port's dialogs as a person answers them: files (open, several, save),
// the calendar, colours, the printer and popup menus; what each offers and
// what it answers, chosen or given up.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>

#include "desktop/desktop.h"
#include "offscreen.h"
#include "runtime/window/user_port.h"
#include "support/temp_dir.h"

namespace {

// Runs `ask`, which shows a dialog through the port; `look` acts on it once
// it is shown. A dialog `look` leaves open is given up after five seconds,
// and a dialog never shown fails the test.
template <class Shown, class Ask>
auto whenShown(Ask ask, std::function<void(Shown&)> look) {
    QTimer poll;
    bool seen = false;
    int ticks = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* active = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                              : QApplication::activeModalWidget();
        if (auto* shown = qobject_cast<Shown*>(active); shown && !seen) {
            seen = true;
            look(*shown);
        } else if (++ticks > 1000 && active) {
            ADD_FAILURE() << "the dialog was left open";
            active->close();
        }
    });
    poll.start(5);
    auto answer = ask();
    EXPECT_TRUE(seen) << "no dialog was shown";
    return answer;
}

TEST(DesktopDialogs, AFileDialogOffersItsFilterAndFolderAndAnswersTheFilesChosen) {
    vlmdesk::offscreenApplication();
    vlmtest::TempDir dir;
    for (const char* name : {"a.pdf", "c.pdf", "notes.txt"}) std::ofstream(dir.file(name)) << "x";
    const std::string folder = dir.path().string();
    using Files = std::optional<std::vector<std::string>>;
    struct Case {
        const char* what;
        rt::FileDialog dialog;
        std::function<void(QFileDialog&)> answer;
        Files expected;
    };
    auto typed = [](const char* text) {
        return [text](QFileDialog& shown) {
            shown.findChild<QLineEdit*>("fileNameEdit")->setText(text);
            static_cast<QDialog&>(shown).accept();  // as its Open button does
        };
    };
    const Case cases[] = {
        {"one to open", {"Attach a File", "", "PDF Files|*.pdf|All Files|*.*", folder}, typed("a.pdf"),
         std::vector{dir.file("a.pdf")}},
        {"several to open", {"Attach Files", "", "PDF Files|*.pdf", folder, false, true}, typed("\"a.pdf\" \"c.pdf\""),
         std::vector{dir.file("a.pdf"), dir.file("c.pdf")}},
        {"a name to save under", {"Save the Report", "report.pdf", "PDF Files|*.pdf", folder, true},
         [](QFileDialog& shown) {
             EXPECT_EQ(shown.findChild<QLineEdit*>("fileNameEdit")->text(), "report.pdf");
             static_cast<QDialog&>(shown).accept();
         },
         std::vector{dir.file("report.pdf")}},
        {"given up", {"Attach a File", "", "PDF Files|*.pdf", folder}, [](QFileDialog& shown) { shown.reject(); },
         std::nullopt},
    };
    desktop::DesktopPort port;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Files got = whenShown<QFileDialog>([&] { return port.chooseFiles(c.dialog); }, [&](QFileDialog& shown) {
            EXPECT_EQ(shown.windowTitle().toStdString(), c.dialog.title);
            EXPECT_EQ(shown.directory().absolutePath().toStdString(), folder);
            EXPECT_EQ(shown.nameFilters().first(), "PDF Files (*.pdf)");
            if (c.dialog.filter.find("All Files") != std::string::npos) {
                EXPECT_EQ(shown.nameFilters(), (QStringList{"PDF Files (*.pdf)", "All Files (*.*)"}));
            }
            EXPECT_EQ(shown.acceptMode(), c.dialog.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
            c.answer(shown);
        });
        EXPECT_EQ(got, c.expected);
    }
}

TEST(DesktopDialogs, TheCalendarOffersItsDateAndAnswersTheDayChosen) {
    vlmdesk::offscreenApplication();
    desktop::DesktopPort port;
    auto chosen = [&](rt::Date offered, std::function<void(QDialog&, QCalendarWidget&)> act) {
        return whenShown<QDialog>([&] { return port.chooseDate({.date = offered}); }, [&](QDialog& shown) {
            EXPECT_EQ(shown.windowTitle(), "Select a Date");
            QCalendarWidget* month = shown.findChild<QCalendarWidget*>();
            ASSERT_NE(month, nullptr);
            act(shown, *month);
        });
    };
    const rt::Date offered = rt::DATE(3, 7, 2016);
    QDate shownDate;
    EXPECT_EQ(chosen(offered,
                     [&](QDialog& shown, QCalendarWidget& month) {
                         shownDate = month.selectedDate();
                         month.setSelectedDate(QDate(2016, 3, 15));
                         shown.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
                     }),
              std::optional<rt::Date>(rt::DATE(3, 15, 2016)));
    EXPECT_EQ(shownDate, QDate(2016, 3, 7));
    EXPECT_EQ(chosen(offered,
                     [](QDialog& shown, QCalendarWidget&) {
                         shown.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
                     }),
              std::nullopt);
}

TEST(DesktopDialogs, TheColourDialogOffersItsColourAndAnswersTheColourChosen) {
    vlmdesk::offscreenApplication();
    desktop::DesktopPort port;
    QColor shownColour;
    auto choose = [&](std::function<void(QColorDialog&)> act) {
        return whenShown<QColorDialog>([&] { return port.chooseColour({"Row Colour", rt::rgb(10, 20, 30)}); },
                                       [&](QColorDialog& shown) {
                                           EXPECT_EQ(shown.windowTitle(), "Row Colour");
                                           shownColour = shown.currentColor();
                                           act(shown);
                                       });
    };
    EXPECT_EQ(choose([](QColorDialog& shown) {
                  shown.setCurrentColor(QColor(200, 100, 50));
                  shown.accept();
              }),
              std::optional<rt::Colour>(rt::rgb(200, 100, 50)));
    EXPECT_EQ(shownColour, QColor(10, 20, 30));
    EXPECT_EQ(choose([](QColorDialog& shown) { shown.reject(); }), std::nullopt);
}

// Without a print server there is no print queue to choose: the dialog then
// offers printing to a file, which the port answers as no queue ("").
TEST(DesktopDialogs, ThePrinterDialogAnswersThePrinterConfirmed) {
    vlmdesk::offscreenApplication();
    desktop::DesktopPort port;
    for (const bool confirm : {true, false}) {
        SCOPED_TRACE(confirm ? "confirmed" : "given up");
        const auto got = whenShown<QPrintDialog>([&] { return port.printerSetup({"Print Setup", "Yard Laser"}); },
                                                 [&](QPrintDialog& shown) {
                                                     EXPECT_EQ(shown.windowTitle(), "Print Setup");
                                                     shown.printer()->setOutputFormat(QPrinter::PdfFormat);
                                                     shown.done(confirm ? QDialog::Accepted : QDialog::Rejected);
                                                 });
        EXPECT_EQ(got, confirm ? std::optional<std::string>("") : std::nullopt);
    }
}

struct MenuItem {
    QString text;
    bool enabled, checked;
    friend bool operator==(const MenuItem&, const MenuItem&) = default;
};

TEST(DesktopDialogs, APopupMenuShowsItsItemsMarkedAndAnswersTheItemChosen) {
    vlmdesk::offscreenApplication();
    desktop::DesktopPort port;
    const rt::PopupMenu menu{"&Open|-|~Disabled|+Checked\tCtrl+C|Last"};
    std::vector<MenuItem> shown;
    const int got = whenShown<QMenu>([&] { return port.popup(menu); }, [&](QMenu& items) {
        for (QAction* a : items.actions())
            if (!a->isSeparator()) shown.push_back({a->text(), a->isEnabled(), a->isChecked()});
        items.setActiveAction(items.actions().last());
        QTest::keyClick(&items, Qt::Key_Return);
    });
    EXPECT_EQ(got, 4);
    EXPECT_EQ(shown, (std::vector<MenuItem>{{"&Open", true, false}, {"Disabled", false, false}, {"Checked", true, true},
                                         {"Last", true, false}}));
    EXPECT_EQ(whenShown<QMenu>([&] { return port.popup(menu); }, [](QMenu& items) { items.close(); }), 0);
}

// Icon files: a path, or "~name" shipped with the program (found in the
// current folder here); an icon that is not there leaves the item without one.
TEST(DesktopDialogs, PopupItemsShowTheirIconFiles) {
    vlmdesk::offscreenApplication();
    vlmtest::TempDir dir;
    QPixmap red(16, 16);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(QString::fromStdString(dir.file("print.png")), "PNG"));
    const auto saved = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    desktop::DesktopPort port;
    const rt::PopupMenu menu{"[" + dir.file("print.png") + "]&Print|-|[~print.png]Shipped|[~gone.ico]Missing|Plain"};
    std::vector<bool> withIcon;
    const int got = whenShown<QMenu>([&] { return port.popup(menu); }, [&](QMenu& items) {
        for (QAction* a : items.actions())
            if (!a->isSeparator()) withIcon.push_back(!a->icon().isNull());
        items.setActiveAction(items.actions()[2]);
        QTest::keyClick(&items, Qt::Key_Return);
    });
    std::filesystem::current_path(saved);
    EXPECT_EQ(got, 2) << "separators are not counted";
    EXPECT_EQ(withIcon, (std::vector<bool>{true, true, false, false}));
}

}  // namespace
