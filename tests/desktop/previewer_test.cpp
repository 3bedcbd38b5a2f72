// The report previewer on the desktop port: a three-page report of the output
// road shown page by page, and its "Generate PDF File" button making the same
// PDF as the scripted user's run of the same steps.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPrintDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <deque>
#include <filesystem>
#include <functional>

#include "desktop/desktop.h"
#include "desktop/window_view.h"
#include "offscreen.h"
#include "qt_steps.h"
#include "runtime/window/window.h"
#include "suite/data/globals.h"
#include "vlmap/frame/road/road_fixture.h"

namespace {

namespace fs = std::filesystem;

// The desktop port with its file and message dialogs answered by the test:
// Qt's own dialogs wait for a person. The previewer's window is the port's.
class AnsweringPort : public desktop::DesktopPort {
public:
    explicit AnsweringPort(std::string file) : file_(std::move(file)) {}

    std::optional<std::vector<std::string>> chooseFiles(const rt::FileDialog&) override {
        return std::vector<std::string>{file_};
    }
    int message(const rt::MessageBox& box) override {
        asked.push_back(box.text);
        return 2;  // No
    }

    std::vector<std::string> asked;

private:
    std::string file_;
};

using vlmdesk::viewTitled;

// What the previewer's window shows: its page picture, the place it is shown
// in (the page scrolls there) and "Page n of m".
struct Shown {
    QImage page;
    QSize area;
    int scrollBar = 0;  // the width of a vertical scroll bar there
    std::string pageOf;
};

Shown shownIn(desktop::WindowView& view, const rt::Window& window) {
    auto* area = static_cast<QScrollArea*>(view.widgetOf(window.number("?Page")));
    auto* picture = static_cast<QLabel*>(area->widget());
    auto* pageOf = static_cast<QLabel*>(view.widgetOf(window.number("?PageOf")));
    return {picture->pixmap().toImage(), area->size(), area->verticalScrollBar()->sizeHint().width(),
            pageOf->text().toStdString()};
}

QPushButton& button(desktop::WindowView& view, const rt::Window& window, const char* use) {
    return *static_cast<QPushButton*>(view.widgetOf(window.number(use)));
}

// Pixels of the page that are not white: the page's text and lines.
bool hasInk(const QImage& page) {
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (page.pixel(x, y) != qRgb(255, 255, 255)) return true;
    return false;
}

using Step = std::function<void(desktop::WindowView&, const rt::Window&)>;

class DesktopPreview : public roadtest::RoadTest {
protected:
    // Runs the report on the desktop port, playing one step each time the
    // previewer waits; the progress windows run on their timers meanwhile.
    void runOnDesktop(AnsweringPort& port, std::deque<Step> steps) {
        vlmdesk::offscreenApplication();
        QTimer watchdog;
        watchdog.setSingleShot(true);
        const std::string previewer = "Print Preview - RoadTest";
        port.onWaiting([&](const rt::Window& window) {
            if (window.title != previewer) return;
            desktop::WindowView& view = viewTitled(previewer);
            watchdog.disconnect();
            QObject::connect(&watchdog, &QTimer::timeout, [&view] {
                ADD_FAILURE() << "a step made no input";
                QTest::keyClick(&view, Qt::Key_Escape);
            });
            watchdog.start(10000);
            if (steps.empty()) {
                ADD_FAILURE() << "the previewer waits with no step left";
                QTest::keyClick(&view, Qt::Key_Escape);
                return;
            }
            Step step = std::move(steps.front());
            steps.pop_front();
            step(view, window);
        });
        {
            rt::ThreadUserPort installed(port);
            roadtest::ItemReport report;
            report.Run();
        }
        watchdog.stop();
        port.onWaiting({});
        EXPECT_TRUE(steps.empty()) << steps.size() << " steps not played";
    }
};

TEST_F(DesktopPreview, ThreePagesAreShownInTurnAndThePdfButtonMakesTheHeadlessRoadsPdf) {
    addItems(18);  // six to a page
    const std::string askedView = "Do you wish to view the PDF file when it is created?";

    // The headless road: the scripted user presses the same buttons.
    user.window("Generating Report")
        .window("Print Preview - RoadTest")
        .press("?Next")
        .press("?Next")
        .press("?Previous")
        .press("?Extra:2")
        .press("?Close")
        .answerFile(defaultPdf())
        .answer(2, askedView)
        .window("Generating PDF");
    {
        roadtest::ItemReport report;
        roadtest::runReport(report, user);
    }
    const std::string headless = dir.file("headless.pdf");
    fs::rename(defaultPdf(), headless);

    std::vector<Shown> shown;
    auto record = [&shown](desktop::WindowView& view, const rt::Window& window) {
        shown.push_back(shownIn(view, window));
    };
    auto click = [](const char* use) {
        return [use](desktop::WindowView& view, const rt::Window& window) {
            QTest::mouseClick(&button(view, window, use), Qt::LeftButton);
        };
    };
    auto then = [](Step first, Step second) {
        return [first, second](desktop::WindowView& view, const rt::Window& window) {
            first(view, window);
            second(view, window);
        };
    };
    bool pdfGreyed = false;
    bool nextGreyedOnLast = false;
    AnsweringPort port(defaultPdf());
    runOnDesktop(port, {
                           then(record, click("?Next")),
                           then(record, click("?Next")),
                           [&](desktop::WindowView& view, const rt::Window& window) {
                               record(view, window);
                               nextGreyedOnLast = !button(view, window, "?Next").isEnabled();
                               click("?Previous")(view, window);
                           },
                           then(record, click("?Extra:2")),
                           [&](desktop::WindowView& view, const rt::Window& window) {
                               pdfGreyed = !button(view, window, "?Extra:2").isEnabled();
                               click("?Close")(view, window);
                           },
                       });

    ASSERT_EQ(shown.size(), 4u);
    const char* pageOf[] = {"Page 1 of 3", "Page 2 of 3", "Page 3 of 3", "Page 2 of 3"};
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(pageOf[i]);
        EXPECT_EQ(shown[i].pageOf, pageOf[i]);
        ASSERT_FALSE(shown[i].page.isNull());
        EXPECT_TRUE(hasInk(shown[i].page));
        // The page keeps its proportions (8.5 by 11 inches) in the picture.
        EXPECT_NEAR(double(shown[i].page.width()) / shown[i].page.height(), 8.5 / 11, 0.01);
    }
    // At the road's zoom of 100% the page has its printed size: 8.5 inches at
    // 96 pixels to the inch, larger than its place in the window.
    EXPECT_NEAR(shown[0].page.width(), 816, 1);
    EXPECT_GT(shown[0].page.height(), shown[0].area.height());
    EXPECT_NE(shown[0].page, shown[1].page);
    EXPECT_NE(shown[1].page, shown[2].page);
    EXPECT_EQ(shown[3].page, shown[1].page);  // back on page 2, the same picture
    EXPECT_TRUE(nextGreyedOnLast);
    EXPECT_TRUE(pdfGreyed);
    EXPECT_EQ(port.asked, std::vector<std::string>{askedView});

