// Fuel movements: the form (default causal, the depot's tanks, quantities refused when no
// number, the checks of a save, view writes nothing), the processes with their refusals
// (no company, no ID, a movement of a dispenser journal, a causal that forbids the action),
// and the station's year-end close with its steps, its failure and its repetition.
#include "StationDayFixture.h"

#include "controls/CDorvoListEditableCtrl.h"
#include "fuel/movements/CChiusuraAreaDistributore.h"
#include "fuel/movements/CDlgMovimentoCarburante2.h"
#include "fuel/movements/CProcessChiusuraDistributore.h"
#include "fuel/movements/CProcessEliminaMovimentoCarburante.h"
#include "fuel/movements/CProcessInserisciMovimentoCarburante.h"
#include "fuel/movements/CProcessModificaMovimentoCarburante.h"
#include "fuel/movements/CProcessVisualizzaMovimentoCarburante.h"
#include "data/core/CLoggedUser.h"
#include "platform/COleDateTime.h"

class FuelMovements : public StationDay {
protected:
    using D = CDlgMovimentoCarburante2;
    long m_carico = -1, m_scarico = -1, m_bloccata = -1;

    void SetUp() override {
        StationDay::SetUp();
        // the user the domain objects read
        CLoggedUser user;
        user.SetIDSOCIETA(kAlfa);
        user.SetIDSEDESOCIETA(kAlfaUno);
        CLoggedUser::SetCurrent(user);
        tank("T3", kAlfa, kAlfaUno, QStringLiteral("GAS"));
        m_carico = fuelCausal("CARICO", 1, 1);
        m_scarico = fuelCausal("SCARICO", -1, 1);
        m_bloccata = fuelCausal("BLOCCATA", 1, 0);
    }
    void TearDown() override {
        CLoggedUser::Reset();
        StationDay::TearDown();
    }
    // A fuel-movement causal: quantity flag and the flags of new, modify, view and delete.
    long fuelCausal(const QString& name, int quantity, int allowed) {
        sql(QStringLiteral("INSERT INTO CAUSALE_MOVIMENTO_CARBURANTE (DESCRIZIONE, F_QUANTITA, F_INVENTARIO, F_NUOVO, "
                           "F_MODIFICA, F_VISUALIZZA, F_ELIMINA) VALUES ('%1', %2, 0, 1, %3, %3, %3)")
                .arg(name)
                .arg(quantity)
                .arg(allowed));
        return count(QStringLiteral("SELECT ID FROM CAUSALE_MOVIMENTO_CARBURANTE WHERE DESCRIZIONE = '%1'").arg(name));
    }
    void setting(const QString& key, const QString& value) {
        db().ExecuteSQL("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES (?, ?) MATCHING (CHIAVE)",
                        {key, value});
    }
    // A stored movement of Alfa's first depot: the quantities by tank, dated in the year.
    long movement(long causal, const QList<QPair<QString, QString>>& lines, int year = 2026,
                  long journal = -1) {
        CDomainMovimentoCarburante m(&db());
        m.SetCausale(causal);
        m.Set_DATA_E_ORA(COleDateTime(QDateTime(QDate(year, 3, 1), QTime(9, 0))));
        m.Set_ID_SOCIETA(kAlfa);
        m.Set_ID_DEPOSITO(kAlfaUno);
        for (const auto& line : lines) {
            CDomainVoceMovimentoCarburante v(&db());
            v.Set_ID_CISTERNA(line.first);
            v.Set_ID_CARBURANTE(QStringLiteral("GAS"));
            v.Set_QUANTITA(line.second);
            m.Fwd_DETTAGLIO_Add(&v);
        }
        EXPECT_TRUE(m.DB_AddNew());
        if (journal > 0)
            db().ExecuteSQL("UPDATE MOVIMENTO_CARBURANTE SET ID_GIORNALE_EROGATORI = ? WHERE ID = ?",
                            {qlonglong(journal), qlonglong(m.Get_ID())});
        return m.Get_ID();
    }
    static void type(D& form, int row, const QString& text) { form.GetList()->EditItemText(row, D::eColQuantita, text); }
    QString stock(const QString& tank, int year = 2026) {
        return text(QStringLiteral("SELECT ESISTENZA_INIZIALE + CARICATO - SCARICATO FROM GIACENZA_CISTERNA "
                                   "WHERE ID_CISTERNA = '%1' AND ANNO = %2")
                        .arg(tank)
                        .arg(year));
    }
};

