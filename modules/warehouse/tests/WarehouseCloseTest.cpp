// The warehouse year-end close: the steps each flag runs, in order and with their arguments;
// the flags the modules decide; the opening stock and numbering of the new year as the
// procedures write them, replaced by a second close and cleared by a reopening; a failing
// step that stops the rest; the areas registered with the shell's close.
#include "DocumentProcessFixture.h"
#include "LoadedPlugin.h"

#include "framework/application/IDorvoChiusuraArea.h"
#include "warehouse/documents/CChiusuraAreaMagazzino.h"
#include "warehouse/documents/CProcessChiusuraMagazzino.h"

namespace warehouse_close_test {

using namespace document_process_test;

constexpr long kCarico = 921;  // purchase: loads quantity and value
constexpr long kScarico = 922; // sale: unloads

// The tests share one pattern: lay down movements or counters for 2008, run close(), then read the
// tables back as text lines. Either the real procedures run, or trace() first swaps them for
// recording ones, so a test that calls trace() can check calls but not stock.
class WarehouseClose : public DocumentProcessFixture {
protected:
    void SetUp() override {
        DocumentProcessFixture::SetUp();
        // The two strings pair up by position: each column takes the sign at the same place. The
        // purchase has 1 for F_QUANTITA and the sale -1, and only the purchase touches F_VALORE.
        causal(kCarico, "F_FORNITORE, F_QUANTITA, F_VALORE, F_ESIST_ATTUALE", "1, 1, 1, 1");
        causal(kScarico, "F_CLIENTE, F_QUANTITA, F_ESIST_ATTUALE", "1, -1, 1");
        article("X");
        article("Y");
    }
    // The procedures replaced by ones that write down their calls.
    void trace() {
        // Each text is an SQL expression pasted into the procedure body, so its :NAMES must match
        // the parameters declared in args. The args must also keep the order in which the close
        // passes them, or the recorded call would show the values swapped.
        const struct {
            const char* name;
            const char* args;
            const char* text;
        } procs[] = {
            {"GENERA_GIACENZE", "ID_SOCIETA INTEGER, ANNO INTEGER",
             "'GENERA_GIACENZE(' || :ID_SOCIETA || ',' || :ANNO || ')'"},
            {"GENERA_GIACENZE_MODA", "ID_SOCIETA INTEGER, ANNO INTEGER",
             "'GENERA_GIACENZE_MODA(' || :ID_SOCIETA || ',' || :ANNO || ')'"},
            {"RIAPERTURA_ANNO", "ID_SOCIETA INTEGER, ID_SEDE INTEGER, ANNO INTEGER",
             "'RIAPERTURA_ANNO(' || :ID_SOCIETA || ',' || :ID_SEDE || ',' || :ANNO || ')'"},
            {"CHIUSURA_ANNUALE",
             "DATA_APERTURA DATE, TIPO INTEGER, ANNO INTEGER, ID_SOCIETA INTEGER, ID_SEDE INTEGER",
             "'CHIUSURA_ANNUALE(' || :DATA_APERTURA || ',' || :TIPO || ',' || :ANNO || ',' || :ID_SOCIETA || "
             "',' || :ID_SEDE || ')'"},
            {"CHIUSURA_ANNUALE_MODA",
             "DATA_APERTURA DATE, TIPO INTEGER, ANNO INTEGER, ID_SOCIETA INTEGER, ID_SEDE INTEGER",
             "'CHIUSURA_ANNUALE_MODA(' || :DATA_APERTURA || ',' || :TIPO || ',' || :ANNO || ',' || "
             ":ID_SOCIETA || ',' "
             "|| :ID_SEDE || ')'"},
            {"REIMPOSTA_PROGRESSIVI_NUOVOANNO", "ANNO INTEGER, ID_SOCIETA INTEGER",
             "'REIMPOSTA_PROGRESSIVI_NUOVOANNO(' || :ANNO || ',' || :ID_SOCIETA || ')'"},
        };
        // All the procedures append to the single 'traccia' row. On the first call the subselect
        // gives NULL, NULL || ' ' stays NULL and COALESCE turns it into '', so there is no leading
        // blank; later calls add one blank and then their text.
        for (const auto& p : procs)
            sql(QStringLiteral(
                    "CREATE OR ALTER PROCEDURE %1 (%2) AS BEGIN UPDATE OR INSERT INTO CONFIGURAZIONE "
                    "(CHIAVE, VALORE) VALUES ('traccia', COALESCE((SELECT VALORE FROM CONFIGURAZIONE "
                    "WHERE CHIAVE = 'traccia') || ' ', '') || %3) MATCHING (CHIAVE); END")
                    .arg(p.name, p.args, p.text));
    }
    QString traced() {
        // With no step recorded there is no row, and value(0) then gives an empty string instead
        // of failing on the index.
        const QStringList r = rows("SELECT VALORE FROM CONFIGURAZIONE WHERE CHIAVE = 'traccia'");
        return r.value(0);
    }
    // A close of 2008 for the company with the steps given as 314, 315, 304, 305, 316.
    bool close(const QList<int>& moduli, std::initializer_list<int> steps, bool controller = true) {
        // ImpostaModuli goes first because it presets the carry and numbering flags from the
        // modules; called later it would overwrite the choices made below.
        CProcessChiusuraMagazzino p(&m_host, &db());
        p.ImpostaModuli(moduli);
        p.SetTransController(controller);
        p.SetIdSocieta(kSocieta);
        p.SetIdSedeSocieta(kDeposito);
        p.SetAnnoChiusura(2008);
        // Module 4 presets both of these to true, so they are switched off here and a step runs
        // only if its number is in the list.
        p.SetRiportaGiacenze(false);
        p.SetReimpostaProgressivi(false);
        // The numbers only set flags, so their order in the list has no effect on the order of
        // execution, which Run decides. A number not tested here is ignored.
        for (int s : steps) {
            if (s == 314)
                p.SetRigeneraGiacenzeAnnoDaChiudere(true);
            if (s == 315)
                p.SetRiapriAnnoGiaChiuso(true);
            if (s == 304)
                p.SetRiportaGiacenze(true);
            if (s == 305)
                p.SetReimpostaProgressivi(true);
            if (s == 316)
                p.SetRigeneraGiacenzeAnnoDaAprire(true);
        }
        return p.Run();
    }
    // The table name is spliced in because it cannot be a bound parameter. No year or company is
    // filtered, so an opening row left in another year would show up and break the comparison. The
    // casts fix two decimals, as in "2009 X 15.00 45.00".
    QStringList opening(const char* table) {
        return rows(
            QStringLiteral("SELECT ANNO || ' ' || ID_ARTICOLO || ' ' || CAST(ESISTENZA_INIZIALE AS "
                           "NUMERIC(18,2)) || ' ' || CAST(CARICATO_VAL AS NUMERIC(18,2)) FROM %1 ORDER BY "
                           "ANNO, ID_ARTICOLO")
                .arg(table));
    }
    // Gives article, quantity and average cost for company 1, in article order, so that two years
    // can be compared directly as lists.
    QStringList stock(int year) {
        return rows(
            "SELECT ID_ARTICOLO || ' ' || CAST(ESISTENZA AS NUMERIC(18,2)) || ' ' || CAST(CMP AS "
            "NUMERIC(18,2)) FROM ARTICOLO_ESISTENZA WHERE ID_SOCIETA = 1 AND ANNO = ? ORDER BY ID_ARTICOLO",
            {QString::number(year)});
    }
    // X comes in as 10 at 2 and 10 at 4, then 5 go out; the sale price of 9 must not alter the
    // average cost. The supplier is passed with a negative sign, the customer with a positive one.
    void movements2008() {
        saved(kCarico, QDate(2008, 2, 1), {line("X", "10", "2"), line("Y", "3", "5")}, -kFornitore);
        saved(kCarico, QDate(2008, 5, 1), {line("X", "10", "4")}, -kFornitore);
        saved(kScarico, QDate(2008, 6, 1), {line("X", "5", "9")}, kCliente);
    }
};

TEST_F(WarehouseClose, TheModulesDecideWhatIsCarriedAndOffered) {
    CProcessChiusuraMagazzino p(&m_host, &db());
    // One qualifying module is enough: 6 alone gives numbering only, while 24 with 6 gives stock
    // too. In {30, 8} the numbering comes from 30, as 8 gives nothing in the row below.
    const struct {
        QList<int> modules;
        bool stock, numbering, moda;
    } cases[] = {
        {{4}, true, true, false},           {{19}, true, true, true},  {{24, 6}, true, true, false},
        {{27}, true, true, false},          {{29}, true, true, false}, {{31}, true, true, false},
        {{6}, false, true, false},          {{5}, false, true, false}, {{30, 8}, false, true, false},
        {{8, 22, 32}, false, false, false}, {{}, false, false, false},
    };
    // The same object serves every case, so ImpostaModuli must also switch off what an earlier
    // case switched on.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modules.size() ? c.modules.first() : 0);
        p.ImpostaModuli(c.modules);
        EXPECT_EQ(p.GetRiportaGiacenze(), c.stock);
        EXPECT_EQ(p.GetEnableRiportaGiacenze(), c.stock);
        EXPECT_EQ(p.GetReimpostaProgressivi(), c.numbering);
        EXPECT_EQ(p.GetEnableReimpostaProgressivi(), c.numbering);
        EXPECT_EQ(p.IsModa(), c.moda);
    }
    p.SetAnnoGiaChiuso(true);
    EXPECT_FALSE(p.GetReimpostaProgressivi());
    // An explicit choice wins over the preset, even with the year marked as closed and no module
    // that offers the numbering.
    p.SetReimpostaProgressivi(true);
    EXPECT_TRUE(p.GetReimpostaProgressivi());
}

