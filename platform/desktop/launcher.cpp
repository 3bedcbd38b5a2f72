// The small window that lists the procedures; each one chosen runs on a
// thread of its own, its windows drawn by the port.

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <atomic>
#include <thread>

#include "desktop/desktop.h"

namespace desktop {

namespace {

class Launcher final : public QWidget {
public:
    Launcher(const std::string& title, const std::vector<LauncherItem>& items,
             const std::function<void(const std::string&)>& run)
        : run_(run) {
        setWindowTitle(QString::fromStdString(title));
        auto* layout = new QVBoxLayout(this);
        auto* list = new QListWidget;
        for (const LauncherItem& item : items) {
            auto* row = new QListWidgetItem(QString::fromStdString(item.name + "  " + item.what), list);
            row->setData(Qt::UserRole, QString::fromStdString(item.name));
        }
        list->setCurrentRow(0);
        auto* open = new QPushButton("&Open");
        open->setDefault(true);
        layout->addWidget(new QLabel("Choose a procedure:"));
        layout->addWidget(list);
        layout->addWidget(open);
        auto start = [this, list] {
            if (QListWidgetItem* row = list->currentItem()) start_(row->data(Qt::UserRole).toString().toStdString());
        };
        QObject::connect(list, &QListWidget::itemActivated, this, start);
        QObject::connect(open, &QPushButton::clicked, this, start);
        resize(480, 360);
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        if (running_ > 0) {
            event->ignore();
            QMessageBox::information(this, windowTitle(), "Close the open windows first.");
            return;
        }
        QApplication::quit();
    }

private:
    void start_(const std::string& name) {
        ++running_;
        std::thread([this, name] {
            run_(name);
            --running_;
        }).detach();
    }

    std::function<void(const std::string&)> run_;
    std::atomic<int> running_{0};
};

}  // namespace

void runLauncher(const std::string& title, const std::vector<LauncherItem>& items,
                 const std::function<void(const std::string& name)>& run) {
    Launcher launcher(title, items, run);
    launcher.show();
    QApplication::exec();
}

}  // namespace desktop
