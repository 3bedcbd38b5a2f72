// A window drawn without a person: saved as a picture, and its layout checked.

#include <QImage>
#include <QPixmap>
#include <stdexcept>

#include "desktop/desktop.h"
#include "desktop/window_view.h"
#include "runtime/window/window.h"

namespace desktop {

namespace {

const char* kindName(rt::ControlKind kind) {
    static constexpr const char* kNames[] = {"entry", "prompt",    "string", "button", "check", "option",  "radio",
                                             "spin",  "combo",     "drop list", "drop combo", "list", "sheet", "tab",
                                             "group", "panel",     "image",  "region", "text box", "progress bar",
                                             "toolbar"};
    return kNames[static_cast<int>(kind)];
}

bool overlap(const rt::Bounds& a, const rt::Bounds& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string describe(const rt::Control& c) {
    return std::string(kindName(c.kind())) + " " + std::to_string(c.number()) +
           (c.useName().empty() ? "" : " " + c.useName());
}

std::string pixels(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}


}  // namespace

void saveWindowPng(const rt::Window& window, const std::string& path) {
    WindowView view(window, [](rt::UserInput) {});
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.show();
    if (!view.grab().save(QString::fromStdString(path), "PNG"))
        throw std::runtime_error("cannot write the picture " + path);
}

std::vector<std::string> layoutFaults(const rt::Window& window) {
    WindowView view(window, [](rt::UserInput) {});
    const QRect client(0, 0, view.width(), view.height());
    std::vector<const rt::Control*> shown;
    for (int n = 1; n <= window.lastControl(); ++n)
        if (const rt::Control* c = window.find(n); c && c->visible() && view.widgetOf(n)) shown.push_back(c);
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const QRect placed = view.widgetOf(shown[i]->number())->geometry();
        if (!client.contains(placed))
            faults.push_back(describe(*shown[i]) + " at " + pixels(placed) + " lies outside the window " +
                             pixels(client));
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const QRect other = view.widgetOf(shown[j]->number())->geometry();
            if (placed.intersects(other) && !overlap(shown[i]->bounds(), shown[j]->bounds()))
                faults.push_back(describe(*shown[i]) + " at " + pixels(placed) + " overlaps " + describe(*shown[j]) +
                                 " at " + pixels(other));
        }
    }
    return faults;
}

}  // namespace desktop