TEST_F(WarehouseClose, EachFlagRunsItsStepInTheFixedOrder) {
    trace();
    EXPECT_TRUE(close({4}, {}));
    EXPECT_EQ(traced(), "") << "no flag, no statement";
    // The flags are given in reverse, so the order in the trace can only come from Run. The
    // opening date is the first day of 2009 while the year argument stays 2008, and the last step
    // regenerates 2008 + 1.
    EXPECT_TRUE(close({4}, {316, 305, 304, 315, 314}));
    EXPECT_EQ(traced(),
              "GENERA_GIACENZE(1,2008) RIAPERTURA_ANNO(1,10,2008) CHIUSURA_ANNUALE(2009-01-01,1,2008,1,10) "
              "REIMPOSTA_PROGRESSIVI_NUOVOANNO(2008,1) GENERA_GIACENZE(1,2009)");
    // The trace only grows, so it is emptied before the second run.
    sql("DELETE FROM CONFIGURAZIONE WHERE CHIAVE = 'traccia'");
    // Module 19 swaps the stock generation and the yearly close for their MODA versions; the
    // reopening and the numbering use the same procedures as before.
    EXPECT_TRUE(close({19}, {316, 305, 304, 315, 314}));
    EXPECT_EQ(traced(),
              "GENERA_GIACENZE_MODA(1,2008) RIAPERTURA_ANNO(1,10,2008) "
              "CHIUSURA_ANNUALE_MODA(2009-01-01,1,2008,1,10) REIMPOSTA_PROGRESSIVI_NUOVOANNO(2008,1) "
              "GENERA_GIACENZE_MODA(1,2009)");
    EXPECT_EQ(m_boxes.Count(), 0);
}

