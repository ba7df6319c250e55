// The payment schedule dialog, its instalments and documents pages, the instalment dialog
// and the schedule processes, driven as a user drives them on a private database.
#include "DocumentPanesFixture.h"

#include "framework/tests/CRequestReceiverSpy.h"
#include "platform/CDC.h"
#include "platform/testing/CEngineActivity.h"
#include "warehouse/payments/schedules/StampaScadenzario.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CExtComboBox.h"
#include "data/warehouse/CDomainScadenzario.h"
#include "warehouse/payments/schedules/CChildScadenzarioDocumenti.h"
#include "warehouse/payments/schedules/CChildScadenzarioScadenze.h"
#include "warehouse/payments/schedules/CDlgScadenza.h"
#include "warehouse/payments/schedules/CDlgListaScadenze.h"
#include "warehouse/payments/schedules/CDlgScadenzario.h"
#include "warehouse/payments/schedules/CProcessEliminaScadenzario.h"
#include "warehouse/payments/schedules/CProcessEliminaSingolaScadenza.h"
#include "warehouse/payments/schedules/CProcessInserisciScadenzario.h"
#include "warehouse/payments/schedules/CProcessModificaScadenzario.h"
#include "warehouse/payments/schedules/CProcessStampaListaScadenzari.h"
#include "warehouse/payments/schedules/Scadenzari.h"
#include "warehouse/documents/CProcessGestisciDocumento.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

