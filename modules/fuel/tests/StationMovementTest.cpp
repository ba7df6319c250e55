// The daily station movement: the columns a causal asks for, rows added, edited and struck out
// with their statuses and totals, the mandatory client, card and voucher, the coin breakdown
// stored and checked, a failed save that keeps the new keys, the day's rows found again, rows a
// document made kept read-only, a row gone meanwhile, and the causal menu with its question.
#include "StationDayFixture.h"

#include "controls/CDorvoListEditableCtrl.h"
#include "fuel/daily/CDlgMovimentoDistributore.h"
#include "partners/people/CDlgPezziMoneta.h"

#include <QLabel>
#include <QMenu>

class StationMovement : public StationDay {
protected:
    using M = CDlgMovimentoDistributore;
    void SetUp() override {
        StationDay::SetUp();
        sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (700, 'Trasporti Rossi')");
        sql("INSERT INTO CARTA_CREDITO (ID, DESCRIZIONE) VALUES (31, 'Bancomat')");
        sql("INSERT INTO BUONO_CARBURANTE (ID, DESCRIZIONE) VALUES (41, 'Buono 50')");
        sql("DELETE FROM PEZZO_MONETA");
        sql("INSERT INTO PEZZO_MONETA (ID, VALORE) VALUES (901, 50)");
        sql("INSERT INTO PEZZO_MONETA (ID, VALORE) VALUES (902, 5)");
        sql("INSERT INTO PEZZO_MONETA (ID, VALORE) VALUES (903, 0.5)");
        m_cassa = causal("Incasso", 0, 0, 0, 0, 1);
        m_carte = causal("Carte", 0, 0, 2, 1);
        m_clienti = causal("Credito clienti", 2, 1, 0, 0);
        causal("Automatico", 0, 0, 0, 0, 0, 1);
    }
    void open(M& form, long causal) {
        form.SetTipoMovimento(causal);
        form.SetEditorInCella(false);
        form.show();
    }
    static QStringList visibleTitles(CDorvoListCtrl& list) {
        const QStringList titles = {"Ora", "Cod. cliente", "Cliente", "Carta", "Buono", "Importo", "Note"};
        QStringList out;
        for (int c = 0; c < list.GetColumnCount(); ++c)
            if (list.GetColumnVisible(c))
                out << titles.value(c);
        return out;
    }
    static QStringList statuses(M& form) {
        QStringList out;
        for (int row = 0; row < form.GetList()->GetItemCount(); ++row)
            out << QString::number(form.GetRowStatus(row));
        return out;
    }
    QStringList stored() {
        return rows("SELECT CAST(DATA AS VARCHAR(30)), IMPORTO, ID_CLIENTE, ID_CARTA_CREDITO, ID_BUONO_CARBURANTE, "
                    "DESCRIZIONE FROM MOVIMENTO_DISTRIBUTORE ORDER BY ID");
    }
    long m_cassa = 0, m_carte = 0, m_clienti = 0;
};

// A causal with none of client, card, voucher and notes shows "Ora" and "Importo" only and no
// filter; the card causal shows card and notes and the card filter; the title names the causal.
TEST_F(StationMovement, TheCausalsFlagsChooseTheColumns) {
    M form(nullptr, &db());
    open(form, m_cassa);
    EXPECT_EQ(form.windowTitle(), "Gestione <Incasso>");
    EXPECT_EQ(visibleTitles(*form.GetList()), QStringList({"Ora", "Importo"}));
    EXPECT_FALSE(CDialogItem::Find(&form, M::IDC_MD_FILTRO)->isVisible());
    EXPECT_TRUE(CDialogItem::Find(&form, M::IDC_MD_PEZZI_MONETA)->isEnabled());

    M cards(nullptr, &db());
    open(cards, m_carte);
    EXPECT_EQ(visibleTitles(*cards.GetList()), QStringList({"Ora", "Carta", "Importo", "Note"}));
    EXPECT_TRUE(CDialogItem::Find(&cards, M::IDC_MD_FILTRO)->isVisible());
    EXPECT_EQ(items(qobject_cast<QComboBox*>(CDialogItem::Find(&cards, M::IDC_MD_FILTRO))),
              QStringList({"*** Tutte ***", "Bancomat"}));
    EXPECT_FALSE(CDialogItem::Find(&cards, M::IDC_MD_PEZZI_MONETA)->isEnabled());
}