// A new movement takes the causal of the setting and lists the depot's three tanks; a quantity
// that is no number is refused naming the tank; the total follows; the save stores the lines and
// the tanks' stock follows. With the setting empty no causal is chosen.
TEST_F(FuelMovements, ANewMovementListsTheDepotsTanksAndStoresTheQuantities) {
    setting("default/movimentocarburante/causale", QString::number(m_carico));
    CDomainMovimentoCarburante movimento(&db());
    D form(nullptr, &db(), movimento);
    form.SetOperation(eOperationInsert);
    form.show();
    auto* causale = comboOf(&form, D::IDC_MOVCARB_CAUSALE);
    EXPECT_EQ(causale->currentText(), "CARICO");
    EXPECT_EQ(column(*form.GetList(), D::eColCisterna),
              QStringList({"T1 - Cisterna T1", "T2 - Cisterna T2", "T3 - Cisterna T3"}));
    EXPECT_EQ(column(*form.GetList(), D::eColCarburante), QStringList({"GAS - Gasolio", "BEN - Benzina", "GAS - Gasolio"}));
    type(form, 0, "100.5");
    type(form, 1, "abc");
    EXPECT_EQ(m_boxes.LastText(), "La quantità della cisterna T2 non è un numero.");
    type(form, 2, "20");
    EXPECT_EQ(column(*form.GetList(), D::eColQuantita), QStringList({"100.5", "0.000", "20"}));
    EXPECT_EQ(form.GetTotaleLitri(), "120,500") << "the total in the Italian form";
    EXPECT_EQ(form.GetList()->GetDisplayText(0, D::eColQuantita), "100,5");
    click(&form, IDOK);
    ASSERT_FALSE(form.isVisible()) << m_boxes.LastText().toStdString();
    ASSERT_GT(movimento.Get_ID(), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_CISTERNA, QUANTITA FROM VOCE_MOVIMENTO_CARBURANTE "
                                  "WHERE ID_MOVIMENTO_CARBURANTE = %1 ORDER BY ID")
                       .arg(movimento.Get_ID())),
              QStringList({"T1|100.500", "T2|0.000", "T3|20.000"}));
    EXPECT_EQ(stock("T1"), "100.5");

    setting("default/movimentocarburante/causale", QString());
    CDomainMovimentoCarburante vuoto(&db());
    D other(nullptr, &db(), vuoto);
    other.SetOperation(eOperationInsert);
    other.show();
    EXPECT_EQ(vuoto.Get_CAUSALE().Get_ID(), 0);
    EXPECT_EQ(comboOf(&other, D::IDC_MOVCARB_CAUSALE)->currentIndex(), -1);
}

// A change of depot lists its tanks; a change of company keeps the rows until a depot is
// chosen, and a save then stops on the depot; a depot without tanks asks before saving no line.
TEST_F(FuelMovements, DepotAndCompanyChangesAndTheChecksOfTheSave) {
    CDomainMovimentoCarburante movimento(&db());
    movimento.SetCausale(m_carico);
    D form(nullptr, &db(), movimento);
    form.SetOperation(eOperationInsert);
    form.show();
    choose(comboOf(&form, D::IDC_MOVCARB_DEPOSITO), qlonglong(kAlfaDue));
    EXPECT_EQ(column(*form.GetList(), D::eColCisterna), QStringList({"T9 - Cisterna T9"}));
    choose(comboOf(&form, D::IDC_MOVCARB_SOCIETA), qlonglong(kBeta));
    EXPECT_EQ(form.GetList()->GetItemCount(), 1) << "the rows stay";
    click(&form, IDOK);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(m_boxes.LastText(), "Inserire il Deposito della società");
    choose(comboOf(&form, D::IDC_MOVCARB_DEPOSITO), qlonglong(kBetaUno));
    EXPECT_TRUE(form.IsCarrelloEmpty());
    m_boxes.Answer(IDNO);
    click(&form, IDOK);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(m_boxes.Requests().last().caption, "Dettaglio movimento");
    EXPECT_EQ(count("SELECT COUNT(*) FROM MOVIMENTO_CARBURANTE"), 0);
    m_boxes.Answer(IDYES);
    click(&form, IDOK);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(rows("SELECT ID_SOCIETA, ID_DEPOSITO FROM MOVIMENTO_CARBURANTE"), QStringList({"2|21"}));
}

