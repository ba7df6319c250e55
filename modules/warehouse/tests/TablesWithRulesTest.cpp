// What single tables add to the common pair: the VAT rate and till code, the packaging
// weight, the order states' icons, answers and checks, the units' own refresh, the credit
// cards' identity key.
#include "partners/partners/CDlgSelezionaIcona.h"
#include "warehouse/tables/CDlgCartaCredito.h"
#include "warehouse/tables/CDlgImballo.h"
#include "warehouse/tables/CDlgIva.h"
#include "warehouse/tables/CDlgListaImballi.h"
#include "warehouse/tables/CDlgListaIva.h"
#include "warehouse/tables/CDlgListaStatoOrdine.h"
#include "warehouse/tables/CDlgListaUnitaMisura.h"
#include "warehouse/tables/CDlgStatoOrdine.h"
#include "warehouse/tables/CDlgUnitaMisura.h"

#include "RefTableFixture.h"
#include "controls/CIconsListCtrl.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class SpecialTables : public RefTableFixture {};

TEST_F(SpecialTables, VatRateIsShownAtItsPrecisionAndTheTillCodeIsOneDigitOrNull) {
    // The test's own rate only (not those a new database carries).
    sql("DELETE FROM REPARTO"); // the departments bound to the rates go first
    sql("DELETE FROM IVA");
    sql("UPDATE CONFIGURAZIONE SET VALORE = '2' WHERE CHIAVE = 'precisione/iva'");
    sql("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA, CODICE_CASSA) VALUES ('R', 'RIDOTTA', '4.567', 3)");
    CDlgListaIva list(nullptr, &db());
    list.SetOperation(eOperationList);
    list.show();
    EXPECT_EQ(column(list.List(), 2), QStringList({"4.57"}));
    EXPECT_EQ(list.List().GetDisplayText(0, 2).left(4), QString("4,57"));
    EXPECT_EQ(column(list.List(), 3), QStringList({"3"}));

    // The till code: a letter or a sign is refused with a message, the form stays open (the
    // edit takes one character); cleared, it is stored NULL and the cell is empty.
    list.List().SelectItem(0, true);
    whenShown<CDlgIva>([this](CDlgIva* form) {
        EXPECT_EQ(form->Edit("ALIQUOTA")->text().left(4), QString("4,57"));
        for (const char* typed : {"A", "-"}) {
            m_boxes.Clear();
            form->Edit("CODICE_CASSA")->setText(QString::fromLatin1(typed));
            click(form, IDOK);
            EXPECT_TRUE(form->isVisible()) << typed;
            ASSERT_EQ(m_boxes.Count(), 1);
            EXPECT_TRUE(m_boxes.LastText().startsWith("ATTENZIONE!")) << m_boxes.LastText().toStdString();
        }
        form->Edit("CODICE_CASSA")->clear();
        click(form, IDOK);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(form->GetCodiceCassa(), QString());
    });
    click(&list, CDorvoListDialogCore::IDC_UPDATE);
    EXPECT_EQ(rows("SELECT CODICE_CASSA FROM IVA"), QStringList({"<null>"}));
    EXPECT_EQ(column(list.List(), 3), QStringList({""}));

    // The database refuses a rate that is no number.
    EXPECT_THROW(db().ExecuteSQL("UPDATE IVA SET ALIQUOTA = '22%'"), CDBException);
    EXPECT_EQ(rows("SELECT ALIQUOTA FROM IVA"), QStringList({"4.57"})) << "saved at the precision it shows";
}