// Rows added, edited and struck out carry their statuses and the totals count the live rows;
// the save writes the day at midnight, the time apart; the day's rows are found again by a new
// window; a new row struck out before any save leaves nothing and waits for no save.
TEST_F(StationMovement, RowsAreSavedByStatusAndTheDayFindsThemAgain) {
    CClock::SetNow(QDateTime(QDate(2026, 6, 15), QTime(10, 30, 15)));
    {
        M form(nullptr, &db());
        open(form, m_cassa);
        CDorvoListEditableCtrl* list = form.GetList();
        click(&form, M::IDC_MD_AGGIUNGI);
        EXPECT_EQ(form.GetCellaInModifica(), qMakePair(0, int(M::eColImporto)));
        list->EditItemText(0, M::eColImporto, "12.5");
        click(&form, M::IDC_MD_AGGIUNGI);
        list->EditItemText(1, M::eColImporto, "abc");
        EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nL'importo delle 10:30:15 non è un numero.");
        list->EditItemText(1, M::eColImporto, "7");
        click(&form, M::IDC_MD_AGGIUNGI);
        list->EditItemText(2, M::eColImporto, "100");
        EXPECT_EQ(statuses(form), QStringList({"1", "1", "1"}));
        EXPECT_EQ(form.GetTotaleTesto(), "119.50");
        list->UnselectAllItems();
        list->SelectItem(2, false);
        click(&form, M::IDC_MD_ELIMINA);
        EXPECT_EQ(statuses(form), QStringList({"1", "1", "3"}));
        EXPECT_EQ(form.GetNumeroTesto(), "2");
        EXPECT_EQ(form.GetTotaleTesto(), "19.50");
        click(&form, M::IDC_MD_SALVA);
        EXPECT_EQ(statuses(form), QStringList({"0", "0"}));
        EXPECT_TRUE(form.CheckDataSaved());
    }
    EXPECT_EQ(stored(), QStringList({"2026-06-15 00:00:00.0000|12.50|<null>|<null>|<null>|",
                                     "2026-06-15 00:00:00.0000|7.00|<null>|<null>|<null>|"}));
    EXPECT_EQ(text("SELECT CAST(ORA AS VARCHAR(30)) FROM MOVIMENTO_DISTRIBUTORE ORDER BY ID"), "2026-06-15 10:30:15.0000");

    CClock::SetNow(QDateTime(QDate(2026, 6, 15), QTime(18, 0)));
    M again(nullptr, &db());
    open(again, m_cassa);
    CDorvoListEditableCtrl* list = again.GetList();
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(column(*list, M::eColImporto), QStringList({"12.50", "7.00"}));
    EXPECT_EQ(again.GetTotaleTesto(), "19.50");
    list->EditItemText(1, M::eColImporto, "8");
    list->UnselectAllItems();
    list->SelectItem(0, false);
    click(&again, M::IDC_MD_ELIMINA);
    EXPECT_EQ(statuses(again), QStringList({"3", "2"}));
    EXPECT_FALSE(again.CheckDataSaved());
    click(&again, IDOK);
    EXPECT_FALSE(again.isVisible()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows("SELECT IMPORTO FROM MOVIMENTO_DISTRIBUTORE"), QStringList({"8.00"}));
}