// The processes: no company and no ID stop before the form; view shows the stored rows and
// writes nothing; a movement of a dispenser journal is not modified or deleted here; a causal
// whose flag is 0 refuses that action; delete asks, and a movement gone answers false silently.
TEST_F(FuelMovements, TheProcessesRefuseWhatTheyMayNotDo) {
    CProcessInserisciMovimentoCarburante insert(nullptr, &db());
    insert.m_movimento.Set_ID_SOCIETA(-1);
    EXPECT_FALSE(insert.Run());
    EXPECT_EQ(m_boxes.LastText(), "Società non impostata per il processo");
    CProcessModificaMovimentoCarburante noId(nullptr, &db());
    EXPECT_FALSE(noId.Run());
    EXPECT_EQ(m_boxes.LastText(), "Codice del documento non impostato per il processo");

    const long id = movement(m_carico, {{"T1", "50"}, {"T3", "5"}});
    const QStringList before = rows("SELECT ID, QUANTITA FROM VOCE_MOVIMENTO_CARBURANTE ORDER BY ID");
    whenShown<D>([](D* form) {
        EXPECT_EQ(column(*form->GetList(), D::eColQuantita), QStringList({"50.000", "5.000"}));
        EXPECT_FALSE(form->GetList()->CanEdit());
        form->OnOK();
    });
    CProcessVisualizzaMovimentoCarburante view(nullptr, &db());
    view.m_movimento.Set_ID(id);
    EXPECT_TRUE(view.Run());
    EXPECT_EQ(rows("SELECT ID, QUANTITA FROM VOCE_MOVIMENTO_CARBURANTE ORDER BY ID"), before);

    sql("INSERT INTO GIORNALE_EROGATORI (ID, DATA, ORA, ID_SOCIETA, ID_DEPOSITO) VALUES "
        "(900, '2026-03-01', '2026-03-01 09:00:00', 1, 11)");
    const long journalMade = movement(m_carico, {{"T1", "7"}}, 2026, 900);
    const long locked = movement(m_bloccata, {{"T1", "3"}});
    const struct {
        long id;
        const char* message;
        bool modify;
    } refused[] = {
        {journalMade, "Il movimento è generato dal giornale erogatori: modificarlo dal giornale.", true},
        {journalMade, "Il movimento è generato dal giornale erogatori: modificarlo dal giornale.", false},
        {locked, "La causale del movimento non ne consente la modifica.", true},
        {locked, "La causale del movimento non ne consente l'eliminazione.", false},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.message);
        m_boxes.Clear();
        if (c.modify) {
            CProcessModificaMovimentoCarburante p(nullptr, &db());
            p.m_movimento.Set_ID(c.id);
            EXPECT_FALSE(p.Run());
        } else {
            CProcessEliminaMovimentoCarburante p(nullptr, &db());
            p.m_movimento.Set_ID(c.id);
            EXPECT_FALSE(p.Run());
        }
        EXPECT_EQ(m_boxes.LastText(), QString::fromUtf8(c.message));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTO_CARBURANTE WHERE ID = %1").arg(c.id)), 1);
    }
    CProcessVisualizzaMovimentoCarburante lockedView(nullptr, &db());
    lockedView.m_movimento.Set_ID(locked);
    EXPECT_FALSE(lockedView.Run());
    EXPECT_EQ(m_boxes.LastText(), "La causale del movimento non ne consente la visualizzazione.");

    CProcessEliminaMovimentoCarburante no(nullptr, &db());
    no.m_movimento.Set_ID(id);
    m_boxes.Answer(IDNO);
    EXPECT_FALSE(no.Run());
    EXPECT_EQ(m_boxes.LastText(), "Eliminare il movimento di carburante?");
    CProcessEliminaMovimentoCarburante yes(nullptr, &db());
    yes.m_movimento.Set_ID(id);
    m_boxes.Answer(IDYES);
    EXPECT_TRUE(yes.Run());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VOCE_MOVIMENTO_CARBURANTE WHERE ID_MOVIMENTO_CARBURANTE = %1")
                        .arg(id)),
              0);
    m_boxes.Clear();
    CProcessEliminaMovimentoCarburante gone(nullptr, &db());
    gone.m_movimento.Set_ID(id);
    EXPECT_FALSE(gone.Run());
    EXPECT_EQ(m_boxes.Count(), 0) << "silently";
}

