#pragma once

// A main window on a temporary program folder, optionally pointed at a volantix-sim answering
// from fixtures written by the test. Header-only test support.

#include "RecordingPrompt.h"
#include "StationFixture.h"
#include "app/MainWindow.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

namespace volantix::test {

struct App {
    std::shared_ptr<RecordingPrompt> prompt = std::make_shared<RecordingPrompt>();
    std::unique_ptr<MainWindow> window;

    explicit App(const QString& home) {
        StartOptions options;
        options.programFolder = home;
        options.prompt = prompt;
        options.checkVersion = false;
        options.secretService = isolatedSecretService();
        window = std::make_unique<MainWindow>(options);
    }
    // Tests share one throw-away keyring: each test process keeps its secrets apart.
    static QString isolatedSecretService() {
        static const QString service =
            QStringLiteral("VolantixTest-%1").arg(QCoreApplication::applicationPid());
        return service;
    }
    // Started with options of the test's own; their prompt must be a RecordingPrompt.
    explicit App(StartOptions options)
        : prompt(std::static_pointer_cast<RecordingPrompt>(options.prompt)),
          window(std::make_unique<MainWindow>(options)) {}
    template <typename T> T* find(const QString& name) const {
        T* widget = window->findChild<T*>(name);
        if (!widget)
            qWarning("no widget named %s", qPrintable(name));
        return widget;
    }
    template <typename T> T* find(const char* name) const {
        return find<T>(QString::fromLatin1(name));
    }
    QLineEdit* sheetBox(int i) const { return find<QLineEdit>(QStringLiteral("Text7[%1]").arg(i)); }

    void importStation(const QString& station) {
        find<QLineEdit>("Text6[2]")->setText(station);
        QTest::mouseClick(find<QPushButton>("Command1"), Qt::LeftButton);
    }
    // Clicks a row of a report list on its given column, as a person would.
    static void clickRow(QTreeView* list, int row, int column = 2, bool twice = false) {
        const QModelIndex index = list->model()->index(row, column);
        QVERIFY(index.isValid());
        const QPoint at = list->visualRect(index).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        if (twice) // a widget's double-click arrives after the first press and release
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    static int rowCount(const QTreeView* list) { return list->model()->rowCount(); }
    static Qt::CheckState checkState(const QTreeView* list, int row) {
        return list->model()->index(row, 0).data(Qt::CheckStateRole).value<Qt::CheckState>();
    }
    static void setCheckState(QTreeView* list, int row, Qt::CheckState state) {
        list->model()->setData(list->model()->index(row, 0), state, Qt::CheckStateRole);
    }
    static bool isRowSelected(const QTreeView* list, int row) {
        return list->selectionModel()->isRowSelected(row, {});
    }
    static void setRowSelected(QTreeView* list, int row, bool selected) {
        list->selectionModel()->select(
            list->model()->index(row, 0),
            (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                QItemSelectionModel::Rows);
    }
    // The rows of a report list as shown: key, then columns 1 to the last, joined by "|".
    QStringList rows(const char* list) const {
        QStringList texts;
        const QAbstractItemModel* model = find<QTreeView>(list)->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList columns;
            for (int c = 1; c < model->columnCount(); ++c)
                columns.append(model->index(r, c).data().toString());
            texts.append(model->index(r, 0).data(Qt::UserRole).toString() + u'|' +
                         columns.join(u'|'));
        }
        return texts;
    }
    QStringList messages() const {
        QStringList texts;
        for (const auto& shown : prompt->shown)
            texts.append(shown.text);
        return texts;
    }
};

} // namespace volantix::test