TEST_F(SpecialTables, PackagingWeightIsTypedWithACommaAndStoredInvariant) {
    CDlgListaImballi list(nullptr, &db());
    list.SetOperation(eOperationList);
    list.show();
    whenShown<CDlgImballo>([](CDlgImballo* form) {
        form->Edit("ID")->setText("SC");
        form->Edit("DESCRIZIONE")->setText("SCATOLA");
        QLineEdit* peso = form->Edit("PESO");
        peso->setFocus();
        peso->selectAll();
        QTest::keyClicks(peso, "1,5");
        click(form, IDOK);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(form->GetId(), QString("SC"));
    });
    click(&list, CDorvoListDialogCore::IDC_NEW);
    EXPECT_EQ(rows("SELECT PESO FROM IMBALLO WHERE ID = 'SC'"), QStringList({"1.5"}));
    EXPECT_EQ(list.List().GetDisplayText(0, 2).left(3), QString("1,5"));
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

TEST_F(SpecialTables, OrderStateChecksItsFieldsInOrderAndKeepsItsIcon) {
    CDlgStatoOrdine form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.show();
    ASSERT_EQ(form.m_groups.size(), 5);
    EXPECT_FALSE(form.m_btnIcona->icon().isNull()) << "image 0 while no icon is chosen";
    EXPECT_EQ(form.GetIcona(), -1);
    const QStringList expected = {
        "ATTENZIONE!\n\nInserire un valore per il campo Descrizione",
        "ATTENZIONE!\n\nSelezionare uno stato per il campo Avanzamento ordine",
        "ATTENZIONE!\n\nSelezionare uno stato per il campo Risposta destinatario",
        "ATTENZIONE!\n\nSelezionare uno stato per il campo Invio ordine",
        "ATTENZIONE!\n\nSelezionare uno stato per il campo Accettazione mittente",
        "ATTENZIONE!\n\nSelezionare uno stato per il campo Apertura ordine",
    };
    // Each OK stops at the first unanswered check; answering it moves to the next.
    for (int step = 0; step < expected.size(); ++step) {
        m_boxes.Clear();
        click(&form, IDOK);
        EXPECT_TRUE(form.isVisible());
        ASSERT_EQ(m_boxes.Count(), 1) << step;
        EXPECT_EQ(m_boxes.LastText(), expected.at(step));
        EXPECT_EQ(m_boxes.Requests().first().type & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
        if (step == 0)
            form.Edit("NOME")->setText("EVASO");
        else
            form.m_groups.at(step - 1).last()->setChecked(true);
    }
    // An empty name stops at the first message whatever else is answered.
    form.Edit("NOME")->clear();
    m_boxes.Clear();
    click(&form, IDOK);
    EXPECT_EQ(m_boxes.LastText(), expected.first());
    form.Edit("NOME")->setText("EVASO");
    m_boxes.Clear();
    click(&form, IDOK);
    EXPECT_FALSE(form.isVisible()) << m_boxes.LastText().toStdString();
    // Saved without a chosen icon: -1; the answers by their place in each group.
    EXPECT_EQ(rows("SELECT NOME, ICONA, O_STATO_AVANZAMENTO, O_RISPOSTA_DESTINATARIO, O_INVIO, "
                   "O_ACCETTAZIONE_RICHIEDENTE, O_APERTO_CHIUSO FROM STATO_ORDINE"),
              QStringList({"EVASO|-1|2|3|1|1|1"}));
    const long id = form.GetId();
    EXPECT_GT(id, 0);

    // Modify: the icon chosen from the picker is stored.
    CDlgStatoOrdine modify(nullptr, &db());
    modify.SetOperation(eOperationModify);
    modify.SetId(id);
    modify.show();
    EXPECT_TRUE(modify.m_groups.at(0).at(2)->isChecked());
    whenShown<CDlgSelezionaIcona>([](CDlgSelezionaIcona* picker) {
        ASSERT_GE(picker->GetIconsList()->count(), 4) << "the state icons";
        picker->GetIconsList()->setCurrentRow(3);
        click(picker, IDOK);
    });
    modify.m_btnIcona->click();
    EXPECT_EQ(modify.GetIcona(), 3);
    click(&modify, IDOK);
    EXPECT_FALSE(modify.isVisible()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows("SELECT ICONA FROM STATO_ORDINE"), QStringList({"3"}));
}

// The list shows each answer's text; a code outside the table shows an empty cell; the row
// carries its icon.
TEST_F(SpecialTables, OrderStateListShowsTheAnswersTexts) {
    sql("INSERT INTO STATO_ORDINE (ID, NOME, ICONA, O_INVIO, O_RISPOSTA_DESTINATARIO, "
        "O_ACCETTAZIONE_RICHIEDENTE, "
        "O_STATO_AVANZAMENTO, O_APERTO_CHIUSO) VALUES (1, 'A', 4, 0, 3, 1, 1, 0)");
    sql("INSERT INTO STATO_ORDINE (ID, NOME, ICONA, O_INVIO, O_RISPOSTA_DESTINATARIO, "
        "O_ACCETTAZIONE_RICHIEDENTE, "
        "O_STATO_AVANZAMENTO, O_APERTO_CHIUSO) VALUES (2, 'B', -1, 2, 4, -1, 3, 2)");
    CDlgListaStatoOrdine list(nullptr, &db());
    list.SetOperation(eOperationList);
    list.show();
    QStringList shown;
    for (int row = 0; row < 2; ++row) {
        QStringList cells;
        for (int c = 0; c < 6; ++c)
            cells << list.List().GetItemText(row, c);
        shown << cells.join('|');
    }
    EXPECT_EQ(shown, QStringList({"A|Parzialmente evaso|Chiuso|Non Inviato|Accettato|Rifiutato", "B|||||"}));
    EXPECT_EQ(list.List().GetItemImage(0, 0), 4);
    CDorvoListColumnInfo info;
    list.List().GetColumn(5, info);
    EXPECT_EQ(info.m_title, QString("Risposta destinatario"));
}

// Units refresh their own way: a new unit on top with no sort mark, a modified one rewritten
// in place without reading it again.
TEST_F(SpecialTables, UnitsRefreshTheirOwnRows) {
    sql("DELETE FROM UNITA_MISURA WHERE ID <> 'KG'"); // the list holds the unit made here and one other
    sql("UPDATE OR INSERT INTO UNITA_MISURA (ID, DESCRIZIONE) VALUES ('KG', 'CHILOGRAMMI')");
    CDlgListaUnitaMisura list(nullptr, &db());
    list.SetOperation(eOperationList);
    list.show();
    EXPECT_EQ(list.List().GetSortedColumn(), 1);
    whenShown<CDlgUnitaMisura>([](CDlgUnitaMisura* form) {
        form->Edit("ID")->setText("PZ");
        form->Edit("DESCRIZIONE")->setText("PEZZI");
        click(form, IDOK);
    });
    click(&list, CDorvoListDialogCore::IDC_NEW);
    EXPECT_EQ(column(list.List(), 0), QStringList({"PZ", "KG"}));
    EXPECT_EQ(list.List().GetSortedColumn(), -1);
    EXPECT_TRUE(list.List().IsItemSelected(0));
    // Annulla on a modify still selects the row again.
    list.List().UnselectAllItems();
    list.List().SelectItem(1, true);
    whenShown<CDlgUnitaMisura>([this](CDlgUnitaMisura* form) {
        EXPECT_TRUE(form->Edit("ID")->isReadOnly());
        form->Edit("DESCRIZIONE")->setText("KILI");
        m_boxes.Answer(IDYES); // the typed change is given up
        click(form, IDCANCEL);
        EXPECT_FALSE(form->isVisible());
    });
    click(&list, CDorvoListDialogCore::IDC_UPDATE);
    EXPECT_EQ(column(list.List(), 1), QStringList({"PEZZI", "CHILOGRAMMI"}));
    EXPECT_TRUE(list.List().IsItemSelected(1));
    EXPECT_EQ(m_boxes.Count(), 1) << "only the question of Annulla";
}

// A credit card's key comes from its identity column, read back after the insert: two cards,
// two keys, the freight terms' generator untouched.
TEST_F(SpecialTables, CreditCardsTakeTheirKeyFromTheIdentity) {
    const QString porto = rows("SELECT GEN_ID(GEN_PORTO_ID, 0) FROM RDB$DATABASE").first();
    long keys[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        CDlgCartaCredito form(nullptr, &db());
        form.SetOperation(eOperationInsert);
        form.show();
        form.Edit("DESCRIZIONE")->setText(i ? "VISA" : "BANCOMAT");
        click(&form, IDOK);
        EXPECT_FALSE(form.isVisible()) << m_boxes.LastText().toStdString();
        keys[i] = form.GetNumericId();
    }
    EXPECT_EQ(rows("SELECT ID || '|' || DESCRIZIONE FROM CARTA_CREDITO ORDER BY ID"),
              QStringList({QString("%1|BANCOMAT").arg(keys[0]), QString("%1|VISA").arg(keys[1])}));
    EXPECT_NE(keys[0], keys[1]);
    EXPECT_EQ(rows("SELECT GEN_ID(GEN_PORTO_ID, 0) FROM RDB$DATABASE").first(), porto);

    // A card gone while its form is open: the warning, the form open.
    CDlgCartaCredito form(nullptr, &db());
    form.SetOperation(eOperationModify);
    form.SetId(keys[1]);
    form.show();
    sql(QString("DELETE FROM CARTA_CREDITO WHERE ID = %1").arg(keys[1]));
    form.Edit("DESCRIZIONE")->setText("MASTERCARD");
    click(&form, IDOK);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(m_boxes.LastText(),
              "ATTENZIONE!!\n\nL'elemento che si sta modificando non è più presente nella base dati.");
}
