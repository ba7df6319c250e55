// The order tickets on real windows and a private database with a room of four tables: the
// occupation of a table, the ticket dialog with its tables, orders, pre-bill, bills and totals,
// the tables of a ticket with the merge of another ticket, the ticket and order processes with
// the order dialogs driven as the user drives them, and the kitchen print of a new order.
#include "warehouse/tests/DataFolderFixture.h"
#include "warehouse/tests/DocumentProcessFixture.h"
#include "warehouse/tests/PrintServerFixture.h"

#include "platform/testing/QStringPrinter.h"

#include "controls/CDateTimeCtrlVuoto.h"
#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDecimalNumEdit.h"
#include "controls/CDecimalPercentageEdit.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CExtComboBox.h"
#include "data/core/CLoggedUser.h"
#include "platform/CClock.h"
#include "platform/CDatabase.h"
#include "platform/CRecordsetStatement.h"
#include "restaurant/rooms/CDlgListaTavolo.h"
#include "restaurant/tickets/CDlgComanda.h"
#include "restaurant/tickets/CDlgComandaTavoli.h"
#include "restaurant/tickets/CDlgOccupaTavolo.h"
#include "restaurant/tickets/CProcessAggiungiOrdine.h"
#include "restaurant/tickets/CProcessEliminaComanda.h"
#include "restaurant/tickets/CProcessEliminaOrdine.h"
#include "restaurant/tickets/CProcessInserisciComanda.h"
#include "restaurant/tickets/CProcessModificaComanda.h"
#include "restaurant/tickets/CProcessModificaOrdine.h"
#include "restaurant/tickets/CProcessStornaOrdine.h"
#include "restaurant/tickets/CProcessVisualizzaComanda.h"
#include "restaurant/tickets/CProcessVisualizzaOrdine.h"
#include "warehouse/counter/CProcessInviaComandoServerStampa.h"
#include "warehouse/documents/CCarrelliDocumento.h"
#include "warehouse/documents/CChildDlgCarrello.h"
#include "warehouse/documents/CDlgDocumentoComanda.h"
#include "warehouse/documents/CPannelliDocumento.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>

