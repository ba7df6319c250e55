// Windows fit the screen: a dialog never opens larger than the available area (its contents
// scroll when they cannot shrink), a list shows five rows and takes the spare height, columns,
// read-only fields and titles show their texts whole.
#include "platform/MessageBox.h"
#include "platform/widgets/CDialog.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWindowFit.h"
#include <QApplication>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

QRect available() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// A dialog laid out in code: the caller's controls, then OK and Annulla.
class FitDialog : public CDialog {
public:
    FitDialog() {
        layout = new QVBoxLayout(this);
        form = new QFormLayout;
        layout->addLayout(form);
    }
    void addOkCancel() {
        auto* row = new QHBoxLayout;
        auto* ok = new QPushButton(QStringLiteral("OK"), this);
        auto* cancel = new QPushButton(QStringLiteral("Annulla"), this);
        CDialogItem::SetID(ok, IDOK);
        CDialogItem::SetID(cancel, IDCANCEL);
        row->addStretch();
        row->addWidget(ok);
        row->addWidget(cancel);
        layout->addLayout(row);
    }
    QVBoxLayout* layout;
    QFormLayout* form;
};

void showAndWait(QWidget& w) {
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QApplication::processEvents();
}

bool inside(const QRect& outer, const QRect& inner) {
    return outer.contains(inner);
}

} // namespace

// Contents wider and taller than the screen: the frame stays inside the available area, the
// contents scroll, and the buttons still work by their ids.
TEST(WindowFitTest, ADialogLargerThanTheScreenScrollsInsideIt) {
    const QRect area = available();
    FitDialog dialog;
    auto* row = new QHBoxLayout;
    for (int i = 0; i < 12; ++i) {
        auto* b = new QPushButton(QStringLiteral("Pulsante %1").arg(i), &dialog);
        b->setMinimumWidth(area.width() / 8);
        row->addWidget(b);
    }
    dialog.layout->addLayout(row);
    for (int i = 0; i < 40; ++i)
        dialog.form->addRow(QStringLiteral("Campo %1").arg(i), new QLineEdit(&dialog));
    dialog.addOkCancel();
    // Placed off the screen by a saved position.
    dialog.move(area.right() - 50, area.bottom() - 50);
    showAndWait(dialog);
    EXPECT_TRUE(inside(area, dialog.frameGeometry()))
        << dialog.frameGeometry().x() << "," << dialog.frameGeometry().y() << " "
        << dialog.frameGeometry().width() << "x" << dialog.frameGeometry().height();
    auto* scroll = dialog.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_GT(scroll->widget()->minimumSizeHint().width(), scroll->viewport()->width());
    auto* ok = qobject_cast<QPushButton*>(dialog.GetDlgItem(IDOK));
    ASSERT_NE(ok, nullptr);
    ok->click();
    EXPECT_EQ(dialog.result(), IDOK);
    EXPECT_FALSE(dialog.isVisible());
}

// A dialog that fits keeps its layout (no scroll area) and opens at its preferred size, and a
// size given larger than the screen is bounded by it.
TEST(WindowFitTest, ADialogThatFitsKeepsItsLayoutAndAnOversizeIsBounded) {
    FitDialog small;
    small.form->addRow(QStringLiteral("Nome"), new QLineEdit(&small));
    small.addOkCancel();
    showAndWait(small);
    EXPECT_EQ(small.findChild<QScrollArea*>(), nullptr);
    EXPECT_GE(small.width(), small.sizeHint().width());

    FitDialog big;
    big.form->addRow(QStringLiteral("Nome"), new QLineEdit(&big));
    big.addOkCancel();
    big.resize(available().width() + 300, available().height() + 300);
    showAndWait(big);
    EXPECT_TRUE(inside(available(), big.frameGeometry()));
}