namespace schedules_test {

COleDateTime giorno(int y, int m, int d) {
    return COleDateTime(y, m, d, 0, 0, 0);
}

// The helpers build a schedule in memory, save it directly or open it in a dialog that is shown
// without blocking, so a test can press its buttons by calling the handlers. Message boxes never
// wait: their answers are queued in m_boxes beforehand, and the texts asked are read back through
// testi().
class Schedules : public document_panes_test::DocumentPanesFixture {
protected:
    void SetUp() override {
        DocumentPanesFixture::SetUp();
        societaAlfa(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
        // Partner 6 is a customer without a payment formula; the tests that need a formula add one
        // themselves.
        sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (6, 'Rossi Spa', 1)");
        // UPDATE OR INSERT with MATCHING (ID) gives the same row whether or not the database
        // already holds that id.
        sql("UPDATE OR INSERT INTO TIPO_PAGAMENTO (ID, DESCRIZIONE) VALUES (1, 'Contanti') MATCHING (ID)");
        sql("UPDATE OR INSERT INTO CAUSALE (ID, DESCRIZIONE, TIPO_DOCUMENTO) VALUES (501, 'Fattura', 'FATTURA') MATCHING (ID)");
    }
    // A schedule of 100 + 22 with the instalments given as amounts (a "*" after one marks it
    // fulfilled, paid on its due date in cash).
    CDomainScadenzario scadenzario(const QStringList& importi, const char* descrizione = "Affitto") {
        // The schedule comes back unsaved and with no check that the instalments add up to 122, so
        // the callers can build wrong ones on purpose.
        CDomainScadenzario s(&db());
        s.Set_DESCRIZIONE(QString::fromLatin1(descrizione));
        s.Set_DATA_MOVIMENTO(giorno(2026, 3, 1));
        s.Set_SOC_ID(1);
        s.Set_F_ATTIVO(1);
        s.Set_IMPORTO_IMPONIBILE(document_panes_test::dec("100"));
        s.Set_IMPORTO_IVA(document_panes_test::dec("22"));
        // Serves as month offset and as instalment number: the first instalment falls on 1 April
        // (4 + 0) with number 1, the second on 1 May with number 2.
        int n = 0;
        for (const QString& i : importi) {
            QString testo = i;
            CDomainScadenza r(&db());
            // The star is read before it is removed, because what remains must parse as an amount:
            // "61.5*" becomes a fulfilled 61.5.
            const bool evasa = testo.endsWith('*');
            testo.remove('*');
            r.Set_IMPORTO(Decimal(testo, 127));
            r.Set_DATA_REGISTRAZIONE(giorno(2026, 3, 1));
            r.Set_DATA_SCADENZA(giorno(2026, 4 + n, 1));
            COleDateTime nulla;
            // The null status is set explicitly, so an open instalment is saved with no payment
            // date at all.
            nulla.SetStatus(COleDateTime::null);
            r.Set_DATA_PAGAMENTO(evasa ? giorno(2026, 4 + n, 1) : nulla);
            r.Set_F_EVASA(evasa ? 1 : 0);
            // Here -1 means no payment type; 1 is the "Contanti" row stored in SetUp.
            r.Set_ID_TIPO_PAGAMENTO(evasa ? 1 : -1);
            // The increment has to stay after the dates, which use the counter from zero.
            r.Set_NUMERO(++n);
            s.SCADENZE_Add(r);
        }
        return s;
    }
    // The dialog works on the caller's schedule: after OK the tests read the new id from it. The
    // schedule must therefore outlive the dialog, so declare it first.
    std::unique_ptr<CDlgScadenzario> dialogo(CDomainScadenzario& s, EDorvoWindowOperation op) {
        auto d = std::make_unique<CDlgScadenzario>(nullptr, &db(), s);
        d->SetOperation(op);
        d->show();
        return d;
    }
    // Saves through the domain class, past the checks and questions of the dialog; use it when the
    // schedule is only the starting point of a test.
    long salvato(const QStringList& importi, const char* descrizione = "Affitto") {
        CDomainScadenzario s = scadenzario(importi, descrizione);
        EXPECT_TRUE(s.DB_AddNew()) << m_boxes.LastText().toStdString();
        return s.Get_ID();
    }
    // The texts asked since the last m_boxes.Clear(), oldest first, so a test can check both the
    // wording and the order.
    QStringList testi() const {
        QStringList out;
        for (const auto& r : m_boxes.Requests())
            out << r.text;
        return out;
    }
};

// Each check of OK in its order, with the answers the user gives; what was saved.
TEST_F(Schedules, SaveChecksStopWithTheirMessagesInOrder) {
    // In each case prepara changes the open dialog (it may be empty), risposte are the answers
    // queued before OK, and inizi are the beginnings of the messages expected, one for each box.
    // The name is more than a label: "above" and "below" in it switch on further checks.
    struct Caso {
        const char* nome;
        QStringList importi;
        std::function<void(CDlgScadenzario&)> prepara;
        QList<int> risposte;
        QStringList inizi;
        bool salvato;
    };
    // The total is 122 unless a case changes it. Instalments of 100 + 30 = 130 are above it and
    // 100 alone is below: these ask and may still be saved, while the missing description, the
    // missing instalments and the wrong state stop the save without a choice.
    const QList<Caso> casi = {
        {"no description", {"122"}, [](CDlgScadenzario& d) { d.m_editDescrizione->clear(); }, {},
         {"ATTENZIONE\nPrima di salvare è necessario inserire la descrizione"}, false},
        {"no instalments (open)", {}, {}, {}, {"ATTENZIONE!\n\nLo scadenzario non contiene scadenze."}, false},
        {"no instalments (closed)", {}, [](CDlgScadenzario& d) { d.m_radioChiuso->click(); }, {},
         {"ATTENZIONE!\n\nLo scadenzario non contiene scadenze."}, false},
        {"closed with an open instalment", {"122"}, [](CDlgScadenzario& d) { d.m_radioChiuso->click(); }, {},
         {"ATTENZIONE!\n\nLo stato dello scadenzario è impostato su chiuso"}, false},
        {"open with every instalment fulfilled", {"122*"}, {}, {},
         {"ATTENZIONE!\n\nLo stato dello scadenzario è impostato su aperto"}, false},
        {"closed and fulfilled saves", {"122*"}, [](CDlgScadenzario& d) { d.m_radioChiuso->click(); }, {}, {}, true},
        {"instalments above the total: No", {"100", "30"}, {}, {IDNO},
         {"La somma degli importi delle scadenze (130"}, false},
        {"instalments below the total: Yes", {"100"}, {}, {IDYES},
         {"La somma degli importi delle scadenze (100"}, true},
        {"total 0 and instalments 0: one question", {"0"},
         [](CDlgScadenzario& d) {
             // With both parts at 0 the total equals the single instalment of 0, so only the
             // question about the zero amount is left and the one about the difference must not
             // follow.
             d.m_editImponibile->Set_Number(Decimal(0));
             d.m_editIva->Set_Number(Decimal(0));
         },
         {IDYES}, {"ATTENZIONE!\n\nL'importo dello scadenzario è uguale a zero.\n\nSi vuole continuare?"}, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        m_boxes.Clear();
        // Each case starts from an empty table, since the last check takes a count of 1 to mean
        // saved.
        sql("DELETE FROM SCADENZARIO");
        CDomainScadenzario s = scadenzario(c.importi);
        auto d = dialogo(s, eOperationInsert);
        // Calling an empty std::function would throw, and several cases leave it empty.
        if (c.prepara)
            c.prepara(*d);
        for (int r : c.risposte)
            m_boxes.Answer(r);
        d->OnOK();
        const QStringList visti = testi();
        // The sizes must match before the loop below indexes both lists, hence ASSERT.
        ASSERT_EQ(visti.size(), c.inizi.size()) << visti.join(" | ").toStdString();
        for (int i = 0; i < visti.size(); ++i)
            EXPECT_TRUE(visti[i].startsWith(c.inizi[i])) << visti[i].toStdString();
        // The message goes on to compare with the schedule's own total, so for 130 against 122 it
        // must also name the 122.
        if (QString(c.nome).contains("above")) {
            EXPECT_TRUE(visti.value(0).contains("\nè maggiore dell'importo dello scadenzario (122"));
        }
        if (QString(c.nome).contains("below")) {
            EXPECT_TRUE(visti.value(0).contains("\nè minore dell'importo dello scadenzario (122"));
        }
        // Holds both ways: a row where the case expects a save, and none where it was stopped.
        EXPECT_EQ(rows("SELECT COUNT(*) FROM SCADENZARIO").first() == "1", c.salvato);
    }
}

// What the dialog saves reads back the same: dates (a null payment date), amounts, notes,
// the fulfilled flag and the links with their check box; a second OK changes nothing.
TEST_F(Schedules, ASavedScheduleReadsBackTheSame) {
    sql("INSERT INTO DOCUMENTO (ID, ANNO, NUMERO, SERIE, DATA_DOCUMENTO, ID_CAUSALE, ID_SOCIETA, TOTALE) "
        "VALUES (70, 2026, 4, 'A', TIMESTAMP '2026-02-01 00:00:00', 501, 1, '122')");
    // 61.5 + 60.5 is exactly 122, so no question about the difference arises, and with one
    // instalment still unpaid the open state is consistent.
    CDomainScadenzario s = scadenzario({"61.5*", "60.5"});
    s.Set_NOTA(QStringLiteral("Nota dello scadenzario"));
    auto d = dialogo(s, eOperationInsert);
    d->Documenti()->AggiungiDocumenti({70});
    // Ticking the row of the linked document is what must be stored as F_RIPORTA_IN_DOCUMENTO = 1.
    d->Documenti()->m_list->SetCheck(0, 1);
    m_boxes.Answer(IDYES);
    d->OnOK();
    ASSERT_EQ(d->result(), int(QDialog::Accepted)) << m_boxes.LastText().toStdString();
    // Ordered by number, so the same text can be compared before and after the second save.
    const QString sotto = QStringLiteral(
        "SELECT S.NUMERO, S.IMPORTO, S.F_EVASA, S.DATA_SCADENZA, S.DATA_PAGAMENTO, S.ID_TIPO_PAGAMENTO FROM SCADENZA S "
        "ORDER BY S.NUMERO");
    const QStringList prima = rows(sotto);
    EXPECT_EQ(prima.size(), 2);
    // The second instalment is open and was given neither payment date nor type: these must be
    // stored as nulls and not as some default date or a -1.
    EXPECT_TRUE(prima[1].endsWith("<null>|<null>") || prima[1].contains("<null>")) << prima[1].toStdString();
    EXPECT_EQ(rows("SELECT ID_DOCUMENTO, F_RIPORTA_IN_DOCUMENTO FROM SCADENZARIO_DOCUMENTO"), QStringList({"70|1"}));
    EXPECT_EQ(rows("SELECT NOTA, F_ATTIVO FROM SCADENZARIO"), QStringList({"Nota dello scadenzario|1"}));

    // A new object loaded by id, so what follows comes from the database and not from the schedule
    // the first dialog worked on.
    CDomainScadenzario letto(&db());
    letto.Set_ID(s.Get_ID());
    ASSERT_TRUE(letto.DB_Load());
    auto m = dialogo(letto, eOperationModify);
    // The first instalment is shown as fulfilled; the second has an empty payment date cell, so
    // the null survived the reading too.
    EXPECT_EQ(m->Scadenze()->m_list->GetItemText(0, 5), QString("Si"));
    EXPECT_EQ(m->Scadenze()->m_list->GetItemText(1, 3), QString());
    m_boxes.Answer(IDYES);
    m->OnOK();
    EXPECT_EQ(m->result(), int(QDialog::Accepted));
    // An OK with nothing changed must rewrite neither the instalments nor the link differently.
    EXPECT_EQ(rows(sotto), prima);
    EXPECT_EQ(rows("SELECT ID_DOCUMENTO, F_RIPORTA_IN_DOCUMENTO FROM SCADENZARIO_DOCUMENTO"), QStringList({"70|1"}));
}

// A schedule opened reads its own instalments, each with what the view joins to it (the
// payment type), in due-date order: not the instalments of every other schedule there is.
TEST_F(Schedules, OpeningAScheduleReadsOnlyItsOwnInstalments) {
    // 50 schedules of 10 instalments each make 500 foreign rows, enough for a full scan to stand
    // out in the read count.
    constexpr int kAltri = 50, kRate = 10;
    // One block run by the server does the 550 inserts. Schedules get the ids 1001 to 1050 and
    // instalments 10000 + I * 100 + K, from 10101 to 15010; K stops at 10, so no two schedules can
    // share an id.
    sql(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE K INTEGER; BEGIN WHILE (I <= %1) DO BEGIN "
            "INSERT INTO SCADENZARIO (ID, DESCRIZIONE, DATA_MOVIMENTO, ID_SOGGETTO, IMPORTO_IMPONIBILE, "
            "IMPORTO_IVA, F_ATTIVO, F_CHIUSO, ID_SOCIETA, NUMERO_SCADENZE) VALUES (1000 + :I, 'Altro', "
            "TIMESTAMP '2026-03-01 00:00:00', 6, '100', '0', 1, 0, 1, %2); K = 1; WHILE (K <= %2) DO BEGIN "
            "INSERT INTO SCADENZA (ID, ID_SCADENZARIO, DATA_REGISTRAZIONE, DATA_SCADENZA, IMPORTO, F_EVASA, "
            "NUMERO, ID_TIPO_PAGAMENTO) VALUES (10000 + :I * 100 + :K, 1000 + :I, TIMESTAMP '2026-03-01 "
            "00:00:00', TIMESTAMP '2026-04-01 00:00:00', '10', 0, :K, 1); K = K + 1; END I = I + 1; END END")
            .arg(kAltri)
            .arg(kRate));
    // Saved due dates out of order: the second instalment falls first.
    CDomainScadenzario s = scadenzario({"61.5*", "60.5"});
    ASSERT_TRUE(s.DB_AddNew()) << m_boxes.LastText().toStdString();
    // Instalment 2 was due on 1 May and is moved to 20 March, ahead of instalment 1 on 1 April.
    // Order by due date and order by number now differ, so the test can tell which one the load
    // uses.
    sql(QStringLiteral("UPDATE SCADENZA SET DATA_SCADENZA = TIMESTAMP '2026-03-20 00:00:00' WHERE ID_SCADENZARIO = "
                       "%1 AND NUMERO = 2")
            .arg(s.Get_ID()));
    // Each call loads into a new object, so nothing read earlier can spare a later call its reads.
    const auto carica = [&] {
        auto letto = std::make_unique<CDomainScadenzario>(&db());
        letto->Set_ID(s.Get_ID());
        EXPECT_TRUE(letto->DB_Load());
        return letto;
    };
    carica(); // the statements prepared once
    CEngineActivity activity(params());
    // The counts are taken around a single load. Anything added between Start and Since would be
    // charged to it.
    activity.Start();
    const auto letto = carica();
    const CEngineActivity::Counts n = activity.Since();
    // The two instalments and the rows joined to them; the others alone are 500.
    EXPECT_LT(n.recordReads, 60);
    ASSERT_EQ(letto->SCADENZE_GetSize(), 2);
    // The instalment moved to March comes first. It has no payment type and must still be there
    // with an empty description: a join that demanded a type would have dropped it.
    EXPECT_EQ(letto->SCADENZE_GetAt(0).Get_IMPORTO(), document_panes_test::dec("60.5"));
    EXPECT_EQ(letto->SCADENZE_GetAt(0).Get_DESCRIZIONE_TIPO_PAGAMENTO(), QString());
    EXPECT_EQ(letto->SCADENZE_GetAt(1).Get_IMPORTO(), document_panes_test::dec("61.5"));
    EXPECT_EQ(letto->SCADENZE_GetAt(1).Get_DESCRIZIONE_TIPO_PAGAMENTO(), QStringLiteral("Contanti"));
}

// Amounts at precision 0 and 3: what the dialog saves is rounded to the precision, and the
// reopened dialog shows the amounts as they were saved.
TEST_F(Schedules, AmountsRoundTripAtTheConfiguredPrecision) {
    // The inputs are what the user enters, salvati what must be stored at that precision.
    struct Caso {
        const char* precisione;
        const char* imponibile;
        const char* iva;
        QStringList importi;
        QStringList salvati;
    };
    // At precision 0, 100.4 and 21.6 become 100 and 22, total 122, while 61.4 and 60.6 both become
    // 61, again 122. At precision 3 nothing is lost: 100.125 + 21.875 and 61.125 + 60.875 are both
    // 122.
    const QList<Caso> casi = {
        {"0", "100.4", "21.6", {"61.4", "60.6"}, {"61", "61"}},
        {"3", "100.125", "21.875", {"61.125", "60.875"}, {"61.125", "60.875"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.precisione);
        sql("DELETE FROM SCADENZARIO");
        // The precision is set before the dialog is built, so the dialog works with it from the
        // start.
        setting("precisione/totali", QString::fromLatin1(c.precisione));
        CDomainScadenzario s = scadenzario(c.importi);
        s.Set_IMPORTO_IMPONIBILE(document_panes_test::dec(c.imponibile));
        s.Set_IMPORTO_IVA(document_panes_test::dec(c.iva));
        auto d = dialogo(s, eOperationInsert);
        // Cleared just before OK, so the empty list below proves that total and instalments agreed
        // after rounding and no question was asked.
        m_boxes.Clear();
        d->OnOK();
        ASSERT_EQ(d->result(), int(QDialog::Accepted)) << testi().join(" | ").toStdString();
        EXPECT_EQ(testi(), QStringList());
        // The stored amounts are parsed and written again by txt, so the comparison is about
        // values and not about how many zeros the column returns.
        QStringList salvati;
        for (const QString& r : rows("SELECT IMPORTO FROM SCADENZA ORDER BY NUMERO"))
            salvati << QString::fromStdString(document_panes_test::txt(Decimal(r, LOCALE_INVARIANT)));
        EXPECT_EQ(salvati, c.salvati);

        CDomainScadenzario letto(&db());
        letto.Set_ID(s.Get_ID());
        ASSERT_TRUE(letto.DB_Load());
        // The reopened dialog must show the saved figures in its list, and both its sum and the
        // schedule's total must still be 122.
        auto m = dialogo(letto, eOperationModify);
        QStringList celle;
        for (const QString& t : column(*m->Scadenze()->m_list, 2))
            celle << QString::fromStdString(document_panes_test::txt(Decimal(t, LOCALE_INVARIANT)));
        EXPECT_EQ(celle, c.salvati);
        EXPECT_EQ(document_panes_test::txt(letto.Get_IMPORTO_TOTALE()), "122");
        EXPECT_EQ(document_panes_test::txt(m->Scadenze()->GetTotale()), "122");
    }
}

// A link that cannot be written takes back the schedule and its instalments; the dialog stays.
TEST_F(Schedules, AFailingLinkRollsBackTheWholeSchedule) {
    CDomainScadenzario s = scadenzario({"122"});
    // No document 999 exists, so the link cannot be stored, while the schedule and its instalment
    // are valid by themselves.
    CDomainDocumentoScadenzarioAssociato mancante(&db());
    mancante.Set_ID(999);
    s.DOCUMENTI_Add(mancante);
    auto d = dialogo(s, eOperationInsert);
    d->OnOK();
    // The failure keeps the dialog from being accepted, and both tables are empty: schedule,
    // instalments and links are saved as one unit.
    EXPECT_NE(d->result(), int(QDialog::Accepted));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM SCADENZARIO"), QStringList({"0"}));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM SCADENZA"), QStringList({"0"}));
}

// A document already linked is told by its causal, number and date; the others are linked.
TEST_F(Schedules, DocumentsAlreadyLinkedAreToldAndNotLinkedAgain) {
    // The id serves as number and gives the day: id - 60 makes 71 the 11th and 72 the 12th of
    // February, which is how the messages can be told apart.
    for (int id : {71, 72})
        db().ExecuteSQL("INSERT INTO DOCUMENTO (ID, ANNO, NUMERO, SERIE, DATA_DOCUMENTO, ID_CAUSALE, ID_SOCIETA, "
                        "TOTALE) VALUES (?, 2026, ?, '', ?, 501, 1, '10')",
                        {id, id, QDateTime(QDate(2026, 2, id - 60), QTime(0, 0))});
    CDomainScadenzario s = scadenzario({"122"});
    auto d = dialogo(s, eOperationInsert);
    d->Documenti()->AggiungiDocumenti({71});
    m_boxes.Clear();
    // 71 is already in the list and 72 is new: one message about the first, while the second is
    // still added, so the list ends with two rows.
    d->Documenti()->AggiungiDocumenti({71, 72});
    EXPECT_EQ(testi(), QStringList({"Il documento\n\tFattura n° 00071 del 11/02/2026\nè gia associato allo scadenzario e "
                                    "non verrà riassociato\n"}));
    EXPECT_EQ(d->Documenti()->m_list->GetItemCount(), 2);
}

// The documents page's "Elimina": without a selection it asks for one; with one it asks about
// that document (No keeps it) and Yes unlinks it, the others saved as they were.
TEST_F(Schedules, UnlinkingADocumentAsksAboutTheSelectedOne) {
    for (int id : {71, 72})
        db().ExecuteSQL("INSERT INTO DOCUMENTO (ID, ANNO, NUMERO, SERIE, DATA_DOCUMENTO, ID_CAUSALE, ID_SOCIETA, "
                        "TOTALE) VALUES (?, 2026, ?, '', ?, 501, 1, '10')",
                        {id, id, QDateTime(QDate(2026, 2, id - 60), QTime(0, 0))});
    CDomainScadenzario s = scadenzario({"122"});
    auto d = dialogo(s, eOperationInsert);
    CChildScadenzarioDocumenti& pagina = *d->Documenti();
    pagina.AggiungiDocumenti({71, 72});
    // Adding may leave rows selected, so each one is unselected to reach the state the first check
    // needs.
    for (int r = 0; r < pagina.m_list->GetItemCount(); ++r)
        pagina.m_list->UnselectItem(r, false);
    m_boxes.Clear();
    pagina.OnElimina();
    EXPECT_EQ(testi(), QStringList({"Selezionare prima un elemento dalla lista"}));

    // Row 0 is document 71, numbered and dated as the question below spells out.
    pagina.m_list->SelectItem(0, false);
    const QString domanda = QStringLiteral("Eliminare il documento n. 00071 del 11/02/2026\ncon causale \"Fattura\"?");
    // No comes first: the same question asked again in the second pass proves that the refusal
    // kept both the row and its selection.
    for (int risposta : {IDNO, IDYES}) {
        m_boxes.Clear();
        m_boxes.Answer(risposta);
        pagina.OnElimina();
        EXPECT_EQ(testi(), QStringList({domanda}));
    }
    ASSERT_EQ(pagina.m_list->GetItemCount(), 1);
    // Each document is worth 10, so the page's total follows the removal and drops from 20 to 10.
    EXPECT_EQ(document_panes_test::txt(pagina.m_editTotale->Get_Number()), "10");
    m_boxes.Answer(IDYES);
    // The removal becomes final only with the save of the schedule, which must store the link to
    // 72 and none to 71.
    d->OnOK();
    ASSERT_EQ(d->result(), int(QDialog::Accepted)) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows("SELECT ID_DOCUMENTO FROM SCADENZARIO_DOCUMENTO"), QStringList({"72"}));
}

