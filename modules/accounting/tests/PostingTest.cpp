// Posting a warehouse document just saved: the question, the registration the chart of the
// document's company gives, the automatic store and the form for a registration by hand.
#include "AccountingUiFixture.h"
#include "accounting/registrations/CDlgArticoloPartitaDoppia.h"
#include "accounting/registrations/CDlgRegistrazioneDocumentoContabilita.h"
#include "accounting/registrations/CProcessGeneraArticoloPartitaDoppiaDaDocumentoMagazzino.h"

#include "controls/CDorvoListEditableCtrl.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CModuleAdministrator.h"
#include "platform/CDatabase.h"
#include "data/warehouse/CDomainDocumentoMagazzino.h"
#include "data/warehouse/CDomainVoceDocumentoMagazzino.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace posting_test {

// The SQL that adds extra rows below writes 101 as a literal, so the two must change together.
constexpr long kFattura = 101; // the shipped invoice causal, which the chart template posts
constexpr long kCliente = 6;

// Tests store a real warehouse document with invoice(), run the posting process on it with post(),
// which also answers the question window, and read the ledger back with storedLines(). SetUp
// generates Gamma's chart anew for each test, so a test can alter its causal rows and account
// links without touching another test's chart.
class Posting : public AccountingUi {
protected:
    void SetUp() override {
        AccountingUi::SetUp();
        sql("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('22', 'Ordinaria', '22')");
        sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (6, 'Rossi S.r.l.')");
        sql("INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (30, 'Via Po 3', 3)");
        // Gamma's chart of 2026 from the shipped template; Alfa's and Beta's of the same year
        // come first by key.
        sql("ALTER SEQUENCE GEN_PIANO_DEI_CONTI_ID RESTART WITH 50");
        // Selecting from the procedure runs it and gives the new chart's key. The key must be
        // above Beta's, or a search by year alone could land on Gamma's chart by luck.
        m_piano = text("SELECT ID FROM GENERA_PIANO_CONTI_DA_TEMPLATE(1, 'Gamma 2026', 2026, 3)").toLong();
        ASSERT_GT(m_piano, kBeta2026);
    }
    long account(const char* code) {
        return text(QStringLiteral(
                        "SELECT ID FROM CONTO_DI_MASTRO WHERE ID_PIANO_DEI_CONTI = %1 AND CODICE = '%2'")
                        .arg(m_piano)
                        .arg(QLatin1String(code)))
            .toLong();
    }
    // Gamma's invoice n. 12 to Rossi (or a document of another causal): one line of 100 at 22% VAT.
    std::unique_ptr<CDomainDocumentoMagazzino> invoice(long year = 2026, long causale = kFattura,
                                                       long numero = 12) {
        auto d = std::make_unique<CDomainDocumentoMagazzino>(&db());
        d->SetCausale(causale);
        d->Set_ID_SOCIETA(kGamma);
        d->Set_ID_SEDE_SOCIETA(30);
        d->Set_ID_DEPOSITO(30);
        d->Set_ANNO(year);
        d->Set_DATA_DOCUMENTO(COleDateTime(int(year), 6, 10, 0, 0, 0));
        d->Set_SERIE(" ");
        d->Set_NUMERO(numero);
        d->Set_CLI_FAT_ID(kCliente);
        d->Ref_CLI_FAT_RAGIONE_SOCIALE() = "Rossi S.r.l.";
        CDomainVoceDocumentoMagazzino v(&db());
        v.Set_ID_ARTICOLO("ART1");
        v.Set_DESCRIZIONE("Articolo uno");
        v.Set_QUANTITA(Decimal(1));
        v.Set_PREZZO_PZ(Decimal(100));
        v.Set_ID_IVA("22", true);
        v.Set_NRIGA(1);
        d->Fwd_DETTAGLIO_Add(&v);
        // Totals are worked out from the lines, so this comes after the line is added and before
        // the document is stored: 1 x 100 = 100 net, 22% of it is 22, total 122.
        d->Ricalcola_TOTALI();
        // ASSERT_TRUE cannot be used in a function that returns a value, so a failed store is
        // recorded and the document is returned all the same.
        EXPECT_TRUE(d->DB_AddNew()) << m_boxes.LastText().toStdString();
        return d;
    }
    // Runs the posting on the document with the user's choice in the first window.
    bool post(CDomainDocumento* d, const char* choice, bool controller = true) {
        // The answer is set up before Run, because Run shows the window and waits for it to close.
        // A choice other than auto or manual clicks the button for not registering.
        whenShown<CDlgRegistrazioneDocumentoContabilita>([choice](CDlgRegistrazioneDocumentoContabilita* q) {
            const QString c = QLatin1String(choice);
            (c == "auto"     ? q->m_btnAutomatico
             : c == "manual" ? q->m_btnManuale
                             : q->m_btnNonRegistrare)
                ->click();
        });
        CProcessGeneraArticoloPartitaDoppiaDaDocumentoMagazzino process(nullptr, &db());
        process.SetDocumento(d);
        // True leaves the transaction to the process; false makes it work in the one the caller
        // has opened.
        process.SetTransController(controller);
        return process.Run();
    }
    // Lines come in the order of their keys and from all registrations, so a test that posts more
    // than once empties ARTICOLO_PARTITA_DOPPIA in between and counts on the lines going with it.
    QStringList storedLines() {
        return rows(
            "SELECT M.CODICE, L.DARE, L.AVERE FROM ARTICOLOPD_MASTRO L JOIN CONTO_DI_MASTRO M ON M.ID = "
            "L.ID_CONTO_DI_MASTRO ORDER BY L.ID");
    }

