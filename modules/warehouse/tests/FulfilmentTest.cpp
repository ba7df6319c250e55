// Order fulfilment: a delivery's article quantities taken from its orders' lines oldest first
// and given back on deletion, a changed delivery, the confirmation, fashion keys, the order
// states EVADI_ORDINE sets, and a failing state update that keeps nothing; a return fulfils
// nothing; last year's open orders stay committed after the year close.
#include "DocumentProcessFixture.h"

#include "platform/CClock.h"
#include "warehouse/articles/CProcessGetDisponibilitaArticolo.h"
#include "warehouse/documents/CProcessEvadiOrdiniDaDocumentoEliminato.h"
#include "warehouse/documents/CProcessEvadiOrdiniDaDocumentoInserito.h"
#include "warehouse/documents/CProcessEvadiOrdiniDaDocumentoModificato.h"

namespace fulfilment_test {

using namespace document_process_test;

constexpr long kOrdine = 911;  // customer order that keeps a state
constexpr long kDdt = 912;     // delivery note: unloads
constexpr long kNessuno = 913; // moves no quantity

// A test saves orders, saves a delivery associated with them and then runs one of the fulfilment
// processes explicitly; saving alone is not what it checks. quantities() gives each order line as
// article, quantity to fulfil and quantity fulfilled: an order of 5 starts as "X:5/0" and a
// delivery of 2 makes it "X:3/2". The two numbers are expected to keep adding up to the ordered
// quantity.
class Fulfilment : public DocumentProcessFixture {
protected:
    void SetUp() override {
        DocumentProcessFixture::SetUp();
        // Flags and values are paired by position. F_STATO is what makes this causal keep an order
        // state.
        causal(kOrdine, "F_CLIENTE, F_ORDINE_DA_CLIENTE, F_STATO", "1, 1, 1");
        causal(kDdt, "F_CLIENTE, F_QUANTITA", "1, -1");
        causal(kNessuno, "F_CLIENTE, F_QUANTITA", "1, 0");
        article("X");
        article("Y");
        // Off by default, so the processes run without a question; the tests about the question
        // switch it on.
        setting("default/ordini/confermaevasione", "0");
    }
    CDomainVoceDocumentoMagazzino orderLine(const char* article, const char* quantity) {
        auto l = line(article, quantity, "10");
        // A new order line still has its whole quantity to fulfil. Delivery lines are built with
        // plain line(), which leaves this to the fixture.
        l.Set_QUANTITA_DA_EVADERE(dec(quantity));
        return l;
    }
    long order(const QDate& date, std::initializer_list<CDomainVoceDocumentoMagazzino> lines) {
        return saved(kOrdine, date, lines, kCliente);
    }
    // A delivery of the causal, associated with the orders, saved.
    std::unique_ptr<CDomainDocumentoMagazzino>
    delivery(long causal, const QList<long>& orders,
             std::initializer_list<CDomainVoceDocumentoMagazzino> lines) {
        auto d = document(causal, lines);
        // The association is made before saving. A negative result means that it failed.
        for (long o : orders)
            EXPECT_GE(d->AssociaDocumento(o, false, false, false), 0);
        // The date is later than that of the orders the tests save in March 2024.
        save(*d, QDate(2024, 3, 20), kCliente);
        return d;
    }
    // The LEFT JOIN keeps an order that has no state yet, which then reads "<null>"; an inner join
    // would give no row at all.
    QString state(long order) {
        const QStringList s = rows("SELECT S.NOME FROM DOCUMENTO D LEFT JOIN STATO_ORDINE S ON S.ID = "
                                   "D.ID_STATO_ORDINE WHERE D.ID = ?",
                                   {qlonglong(order)});
        return s.value(0);
    }
    // Serves the processes that need only the document and the module. The one for a changed
    // delivery also wants the previous document, so its test builds it by hand.
    template <class P> bool run(CDomainDocumento* d, int module = 4) {
        P p(&m_host, &db(), d);
        p.SetIdModulo(module);
        return p.Run();
    }
};

TEST_F(Fulfilment, ADeliveryTakesFromTheOldestOrderFirstAndGivesBackTheSameWay) {
    // The later order is saved first: the movement date decides, not the key.
    const long marzo10 = order(QDate(2024, 3, 10), {orderLine("X", "5"), orderLine("Y", "2")});
    // Saved second and also associated second, so neither the key nor the order of association can
    // explain why it is served first.
    const long marzo1 = order(QDate(2024, 3, 1), {orderLine("X", "5")});
    EXPECT_EQ(state(marzo1), "<null>");
    auto ddt = delivery(kDdt, {marzo10, marzo1}, {line("X", "7", "10")});
    ASSERT_TRUE(run<CProcessEvadiOrdiniDaDocumentoInserito>(ddt.get())) << m_boxes.LastText().toStdString();
    // The 7 delivered are split as 5 from the order of 1 March, which is then complete, and 2 from
    // that of 10 March. Y was not delivered and stays at 2/0, which also keeps the second order
    // only partly fulfilled.
    EXPECT_EQ(quantities(marzo1), QStringList({"X:0/5"}));
    EXPECT_EQ(quantities(marzo10), QStringList({"X:3/2", "Y:2/0"}));
    EXPECT_EQ(state(marzo1), "Evaso");
    EXPECT_EQ(state(marzo10), "Parzialmente evaso");
    EXPECT_EQ(m_boxes.Count(), 0);
    // The committed stock of the order lines follows their quantity to fulfil.
    EXPECT_EQ(
        rows("SELECT CAST(SUM(QUANTITA_IMPEGNATA) AS NUMERIC(18,3)) FROM MOVIMENTO_VOCE_DOCUMENTO WHERE "
             "ID_ARTICOLO = 'X'"),
        QStringList({"3"}));

    // The same 7 go back to the two orders. The states become "Non evaso", not the null they had
    // before the first delivery.
    ASSERT_TRUE(run<CProcessEvadiOrdiniDaDocumentoEliminato>(ddt.get()));
    EXPECT_EQ(quantities(marzo1), QStringList({"X:5/0"}));
    EXPECT_EQ(quantities(marzo10), QStringList({"X:5/0", "Y:2/0"}));
    EXPECT_EQ(state(marzo1), "Non evaso");
    EXPECT_EQ(state(marzo10), "Non evaso");
    // The states were added once and are found again.
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM STATO_ORDINE WHERE NOME IN ('Non evaso', 'Parzialmente evaso', 'Evaso')"),
        3);
}