// "Aggiungi" with nothing left asks first; the new instalment starts at 0 and, kept at 0, asks
// again; No drops it.
TEST_F(Schedules, AddingWithNoResidualAsksAndStartsAtZero) {
    CDomainScadenzario s = scadenzario({"122"});
    auto d = dialogo(s, eOperationInsert);
    // Starts at -1, so that the zero expected below can only come from the dialog; if it never
    // opened the test fails.
    Decimal proposto(-1);
    // Stands for the user who accepts the proposed amount untouched. It must be set before
    // OnAggiungi, which runs the dialog.
    whenShown<CDlgScadenza>([&](CDlgScadenza* dlg) {
        proposto = dlg->m_editImporto->Get_Number();
        dlg->OnOK();
    });
    // The answers are used in the order of the questions: Yes to adding although nothing is left,
    // then No to keeping an instalment of zero.
    m_boxes.Answer(IDYES);
    m_boxes.Answer(IDNO);
    d->Scadenze()->OnAggiungi();
    EXPECT_TRUE(proposto.IsZero());
    ASSERT_EQ(testi().size(), 2);
    EXPECT_TRUE(testi()[0].startsWith("ATTENZIONE!\n\nL'importo residuo dello scadenzario è zero."));
    EXPECT_TRUE(testi()[1].startsWith("ATTENZIONE!\n\nL'importo della scadenza è zero."));
    // Just the instalment of 122 is left; the refused one was not added.
    EXPECT_EQ(d->Scadenze()->m_list->GetItemCount(), 1);
}

