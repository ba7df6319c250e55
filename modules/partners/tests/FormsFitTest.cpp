// The partner tables' forms fit their screen as every window does: the payment conditions'
// instalments show five rows (also once generated), the postal zone form shows its whole title.
#include "partners/tables/CDlgFormulaPagamento.h"
#include "partners/tables/CDlgZonaPostale.h"

#include "CommercialFixture.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "platform/testing/HangLimit.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using FormsFit = CommercialFixture;

QRect available() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

} // namespace

TEST_F(FormsFit, TheInstalmentsShowFiveRowsAndTheirTitles) {
    CDlgFormulaPagamento form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, kHangLimitMs));
    CDorvoListEditableCtrl& list = *form.m_List;
    const int row = list.GetRowHeight();
    EXPECT_GE(list.viewport()->height(), 5 * row) << list.viewport()->height();
    EXPECT_TRUE(available().contains(form.frameGeometry()));

    form.m_editNumeroRate->setText("7");
    form.m_btnGenera->click();
    QApplication::processEvents();
    ASSERT_EQ(list.GetItemCount(), 7);
    EXPECT_GE(list.viewport()->height(), 5 * row);
    QHeaderView* header = list.horizontalHeader();
    for (int c = 0; c < header->count(); ++c) {
        const QString title = list.model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_LE(header->fontMetrics().horizontalAdvance(title), header->sectionSize(c))
            << title.toStdString();
    }
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

TEST_F(FormsFit, ThePostalZoneFormShowsItsWholeTitle) {
    CDlgZonaPostale form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, kHangLimitMs));
    EXPECT_EQ(form.windowTitle(), "Inserisci zona postale/comune");
    // The title bar shows the title beside the window's icon and its buttons (about 100 px).
    EXPECT_GE(form.frameGeometry().width(),
              QFontMetrics(QApplication::font()).horizontalAdvance(form.windowTitle()) + 100)
        << form.frameGeometry().width();
    EXPECT_TRUE(available().contains(form.frameGeometry()));
}
