// Site movements into one sales document: what the generation writes (head, lines, blocks,
// states, the link to the movements), the refusals and database errors that leave everything
// as it was, the options dialog's checks, and command 100 of the movements list as the user
// runs it.
#include "SiteMovementFixture.h"

#include "data/advertising/CDomainDocumentoMovimentoImpianto.h"
#include "advertising/movements/CDlgGeneraDocumentoDaMovimentiImpianto.h"
#include "advertising/movements/CDlgListaMovimentoImpianto.h"
#include "advertising/movements/CProcessGeneraDocumentoDaMovimentiImpianto.h"
#include "data/warehouse/CDomainDocumentoMagazzino.h"

#include <QCheckBox>
#include <QPushButton>
#include <memory>

namespace site_documents_test {

using P = CProcessGeneraDocumentoDaMovimentiImpianto;
using G = CDlgGeneraDocumentoDaMovimentiImpianto;
using L = CDlgListaMovimentoImpianto;

class SiteDocuments : public SiteMovementFixture {
protected:
    void SetUp() override {
        SiteMovementFixture::SetUp();
        for (const char* s : {
                 "INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (10, 'Via Roma 1', 1)",
                 "UPDATE AZIENDA SET PARTITAIVA = '01234567890', CODICEFISCALE = 'BNCSRL' WHERE ID = 8",
                 "INSERT INTO SEDE (ID, VIA, IDAZIENDA, F_PRIMARIA) VALUES (80, 'Via Verdi 5', 8, 1)",
                 "INSERT INTO FORMULA_PAGAMENTO (ID, DESCRIZIONE) VALUES (3, 'RIMESSA DIRETTA')",
                 "INSERT INTO BANCA (ID, ABI, DESCRIZIONE) VALUES (1, '01005', 'BANCA UNO')",
                 "INSERT INTO BANCA_AGENZIA (ID, ID_BANCA, DESCRIZIONE, CAB) VALUES (2, 1, 'FILIALE', "
                 "'03200')",
                 "UPDATE AZIENDA SET ID_FORMULA_PAGAMENTO = 3, ID_BANCA_AGENZIA = 2, CIN = 'X', "
                 "CONTO_CORRENTE = '000123', IBAN = 'IT60X0100503200000000000123' WHERE ID = 8",
                 "INSERT INTO CAUSALE (ID, DESCRIZIONE, TIPO_DOCUMENTO, F_CLIENTE, F_VALORE, F_PAGAMENTO) "
                 "VALUES (200, 'FATTURA IMPIANTI', 'FATTURA', 1, 1, 1)",
                 "INSERT INTO PROGRESSIVO (ID, NUMERO, ANNO, SERIE, RESET_NEW_YEAR, ID_SOCIETA) "
                 "VALUES ('FATTURE IMPIANTI', 13, 2026, ' ', 1, 1)",
                 "INSERT INTO PROGRESSIVO_CAUSALE (ID_PROGRESSIVO, ANNO_PROGRESSIVO, ID_CAUSALE, ID_SOCIETA) "
                 "VALUES ('FATTURE IMPIANTI', 2026, 200, 1)",
                 "UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('default/documento/iva', "
                 "'22') "
                 "MATCHING (CHIAVE)",
                 // Site 1 sorts after site 2 by CIMASA.
                 "UPDATE IMPIANTO SET CIMASA = 'B7', DESCRIZIONE_SINTETICA = 'VIA ROMA' WHERE ID = 1",
                 "UPDATE IMPIANTO SET CIMASA = 'A2', DESCRIZIONE_SINTETICA = 'PIAZZA DUOMO' WHERE ID = 2",
             })
            sql(s);
        CLoggedUser user;
        user.SetIDSOCIETA(1);
        user.SetIDSEDESOCIETA(10);
        CLoggedUser::SetCurrent(user);
        // Movement 11 (invoiced to 8): a fortnight line with two of three positions placed (one
        // optioned), a line by dates with none placed. Movement 12 (invoiced to 6): no lines.
        movement(11, 1, "2026-01-10T09:00:00", 1, 6, 8, "BAR SPORT");
        movement(12, 2, "2026-03-05T18:30:00", 1, 8, 6, "PIZZERIA DA GINO");
        line(21, 11, 4, 3, 2, "10.50");
        line(22, 11, 5, 1, 0, "100");
        plan(21, 2);
        sql("UPDATE PIANIFICAZIONE_IMPIANTO SET F_STATO = 2 WHERE ID = 1001");
    }