// Choosing a subject whose payment formula is 100% at 30 days, on a schedule that already has
// an instalment: the question about the instalments present; No adds nothing, Yes one
// instalment for the residual only.
TEST_F(Schedules, ASubjectsFormulaOnAScheduleWithInstalmentsCoversOnlyTheResidual) {
    // The formula has one item: 100 per cent after 30 days with payment type 1, so it generates a
    // single instalment for whatever amount is left.
    sql("INSERT INTO FORMULA_PAGAMENTO (ID, DESCRIZIONE) VALUES (3, 'Rimessa diretta 30 gg')");
    sql("INSERT INTO VOCE_FORMULA_PAGAMENTO (GIORNI, PERCENTUALE, ID_FORMULA_PAGAMENTO, F_FINE_MESE, "
        "ID_TIPO_PAGAMENTO) VALUES (30, '100', 3, 0, 1)");
    sql("UPDATE AZIENDA SET ID_FORMULA_PAGAMENTO = 3 WHERE ID = 6");
    for (int risposta : {IDNO, IDYES}) {
        SCOPED_TRACE(risposta);
        // 100 of the 122 are already covered, which leaves 22. Schedule and dialog are new in each
        // pass, so the Yes does not start from what the No left.
        CDomainScadenzario s = scadenzario({"100"});
        auto d = dialogo(s, eOperationInsert);
        m_boxes.Clear();
        m_boxes.Answer(risposta);
        // Sets the subject as choosing it would: the name and the formula are taken over even when
        // the user then refuses the instalments.
        d->ImpostaSoggetto(6);
        EXPECT_EQ(d->m_editSoggetto->text(), QString("Rossi Spa"));
        EXPECT_EQ(d->Scadenze()->m_comboFormula->currentData().toLongLong(), 3);
        EXPECT_EQ(testi(), QStringList({"ATTENZIONE\n\nSono già presenti delle scadenze.\nContinuare con la "
                                        "generazione delle scadenze sull'importo residuo?"}));
        QStringList importi;
        for (const QString& t : column(*d->Scadenze()->m_list, 2))
            importi << QString::fromStdString(document_panes_test::txt(Decimal(t, LOCALE_INVARIANT)));
        // Yes adds 100 per cent of the residual 22, not of the total 122, and the existing 100 is
        // left alone.
        EXPECT_EQ(importi, risposta == IDYES ? QStringList({"100", "22"}) : QStringList({"100"}));
        EXPECT_TRUE(d->Scadenze()->Residuo().IsZero() == (risposta == IDYES));
    }
}