// A list below many fields shows at least five rows (with its header and a horizontal scroll
// bar), and the height the window gains goes to the list.
TEST(WindowFitTest, AListInAFormShowsFiveRowsAndTakesTheSpareHeight) {
    FitDialog dialog;
    for (int i = 0; i < 8; ++i)
        dialog.form->addRow(QStringLiteral("Campo %1").arg(i), new QLineEdit(&dialog));
    QStandardItemModel model(8, 3);
    auto* list = new QTableView(&dialog);
    list->setModel(&model);
    list->setMaximumHeight(20); // as small as a cramped form made it
    dialog.layout->addWidget(list);
    dialog.layout->addStretch(); // a spacer that would take the spare height
    dialog.addOkCancel();
    showAndWait(dialog);
    const int row = list->verticalHeader()->defaultSectionSize();
    EXPECT_GE(list->viewport()->height(), 5 * row) << list->height();

    const int before = list->height();
    dialog.resize(dialog.width(), dialog.height() + 100);
    QApplication::processEvents();
    EXPECT_EQ(list->height(), before + 100);
}

// Column widths fit their title and longest value (short widths given by the window widen, a
// hidden column stays hidden, a value wider than the window is cut at the window's width);
// read-only fields show their value; the window is as wide as its title.
TEST(WindowFitTest, ColumnsFieldsAndTitleShowTheirTexts) {
    const QString title = QStringLiteral("Inserisci zona postale / comune con un titolo lungo da leggere");
    FitDialog dialog;
    dialog.setWindowTitle(title);
    QStandardItemModel model(3, 3);
    model.setHorizontalHeaderLabels(
        {QStringLiteral("N° etichetta"), QStringLiteral("Provincia"), QStringLiteral("Nascosta")});
    model.setItem(0, 1, new QStandardItem(QStringLiteral("VALLE D'AOSTA")));
    model.setItem(1, 0, new QStandardItem(QString(400, QLatin1Char('W'))));
    auto* list = new QTableView(&dialog);
    list->setModel(&model);
    list->horizontalHeader()->resizeSection(0, 20);
    list->horizontalHeader()->resizeSection(1, 20);
    list->horizontalHeader()->hideSection(2);
    dialog.layout->addWidget(list);
    auto* field = new QLineEdit(
        QStringLiteral("Ditta di prova S.r.l. - Via Giuseppe Garibaldi 123, L'Aquila"), &dialog);
    field->setReadOnly(true);
    dialog.form->addRow(QStringLiteral("Società"), field);
    dialog.addOkCancel();
    showAndWait(dialog);

    const QFontMetrics header = list->horizontalHeader()->fontMetrics();
    const QFontMetrics cells = list->fontMetrics();
    EXPECT_GE(list->columnWidth(0), header.horizontalAdvance(QStringLiteral("N° etichetta")));
    EXPECT_GE(list->columnWidth(1), cells.horizontalAdvance(QStringLiteral("VALLE D'AOSTA")));
    EXPECT_LE(list->columnWidth(0), available().width());
    EXPECT_TRUE(list->isColumnHidden(2));
    EXPECT_GE(field->width(), field->fontMetrics().horizontalAdvance(field->text()));
    EXPECT_GE(dialog.width(), QFontMetrics(QApplication::font()).horizontalAdvance(title));
    EXPECT_TRUE(inside(available(), dialog.frameGeometry()));
}