// Mandatory card, client and voucher: the save stops on the first row lacking one, with the
// message and the cell to edit; a client code that names nobody empties the name.
TEST_F(StationMovement, MandatoryInformationStopsTheSaveOnItsCell) {
    {
        M form(nullptr, &db());
        open(form, m_carte);
        click(&form, M::IDC_MD_AGGIUNGI);
        EXPECT_EQ(form.GetCellaInModifica(), qMakePair(0, int(M::eColCarta)));
        click(&form, M::IDC_MD_SALVA);
        EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nInserire il tipo di carta di credito/bancomat.\n");
        form.GetList()->EditItemText(0, M::eColCarta, "Bancomat");
        form.GetList()->EditItemText(0, M::eColImporto, "30");
        form.GetList()->EditItemText(0, M::eColNote, "pompa 2");
        m_boxes.Clear();
        click(&form, M::IDC_MD_SALVA);
        EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    }
    EXPECT_EQ(rows("SELECT IMPORTO, ID_CARTA_CREDITO, DESCRIZIONE FROM MOVIMENTO_DISTRIBUTORE"),
              QStringList({"30.00|31|pompa 2"}));

    M form(nullptr, &db());
    open(form, m_clienti);
    CDorvoListEditableCtrl* list = form.GetList();
    click(&form, M::IDC_MD_AGGIUNGI);
    EXPECT_EQ(form.GetCellaInModifica(), qMakePair(0, int(M::eColBuono)));
    list->EditItemText(0, M::eColCodiceCliente, "700");
    EXPECT_EQ(list->GetItemText(0, M::eColCliente), "Trasporti Rossi");
    list->EditItemText(0, M::eColCodiceCliente, "999");
    EXPECT_EQ(list->GetItemText(0, M::eColCliente), "");
    click(&form, M::IDC_MD_SALVA);
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nInserire il cliente.\n");
    EXPECT_EQ(form.GetCellaInModifica(), qMakePair(0, int(M::eColCodiceCliente)));
    EXPECT_EQ(count("SELECT COUNT(*) FROM MOVIMENTO_DISTRIBUTORE WHERE ID_CAUSALE = " + QString::number(m_clienti)), 0);
}

// The coin breakdown counted for a row is written with it and read back by the next window; a
// breakdown whose total is not the amount is refused at the save, nothing written.
TEST_F(StationMovement, TheCoinBreakdownIsStoredReadBackAndMustGiveTheAmount) {
    {
        M form(nullptr, &db());
        open(form, m_cassa);
        click(&form, M::IDC_MD_AGGIUNGI);
        whenShown<CDlgPezziMoneta>([](CDlgPezziMoneta* coins) {
            coins->m_List->EditItemText(0, CDlgPezziMoneta::eColNumero, "2");
            coins->m_List->EditItemText(1, CDlgPezziMoneta::eColNumero, "3");
            coins->OnOK();
        });
        click(&form, M::IDC_MD_PEZZI_MONETA);
        EXPECT_EQ(form.GetList()->GetItemText(0, M::eColImporto), "115.00");
        click(&form, M::IDC_MD_SALVA);
        EXPECT_TRUE(form.CheckDataSaved()) << m_boxes.LastText().toStdString();
    }
    EXPECT_EQ(rows("SELECT ID_PEZZO_MONETA, NUMERO FROM MOVDIST_PEZZO_MONETA ORDER BY 1"),
              QStringList({"901|2", "902|3"}));

    M form(nullptr, &db());
    open(form, m_cassa);
    CDorvoListEditableCtrl* list = form.GetList();
    list->SelectItem(0, false);
    QStringList shown;
    whenShown<CDlgPezziMoneta>([&shown](CDlgPezziMoneta* coins) {
        shown = QStringList{coins->m_List->GetItemText(0, 1), coins->m_List->GetItemText(1, 1),
                            coins->m_List->GetItemText(2, 1)};
        coins->OnCancel();
    });
    click(&form, M::IDC_MD_PEZZI_MONETA);
    EXPECT_EQ(shown, QStringList({"2", "3", "0"}));
    list->EditItemText(0, M::eColImporto, "120");
    click(&form, M::IDC_MD_SALVA);
    EXPECT_TRUE(m_boxes.LastText().startsWith("ATTENZIONE!\n\nI pezzi moneta del movimento delle 10:00:00 danno "))
        << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows("SELECT IMPORTO FROM MOVIMENTO_DISTRIBUTORE"), QStringList({"115.00"}));
}

