// Cost and price updates from saved documents: the collection of the differing lines, the
// operations applied to the articles and price lists, the modes, the failures, and the two
// dialogs that ask for the operations.
#include "RefTableFixture.h"
#include "WarehouseTestValues.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CExtComboBox.h"
#include "data/core/CConfigReader.h"
#include "partners/tests/WhenShown.h"
#include "platform/LocaleService.h"
#include "warehouse/pricing/CDlgVariazioneCosti.h"
#include "warehouse/pricing/CDlgVariazionePrezzi.h"
#include "warehouse/pricing/CProcessAggiornaListini.h"
#include "warehouse/pricing/CProcessAggiornaListiniDaPrezzoVendita.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <memory>

namespace price_updates_test {

using warehouse_test_values::dec;

std::string Std(const QString& text) {
    return text.toStdString();
}

// A line of a fixture document.
struct Riga {
    // The text fields go into the INSERT as they are written, so a case can tell "10.5" from
    // "10.50".
    const char* articolo;
    const char* prezzo;
    // Null stores SQL NULL, while "0" or "" stores that text; the collection test depends on the
    // difference.
    const char* sconto1 = nullptr;
    // Null means a line without a list, which the price process compares with the article's
    // official sale price.
    const char* listino = nullptr;
};

// A test sets the operation with config(), saves lines with documento(), runs a process with run()
// and then reads the tables back as text through articolo() and listini(). The expected strings
// therefore check what was stored, not what the process holds in memory.
class PriceUpdates : public RefTableFixture {
protected:
    void SetUp() override {
        RefTableFixture::SetUp();
        // The processes and dialogs take their settings from the application database, so it must
        // be set before any of them is built.
        CConfigReader::SetApplicationDatabase(&db());
        // MATCHING (CHIAVE) overwrites a setting that the new database already has. Two decimals
        // everywhere and a multiplier of 1 keep the expected amounts easy to work out by hand.
        for (const char* s :
             {"('precisione/prezzi', '2')", "('precisione/sconti', '2')", "('precisione/iva', '2')",
              "('default/sconti/numero', '4')", "('default/articolo/moltiplicatorelistino', '1')"})
            sql(QStringLiteral(
                    "UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES %1 MATCHING (CHIAVE)")
                    .arg(QLatin1String(s)));
        sql("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('22', 'Ordinaria', '22')");
        // The quote in the ID is deliberate test data: SQL that pastes the ID in without escaping
        // it would break in each test that uses this article.
        sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_IVA) VALUES ('A''1', 'Penna', '22')");
        // List A is a 10 % discount on the sale price: 125 * 0.90 = 112.50. List B below is a 37.5
        // % mark-up on the net cost: 100 * 1.375 = 137.50.
        sql("INSERT INTO LISTINO (ID, DESCRIZIONE, TIPO_LISTINO, SCONTO1) VALUES ('A', 'Rivenditori', 2, "
            "'10')");
        sql("INSERT INTO LISTINO (ID, DESCRIZIONE, TIPO_LISTINO, RICARICO) VALUES ('B', 'Dettaglio', 1, "
            "'37.5')");
        ripristina();
    }
    void TearDown() override {
        // The setting is static and outlives the test, so it is cleared before the base fixture
        // takes its turn.
        CConfigReader::SetApplicationDatabase(nullptr);
        RefTableFixture::TearDown();
    }
    // The fixture article: list cost 100, no discounts, mark-up 25, sale 125, VAT 22 %; list A
    // at 112.50, list B at 137.50.
    void ripristina() {
        // Tests call this between cases too. It restores the article, the list prices and the list
        // types, but not the settings: a value written with config() stays until it is written
        // again.
        sql("UPDATE ARTICOLO SET PREZZO_ACQ_LISTINO_EURO = '100.00', SCONTO_1 = NULL, SCONTO_2 = NULL, "
            "SCONTO_3 = NULL, SCONTO_4 = NULL, PREZZO_ACQ_PZ_EURO = '100.00', PREZZO_PZ_EURO = '125.00', "
            "PREZZO_PZ_EURO_IVATO = '152.50', SCONTO_VEND1 = NULL WHERE ID = 'A''1'");
        // Rows of every list go, including those a test added for the last-price list.
        sql("DELETE FROM LISTINO_ARTICOLO");
        sql("INSERT INTO LISTINO_ARTICOLO (ID_LISTINO, ID_ARTICOLO, PREZZO, PREZZO_IVATO) "
            "VALUES ('A', 'A''1', '112.50', '137.25')");
        sql("INSERT INTO LISTINO_ARTICOLO (ID_LISTINO, ID_ARTICOLO, PREZZO, PREZZO_IVATO) "
            "VALUES ('B', 'A''1', '137.50', '167.75')");
        // The price operations can turn a list manual (type 0), so the types of A and B are put
        // back as well. Other lists keep theirs.
        sql("UPDATE LISTINO SET TIPO_LISTINO = CASE ID WHEN 'A' THEN 2 ELSE 1 END  WHERE ID IN ('A', 'B')");
    }
    void config(const char* key, long value) {
        db().ExecuteSQL(
            "UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES (?, ?) MATCHING (CHIAVE)",
            {QString::fromUtf8(key), QString::number(value)});
    }
    // A saved document with the lines, in order; its ID.
    long documento(std::initializer_list<Riga> righe) {
        // Documents are numbered from 1 within a test, so several can be saved without clashing.
        const long id = ++m_lUltimoDocumento;
        db().ExecuteSQL("INSERT INTO DOCUMENTO (ID) VALUES (?)", {qlonglong(id)});
        int n = 0;
        for (const Riga& r : righe) {
            ++n;
            db().ExecuteSQL("INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, NRIGA, TIPO, ID_ARTICOLO, PREZZO, "
                            "SCONTO_1, ID_LISTINO) "
                            "VALUES (?, ?, ?, 'A', ?, ?, ?, ?)",
                            {qlonglong(id * 100 + n), qlonglong(id), n, QString::fromUtf8(r.articolo),
                             QString::fromUtf8(r.prezzo),
                             r.sconto1 ? QVariant(QString::fromUtf8(r.sconto1))
                                       : QVariant(QMetaType::fromType<QString>()),
                             r.listino ? QVariant(QString::fromUtf8(r.listino))
                                       : QVariant(QMetaType::fromType<QString>())});
        }
        return id;
    }
    // list cost | discount 1 | net cost | sale | sale with VAT | sale discount 1
    QString articolo(const char* id = "A'1") {
        const QStringList r =
            rows("SELECT PREZZO_ACQ_LISTINO_EURO, SCONTO_1, PREZZO_ACQ_PZ_EURO, PREZZO_PZ_EURO, "
                 "PREZZO_PZ_EURO_IVATO, SCONTO_VEND1 FROM ARTICOLO WHERE ID = ?",
                 {QString::fromUtf8(id)});
        // value(0) gives an empty string when the article does not exist, so a comparison fails
        // instead of reading past the end of the list.
        return r.value(0);
    }
    // list: price | with VAT | list type, in list order
    QStringList listini() {
        // The outer join keeps a list that has no price for the article and shows it as "-", which
        // is how the tests see that a row was deleted.
        return rows(
            "SELECT L.ID || ': ' || COALESCE(LA.PREZZO, '-') || '|' || COALESCE(LA.PREZZO_IVATO, '-') || "
            "'|' || L.TIPO_LISTINO FROM LISTINO L LEFT JOIN LISTINO_ARTICOLO LA ON LA.ID_LISTINO = L.ID "
            "AND LA.ID_ARTICOLO = 'A''1' ORDER BY L.ID");
    }
    QString markup() {
        // The mark-up is read through the domain class after a fresh load, so it reflects the
        // prices stored at that moment.
        CDomainArticolo a(&db());
        a.Set_ID(QStringLiteral("A'1"));
        EXPECT_TRUE(a.DB_Load());
        return a.Get_RICARICO().ToString(LOCALE_INVARIANT);
    }
    // The document and the forced flag must be set before Run(). The process is destroyed on
    // return, so its count is kept in m_nContati, also when Run() fails or the user cancels.
    template <class P> bool run(long documento, bool forced = false, P** out = nullptr) {
        auto process = std::make_unique<P>(nullptr, &db());
        process->SetDocumento(documento);
        process->SetForceInteractive(forced);
        const bool ok = process->Run();
        m_nContati = process->GetNumeroArticoliModificati();
        return ok;
    }

