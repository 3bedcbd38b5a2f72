// The icons the module names ("ap.ico", "~checkon.ico"), drawn where no file
// of that name is shipped: each from the Tango icon theme, or, for a list's
// tag marks, as the style's own check box. The one table of them is here.

#include <QApplication>
#include <QCoreApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>

#include "desktop/qt_values.h"

namespace desktop {

namespace {

struct NamedIcon {
    std::string_view file;   // lower case, without the leading "~"
    std::string_view theme;  // the theme's icon; empty for a tag mark
    QStyle::StateFlag mark = QStyle::State_None;  // a tag mark: the check box in this state
};

constexpr std::array kIcons{
    // Windows and their title bars.
    NamedIcon{"ap.ico", "x-office-spreadsheet"},
    NamedIcon{"pr.ico", "system-users"},
    // Buttons and toolbars.
    NamedIcon{"sendto.ico", "mail-forward"},
    NamedIcon{"eml.ico", "mail-message-new"},
    NamedIcon{"training.ico", "media-playback-start"},
    NamedIcon{"printer.ico", "printer"},
    NamedIcon{"map.ico", "internet-web-browser"},
    NamedIcon{"dollar.ico", "accessories-calculator"},
    NamedIcon{"backup.ico", "media-floppy"},
    NamedIcon{"export.ico", "document-save-as"},
    NamedIcon{"pdf.ico", "x-office-document"},
    NamedIcon{"fave.ico", "emblem-favorite"},
    NamedIcon{"vsmovebg.ico", "go-top"},
    NamedIcon{"vsmoveup.ico", "go-up"},
    NamedIcon{"vsmovedn.ico", "go-down"},
    NamedIcon{"vsmovend.ico", "go-bottom"},
    // Popup items.
    NamedIcon{"print.ico", "document-print"},
    NamedIcon{"preview.ico", "document-print-preview"},
    NamedIcon{"cross.ico", "process-stop"},
    // Message boxes.
    NamedIcon{"bell.ico", "dialog-warning"},
    NamedIcon{"tick.ico", "dialog-information"},
    // List cells: tag marks, payment states, invoice states, reminders.
    NamedIcon{"checkoff.ico", "", QStyle::State_Off},
    NamedIcon{"checkon.ico", "", QStyle::State_On},
    NamedIcon{"partial.ico", "", QStyle::State_NoChange},
    NamedIcon{"full.ico", "", QStyle::State_On},
    NamedIcon{"eft.ico", "network-transmit"},
    NamedIcon{"bell_16.ico", "dialog-warning"},
    NamedIcon{"redlist.ico", "emblem-important"},
    NamedIcon{"void.ico", "edit-delete"},
    NamedIcon{"voider.ico", "edit-undo"},
    NamedIcon{"copy.ico", "edit-copy"},
    NamedIcon{"refresh.ico", "view-refresh"},
    // Attachment previews by kind.
    NamedIcon{"pdf.gif", "x-office-document"},
    NamedIcon{"worddoc.gif", "x-office-document"},
    NamedIcon{"xldoc.gif", "x-office-spreadsheet"},
    NamedIcon{"ppdoc.gif", "x-office-presentation"},
    NamedIcon{"textfile.gif", "text-x-generic"},
    NamedIcon{"web.gif", "text-html"},
    NamedIcon{"otherfile.gif", "text-x-generic-template"},
    NamedIcon{"nophoto.gif", "image-missing"},
};

// A tag mark: the style's check box, 16 pixels square.
QIcon tagMark(QStyle::StateFlag state) {
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QStyleOptionButton box;
    box.state = state | QStyle::State_Enabled;
    box.rect = QRect(1, 1, 14, 14);
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter);
    painter.end();
    return QIcon(picture);
}

}  // namespace

const char* const kIconTheme = "Tango";

QIcon namedIcon(const std::string& name) {
    std::string file = std::filesystem::path(name.starts_with('~') ? name.substr(1) : name).filename().string();
    std::ranges::transform(file, file.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    const auto found = std::ranges::find(kIcons, std::string_view(file), &NamedIcon::file);
    if (found == kIcons.end()) return {};
    if (found->theme.empty()) return tagMark(found->mark);
    return QIcon::fromTheme(QString::fromLatin1(found->theme.data(), qsizetype(found->theme.size())));
}

QIcon iconOf(const std::string& name) {
    if (!name.starts_with('~')) return isFile(name) ? QIcon(qs(name)) : namedIcon(name);
    const std::string shipped = name.substr(1);
    const std::string beside = (std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / shipped).string();
    for (const std::string& file : {beside, shipped})
        if (isFile(file)) return QIcon(qs(file));
    return namedIcon(name);
}

}  // namespace desktop
