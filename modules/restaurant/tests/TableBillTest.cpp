// A table's bill as the waiter and the cashier make it: orders entered through the order editor,
// dishes moved between tables and sent back, the pre-bill, and the bill loaded on the counter's
// restaurant screen from "TAVOLI", split and closed. The service is a share of the dishes the
// table is charged, the same on the pre-bill, the bill and the receipt, whatever moved; a diner
// is asked what the receipt charges; the change shown is the receipt's; the parts of a bill
// add up to it.
#include "TableBillFixture.h"

#include "controls/ListColumnFit.h"
#include "platform/testing/TestScreen.h"

#include <QTest>

namespace table_bill_test {

using D = CChildDeskRistorazione;

// Covers 2 x 1,50 and service 10 %: table 1 orders two A at 8,00 and a B at 8,05 (24,05). One A
// moves to table 2: table 1 is charged 16,05 of dishes, a service of 1,61 (1,605 rounded half
// away from zero) on the pre-bill, on the bill, where the A left and the A ordered are one row,
// and on the receipt. Then B follows it, the A comes back, and one A goes back to the kitchen:
// each table's pre-bill, bill and receipt charge its own dishes and their service.
TEST_F(TableBill, TheServiceIsAShareOfTheDishesTheTableIsCharged) {
    piatto("A", "8");
    piatto("B", "8.05");
    ticket(5, 1, 2, "1.50", "10");
    ordina(5, "A", "2");
    ordina(5, "B", "1");
    EXPECT_EQ(preconto(1), "24,05|3,00|2,41|29,46");

    sposta(1, 2, "A", "1");
    EXPECT_EQ(preconto(1), "16,05|3,00|1,61|20,66");
    QStringList righe = conto(1);
    std::sort(righe.begin() + 2, righe.end() - 1);
    EXPECT_EQ(righe, QStringList({"|Servizio|1|1.61|1.61", "|Coperto|2|1.5|3", "A|Articolo A|1|8|8",
                                  "B|Articolo B|1|8.05|8.05", "20.66"}));

    sposta(1, 2, "B", "1");
    sposta(2, 1, "A", "1");
    storna(1, "A", "1");
    ASSERT_EQ(rows("SELECT NUMERO_COPERTI || '|' || PREZZO_COPERTO FROM COMANDA WHERE ID = ?",
                   {qlonglong(comandaDi(2))}),
              QStringList({"2|1.50"}));
    // Table 1: A 8,00, service 0,80; table 2: B 8,05, service 0,805 -> 0,81.
    EXPECT_EQ(preconto(1), "8,00|3,00|0,80|11,80");
    EXPECT_EQ(preconto(2), "8,05|3,00|0,81|11,86");
    const struct {
        long tavolo;
        QStringList righe;
        const char* ricevuta;
    } casi[] = {
        {1, {"|Servizio|1|0.8|0.8", "|Coperto|2|1.5|3", "A|Articolo A|1|8|8", "11.80"}, "11.80"},
        {2, {"|Servizio|1|0.81|0.81", "|Coperto|2|1.5|3", "B|Articolo B|1|8.05|8.05", "11.86"}, "11.86"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.tavolo);
        EXPECT_EQ(conto(c.tavolo), c.righe);
        const long ricevuta = chiudi();
        ASSERT_GT(ricevuta, 0) << m_boxes.LastText().toStdString();
        EXPECT_EQ(rows("SELECT CAST(CAST(TOTALE AS NUMERIC(18,2)) AS VARCHAR(20)) FROM DOCUMENTO WHERE ID = ?",
                       {qlonglong(ricevuta)}),
                  QStringList({QString::fromLatin1(c.ricevuta)}));
        EXPECT_EQ(rows("SELECT CAST(CAST(SUM(CAST(PREZZO_IVATO AS NUMERIC(18,5)) * CAST(QUANTITA AS NUMERIC(18,3))) "
                       "AS NUMERIC(18,2)) AS VARCHAR(20)) FROM VOCI_DOCUMENTO WHERE ID_DOCUMENTO = ?",
                       {qlonglong(ricevuta)}),
                  QStringList({QString::fromLatin1(c.ricevuta)}));
    }
}

// The pre-bill rounds half away from zero: 5,05 of dishes and 10 % show a service of 0,51 and a
// bill of 5,56, what the counter's bill charges.
TEST_F(TableBill, ThePrebillRoundsHalfAwayFromZero) {
    piatto("A", "5.05");
    ticket(5, 1, 0, "0", "10");
    ordina(5, "A", "1");
    EXPECT_EQ(preconto(1), "5,05|0,00|0,51|5,56");
    EXPECT_EQ(conto(1), QStringList({"|Servizio|1|0.51|0.51", "A|Articolo A|1|5.05|5.05", "5.56"}));
}

// A discount typed on the bill's dish (20 % off 2 x 1,15) is charged by the service too.
TEST_F(TableBill, ADiscountTypedOnTheBillIsChargedByTheService) {
    setting("default/banco/scontomodificabile", "1");
    piatto("B", "1.15");
    ticket(5, 1, 0, "0", "10");
    ordina(5, "B", "2");
    EXPECT_EQ(conto(1), QStringList({"|Servizio|1|0.23|0.23", "B|Articolo B|2|1.15|2.3", "2.53"}));
    banco().Scrivi("B", D::cSconto, "20");
    EXPECT_EQ(restaurant_desk_driver::righe(banco()),
              QStringList({"|Servizio|1|0.18|0.18", "B|Articolo B|2|1.15|1.84"}));
    EXPECT_EQ(CCassa::Testo(banco().GetEditTotale()), "2.02");
}

// A dish added by hand to the bill (8,00) is told it bears no service, and bears none: table 1
// ordered 2 x 1,15 (service 10 %, 0,23); a discount of 0 typed on the ordered dish, then a split
// of one of each, leave the service the share of the ordered dishes on the screen, on the
// pre-bill and on both receipts (0,12 + 0,11), which add up to the bill the screen showed.
TEST_F(TableBill, ADishAddedByHandBearsNoServiceWhateverIsEditedOrSplit) {
    setting("default/banco/scontomodificabile", "1");
    piatto("A", "8");
    piatto("B", "1.15");
    ticket(5, 1, 0, "0", "10");
    ordina(5, "B", "2");
    conto(1);
    CCassa& cassa = banco();
    m_boxes.Clear();
    m_boxes.Answer(IDYES);
    cassa.GetEditCodice()->setFocus();
    cassa.GetEditCodice()->setText("A");
    QTest::keyClick(cassa.GetEditCodice(), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(m_boxes.Count(), 1);
    ASSERT_TRUE(m_boxes.Requests().first().text.contains("<b>NON verranno APPLICATI i COSTI\nfissi</b>"));
    ASSERT_TRUE(cassa.IsAggiuntaManuale());
    const QStringList conto = {"A|Articolo A|1|8|8", "|Servizio|1|0.23|0.23", "B|Articolo B|2|1.15|2.3"};
    EXPECT_EQ(restaurant_desk_driver::righe(cassa), conto);
    EXPECT_EQ(CCassa::Testo(cassa.GetEditTotale()), "10.53");

    cassa.Scrivi("B", D::cSconto, "0");
    EXPECT_EQ(restaurant_desk_driver::righe(cassa), conto);
    EXPECT_EQ(CCassa::Testo(cassa.GetEditTotale()), "10.53");
    EXPECT_EQ(preconto(1), "2,30|0,00|0,23|2,53");

    cassa.Dividi(true);
    cassa.Scrivi("A", D::cDividi, "1");
    cassa.Scrivi("B", D::cDividi, "1");
    EXPECT_EQ(CCassa::Testo(cassa.GetEditTotale()), "9.27");
    ASSERT_GT(chiudi(), 0) << m_boxes.LastText().toStdString();
    EXPECT_EQ(restaurant_desk_driver::righe(cassa), QStringList({"B|Articolo B|1|1.15|1.15"}));
    cassa.Scrivi("B", D::cDividi, "1");
    EXPECT_EQ(restaurant_desk_driver::righe(cassa),
              QStringList({"|Servizio|1|0.11|0.11", "B|Articolo B|1|1.15|1.15"}));
    EXPECT_EQ(CCassa::Testo(cassa.GetEditTotale()), "1.26");
    ASSERT_GT(chiudi(), 0) << m_boxes.LastText().toStdString();
    EXPECT_EQ(ricevute(), QStringList({"9.27", "1.26"}));
    EXPECT_EQ(
        rows("SELECT CAST(CAST(V.PREZZO_IVATO AS NUMERIC(18,2)) AS VARCHAR(20)) FROM VOCI_DOCUMENTO V JOIN "
             "DOCUMENTO D ON D.ID = V.ID_DOCUMENTO WHERE D.ID_CAUSALE = 46 AND V.DESCRIZIONE = 'Servizio' "
             "ORDER BY D.ID"),
        QStringList({"0.12", "0.11"}));
}

// At 1024x768 the pre-bill shows each column's title whole ("Prezzo" was cut to "Pr…").
TEST_F(TableBill, ThePrebillShowsItsColumnTitlesWholeAt1024x768) {
    if (!OnScreen(QSize(1024, 768)))
        return;
    piatto("A", "8");
    ticket(5, 1, 2, "1.50", "10");
    ordina(5, "A", "2");
    auto d = std::make_unique<CDlgComandaPreconto>(nullptr, &db());
    d->SetComanda(5);
    d->SetTavolo(1, 1);
    show(d);
    CDorvoListCtrl& lista = *d->m_listPreConto;
    ASSERT_EQ(lista.GetItemCount(), 1);
    for (int c = 0; c < 4; ++c)
        EXPECT_GE(lista.GetColumnWidth(c), list_column_fit::ColumnTitleWidth(lista, c, lista.font())) << c;
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(d->frameGeometry()));
}

// In the split mode one click on a "Dividi" cell and the digits typed fill it.
TEST_F(TableBill, OneClickOnADividiCellAndTheDigitsTypedFillIt) {
    piatto("A", "8");
    ticket(5, 1, 0, "0", "0");
    ordina(5, "A", "3");
    conto(1);
    CCassa& cassa = banco();
    cassa.Dividi(true);
    CDorvoListEditableCtrl& l = cassa.GetLista();
    const int r = cassa.Riga("A");
    const QRect cella = l.visualRect(l.model()->index(r, D::cDividi));
    ASSERT_TRUE(cella.isValid());
    QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, cella.center());
    QApplication::processEvents();
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : l.viewport()->findChildren<QLineEdit*>())
        if (e->isVisible())
            editor = e;
    ASSERT_TRUE(editor) << "no editor opened by one click";
    QTest::keyClicks(editor, "2");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(l.GetItemText(r, D::cDividi).toStdString(), "2");
    EXPECT_EQ(CCassa::Testo(cassa.GetEditTotale()), "16.00");
}