TEST_F(WarehouseClose, AFailingStepStopsTheRestAndNamesTheYear) {
    trace();
    // This must follow trace(), which would otherwise replace it again. It writes to the trace
    // before raising, so the rollback has something of the failing step to undo as well.
    sql("CREATE OR ALTER PROCEDURE RIAPERTURA_ANNO (ID_SOCIETA INTEGER, ID_SEDE INTEGER, ANNO INTEGER) AS "
        "BEGIN "
        "UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('traccia', 'prima') MATCHING "
        "(CHIAVE); "
        "EXCEPTION E_RIFERIMENTO_NOME 'Anno bloccato'; END");
    EXPECT_FALSE(close({4}, {314, 315, 304, 305, 316}));
    // A single box shows that the failure is reported once and that no later step adds a message
    // of its own.
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_TRUE(m_boxes.LastText().startsWith("Errore durante la riapertura dell'anno 2008:\n"))
        << m_boxes.LastText().toStdString();
    EXPECT_TRUE(m_boxes.LastText().contains("Anno bloccato"));
    // The type also carries the button bits, so only the icon part is compared.
    EXPECT_EQ(m_boxes.Requests().first().type & MB_ICONMASK, MB_ICONSTOP);
    EXPECT_EQ(traced(), "") << "the first step rolled back with the rest";
    EXPECT_FALSE(db().IsInTransaction());
}