// A modify loads the stored rows, keeps the depot and stores the new quantities in place; the
// tank's stock follows.
TEST_F(FuelMovements, AModifyStoresTheNewQuantities) {
    const long id = movement(m_carico, {{"T1", "50"}, {"T3", "5"}});
    whenShown<D>([](D* form) {
        EXPECT_FALSE(comboOf(form, D::IDC_MOVCARB_DEPOSITO)->isEnabled());
        type(*form, 0, "80");
        form->OnOK();
    });
    CProcessModificaMovimentoCarburante p(nullptr, &db());
    p.m_movimento.Set_ID(id);
    EXPECT_TRUE(p.Run()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_CISTERNA, QUANTITA FROM VOCE_MOVIMENTO_CARBURANTE "
                                  "WHERE ID_MOVIMENTO_CARBURANTE = %1 ORDER BY ID")
                       .arg(id)),
              QStringList({"T1|80.000", "T3|5.000"}));
    EXPECT_EQ(stock("T1"), "80");
}

class FuelYearClose : public FuelMovements {
protected:
    // Runs the close of 2026 for Alfa with the options 314, 315, 307, 306, 316 in this order.
    bool close(const char* options, bool controller = true) {
        CProcessChiusuraDistributore p(nullptr, &db());
        p.SetTransController(controller);
        p.SetIdSocieta(kAlfa);
        p.SetAnnoChiusura(2026);
        p.SetRigeneraGiacenzeAnnoDaChiudere(options[0] == 'x');
        p.SetRiapriAnnoGiaChiuso(options[1] == 'x');
        p.SetRiportaGiacenzeCisterne(options[2] == 'x');
        p.SetAggiornaLetturaErogatori(options[3] == 'x');
        p.SetRigeneraGiacenzeAnnoDaAprire(options[4] == 'x');
        return p.Run();
    }
    QStringList carried() {
        return rows("SELECT ID_CISTERNA, ANNO, CARICATO, SCARICATO, ESISTENZA_INIZIALE FROM GIACENZA_CISTERNA_RIPORTO "
                    "ORDER BY ID_CISTERNA, ANNO");
    }
};

// The defaults carry each tank's closing stock into 2027 and set the readings; closing again
// carries once (replacing); reopening takes the carry back; a movement of 2027 adds to it.
TEST_F(FuelYearClose, TheCloseCarriesTheStockOnceAndMovesTheReadings) {
    CProcessChiusuraDistributore defaults(nullptr, &db());
    EXPECT_EQ(defaults.GetRiportaGiacenzeCisterne(), 1);
    EXPECT_EQ(defaults.GetAggiornaLetturaErogatori(), 1);
    EXPECT_EQ(defaults.GetRiapriAnnoGiaChiuso() + defaults.GetRigeneraGiacenzeAnnoDaAprire() +
                  defaults.GetRigeneraGiacenzeAnnoDaChiudere(),
              0);
    movement(m_carico, {{"T1", "1000"}, {"T2", "300"}});
    movement(m_scarico, {{"T1", "250.5"}});
    movement(m_carico, {{"T3", "9"}}, 2025);
    ASSERT_TRUE(close("..xx.")) << m_boxes.LastText().toStdString();
    const QStringList once = {"T1|2027|0|0|749.5", "T2|2027|0|0|300"};
    EXPECT_EQ(carried(), once);
    EXPECT_EQ(rows("SELECT ID, LETTURA_INIZIALE FROM EROGATORE WHERE ID_SOCIETA = 1 ORDER BY ID"),
              QStringList({"E1|1000", "E2|500.5", "E3|200", "E9|10"}));
    ASSERT_TRUE(close("..x..")) << m_boxes.LastText().toStdString();
    EXPECT_EQ(carried(), once) << "closing again replaces";
    movement(m_carico, {{"T1", "1"}}, 2027);
    EXPECT_EQ(stock("T1", 2027), "750.5");
    ASSERT_TRUE(close(".x...")) << m_boxes.LastText().toStdString();
    EXPECT_TRUE(carried().isEmpty()) << "reopening takes the carry back";
}