// A new schedule for a preset subject opens with the subject's name, its payment formula (the
// configured one when it has none) and the direction of its relation (customer active,
// supplier passive).
TEST_F(Schedules, InsertWithAPresetSubjectTakesItsFormulaAndDirection) {
    sql("INSERT INTO FORMULA_PAGAMENTO (ID, DESCRIZIONE) VALUES (3, 'Rimessa diretta 30 gg')");
    sql("INSERT INTO FORMULA_PAGAMENTO (ID, DESCRIZIONE) VALUES (4, 'Bonifico 60 gg')");
    // This is the formula for a partner without one of its own, here partner 6.
    setting("default/documento/formulapagamento", "4");
    // Partner 7 is a supplier (relation 2) with formula 3, so both its formula and its direction
    // differ from those of partner 6.
    sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO, ID_FORMULA_PAGAMENTO) "
        "VALUES (7, 'Verdi Forniture', 2, 3)");
    struct Caso {
        long soggetto;
        long partenza;
        const char* nome;
        long formula;
        bool attivo;
    };
    // The starting direction is the wrong one on purpose: -1 for the customer and 1 for the
    // supplier. The expected values can therefore only come from the partner's relation.
    const QList<Caso> casi = {
        {6, -1, "Rossi Spa", 4, true},
        {7, 1, "Verdi Forniture", 3, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        CProcessInserisciScadenzario p(nullptr, &db());
        p.m_scadenzario.Set_ID_SOGGETTO(c.soggetto);
        p.m_scadenzario.Set_F_ATTIVO(c.partenza);
        // The dialog is gone once Run returns, so what it shows is copied into these variables
        // while it is open.
        QString soggetto;
        long formula = 0;
        bool attivo = false, passivo = false;
        whenShown<CDlgScadenzario>([&](CDlgScadenzario* d) {
            soggetto = d->m_editSoggetto->text();
            formula = d->Scadenze()->m_comboFormula->currentData().toLongLong();
            attivo = d->m_radioAttivo->isChecked();
            passivo = d->m_radioPassivo->isChecked();
            d->OnCancel();
        });
        m_boxes.Clear();
        m_boxes.Answer(IDYES); // should the cancel ask about changes
        // The dialog is cancelled, so the process reports false and, as the count below confirms,
        // stores nothing.
        EXPECT_FALSE(p.Run());
        EXPECT_EQ(soggetto, QString::fromLatin1(c.nome));
        EXPECT_EQ(formula, c.formula);
        EXPECT_EQ(attivo, c.attivo);
        EXPECT_EQ(passivo, !c.attivo);
        EXPECT_EQ(rows("SELECT COUNT(*) FROM SCADENZARIO"), QStringList({"0"}));
    }
}