    long m_lUltimoDocumento = 0;
    // -1 stands for "no run yet" and cannot be mistaken for a run that counted 0 articles.
    int m_nContati = -1;
};

// These are the prices that ripristina() writes, in the format of listini(); change the two
// together.
const QStringList kListiniIniziali = {"A: 112.50|137.25|2", "B: 137.50|167.75|1"};

// ---------------------------------------------------------------------------------------
// Costs

TEST_F(PriceUpdates, CostOperationsOnTheArticleAndItsLists) {
    // The line costs 80 less 10 %, so 72.00 net. From operation 4 on, the sale price keeps the 25
    // % mark-up: 72 * 1.25 = 90.00. Operation 5 keeps each list's distance from the sale price: 90
    // * 0.90 = 81.00 and 90 * 1.10 = 99.00. Operation 6 keeps its mark-up on the cost: 72 * 1.125
    // = 81.00 and 72 * 1.375 = 99.00. The two agree here because all the old prices were
    // consistent.
    const struct {
        long operazione;
        const char* articolo; // list cost | discount | net | sale | with VAT | sale discount
        QStringList listini;
    } cases[] = {
        {3, "80.00|10.00|72.00|125.00|152.50|0.00", kListiniIniziali},
        {4, "80.00|10.00|72.00|90.00|109.80|0.00", kListiniIniziali},
        {5, "80.00|10.00|72.00|90.00|109.80|0.00", {"A: 81.00|98.82|2", "B: 99.00|120.78|1"}},
        {6, "80.00|10.00|72.00|90.00|109.80|0.00", {"A: 81.00|98.82|2", "B: 99.00|120.78|1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operazione);
        // Each case must start from the old prices, because the operation works out discounts and
        // mark-ups from them.
        ripristina();
        config("documento/variazionecosti", c.operazione);
        EXPECT_TRUE(run<CProcessAggiornaListini>(documento({{"A'1", "80", "10"}})));
        EXPECT_EQ(m_nContati, 1);
        EXPECT_EQ(articolo(), c.articolo);
        EXPECT_EQ(listini(), c.listini);
        // Costs only: the sale price stays and the mark-up follows the new net cost.
        EXPECT_EQ(markup(), c.operazione == 3 ? "73.611" : "25");
        EXPECT_EQ(m_boxes.Count(), 0) << Std(m_boxes.LastText());
    }
}

TEST_F(PriceUpdates, ListsFromTheDiscountOrTheMarkUpWhereTheOldValueIsZero) {
    // Old sale price 0: every discount is 0, so every list takes the new sale price.
    sql("UPDATE ARTICOLO SET PREZZO_PZ_EURO = '0', PREZZO_PZ_EURO_IVATO = '0' WHERE ID = 'A''1'");
    config("documento/variazionecosti", 5);
    EXPECT_TRUE(run<CProcessAggiornaListini>(documento({{"A'1", "80", "10"}})));
    // The expected price is read from the article and not written as a number: the point is that
    // both lists equal the sale price, whatever it has become.
    const QString vendita = articolo().split('|').value(3);
    const QString ivato = articolo().split('|').value(4);
    EXPECT_EQ(listini(),
              QStringList({"A: " + vendita + "|" + ivato + "|2", "B: " + vendita + "|" + ivato + "|1"}));

    // Old net cost 0: every mark-up is 0, so every list takes the new net cost times M.
    ripristina();
    // The setting is M in the rule above. It is not reset by ripristina(), so it holds for the
    // rest of this test.
    config("default/articolo/moltiplicatorelistino", 2);
    sql("UPDATE ARTICOLO SET PREZZO_ACQ_LISTINO_EURO = '0', PREZZO_ACQ_PZ_EURO = '0' WHERE ID = 'A''1'");
    config("documento/variazionecosti", 6);
    EXPECT_TRUE(run<CProcessAggiornaListini>(documento({{"A'1", "80", "10"}})));
    // The new net cost is 72.00, so both lists get 72 * 2 = 144.00, and 144 * 1.22 = 175.68 with
    // VAT.
    EXPECT_EQ(listini(), QStringList({"A: 144.00|175.68|2", "B: 144.00|175.68|1"}));
    EXPECT_EQ(m_boxes.Count(), 0) << Std(m_boxes.LastText());
}

TEST_F(PriceUpdates, CollectionComparesNumbers) {
    config("documento/variazionecosti", 3);
    const struct {
        const char* what;
        const char* listinoArticolo;
        const char* scontoArticolo; // null: NULL
        Riga riga;
        int attesi;
    } cases[] = {
        {"10.5 against 10.50", "10.5", nullptr, {"A'1", "10.50"}, 0},
        {"NULL discount against 0", "10.5", nullptr, {"A'1", "10.5", "0"}, 0},
        {"NULL discount against 5", "10.5", nullptr, {"A'1", "10.5", "5"}, 1},
        {"empty discount against NULL", "10.5", "", {"A'1", "10.5"}, 0},
        {"cost differs", "10.5", nullptr, {"A'1", "10.6"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the collection runs in this loop, so nothing is written to the article except by
        // this statement, which sets both compared values afresh for each case.
        db().ExecuteSQL("UPDATE ARTICOLO SET PREZZO_ACQ_LISTINO_EURO = ?, SCONTO_1 = ? WHERE ID = 'A''1'",
                        {QString::fromUtf8(c.listinoArticolo),
                         c.scontoArticolo ? QVariant(QString::fromUtf8(c.scontoArticolo))
                                          : QVariant(QMetaType::fromType<QString>())});
        CProcessAggiornaListini process(nullptr, &db());
        process.SetDocumento(documento({c.riga}));
        // Compared as text, "10.5" and "10.50" would differ; as numbers they match. NULL, an empty
        // text and 0 all count as no discount.
        EXPECT_EQ(process.RaccogliVariazioni().size(), c.attesi);
    }

    // A matching document: true, no dialog even in the asking mode, nothing counted.
    config("documento/variazionecosti", 1);
    // The last case left the article at 10.5 with a NULL discount, so this line matches it. With
    // nothing collected, Run() ends before it would ask.
    EXPECT_TRUE(run<CProcessAggiornaListini>(documento({{"A'1", "10.5"}})));
    EXPECT_EQ(m_nContati, 0);
}

TEST_F(PriceUpdates, OneArticleOnTwoLinesTheLaterWins) {
    config("documento/variazionecosti", 3);
    CProcessAggiornaListini process(nullptr, &db());
    const long id = documento({{"A'1", "80"}, {"A'1", "90"}});
    process.SetDocumento(id);
    const CInfoVariazioneCostoArray variazioni = process.RaccogliVariazioni();
    // The collection keeps one entry per line, not per article, in the order of the document.
    ASSERT_EQ(variazioni.size(), 2);
    EXPECT_EQ(variazioni[0].m_lIdVoce, id * 100 + 1);
    EXPECT_EQ(variazioni[1].m_prezzoVoce, dec("90"));
    EXPECT_TRUE(process.Run());
    // The count follows the lines, so one article on two lines counts as 2. It is not 4 either:
    // Run() does not add to what the earlier call collected.
    EXPECT_EQ(process.GetNumeroArticoliModificati(), 2);
    EXPECT_EQ(articolo().section('|', 0, 0), "90.00");
}

// ---------------------------------------------------------------------------------------
// Modes

TEST_F(PriceUpdates, ModesForcedAndNot) {
    // Mode 1 asks, mode 2 does nothing, and the higher ones name the operation to run. Forcing
    // asks in each mode and shows the configured operation; mode 1 names none, so the dialog falls
    // back to 3 for costs and 2 for prices. A cancelled dialog gives false but still counts the
    // collected line, while an unforced mode 2 counts 0. Mode 7 is no cost operation: it fails
    // when run unforced, yet a forced dialog shows it as it is.
    const struct {
        bool costi;
        long modo;
        bool forzato;
        bool esito;
        int contati;
        long preimpostata; // the operation the dialog shows; 0: no dialog
    } cases[] = {
        {true, 1, false, false, 1, 3}, {true, 2, false, true, 0, 0},  {true, 3, false, true, 1, 0},
        {true, 4, false, true, 1, 0},  {true, 5, false, true, 1, 0},  {true, 6, false, true, 1, 0},
        {true, 7, false, false, 1, 0}, {true, 1, true, false, 1, 3},  {true, 2, true, false, 1, 2},
        {true, 4, true, false, 1, 4},  {true, 7, true, false, 1, 7},  {false, 1, false, false, 1, 2},
        {false, 2, false, true, 0, 0}, {false, 3, false, true, 1, 0}, {false, 4, false, true, 1, 0},
        {false, 5, false, true, 1, 0}, {false, 1, true, false, 1, 2}, {false, 2, true, false, 1, 2},
        {false, 5, true, false, 1, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 mode %2 forced %3")
                         .arg(c.costi ? "cost" : "price")
                         .arg(c.modo)
                         .arg(c.forzato)
                         .toStdString());
        ripristina();
        // The message count is checked for each case, so boxes from an earlier case must go.
        m_boxes.Clear();
        config(c.costi ? "documento/variazionecosti" : "documento/variazioneprezzi", c.modo);
        // Both lines differ from the article, 80 against 100 and 130 against 125, so there is
        // something to ask about in each case.
        const long id = c.costi ? documento({{"A'1", "80", "10"}}) : documento({{"A'1", "130"}});
        long vista = 0;
        bool aperto = false;
        const QString prima = articolo();
        // One generic lambda serves both dialogs. It reads the operation before reject() closes
        // the dialog, and it refers to variables of this turn of the loop, so it must not run
        // after the turn has ended.
        const auto annulla = [&](auto* dialog) {
            aperto = true;
            vista = long(int(dialog->m_List->GetItemData(0, dialog->eOperazione)));
            dialog->reject();
        };
        if (c.costi) {
            // This has to be set up before the run, because the dialog opens inside Run() and the
            // test gets control back only when it is closed.
            whenShown<CDlgVariazioneCosti>(annulla);
            EXPECT_EQ(run<CProcessAggiornaListini>(id, c.forzato), c.esito);
        } else {
            whenShown<CDlgVariazionePrezzi>(annulla);
            EXPECT_EQ(run<CProcessAggiornaListiniDaPrezzoVendita>(id, c.forzato), c.esito);
        }
        EXPECT_EQ(m_nContati, c.contati);
        // The rule behind the table: forcing overrides the mode, and unforced only mode 1 asks.
        const bool chiede = c.forzato || c.modo == 1;
        EXPECT_EQ(aperto, chiede);
        if (chiede) {
            EXPECT_EQ(vista, c.preimpostata);
            EXPECT_EQ(articolo(), prima); // Annulla changes nothing
            EXPECT_EQ(m_boxes.Count(), 0);
        }
        if (!chiede && c.modo == 7) {
            // Unforced, the invalid operation is found only when it is applied to the line; it
            // ends in a message and leaves the article as it was.
            EXPECT_TRUE(m_boxes.LastText().endsWith("ERRORE:\n\tOperazione non valida"))
                << Std(m_boxes.LastText());
            EXPECT_EQ(articolo(), prima);
        }
        if (!aperto) // the timer of an unopened dialog must not meet a later one
            QApplication::processEvents();
    }
}

// ---------------------------------------------------------------------------------------
// Sale prices

TEST_F(PriceUpdates, PriceOperations) {
    // This list stays for the whole test, since ripristina() does not delete lists. It sorts
    // before A, so it comes first in listini().
    sql("INSERT INTO LISTINO (ID, DESCRIZIONE, TIPO_LISTINO) VALUES ('-ULTIMOPREZZO-', 'Ultimo prezzo', 0)");
    const QString intatto = articolo();

    // A line without a list: the official price, the mark-up follows, the sale discounts stay.
    sql("UPDATE ARTICOLO SET SCONTO_VEND1 = '5' WHERE ID = 'A''1'");
    config("documento/variazioneprezzi", 3);
    EXPECT_TRUE(run<CProcessAggiornaListiniDaPrezzoVendita>(documento({{"A'1", "130"}})));
    // 130 * 1.22 = 158.60 with VAT; the cost columns and the 5 % sale discount are unchanged.
    EXPECT_EQ(articolo(), "100.00|0.00|100.00|130.00|158.60|5.00");
    EXPECT_EQ(markup(), "30");
    // mid(1) skips the last-price list, which has no counterpart in the initial prices.
    EXPECT_EQ(listini().mid(1), kListiniIniziali);

    // A line on list A at 115: the list's row, and A turns manual.
    ripristina();
    config("documento/variazioneprezzi", 4);
    EXPECT_TRUE(run<CProcessAggiornaListiniDaPrezzoVendita>(documento({{"A'1", "115", nullptr, "A"}})));
    // 115 * 1.22 = 140.30. The type of A goes from 2 to 0, since a price entered by hand no longer
    // follows from its discount.
    EXPECT_EQ(listini(), QStringList({"-ULTIMOPREZZO-: -|-|0", "A: 115.00|140.30|0", "B: 137.50|167.75|1"}));
    EXPECT_EQ(articolo(), intatto);

    // At the official price without discounts: A's row goes, A manual.
    ripristina();
    // At 120 the list differs from the line's 125.00, so the line is collected, while 125.00 is
    // also the official price. Without this change the test would not differ in kind from the one
    // above.
    sql("UPDATE LISTINO_ARTICOLO SET PREZZO = '120' WHERE ID_LISTINO = 'A'");
    EXPECT_TRUE(run<CProcessAggiornaListiniDaPrezzoVendita>(documento({{"A'1", "125.00", nullptr, "A"}})));
    EXPECT_EQ(m_nContati, 1);
    EXPECT_EQ(listini(), QStringList({"-ULTIMOPREZZO-: -|-|0", "A: -|-|0", "B: 137.50|167.75|1"}));

    // On the last-price list: 4 does nothing, 5 only the official price.
    for (long operazione : {4L, 5L}) {
        SCOPED_TRACE(operazione);
        ripristina();
        sql("INSERT INTO LISTINO_ARTICOLO (ID_LISTINO, ID_ARTICOLO, PREZZO, PREZZO_IVATO) "
            "VALUES ('-ULTIMOPREZZO-', 'A''1', '110', '134.20')");
        config("documento/variazioneprezzi", operazione);
        EXPECT_TRUE(run<CProcessAggiornaListiniDaPrezzoVendita>(
            documento({{"A'1", "118", nullptr, "-ULTIMOPREZZO-"}})));
        // The line counts as handled even under operation 4, which writes nothing for it.
        EXPECT_EQ(m_nContati, 1);
        // The price still reads 110 and not 110.00, so the row was not even rewritten with the
        // same value.
        EXPECT_EQ(listini().value(0), "-ULTIMOPREZZO-: 110|134.20|0");
        EXPECT_EQ(articolo().section('|', 3, 3), operazione == 4 ? "125.00" : "118.00");
    }

    // A line on a list without a price for the article is not collected.
    ripristina();
    sql("DELETE FROM LISTINO_ARTICOLO WHERE ID_LISTINO = 'B'");
    EXPECT_TRUE(run<CProcessAggiornaListiniDaPrezzoVendita>(documento({{"A'1", "99", nullptr, "B"}})));
    // The line's 99 has no list price to be compared with, so it is left out and not measured
    // against the official price.
    EXPECT_EQ(m_nContati, 0);
    EXPECT_EQ(m_boxes.Count(), 0) << Std(m_boxes.LastText());
}

// ---------------------------------------------------------------------------------------
// Failures

TEST_F(PriceUpdates, AFailureOnTheThirdLineRollsBackTheFirstTwo) {
    // C3 gets a price on list A so that operation 6 has a row to update there, which is where the
    // trigger below stops it.
    for (const char* s :
         {"INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_IVA, PREZZO_ACQ_LISTINO_EURO, PREZZO_PZ_EURO) "
          "VALUES ('C2', 'Secondo', '22', '10', '20')",
          "INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_IVA, PREZZO_ACQ_LISTINO_EURO, PREZZO_PZ_EURO) "
          "VALUES ('C3', 'Terzo', '22', '10', '20')",
          "INSERT INTO LISTINO_ARTICOLO (ID_LISTINO, ID_ARTICOLO, PREZZO, PREZZO_IVATO) "
          "VALUES ('A', 'C3', '18', '21.96')",
          "CREATE EXCEPTION E_PROVA_BLOCCO 'riga bloccata'"})
        sql(s);
    // Only updates for C3 are refused, so the lines for A'1 and C2 are complete before the
    // failure.
    sql("CREATE TRIGGER PROVA_BLOCCO FOR LISTINO_ARTICOLO BEFORE UPDATE AS BEGIN "
        "IF (NEW.ID_ARTICOLO = 'C3') THEN EXCEPTION E_PROVA_BLOCCO; END");
    // Taken after the new articles are inserted and before the run, so equality afterwards means
    // that no line left a trace.
    const QStringList prima =
        rows("SELECT ID, PREZZO_ACQ_LISTINO_EURO, PREZZO_PZ_EURO FROM ARTICOLO ORDER BY ID");
    config("documento/variazionecosti", 6);
    EXPECT_FALSE(run<CProcessAggiornaListini>(documento({{"A'1", "80"}, {"C2", "12"}, {"C3", "12"}})));
    EXPECT_EQ(rows("SELECT ID, PREZZO_ACQ_LISTINO_EURO, PREZZO_PZ_EURO FROM ARTICOLO ORDER BY ID"), prima);
    EXPECT_EQ(listini(), kListiniIniziali);
    const QString text = m_boxes.LastText();
    // The message must name the article being processed at the moment of failure, by ID and
    // description, ahead of the database's own text.
    EXPECT_TRUE(
        text.startsWith("ATTENZIONE!!\n\nSi è verificato un errore durante l'elaborazione dell'articolo\n\n\t"
                        "C3 Terzo\n\nERRORE:\n\t"))
        << Std(text);
    EXPECT_TRUE(text.contains("riga bloccata")) << Std(text);
    // The type holds the button flags as well as the icon, so the icon bits are masked out before
    // the comparison.
    EXPECT_EQ(m_boxes.Requests().last().type & MB_ICONEXCLAMATION, MB_ICONEXCLAMATION);

    // A step that fails by itself names itself: the article is gone when its turn comes.
    m_boxes.Clear();
    // This trigger refuses the update of C2's article row. The box is expected to end with the
    // step's own text, not with the text of the exception. The earlier trigger does not interfere,
    // since operation 3 leaves the list prices alone.
    sql("CREATE TRIGGER PROVA_SPARITO FOR ARTICOLO BEFORE UPDATE AS BEGIN "
        "IF (NEW.ID = 'C2') THEN EXCEPTION E_PROVA_BLOCCO; END");
    config("documento/variazioneprezzi", 3);
    EXPECT_FALSE(run<CProcessAggiornaListiniDaPrezzoVendita>(documento({{"A'1", "130"}, {"C2", "25"}})));
    EXPECT_TRUE(m_boxes.LastText().endsWith("C2 Secondo\n\nERRORE:\n\tModifica articolo fallita"))
        << Std(m_boxes.LastText());
    // The first line had already set 130; the official price is back at 125.00 because both lines
    // share one transaction.
    EXPECT_EQ(articolo().section('|', 3, 3), "125.00");
}

// ---------------------------------------------------------------------------------------
// The dialogs

CInfoVariazioneCosto costo(const char* listino, const char* sconto, const char* prezzo,
                           const char* scontoVoce, long operazione = 3) {
    // The entry is built by hand, without a document, so the dialogs can be tested on chosen
    // amounts. Only the first of the discounts is filled.
    CInfoVariazioneCosto v;
    v.m_strIdArticolo = QStringLiteral("A'1");
    v.m_strDescrizione = QStringLiteral("Penna");
    v.m_costoListino = dec(listino);
    v.m_sconti[0] = dec(sconto);
    v.m_lIdVoce = 7;
    v.m_prezzoVoce = dec(prezzo);
    v.m_scontiVoce[0] = dec(scontoVoce);
    v.m_lOperazione = operazione;
    return v;
}

CInfoVariazionePrezzi prezzi(const char* ufficiale, const char* listino, const char* prezzoListino,
                             const char* prezzo, const char* scontoVoce) {
    CInfoVariazionePrezzi v;
    v.m_strIdArticolo = QStringLiteral("A'1");
    v.m_strDescrizione = QStringLiteral("Penna");
    v.m_prezzoUfficiale = dec(ufficiale);
    // An empty ID stands for a line without a list. The operation is not set here, so a test that
    // depends on it sets it itself.
    v.m_strIdListino = QString::fromLatin1(listino);
    v.m_prezzoListino = dec(prezzoListino);
    v.m_lIdVoce = 9;
    v.m_prezzoVoce = dec(prezzo);
    v.m_scontiVoce[0] = dec(scontoVoce);
    return v;
}

// Chooses the item in the combo editor open over a cell, which ends the edit.
void scegli(CExtComboBox* combo, const char* item) {
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_NE(combo, nullptr);
    // The match must be exact, because "CLIS" is also the beginning of longer items such as "CLIS
    // + PVEN".
    const int index = combo->FindStringExact(-1, QString::fromUtf8(item));
    ASSERT_GE(index, 0) << item;
    combo->SetCurSel(index);
    combo->hidePopup();
    // Events still queued by the closing editor are handled here, so that the caller can read the
    // new cell right away.
    QApplication::processEvents();
}

// The dialog is shown and not executed, so the test keeps control and can call its methods. It
// works on the caller's array through a pointer, so the array must outlive it.
template <class D, class A> std::unique_ptr<D> apri(CDatabase& db, A& variazioni) {
    auto dialog = std::make_unique<D>(nullptr, &db, &variazioni);
    dialog->show();
    return dialog;
}

TEST_F(PriceUpdates, DialogColumnsFollowTheNumberOfDiscounts) {
    for (long numero : {0L, 1L, 2L, 3L, 4L}) {
        SCOPED_TRACE(numero);
        // Set before the dialogs are created, as each one is built anew for every number of
        // discounts.
        config("default/sconti/numero", numero);
        CInfoVariazioneCostoArray costi{costo("100", "0", "80", "10")};
        CInfoVariazionePrezziArray prezziArray{prezzi("125", "", "0", "130", "0")};
        auto dc = apri<CDlgVariazioneCosti>(db(), costi);
        auto dp = apri<CDlgVariazionePrezzi>(db(), prezziArray);
        // With 0 all four columns are hidden, with 4 all are shown. Adding k to the first column
        // relies on the discount columns being numbered one after the other.
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(bool(dc->m_List->GetColumnVisible(dc->eSconto1 + k)), k < numero);
            EXPECT_EQ(bool(dc->m_List->GetColumnVisible(dc->eScontoVoce1 + k)), k < numero);
            EXPECT_EQ(bool(dp->m_List->GetColumnVisible(dp->eSconto1 + k)), k < numero);
            EXPECT_EQ(bool(dp->m_List->GetColumnVisible(dp->eScontoVoce1 + k)), k < numero);
        }
    }
}

TEST_F(PriceUpdates, CostDialogArrowsEditingAndBulkOperations) {
    // The net costs are 100 to 72 (a fall), 90 to 90 (no change) and 100 to 120.125 (a rise), so
    // each kind of row appears once and the bulk operations can be told apart.
    CInfoVariazioneCostoArray v{costo("100", "0", "80", "10"), costo("100", "10", "90", "0"),
                                costo("100", "0", "120.125", "0")};
    auto d = apri<CDlgVariazioneCosti>(db(), v);
    ASSERT_EQ(d->m_List->GetItemCount(), 3);
    EXPECT_EQ(d->m_List->GetItemImage(0, 0), 1);  // 72 below 100: green down
    EXPECT_EQ(d->m_List->GetItemImage(1, 0), -1); // equal net: none
    EXPECT_EQ(d->m_List->GetItemImage(2, 0), 0);  // above: red up
    // Rounding to two decimals is for display only; after OK the entry must still hold 120.125.
    EXPECT_EQ(d->m_List->GetItemText(2, d->ePrezzo), "120.13");
    EXPECT_EQ(d->m_List->GetItemText(0, d->eOperazione), "CLIS");

    // Only the operation is edited, with the five operations.
    EXPECT_EQ(d->m_List->EditLabel(0, d->ePrezzo), nullptr);
    auto* combo = dynamic_cast<CExtComboBox*>(d->m_List->EditLabel(0, d->eOperazione));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetCount(), 5);
    // The operations are numbered from 2 to 6, so the item at index 4 carries 6; index and
    // operation are not the same number.
    EXPECT_EQ(combo->GetItemData(4), DWORD(6));
    scegli(combo, "CLIS + PVEN");
    EXPECT_EQ(d->m_List->GetItemData(0, d->eOperazione), DWORD(4));

    // Without a chosen operation the menu changes nothing; then rises, falls, all.
    d->m_comboOperazioni->setCurrentIndex(-1);
    d->EseguiImposta(CDlgVariazioneCosti::eImpostaTutti);
    EXPECT_EQ(column(*d->m_List, d->eOperazione), QStringList({"CLIS + PVEN", "CLIS", "CLIS"}));
    d->m_comboOperazioni->setCurrentIndex(d->m_comboOperazioni->findData(5));
    // Only the third row rises. The second, with equal net costs, is reached neither by this entry
    // nor by the one for falls, only by the one for all rows.
    d->EseguiImposta(CDlgVariazioneCosti::eImpostaAumento);
    EXPECT_EQ(column(*d->m_List, d->eOperazione),
              QStringList({"CLIS + PVEN", "CLIS", "CLIS + PVEN + LISS DA SC"}));
    d->m_comboOperazioni->setCurrentIndex(d->m_comboOperazioni->findData(2));
    d->EseguiImposta(CDlgVariazioneCosti::eImpostaDecremento);
    EXPECT_EQ(column(*d->m_List, d->eOperazione),
              QStringList({"NON MODIFICARE", "CLIS", "CLIS + PVEN + LISS DA SC"}));
    d->EseguiImposta(CDlgVariazioneCosti::eChiudiMenu);
    d->m_comboOperazioni->setCurrentIndex(d->m_comboOperazioni->findData(4));
    d->EseguiImposta(CDlgVariazioneCosti::eImpostaTutti);
    EXPECT_EQ(column(*d->m_List, d->eOperazione), QStringList({"CLIS + PVEN", "CLIS + PVEN", "CLIS + PVEN"}));
    // The menu is created without a parent, so the test has to own and delete it.
    std::unique_ptr<QMenu> menu(d->CreateMenuImposta(nullptr));
    EXPECT_EQ(menu->actions().size(), 5);
    EXPECT_EQ(menu->actions().last()->text(), "Chiudi menù");

    // OK hands back the operations; the amounts stay those of the process.
    EXPECT_TRUE(d->OnEventOK());
    EXPECT_EQ(v[2].m_lOperazione, 4);
    EXPECT_EQ(v[2].m_prezzoVoce, dec("120.125"));
    EXPECT_EQ(v[0].m_scontiVoce[0], dec("10"));

    // "Modifica articolo" needs a selected row.
    d->m_btnModifica->click();
    EXPECT_EQ(Std(m_boxes.LastText()),
              "ATTENZIONE!!\n\nSelezionare prima l'articolo che si desidera modificare dalla lista");
}

TEST_F(PriceUpdates, PriceDialogRowsArrowsAndItsExclusions) {
    CInfoVariazionePrezziArray v{prezzi("125", "", "0", "125", "10"),
                                 prezzi("125", "A", "112.50", "115", "0")};
    // Both start from 2, "NON MODIFICARE", so each later change in the column comes from a step of
    // the test.
    v[0].m_lOperazione = 2;
    v[1].m_lOperazione = 2;
    auto d = apri<CDlgVariazionePrezzi>(db(), v);
    CDorvoListEditableCtrl& list = *d->m_List;
    // Each entry takes two rows: the line against the official price, then the line against its
    // list. The second one stays there, empty, when the line has no list.
    ASSERT_EQ(list.GetItemCount(), 4);
    EXPECT_EQ(column(list, d->eListino), QStringList({"UFF", "", "UFF", "A"}));
    EXPECT_EQ(list.GetItemImage(0, 0), 0);  // the official price with 10 %: red down
    EXPECT_EQ(list.GetItemImage(1, 0), -1); // no list
    EXPECT_EQ(list.GetItemImage(2, 0), 0);  // 115 below 125
    EXPECT_EQ(list.GetItemImage(3, 0), 1);  // 115 above 112.50: green up
    EXPECT_TRUE(d->m_lblLegenda->text().contains("<b>LIS CORR</b>"));

    // Only the line rows' operation; no current-list choices for a line without list.
    EXPECT_EQ(list.EditLabel(1, d->eOperazione), nullptr);
    EXPECT_EQ(list.EditLabel(0, d->ePrezzo), nullptr);
    auto* senza = dynamic_cast<CExtComboBox*>(list.EditLabel(0, d->eOperazione));
    ASSERT_NE(senza, nullptr);
    // A line without a list can only be left alone or change the official price; the line on list
    // A below also gets the two choices that touch the current list.
    EXPECT_EQ(senza->GetCount(), 2);
    scegli(senza, "NON MODIFICARE");
    auto* con = dynamic_cast<CExtComboBox*>(list.EditLabel(2, d->eOperazione));
    ASSERT_NE(con, nullptr);
    EXPECT_EQ(con->GetCount(), 4);
    scegli(con, "NON MODIFICARE");

    // Bulk: LIS CORR never reaches the line without list.
    const auto operazioni = [&] { return QStringList({list.GetItemText(0, 13), list.GetItemText(2, 13)}); };
    d->m_comboOperazioni->setCurrentIndex(d->m_comboOperazioni->findData(4));
    d->EseguiImposta(CDlgVariazionePrezzi::eImpostaTutti);
    EXPECT_EQ(operazioni(), QStringList({"NON MODIFICARE", "LIS CORR"}));
    d->m_comboOperazioni->setCurrentIndex(d->m_comboOperazioni->findData(3));
    // Nothing changes: with its discount the first line is at 112.50 and the second is at 115,
    // both below the official 125. The entry for falls then reaches both.
    d->EseguiImposta(CDlgVariazionePrezzi::eAumentoUfficiale);
    EXPECT_EQ(operazioni(), QStringList({"NON MODIFICARE", "LIS CORR"}));
    d->EseguiImposta(CDlgVariazionePrezzi::eDecrementoUfficiale);
    EXPECT_EQ(operazioni(), QStringList({"LIS UFF", "LIS UFF"}));
    d->m_comboOperazioni->setCurrentIndex(d->m_comboOperazioni->findData(5));
    // Again nothing changes: 115 is above the list's 112.50, and the first line has no list to
    // fall below. The entry for rises then reaches only the second line.
    d->EseguiImposta(CDlgVariazionePrezzi::eDecrementoCorrente);
    EXPECT_EQ(operazioni(), QStringList({"LIS UFF", "LIS UFF"}));
    d->EseguiImposta(CDlgVariazionePrezzi::eAumentoCorrente);
    EXPECT_EQ(operazioni(), QStringList({"LIS UFF", "LIS UFF + LIS CORR"}));
    d->m_comboOperazioni->setCurrentIndex(-1);
    d->EseguiImposta(CDlgVariazionePrezzi::eImpostaTutti);
    EXPECT_EQ(operazioni(), QStringList({"LIS UFF", "LIS UFF + LIS CORR"}));

    // "Modifica articolo" on a list row.
    list.SelectItem(1, true);
    d->m_btnModifica->click();
    EXPECT_EQ(Std(m_boxes.LastText()),
              "ATTENZIONE!!\n\nSelezionare prima l'articolo che si desidera modificare dalla lista");

    // OK: the operations back, amounts unchanged, the bulk operation remembered.
    d->m_comboOperazioni->setCurrentIndex(d->m_comboOperazioni->findData(4));
    EXPECT_TRUE(d->OnEventOK());
    EXPECT_EQ(v[0].m_lOperazione, 3);
    EXPECT_EQ(v[1].m_lOperazione, 5);
    EXPECT_EQ(v[1].m_prezzoListino, dec("112.50"));
    // The first dialog is destroyed before the second one opens, so the choice read below cannot
    // come from a live object.
    d.reset();
    auto again = apri<CDlgVariazionePrezzi>(db(), v);
    EXPECT_EQ(again->m_comboOperazioni->currentData().toLongLong(), 4);
}

} // namespace price_updates_test