// At 1024x768 the restaurant desk shows each column's title whole, in the split mode too (the
// "Dividi" column takes its room from the description, never from "Sc. 1").
TEST_F(TableBill, TheDeskShowsItsColumnTitlesWholeAt1024x768InTheSplitModeToo) {
    if (!OnScreen(QSize(1024, 768)))
        return;
    piatto("A", "8");
    ticket(5, 1, 2, "1.50", "10");
    ordina(5, "A", "2");
    CCassa& cassa = banco();
    m_host.resize(1024, 768);
    cassa.resize(1024, 768);
    QApplication::processEvents();
    conto(1);
    CDorvoListEditableCtrl& l = cassa.GetLista();
    for (bool dividi : {false, true}) {
        SCOPED_TRACE(dividi ? "split" : "bill");
        cassa.Dividi(dividi);
        QApplication::processEvents();
        CDorvoListColumnInfo info;
        for (int c = 0; c < l.GetColumnCount(); ++c)
            if (l.GetColumnVisible(c) && l.GetColumn(c, info)) {
                EXPECT_GE(l.GetColumnWidth(c), list_column_fit::ColumnTitleWidth(l, c, l.font()))
                    << info.m_title.toStdString();
            }
    }
}

// "DIVIDI CONTO" on 2 x 10,00 less 10 % (typed in the bill's "Sc." cell) and 3 x 1,15, 21,45:
// the first diner takes one of each (10,15), the second one A and two B (11,30). Each is asked
// what the receipt then charges and the payment stores it; the two receipts are the bill.
TEST_F(TableBill, ADinerIsAskedWhatTheReceiptChargesWithTheRowsDiscount) {
    setting("default/banco/scontomodificabile", "1");
    piatto("A", "10");
    piatto("B", "1.15");
    ticket(5, 1, 0, "0", "0");
    ordina(5, "A", "2");
    ordina(5, "B", "3");
    conto(1);
    CCassa& cassa = banco();
    cassa.Scrivi("A", D::cSconto, "10");
    ASSERT_EQ(CCassa::Testo(cassa.GetEditTotale()), "21.45");
    cassa.Dividi(true);
    ASSERT_TRUE(cassa.IsDivisioneConto());
    const struct {
        const char* a;
        const char* b;
        const char* chiesto;
    } diners[] = {{"1", "1", "10.15"}, {"1", "2", "11.30"}};
    for (const auto& d : diners) {
        SCOPED_TRACE(d.chiesto);
        cassa.Scrivi("A", D::cDividi, d.a);
        cassa.Scrivi("B", D::cDividi, d.b);
        EXPECT_EQ(CCassa::Testo(cassa.GetEditTotale()), d.chiesto);
        const long ricevuta = chiudi();
        ASSERT_GT(ricevuta, 0) << m_boxes.LastText().toStdString();
        EXPECT_EQ(cassa.chiesti.back().ToRoundedString(2, LOCALE_INVARIANT, false).toStdString(), d.chiesto);
        EXPECT_EQ(rows("SELECT CAST(CAST(TOTALE AS NUMERIC(18,2)) AS VARCHAR(20)) FROM DOCUMENTO WHERE ID = ?",
                       {qlonglong(ricevuta)}),
                  QStringList({d.chiesto}));
        EXPECT_EQ(rows("SELECT CAST(SUM(CAST(VALORE AS NUMERIC(18,2))) AS VARCHAR(20)) FROM PAGAMENTO_BANCO "
                       "WHERE ID_DOCUMENTO = ?",
                       {qlonglong(ricevuta)}),
                  QStringList({d.chiesto}));
    }
    EXPECT_EQ(cassa.GetLista().GetItemCount(), 0);
    EXPECT_EQ(rows("SELECT CAST(SUM(CAST(TOTALE AS NUMERIC(18,2))) AS VARCHAR(20)) FROM DOCUMENTO WHERE ID_CAUSALE = 46"),
              QStringList({"21.45"}));
    EXPECT_EQ(comandaDi(1), -1) << "the emptied bill closes the ticket";
}