namespace tickets_test {

using document_process_test::dec;

constexpr long kSala = 1;
constexpr long kCameriere = 50;

class Tickets : public document_process_test::DocumentProcessFixture {
protected:
    void SetUp() override {
        DocumentProcessFixture::SetUp();
        CClock::SetNow(QDateTime(QDate(2026, 6, 15), QTime(20, 0)));
        sql("INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA) VALUES (50, 'Neri', 'Ugo', 10)");
        CLoggedUser user;
        user.SetIDSOCIETA(1);
        user.SetIDSEDESOCIETA(10);
        user.SetIDREFERENCE(kCameriere);
        CLoggedUser::SetCurrent(user);
        CCarrelliDocumento::Registra();
        CPannelliDocumento::Registra();
        // A room of four tables, all free.
        sql("INSERT INTO SALA (ID, DESCRIZIONE) VALUES (1, 'Sala')");
        const int posti[] = {4, 4, 2, 6};
        for (int n = 1; n <= 4; ++n)
            sql(QStringLiteral("INSERT INTO TAVOLO (ID_SALA, NUMERO, MAX_COPERTI, ID_STATO_TAVOLO) VALUES (1, %1, %2, 1)")
                    .arg(n)
                    .arg(posti[n - 1]));
        setting("default/ristorazione/coperto/tipo", "1");
        setting("default/ristorazione/coperto/costo", "1.5");
        setting("default/ristorazione/servizio/tipo", "1");
        setting("default/ristorazione/servizio/percentuale", "10");
        setting("default/ristorazione/serverstampa", "0");
        // The counters of the order and reversal causals for the company and year.
        for (auto [progressivo, causale] : {std::pair{"ORDINAZIONI", 34}, std::pair{"STORNI ORDINAZIONI", 43}}) {
            db().ExecuteSQL("INSERT INTO PROGRESSIVO (ID, NUMERO, ANNO, SERIE, RESET_NEW_YEAR, ID_SOCIETA) "
                            "VALUES (?, 1, 2026, ' ', 1, 1)",
                            {QString::fromLatin1(progressivo)});
            db().ExecuteSQL("INSERT INTO PROGRESSIVO_CAUSALE (ID_PROGRESSIVO, ANNO_PROGRESSIVO, ID_CAUSALE, ID_SOCIETA) "
                            "VALUES (?, 2026, ?, 1)",
                            {QString::fromLatin1(progressivo), causale});
        }
        article("A", "10");
        article("B", "5");
    }
    void TearDown() override {
        CPannelliDocumento::Rimuovi();
        CCarrelliDocumento::Rimuovi();
        DocumentProcessFixture::TearDown();
    }
    // An open ticket (state 1) on the tables, with its covers.
    void ticket(long id, std::initializer_list<long> tavoli, long coperti = 2, const char* prezzo = "1.50",
                const char* servizio = "10") {
        db().ExecuteSQL("INSERT INTO COMANDA (ID, NUMERO_COPERTI, PREZZO_COPERTO, PERCENTUALE_SERVIZIO, "
                        "ID_STATO_COMANDA, ID_SOCIETA, ID_LOCALE, DATA_INIZIO) VALUES (?, ?, ?, ?, 1, 1, 10, "
                        "TIMESTAMP '2026-06-15 19:30:00')",
                        {qlonglong(id), qlonglong(coperti), QString::fromLatin1(prezzo), QString::fromLatin1(servizio)});
        for (long t : tavoli) {
            db().ExecuteSQL("INSERT INTO COMANDA_TAVOLO (ID_COMANDA, ID_SALA, NUMERO_TAVOLO) VALUES (?, 1, ?)",
                            {qlonglong(id), qlonglong(t)});
            db().ExecuteSQL("UPDATE TAVOLO SET ID_STATO_TAVOLO = 2 WHERE ID_SALA = 1 AND NUMERO = ?", {qlonglong(t)});
        }
    }
    // A document of the causal (34 order, 43 reversal, 42 pre-bill, 46 bill) with the lines
    // (article, quantity) and the total given, linked to the ticket as `link` says.
    long documento(long id, long causale, long comanda, const char* totale,
                   std::initializer_list<std::pair<const char*, const char*>> righe, const char* link = "COMANDA_ORDINE") {
        db().ExecuteSQL("INSERT INTO DOCUMENTO (ID, ID_CAUSALE, ID_SOCIETA, ID_DEPOSITO, SERIE, NUMERO, ANNO, "
                        "DATA_DOCUMENTO, DATA_MOVIMENTO, DATA_INSERIMENTO, TOTALE) VALUES (?, ?, 1, 10, ' ', ?, 2026, "
                        "TIMESTAMP '2026-06-15 00:00:00', TIMESTAMP '2026-06-15 00:00:00', "
                        "TIMESTAMP '2026-06-15 20:15:00', ?)",
                        {qlonglong(id), qlonglong(causale), qlonglong(id), QString::fromLatin1(totale)});
        long riga = id * 100;
        for (const auto& [articolo, quantita] : righe)
            db().ExecuteSQL("INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, NRIGA, ID_ARTICOLO, DESCRIZIONE, QUANTITA, "
                            "PREZZO, PREZZO_IVATO, ID_IVA, ALIQUOTA_IVA, TIPO, MOLTIPLICATORE_QTA, COEFFICIENTE_UM, "
                            "SCONTA_IVA) SELECT ?, ?, ?, A.ID, A.DESCRIZIONE, ?, A.PREZZO_PZ_EURO, A.PREZZO_PZ_EURO, "
                            "A.ID_IVA, I.ALIQUOTA, 'A', 1, '1', 1 FROM ARTICOLO A JOIN IVA I ON I.CODICE = A.ID_IVA "
                            "WHERE A.ID = ?",
                            {qlonglong(++riga), qlonglong(id), qlonglong(riga - id * 100), QString::fromLatin1(quantita),
                             QString::fromLatin1(articolo)});
        if (comanda > 0 && link)
            db().ExecuteSQL(QStringLiteral("INSERT INTO %1 VALUES (?, ?)").arg(QLatin1String(link)),
                            {qlonglong(comanda), qlonglong(id)});
        return id;
    }
    QString stato(long numero) {
        return rows("SELECT ID_STATO_TAVOLO FROM TAVOLO WHERE ID_SALA = 1 AND NUMERO = ?", {qlonglong(numero)}).join("");
    }
    // The order dialog that shows next gets the lines (article, quantity) and OK; none: it is
    // cancelled.
    template <class Dlg = CDlgDocumentoComanda>
    void ordina(std::initializer_list<std::pair<const char*, const char*>> righe, bool* mostrato = nullptr) {
        std::vector<std::pair<const char*, const char*>> r(righe);
        whenShown<Dlg>([this, r, mostrato](Dlg* dlg) {
            if (mostrato)
                *mostrato = true;
            if (r.empty()) {
                dlg->EndDialog(IDCANCEL);
                return;
            }
            for (const auto& [articolo, quantita] : r)
                dlg->GetCarrello()->AggiungiRigaArticolo(QString::fromLatin1(articolo), dec(quantita));
            click(dlg, IDOK);
            if (dlg->isVisible()) {
                ADD_FAILURE() << "order not saved: " << m_boxes.LastText().toStdString();
                dlg->EndDialog(IDCANCEL);
            }
        });
    }
    // The order dialog that shows next: its cart's lines as "article:quantity", then cancelled.
    template <class Dlg> void leggiCarrello(QStringList& righe) {
        whenShown<Dlg>([&righe](Dlg* dlg) {
            const auto* d = dlg->GetDocumento().Get_DETTAGLIO();
            for (int i = 0; d && i < d->GetSize(); ++i)
                righe << d->GetAt(i)->Get_ID_ARTICOLO() + ":" +
                             QString::fromStdString(document_process_test::txt(d->GetAt(i)->Get_QUANTITA()));
            dlg->EndDialog(IDCANCEL);
        });
    }
    static void digita(CDecimalNumEdit* edit, const QString& testo) {
        edit->setFocus();
        edit->setText(testo);
    }
};

// ---- Occupation --------------------------------------------------------------------------

class Occupation : public Tickets {
protected:
    CDlgOccupaTavolo& apri(long numero) {
        m_dlg = std::make_unique<CDlgOccupaTavolo>(nullptr, &db());
        m_dlg->SetTavolo(kSala, numero);
        m_dlg->show();
        QApplication::processEvents();
        return *m_dlg;
    }
    std::unique_ptr<CDlgOccupaTavolo> m_dlg;
};

// Covers missing, 0 or not whole are refused before anything is written; as many covers as seats
// pass at once; more ask, and No keeps the dialog with the focus on the covers.
TEST_F(Occupation, CoversAreCheckedBeforeAnythingIsWritten) {
    for (const char* testo : {"", "0", "2,5"}) {
        SCOPED_TRACE(testo);
        m_boxes.Clear();
        CDlgOccupaTavolo& d = apri(1);
        digita(d.m_editCoperti, QString::fromLatin1(testo));
        click(&d, IDOK);
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(m_boxes.LastText().isEmpty());
        EXPECT_EQ(count("SELECT COUNT(*) FROM COMANDA"), 0);
    }
    {
        m_boxes.Clear();
        CDlgOccupaTavolo& d = apri(3); // 2 seats
        digita(d.m_editCoperti, "3");
        m_boxes.Answer(IDNO);
        click(&d, IDOK);
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(m_boxes.LastText().contains("maggiore del numero dei posti")) << m_boxes.LastText().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), d.m_editCoperti);
        EXPECT_EQ(count("SELECT COUNT(*) FROM COMANDA"), 0);
    }
    m_boxes.Clear();
    CDlgOccupaTavolo& d = apri(3);
    digita(d.m_editCoperti, "2");
    click(&d, IDOK);
    EXPECT_FALSE(d.isVisible()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(m_boxes.Count(), 0);
    EXPECT_GT(d.GetComanda(), 0);
}

