/*
 * Compares the framework's grid cells with the kit cells of the same kind by giving both the same
 * values and reading the display text each produces. No window is shown: the helper asks the
 * delegate directly.
 */
#include "controls/CExtGridCellNumber.h"
#include "controls/CExtGridCellPercentage.h"
#include "framework/lists/CDorvoExtGridCellNumber.h"
#include "framework/lists/CDorvoExtGridCellPercentage.h"

#include <QStandardItemModel>
#include <QTableView>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A table whose column 0 shows through the cell; the text the cell gives each row.
QStringList shown(QAbstractItemDelegate* cell, const QList<QVariant>& values) {
    QStandardItemModel model(values.size(), 1);
    QTableView view;
    // A fixed locale keeps the separators independent of the machine.
    view.setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    view.setModel(&model);
    // The view does not own the delegate; the caller's cell outlives it.
    view.setItemDelegateForColumn(0, cell);
    QStringList texts;
    for (int row = 0; row < values.size(); ++row) {
        model.setData(model.index(row, 0), values.at(row));
        auto* delegate = static_cast<QStyledItemDelegate*>(view.itemDelegateForIndex(model.index(row, 0)));
        texts << delegate->displayText(model.data(model.index(row, 0)), view.locale());
    }
    return texts;
}

} // namespace

TEST(GridCellTest, TheNumberCellShowsNoThousandsGrouping) {
    CDorvoExtGridCellNumber cell;
    CExtGridCellNumber kit;
    // Numbers given as text keep their decimals, so "-9876543.210" retains its final zero; text
    // that is no number shows as blank.
    const QList<QVariant> values = {1234567.5, QString("1234567.5"), QString("-9876543.210"), 12, QString(),
                                    QString("abc")};
    EXPECT_EQ(shown(&cell, values), QStringList({"1234567,5", "1234567,5", "-9876543,210", "12", "", ""}));
    // The kit's own number cell groups in the Italian way: the override is what removes it.
    EXPECT_EQ(shown(&kit, values),
              QStringList({"1.234.567,5", "1.234.567,5", "-9.876.543,210", "12", "", ""}));
    // The runtime class must create this very class, not its base; the caller owns the object.
    std::unique_ptr<CObject> made(RUNTIME_CLASS(CDorvoExtGridCellNumber)->CreateObject());
    EXPECT_NE(dynamic_cast<CDorvoExtGridCellNumber*>(made.get()), nullptr);
}

TEST(GridCellTest, ThePercentageCellShowsTheStoredNumber) {
    CDorvoExtGridCellPercentage cell;
    CExtGridCellPercentage kit;
    // 0.25 tells the cells apart: the framework's shows "0,25", the kit's multiplies by 100 and
    // shows "25,00".
    const QList<QVariant> values = {25, 0.25, QString("22.50"), QString("0.25"), QVariant()};
    EXPECT_EQ(shown(&cell, values), QStringList({"25", "0,25", "22,50", "0,25", ""}));
    // The kit's cell takes the number for a fraction.
    EXPECT_EQ(shown(&kit, values), QStringList({"2.500", "25,00", "2.250,00", "25,00", ""}));
    // A null variant is refused; a real one is accepted and left unscaled.
    EXPECT_FALSE(cell.OnTextGetPrepareVariant(nullptr));
    QVariant v(0.25);
    EXPECT_TRUE(cell.OnTextGetPrepareVariant(&v));
    EXPECT_EQ(v, QVariant(0.25));
}