// Table 1's bill of 2 x 8,00 split by quantities: the first diner pays 8,00 for 8,00 and the
// screen shows no change, the second pays 10,00 and it shows 2,00; neither payment is shown as
// change once the rest of the bill is worked out.
TEST_F(TableBill, AfterASplitReceiptTheChangeShownIsThatReceipts) {
    piatto("A", "8");
    ticket(5, 1, 0, "0", "0");
    ordina(5, "A", "2");
    conto(1);
    CCassa& cassa = banco();
    cassa.Dividi(true);
    cassa.pagamenti = {"8", "10"};
    cassa.Scrivi("A", D::cDividi, "1");
    ASSERT_GT(chiudi(), 0) << m_boxes.LastText().toStdString();
    EXPECT_EQ(cassa.Totali(), "0.00|8.00|0.00");
    EXPECT_EQ(cassa.GetStato(), CChildDesk::eStatusPronto);
    // The next part typed: nothing paid for it yet.
    cassa.Scrivi("A", D::cDividi, "1");
    EXPECT_EQ(cassa.Totali(), "8.00|0.00|0.00");
    ASSERT_GT(chiudi(), 0) << m_boxes.LastText().toStdString();
    EXPECT_EQ(cassa.Totali(), "0.00|10.00|2.00");
    EXPECT_EQ(ricevute(), QStringList({"8.00", "8.00"}));
    EXPECT_EQ(rows("SELECT CAST(CAST(VALORE AS NUMERIC(18,2)) AS VARCHAR(20)) FROM PAGAMENTO_BANCO ORDER BY ID_DOCUMENTO"),
              QStringList({"8.00", "8.00"}));
}