// The ticket, its link and the table's state 5, the amounts written with a point whatever the
// locale; the empty waiter is no waiter.
TEST_F(Occupation, TheTicketItsLinkAndTheTablesStateInAnyLocale) {
    const QLocale prima;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    CDlgOccupaTavolo& d = apri(2);
    EXPECT_EQ(d.m_editSala->text(), "Sala");
    EXPECT_EQ(d.m_editPosti->text(), "4");
    d.m_comboCameriere->setCurrentIndex(0); // the empty entry
    emit d.m_comboCameriere->activated(0);
    digita(d.m_editCoperti, "3");
    click(&d, IDOK);
    QLocale::setDefault(prima);
    ASSERT_FALSE(d.isVisible()) << m_boxes.LastText().toStdString();
    const long id = d.GetComanda();
    EXPECT_EQ(rows("SELECT NUMERO_COPERTI, ID_CAMERIERE, ID_SOCIETA, ID_LOCALE, ID_STATO_COMANDA, PREZZO_COPERTO, "
                   "PERCENTUALE_SERVIZIO, F_RICEVUTA, ID_PRECONTO FROM COMANDA WHERE ID = ?",
                   {qlonglong(id)}),
              QStringList({"3|<null>|1|10|1|1.5|10|<null>|<null>"}));
    EXPECT_EQ(rows("SELECT ID_SALA, NUMERO_TAVOLO FROM COMANDA_TAVOLO WHERE ID_COMANDA = ?", {qlonglong(id)}),
              QStringList({"1|2"}));
    EXPECT_EQ(stato(2), "5");
}

// A table another station occupied after the plan was drawn is refused with nothing written; a
// failure after the link takes back the ticket and the link.
TEST_F(Occupation, ATableTakenMeanwhileOrAFailureWritesNothing) {
    CDlgOccupaTavolo& d = apri(1);
    digita(d.m_editCoperti, "2");
    {
        CDatabase altra;
        ASSERT_TRUE(altra.Open(db().Params()));
        altra.ExecuteSQL("INSERT INTO COMANDA (ID, NUMERO_COPERTI, ID_STATO_COMANDA) VALUES (900, 2, 1)");
        altra.ExecuteSQL("INSERT INTO COMANDA_TAVOLO (ID_COMANDA, ID_SALA, NUMERO_TAVOLO) VALUES (900, 1, 1)");
        altra.Close();
    }
    click(&d, IDOK);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(m_boxes.LastText(), CDlgOccupaTavolo::kTavoloOccupato);
    EXPECT_EQ(rows("SELECT ID FROM COMANDA"), QStringList({"900"}));
    EXPECT_EQ(stato(1), "1");

    sql("CREATE TRIGGER TR_PROVA_GUASTO FOR TAVOLO BEFORE UPDATE AS BEGIN NEW.MAX_COPERTI = 1 / 0; END");
    m_boxes.Clear();
    CDlgOccupaTavolo& e = apri(4);
    digita(e.m_editCoperti, "2");
    click(&e, IDOK);
    EXPECT_TRUE(e.isVisible());
    EXPECT_FALSE(m_boxes.LastText().isEmpty());
    EXPECT_EQ(rows("SELECT ID FROM COMANDA"), QStringList({"900"}));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM COMANDA_TAVOLO WHERE NUMERO_TAVOLO = 4"), QStringList({"0"}));
}

// ---- Processes --------------------------------------------------------------------------