// First a causal with F_QUANTITA 0, which succeeds and leaves the order alone, then a delivery
// larger than the order.
TEST_F(Fulfilment, SurplusAndCausalsThatMoveNoQuantity) {
    const long o = order(QDate(2024, 3, 1), {orderLine("X", "5")});
    auto nessuno = delivery(kNessuno, {o}, {line("X", "2", "10")});
    ASSERT_TRUE(run<CProcessEvadiOrdiniDaDocumentoInserito>(nessuno.get()));
    EXPECT_EQ(quantities(o), QStringList({"X:5/0"}));
    // Of the 8, the order takes 5 and 3 remain over. Z is on no order. Neither stops the process
    // or raises a message.
    auto ddt = delivery(kDdt, {o}, {line("X", "8", "10"), line("Z", "1", "1")});
    ASSERT_TRUE(run<CProcessEvadiOrdiniDaDocumentoInserito>(ddt.get()));
    EXPECT_EQ(quantities(o), QStringList({"X:0/5"})) << "the surplus is left unassigned";
    EXPECT_EQ(m_boxes.Count(), 0);
}

TEST_F(Fulfilment, ALineNotAboveZeroFulfilsNothingAndGivesNothingBack) {
    const long o = order(QDate(2024, 3, 1), {orderLine("X", "5")});
    // Leaves the order at 3/2, with something still to take and something to give back, so that a
    // wrong movement in either direction would show.
    auto prima = delivery(kDdt, {o}, {line("X", "2", "10")});
    ASSERT_TRUE(run<CProcessEvadiOrdiniDaDocumentoInserito>(prima.get()));
    ASSERT_EQ(quantities(o), QStringList({"X:3/2"}));
    // A return of 5 and a line of 0 on a delivery drawn on the order: the order stays as it was,
    // on the delivery's save and on its deletion; a positive line beside them still fulfils.
    auto reso = delivery(kDdt, {o}, {line("X", "-5", "10"), line("X", "0", "10")});
    ASSERT_TRUE(run<CProcessEvadiOrdiniDaDocumentoInserito>(reso.get()));
    EXPECT_EQ(quantities(o), QStringList({"X:3/2"}));
    ASSERT_TRUE(run<CProcessEvadiOrdiniDaDocumentoEliminato>(reso.get()));
    EXPECT_EQ(quantities(o), QStringList({"X:3/2"}));
    // The lines are not netted: -5 and 1 would make -4 and fulfil nothing, whereas the line of 1
    // counts by itself and moves the order from 3/2 to 2/3.
    auto misto = delivery(kDdt, {o}, {line("X", "-5", "10"), line("X", "1", "10")});
    ASSERT_TRUE(run<CProcessEvadiOrdiniDaDocumentoInserito>(misto.get()));
    EXPECT_EQ(quantities(o), QStringList({"X:2/3"}));
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

TEST_F(Fulfilment, LastYearsOpenOrdersStayCommittedAfterTheYearClose) {
    // The years as the database's clock has them: the views count the open orders of earlier
    // years in the current one.
    const int anno = rows("SELECT EXTRACT(YEAR FROM CURRENT_DATE) FROM RDB$DATABASE").value(0).toInt();
    // The application's clock is set to the same year as the database's, since both take part: the
    // views use the latter.
    CClock::SetNow(QDateTime(QDate(anno, 1, 10), QTime(9, 0)));
    // 912 is kDdt; with this flag its deliveries count in the current stock, as do the loads of
    // causal 914.
    sql("UPDATE CAUSALE SET F_ESIST_ATTUALE = 1 WHERE ID = 912");
    causal(914, "F_QUANTITA, F_ESIST_ATTUALE", "1, 1");
    saved(914, QDate(anno - 1, 2, 1), {line("X", "10", "4")});
    const long o = order(QDate(anno - 1, 11, 5), {orderLine("X", "5")});
    // A delivery of the order on the day, fulfilling it.
    const auto consegna = [&](const QDate& giorno, const char* quantita) {
        auto d = document(kDdt, {line("X", quantita, "10")});
        EXPECT_GE(d->AssociaDocumento(o, false, false, false), 0);
        save(*d, giorno, kCliente);
        EXPECT_TRUE(run<CProcessEvadiOrdiniDaDocumentoInserito>(d.get()));
    };
    consegna(QDate(anno - 1, 12, 1), "2");
    ASSERT_EQ(quantities(o), QStringList({"X:3/2"}));
    // Closes the previous year, with 1 January of the current one as the date. The values are
    // bound to the question marks in order; the 1 is fixed in the text.
    db().ExecuteSQL("EXECUTE PROCEDURE CHIUSURA_ANNUALE ?, 1, ?, ?, ?",
                    {QDate(anno, 1, 1), anno - 1, qlonglong(kSocieta), qlonglong(kDeposito)});
    // A new process for each call, so the figures are read again after each step. The result is
    // stock and committed quantity, as "8|3".
    const auto disponibilita = [&] {
        CProcessGetDisponibilitaArticolo p(&m_host, &db());
        p.SetIdSocieta(kSocieta);
        p.SetIdArticolo(QStringLiteral("X"));
        EXPECT_TRUE(p.Run());
        return QStringLiteral("%1|%2").arg(QString::fromStdString(txt(p.GetEsistenza())),
                                           QString::fromStdString(txt(p.GetQuantitaImpegnata())));
    };
    // The stock carried over (10 loaded, 2 delivered) and the 3 still to deliver.
    EXPECT_EQ(disponibilita(), "8|3");
    const auto perDeposito = [&](int year) {
        return rows("SELECT CAST(QUANTITA_IMPEGNATA AS NUMERIC(18,3)) FROM ARTICOLO_DEPOSITO_ESIST_COMP "
                    "WHERE ID_SOCIETA = ? AND ID_DEPOSITO = ? AND ANNO = ? AND ID_ARTICOLO = 'X'",
                    {qlonglong(kSocieta), qlonglong(kDeposito), year});
    };
    // The order belongs to last year, but its open 3 must appear in the row of the current year.
    EXPECT_EQ(perDeposito(anno), QStringList({"3"}));
    // This year's delivery of 1 leaves 2 committed; last year's row shows the order as it is.
    consegna(QDate(anno, 1, 10), "1");
    // The delivery of 1 lowers both figures: stock from 8 to 7, committed from 3 to 2.
    EXPECT_EQ(disponibilita(), "7|2");
    EXPECT_EQ(perDeposito(anno - 1), QStringList({"2"}));
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    // The clock is static, so the time set above would otherwise carry over to the next test.
    CClock::Reset();
}

TEST_F(Fulfilment, TheConfirmationIsAskedWhenTheSettingSaysSo) {
    setting("default/ordini/confermaevasione", "1");
    const long o = order(QDate(2024, 3, 1), {orderLine("X", "5")});
    auto ddt = delivery(kDdt, {o}, {line("X", "2", "10")});
    m_boxes.Clear();
    m_boxes.Answer(IDNO);
    // Answering No is not a failure: the process succeeds and takes nothing, so the same delivery
    // can be run again below with Yes.
    ASSERT_TRUE(run<CProcessEvadiOrdiniDaDocumentoInserito>(ddt.get()));
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(m_boxes.LastText(),
              QStringLiteral("Al documento corrente sono associati i seguenti ordini:\n\nCAUSALE "
                             "911 00001 del 01/03/2024\n\n\nEvadere gli ordini sopra indicati?"));
    EXPECT_EQ(quantities(o), QStringList({"X:5/0"}));
    m_boxes.Answer(IDYES);
    ASSERT_TRUE(run<CProcessEvadiOrdiniDaDocumentoInserito>(ddt.get()));
    EXPECT_EQ(quantities(o), QStringList({"X:3/2"}));
}

// Two changes in a row: first a smaller quantity on the same orders, then one order fewer. Each
// time the process needs the document as it was, to know what to release, and as it is now, to
// know what to take.
TEST_F(Fulfilment, AChangedDeliveryReleasesWhatItTookThenTakesAgain) {
    setting("default/ordini/confermaevasione", "1");
    const long a = order(QDate(2024, 3, 1), {orderLine("X", "5")});
    const long b = order(QDate(2024, 3, 10), {orderLine("X", "5")});
    auto prima = delivery(kDdt, {a, b}, {line("X", "7", "10")});
    m_boxes.Answer(IDYES);
    ASSERT_TRUE(run<CProcessEvadiOrdiniDaDocumentoInserito>(prima.get()));
    // Same orders, less quantity.
    std::unique_ptr<CDomainDocumento> dopo(prima->Clone());
    // The clone gets the new line while the original keeps its 7, which the process has to
    // release.
    auto meno = line("X", "4", "10");
    dopo->Ref_DETTAGLIO()->RemoveAll();
    dopo->Fwd_DETTAGLIO_Add(&meno);
    m_boxes.Clear();
    m_boxes.Answer(IDYES);
    {
        CProcessEvadiOrdiniDaDocumentoModificato p(&m_host, &db(), dopo.get());
        p.SetIdModulo(4);
        // Names the state to release from; the document given to the constructor is the new one.
        p.SetDocumentoPrecedente(prima.get());
        ASSERT_TRUE(p.Run());
    }
    EXPECT_TRUE(m_boxes.LastText().startsWith("ATTENZIONE!\n\nSe sono state modificate le quantità degli "
                                              "articoli all'interno del\ndocumento potrebbe"));
    // After the first delivery the orders stood at 0/5 and 3/2. Releasing 7 brings both to 5/0,
    // and taking 4 afresh touches only the older one: 1/4 and 5/0.
    EXPECT_EQ(quantities(a), QStringList({"X:1/4"}));
    EXPECT_EQ(quantities(b), QStringList({"X:5/0"}));
    // Now associated with the second order only: the question names both lists.
    std::unique_ptr<CDomainDocumento> soloB(dopo->Clone());
    // Only the clone loses the association. The previous document still lists both orders, which
    // is how the first one gets its 4 back.
    ASSERT_GE(soloB->DisassociaDocumento(a), 0);
    m_boxes.Clear();
    m_boxes.Answer(IDYES);
    {
        CProcessEvadiOrdiniDaDocumentoModificato p(&m_host, &db(), soloB.get());
        p.SetIdModulo(4);
        p.SetDocumentoPrecedente(dopo.get());
        ASSERT_TRUE(p.Run());
    }
    EXPECT_EQ(m_boxes.LastText(),
              QStringLiteral(
                  "ATTENZIONE!\n\nAl documento corrente ERANO associati i seguenti ordini:\n\nCAUSALE 911 "
                  "00001 del 01/03/2024\nCAUSALE 911 00002 del 10/03/2024\n\n\nmentre ora SONO associati i "
                  "seguenti ordini:\n\nCAUSALE 911 00002 del 10/03/2024\n\n\nSi desidera aggiornare "
                  "l'evasione degli ordini sopra indicati?"));
    EXPECT_EQ(quantities(a), QStringList({"X:5/0"}));
    // The 4 released by the first order are now taken from the second, the only one still
    // associated.
    EXPECT_EQ(quantities(b), QStringList({"X:1/4"}));
}

TEST_F(Fulfilment, AFailingStateUpdateKeepsNoQuantity) {
    const long o = order(QDate(2024, 3, 1), {orderLine("X", "5")});
    auto ddt = delivery(kDdt, {o}, {line("X", "2", "10")});
    // Replaces the procedure that sets the order state with one that raises an error on each call,
    // so the failure comes from the state update.
    sql("CREATE OR ALTER PROCEDURE EVADI_ORDINE (ID_DOCUMENTO INTEGER) AS BEGIN "
        "EXCEPTION E_RIFERIMENTO_NOME 'Stato non aggiornabile'; END");
    EXPECT_FALSE(run<CProcessEvadiOrdiniDaDocumentoInserito>(ddt.get()));
    EXPECT_TRUE(m_boxes.LastText().contains("Stato non aggiornabile")) << m_boxes.LastText().toStdString();
    // The quantities must be undone together with the failed state, and the transaction must not
    // stay open.
    EXPECT_EQ(quantities(o), QStringList({"X:5/0"}));
    EXPECT_FALSE(db().IsInTransaction());
}

TEST_F(Fulfilment, AFashionLineFulfilsOnlyTheSameGarment) {
    // Builds order and delivery lines alike; only an order line gets a quantity to fulfil.
    // Article, scale and colour are fixed, so the size alone tells two garments apart.
    const auto fashionLine = [&](const char* size, const char* quantity, bool order) {
        CDomainVoceDocumentoModa l(&db());
        l.Set_ID_ARTICOLO("X");
        l.Set_QUANTITA(dec(quantity));
        if (order)
            l.Set_QUANTITA_DA_EVADERE(dec(quantity));
        l.Set_PREZZO_PZ(dec("10"));
        l.Set_ID_IVA("22", true);
        l.Set_ID_SCALA_TAGLIA("S");
        l.Set_ID_TAGLIA(QString::fromLatin1(size));
        l.Set_ID_COLORE("NERO");
        return l;
    };
    CDomainDocumentoModa ordine(&db());
    ASSERT_TRUE(ordine.SetCausale(kOrdine));
    // Two lines of the same article, 3 each. A match on the article alone could take from size 42,
    // which comes first.
    for (const char* size : {"42", "44"}) {
        auto l = fashionLine(size, "3", true);
        ordine.Fwd_DETTAGLIO_Add(&l);
    }
    const long o = save(ordine, QDate(2024, 3, 1), kCliente);
    CDomainDocumentoModa ddt(&db());
    ASSERT_TRUE(ddt.SetCausale(kDdt));
    auto l = fashionLine("44", "2", false);
    ddt.Fwd_DETTAGLIO_Add(&l);
    ASSERT_GE(ddt.AssociaDocumento(o, false, false, false), 0);
    save(ddt, QDate(2024, 3, 5), kCliente);
    // Module 19 in place of the default 4, because these are fashion documents.
    ASSERT_TRUE(run<CProcessEvadiOrdiniDaDocumentoInserito>(&ddt, 19)) << m_boxes.LastText().toStdString();
    // Size 42 stays at 3/0, and the 2 delivered come out of size 44, leaving 1/2.
    EXPECT_EQ(quantities(o), QStringList({"X:3/0", "X:1/2"}));
}

} // namespace fulfilment_test
