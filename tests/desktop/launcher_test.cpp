// The desktop's list of procedures: the one chosen runs on a thread of its
// own, its window drawn on the GUI thread, and the list closes once no
// procedure runs.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTreeWidget>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <thread>

#include "desktop/desktop.h"
#include "host/company.h"
#include "host/screens.h"
#include "offscreen.h"
#include "runtime/window/window.h"
#include "support/temp_dir.h"
#include "vlmap/procedures.h"

namespace {

TEST(DesktopLauncher, TheProcedureChosenRunsOnItsOwnThreadWithItsWindowOnTheScreen) {
    vlmdesk::offscreenApplication();
    desktop::DesktopPort port;
    rt::setProcessUserPort(&port);
    std::string ran;
    std::thread::id ranOn;
    std::atomic<bool> running{false};
    std::atomic<bool> windowSeen{false};
    const std::vector<desktop::LauncherItem> items{{"Group", "First", "First Window", "the first"},
                                                   {"Group", "Second", "", "the second"}};

    // The person: chooses the second procedure, closes its window, then the list.
    QTimer person;
    int stage = 0;
    int idle = 0;  // ticks since the procedure ended
    QObject::connect(&person, &QTimer::timeout, [&] {
        QWidget* launcher = nullptr;
        QWidget* window = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->windowTitle() == "Procedures" && w->isVisible()) launcher = w;
            if (w->windowTitle() == "Launched" && w->isVisible()) window = w;
        }
        if (stage == 0 && launcher) {
            auto* tree = launcher->findChild<QTreeWidget*>();
            QTreeWidgetItem* second = tree->topLevelItem(0)->child(1);
            EXPECT_EQ(second->text(0), "Second") << "a procedure without a window stands under its name";
            tree->setCurrentItem(second);
            emit tree->itemActivated(second, 0);
            stage = 1;
        } else if (stage == 1 && window) {
            windowSeen = true;
            window->close();
            stage = 2;
        } else if (stage == 2 && !running && launcher && ++idle > 5) {
            launcher->close();
            stage = 3;
        }
    });
    person.start(10);
    desktop::runLauncher("Procedures", items, [&](const std::string& name) {
        running = true;
        ran = name;
        ranOn = std::this_thread::get_id();
        rt::Window window(rt::WindowDecl{.title = "Launched", .at = {0, 0, 100, 40}});
        window.open();
        while (window.accept()) {
        }
        window.close();
        running = false;
    });
    rt::setProcessUserPort(nullptr);
    EXPECT_EQ(stage, 3);
    EXPECT_EQ(ran, "Second");
    EXPECT_NE(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(windowSeen);
}

// The launcher's tree as the module's groups have it: each group's
// procedures under the titles of the windows they open.
void expectGroups(QTreeWidget& tree) {
    const std::vector<vlmap::ProcedureGroup>& groups = vlmap::procedureGroups();
    ASSERT_EQ(tree.topLevelItemCount(), int(groups.size()));
    for (int g = 0; g < int(groups.size()); ++g) {
        QTreeWidgetItem* group = tree.topLevelItem(g);
        EXPECT_EQ(group->text(0).toStdString(), groups[std::size_t(g)].title);
        int row = 0;
        for (suite::ProcedureTable table : groups[std::size_t(g)].tables)
            for (const suite::ExportedProcedure& p : table) {
                ASSERT_LT(row, group->childCount()) << p.name;
                QTreeWidgetItem* item = group->child(row++);
                EXPECT_EQ(item->text(0).toStdString(), p.title.empty() ? p.name : p.title);
                EXPECT_EQ(item->text(1).toStdString(), p.name);
            }
        EXPECT_EQ(row, group->childCount());
    }
}

// `vlmhost gui` on a company: the subsystems a clerk looks for, each with
// its procedures under their window titles.
TEST(DesktopLauncher, TheDesktopListsEachSubsystemsProceduresUnderTheirWindowTitles) {
    vlmdesk::offscreenApplication();
    vlmtest::TempDir dir;
    ASSERT_TRUE(host::signOn({dir.path().string(), "DEMO", "DMO", true}));
    bool looked = false;
    QTimer::singleShot(0, [&] {
        QTreeWidget* tree = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle().startsWith("VLMAP - ")) tree = w->findChild<QTreeWidget*>();
        if (!tree) {
            ADD_FAILURE() << "no launcher";
            QApplication::quit();
            return;
        }
        looked = true;
        expectGroups(*tree);
        tree->window()->close();
    });
    EXPECT_EQ(host::desktopSession({"vlmhost"}), 0);
    host::signOff();
    EXPECT_TRUE(looked);
    const std::vector<std::string> expected{"Vendors", "Invoice batches and entry", "Payments and voids",
                                            "Check run and register"};
    for (std::size_t g = 0; g < expected.size(); ++g) EXPECT_EQ(vlmap::procedureGroups()[g].title, expected[g]);
}

}  // namespace