    long m_piano = -1;
};

TEST_F(Posting, TheCausalsRowsAndThePartnersAccountsMakeTheLines) {
    sql("INSERT INTO CONTO_IMPORTO_DOCUMENTO (ID, DESCRIZIONE) VALUES (9, 'Altro')");
    auto d = invoice();
    // The customer's own account 05.01.01 takes the place of 05.01, the account the chart gives
    // for the customer; the amount and the other lines stay the same.
    const QString cliente = "05.01.01|122.00|0.00", mappato = "05.01|122.00|0.00";
    const QStringList resto = {"13.01|0.00|100.00", "11.02|0.00|22.00"};
    // A row with side X gives no line at all. A row of kind 9 does give one, on 14.01, with zero
    // on both sides, so the balance stays 122 = 100 + 22 and the registration is stored.
    const struct {
        const char* name;
        bool partnerAccount;
        const char* extraRow; // warehouse account, amount kind, side
        QStringList lines;
    } cases[] = {
        {"the customer's own account", true, nullptr, QStringList{cliente} + resto},
        {"no account of the customer", false, nullptr, QStringList{mappato} + resto},
        {"a side neither D nor A", true, "1, 1, 'X'", QStringList{cliente} + resto},
        {"an amount kind outside 1-3", false, "1, 9, 'D'",
         QStringList{mappato} + resto + QStringList{"14.01|0.00|0.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same document is posted four times, so each turn starts with no registration, no
        // account of the partner and no row for warehouse account 1 left from the turn before.
        sql("DELETE FROM ARTICOLO_PARTITA_DOPPIA");
        sql("DELETE FROM AZIENDA_CONTO");
        sql(QStringLiteral("DELETE FROM CONTO_CAUSALE_MAGAZZINO WHERE ID_PIANO_DEI_CONTI = %1 AND "
                           "ID_CONTO_MAGAZZINO = 1")
                .arg(m_piano));
        if (c.partnerAccount)
            sql(QStringLiteral("INSERT INTO AZIENDA_CONTO (ID_AZIENDA, ID_PIANO_DEI_CONTI, ID_CONTO_CLIENTE) "
                               "VALUES (6, %1, %2)")
                    .arg(m_piano)
                    .arg(account("05.01.01")));
        if (c.extraRow)
            sql(QStringLiteral("INSERT INTO CONTO_CAUSALE_MAGAZZINO (ID_CAUSALE, ID_PIANO_DEI_CONTI, "
                               "ID_CONTO_MAGAZZINO, "
                               "ID_CONTO_IMPORTO_DOCUMENTO, F_DARE_AVERE) VALUES (101, %1, %2)")
                    .arg(m_piano)
                    .arg(QLatin1String(c.extraRow)));
        m_boxes.Clear();
        EXPECT_TRUE(post(d.get(), "auto")) << m_boxes.LastText().toStdString();
        EXPECT_EQ(storedLines(), c.lines);
    }
    // Just the last turn's registration is left. Its number is 1 again, so numbering follows what
    // is stored and not a running count. The description joins the causal, the document number
    // padded to five digits and the customer.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT NUMERO, ANNO, ID_SOCIETA, ID_PIANO_DEI_CONTI, ID_DOCUMENTO, IMPORTO, "
                            "DESCRIZIONE FROM ARTICOLO_PARTITA_DOPPIA")),
        QStringList({QStringLiteral("1|2026|3|%1|%2|122.00|FATTURA n. 00012 a Rossi S.r.l.")
                         .arg(m_piano)
                         .arg(d->Get_ID())}));
    EXPECT_FALSE(db().IsInTransaction());
}