// 4 x 0,99 less 50 % (1,98) split by quantities: one diner takes one (0,49), and the row left,
// 3 x 0,99 less 50 % = 1,485, shows and charges 1,49 (half away from zero, not 1,48): the two
// receipts are the row's 1,98.
TEST_F(TableBill, TheRestOfASplitRowRoundsHalfAwayFromZeroAndThePartsAddUp) {
    setting("default/banco/scontomodificabile", "1");
    piatto("B", "0.99");
    ticket(5, 1, 0, "0", "0");
    ordina(5, "B", "4");
    conto(1);
    CCassa& cassa = banco();
    cassa.Scrivi("B", D::cSconto, "50");
    ASSERT_EQ(CCassa::Testo(cassa.GetEditTotale()), "1.98");
    cassa.Dividi(true);
    cassa.Scrivi("B", D::cDividi, "1");
    ASSERT_GT(chiudi(), 0) << m_boxes.LastText().toStdString();
    EXPECT_EQ(restaurant_desk_driver::righe(cassa), QStringList({"B|Articolo B|3|0.99|1.49"}));
    cassa.Scrivi("B", D::cDividi, "3");
    EXPECT_EQ(CCassa::Testo(cassa.GetEditTotale()), "1.49");
    ASSERT_GT(chiudi(), 0) << m_boxes.LastText().toStdString();
    EXPECT_EQ(ricevute(), QStringList({"0.49", "1.49"}));
}

