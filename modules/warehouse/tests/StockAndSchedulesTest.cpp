// Money the shipped causals move: delivery notes invoiced without taking their goods out of
// stock again, the schedules of the shipped causals the right way round and naming the right
// partner, the year close carrying the stock's share of the value loaded, and a document issued
// before 1.0.17 that adds up after the upgrade and keeps its amounts on a save.
#include "DocumentProcessFixture.h"

#include "data/core/CLoggedUser.h"
#include "data/warehouse/CDomainDocumento.h"
#include "platform/CClock.h"
#include "warehouse/documents/CProcessChiusuraMagazzino.h"
#include "warehouse/payments/schedules/CDlgSelezionaFormulaPagamento.h"
#include "warehouse/payments/schedules/CProcessGeneraScadenzarioDaDocumento.h"
#include "warehouse/payments/schedules/Scadenzari.h"

#include <QApplication>
#include <QTimer>

namespace stock_and_schedules_test {

using namespace document_process_test;

// The causals a new database ships.
constexpr long kFattura = 101;
constexpr long kDdt = 102;
constexpr long kFatturaAccompagnatoria = 103;
constexpr long kNotaDiCredito = 104;
constexpr long kCarico = 105;
constexpr long kFatturaDifferita = 109;

class StockAndSchedules : public DocumentProcessFixture {
protected:
    void SetUp() override {
        DocumentProcessFixture::SetUp();
        CClock::SetNow(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
        CLoggedUser user;
        user.SetIDSOCIETA(kSocieta);
        CLoggedUser::SetCurrent(user);
    }
    // The stock of the articles at the end of the year, "article:quantity" in article order.
    QStringList stock(const QStringList& articles, int year = 2026) {
        QStringList out;
        for (const QString& a : articles)
            out << a + ':' +
                       rows("SELECT '' || COALESCE(MAX(CAST(E.ESISTENZA AS NUMERIC(18,3))), 0) FROM "
                            "ARTICOLO_ESISTENZA E "
                            "WHERE E.ID_SOCIETA = ? AND E.ANNO = ? AND E.ID_ARTICOLO = ?",
                            {qlonglong(kSocieta), QString::number(year), a})
                           .value(0);
        return out;
    }
    CDomainVoceDocumentoMagazzino scontata(const char* article, const char* quantity, const char* price,
                                           const char* s1, const char* s2 = "0") {
        CDomainVoceDocumentoMagazzino v = line(article, quantity, price);
        v.Set_SCONTO1(dec(s1));
        v.Set_SCONTO2(dec(s2));
        return v;
    }
    // An invoice of the causal for the customer, made from the stored notes as the document
    // window's association makes it (each note loaded, then associated with its lines and a
    // reference), saved; its key.
    long fatturaDaNote(long causale, const QList<long>& note, bool raggruppa) {
        auto fattura = document(causale);
        for (long id : note) {
            CDomainDocumentoMagazzino lavoro(&db());
            lavoro.Set_ID(id);
            EXPECT_TRUE(lavoro.DB_Load());
            EXPECT_GE(fattura->AssociaDocumento(lavoro, true, raggruppa, true), 0);
        }
        return save(*fattura, QDate(2026, 3, 9), kCliente);
    }
};

// Two delivery notes invoiced, their lines merged or not, by the shipped invoice or the
// deferred invoice, and invoiced a second time: the stock after the invoices is the stock after
// the notes. The invoice opened and saved again moves nothing either; deleting a note gives its
// goods' movement to the invoice that had them.
TEST_F(StockAndSchedules, InvoicingDeliveryNotesMovesTheirGoodsOnce) {
    struct Caso {
        const char* nome;
        long causale;
        bool raggruppa;
    };
    const Caso casi[] = {{"invoice, lines kept", kFattura, false},
                         {"invoice, lines merged", kFattura, true},
                         {"deferred invoice, lines kept", kFatturaDifferita, false},
                         {"deferred invoice, lines merged", kFatturaDifferita, true}};
    int n = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString a1 = QStringLiteral("A1_%1").arg(++n), a2 = QStringLiteral("A2_%1").arg(n);
        article(a1.toLatin1().constData());
        article(a2.toLatin1().constData());
        saved(kCarico, QDate(2026, 3, 1),
              {line(a1.toLatin1().constData(), "20", "4"), line(a2.toLatin1().constData(), "20", "3")},
              -kFornitore);
        const long nota1 =
            saved(kDdt, QDate(2026, 3, 2),
                  {line(a1.toLatin1().constData(), "6", "9.50"), line(a2.toLatin1().constData(), "3", "7")},
                  kCliente);
        const long nota2 =
            saved(kDdt, QDate(2026, 3, 3),
                  {line(a1.toLatin1().constData(), "4", "9.50"), line(a2.toLatin1().constData(), "3", "7")},
                  kCliente);
        const QStringList dopoLeNote = stock({a1, a2});
        ASSERT_EQ(dopoLeNote, QStringList({a1 + ":10.000", a2 + ":14.000"}));

        const long fattura = fatturaDaNote(c.causale, {nota1, nota2}, c.raggruppa);
        EXPECT_EQ(rows("SELECT COUNT(*) FROM VOCI_DOCUMENTO WHERE ID_DOCUMENTO = ? AND TIPO = 'A'",
                       {qlonglong(fattura)})
                      .value(0),
                  c.raggruppa ? "2" : "4");
        // (10 x 9,50 + 6 x 7,00) + 22 %
        EXPECT_EQ(rows("SELECT '' || CAST(TOTALE AS NUMERIC(18,2)) FROM DOCUMENTO WHERE ID = ?",
                       {qlonglong(fattura)})
                      .value(0),
                  "167.14");
        EXPECT_EQ(stock({a1, a2}), dopoLeNote) << "the invoice";
        fatturaDaNote(c.causale, {nota1, nota2}, c.raggruppa);
        EXPECT_EQ(stock({a1, a2}), dopoLeNote) << "a second invoice of the same notes";

        CDomainDocumentoMagazzino riaperta(&db());
        riaperta.Set_ID(fattura);
        ASSERT_TRUE(riaperta.DB_Load());
        riaperta.Ricalcola_TOTALI();
        ASSERT_TRUE(riaperta.DB_Edit()) << m_boxes.LastText().toStdString();
        EXPECT_EQ(stock({a1, a2}), dopoLeNote) << "the invoice saved again";
    }
    // A note deleted: the goods it moved are moved by the lines that came from it (here by
    // both invoices of the first case, 4 and 3 each).
    const QString nota =
        rows("SELECT MAX(D.ID) FROM DOCUMENTO D JOIN VOCI_DOCUMENTO V ON V.ID_DOCUMENTO = D.ID "
             "WHERE D.ID_CAUSALE = 102 AND V.ID_ARTICOLO = 'A1_1'")
            .value(0);
    CDomainDocumentoMagazzino daEliminare(&db());
    daEliminare.Set_ID(nota.toLong());
    ASSERT_TRUE(daEliminare.DB_Load());
    ASSERT_TRUE(daEliminare.DB_DeleteDocumento()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(stock({"A1_1", "A2_1"}), QStringList({"A1_1:6.000", "A2_1:11.000"}));
}

// A credit note imported from an invoice gives the goods back: what it moves is not what the
// invoice moved.
TEST_F(StockAndSchedules, ACreditNoteFromAnInvoiceStillReturnsItsGoods) {
    article("R");
    saved(kCarico, QDate(2026, 3, 1), {line("R", "10", "4")}, -kFornitore);
    const long fattura = saved(kFatturaAccompagnatoria, QDate(2026, 3, 2), {line("R", "4", "9")}, kCliente);
    ASSERT_EQ(stock({"R"}), QStringList({"R:6.000"}));
    fatturaDaNote(kNotaDiCredito, {fattura}, false);
    EXPECT_EQ(stock({"R"}), QStringList({"R:10.000"}));
}

// An invoice of a delivery note opened again, a piece of the note's article added with equal
// lines merged (as the lines pane adds it): the piece stays a line of its own and is the only
// thing the invoice takes out of stock; the note's line still moves nothing.
TEST_F(StockAndSchedules, APieceAddedToAStoredInvoiceOfANoteIsNotMergedIntoTheNotesLine) {
    article("M");
    saved(kCarico, QDate(2026, 3, 1), {line("M", "20", "4")}, -kFornitore);
    const long nota = saved(kDdt, QDate(2026, 3, 2), {line("M", "6", "9.50")}, kCliente);
    const long fattura = fatturaDaNote(kFattura, {nota}, true);
    ASSERT_EQ(stock({"M"}), QStringList({"M:14.000"}));
    CDomainDocumentoMagazzino riaperta(&db());
    riaperta.Set_ID(fattura);
    ASSERT_TRUE(riaperta.DB_Load());
    const CDomainVoceDocumentoMagazzino pezzo = line("M", "1", "9.50");
    riaperta.Ref_DETTAGLIO()->Add(&pezzo, true);
    riaperta.Ricalcola_TOTALI();
    ASSERT_TRUE(riaperta.DB_Edit()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(
        rows("SELECT '' || CAST(QUANTITA AS NUMERIC(18,3)) FROM VOCI_DOCUMENTO WHERE ID_DOCUMENTO = ? AND "
             "TIPO = 'A' ORDER BY ID",
             {qlonglong(fattura)}),
        QStringList({"6.000", "1.000"}));
    EXPECT_EQ(stock({"M"}), QStringList({"M:13.000"}));
}

// Answers the payment-formula choice with "Genera in automatico".
class GeneraInAutomatico {
public:
    GeneraInAutomatico() {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* f = qobject_cast<CDlgSelezionaFormulaPagamento*>(QApplication::activeModalWidget());
                f && f != m_ultimo) {
                m_ultimo = f;
                f->OnOK();
            }
        });
        m_timer.start();
    }

private:
    QWidget* m_ultimo = nullptr;
    QTimer m_timer;
};