    static P::Opzioni opzioni(bool dettaglio = true, bool blocca = true, long stato = 2) {
        P::Opzioni o;
        o.idSoggetto = 8;
        o.idSocieta = 1;
        o.idCausale = 200;
        o.idNuovoStato = stato;
        o.dettaglioImpianti = dettaglio;
        o.bloccaImpianti = blocca;
        return o;
    }
    // The document's lines "type|description|quantity|price|VAT" in their order.
    QStringList righe(long documento) {
        return rows("SELECT TIPO, DESCRIZIONE, CAST(CAST(QUANTITA AS NUMERIC(18,3)) AS INTEGER), "
                    "CAST(PREZZO AS NUMERIC(18,2)), COALESCE(ID_IVA, '') FROM VOCI_DOCUMENTO "
                    "WHERE ID_DOCUMENTO = ? ORDER BY NRIGA, ID",
                    {qlonglong(documento)});
    }
    // What the generation may change besides the document: states, links, planned positions.
    QStringList marks() {
        return rows("SELECT ID, COALESCE(ID_STATO_MOVIMENTO, 0), COALESCE(ID_DOCUMENTO, 0) FROM "
                    "MOVIMENTO_IMPIANTO "
                    "ORDER BY ID") +
               rows("SELECT ID, F_STATO FROM PIANIFICAZIONE_IMPIANTO ORDER BY ID");
    }
    std::unique_ptr<L> openList() {
        auto list = std::make_unique<L>(nullptr, &db());
        list->SetOperation(eOperationList);
        list->show();
        list->List().EnsureAllRows();
        return list;
    }
    static void select(L* list, std::initializer_list<const char*> numbers) {
        list->List().UnselectAllItems();
        for (int r = 0; r < list->List().GetItemCount(); ++r)
            for (const char* n : numbers)
                if (list->List().GetItemText(r, L::COL_NUMERO) == QString(n))
                    list->List().SelectItem(r, true);
    }
    // The options dialog that shows next: the causal and (when given) the new state chosen, OK.
    static void confirmOptions(long stato, QString* soggetto = nullptr) {
        whenShown<G>([stato, soggetto](G* dlg) {
            if (soggetto)
                *soggetto = dlg->m_editSoggettoCodice->text();
            chooseData(dlg->m_comboCausale, 200);
            if (stato > 0) {
                dlg->m_chkModificaStato->click();
                chooseData(dlg->m_comboStato, stato);
            }
            dlg->OnOK();
        });
    }
    template <class Combo> static void chooseData(Combo* combo, long data) {
        for (int i = 0; i < combo->GetCount(); ++i)
            if (long(int(combo->GetItemData(i))) == data) {
                combo->SetCurSel(i);
                emit combo->activated(i);
                return;
            }
        ADD_FAILURE() << "no item " << data;
    }
};

// The whole table of what one generation writes: head from the customer and its main site,
// payment and bank, the number of the causal's counter; per movement its "R" line, per
// booking line a "B" line at the positions placed and the booked price, the planned sites by
// CIMASA (each once, whatever its state); every position of the lines blocked, the new state,
// each movement linked; totals as the document computes them; the success text.
TEST_F(SiteDocuments, GenerationWritesTheDocumentItsLinesAndTheMarksTogether) {
    P processo(&db());
    ASSERT_TRUE(processo.Esegui({11, 12}, opzioni())) << m_boxes.LastText().toStdString();
    const long id = processo.Documento().Get_ID();
    EXPECT_EQ(m_boxes.LastText(), QString("Il FATTURA n° 00013 è stato generato correttamente."));
    EXPECT_EQ(righe(id), QStringList({
                             "R|BAR SPORT|0|0|",
                             "B|6X3 del 15/06/2026|2|10.5|22",
                             "R| - CIMASA: A2 PIAZZA DUOMO|0|0|",
                             "R| - CIMASA: B7 VIA ROMA|0|0|",
                             "B|PENSILINA dal 01/07/2026 al 31/07/2026|0|100|22",
                             "R|PIZZERIA DA GINO|0|0|",
                         }));
    EXPECT_EQ(
        rows("SELECT NUMERO, ANNO, ID_CAUSALE, ID_SOCIETA, ID_SEDE_SOCIETA, ID_DEPOSITO, CLI_FAT_ID, "
             "CLI_FAT_RAGIONE_SOCIALE, CLI_FAT_PARTITA_IVA, CLI_FAT_CODICE_FISCALE, CLI_FAT_INDIRIZZO1, "
             "ID_FORMULA_PAGAMENTO, ID_BANCA_AGENZIA, CONTO_CORRENTE, CIN, IBAN, "
             "CAST(DATA_DOCUMENTO AS DATE) FROM DOCUMENTO WHERE ID = ?",
             {qlonglong(id)}),
        QStringList({"13|2026|200|1|10|10|8|BIANCHI SRL|01234567890|BNCSRL|Via Verdi 5|3|2|000123|X|"
                     "IT60X0100503200000000000123|2026-06-15"}));
    // The totals stored are the document's own: loaded and recomputed, they stay.
    CDomainDocumentoMagazzino letto(&db());
    letto.Set_ID(id);
    ASSERT_TRUE(letto.DB_Load());
    const Decimal imponibile = letto.Get_TOTALE_IMPONIBILE(), totale = letto.Get_TOTALE();
    letto.Ricalcola_TOTALI();
    EXPECT_TRUE(imponibile == letto.Get_TOTALE_IMPONIBILE());
    EXPECT_TRUE(totale == letto.Get_TOTALE());
    EXPECT_EQ(rows("SELECT CAST(TOTALE_IMPONIBILE AS NUMERIC(18,2)), CAST(TOTALE_IVA AS NUMERIC(18,2)), "
                   "CAST(TOTALE AS NUMERIC(18,2)) FROM DOCUMENTO WHERE ID = ?",
                   {qlonglong(id)}),
              QStringList({"21|4.62|25.62"}));
    EXPECT_EQ(marks(),
              QStringList({QString("11|2|%1").arg(id), QString("12|2|%1").arg(id), "1001|3", "1002|3"}));
}

// Without the site lines, the blocking and the state: only the document and the links.
TEST_F(SiteDocuments, OptionsOffWriteOnlyTheDocumentAndTheLinks) {
    P processo(&db());
    ASSERT_TRUE(processo.Esegui({12, 11}, opzioni(false, false, -1)));
    const long id = processo.Documento().Get_ID();
    EXPECT_EQ(righe(id),
              QStringList({"R|PIZZERIA DA GINO|0|0|", "R|BAR SPORT|0|0|", "B|6X3 del 15/06/2026|2|10.5|22",
                           "B|PENSILINA dal 01/07/2026 al 31/07/2026|0|100|22"}));
    EXPECT_EQ(marks(),
              QStringList({QString("11|1|%1").arg(id), QString("12|1|%1").arg(id), "1001|2", "1002|1"}));
}

// Payment terms and bank come from the customer only when the causal asks for payment.
TEST_F(SiteDocuments, PaymentAndBankFollowTheCausalsPaymentFlag) {
    for (auto [flag, expected] :
         {std::pair{1, "3|2|IT60X0100503200000000000123"}, std::pair{0, "<null>|<null>|"}}) {
        SCOPED_TRACE(flag);
        db().ExecuteSQL("UPDATE CAUSALE SET F_PAGAMENTO = ? WHERE ID = 200", {flag});
        P processo(&db());
        ASSERT_TRUE(processo.Esegui({12}, opzioni(false, false, -1)));
        const QStringList head = rows("SELECT ID_FORMULA_PAGAMENTO, ID_BANCA_AGENZIA, COALESCE(IBAN, '') "
                                      "FROM DOCUMENTO WHERE ID = ?",
                                      {qlonglong(processo.Documento().Get_ID())});
        ASSERT_EQ(head.size(), 1);
        EXPECT_EQ(head.first(), QString(expected));
    }
}

// Refusals before writing and errors while writing: the user is told, and neither a
// document, a line, a state, a block nor a link stays.
TEST_F(SiteDocuments, AnyFailureLeavesEverythingAsItWas) {
    const QString errore = P::MessaggioErrore(QString());
    const struct {
        const char* name;
        std::vector<const char*> setup;
        QString message; // the start of the last message
    } cases[] = {
        {"error at the last movement",
         {"CREATE EXCEPTION E_PROVA_IMPIANTI 'movimento rifiutato'",
          "CREATE TRIGGER T_PROVA_IMPIANTI FOR MOVIMENTO_IMPIANTO BEFORE UPDATE AS BEGIN IF (NEW.ID = 12) "
          "THEN "
          "EXCEPTION E_PROVA_IMPIANTI; END"},
         errore},
        {"document save refused",
         {"CREATE EXCEPTION E_PROVA_DOCUMENTO 'documento rifiutato'",
          "CREATE TRIGGER T_PROVA_DOCUMENTO FOR DOCUMENTO BEFORE INSERT AS BEGIN EXCEPTION "
          "E_PROVA_DOCUMENTO; END"},
         QString()},
        {"no counter",
         {"DELETE FROM PROGRESSIVO_CAUSALE"},
         QString("ATTENZIONE!\n\nLa causale \"FATTURA IMPIANTI\" non ha un progressivo per la società "
                 "\"Affissioni\" "
                 "nell'anno 2026: il documento non è stato generato.")},
        {"no default VAT",
         {"DELETE FROM CONFIGURAZIONE WHERE CHIAVE = 'default/documento/iva'"},
         QString("ATTENZIONE!\n\nNon è impostato")},
        {"unknown default VAT",
         {"UPDATE CONFIGURAZIONE SET VALORE = 'ZZ' WHERE CHIAVE = 'default/documento/iva'"},
         QString("ATTENZIONE!\n\nNon è impostato")},
    };
    const QStringList prima = marks();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* s : c.setup)
            sql(s);
        m_boxes.Clear();
        P processo(&db());
        EXPECT_FALSE(processo.Esegui({11, 12}, opzioni()));
        ASSERT_GE(m_boxes.Count(), 1);
        if (!c.message.isEmpty()) {
            EXPECT_TRUE(m_boxes.LastText().startsWith(c.message)) << m_boxes.LastText().toStdString();
        }
        for (const auto& r : m_boxes.Requests()) {
            EXPECT_FALSE(r.text.contains("generato correttamente")) << r.text.toStdString();
        }
        EXPECT_EQ(count("SELECT COUNT(*) FROM DOCUMENTO"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM VOCI_DOCUMENTO"), 0);
        EXPECT_EQ(marks(), prima);
        // The fault goes again for the next case.
        sql("DELETE FROM CONFIGURAZIONE WHERE CHIAVE = 'default/documento/iva'");
        sql("INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('default/documento/iva', '22')");
        for (const char* drop : {"DROP TRIGGER T_PROVA_IMPIANTI", "DROP TRIGGER T_PROVA_DOCUMENTO"})
            if (count(QString("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = '%1'")
                          .arg(QString(drop).section(' ', 2))) > 0)
                sql(drop);
        if (count("SELECT COUNT(*) FROM PROGRESSIVO_CAUSALE") == 0)
            sql("INSERT INTO PROGRESSIVO_CAUSALE (ID_PROGRESSIVO, ANNO_PROGRESSIVO, ID_CAUSALE, ID_SOCIETA) "
                "VALUES ('FATTURE IMPIANTI', 2026, 200, 1)");
    }
    // The fixture generates again once the faults are gone.
    P processo(&db());
    EXPECT_TRUE(processo.Esegui({11, 12}, opzioni())) << m_boxes.LastText().toStdString();
}

// The options dialog: the subject's name read from its code; OK names the first missing
// choice in order; the state combo follows its box and goes back to its null entry.
TEST_F(SiteDocuments, OptionsDialogChecksInOrder) {
    G dlg(nullptr, &db());
    dlg.m_strSoggettoCodice = "8";
    dlg.show();
    QApplication::processEvents();
    EXPECT_EQ(dlg.m_editSoggettoNome->text(), QString("BIANCHI SRL"));
    EXPECT_EQ(dlg.m_comboCausale->currentText(), QString("*** Selezionare una causale ***"));
    EXPECT_TRUE(dlg.m_chkBlocca->isChecked());
    EXPECT_FALSE(dlg.m_chkDettaglio->isChecked());
    EXPECT_FALSE(dlg.m_comboStato->isEnabled());
    EXPECT_FALSE(dlg.m_btnStatoLista->isEnabled());

    const auto ok = [&](const char* expected) {
        m_boxes.Clear();
        dlg.OnOK();
        QApplication::processEvents();
        if (!expected) {
            EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
            return;
        }
        EXPECT_EQ(m_boxes.LastText(), QString("ATTENZIONE!\n\n") + QString::fromUtf8(expected));
        EXPECT_TRUE(dlg.isVisible());
    };
    dlg.m_editSoggettoCodice->clear();
    ok("Selezionare il soggetto per la generazione del documento.");
    EXPECT_EQ(QApplication::focusWidget(), dlg.m_btnSoggettoLista);
    dlg.m_editSoggettoCodice->setText("8");
    ok("Selezionare la causale per la generazione del documento.");
    dlg.m_comboCausale->hidePopup();
    chooseData(dlg.m_comboCausale, 200);
    dlg.m_chkModificaStato->click();
    EXPECT_TRUE(dlg.m_comboStato->isEnabled());
    EXPECT_TRUE(dlg.m_btnStatoLista->isEnabled());
    ok("Selezionare il nuovo stato da assegnare ai movimenti.");
    dlg.m_comboStato->hidePopup();
    chooseData(dlg.m_comboStato, 2);
    dlg.m_chkModificaStato->click();
    EXPECT_FALSE(dlg.m_comboStato->isEnabled());
    EXPECT_EQ(dlg.m_comboStato->currentText(), QString("*** Selezionare uno stato ***"));
    EXPECT_EQ(dlg.GetStatoId(), -1);
    ok(nullptr);
    EXPECT_EQ(dlg.GetCausaleId(), 200);
    EXPECT_EQ(dlg.GetSocietaId(), 1);
}

// Command 100 as the user runs it: nothing selected; "Annulla"; then the generation with a
// new state, the rows read again after the commit; a second one over invoiced movements asks
// first, No doing nothing and Yes making a second document.
TEST_F(SiteDocuments, ListCommandGeneratesAsksBeforeInvoicingAgainAndRefreshesRows) {
    auto list = openList();
    list->List().UnselectAllItems();
    list->EseguiOperazione(L::ID_GENERA_DOCUMENTO);
    EXPECT_EQ(m_boxes.LastText(), QString("ATTENZIONE!\n\nSelezionare almeno un elemento dalla lista."));

    select(list.get(), {"000001", "000002"});
    whenShown<G>([](G* dlg) { dlg->OnCancel(); });
    list->EseguiOperazione(L::ID_GENERA_DOCUMENTO);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOCUMENTO"), 0);

    // The first selected row from the top is movement 12, invoiced to 6.
    QString soggetto;
    confirmOptions(2, &soggetto);
    m_boxes.Clear();
    list->EseguiOperazione(L::ID_GENERA_DOCUMENTO);
    EXPECT_EQ(soggetto, QString("6"));
    EXPECT_EQ(m_boxes.LastText(), QString("Il FATTURA n° 00013 è stato generato correttamente."));
    EXPECT_EQ(rows("SELECT CLI_FAT_ID FROM DOCUMENTO"), QStringList({"6"}));
    EXPECT_EQ(column(list->List(), L::COL_STATO), QStringList({"Chiuso", "Chiuso"}));

    // Invoiced already: No, the default, does nothing and opens no dialog.
    m_boxes.Clear();
    list->EseguiOperazione(L::ID_GENERA_DOCUMENTO);
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_TRUE(
        m_boxes.LastText().startsWith("ATTENZIONE!\n\nI seguenti movimenti sono già stati fatturati:\n"
                                      "000002 (FATTURA n° 00013 del 15/06/2026)\n000001 (FATTURA n° 00013"))
        << m_boxes.LastText().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOCUMENTO"), 1);

    sql("UPDATE PROGRESSIVO SET NUMERO = 14");
    m_boxes.Answer(IDYES);
    confirmOptions(-1);
    list->EseguiOperazione(L::ID_GENERA_DOCUMENTO);
    EXPECT_EQ(m_boxes.LastText(), QString("Il FATTURA n° 00014 è stato generato correttamente."));
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOCUMENTO"), 2);
    EXPECT_EQ(
        rows("SELECT DISTINCT D.NUMERO FROM MOVIMENTO_IMPIANTO M JOIN DOCUMENTO D ON D.ID = M.ID_DOCUMENTO"),
        QStringList({"14"}));
}

// A failing generation started from the list leaves its rows as they were.
TEST_F(SiteDocuments, ListRowsStayAfterAFailedGeneration) {
    sql("CREATE EXCEPTION E_PROVA_DOCUMENTO 'documento rifiutato'");
    sql("CREATE TRIGGER T_PROVA_DOCUMENTO FOR DOCUMENTO BEFORE INSERT AS BEGIN EXCEPTION E_PROVA_DOCUMENTO; "
        "END");
    auto list = openList();
    select(list.get(), {"000001", "000002"});
    confirmOptions(2);
    list->EseguiOperazione(L::ID_GENERA_DOCUMENTO);
    EXPECT_EQ(column(list->List(), L::COL_STATO), QStringList({"Aperto", "Aperto"}));
    EXPECT_EQ(rows("SELECT ID_STATO_MOVIMENTO FROM MOVIMENTO_IMPIANTO ORDER BY ID"), QStringList({"1", "1"}));
}

// The movement editor's save keeps the movement's document; a copy is not invoiced.
TEST_F(SiteDocuments, EditorSaveKeepsTheLink) {
    P processo(&db());
    ASSERT_TRUE(processo.Esegui({11}, opzioni(false, false, -1)));
    const long id = processo.Documento().Get_ID();
    CDomainDocumentoMovimentoImpianto movimento(&db());
    movimento.Set_ID(11);
    ASSERT_TRUE(movimento.DB_Load());
    EXPECT_EQ(movimento.Get_DOCUMENTO_ID(), id);
    movimento.Set_SOGGETTO_COMMERCIALE("BAR SPORT 2");
    ASSERT_TRUE(movimento.DB_Edit());
    EXPECT_EQ(rows("SELECT ID_DOCUMENTO, SOGGETTO_COMMERCIALE FROM MOVIMENTO_IMPIANTO WHERE ID = 11"),
              QStringList({QString("%1|BAR SPORT 2").arg(id)}));
    // Deleting the document unlinks the movement.
    sql(QString("EXECUTE PROCEDURE ELIMINA_DOCUMENTO %1").arg(id));
    EXPECT_EQ(rows("SELECT ID_DOCUMENTO FROM MOVIMENTO_IMPIANTO WHERE ID = 11"), QStringList({"<null>"}));
}

} // namespace site_documents_test