// The instalment dialog: the due date and the payment date follow each other while "Pagamento
// alla scadenza" is ticked; an open instalment with a payment date asks (Cancel keeps it open,
// Yes fulfils); a fulfilled one needs a payment type.
TEST_F(Schedules, InstalmentDialogKeepsDatesAndStateConsistent) {
    // The dialog edits this instalment itself: the last checks read the state and the payment type
    // from it after the accepted OK.
    CDomainScadenza r(&db());
    r.Set_DATA_SCADENZA(giorno(2026, 5, 1));
    r.Set_IMPORTO(document_panes_test::dec("10"));
    CDlgScadenza d(nullptr, &db(), r);
    d.SetOperation(eOperationModify);
    d.show();
    // Ticking the box also switches the payment date on and copies the due date into it.
    d.m_chkPagaScadenza->click();
    EXPECT_TRUE(d.m_chkDataPagamento->isChecked());
    EXPECT_EQ(d.m_dataPagamento->date(), QDate(2026, 5, 1));
    // While the box is ticked the link works both ways: the due date moves the payment date here,
    // and the payment date moves the due date two lines below.
    d.m_dataScadenza->setDate(QDate(2026, 6, 2));
    EXPECT_EQ(d.m_dataPagamento->date(), QDate(2026, 6, 2));
    d.m_dataPagamento->setDate(QDate(2026, 6, 9));
    EXPECT_EQ(d.m_dataScadenza->date(), QDate(2026, 6, 9));
    // Without a payment date the two cannot be equal, so the tie is released as well.
    d.m_chkDataPagamento->setChecked(false);
    EXPECT_FALSE(d.m_chkPagaScadenza->isChecked());

    // A payment date on an instalment still marked open is the contradiction that OK asks about.
    d.m_chkDataPagamento->setChecked(true);
    // Cancel gives up the save and leaves the state alone; the dialog stays open for the next
    // attempt.
    m_boxes.Answer(IDCANCEL);
    d.OnOK();
    EXPECT_NE(d.result(), int(QDialog::Accepted));
    EXPECT_TRUE(d.m_radioNonEvasa->isChecked());
    m_boxes.Clear();
    m_boxes.Answer(IDYES);
    // Yes marks the instalment as fulfilled, but the save still stops: a fulfilled instalment
    // needs a payment type and none is chosen yet.
    d.OnOK();
    EXPECT_TRUE(d.m_radioEvasa->isChecked());
    EXPECT_EQ(m_boxes.LastText(),
              QString("ATTENZIONE\n\nSpecificare il tipo di pagamento con cui è stata evasa la scadenza"));
    // The items carry the type's id as a 64-bit number, so the search uses the same type. With the
    // id 1 chosen, the next OK goes through.
    d.m_comboTipoPagamento->setCurrentIndex(d.m_comboTipoPagamento->findData(qlonglong(1)));
    d.OnOK();
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_EQ(r.Get_F_EVASA(), 1);
    EXPECT_EQ(r.Get_ID_TIPO_PAGAMENTO(), 1);
}

// A schedule whose instalments payments settle stays, with the message; without payments it
// goes with its instalments.
TEST_F(Schedules, DeleteIsRefusedWhilePaymentsSettleTheInstalments) {
    const long conPagamenti = salvato({"122"}, "Con pagamenti");
    const long senza = salvato({"122"}, "Senza");
    // Two payments of 50 on one instalment of 122: it is not even paid in full, yet any linked
    // payment is enough to block the delete.
    sql("INSERT INTO EFFETTO (ID, IMPORTO, F_ATTIVO) VALUES (5, '50', 1)");
    sql("INSERT INTO EFFETTO (ID, IMPORTO, F_ATTIVO) VALUES (6, '50', 1)");
    db().ExecuteSQL("INSERT INTO EFFETTO_SCADENZA (ID_EFFETTO, ID_SCADENZA) SELECT 5, ID FROM SCADENZA WHERE "
                    "ID_SCADENZARIO = ?",
                    {qlonglong(conPagamenti)});
    db().ExecuteSQL("INSERT INTO EFFETTO_SCADENZA (ID_EFFETTO, ID_SCADENZA) SELECT 6, ID FROM SCADENZA WHERE "
                    "ID_SCADENZARIO = ?",
                    {qlonglong(conPagamenti)});
    // Both deletes are confirmed with Yes, so the different result comes from the payments and not
    // from the answer.
    for (long id : {conPagamenti, senza}) {
        CProcessEliminaScadenzario p(nullptr, &db());
        p.m_scadenzario.Set_ID(id);
        m_boxes.Clear();
        m_boxes.Answer(IDYES);
        EXPECT_EQ(p.Run(), id == senza);
    }
    EXPECT_EQ(rows("SELECT DESCRIZIONE FROM SCADENZARIO"), QStringList({"Con pagamenti"}));
    // The refused delete must leave the links to the payments untouched as well.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM EFFETTO_SCADENZA"), QStringList({"2"}));
    // The refused delete is run once more by itself, because the loop ended with the other
    // schedule and its boxes. The message counts the payments, 2, and not the single instalment
    // they settle.
    CProcessEliminaScadenzario p(nullptr, &db());
    p.m_scadenzario.Set_ID(conPagamenti);
    m_boxes.Clear();
    m_boxes.Answer(IDYES);
    EXPECT_FALSE(p.Run());
    EXPECT_EQ(m_boxes.LastText(), QString("ATTENZIONE!\n\nLe scadenze dello scadenzario \"Con pagamenti\" sono saldate "
                                          "da 2 pagamenti: eliminare prima i pagamenti."));
}

