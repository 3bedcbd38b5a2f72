// The port's dialogs: message boxes, files and folders, dates, colours,
// printers, popup menus and the clipboard, each shown on the GUI thread
// over the calling thread's window.

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>

#include "desktop/desktop.h"
#include "desktop/gui_thread.h"
#include "desktop/qt_values.h"
#include "runtime/window/popup_icons.h"

namespace desktop {

namespace {

QMessageBox::Icon qtIcon(rt::Icon icon) {
    switch (icon) {
        case rt::Icon::Information: return QMessageBox::Information;
        case rt::Icon::Question: return QMessageBox::Question;
        case rt::Icon::Exclamation: return QMessageBox::Warning;
        case rt::Icon::Stop: return QMessageBox::Critical;
        default: return QMessageBox::NoIcon;
    }
}

// "PDF Files|*.pdf|All Files|*.*" as Qt writes it: "PDF Files (*.pdf);;All Files (*.*)".
QString qtFilter(const std::string& filter) {
    QStringList parts = qs(filter).split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
    return filters.join(";;");
}

QString startAt(const rt::FileDialog& dialog) {
    if (dialog.folder.empty()) return qs(dialog.fileName);
    return qs((std::filesystem::path(dialog.folder) / dialog.fileName).string());
}

}  // namespace

int DesktopPort::message(const rt::MessageBox& box) {
    QWidget* over = activeView(*state_);
    int answer = box.defaultButton;
    runOnGui([&] {
        QMessageBox dialog(over);
        dialog.setWindowTitle(qs(box.title));
        dialog.setText(qs(box.text).replace('|', '\n'));
        if (QIcon icon = iconOf(box.iconFile); !icon.isNull())
            dialog.setIconPixmap(icon.pixmap(32));
        else
            dialog.setIcon(qtIcon(box.icon));
        const int count = rt::buttonCount(box.buttons);
        QStringList captions = qs(box.buttons).split('|');
        std::vector<QAbstractButton*> buttons;
        for (int i = 0; i < count; ++i) buttons.push_back(dialog.addButton(captions[i], QMessageBox::ActionRole));
        if (box.defaultButton >= 1 && box.defaultButton <= count)
            dialog.setDefaultButton(static_cast<QPushButton*>(buttons[std::size_t(box.defaultButton) - 1]));
        // Esc answers the only button, or the one that cancels.
        for (int i = 0; i < count; ++i)
            if (count == 1 || rt::buttonCaption(box.buttons, i + 1) == "Cancel") dialog.setEscapeButton(buttons[std::size_t(i)]);
        dialog.exec();
        for (int i = 0; i < count; ++i)
            if (dialog.clickedButton() == buttons[std::size_t(i)]) answer = i + 1;
    });
    return answer;
}

std::optional<std::vector<std::string>> DesktopPort::chooseFiles(const rt::FileDialog& dialog) {
    QWidget* over = activeView(*state_);
    std::vector<std::string> chosen;
    runOnGui([&] {
        const auto options = QFileDialog::DontUseNativeDialog;
        QStringList files;
        if (dialog.save)
            files << QFileDialog::getSaveFileName(over, qs(dialog.title), startAt(dialog), qtFilter(dialog.filter), nullptr, options);
        else if (dialog.multiSelect)
            files = QFileDialog::getOpenFileNames(over, qs(dialog.title), startAt(dialog), qtFilter(dialog.filter), nullptr, options);
        else
            files << QFileDialog::getOpenFileName(over, qs(dialog.title), startAt(dialog), qtFilter(dialog.filter), nullptr, options);
        for (const QString& file : files)
            if (!file.isEmpty()) chosen.push_back(file.toStdString());
    });
    if (chosen.empty()) return std::nullopt;
    return chosen;
}

std::optional<std::string> DesktopPort::chooseFolder(const rt::FolderDialog& dialog) {
    QWidget* over = activeView(*state_);
    QString folder;
    runOnGui([&] {
        folder = QFileDialog::getExistingDirectory(over, qs(dialog.title), qs(dialog.folder),
                                                   QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    });
    if (folder.isEmpty()) return std::nullopt;
    return folder.toStdString();
}

std::optional<rt::Date> DesktopPort::chooseDate(const rt::CalendarDialog& dialog) {
    QWidget* over = activeView(*state_);
    std::optional<rt::Date> chosen;
    runOnGui([&] {
        QDialog calendar(over);
        calendar.setWindowTitle(qs(dialog.title));
        auto* layout = new QVBoxLayout(&calendar);
        auto* month = new QCalendarWidget;
        if (dialog.date > 0) month->setSelectedDate(QDate(rt::YEAR(dialog.date), rt::MONTH(dialog.date), rt::DAY(dialog.date)));
        layout->addWidget(month);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        layout->addWidget(buttons);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &calendar, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &calendar, &QDialog::reject);
        QObject::connect(month, &QCalendarWidget::activated, &calendar, &QDialog::accept);
        if (calendar.exec() == QDialog::Accepted) {
            const QDate d = month->selectedDate();
            chosen = rt::DATE(d.month(), d.day(), d.year());
        }
    });
    return chosen;
}

std::optional<rt::Colour> DesktopPort::chooseColour(const rt::ColourDialog& dialog) {
    QWidget* over = activeView(*state_);
    std::optional<rt::Colour> chosen;
    runOnGui([&] {
        QColor start = qtColour(dialog.colour);
        if (!start.isValid()) start = Qt::white;
        QColor colour = QColorDialog::getColor(start, over, qs(dialog.title), QColorDialog::DontUseNativeDialog);
        if (colour.isValid()) chosen = rt::rgb(colour.red(), colour.green(), colour.blue());
    });
    return chosen;
}

// The printer offered is selected when the system knows it. A confirmed
// "print to file" is no print queue: printing then keeps PDF copies.
std::optional<std::string> DesktopPort::printerSetup(const rt::PrinterDialog& dialog) {
    QWidget* over = activeView(*state_);
    std::optional<std::string> chosen;
    runOnGui([&] {
        QPrinter printer;
        if (!dialog.printer.empty()) printer.setPrinterName(qs(dialog.printer));
        QPrintDialog choose(&printer, over);
        choose.setWindowTitle(qs(dialog.title));
        if (choose.exec() != QDialog::Accepted) return;
        chosen = printer.outputFormat() == QPrinter::PdfFormat ? std::string() : printer.printerName().toStdString();
    });
    return chosen;
}

int DesktopPort::popup(const rt::PopupMenu& menu) {
    QWidget* over = activeView(*state_);
    int chosen = 0;
    runOnGui([&] {
        QMenu items(over);
        std::vector<QAction*> actions;
        const std::vector<std::string> icons = rt::popupIcons(menu.items);
        const std::vector<rt::PopupItem> entries = rt::popupItems(menu.items);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const rt::PopupItem& item = entries[i];
            if (item.separator) {
                items.addSeparator();
                continue;
            }
            QAction* action = items.addAction(iconOf(icons[i]), qs(item.text));
            action->setEnabled(!item.disabled);
            action->setCheckable(item.checked);
            action->setChecked(item.checked);
            actions.push_back(action);
        }
        QAction* picked = items.exec(QCursor::pos());
        for (std::size_t i = 0; i < actions.size(); ++i)
            if (actions[i] == picked) chosen = int(i) + 1;
    });
    return chosen;
}

void DesktopPort::beep(rt::Icon) {
    runOnGui([] { QApplication::beep(); });
}

std::string DesktopPort::clipboard() {
    std::string text;
    runOnGui([&] { text = QApplication::clipboard()->text().toStdString(); });
    return text;
}

void DesktopPort::setClipboard(std::string text) {
    runOnGui([&] { QApplication::clipboard()->setText(qs(text)); });
}

}  // namespace desktop
