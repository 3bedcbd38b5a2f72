// The window that lists the procedures by group; each one chosen runs on a
// thread of its own, its windows drawn by the port.

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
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
        auto* tree = new QTreeWidget;
        tree->setHeaderLabels({"Window", "Procedure", "What it does"});
        tree->setRootIsDecorated(true);
        QTreeWidgetItem* group = nullptr;
        for (const LauncherItem& item : items) {
            if (!group || group->text(0).toStdString() != item.group) {
                group = new QTreeWidgetItem(tree, {QString::fromStdString(item.group)});
                group->setFlags(Qt::ItemIsEnabled);
                group->setExpanded(true);
            }
            auto* row = new QTreeWidgetItem(group, {QString::fromStdString(item.title.empty() ? item.name : item.title),
                                                    QString::fromStdString(item.name),
                                                    QString::fromStdString(item.what)});
            row->setData(0, Qt::UserRole, QString::fromStdString(item.name));
        }
        if (QTreeWidgetItem* first = tree->topLevelItem(0); first && first->childCount())
            tree->setCurrentItem(first->child(0));
        for (int column = 0; column < 2; ++column) tree->resizeColumnToContents(column);
        auto* open = new QPushButton("&Open");
        open->setDefault(true);
        layout->addWidget(new QLabel("Choose a window:"));
        layout->addWidget(tree);
        layout->addWidget(open);
        auto start = [this, tree] {
            if (QTreeWidgetItem* row = tree->currentItem(); row && row->parent())
                start_(row->data(0, Qt::UserRole).toString().toStdString());
        };
        QObject::connect(tree, &QTreeWidget::itemActivated, this, start);
        QObject::connect(open, &QPushButton::clicked, this, start);
        resize(760, 520);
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