// A new ticket from a table: OK gives its key, cancel leaves -1 and nothing written.
TEST_F(Tickets, InsertingATicketGivesItsKeyOrNothing) {
    whenShown<CDlgComanda>([](CDlgComanda* dlg) { dlg->EndDialog(IDCANCEL); });
    CProcessInserisciComanda annullato(nullptr, &db());
    annullato.SetTavolo(kSala, 2);
    EXPECT_FALSE(annullato.Run());
    EXPECT_EQ(annullato.GetIdComanda(), -1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM COMANDA"), 0);

    QStringList tavoli;
    whenShown<CDlgComanda>([this, &tavoli](CDlgComanda* dlg) {
        for (int r = 0; r < dlg->m_listTavoli->GetItemCount(); ++r)
            tavoli << dlg->m_listTavoli->GetItemText(r, 1) + ":" + dlg->m_listTavoli->GetItemText(r, 3);
        digita(dlg->m_editCoperti, "2");
        click(dlg, IDOK);
        if (dlg->isVisible())
            dlg->EndDialog(IDCANCEL);
    });
    CProcessInserisciComanda p(nullptr, &db());
    p.SetTavolo(kSala, 2);
    ASSERT_TRUE(p.Run()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(tavoli, QStringList({"2:OCCUPATO"}));
    EXPECT_EQ(rows("SELECT ID, NUMERO_COPERTI, PREZZO_COPERTO, PERCENTUALE_SERVIZIO, ID_CAMERIERE FROM COMANDA").join(","),
              QStringLiteral("%1|2|1.50|10|50").arg(p.GetIdComanda()));
    EXPECT_EQ(rows("SELECT ID_COMANDA, ID_SALA, NUMERO_TAVOLO FROM COMANDA_TAVOLO"),
              QStringList({QStringLiteral("%1|1|2").arg(p.GetIdComanda())}));
    EXPECT_EQ(stato(2), "5");
}

// A new order is saved by the order dialog, linked to the ticket and the ticket's tables set to
// 2 by the procedure; when the link fails the saved order is deleted again and the user told.
TEST_F(Tickets, AnOrderIsLinkedOrDeletedAgain) {
    ticket(5, {1, 2});
    sql("UPDATE TAVOLO SET ID_STATO_TAVOLO = 5 WHERE NUMERO IN (1, 2)");
    ordina({{"A", "2"}, {"B", "1"}});
    CProcessAggiungiOrdine ordine(nullptr, &db());
    ordine.m_lIdComanda = 5;
    ASSERT_TRUE(ordine.Run()) << m_boxes.LastText().toStdString();
    EXPECT_GT(ordine.m_lIdDocumento, 0);
    EXPECT_EQ(rows("SELECT ID_ORDINE FROM COMANDA_ORDINE WHERE ID_COMANDA = 5"),
              QStringList({QString::number(ordine.m_lIdDocumento)}));
    EXPECT_EQ(rows("SELECT ID_CAUSALE, ID_AGENTE_SEDE_SOCIETA FROM DOCUMENTO WHERE ID = ?",
                   {qlonglong(ordine.m_lIdDocumento)}),
              QStringList({"34|50"}));
    EXPECT_EQ(stato(1) + stato(2) + stato(3), "221");

    // Cancelled: nothing.
    ordina({});
    CProcessAggiungiOrdine annullato(nullptr, &db());
    annullato.m_lIdComanda = 5;
    EXPECT_FALSE(annullato.Run());
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOCUMENTO"), 1);

    // The ticket gone meanwhile: the link fails, the order goes again.
    m_boxes.Clear();
    ordina({{"A", "1"}});
    CProcessAggiungiOrdine orfano(nullptr, &db());
    orfano.m_lIdComanda = 999;
    EXPECT_FALSE(orfano.Run());
    EXPECT_EQ(orfano.m_lIdDocumento, -1);
    EXPECT_TRUE(m_boxes.LastText().contains("Il documento salvato è stato eliminato")) << m_boxes.LastText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOCUMENTO"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM VOCI_DOCUMENTO WHERE ID_DOCUMENTO <> " + QString::number(ordine.m_lIdDocumento)), 0);
}

// The reversal starts from all the ticket's orders with their signs (an earlier reversal takes
// back what it reversed); without orders it opens on an empty document. It saves what the user
// typed in "Storno", never a reversal of nothing. No table state changes.
TEST_F(Tickets, TheReversalNetsTheOrdersAndLeavesTheTables) {
    ticket(5, {1});
    ticket(6, {3});
    documento(101, 34, 5, "25", {{"A", "2"}, {"B", "1"}});
    documento(102, 34, 5, "10", {{"A", "1"}});
    documento(103, 43, 5, "10", {{"A", "1"}});
    QStringList righe;
    leggiCarrello<CDlgDocumentoStornoComanda>(righe);
    CProcessStornaOrdine storno(nullptr, &db());
    storno.m_lIdComanda = 5;
    EXPECT_FALSE(storno.Run());
    EXPECT_EQ(righe, QStringList({"A:2", "B:1"}));

    righe.clear();
    bool mostrato = false;
    whenShown<CDlgDocumentoStornoComanda>([&](CDlgDocumentoStornoComanda* dlg) {
        mostrato = true;
        EXPECT_TRUE(dlg->GetCarrello()->IsDettaglioEmpty());
        dlg->EndDialog(IDCANCEL);
    });
    CProcessStornaOrdine vuoto(nullptr, &db());
    vuoto.m_lIdComanda = 6;
    EXPECT_FALSE(vuoto.Run());
    EXPECT_TRUE(mostrato);

    // The waiter types in "Storno" what goes back. OK with nothing typed reverses nothing: told,
    // the dialog stays and nothing is saved; then one A typed is the reversal.
    const int documenti = count("SELECT COUNT(*) FROM DOCUMENTO");
    whenShown<CDlgDocumentoStornoComanda>([&](CDlgDocumentoStornoComanda* dlg) {
        m_boxes.Clear();
        click(dlg, IDOK);
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(m_boxes.LastText(), CDlgDocumentoStornoComanda::kNessunoStorno);
        EXPECT_EQ(count("SELECT COUNT(*) FROM DOCUMENTO"), documenti);
        CDorvoListEditableCtrl& lista = *dlg->GetCarrello()->m_List;
        int colonna = -1;
        CDorvoListColumnInfo info;
        for (int c = 0; c < lista.GetColumnCount(); ++c)
            if (lista.GetColumn(c, info) && info.m_title == QLatin1String("Storno"))
                colonna = c;
        if (colonna < 0) {
            ADD_FAILURE() << "no \"Storno\" column";
            dlg->EndDialog(IDCANCEL);
            return;
        }
        for (int r = 0; r < lista.GetItemCount(); ++r)
            if (lista.GetItemText(r, 0) == QLatin1String("A"))
                lista.EditItemText(r, colonna, QStringLiteral("1"));
        click(dlg, IDOK);
        if (dlg->isVisible()) {
            ADD_FAILURE() << "reversal not saved: " << m_boxes.LastText().toStdString();
            dlg->EndDialog(IDCANCEL);
        }
    });
    CProcessStornaOrdine salvato(nullptr, &db());
    salvato.m_lIdComanda = 5;
    ASSERT_TRUE(salvato.Run()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows("SELECT D.ID_CAUSALE || ':' || V.ID_ARTICOLO || ':' || V.QUANTITA FROM COMANDA_ORDINE O "
                   "JOIN DOCUMENTO D ON D.ID = O.ID_ORDINE JOIN VOCI_DOCUMENTO V ON V.ID_DOCUMENTO = D.ID "
                   "WHERE O.ID_COMANDA = 5 AND D.ID = ?",
                   {qlonglong(salvato.m_lIdDocumento)}),
              QStringList({"43:A:1.000"}));
    EXPECT_EQ(stato(1) + stato(3), "22");
}