TEST_F(WarehouseClose, TheNewYearOpensWithTheClosingStockOnceAndAReopeningClearsIt) {
    movements2008();
    // 15 of X at average cost (20 + 40) / 20 = 3; 3 of Y at 5.
    const QStringList closing = stock(2008);
    EXPECT_EQ(closing, QStringList({"X 15.00 3.00", "Y 3.00 5.00"}));
    ASSERT_TRUE(close({4}, {314, 304, 316})) << m_boxes.LastText().toStdString();
    // The opening value is quantity times average cost: 15 x 3 = 45 for X and 3 x 5 = 15 for Y.
    EXPECT_EQ(opening("MOVIMENTO_ARTICOLO_SOCIETA"),
              QStringList({"2009 X 15.00 45.00", "2009 Y 3.00 15.00"}));
    EXPECT_EQ(opening("MOVIMENTO_ARTICOLO_DEPOSITO"),
              QStringList({"2009 X 15.00 45.00", "2009 Y 3.00 15.00"}));
    EXPECT_EQ(stock(2009), closing);
    // A sale of 2008 entered late: the close again replaces the opening, never adds.
    saved(kScarico, QDate(2008, 12, 30), {line("X", "5", "9")}, kCliente);
    ASSERT_TRUE(close({4}, {314, 304}));
    ASSERT_TRUE(close({4}, {314, 304}));
    // X falls from 15 to 10, worth 10 x 3 = 30. After two closes in a row an adding close would
    // show more than that.
    EXPECT_EQ(opening("MOVIMENTO_ARTICOLO_SOCIETA"),
              QStringList({"2009 X 10.00 30.00", "2009 Y 3.00 15.00"}));
    // Step 316 was not asked for in these runs, yet the stock of 2009 must already agree with that
    // of 2008.
    EXPECT_EQ(stock(2009), stock(2008));
    // Reopening clears the new year's opening; closing again gives the same as before.
    ASSERT_TRUE(close({4}, {315}));
    EXPECT_EQ(opening("MOVIMENTO_ARTICOLO_SOCIETA"), QStringList());
    EXPECT_EQ(opening("MOVIMENTO_ARTICOLO_DEPOSITO"), QStringList());
    // Both steps in one run work because the reopening comes before the carry; the other way round
    // the new opening would be wiped.
    ASSERT_TRUE(close({4}, {315, 304}));
    EXPECT_EQ(opening("MOVIMENTO_ARTICOLO_SOCIETA"),
              QStringList({"2009 X 10.00 30.00", "2009 Y 3.00 15.00"}));
    // The fashion close carries the same articles (and the garments' counters, none here).
    ASSERT_TRUE(close({19}, {314, 304, 316})) << m_boxes.LastText().toStdString();
    EXPECT_EQ(opening("MOVIMENTO_ARTICOLO_SOCIETA"),
              QStringList({"2009 X 10.00 30.00", "2009 Y 3.00 15.00"}));
    EXPECT_EQ(m_boxes.Count(), 0);
}

TEST_F(WarehouseClose, TheNumberingOfTheNewYearRestartsOrCarriesOnAboveItsNumbers) {
    // FT has RESET_NEW_YEAR at 1 and must restart, DDT has 0 and must keep its 7. The FT row of
    // company 2 is there to show that closing company 1 leaves it alone.
    sql("INSERT INTO PROGRESSIVO (ID, NUMERO, ANNO, SERIE, RESET_NEW_YEAR, ID_SOCIETA) VALUES ('FT', 13, "
        "2008, ' ', 1, 1)");
    sql("INSERT INTO PROGRESSIVO (ID, NUMERO, ANNO, SERIE, RESET_NEW_YEAR, ID_SOCIETA) VALUES ('DDT', 7, "
        "2008, 'B', 0, 1)");
    sql("INSERT INTO PROGRESSIVO (ID, NUMERO, ANNO, SERIE, RESET_NEW_YEAR, ID_SOCIETA) VALUES ('FT', 5, "
        "2008, ' ', 1, 2)");
    sql("INSERT INTO PROGRESSIVO_CAUSALE (ID_PROGRESSIVO, ANNO_PROGRESSIVO, ID_CAUSALE, ID_SOCIETA) VALUES "
        "('FT', 2008, 922, 1)");
    sql("INSERT INTO PROGRESSIVO_CAUSALE (ID_PROGRESSIVO, ANNO_PROGRESSIVO, ID_CAUSALE, ID_SOCIETA) VALUES "
        "('DDT', 2008, 921, 1)");
    // Reads 2009 for all companies, so a counter created by mistake for company 2 would appear in
    // the list.
    const auto counters = [this] {
        return rows("SELECT ID || ' ' || ANNO || ' ' || NUMERO || ' ' || ID_SOCIETA FROM PROGRESSIVO WHERE "
                    "ANNO = 2009 "
                    "ORDER BY ID_SOCIETA, ID");
    };
    ASSERT_TRUE(close({4}, {305})) << m_boxes.LastText().toStdString();
    EXPECT_EQ(counters(), QStringList({"DDT 2009 7 1", "FT 2009 1 1"}));
    // The links between counters and causals are carried to the new year too; without them the
    // 2009 counters would have no causal attached.
    EXPECT_EQ(rows("SELECT ID_PROGRESSIVO || ' ' || ID_CAUSALE FROM PROGRESSIVO_CAUSALE WHERE "
                   "ANNO_PROGRESSIVO = 2009 "
                   "ORDER BY 1"),
              QStringList({"DDT 921", "FT 922"}));
    // An invoice of the new year numbered 4 before the close is run again: never below 5.
    auto d = document(kScarico, {line("X", "1", "9")});
    d->Set_ID_SOCIETA(kSocieta);
    d->Set_ID_SEDE_SOCIETA(kDeposito);
    d->Set_ID_DEPOSITO(kDeposito);
    d->Set_DATA_DOCUMENTO(COleDateTime(2009, 1, 10, 0, 0, 0));
    d->Set_DATA_MOVIMENTO(COleDateTime(2009, 1, 10, 0, 0, 0));
    // Causal 922 is linked to FT, so number 4 is taken in that counter and the next free one is 5.
    d->Set_NUMERO(4);
    ASSERT_TRUE(d->DB_AddNew()) << m_boxes.LastText().toStdString();
    ASSERT_TRUE(close({4}, {305}));
    ASSERT_TRUE(close({4}, {305}));
    // FT would restart at 1 but is lifted to 4 + 1 = 5, and the second run does not move it
    // further. DDT has no 2009 document and stays at 7.
    EXPECT_EQ(counters(), QStringList({"DDT 2009 7 1", "FT 2009 5 1"}));
    // Still two links after three closes: they are not duplicated.
    EXPECT_EQ(count("SELECT COUNT(*) FROM PROGRESSIVO_CAUSALE WHERE ANNO_PROGRESSIVO = 2009"), 2);
}

