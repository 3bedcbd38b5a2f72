// The desktop's list of procedures: the one chosen runs on a thread of its
// own, its window drawn on the GUI thread, and the list closes once no
// procedure runs.

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <thread>

#include "desktop/desktop.h"
#include "offscreen.h"
#include "runtime/window/window.h"

namespace {

TEST(DesktopLauncher, TheProcedureChosenRunsOnItsOwnThreadWithItsWindowOnTheScreen) {
    vlmdesk::offscreenApplication();
    desktop::DesktopPort port;
    rt::setProcessUserPort(&port);
    std::string ran;
    std::thread::id ranOn;
    std::atomic<bool> running{false};
    std::atomic<bool> windowSeen{false};
    const std::vector<desktop::LauncherItem> items{{"First", "the first"}, {"Second", "the second"}};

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
            auto* list = launcher->findChild<QListWidget*>();
            list->setCurrentRow(1);
            emit list->itemActivated(list->currentItem());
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

}  // namespace