// A column is as wide as its widest value wherever that lies among many: narrow long texts
// before a wide short one, currency amounts, texts that only shaping measures (another
// script, combining marks), many values of about one width; in the list's own font.
TEST(WindowFitTest, AColumnFitsItsWidestValueAmongMany) {
    struct Case {
        const char* name;
        QStringList values;
        QString widest;
    };
    QStringList narrow, amounts, greek, marks, codes;
    for (int i = 0; i < 60; ++i) {
        narrow << QString(20 + i % 7, QLatin1Char('i'));
        amounts << QStringLiteral("€ %1,00").arg(i);
        greek << QStringLiteral("Conto %1").arg(i);
        marks << QStringLiteral("Conto %1").arg(i);
        codes << QStringLiteral("01.%1 Conto di mastro %2").arg(i, 4, 10, QLatin1Char('0')).arg(i * 7);
    }
    narrow.insert(50, QStringLiteral("MMMMMMMMMMMM"));
    amounts.insert(57, QStringLiteral("€ 1.234.567,89"));
    greek.insert(40, QStringLiteral("ΩΩΩΩΩΩΩΩΩΩΩΩΩΩΩΩ"));
    marks.insert(45, QStringLiteral("Cont") + QStringLiteral("o\u0308\u0301").repeated(12));
    const Case cases[] = {
        {"wide short after narrow long", narrow, narrow.at(50)},
        {"amounts", amounts, amounts.at(57)},
        {"another script", greek, greek.at(40)},
        {"combining marks", marks, marks.at(45)},
        {"about one width", codes, QString()},
    };
    for (const Case& c : cases) {
        FitDialog dialog;
        QStandardItemModel model(int(c.values.size()), 1);
        model.setHorizontalHeaderLabels({QStringLiteral("Valore")});
        for (int row = 0; row < c.values.size(); ++row)
            model.setItem(row, 0, new QStandardItem(c.values.at(row)));
        auto* list = new QTableView(&dialog);
        QFont font = list->font();
        font.setPointSize(font.pointSize() * 2);
        list->setFont(font);
        list->setModel(&model);
        list->horizontalHeader()->resizeSection(0, 20);
        dialog.layout->addWidget(list);
        dialog.addOkCancel();
        showAndWait(dialog);

        const QFontMetrics cells(font);
        int widest = 0;
        for (const QString& value : c.values)
            widest = std::max(widest, cells.horizontalAdvance(value));
        if (!c.widest.isEmpty()) {
            EXPECT_EQ(cells.horizontalAdvance(c.widest), widest) << c.name;
        }
        EXPECT_GE(list->columnWidth(0), std::min(widest, available().width())) << c.name;
    }
}

// A form taller than the screen scrolls up and down only: its contents keep their width
// beside the scroll bar (nothing cut across), a pane placed by hand over them scrolls with
// them, Tab visits the fields in the order it had, and OK and Annulla stay in view.
TEST(WindowFitTest, ATallFormScrollsDownWithItsPanesAndItsTabOrder) {
    FitDialog dialog;
    // Two buttons that cannot shrink make the form as wide as it wants to be.
    auto* wide = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(QStringLiteral("Largo %1").arg(i), &dialog);
        b->setFixedWidth(260);
        wide->addWidget(b);
    }
    dialog.layout->addLayout(wide);
    auto* first = new QLineEdit(&dialog);
    dialog.form->addRow(QStringLiteral("Campo 0"), first);
    // A pane no layout places, laid over the form, between the first field and the second.
    auto* pane = new QLineEdit(&dialog);
    pane->setGeometry(300, 40, 120, 22);
    QLineEdit* second = nullptr;
    for (int i = 1; i < 60; ++i) {
        auto* edit = new QLineEdit(&dialog);
        dialog.form->addRow(QStringLiteral("Campo %1").arg(i), edit);
        if (i == 1)
            second = edit;
    }
    dialog.addOkCancel();
    showAndWait(dialog);

    auto* scroll = dialog.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    QWidget* contents = scroll->widget();
    EXPECT_GE(scroll->viewport()->width(), contents->minimumSizeHint().width());
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(contents->isAncestorOf(pane));
    EXPECT_TRUE(pane->isVisible());
    EXPECT_EQ(pane->geometry().topLeft(), QPoint(300, 40));

    const auto nextByTab = [](QWidget* w) {
        do
            w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus));
        return w;
    };
    EXPECT_EQ(nextByTab(first), pane);
    EXPECT_EQ(nextByTab(pane), second);
    auto* ok = dialog.GetDlgItem(IDOK);
    ASSERT_NE(ok, nullptr);
    EXPECT_FALSE(contents->isAncestorOf(ok));
    EXPECT_TRUE(dialog.rect().contains(QRect(ok->mapTo(&dialog, QPoint(0, 0)), ok->size())));
}