// The steps run in their order, each behind its option; a failing carry stops the readings and
// the stock of the year opened, and a controller run leaves nothing of the steps before it.
TEST_F(FuelYearClose, AFailingStepStopsTheLaterOnesAndRollsBack) {
    movement(m_carico, {{"T1", "10"}});
    sql("UPDATE EROGATORE SET LETTURA_CORRENTE = '1500' WHERE ID = 'E1'");
    ASSERT_TRUE(close("xxxxx")) << m_boxes.LastText().toStdString();
    EXPECT_EQ(carried(), QStringList({"T1|2027|0|0|10"}));
    EXPECT_EQ(text("SELECT LETTURA_INIZIALE FROM EROGATORE WHERE ID = 'E1'"), "1500");

    sql("UPDATE EROGATORE SET LETTURA_CORRENTE = '1600' WHERE ID = 'E1'");
    sql("DELETE FROM GIACENZA_CISTERNA_RIPORTO");
    // the carry fails: a tank's stock that is not a number of the column
    sql("CREATE EXCEPTION E_PROVA_RIPORTO 'riporto rifiutato'");
    sql("CREATE TRIGGER T_PROVA_RIPORTO FOR GIACENZA_CISTERNA_RIPORTO BEFORE INSERT AS "
        "BEGIN EXCEPTION E_PROVA_RIPORTO; END");
    m_boxes.Clear();
    EXPECT_FALSE(close("xxxxx"));
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_TRUE(m_boxes.LastText().startsWith("Errore durante il riporto delle giacenze delle cisterne:\n"))
        << m_boxes.LastText().toStdString();
    EXPECT_TRUE(carried().isEmpty());
    EXPECT_EQ(text("SELECT LETTURA_INIZIALE FROM EROGATORE WHERE ID = 'E1'"), "1500") << "step 4 did not run";
    EXPECT_EQ(count("SELECT COUNT(*) FROM GIACENZA_CISTERNA_MOVIMENTO"), 1) << "steps 1 and 2 rolled back";
}

// The area registered by the plug-in offers 306 and 307 on and runs inside the caller's
// transaction: the caller's rollback takes the carry away.
TEST_F(FuelYearClose, TheAreaRunsInsideTheCallersTransaction) {
    CChiusuraAreaDistributore::Registra();
    const CDorvoChiusuraAreaRegistry::Creator* creator =
        CDorvoChiusuraAreaRegistry::Get(IDorvoChiusuraArea::eDistributore);
    ASSERT_NE(creator, nullptr);
    std::unique_ptr<IDorvoChiusuraArea> area = (*creator)(nullptr, &db());
    EXPECT_TRUE(area->GetOpzione(IDorvoChiusuraArea::eRiportaGiacenzeCisterne));
    EXPECT_TRUE(area->GetOpzione(IDorvoChiusuraArea::eAggiornaLetturaErogatori));
    EXPECT_TRUE(area->GetEnableOpzione(IDorvoChiusuraArea::eRiportaGiacenzeCisterne));
    movement(m_carico, {{"T2", "40"}});
    IDorvoChiusuraArea::SParametri parametri;
    parametri.idSocieta = kAlfa;
    parametri.annoChiusura = 2026;
    parametri.opzioni = {{IDorvoChiusuraArea::eRiportaGiacenzeCisterne, true}};
    db().BeginTrans();
    EXPECT_TRUE(area->Run(&db(), parametri)) << m_boxes.LastText().toStdString();
    EXPECT_EQ(carried(), QStringList({"T2|2027|0|0|40"}));
    db().Rollback();
    EXPECT_TRUE(carried().isEmpty());
    CChiusuraAreaDistributore::Rimuovi();
}