// Each shipped causal that makes a schedule makes it the right way round and for the right
// partner: the invoices a receivable of the customer, the credit note a payable owed to the
// customer, the load from a supplier a payable of the supplier; generated as "Genera in
// automatico" generates it from the stored document.
TEST_F(StockAndSchedules, TheShippedCausalsScheduleTheRightWayRound) {
    EXPECT_EQ(rows("SELECT LIST(X, ' ') FROM (SELECT ID || ':' || F_SCAD_ATTIVO || ':' || F_SCAD_SOGGETTO X "
                   "FROM CAUSALE WHERE F_SCADENZARIO = 1 ORDER BY ID)")
                  .value(0),
              "101:1:1 103:1:1 104:-1:1 105:-1:-1 109:1:1");
    sql("INSERT INTO FORMULA_PAGAMENTO (ID, DESCRIZIONE) VALUES (7, '30 GG')");
    sql("INSERT INTO VOCE_FORMULA_PAGAMENTO (GIORNI, PERCENTUALE, ID_FORMULA_PAGAMENTO, F_FINE_MESE) "
        "VALUES (30, '100', 7, 0)");
    article("P");
    Scadenzari::Registra();
    const struct {
        long causale;
        long partner;
        const char* atteso; // subject:direction:instalments:amount
    } casi[] = {{kFattura, kCliente, "6:1:1:122.00"},
                {kFatturaDifferita, kCliente, "6:1:1:122.00"},
                {kNotaDiCredito, kCliente, "6:-1:1:122.00"},
                {kCarico, -kFornitore, "8:-1:1:122.00"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.causale);
        sql("DELETE FROM SCADENZARIO");
        auto d = document(c.causale, {line("P", "2", "50")});
        d->Set_ID_FORMULA_PAGAMENTO(7);
        save(*d, QDate(2026, 3, 2), c.partner);
        GeneraInAutomatico risposta;
        CProcessGeneraScadenzarioDaDocumento p(&m_host, &db());
        p.m_pDocumento = d.get();
        ASSERT_TRUE(p.Run()) << m_boxes.LastText().toStdString();
        EXPECT_EQ(rows("SELECT S.ID_SOGGETTO || ':' || S.F_ATTIVO || ':' || "
                       "(SELECT COUNT(*) FROM SCADENZA C WHERE C.ID_SCADENZARIO = S.ID) || ':' || "
                       "(SELECT CAST(SUM(CAST(C.IMPORTO AS NUMERIC(18,2))) AS NUMERIC(18,2)) FROM SCADENZA C "
                       "WHERE C.ID_SCADENZARIO = S.ID) FROM SCADENZARIO S")
                      .value(0),
                  c.atteso);
    }
    Scadenzari::Rimuovi();
    CProcessGeneraScadenzarioDaDocumento::RegistraSeguitiChiusura({});
}