// "RIPARTISCI CONTO" with every line at its share: fractional quantities and discounted lines,
// split so that each part is a receipt and the parts add up to the bill to the cent.
TEST_F(TableBill, AnEqualSplitAtEveryLinesShareAddsUpToTheBill) {
    setting("default/banco/scontomodificabile", "1");
    const struct {
        const char* nome;
        std::vector<std::tuple<const char*, const char*, const char*, const char*>> piatti; // id, price, qty, disc.
        int parti;
        const char* conto;
    } casi[] = {
        {"0,75 x 9,99 in 3", {{"A", "9.99", "0,75", ""}}, 3, "7.49"},
        {"10,00 less 5 % in 3", {{"A", "10", "1", "5"}}, 3, "9.50"},
        {"1,5 x 7,77 and 3 x 2,35 less 10 % in 4", {{"A", "7.77", "1,5", ""}, {"B", "2.35", "3", "10"}}, 4, "18.01"},
    };
    long comanda = 5;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        sql("DELETE FROM DOCUMENTO WHERE ID_CAUSALE = 46");
        ticket(comanda, 1, 0, "0", "0");
        for (const auto& [id, prezzo, quantita, sconto] : c.piatti) {
            piatto(id, prezzo);
            ordina(comanda, QString::fromLatin1(id), QString::fromLatin1(quantita));
        }
        conto(1);
        CCassa& cassa = banco();
        for (const auto& [id, prezzo, quantita, sconto] : c.piatti)
            if (*sconto)
                cassa.Scrivi(QString::fromLatin1(id), D::cSconto, QString::fromLatin1(sconto));
        ASSERT_EQ(CCassa::Testo(cassa.GetEditTotale()), c.conto);
        cassa.conti = c.parti;
        cassa.chiesti.clear();
        cassa.OnBnClickedDeskRipartisci();
        ASSERT_EQ(int(cassa.chiesti.size()), c.parti) << m_boxes.LastText().toStdString();
        const QStringList parti = ricevute();
        ASSERT_EQ(parti.size(), c.parti);
        Decimal somma(0);
        for (int i = 0; i < c.parti; ++i) {
            EXPECT_EQ(parti[i], cassa.chiesti[size_t(i)].ToRoundedString(2, LOCALE_INVARIANT, false));
            somma += Decimal(parti[i], LOCALE_INVARIANT);
        }
        EXPECT_EQ(somma.ToRoundedString(2, LOCALE_INVARIANT, false).toStdString(), c.conto);
        EXPECT_EQ(comandaDi(1), -1);
        ++comanda;
    }
}

} // namespace table_bill_test
