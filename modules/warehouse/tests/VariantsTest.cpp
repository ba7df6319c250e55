// Price variants: the chooser of the variants that apply to one article.
#include "warehouse/tables/CDlgVariantiArticolo.h"

#include "RefTableFixture.h"
#include "controls/CDorvoListCtrl.h"

#include <QLineEdit>
#include <QTest>

namespace {

class Variants : public RefTableFixture {
protected:
    // Article A of category C with its own variant; B of C too; general variants of C, of D and
    // of every category.
    void Fixture() {
        sql("INSERT INTO CATEGORIA (ID, DESCRIZIONE) VALUES ('C''1', 'Pizze')");
        sql("INSERT INTO CATEGORIA (ID, DESCRIZIONE) VALUES ('D', 'Bibite')");
        sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_CATEGORIA) VALUES ('A''1', 'Margherita', 'C''1')");
        sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_CATEGORIA) VALUES ('B', 'Marinara', 'C''1')");
        const char* variants[] = {
            "1, 'A''1', 'Doppia mozzarella', '1.5', NULL",
            "2, 'B', 'Senza aglio', '0', NULL",
            "3, NULL, 'Bufala', '2.125', 'C''1'",
            "4, NULL, 'Ghiaccio', '0', 'D'",
            "5, NULL, 'Asporto', '0.5', NULL",
        };
        for (const char* v : variants)
            sql(QStringLiteral("INSERT INTO ARTICOLO_VARIANTE (ID, ID_ARTICOLO, DESCRIZIONE, PREZZO, ID_CATEGORIA) "
                               "VALUES (%1)")
                    .arg(v));
    }
    static void clickRow(CDorvoListCtrl& list, int row, bool dbl = false) {
        const QPoint at = list.visualRect(list.model()->index(row, 1)).center();
        if (dbl)
            QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
    }
};

} // namespace

TEST_F(Variants, ChooserOffersTheArticlesCategorysAndGeneralVariantsOnceByDescription) {
    Fixture();
    sql("UPDATE CONFIGURAZIONE SET VALORE = '2' WHERE CHIAVE = 'precisione/prezzi'");
    CDlgVariantiArticolo chooser(nullptr, &db());
    chooser.SetArticolo("A'1");
    chooser.show();
    CDorvoListCtrl& list = chooser.List();
    EXPECT_EQ(column(list, 0), QStringList({"Asporto", "Bufala", "Doppia mozzarella"}));
    EXPECT_EQ(column(list, 1), QStringList({"0.50", "2.13", "1.50"}));
    EXPECT_EQ(qobject_cast<QLineEdit*>(CDialogItem::Find(&chooser, CDlgVariantiArticolo::IDC_VARIANTI_DESCRIZIONE))->text(),
              QString("Margherita"));
    EXPECT_EQ(list.font().pixelSize(), 24);
    EXPECT_TRUE(list.font().bold());

    // A click ticks, a second one unticks; a double click ticks once.
    clickRow(list, 0);
    clickRow(list, 0);
    clickRow(list, 2, true);
    clickRow(list, 1);
    EXPECT_EQ(list.GetCheck(0), 0);
    EXPECT_EQ(list.GetCheck(1), 1);
    EXPECT_EQ(list.GetCheck(2), 1);
    click(&chooser, IDOK);
    EXPECT_EQ(chooser.GetVarianti(), QList<DWORD>({3, 1}));
    EXPECT_EQ(m_boxes.Count(), 0);
}

TEST_F(Variants, ChooserWithNothingTickedGivesNoVariant) {
    Fixture();
    CDlgVariantiArticolo chooser(nullptr, &db());
    chooser.SetArticolo("B");
    chooser.show();
    EXPECT_EQ(column(chooser.List(), 0), QStringList({"Asporto", "Bufala", "Senza aglio"}));
    click(&chooser, IDOK);
    EXPECT_TRUE(chooser.GetVarianti().isEmpty());
    EXPECT_FALSE(chooser.isVisible());
}