TEST_F(Posting, TheQuestionShowsTheDocumentAndNotRegisteringStoresNothing) {
    auto d = invoice();
    QStringList shown;
    whenShown<CDlgRegistrazioneDocumentoContabilita>([&shown](CDlgRegistrazioneDocumentoContabilita* q) {
        shown << q->m_editSoggetto->text() << q->m_editDocumento->text() << q->m_editTotali->toPlainText();
        q->m_btnNonRegistrare->click();
    });
    CProcessGeneraArticoloPartitaDoppiaDaDocumentoMagazzino process(nullptr, &db());
    process.SetDocumento(d.get());
    // Declining is an answer and not a failure, so Run returns true with nothing stored.
    EXPECT_TRUE(process.Run());
    EXPECT_EQ(shown, QStringList({"Rossi S.r.l.", "FATTURA n. 00012 del 10/06/2026",
                                  "IMPORTO NETTO: 100,00 - IVA: 22,00 - DOCUMENTO: 122,00"}));
    EXPECT_EQ(text("SELECT COUNT(*) FROM ARTICOLO_PARTITA_DOPPIA"), "0");
    // Without SetDocument there is nothing to post, and Run returns false.
    CProcessGeneraArticoloPartitaDoppiaDaDocumentoMagazzino none(nullptr, &db());
    EXPECT_FALSE(none.Run());
}

TEST_F(Posting, WithoutAChartOfTheDocumentsCompanyAndYearNothingIsStored) {
    // Alfa keeps a chart of 2025; Gamma has none.
    auto d = invoice(2025);
    m_boxes.Clear();
    // The chart must match both company and year: Alfa's chart of 2025 has the right year but the
    // wrong company, Gamma's of 2026 the reverse, and neither may be taken.
    EXPECT_FALSE(post(d.get(), "auto"));
    EXPECT_EQ(m_boxes.LastText(),
              "ATTENZIONE!!\n\nNon è stato trovato il piano dei conti per l'anno corrente.\n"
              "Impossibile completare la registrazione.\n");
    EXPECT_EQ(text("SELECT COUNT(*) FROM ARTICOLO_PARTITA_DOPPIA"), "0");
    EXPECT_FALSE(db().IsInTransaction());
}