// The single-instalment delete: a second after the dialog opens the instalment is selected and
// its delete asked; No, then Cancel, leaves the schedule and the connection as they were.
TEST_F(Schedules, APendingDeleteRefusedAndCancelledChangesNothing) {
    const long id = salvato({"61", "61"});
    const QStringList prima = rows("SELECT ID, IMPORTO FROM SCADENZA ORDER BY ID");
    CProcessEliminaSingolaScadenza p(nullptr, &db());
    // The lowest id is the instalment stored first, due on 1 April, the date the question below
    // must name.
    p.m_scadenza.Set_ID(rows("SELECT MIN(ID) FROM SCADENZA").first().toLong());
    bool chiesto = false;
    whenShown<CDlgScadenzario>([&](CDlgScadenzario* d) {
        // The process asks about a second after the dialog opens, so the check waits 1.5 seconds.
        // The dialog is the timer's context: if it closes earlier, Qt drops the call and chiesto
        // stays false.
        QTimer::singleShot(1500, d, [&, d] {
            chiesto = !m_boxes.Requests().isEmpty() &&
                      m_boxes.Requests().first().text.startsWith("Eliminare la scadenza del 01/04/2026");
            // The No has been given by now, so both instalments must still be listed.
            EXPECT_EQ(d->Scadenze()->m_list->GetItemCount(), 2);
            // Closes the dialog; without it Run would not return.
            d->OnCancel();
        });
    });
    // The first answer refuses the delete; the order of the two matters.
    m_boxes.Answer(IDNO);
    m_boxes.Answer(IDYES); // should the cancel ask about changes
    EXPECT_FALSE(p.Run());
    EXPECT_TRUE(chiesto) << testi().join(" | ").toStdString();
    EXPECT_EQ(rows("SELECT ID, IMPORTO FROM SCADENZA ORDER BY ID"), prima);
    // The process must not leave a transaction open on the connection the caller goes on using.
    EXPECT_FALSE(db().IsInTransaction());
    (void)id;
}

// Modify with one linked document that differs offers to modify the document; with two it asks
// nothing, and through the document processes' seam it never offers the document again.
TEST_F(Schedules, ModifyReconcilesOnlyASingleLinkedDocumentOutsideTheSeam) {
    // Each document is worth 40 + 10 = 50 against a schedule of 122, so any linked one differs and
    // could be offered for modification.
    for (int id : {81, 82})
        db().ExecuteSQL("INSERT INTO DOCUMENTO (ID, ANNO, NUMERO, SERIE, DATA_DOCUMENTO, ID_CAUSALE, ID_SOCIETA, "
                        "TOTALE, TOTALE_NETTO_DOCUMENTO, TOTALE_IVA) VALUES (?, 2026, ?, '', ?, 501, 1, '50', '40', '10')",
                        {id, id, QDateTime(QDate(2026, 2, 1), QTime(0, 0))});
    auto conDocumenti = [&](QList<long> documenti) {
        CDomainScadenzario s = scadenzario({"122"});
        for (long d : documenti)
            s.DOCUMENTI_Add(d, 0);
        EXPECT_TRUE(s.DB_AddNew());
        return s.Get_ID();
    };
    // Opens the schedule and confirms it unchanged, either through the process itself or through
    // the function that the document process has been given. The No is there for the offer to
    // modify the document; where none is expected, testi() must stay empty.
    auto modifica = [&](long id, bool seam) {
        m_boxes.Clear();
        m_boxes.Answer(IDNO);
        whenShown<CDlgScadenzario>([](CDlgScadenzario* d) { d->OnOK(); });
        // Works only between Registra and Rimuovi, which put the schedules' functions in place and
        // take them away.
        if (seam)
            return CProcessGestisciDocumento::GetScadenzari().modifica(nullptr, &db(), id);
        CProcessModificaScadenzario p(nullptr, &db());
        p.m_scadenzario.Set_ID(id);
        return p.Run();
    };
    const long uno = conDocumenti({81});
    EXPECT_TRUE(modifica(uno, false));
    ASSERT_EQ(testi().size(), 1);
    EXPECT_TRUE(testi()[0].startsWith("ATTENZIONE!!!\n\nLo SCADENZARIO <Affitto> ha 1 DOCUMENTO associato."));
    EXPECT_TRUE(testi()[0].contains("\n\nMODIFICARE il documento associato?"));
    // With two documents there is no single one to bring into line, so the schedule is saved
    // without a question.
    EXPECT_TRUE(modifica(conDocumenti({81, 82}), false));
    EXPECT_EQ(testi(), QStringList());
    Scadenzari::Registra();
    // The very schedule that raised the question above: nothing but the way in has changed. The
    // document process is already at work on the document, so offering it again would lead in a
    // circle.
    EXPECT_TRUE(modifica(uno, true));
    EXPECT_EQ(testi(), QStringList());
    // The registration outlives the test object, so it is undone here to keep later tests from
    // running with it.
    Scadenzari::Rimuovi();
}

// Print kinds other than the form (1) and the receipts (2) are refused.
TEST_F(Schedules, AnUnsupportedPrintKindIsRefused) {
    CProcessStampaListaScadenzari p(nullptr, &db());
    // No print kind is set, and the one the process starts with is neither of the two. A stored
    // schedule is added, so an empty list cannot be the reason for the refusal.
    p.AddScadenzario(salvato({"122"}));
    EXPECT_FALSE(p.Run());
    EXPECT_EQ(m_boxes.LastText(), QString("ATTENZIONE!\n\nTipo di stampa degli scadenzari non supportata"));
}