// A save that fails (a client the database refuses) writes nothing but keeps the key the new
// row took; once mended, the next save inserts the row under that key. A row deleted meanwhile
// stops a save with its time named, nothing written.
TEST_F(StationMovement, AFailedSaveKeepsTheNewKeysAndAGoneRowIsNamed) {
    const long causale = causal("Clienti liberi", 1, 0, 0, 0);
    M form(nullptr, &db());
    open(form, causale);
    CDorvoListEditableCtrl* list = form.GetList();
    click(&form, M::IDC_MD_AGGIUNGI);
    list->EditItemText(0, M::eColImporto, "10");
    list->EditItemText(0, M::eColCodiceCliente, "999");
    click(&form, M::IDC_MD_SALVA);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MOVIMENTO_DISTRIBUTORE"), 0);
    const long id = long(list->GetItemData(0, M::eColOra));
    EXPECT_GT(id, 0);
    EXPECT_EQ(form.GetRowStatus(0), int(M::eNuovo));
    list->EditItemText(0, M::eColCodiceCliente, "700");
    click(&form, M::IDC_MD_SALVA);
    EXPECT_EQ(rows("SELECT ID, ID_CLIENTE FROM MOVIMENTO_DISTRIBUTORE"), QStringList({QString::number(id) + "|700"}));

    list->EditItemText(0, M::eColImporto, "11");
    click(&form, M::IDC_MD_AGGIUNGI);
    list->EditItemText(1, M::eColImporto, "5");
    sql("DELETE FROM MOVIMENTO_DISTRIBUTORE");
    click(&form, M::IDC_MD_SALVA);
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nIl movimento delle 10:00:00 non è più presente nella base dati.\n"
                                  "Nessuna modifica è stata salvata.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM MOVIMENTO_DISTRIBUTORE"), 0);
    EXPECT_EQ(statuses(form), QStringList({"2", "1"}));
}

// A row a sales document made is shown but neither edited nor struck out here.
TEST_F(StationMovement, RowsADocumentMadeAreReadOnly) {
    sql("INSERT INTO DOCUMENTO (ID, NUMERO) VALUES (10, 1)");
    sql(QStringLiteral("INSERT INTO MOVIMENTO_DISTRIBUTORE (ID, DATA, ORA, IMPORTO, ID_SOCIETA, ID_DEPOSITO, ID_CAUSALE, "
                       "ID_DOCUMENTO) VALUES (5, '2026-06-15', '2026-06-15 09:00', '40', 1, 11, %1, 10)")
            .arg(m_cassa));
    M form(nullptr, &db());
    open(form, m_cassa);
    CDorvoListEditableCtrl* list = form.GetList();
    ASSERT_EQ(list->GetItemCount(), 1);
    EXPECT_EQ(list->EditItemText(0, M::eColImporto, "50"), 0);
    EXPECT_EQ(list->GetItemText(0, M::eColImporto), "40.00");
    list->SelectItem(0, false);
    click(&form, M::IDC_MD_ELIMINA);
    EXPECT_TRUE(m_boxes.LastText().contains("generato da un documento"));
    EXPECT_EQ(form.GetRowStatus(0), int(M::eInvariato));
}

// The causal menu offers the causals that are not automatic, the current one checked and
// greyed, and "Chiudi menù"; choosing another asks first when rows wait: Annulla keeps the
// causal and its rows.
TEST_F(StationMovement, TheCausalMenuAsksBeforeDroppingRows) {
    M form(nullptr, &db());
    open(form, m_cassa);
    QMenu* menu = form.CreaMenuCausali(&form);
    QStringList entries;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            entries << a->text() + (a->isChecked() && !a->isEnabled() ? "*" : "");
    EXPECT_EQ(entries, QStringList({"Gestione <Carte>", "Gestione <Credito clienti>", "Gestione <Incasso>*",
                                    "Chiudi menù"}));
    click(&form, M::IDC_MD_AGGIUNGI);
    m_boxes.Answer(IDCANCEL);
    form.CambiaCausale(m_carte);
    EXPECT_TRUE(m_boxes.LastText().startsWith("ATTENZIONE!!\nAlcune modifiche apportate"));
    EXPECT_EQ(form.GetTipoMovimento(), m_cassa);
    EXPECT_EQ(form.GetList()->GetItemCount(), 1);
    m_boxes.Answer(IDNO);
    form.CambiaCausale(m_carte);
    EXPECT_EQ(form.windowTitle(), "Gestione <Carte>");
    EXPECT_EQ(form.GetList()->GetItemCount(), 0);
}