// The deferred invoice of delivery notes, found as the program finds it (by its description),
// posts on a chart made from the shipped template what the invoice posts: the customer in debit
// with the total, sales and output VAT in credit, balanced.
TEST_F(Posting, TheDeferredInvoicePostsAsTheInvoiceDoes) {
    const long differita = text("SELECT ID FROM CAUSALE WHERE DESCRIZIONE = 'FATTURA DIFFERITA'").toLong();
    ASSERT_GT(differita, 0);
    const struct {
        long causale;
        long numero;
        const char* descrizione;
    } casi[] = {{kFattura, 12, "FATTURA n. 00012 a Rossi S.r.l."},
                {differita, 13, "FATTURA DIFFERITA n. 00013 a Rossi S.r.l."}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.descrizione);
        sql("DELETE FROM ARTICOLO_PARTITA_DOPPIA");
        // No account of the customer's own is set in this test, so the debit goes to 05.01. The
        // numbers 12 and 13 keep the two stored documents apart.
        auto d = invoice(2026, c.causale, c.numero);
        m_boxes.Clear();
        EXPECT_TRUE(post(d.get(), "auto")) << m_boxes.LastText().toStdString();
        EXPECT_EQ(m_boxes.Count(), 0);
        EXPECT_EQ(storedLines(), QStringList({"05.01|122.00|0.00", "13.01|0.00|100.00", "11.02|0.00|22.00"}));
        EXPECT_EQ(
            rows("SELECT SUM(CAST(DARE AS NUMERIC(18,2))) || '=' || SUM(CAST(AVERE AS NUMERIC(18,2))) FROM "
                 "ARTICOLOPD_MASTRO"),
            QStringList({"122.00=122.00"}));
        EXPECT_EQ(rows("SELECT DESCRIZIONE FROM ARTICOLO_PARTITA_DOPPIA"), QStringList({c.descrizione}));
    }
}

// What the configuration cannot complete is left to the user: a causal that gives no ledger
// account in the chart (no rows, as the accompanying invoice in the shipped template, or a row
// whose warehouse account has none) is named; an unbalanced one leaves the word to the caller.
TEST_F(Posting, AnAutomaticRegistrationThatIsEmptyOrUnbalancedIsLeftToTheUser) {
    const QString senzaConti =
        "ATTENZIONE!!\n\nLa causale di magazzino \"%1\" non ha i conti di mastro da registrare nel piano dei "
        "conti dell'anno 2026.\nImpossibile completare la registrazione in automatico.\n";
    // The one message shown.
    const auto mostrato = [this] {
        // With no message or several, the text becomes for example "0 messages", so the comparison
        // fails and shows the count.
        return m_boxes.Count() == 1 ? m_boxes.LastText() : QStringLiteral("%1 messages").arg(m_boxes.Count());
    };
    auto accompagnatoria = invoice(2026, 103, 14);
    m_boxes.Clear();
    EXPECT_FALSE(post(accompagnatoria.get(), "auto")) << "a causal without rows";
    EXPECT_EQ(mostrato(), senzaConti.arg("FATTURA ACCOMPAGNATORIA"));

    auto d = invoice();
    // The causal's row for sales stays, but warehouse account 2 no longer leads to a ledger
    // account; one such row is enough to refuse the whole registration.
    sql(QStringLiteral(
            "UPDATE CONTO_MAGAZZINO_MASTRO SET ID_CONTO_DI_MASTRO = NULL WHERE ID_PIANO_DEI_CONTI = %1 "
            "AND ID_CONTO_MAGAZZINO = 2")
            .arg(m_piano));
    m_boxes.Clear();
    EXPECT_FALSE(post(d.get(), "auto")) << "sales without a ledger account";
    EXPECT_EQ(mostrato(), senzaConti.arg("FATTURA"));
    // The link is put back so that the next step fails for the VAT alone.
    sql(QStringLiteral(
            "UPDATE CONTO_MAGAZZINO_MASTRO SET ID_CONTO_DI_MASTRO = %1 WHERE ID_PIANO_DEI_CONTI = %2 "
            "AND ID_CONTO_MAGAZZINO = 2")
            .arg(account("13.01"))
            .arg(m_piano));

    // Without warehouse account 6 the VAT line is gone: 122 in debit against 100 in credit. Run
    // returns false with no message, so a caller has to report this case itself.
    sql(QStringLiteral(
            "DELETE FROM CONTO_CAUSALE_MAGAZZINO WHERE ID_PIANO_DEI_CONTI = %1 AND ID_CONTO_MAGAZZINO = 6")
            .arg(m_piano));
    m_boxes.Clear();
    EXPECT_FALSE(post(d.get(), "auto")) << "VAT missing";
    EXPECT_EQ(m_boxes.Count(), 0) << "the caller tells the user";
    // This drops the chart's rows for all causals, so FATTURA is now in the state of the
    // accompanying invoice above and gets the same message.
    sql(QStringLiteral("DELETE FROM CONTO_CAUSALE_MAGAZZINO WHERE ID_PIANO_DEI_CONTI = %1").arg(m_piano));
    m_boxes.Clear();
    EXPECT_FALSE(post(d.get(), "auto")) << "no rows";
    EXPECT_EQ(mostrato(), senzaConti.arg("FATTURA"));
    EXPECT_EQ(text("SELECT COUNT(*) FROM ARTICOLO_PARTITA_DOPPIA"), "0");
    EXPECT_FALSE(db().IsInTransaction());
}