TEST_F(WarehouseClose, TheEntryRegistersTheWarehouseAndContainerAreas) {
    // The registry is shared by the whole process, so it is emptied first; otherwise areas left by
    // another test could satisfy the checks below.
    CDorvoChiusuraAreaRegistry::Clear();
    CLoadedPlugin plugin;
    const CDorvoChiusuraAreaRegistry::Creator* magazzino =
        CDorvoChiusuraAreaRegistry::Get(IDorvoChiusuraArea::eMagazzino);
    const CDorvoChiusuraAreaRegistry::Creator* vuoti =
        CDorvoChiusuraAreaRegistry::Get(IDorvoChiusuraArea::eVuoti);
    // Get gives null for an area nobody registered, so both pointers are asserted before they are
    // dereferenced.
    ASSERT_NE(magazzino, nullptr);
    ASSERT_NE(vuoti, nullptr);
    EXPECT_EQ(CDorvoChiusuraAreaRegistry::Get(IDorvoChiusuraArea::eDistributore), nullptr);
    std::unique_ptr<IDorvoChiusuraArea> area = (*magazzino)(&m_host, &db());
    // The second argument says that the year is already closed.
    area->Prepara(kSocieta, true);
    EXPECT_FALSE(area->GetOpzione(IDorvoChiusuraArea::eReimpostaProgressivi)) << "the year is closed already";
    std::unique_ptr<IDorvoChiusuraArea> containers = (*vuoti)(&m_host, &db());
    EXPECT_TRUE(containers->GetOpzione(IDorvoChiusuraArea::eRiportaGiacenzeVuoti));
    EXPECT_TRUE(containers->GetEnableOpzione(IDorvoChiusuraArea::eRiportaGiacenzeVuoti));
    // Run in the caller's transaction: the area never commits.
    movements2008();
    IDorvoChiusuraArea::SParametri parametri;
    parametri.idSocieta = kSocieta;
    parametri.idSede = kDeposito;
    parametri.annoChiusura = 2008;
    parametri.opzioni = {{IDorvoChiusuraArea::eRiportaGiacenze, true}};
    // The transaction belongs to the test, which opens it before Run and ends it afterwards.
    db().BeginTrans();
    EXPECT_TRUE(area->Run(&db(), parametri));
    EXPECT_TRUE(db().IsInTransaction());
    // One opening row each for X and Y, seen from inside the open transaction.
    EXPECT_EQ(opening("MOVIMENTO_ARTICOLO_SOCIETA").size(), 2);
    db().Rollback();
    // The rollback takes the opening away again, which could not happen if the area had committed.
    EXPECT_EQ(opening("MOVIMENTO_ARTICOLO_SOCIETA"), QStringList());
    // Emptied while the plugin is still loaded, so no creator stays registered after it goes out
    // of scope.
    CDorvoChiusuraAreaRegistry::Clear();
}

} // namespace warehouse_close_test
