// The flight and passenger lists' models: what each role gives, how rows sort, marks that travel.
#include "models/FlightListModel.h"
#include "models/PassengerListModel.h"

#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QTest>

using namespace volantix;

namespace {

// Builds a row whose second field is "REC" plus the key and whose fourth is always "A", so test
// rows differ only by key, name, bag count and weight.
PassengerRow passenger(const char* key, const char* name, qint64 bags, qint64 weight) {
    return {QString::fromLatin1(key),
            QStringLiteral("REC") + QLatin1String(key),
            QString::fromLatin1(name),
            QStringLiteral("A"),
            bags,
            weight};
}

// Reads each row's key from column 0 under UserRole, which lists the rows in their current display
// order for comparison after a sort.
QStringList keys(const QAbstractItemModel& model) {
    QStringList list;
    for (int r = 0; r < model.rowCount(); ++r)
        list.append(model.index(r, 0).data(Qt::UserRole).toString());
    return list;
}

} // namespace

class TestModels : public QObject {
    Q_OBJECT
private slots:
    void flightRowsShowTheirColumns();
    void passengerWeightShowsPaddedAndSortsAsANumber();
    void sortIsStableAndMarksTravel();
    void checkMarksAreData();
    void resetForgetsMarks();
};

// Column 0 is a checkbox column that shows no text and carries the row key under UserRole. The
// other five columns show the flight fields.
void TestModels::flightRowsShowTheirColumns() {
    FlightListModel model;
    model.setRows({{"Key1", "PTY", "DAV", "301", "06:45", "HP-1501"}});
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.columnCount(), 6);
    QStringList shown, headings;
    for (int c = 0; c < model.columnCount(); ++c) {
        shown.append(model.index(0, c).data().toString());
        headings.append(model.headerData(c, Qt::Horizontal).toString());
    }
    QCOMPARE(shown, (QStringList{"", "PTY", "DAV", "301", "06:45", "HP-1501"}));
    QCOMPARE(headings, (QStringList{"", "Departure", "Arrival", "Flight #", "Time", "Aircraft"}));
    QCOMPARE(model.index(0, 0).data(Qt::UserRole).toString(), QStringLiteral("Key1"));
    QCOMPARE(model.index(0, 0).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
    // CheckStateRole is invalid outside column 0, so no other cell has a check state.
    QVERIFY(!model.index(0, 3).data(Qt::CheckStateRole).isValid());
    QCOMPARE(model.index(0, 3).data(Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignCenter);
    QVERIFY(model.flags(model.index(0, 0)) & Qt::ItemIsUserCheckable);
    QVERIFY(!(model.flags(model.index(0, 1)) & Qt::ItemIsUserCheckable));
}

void TestModels::passengerWeightShowsPaddedAndSortsAsANumber() {
    PassengerListModel model;
    model.setRows({passenger("Key1", "A", 1, 7), passenger("Key2", "B", 10, 145),
                   passenger("Key3", "C", 2, 23), passenger("Key4", "D", 3, 1145)});
    // A weight of 7 is padded with two spaces to three characters. Row 3 still holds 145 because
    // setRows keeps the given order until a sort.
    QCOMPARE(model.index(0, PassengerListModel::Weight).data().toString(), QStringLiteral("  7"));
    QCOMPARE(model.index(3, PassengerListModel::Weight).data().toString(), QStringLiteral("145"));
    QCOMPARE(model.index(1, PassengerListModel::Bags).data().toString(), QStringLiteral("10"));
    QCOMPARE(model.index(0, PassengerListModel::Weight)
                 .data(Qt::TextAlignmentRole)
                 .value<Qt::Alignment>(),
             Qt::AlignRight | Qt::AlignVCenter);
    // Heaviest first: the number decides, not the three characters shown.
    model.sort(PassengerListModel::Weight, Qt::DescendingOrder);
    // Weights 7, 145, 23 and 1145 sort descending by value to 1145 (Key4), 145 (Key2), 23 (Key3),
    // 7 (Key1).
    QCOMPARE(keys(model), (QStringList{"Key4", "Key2", "Key3", "Key1"}));
    // Ten bags are more than two.
    model.sort(PassengerListModel::Bags, Qt::AscendingOrder);
    // Bag counts 1, 10, 2 and 3 sort by value to 1, 2, 3, 10. Compared as text, "10" would come
    // before "2".
    QCOMPARE(keys(model), (QStringList{"Key1", "Key3", "Key4", "Key2"}));
    // The names A to D were given as last names, so a descending sort gives D, C, B, A.
    model.sort(PassengerListModel::LastName, Qt::DescendingOrder);
    QCOMPARE(keys(model), (QStringList{"Key4", "Key3", "Key2", "Key1"}));
}

// A sort must emit exactly one layoutChanged, keep persistent indexes on their rows and carry
// check marks with the rows they belong to.
void TestModels::sortIsStableAndMarksTravel() {
    FlightListModel model;
    model.setRows({{"Key1", "PTY", "DAV", "301", "09:00", "A"},
                   {"Key2", "PTY", "BOC", "303", "06:45", "B"},
                   {"Key3", "PTY", "ONX", "305", "09:00", "C"},
                   {"Key4", "PTY", "CHX", "307", "06:45", "D"}});
    // Marks Key3, and held points at its flight number cell, which shows 305.
    model.setChecked(2, true);
    const QPersistentModelIndex held(model.index(2, 3));
    QSignalSpy layout(&model, &QAbstractItemModel::layoutChanged);
    model.sort(FlightListModel::Time, Qt::AscendingOrder);
    QCOMPARE(layout.count(), 1);
    // Equal times keep their order, ascending and descending alike.
    QCOMPARE(keys(model), (QStringList{"Key2", "Key4", "Key1", "Key3"}));
    QVERIFY(model.isChecked(3));
    QCOMPARE(held.row(), 3);
    QCOMPARE(held.data().toString(), QStringLiteral("305"));
    model.sort(FlightListModel::Time, Qt::DescendingOrder);
    // The descending sort puts the 09:00 pair first, still as Key1 then Key3 rather than reversed,
    // so Key3 moves to row 1.
    QCOMPARE(keys(model), (QStringList{"Key1", "Key3", "Key2", "Key4"}));
    QVERIFY(model.isChecked(1));
}

void TestModels::checkMarksAreData() {
    PassengerListModel model;
    model.setRows({passenger("Key1", "A", 1, 7), passenger("Key2", "B", 1, 9)});
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Checking through setData on column 0 returns true and emits exactly one dataChanged.
    QVERIFY(model.setData(model.index(1, 0), Qt::Checked, Qt::CheckStateRole));
    QVERIFY(model.isChecked(1));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model.index(1, 0).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    // Only the first column carries the mark, and nothing else is editable.
    QVERIFY(!model.setData(model.index(0, 2), Qt::Checked, Qt::CheckStateRole));
    QVERIFY(!model.setData(model.index(0, 0), QStringLiteral("x"), Qt::EditRole));
    model.setChecked(1, true); // no change, no signal
    QCOMPARE(changed.count(), 1);
    // Clears the marks on every row at once.
    model.uncheckAll();
    QVERIFY(!model.isChecked(0) && !model.isChecked(1));
}

// setRows drops all marks, even when the same key returns at the same row, and clear leaves no
// rows.
void TestModels::resetForgetsMarks() {
    PassengerListModel model;
    model.setRows({passenger("Key1", "A", 1, 7)});
    model.setChecked(0, true);
    model.setRows({passenger("Key1", "A", 1, 7), passenger("Key2", "B", 1, 9)});
    QVERIFY(!model.isChecked(0));
    model.clear();
    QCOMPARE(model.rowCount(), 0);
}

QTEST_GUILESS_MAIN(TestModels)
#include "tst_models.moc"