TEST_F(Posting, ByHandTheFormOpensOnTheRegistrationWithNothingLockedAndCancelStoresNothing) {
    // No document window here: the button says so.
    CApplicationAdministrator::GetInstance()->GetModule()->WithdrawAction(
        QStringLiteral("magazzino"), QStringLiteral("visualizzadocumento"));
    auto d = invoice();
    // Starts as true, so the check below also fails if the form never opens.
    bool inTransaction = true;
    QStringList seen;
    whenShown<CDlgArticoloPartitaDoppia>([&](CDlgArticoloPartitaDoppia* form) {
        // Looks at the transaction while the form is open: none may be held while the user works,
        // even with the process in control.
        inTransaction = db().IsInTransaction();
        seen << form->m_editDescrizione->text() << form->m_editDocumentoNumero->text()
             << form->m_editDocumentoData->text() << QString::number(form->m_List->GetItemCount())
             << form->m_ListVoci->GetItemText(0, CDlgArticoloPartitaDoppia::eColImponibile)
             << QString::number(form->m_selPianoDeiConti.GetID());
        form->m_btnMostraDoc->click();
        form->reject();
    });
    // Closing the form with reject makes Run return false, unlike choosing not to register in the
    // first window.
    EXPECT_FALSE(post(d.get(), "manual"));
    EXPECT_FALSE(inTransaction);
    EXPECT_EQ(seen, QStringList({"FATTURA n. 00012 a Rossi S.r.l.", "00012", "10/06/2026", "3", "100.00",
                                 QString::number(m_piano)}));
    EXPECT_EQ(m_boxes.LastText(), "Funzione non ancora disponibile in questa versione.");
    EXPECT_EQ(text("SELECT COUNT(*) FROM ARTICOLO_PARTITA_DOPPIA"), "0");
}

TEST_F(Posting, ByHandTheFormSavesInTheCallersTransactionWhenTheCallerControlsIt) {
    auto d = invoice();
    for (bool controller : {true, false}) {
        SCOPED_TRACE(controller);
        sql("DELETE FROM ARTICOLO_PARTITA_DOPPIA");
        whenShown<CDlgArticoloPartitaDoppia>([](CDlgArticoloPartitaDoppia* form) {
            form->OnOK();
            // If the save failed the form is still open; rejecting it lets Run return, so the test
            // fails instead of waiting.
            if (form->isVisible())
                form->reject();
        });
        if (!controller)
            db().BeginTrans();
        EXPECT_TRUE(post(d.get(), "manual", controller)) << m_boxes.LastText().toStdString();
        // With the process in control no transaction is open by now. With false the caller's must
        // still be open, and the commit below is what makes the registration last.
        EXPECT_EQ(db().IsInTransaction(), !controller);
        if (!controller)
            db().CommitTrans();
        EXPECT_EQ(rows("SELECT NUMERO, DESCRIZIONE FROM ARTICOLO_PARTITA_DOPPIA"),
                  QStringList({"1|FATTURA n. 00012 a Rossi S.r.l."}));
        EXPECT_EQ(storedLines().size(), 3);
    }
}

} // namespace posting_test