// The instalment list: nothing without a company, passive amounts negative, the selected total
// following the selection, and select-many handing the chosen instalments back.
TEST_F(Schedules, InstalmentListFiltersTotalsAndHandsBackTheSelection) {
    // Two instalments for each direction, each pair adding up to 122, so a total of -122 can only
    // be the passive pair with its sign changed.
    salvato({"100", "22"}, "Attivo");
    {
        CDomainScadenzario p = scadenzario({"50", "72"}, "Passivo");
        // The helper builds active schedules, so the direction is turned before saving.
        p.Set_F_ATTIVO(-1);
        ASSERT_TRUE(p.DB_AddNew());
    }
    auto lista = [&](long societa, CDlgListaScadenze::EFiltroAttive attive) {
        auto l = std::make_unique<CDlgListaScadenze>(nullptr, &db());
        l->SetIdSocieta(societa);
        l->SetAttive(attive);
        l->SetOperation(eOperationMultiSelect);
        l->show();
        // Without a subject the list waits to be refreshed, so the load is called explicitly.
        l->OnEventLoad();
        return l;
    };
    EXPECT_EQ(lista(-1, CDlgListaScadenze::eTutte)->List().GetItemCount(), 0);
    auto passive = lista(1, CDlgListaScadenze::ePassive);
    EXPECT_EQ(column(passive->List(), 2), QStringList({"-50.00", "-72.00"}));
    EXPECT_EQ(document_panes_test::txt(passive->GetTotale()), "-122");

    auto tutte = lista(1, CDlgListaScadenze::eTutte);
    ASSERT_EQ(tutte->List().GetItemCount(), 4);
    // Rows 0, 1 and 3 are selected and row 1 is released again: the selected total must follow
    // both movements and end with rows 0 and 3.
    for (int r : {0, 1, 3})
        tutte->List().SelectItem(r, false);
    tutte->List().UnselectItem(1, false);
    // The expected sum is gathered from the amounts shown in the selected rows, so the check holds
    // whatever order the list puts them in, minus signs included.
    Decimal atteso(0);
    for (int r = tutte->GetListSelectedItem(); r >= 0; r = tutte->GetListNextSelectedItem(r))
        atteso += Decimal(tutte->List().GetItemText(r, 2), 127);
    EXPECT_EQ(document_panes_test::txt(tutte->GetTotaleSelezionato()), document_panes_test::txt(atteso));

    // The list reads no notes; the chosen instalments come with theirs.
    db().ExecuteSQL(QStringLiteral("UPDATE SCADENZA SET NOTA = 'nota ' || ID"));
    CDomainListaScadenze risultato(&db());
    // The list belongs to the caller, and the dialog only fills it; it must be set before the
    // selection is confirmed.
    tutte->m_pRisultato = &risultato;
    tutte->OnEventMultiSelect();
    ASSERT_EQ(risultato.GetSize(), 2);
    for (int i = 0; i < risultato.GetSize(); ++i) {
        // The minus of passive instalments is a matter of display: what is handed back has the
        // stored, positive amount.
        EXPECT_GT(risultato.GetAt(i).Get_IMPORTO(), Decimal(0));
        // Each note was built from its own id, so a note given to the wrong instalment would be
        // found out.
        EXPECT_EQ(risultato.GetAt(i).Get_NOTA(), QStringLiteral("nota %1").arg(risultato.GetAt(i).Get_ID()));
    }
}

// Opened with its subject set (as "Inserisci pagamento" opens it), the instalment chooser lists
// that subject's open instalments at once, without "Aggiorna"; without a subject it waits.
TEST_F(Schedules, TheInstalmentChooserWithAPresetSubjectListsItsInstalmentsAtOnce) {
    // 40 + 41 + 41 = 122, with the last one paid: the filter on open instalments must leave two of
    // the three.
    CDomainScadenzario s = scadenzario({"40", "41", "41*"});
    s.Set_ID_SOGGETTO(6);
    ASSERT_TRUE(s.DB_AddNew()) << m_boxes.LastText().toStdString();
    salvato({"122"}, "Altro"); // no subject
    for (const long soggetto : {6L, -1L}) {
        SCOPED_TRACE(soggetto);
        CDlgListaScadenze l(nullptr, &db());
        l.SetOperation(eOperationMultiSelect);
        l.SetIdSoggetto(soggetto);
        l.SetIdSocieta(1);
        l.SetEvase(CDlgListaScadenze::eNonEvase);
        l.SetAttive(CDlgListaScadenze::eAttive);
        // The load is not called here, unlike in the test above: it has to follow from the
        // showing, and processEvents lets what was posted meanwhile run.
        l.show();
        QApplication::processEvents();
        // The schedule without a subject would also match the other filters, so 0 rows in the
        // second pass means that no load took place.
        EXPECT_EQ(l.List().GetItemCount(), soggetto > 0 ? 2 : 0);
    }
}

// Three schedules: with preview three requests 11/51 in order and nothing printed here;
// without it the printer is asked once for all (a cancelled choice prints nothing).
TEST_F(Schedules, PrintingThreeSchedulesPostsThreePreviewsOrAsksThePrinterOnce) {
    // A braced list is evaluated from left to right, so the ids follow the order Uno, Due, Tre
    // that the requests are checked against.
    const QList<long> ids = {salvato({"122"}, "Uno"), salvato({"122"}, "Due"), salvato({"122"}, "Tre")};
    // Must exist before the processes run, since it gathers the requests they post.
    CRequestReceiverSpy spy;
    int richieste = 0;
    // Stands in for the printer dialog: it counts how often it is asked and returns no device,
    // which is what a cancelled choice gives.
    StampaScadenzario::SetSelettoreStampante([&](CDorvoReportEx&, QWidget*) {
        ++richieste;
        return std::unique_ptr<CDC>();
    });
    for (bool preview : {true, false}) {
        CProcessStampaListaScadenzari p(nullptr, &db());
        p.SetTipoStampa(1);
        p.SetPreview(preview);
        for (long id : ids)
            p.AddScadenzario(id);
        // The preview succeeds, while the print ends with false because no printer was chosen, so
        // the expected result equals the flag.
        EXPECT_EQ(p.Run(), preview);
    }
    // The selector holds a reference to the local counter, so it must be removed before this test
    // returns.
    StampaScadenzario::SetSelettoreStampante({});
    QStringList postate;
    // Section, operation and info in one text; info carries the id of the schedule to preview.
    for (const CDorvoRequest& r : spy.Take())
        postate << QString("%1/%2/%3").arg(int(r.GetSection())).arg(int(r.GetOperation())).arg(r.GetInfo());
    // Three in all, so the pass without preview posted none.
    EXPECT_EQ(postate, QStringList({QString("11/51/%1").arg(ids[0]), QString("11/51/%1").arg(ids[1]),
                                    QString("11/51/%1").arg(ids[2])}));
    // One question serves the three schedules of the second pass, and the preview pass asks none.
    EXPECT_EQ(richieste, 1);
}

} // namespace schedules_test