    // The same PDF, as qpdf and pdftotext read it.
    const std::vector<std::string> pages = roadtest::checkedPdfPages(headless);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_NE(pages[2].find("Item 18"), std::string::npos) << pages[2];
    EXPECT_EQ(roadtest::checkedPdfPages(defaultPdf()), pages);
}

// Print asks for the printer in Qt's printer dialog: given up, the pages
// stay in view and nothing is printed; confirmed, the pages are spooled.
TEST_F(DesktopPreview, PrintAsksForThePrinterFirst) {
    addItems(6);
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "confirmed" : "given up");
        bool asked = false;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (auto* printer = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
                answer.stop();
                asked = true;
                EXPECT_EQ(printer->windowTitle(), "Print");
                printer->done(confirm ? QDialog::Accepted : QDialog::Rejected);
            }
        });
        auto print = [&answer](desktop::WindowView& view, const rt::Window& window) {
            answer.start(5);
            QTest::mouseClick(&button(view, window, "?Print"), Qt::LeftButton);
        };
        std::string stillShown;
        AnsweringPort port(defaultPdf());
        if (confirm)
            runOnDesktop(port, {print});
        else
            runOnDesktop(port, {print, [&](desktop::WindowView& view, const rt::Window& window) {
                                    stillShown = shownIn(view, window).pageOf;
                                    QTest::mouseClick(&button(view, window, "?Close"), Qt::LeftButton);
                                }});
        EXPECT_TRUE(asked);
        EXPECT_EQ(stillShown, confirm ? "" : "Page 1 of 1");
        EXPECT_EQ(filesIn("Spool", ".pdf").size(), confirm ? 1u : 0u);
    }
}

TEST_F(DesktopPreview, ThePageIsShownWholeOrByItsWidthAsTheZoomSettingSays) {
    addItems(6);
    struct Case {
        const char* what;
        int previewZoom;  // GLO:PREVIEWZOOM
        std::function<void(const Shown&)> check;
    };
    const Case cases[] = {
        {"by its width", 1,
         [](const Shown& s) { EXPECT_EQ(s.page.width(), s.area.width() - s.scrollBar); }},
        {"whole", 2,
         [](const Shown& s) {
             EXPECT_LE(s.page.width(), s.area.width());
             EXPECT_EQ(s.page.height(), s.area.height());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GLO.PREVIEWZOOM = c.previewZoom;
        std::vector<Shown> shown;
        AnsweringPort port(defaultPdf());
        runOnDesktop(port, {[&shown](desktop::WindowView& view, const rt::Window& window) {
            shown.push_back(shownIn(view, window));
            QTest::mouseClick(&button(view, window, "?Close"), Qt::LeftButton);
        }});
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].pageOf, "Page 1 of 1");
        ASSERT_TRUE(hasInk(shown[0].page));
        EXPECT_NEAR(double(shown[0].page.width()) / shown[0].page.height(), 8.5 / 11, 0.01);
        c.check(shown[0]);
    }
}

}  // namespace
