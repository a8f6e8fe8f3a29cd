// A list bound once to a ModelRelay shows whichever model the relay is pointed at: its rows, its
// sorting, its edits, its rows coming and going; never the one it showed before.
#include "ui/common/ModelRelay.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

#include <memory>

using namespace volantix;

namespace {

// Rows of a name and a weight, the weight sortable as a number; the first column checkable.
std::unique_ptr<QStandardItemModel> people(const QList<std::pair<QString, int>>& rows) {
    // Each row holds a checkable name item and a weight stored as an int in the display role,
    // which makes sorting by weight numeric (90 before 82 before 70).
    auto model = std::make_unique<QStandardItemModel>(0, 2);
    model->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Weight")});
    for (const auto& [name, weight] : rows) {
        auto* first = new QStandardItem(name);
        first->setCheckable(true);
        first->setCheckState(Qt::Unchecked);
        auto* second = new QStandardItem;
        second->setData(weight, Qt::DisplayRole);
        model->appendRow({first, second});
    }
    return model;
}

// Reads through the view's own model, the relay, so it reports what the list shows rather than
// what the source model holds.
QStringList shown(const QTreeView& view) {
    QStringList names;
    for (int r = 0; r < view.model()->rowCount(); ++r)
        names << view.model()->index(r, 0).data().toString();
    return names;
}

} // namespace

class TestModelRelay : public QObject {
    Q_OBJECT
private slots:
    void showsTheModelItIsPointedAtOnly();
    void sortKeepsCurrentAndSelectedRows();
    void editsAndCheckMarksReachTheModelShown();
    void followsRowsAndColumnsComingAndGoing();
};

void TestModelRelay::showsTheModelItIsPointedAtOnly() {
    const auto first = people({{"Ana", 70}, {"Ben", 82}});
    const auto second = people({{"Cruz", 64}, {"Dora", 90}, {"Eva", 58}});
    ModelRelay relay;
    relay.setSource(first.get());
    QTreeView view;
    view.setModel(&relay);
    // A width set before the switch is checked afterwards to show that pointing the relay at
    // another model keeps the header layout.
    view.header()->resizeSection(0, 123);
    QCOMPARE(shown(view), (QStringList{"Ana", "Ben"}));
    QCOMPARE(relay.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Weight"));

    // Ben becomes current so that the switch can be seen to clear it.
    view.setCurrentIndex(relay.index(1, 0));
    relay.setSource(second.get());
    QCOMPARE(shown(view), (QStringList{"Cruz", "Dora", "Eva"}));
    // The relay answers with the new model's cells at once; row 2 column 1 is Eva's 58.
    QCOMPARE(relay.index(2, 1).data().toInt(), 58);
    // Nothing of the last rows is left selected, and the columns keep their widths.
    QVERIFY(!view.currentIndex().isValid());
    QCOMPARE(view.header()->sectionSize(0), 123);

    // The model shown before no longer reaches the list.
    QSignalSpy changed(&relay, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(&relay, &QAbstractItemModel::rowsInserted);
    // Changing the text and appending a row in the old model must reach neither spy.
    first->item(0, 0)->setText(QStringLiteral("Anna"));
    first->appendRow(new QStandardItem(QStringLiteral("Fe")));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(inserted.count(), 0);
    second->item(0, 0)->setText(QStringLiteral("Cruz Lima"));
    // A single edit in the model now shown gives exactly one dataChanged, and its index belongs to
    // the relay rather than the source model.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.front().at(0).value<QModelIndex>().model(), &relay);
    QCOMPARE(shown(view).front(), QStringLiteral("Cruz Lima"));
}

void TestModelRelay::sortKeepsCurrentAndSelectedRows() {
    const auto model = people({{"Ana", 70}, {"Ben", 82}, {"Cruz", 64}, {"Dora", 90}});
    ModelRelay relay;
    relay.setSource(model.get());
    QTreeView view;
    view.setModel(&relay);
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.setCurrentIndex(relay.index(1, 0)); // Ben
    // Ben is current while Cruz is additionally selected, giving two separate marks for the sort
    // to carry along.
    view.selectionModel()->select(relay.index(2, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows); // Cruz

    view.setSortingEnabled(true);
    // Descending by weight gives Dora 90, Ben 82, Ana 70, Cruz 64.
    view.sortByColumn(1, Qt::DescendingOrder);
    // The model shown is sorted, and the list's marks stay with their people.
    QCOMPARE(model->item(0, 0)->text(), QStringLiteral("Dora"));
    QCOMPARE(shown(view), (QStringList{"Dora", "Ben", "Ana", "Cruz"}));
    QCOMPARE(view.currentIndex().data().toString(), QStringLiteral("Ben"));
    const QModelIndexList selected = view.selectionModel()->selectedRows();
    QStringList selectedNames;
    for (const QModelIndex& index : selected)
        selectedNames << index.data().toString();
    selectedNames.sort();
    // Sorting the names makes the check independent of the order selectedRows returns them in.
    QCOMPARE(selectedNames, (QStringList{"Ben", "Cruz"}));
}

void TestModelRelay::editsAndCheckMarksReachTheModelShown() {
    const auto model = people({{"Ana", 70}, {"Ben", 82}});
    // Ben's weight is locked so the relay's flags can be seen to copy the source item's flags.
    model->item(1, 1)->setEditable(false);
    ModelRelay relay;
    relay.setSource(model.get());
    QTreeView view;
    view.setModel(&relay);

    // The edit is made through the relay and lands in the source model's display data as 75.
    QVERIFY(relay.setData(relay.index(0, 1), 75, Qt::EditRole));
    QCOMPARE(model->item(0, 1)->data(Qt::DisplayRole).toInt(), 75);
    // Check marks written through the relay reach the source item and read back through the relay.
    QVERIFY(relay.setData(relay.index(1, 0), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(model->item(1, 0)->checkState(), Qt::Checked);
    QCOMPARE(relay.index(1, 0).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    QVERIFY(relay.flags(relay.index(0, 0)) & Qt::ItemIsUserCheckable);
    QVERIFY(!(relay.flags(relay.index(1, 1)) & Qt::ItemIsEditable));
}

void TestModelRelay::followsRowsAndColumnsComingAndGoing() {
    auto model = people({{"Ana", 70}, {"Ben", 82}});
    ModelRelay relay;
    relay.setSource(model.get());
    QTreeView view;
    view.setModel(&relay);

    // A row inserted at 1 shows in the list between Ana and Ben.
    model->insertRow(1, {new QStandardItem(QStringLiteral("Abe")), new QStandardItem});
    QCOMPARE(shown(view), (QStringList{"Ana", "Abe", "Ben"}));
    model->removeRow(0);
    QCOMPARE(shown(view), (QStringList{"Abe", "Ben"}));
    // Each row gets one item of the new third column, and the relay's column count follows it to
    // 3.
    model->insertColumn(2, {new QStandardItem(QStringLiteral("PTY")), new QStandardItem});
    QCOMPARE(relay.columnCount(), 3);
    QCOMPARE(relay.index(0, 2).data().toString(), QStringLiteral("PTY"));
    model->removeColumn(2);
    // Once the column is removed again, the view's header is back to two sections.
    QCOMPARE(view.header()->count(), 2);

    // A model that goes leaves an empty list, not one pointing at it.
    model.reset();
    QCOMPARE(relay.rowCount(), 0);
    QCOMPARE(view.model()->rowCount(), 0);
    QCOMPARE(view.header()->count(), 0);
}

QTEST_MAIN(TestModelRelay)
#include "tst_modelrelay.moc"