// An order that is gone is neither modified nor shown: false, and no dialog opens.
TEST_F(Tickets, AVanishedOrderOpensNoDialog) {
    bool mostrato = false;
    whenShown<CDlgDocumentoComanda>([&](CDlgDocumentoComanda* dlg) {
        mostrato = true;
        dlg->EndDialog(IDCANCEL);
    });
    CProcessModificaOrdine modifica(nullptr, &db());
    modifica.m_lIdDocumento = 4242;
    EXPECT_FALSE(modifica.Run());
    CProcessVisualizzaOrdine mostra(nullptr, &db());
    mostra.m_lIdDocumento = 4242;
    EXPECT_FALSE(mostra.Run());
    QApplication::processEvents();
    EXPECT_FALSE(mostrato);
    // The order that exists opens (the same waiting hand closes it).
    ticket(5, {1});
    documento(101, 34, 5, "20", {{"A", "2"}});
    CProcessVisualizzaOrdine esiste(nullptr, &db());
    esiste.m_lIdDocumento = 101;
    EXPECT_FALSE(esiste.Run()); // closed without OK
    EXPECT_TRUE(mostrato);
}

// A billed ticket is not deleted; any other goes with its orders, and its tables are freed unless
// another open ticket holds them.
TEST_F(Tickets, DeletingATicket) {
    ticket(5, {1, 2});
    ticket(6, {2});
    documento(101, 34, 5, "20", {{"A", "2"}});
    documento(200, 46, 6, "10", {{"A", "1"}}, "COMANDA_CONTO");
    CProcessEliminaComanda fatturata(nullptr, &db());
    fatturata.SetIdComanda(6);
    EXPECT_FALSE(fatturata.Run());
    EXPECT_EQ(m_boxes.LastText(), CProcessEliminaComanda::kComandaConContoEmesso);
    sql("DELETE FROM COMANDA_CONTO");
    sql("UPDATE COMANDA SET F_RICEVUTA = 1 WHERE ID = 6");
    EXPECT_FALSE(fatturata.Run());
    EXPECT_EQ(count("SELECT COUNT(*) FROM COMANDA"), 2);

    CProcessEliminaComanda p(nullptr, &db());
    p.SetIdComanda(5);
    ASSERT_TRUE(p.Run()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows("SELECT ID FROM COMANDA"), QStringList({"6"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOCUMENTO WHERE ID = 101"), 0);
    EXPECT_EQ(stato(1) + stato(2), "12");
}

// The order delete asks first (No the default) and takes its link and document together.
TEST_F(Tickets, DeletingAnOrderAsksFirst) {
    ticket(5, {1});
    documento(101, 34, 5, "20", {{"A", "2"}});
    CProcessEliminaOrdine p(nullptr, &db());
    p.m_lIdDocumento = 101;
    EXPECT_FALSE(p.Run());
    EXPECT_EQ(m_boxes.LastText(), CProcessEliminaOrdine::kDomanda);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOCUMENTO"), 1);
    m_boxes.Answer(IDYES);
    EXPECT_TRUE(p.Run());
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOCUMENTO"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM COMANDA_ORDINE"), 0);
}

// ---- Ticket dialog --------------------------------------------------------------------------

class TicketDialog : public Tickets {
protected:
    CDlgComanda& apri(long id, EDorvoWindowOperation operazione = eOperationModify) {
        m_dlg = std::make_unique<CDlgComanda>(nullptr, &db());
        m_dlg->SetId(id);
        m_dlg->SetOperation(operazione);
        m_dlg->show();
        QApplication::processEvents();
        return *m_dlg;
    }
    std::unique_ptr<CDlgComanda> m_dlg;
};

// 80 ordered, 3 covers at 1.50, 10% service: 4.50, 8.00 and 92.50; a reversal of 20 lowers the
// orders and the service with them. The lists show the orders with their sign, the merged
// pre-bill and the bills.
TEST_F(TicketDialog, TotalsListsAndPreBill) {
    ticket(5, {1}, 3, "1.50", "10");
    documento(101, 34, 5, "50", {{"A", "5"}});
    documento(102, 34, 5, "30", {{"A", "1"}, {"B", "4"}});
    documento(200, 46, 5, "92.50", {}, "COMANDA_CONTO");
    CDlgComanda& d = apri(5);
    EXPECT_EQ(column(*d.m_listOrdinazioni, CDlgComanda::eColTotale), QStringList({"50", "30"}));
    EXPECT_EQ(column(*d.m_listPreConto, 0), QStringList({"Articolo A", "Articolo B"}));
    EXPECT_EQ(column(*d.m_listPreConto, 1).join(" ").remove(".000"), "6 4");
    EXPECT_EQ(column(*d.m_listConti, 2), QStringList({"92.50"}));
    EXPECT_TRUE(d.Totali().coperti == dec("4.5"));
    EXPECT_TRUE(d.Totali().servizio == dec("8"));
    EXPECT_TRUE(d.Totali().comanda == dec("92.5"));
    EXPECT_EQ(d.m_editTotaleComanda->Get_Number().ToString2(LOCALE_INVARIANT, false), "92.50");
    EXPECT_EQ(d.m_editTotaleConti->Get_Number().ToString2(LOCALE_INVARIANT, false), "92.50");
    EXPECT_TRUE(d.m_btnContiView->isEnabled());
    EXPECT_FALSE(d.m_btnContiAdd->isEnabled());
    m_dlg.reset();

    documento(103, 43, 5, "20", {{"B", "4"}});
    CDlgComanda& e = apri(5);
    EXPECT_EQ(column(*e.m_listOrdinazioni, CDlgComanda::eColTotale), QStringList({"50", "30", "-20"}));
    EXPECT_TRUE(e.Totali().ordinazioni == dec("60"));
    EXPECT_TRUE(e.Totali().comanda == dec("70.5"));
    EXPECT_EQ(column(*e.m_listPreConto, 0), QStringList({"Articolo A"}));
}

// The pre-bill takes each order's lines in the order of their keys, whatever order they were
// stored in, and merges the same article across orders; an order without lines adds none.
TEST_F(TicketDialog, PreBillTakesEachOrdersLinesInKeyOrder) {
    ticket(5, {1});
    documento(101, 34, 5, "0", {});
    documento(102, 34, 5, "0", {{"A", "1"}});
    documento(103, 34, 5, "0", {});
    // order 101: article A stored first under the higher key, B after it under the lower one
    for (const auto& [chiave, riga, articolo] : {std::tuple{10102, 2, "A"}, std::tuple{10101, 1, "B"}})
        db().ExecuteSQL("INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, NRIGA, ID_ARTICOLO, DESCRIZIONE, QUANTITA, "
                        "PREZZO, PREZZO_IVATO, ID_IVA, ALIQUOTA_IVA, TIPO, MOLTIPLICATORE_QTA, COEFFICIENTE_UM, "
                        "SCONTA_IVA) SELECT ?, 101, ?, A.ID, A.DESCRIZIONE, '2', A.PREZZO_PZ_EURO, A.PREZZO_PZ_EURO, "
                        "A.ID_IVA, I.ALIQUOTA, 'A', 1, '1', 1 FROM ARTICOLO A JOIN IVA I ON I.CODICE = A.ID_IVA "
                        "WHERE A.ID = ?",
                        {qlonglong(chiave), qlonglong(riga), QString::fromLatin1(articolo)});
    CDlgComanda& d = apri(5);
    ASSERT_EQ(column(*d.m_listOrdinazioni, CDlgComanda::eColNumero).size(), 3);
    EXPECT_EQ(column(*d.m_listPreConto, 0), QStringList({"Articolo B", "Articolo A"}));
    EXPECT_EQ(column(*d.m_listPreConto, 1).join(" ").remove(".000"), "2 3");
}

// The same article ordered again merges into one pre-bill line only when the lines agree on
// what makes them one: a line differing in any of these stays a line of its own, and one
// differing only elsewhere (a note, a row number) merges.
TEST_F(TicketDialog, PreBillMergesOnlyLinesThatAgree) {
    ticket(5, {1});
    documento(101, 34, 5, "0", {{"A", "1"}});
    const std::pair<const char*, const char*> diverse[] = {
        {"PREZZO", "'9.99'"},     {"UM", "'KG'"},        {"CODICE_EAN", "'8001'"}, {"ID_IVA", "'4'"},
        {"SCONTO_1", "'10'"},     {"SCONTO_4", "'5'"},   {"PROVVIGIONE", "'3'"},   {"ID_IMBALLO", "'CASSA'"},
        {"SCONTA_IVA", "0"},      {"NOTE", "'senza sale'"}, {"NRIGA", "9"},
    };
    long id = 102;
    for (const auto& [colonna, valore] : diverse) {
        documento(id, 34, 5, "0", {{"A", "2"}});
        db().ExecuteSQL(QStringLiteral("UPDATE VOCI_DOCUMENTO SET %1 = %2 WHERE ID_DOCUMENTO = ?")
                            .arg(QLatin1String(colonna), QLatin1String(valore)),
                        {qlonglong(id)});
        ++id;
    }
    documento(id, 34, 5, "0", {{"A", "4"}});
    CDlgComanda& d = apri(5);
    // the first line with the note, the row number and the last order merged: 1 + 2 + 2 + 4
    EXPECT_EQ(column(*d.m_listPreConto, 1).join(" ").remove(".000"), "9 2 2 2 2 2 2 2 2 2");
}

// The opening reads the data as it is then: what another station wrote after an earlier
// opening shows in the next one. Opened while the connection holds a snapshot of its own, the
// dialog reads in that one and opens all the same.
TEST_F(TicketDialog, EachOpeningReadsTheDataAsItIsThen) {
    ticket(5, {1}, 2);
    documento(101, 34, 5, "10", {{"A", "1"}});
    apri(5);
    m_dlg.reset();
    CDatabase altra;
    ASSERT_TRUE(altra.Open(db().Params()));
    const auto scrivi = [&altra](const char* coperti, const char* quantita) {
        altra.ExecuteSQL("UPDATE COMANDA SET NUMERO_COPERTI = ? WHERE ID = 5", {QString::fromLatin1(coperti)});
        altra.ExecuteSQL("UPDATE VOCI_DOCUMENTO SET QUANTITA = ? WHERE ID_DOCUMENTO = 101", {QString::fromLatin1(quantita)});
    };
    const auto mostrati = [this](CDlgComanda& d) {
        return d.m_editCoperti->Get_Number().ToString2(LOCALE_INVARIANT, false) + " " +
               column(*d.m_listPreConto, 1).join(" ").remove(".000");
    };
    scrivi("3", "4");
    EXPECT_EQ(mostrati(apri(5)), "3 4");
    m_dlg.reset();

    const int messaggi = m_boxes.Count();
    std::shared_ptr<CSharedReadTransaction> snapshot = CRecordsetStatement::beginShared(db().Connection());
    scrivi("5", "6");
    EXPECT_EQ(mostrati(apri(5)), "3 4");
    EXPECT_EQ(m_boxes.Count(), messaggi);
    m_dlg.reset();
    CRecordsetStatement::endShared(*snapshot);
    EXPECT_EQ(mostrati(apri(5)), "5 6");
    altra.Close();
}

// With the cover and service types at 0 a new ticket has neither, and their fields are read only.
TEST_F(TicketDialog, ChargesOffAreZeroAndReadOnly) {
    setting("default/ristorazione/coperto/tipo", "0");
    setting("default/ristorazione/servizio/tipo", "0");
    m_dlg = std::make_unique<CDlgComanda>(nullptr, &db());
    m_dlg->SetTavolo(kSala, 1);
    m_dlg->SetOperation(eOperationInsert);
    m_dlg->show();
    EXPECT_TRUE(m_dlg->m_editCoperto->isReadOnly());
    EXPECT_TRUE(m_dlg->m_editServizio->isReadOnly());
    EXPECT_FALSE(m_dlg->m_btnOrdinazioniAdd->isEnabled());
    digita(m_dlg->m_editCoperti, "2");
    click(m_dlg.get(), IDOK);
    ASSERT_FALSE(m_dlg->isVisible()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows("SELECT PREZZO_COPERTO, PERCENTUALE_SERVIZIO FROM COMANDA"), QStringList({"0.00|0"}));
}

// A ticket deleted by another station meanwhile is not made again on OK.
TEST_F(TicketDialog, AModifiedTicketDeletedMeanwhileIsNotRecreated) {
    ticket(5, {1});
    CDlgComanda& d = apri(5);
    sql("DELETE FROM COMANDA WHERE ID = 5");
    click(&d, IDOK);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(m_boxes.LastText(), CDlgComanda::kNonPiuPresente);
    EXPECT_EQ(count("SELECT COUNT(*) FROM COMANDA"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM COMANDA_TAVOLO"), 0);
}

// A table and an order removed: the order only after the question; "Annulla" writes nothing; OK
// releases the table (once) and deletes the order's document, and only that order's: one another
// station linked while the window was open stays. An end before the start is refused.
TEST_F(TicketDialog, RemovedTablesAndOrdersWaitForOK) {
    ticket(5, {1, 2});
    documento(101, 34, 5, "20", {{"A", "2"}});
    documento(102, 34, 5, "5", {{"B", "1"}});
    const auto rimuovi = [this](CDlgComanda& d) {
        d.m_listTavoli->SelectItem(1, true);
        m_boxes.Answer(IDYES);
        d.m_btnTavoliDel->click();
        d.m_listOrdinazioni->SelectItem(0, true);
        d.m_btnOrdinazioniDel->click(); // No, the default
        EXPECT_EQ(m_boxes.LastText(), CDlgComanda::kDomandaEliminaOrdinazione);
        EXPECT_EQ(d.m_listOrdinazioni->GetItemCount(), 2);
        m_boxes.Answer(IDYES);
        d.m_btnOrdinazioniDel->click();
        EXPECT_EQ(d.m_listOrdinazioni->GetItemCount(), 1);
        EXPECT_EQ(d.m_listTavoli->GetItemCount(), 1);
    };
    {
        CDlgComanda& d = apri(5);
        rimuovi(d);
        m_boxes.Answer(IDYES);
        d.OnCancel();
        if (d.isVisible())
            d.reject();
        EXPECT_EQ(count("SELECT COUNT(*) FROM COMANDA_TAVOLO"), 2);
        EXPECT_EQ(count("SELECT COUNT(*) FROM COMANDA_ORDINE"), 2);
        EXPECT_EQ(count("SELECT COUNT(*) FROM DOCUMENTO"), 2);
    }
    CDlgComanda& d = apri(5);
    rimuovi(d);
    documento(103, 34, 5, "7", {{"A", "1"}});
    d.m_dateFine->SetTime(COleDateTime(2026, 6, 15, 19, 0, 0));
    m_boxes.Clear();
    click(&d, IDOK);
    EXPECT_EQ(m_boxes.LastText(), "L'ora di fine precede l'ora di inizio.");
    EXPECT_TRUE(d.isVisible());
    d.m_dateFine->SetNone();
    click(&d, IDOK);
    ASSERT_FALSE(d.isVisible()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows("SELECT NUMERO_TAVOLO FROM COMANDA_TAVOLO"), QStringList({"1"}));
    EXPECT_EQ(stato(2), "1");
    EXPECT_EQ(rows("SELECT ID_ORDINE FROM COMANDA_ORDINE ORDER BY ID_ORDINE"), QStringList({"102", "103"}));
    EXPECT_EQ(rows("SELECT ID FROM DOCUMENTO ORDER BY ID"), QStringList({"102", "103"}));
}

// ---- Ticket tables --------------------------------------------------------------------------

class TicketTables : public Tickets {
protected:
    CDlgComandaTavoli& apri(long comanda, long numero) {
        m_dlg = std::make_unique<CDlgComandaTavoli>(nullptr, &db());
        m_dlg->SetComanda(comanda);
        m_dlg->SetTavolo(kSala, numero);
        m_dlg->show();
        QApplication::processEvents();
        return *m_dlg;
    }
    // The table chooser that shows next: the tables of these numbers chosen.
    void scegli(std::initializer_list<long> numeri) {
        std::vector<long> n(numeri);
        whenShown<CDlgListaTavolo>([n](CDlgListaTavolo* list) {
            for (int r = 0; r < list->List().GetItemCount(); ++r)
                if (std::find(n.begin(), n.end(), list->List().GetItemText(r, 1).toLong()) != n.end())
                    list->List().SelectItem(r, true);
            list->OnOK();
        });
    }
    QStringList righe() {
        QStringList out;
        for (int r = 0; r < m_dlg->m_listTavoli->GetItemCount(); ++r)
            out << QStringLiteral("%1:%2").arg(m_dlg->m_listTavoli->GetItemText(r, 1)).arg(m_dlg->m_listTavoli->GetItemData(r, 3));
        return out;
    }
    std::unique_ptr<CDlgComandaTavoli> m_dlg;
};

// Added to an empty list the tables take state 2; added to a list they take the first row's
// state, every row with them; a table already listed is not added twice; an empty list is refused.
TEST_F(TicketTables, AddingTablesAndTheirStates) {
    ticket(5, {});
    CDlgComandaTavoli& d = apri(5, 1);
    click(&d, IDOK);
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nInserire almeno un tavolo da occupare.");
    EXPECT_TRUE(d.isVisible());
    scegli({1});
    d.m_btnAggiungi->click();
    EXPECT_EQ(righe(), QStringList({"1:2"}));
    d.m_listTavoli->SetItemData(0, 3, 3);
    scegli({1, 2});
    d.m_btnAggiungi->click();
    EXPECT_EQ(righe(), QStringList({"1:3", "2:3"}));
    click(&d, IDOK);
    ASSERT_FALSE(d.isVisible()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows("SELECT NUMERO_TAVOLO FROM COMANDA_TAVOLO WHERE ID_COMANDA = 5 ORDER BY 1"), QStringList({"1", "2"}));
    EXPECT_EQ(stato(1) + stato(2) + stato(3), "331");
}

// A table on which another open ticket sits: that ticket's orders, bill, other table and covers
// come to this one, its pre-bill goes, then the ticket; a removed table is released.
TEST_F(TicketTables, MergingAnotherTicket) {
    ticket(5, {1, 4}, 2);
    ticket(6, {2, 3}, 3);
    documento(101, 34, 5, "20", {{"A", "2"}});
    documento(201, 34, 6, "10", {{"A", "1"}});
    documento(202, 46, 6, "10", {}, "COMANDA_CONTO");
    documento(203, 42, 0, "10", {});
    sql("UPDATE COMANDA SET ID_PRECONTO = 203 WHERE ID = 6");
    CDlgComandaTavoli& d = apri(5, 1);
    EXPECT_EQ(righe(), QStringList({"1:2", "4:2"}));
    // Table 2 is not free: the chooser offers free tables only, so it comes from the plan.
    d.m_listTavoli->SelectItem(1, true);
    m_boxes.Answer(IDYES);
    d.m_btnElimina->click();
    auto& list = *d.m_listTavoli;
    const int r = list.InsertItem(list.GetItemCount(), QStringLiteral("Sala"));
    list.SetItemData(r, 0, 1);
    list.SetItemData(r, 1, 2);
    list.SetItemData(r, 3, 2);
    click(&d, IDOK);
    ASSERT_FALSE(d.isVisible()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows("SELECT ID, NUMERO_COPERTI FROM COMANDA"), QStringList({"5|5"}));
    EXPECT_EQ(rows("SELECT ID_ORDINE FROM COMANDA_ORDINE WHERE ID_COMANDA = 5 ORDER BY 1"), QStringList({"101", "201"}));
    EXPECT_EQ(rows("SELECT ID_CONTO FROM COMANDA_CONTO WHERE ID_COMANDA = 5"), QStringList({"202"}));
    EXPECT_EQ(rows("SELECT NUMERO_TAVOLO FROM COMANDA_TAVOLO WHERE ID_COMANDA = 5 ORDER BY 1"),
              QStringList({"1", "2", "3"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOCUMENTO WHERE ID = 203"), 0);
    EXPECT_EQ(stato(4), "1");
}

// ---- Kitchen ----------------------------------------------------------------------------------

class Kitchen : public TicketDialog {
protected:
    void SetUp() override {
        TicketDialog::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_NO_FATAL_FAILURE(m_dataFolder.Prepara(m_dir.path(), params().path, &db()));
        data_folder_fixture::stampantiPdf(m_dir.path());
        ASSERT_TRUE(m_stampa.Ascolta());
        setting(CProcessInviaComandoServerStampa::kChiaveIndirizzo, m_stampa.Indirizzo());
        ticket(5, {1});
    }
    void TearDown() override {
        m_dlg.reset();
        m_dataFolder.Ripristina();
        TicketDialog::TearDown();
    }
    QTemporaryDir m_dir;
    data_folder_fixture::DataFolder m_dataFolder;
    print_server_fixture::FintoServerStampa m_stampa;
};

// "Aggiungi" with the server flag hands the order to the command server; without it the kitchen
// print runs here (a department without a printer: it tells so and the lines wait). Either way the order
// stays, listed, and the tables show state 2.
TEST_F(Kitchen, ANewOrderGoesToTheKitchenAndStays) {
    setting("default/ristorazione/serverstampa", "1");
    CDlgComanda& d = apri(5);
    ordina({{"A", "2"}});
    d.m_btnOrdinazioniAdd->click();
    ASSERT_EQ(d.m_listOrdinazioni->GetItemCount(), 1) << m_boxes.LastText().toStdString();
    const long primo = long(d.m_listOrdinazioni->GetItemData(0, 0));
    EXPECT_EQ(m_stampa.lines, QStringList({QStringLiteral("stampacomanda /c 5 /o %1").arg(primo)}));
    EXPECT_EQ(d.m_listTavoli->GetItemText(0, 3), "ORDINATO");
    EXPECT_EQ(column(*d.m_listPreConto, 0), QStringList({"Articolo A"}));
    m_dlg.reset();

    setting("default/ristorazione/serverstampa", "0");
    sql("INSERT INTO REPARTO (ID, DESCRIZIONE, STAMPANTE) VALUES ('01', 'Cucina', 'Cucina')");
    sql("INSERT INTO REPARTO (ID, DESCRIZIONE) VALUES ('02', 'Bar')");
    sql("UPDATE ARTICOLO SET ID_REPARTO = '02'");
    m_boxes.Clear();
    CDlgComanda& e = apri(5);
    ordina({{"B", "1"}});
    e.m_btnOrdinazioniAdd->click();
    ASSERT_EQ(e.m_listOrdinazioni->GetItemCount(), 2);
    EXPECT_TRUE(m_boxes.LastText().contains("Comanda non stampata")) << m_boxes.LastText().toStdString();
    EXPECT_EQ(m_stampa.lines.size(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM COMANDA_ORDINE WHERE ID_COMANDA = 5"), 2);
}

} // namespace tickets_test