// The year close carries each article's stock at its share of the value loaded, rounded once
// to the cent: 1.000 x 0,05 less 33 % carries 33,50 (not 1.000 x 0,03); 2.000 x 0,10 less 50 %
// less 3 % with 300 sold carries 1.700 / 2.000 x 97,00 = 82,45 (not 1.700 x 0,05), by company
// and by depot, as the close window runs it.
TEST_F(StockAndSchedules, TheYearCloseCarriesTheStocksShareOfTheLoadedValue) {
    article("B1");
    article("B2");
    saved(kCarico, QDate(2025, 4, 1),
          {scontata("B1", "1000", "0.05", "33"), scontata("B2", "2000", "0.10", "50", "3")}, -kFornitore);
    saved(kFattura, QDate(2025, 6, 1), {line("B2", "300", "0.30")}, kCliente);
    CProcessChiusuraMagazzino p(&m_host, &db());
    p.ImpostaModuli({4});
    p.SetTransController(true);
    p.SetIdSocieta(kSocieta);
    p.SetIdSedeSocieta(kDeposito);
    p.SetAnnoChiusura(2025);
    p.SetRigeneraGiacenzeAnnoDaChiudere(true);
    p.SetRiportaGiacenze(true);
    p.SetReimpostaProgressivi(false);
    ASSERT_TRUE(p.Run()) << m_boxes.LastText().toStdString();
    for (const char* tabella : {"MOVIMENTO_ARTICOLO_SOCIETA", "MOVIMENTO_ARTICOLO_DEPOSITO"})
        EXPECT_EQ(
            rows(QStringLiteral("SELECT LIST(X, ' ') FROM (SELECT ID_ARTICOLO || ':' || "
                                "CAST(ESISTENZA_INIZIALE AS NUMERIC(18,3)) || ':' || CARICATO_VAL X FROM %1 "
                                "WHERE ANNO = 2026 ORDER BY ID_ARTICOLO)")
                     .arg(QLatin1String(tabella)))
                .value(0),
            "B1:1000.000:33.500000 B2:1700.000:82.450000")
            << tabella;
}

