// The data-transfer activation list: numbers shown with five digits, the check box of each
// definition written on OK in one transaction (a definition gone meanwhile passed over), and a
// failing write that leaves every definition as it was.
#include "controls/CDorvoListCtrl.h"
#include "manager/transfers/CDlgGestioneEsportazioni.h"
#include "platform/MessageBoxResponder.h"
#include "data/testing/TableFixture.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace transfers_activation_test {

class TransfersActivation : public TableFixture {
protected:
    void SetUp() override {
        sql("DELETE FROM ESPORTAZIONE");
        for (const char* s : {"INSERT INTO ESPORTAZIONE (NUMERO, DESCRIZIONE, ATTIVA) VALUES (12, 'Listino web', 1)",
                              "INSERT INTO ESPORTAZIONE (NUMERO, DESCRIZIONE, ATTIVA) VALUES (7, 'Articoli terminale', 1)",
                              "INSERT INTO ESPORTAZIONE (NUMERO, DESCRIZIONE, ATTIVA) VALUES (30, 'Clienti', 0)",
                              "INSERT INTO ESPORTAZIONE (NUMERO, DESCRIZIONE, ATTIVA) VALUES (41, 'Ordini', 1)"})
            sql(s);
    }
    QString states() {
        QSqlQuery q(db().Connection());
        EXPECT_TRUE(q.exec("SELECT NUMERO, ATTIVA FROM ESPORTAZIONE ORDER BY NUMERO"));
        QStringList out;
        while (q.next())
            out << q.value(0).toString() + "=" + q.value(1).toString();
        return out.join(' ');
    }
    static QStringList shown(const CDlgGestioneEsportazioni& dlg) {
        QStringList out;
        for (int row = 0; row < dlg.m_List->GetItemCount(); ++row)
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(dlg.m_List->GetItemText(row, 0), dlg.m_List->GetItemText(row, 1))
                       .arg(dlg.m_List->GetItemData(row, 0))
                       .arg(dlg.m_List->GetCheck(row));
        return out;
    }
    int rowOf(const CDlgGestioneEsportazioni& dlg, long numero) {
        for (int row = 0; row < dlg.m_List->GetItemCount(); ++row)
            if (long(dlg.m_List->GetItemData(row, 0)) == numero)
                return row;
        return -1;
    }

    CMessageBoxResponder m_boxes;
};

TEST_F(TransfersActivation, ListsEveryDefinitionWithItsState) {
    CDlgGestioneEsportazioni dlg(nullptr, &db());
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Modifica trasferimenti dati");
    EXPECT_TRUE(dlg.m_List->GetExtendedStyle() & LVS_EX_CHECKBOXES);
    EXPECT_EQ(shown(dlg), QStringList({"00007 Articoli terminale 7 1", "00012 Listino web 12 1", "00030 Clienti 30 0",
                                       "00041 Ordini 41 1"}));
    EXPECT_EQ(dlg.m_List->GetColumnWidth(0), 100);
    EXPECT_EQ(dlg.m_List->GetColumnWidth(1), 430);
}

// OK writes each row's state: the one unchecked becomes 0, the one checked 1, the others keep
// theirs; a definition deleted while the list was open is passed over without a message.
TEST_F(TransfersActivation, OkWritesTheStatesAndPassesOverADeletedDefinition) {
    CDlgGestioneEsportazioni dlg(nullptr, &db());
    dlg.show();
    dlg.m_List->SetCheck(rowOf(dlg, 12), 0);
    dlg.m_List->SetCheck(rowOf(dlg, 30), 1);
    sql("DELETE FROM ESPORTAZIONE WHERE NUMERO = 41");
    dlg.OnOK();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    EXPECT_EQ(states(), "7=1 12=0 30=1");
}

// A write the database refuses (here the last row's) leaves every definition as it was and
// the dialog open with the error; "Annulla" writes nothing.
TEST_F(TransfersActivation, AFailedWriteChangesNothing) {
    sql("CREATE EXCEPTION E_ESPORTAZIONE_TEST 'attivazione rifiutata'");
    sql("CREATE TRIGGER T_ESPORTAZIONE_TEST FOR ESPORTAZIONE BEFORE UPDATE AS BEGIN "
        "IF (NEW.NUMERO = 41) THEN EXCEPTION E_ESPORTAZIONE_TEST; END");
    const QString before = states();
    CDlgGestioneEsportazioni dlg(nullptr, &db());
    dlg.show();
    dlg.m_List->SetCheck(rowOf(dlg, 7), 0);
    dlg.m_List->SetCheck(rowOf(dlg, 12), 0);
    dlg.m_List->SetCheck(rowOf(dlg, 41), 0);
    dlg.OnOK();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(m_boxes.LastText().contains("attivazione rifiutata")) << m_boxes.LastText().toStdString();
    EXPECT_EQ(states(), before);
    EXPECT_FALSE(db().IsInTransaction());

    m_boxes.Answer(IDYES);
    dlg.OnCancel();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(states(), before);
}

} // namespace transfers_activation_test

namespace transfers_activation_test {

class TransfersActivationNewDatabase : public TableFixture {};

// A new database carries the program's fixed transfers, switched off; the list switches one on.
TEST_F(TransfersActivationNewDatabase, OffersTheFixedTransfersSwitchedOff) {
    CMessageBoxResponder boxes;
    CDlgGestioneEsportazioni dlg(nullptr, &db());
    dlg.show();
    QStringList shown;
    for (int row = 0; row < dlg.m_List->GetItemCount(); ++row)
        shown << dlg.m_List->GetItemText(row, 0) + " " + dlg.m_List->GetItemText(row, 1) + " " +
                     QString::number(dlg.m_List->GetCheck(row));
    EXPECT_EQ(shown, QStringList({"00002 Importazione articoli Varnel 0", "00003 Importazione anagrafiche Varnel 0",
                                  "00005 Download foto dal sito web 0", "00012 Importazione fatture Varnel 0",
                                  "00017 Importazione articoli Varnel Tosmer 0", "01005 Upload foto sul sito web 0"}));
    dlg.m_List->SetCheck(2, 1);
    dlg.OnOK();
    EXPECT_EQ(boxes.Count(), 0) << boxes.LastText().toStdString();
    EXPECT_EQ(count("SELECT SUM(NUMERO) FROM ESPORTAZIONE WHERE ATTIVA = 1"), 5);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ESPORTAZIONE_MODULO WHERE ID_MODULO = 4 AND NUMERO IN (2, 3, 5, 12, 17, 1005)"), 6);
}

} // namespace transfers_activation_test