// A document issued before 1.0.17 with an imported line of flag 2 whose net price (7,27) and
// price with VAT (8,00) disagree by a rounding, as the 1.0.20 script leaves it (the line back
// at the flag 0 it was valued with): its lines add up to its stored amounts, and a save
// through the document object changes no amount and no stock value.
TEST_F(StockAndSchedules, AnIssuedDocumentOfBeforeTheUpgradeKeepsItsAmountsOnASave) {
    article("PIZZA");
    // 2 x 7,27 = 14,54 + 1,45 VAT; 1 x 74,40 = 74,40 + 7,44 VAT: 88,94 + 8,89 = 97,83
    sql("INSERT INTO DOCUMENTO (ID, ID_CAUSALE, ID_SOCIETA, ID_SEDE_SOCIETA, ID_DEPOSITO, CLI_FAT_ID, "
        "DATA_DOCUMENTO, DATA_MOVIMENTO, NUMERO, ANNO, SCONTO_EXTRA, TOTALE_IMPORTO, TOTALE_IMPORTO_NETTO, "
        "TOTALE_NETTO_DOCUMENTO, TOTALE_IMPONIBILE, TOTALE_IVA, TOTALE, TOTALE_SCONTO, TOTALE_OMAGGIO, "
        "TOTALE_SCONTO_EXTRA) VALUES (904, 101, 1, 10, 10, 6, '2016-03-05', '2016-03-05', 1, 2016, '0', "
        "'88.94', '88.94', '88.94', '88.94', '8.89', '97.83', '0', '0', '0')");
    sql("INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, NRIGA, TIPO, ID_ARTICOLO, DESCRIZIONE, QUANTITA, "
        "QUANTITA_DA_EVADERE, PREZZO, PREZZO_IVATO, ALIQUOTA_IVA, ID_IVA, SCONTA_IVA, MOLTIPLICATORE_QTA, "
        "COEFFICIENTE_UM, SCONTO_1, SCONTO_2, SCONTO_3, SCONTO_4) VALUES (905, 904, 1, 'A', 'PIZZA', "
        "'Pizza', '2', '2', '7.27', '8.00', '10', '10', 0, 1, '1', '0', '0', '0', '0')");
    sql("INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, NRIGA, TIPO, ID_ARTICOLO, DESCRIZIONE, QUANTITA, "
        "QUANTITA_DA_EVADERE, PREZZO, PREZZO_IVATO, ALIQUOTA_IVA, ID_IVA, SCONTA_IVA, MOLTIPLICATORE_QTA, "
        "COEFFICIENTE_UM, SCONTO_1, SCONTO_2, SCONTO_3, SCONTO_4) VALUES (906, 904, 2, 'A', 'PIZZA', "
        "'Pizza', '1', '1', '74.40', '81.84', '10', '10', 1, 1, '1', '0', '0', '0', '0')");
    const auto importi = [this] {
        return rows("SELECT CAST(TOTALE_IMPORTO_NETTO AS NUMERIC(18,2)) || ' ' || "
                    "CAST(TOTALE_NETTO_DOCUMENTO AS "
                    "NUMERIC(18,2)) || ' ' || CAST(TOTALE_IVA AS NUMERIC(18,2)) || ' ' || CAST(TOTALE AS "
                    "NUMERIC(18,2)) FROM DOCUMENTO WHERE ID = 904")
                   .value(0) +
               " | " +
               rows("SELECT LIST(CAST(SCARICATO AS NUMERIC(18,3)), ' ') FROM (SELECT SCARICATO FROM "
                    "MOVIMENTO_VOCE_DOCUMENTO WHERE ID_DOCUMENTO = 904 ORDER BY ID_VOCE_DOCUMENTO)")
                   .value(0);
    };
    const QString prima = importi();
    CDomainDocumentoMagazzino d(&db());
    d.Set_ID(904);
    ASSERT_TRUE(d.DB_Load());
    const CDomainDettaglioDocumento* righe = d.Get_DETTAGLIO();
    EXPECT_EQ(txt(righe->Get_TOTALE_IMPORTO_NETTO(Decimal(0), false)), "88.94");
    EXPECT_EQ(txt(righe->Get_TOTALE(Decimal(0))), "97.83");
    d.Ricalcola_TOTALI();
    ASSERT_TRUE(d.DB_Edit()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(importi(), prima);
    EXPECT_TRUE(importi().startsWith("88.94 88.94 8.89 97.83")) << importi().toStdString();
}

} // namespace stock_and_schedules_test
