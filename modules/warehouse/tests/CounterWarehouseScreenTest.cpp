// The warehouse counter screen: scale barcodes, lots, the row of a line and back, in-place
// edits, totals and the rows that cannot be deleted.
#include "CounterFixture.h"

#include "dblib/CEANCode.h"
#include "data/warehouse/CDomainLotto.h"
#include "warehouse/articles/CDlgGiacenzeArticolo.h"
#include "warehouse/articles/CDlgListaLotti.h"
#include "framework/application/CDorvoShellRegistry.h"
#include "platform/testing/CEngineActivity.h"
#include "warehouse/counter/CChildDeskMagazzino.h"
#include "warehouse/counter/PagineBanco.h"

#include <QCheckBox>
#include <QTimer>
#include <tuple>
#include <gtest/gtest.h>

namespace counter_warehouse_screen_test {

using namespace counter_test;
using C = CChildDeskMagazzino;

// Sells at the warehouse counter screen by typing codes as a scanner would, then reads the rows,
// the totals and the message boxes. scan() enters a code and Return, and an accepted line goes in
// at row 0, pushing the older ones down, so row numbers in the tests count from the newest line.
// Settings and promotions are written before the screen that should obey them is built. The
// expected amounts rest on the articles: A sells at 5, B at 12.2 with VAT, and 0123, added here,
// at 20 for the scale barcodes.
class CounterWarehouseScreen : public CounterFixture {
protected:
    void SetUp() override {
        CounterFixture::SetUp();
        article("0123", "Prosciutto", "", "ES", "20", "20");
    }
    // Each call builds a new screen with an empty list, which the caller owns.
    std::unique_ptr<CChildDeskMagazzino> screen() {
        return showScreen<CChildDeskMagazzino>(CChildDeskMagazzino::IDD);
    }
    static void scan(CChildDeskMagazzino& d, const QString& code) {
        // The Return must reach the code field, so it takes the focus first. The pending events
        // are run at the end, so that callers see the finished row.
        d.GetEditCodice()->setFocus();
        d.GetEditCodice()->setText(code);
        QTest::keyClick(d.GetEditCodice(), Qt::Key_Return);
        QApplication::processEvents();
    }
    // Gives the stored text of the cell. What the user sees, with the currency sign and decimal
    // comma, comes from GetDisplayText().
    static QString cell(CChildDeskMagazzino& d, int row, int column) {
        return d.GetLista().GetItemText(row, column);
    }
    // Compares as a number, so the way the cell writes its decimals does not matter.
    static Decimal num(CChildDeskMagazzino& d, int row, int column) {
        return dec(cell(d, row, column).toLatin1().constData());
    }
    // Turns on both kinds of scale barcode: prefix 22 carries a price, prefix 21 a quantity. The
    // precision applies to the quantity only.
    void scaleBarcodes(const char* precision) {
        setting("default/banco/codicieanbilanciaprezzo", "1");
        setting("default/banco/codicieanbilanciaprezzo/prefisso", "22");
        setting("default/banco/codicieanbilanciaquantita", "1");
        setting("default/banco/codicieanbilanciaquantita/prefisso", "21");
        setting("default/banco/codicieanbilanciaquantita_precisione", precision);
    }
};

// The check digit that makes twelve digits a valid EAN-13 code.
QString ean13(const QString& twelve) {
    // Digits at even positions count once, those at odd positions three times, starting from 0.
    // For 210123001500 the sum is 35, so the check digit is 5.
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += (twelve.at(i).unicode() - '0') * (i % 2 ? 3 : 1);
    // The outer remainder turns 10 into 0 when the sum is already a multiple of ten.
    return twelve + QString::number((10 - sum % 10) % 10);
}

// A code is the prefix, the article 0123 and the value. A quantity code keeps the article's price,
// while a price code sells one piece at the price it carries.
TEST_F(CounterWarehouseScreen, ScaleBarcodesGiveTheArticleAndItsWeightOrPrice) {
    struct Case {
        const char* precision;
        bool on;
        QString code;
        const char* quantity; // empty: nothing added
        const char* price;
    };
    // The digits 001500 count as 1500 x 10^(precision - 5): 1.5 with precision 2, 0.015 with 0 and
    // 1500 with 5. In a price code, 001250 is 12.50 whatever the precision.
    const Case cases[] = {
        {"2", true, ean13("210123001500"), "1.5", "20"},
        {"0", true, ean13("210123001500"), "0.015", "20"},
        {"5", true, ean13("210123001500"), "1500", "20"},
        {"2", true, ean13("220123001250"), "1", "12.5"},
        // Shorter than twelve digits, or letters where digits belong: no article.
        {"2", true, "2201230125", "", ""},
        {"2", true, "2201230A2500", "", ""},
        // The switches off: the code is looked up as it is.
        {"2", false, ean13("220123001250"), "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString() + " precision " + c.precision);
        // The settings outlast the screen, so the last case has to switch off what the earlier
        // ones switched on.
        if (c.on)
            scaleBarcodes(c.precision);
        else
            for (const char* k : {"default/banco/codicieanbilanciaprezzo", "default/banco/codicieanbilanciaquantita"})
                setting(k, "0");
        auto d = screen();
        // Cleared after the screen is built, so the texts compared below come from the scan alone.
        m_boxes.Clear();
        scan(*d, c.code);
        if (QString::fromLatin1(c.quantity).isEmpty()) {
            EXPECT_EQ(d->GetLista().GetItemCount(), 0);
            // Refused codes get the ordinary message for an unknown article, whether they are
            // malformed or simply not looked at as scale barcodes.
            EXPECT_EQ(texts(), QStringList{"ATTENZIONE!\n\nL'articolo non è presente in anagrafica."});
            continue;
        }
        ASSERT_EQ(d->GetLista().GetItemCount(), 1);
        EXPECT_EQ(cell(*d, 0, C::cArticolo), "0123");
        EXPECT_EQ(num(*d, 0, C::cQuantita), dec(c.quantity));
        EXPECT_EQ(num(*d, 0, C::cPrezzoIvato), dec(c.price));
        // A valid EAN code, a scale barcode included, becomes the line's.
        EXPECT_EQ(cell(*d, 0, C::cEan), c.code);
    }
}

// "B" finds the article by its own code and is not a valid EAN, so the line takes the 8002
// recorded for the article.
TEST_F(CounterWarehouseScreen, ACodeThatIsNoEanLeavesTheArticlesOwn) {
    auto d = screen();
    scan(*d, "B");
    ASSERT_EQ(d->GetLista().GetItemCount(), 1);
    EXPECT_EQ(cell(*d, 0, C::cArticolo), "B");
    EXPECT_EQ(cell(*d, 0, C::cEan), "8002");
}

// A scan only reads: once the screen has read a code, the next scans prepare nothing and
// write nothing to the database.
TEST_F(CounterWarehouseScreen, AScanPreparesNothingAndWritesNothing) {
    auto d = screen();
    // These two scans are the first reading of each code, where preparing statements is still
    // allowed.
    scan(*d, "B");
    scan(*d, "0123");
    CEngineActivity activity(params());
    for (const char* code : {"B", "0123"}) {
        // Restarted for each code, so a failure names the code that caused it.
        activity.Start();
        scan(*d, code);
        const CEngineActivity::Counts n = activity.Since();
        EXPECT_EQ(n.prepares, 0u) << code;
        EXPECT_EQ(n.pageWrites, 0) << code;
    }
    // Scanning an article again adds a row and does not raise the quantity of the one already
    // there.
    EXPECT_EQ(d->GetLista().GetItemCount(), 4);
}

TEST_F(CounterWarehouseScreen, LotsOfANewLineFollowTheLotSetting) {
    // Inserted with the expected lot last, so 2007/3 can only be found by ordering on year and
    // then number.
    sql("INSERT INTO LOTTO (ANNO, NUMERO, ID_ARTICOLO) VALUES (2008, 1, 'A')");
    sql("INSERT INTO LOTTO (ANNO, NUMERO, ID_ARTICOLO) VALUES (2007, 5, 'A')");
    sql("INSERT INTO LOTTO (ANNO, NUMERO, ID_ARTICOLO) VALUES (2007, 3, 'A')");
    // 1: the first open lot.
    setting("default/banco/gestionelotti", "1");
    {
        auto d = screen();
        scan(*d, "A");
        scan(*d, "C");
        ASSERT_EQ(d->GetLista().GetItemCount(), 2);
        // A was scanned first, so C has pushed it down to row 1.
        EXPECT_EQ(cell(*d, 1, C::cLotto), CDomainLotto::GetCodiceLotto(2007, 3));
        EXPECT_EQ(cell(*d, 0, C::cLotto), ""); // an article without lots
    }
    // 2: chosen from the lot list; cancelled, no lot.
    setting("default/banco/gestionelotti", "2");
    {
        auto d = screen();
        bool shown = false;
        // The lot list is modal and blocks scan(), so the callback is queued first and runs inside
        // the list's own event loop.
        QTimer::singleShot(0, [&] {
            if (auto* w = qobject_cast<CDlgListaLotti*>(QApplication::activeModalWidget())) {
                shown = true;
                w->EndDialog(IDCANCEL);
            }
        });
        scan(*d, "A");
        // An empty lot would also result if no list had opened, so its appearance is checked
        // separately.
        EXPECT_TRUE(shown);
        ASSERT_EQ(d->GetLista().GetItemCount(), 1);
        EXPECT_EQ(cell(*d, 0, C::cLotto), "");
    }
    // 2 again, the 2008 lot chosen and confirmed: the line carries it.
    {
        auto d = screen();
        QString chosen;
        QTimer::singleShot(0, [&] {
            if (auto* w = qobject_cast<CDlgListaLotti*>(QApplication::activeModalWidget())) {
                // Removes any selection the list opens with, so that only the 2008 lot is
                // confirmed.
                w->List().UnselectAllItems();
                // Looks for the lot by its code, which keeps the test independent of the order of
                // the list.
                for (int r = 0; r < w->List().GetItemCount(); ++r)
                    if (w->List().GetItemText(r, CDlgListaLotti::COL_CODICE) == CDomainLotto::GetCodiceLotto(2008, 1))
                        w->List().SelectItem(r, true);
                // Read back from the list's own selected item, to show that the row confirmed is
                // the one intended.
                chosen = w->List().GetItemText(w->GetListSelectedItem(), CDlgListaLotti::COL_CODICE);
                w->OnOK();
            }
        });
        scan(*d, "A");
        EXPECT_EQ(chosen, CDomainLotto::GetCodiceLotto(2008, 1));
        ASSERT_EQ(d->GetLista().GetItemCount(), 1);
        EXPECT_EQ(cell(*d, 0, C::cLotto), CDomainLotto::GetCodiceLotto(2008, 1));
        CDomainVoceDocumentoMagazzino voce(&db());
        voce.Reset();
        // The cell holds the lot as one code; reading the row back must give the year and the
        // number again.
        d->FromListaToDomain(0, voce);
        EXPECT_EQ(voce.Get_LOTTO_ANNO(), 2008);
        EXPECT_EQ(voce.Get_LOTTO_NUMERO(), 1);
    }
    // Any other value: no lot.
    setting("default/banco/gestionelotti", "0");
    {
        auto d = screen();
        scan(*d, "A");
        EXPECT_EQ(cell(*d, 0, C::cLotto), "");
    }
}

TEST_F(CounterWarehouseScreen, ARowReadBackEqualsItsLine) {
    auto d = screen();
    CDomainVoceDocumentoMagazzino voce(&db());
    voce.Reset();
    // Distinct values are used where fields could be confused, such as x, y and z in the three
    // INFO fields: swapping two of them would change the joined text "xyz".
    voce.Set_TIPO("A");
    voce.Set_ID_ARTICOLO("B");
    voce.Set_DESCRIZIONE("Olio");
    voce.Set_CODICE_EAN("8002");
    voce.Set_UM("LT");
    voce.Set_PZ_X_CONF("6");
    voce.Set_ID_IVA("22", true);
    voce.Set_QUANTITA(dec("2.5"));
    voce.Set_PREZZO_PZ(dec("10"));
    // 10 plus 22% VAT gives 12.2, so the two prices agree with the rate set above.
    voce.Set_PREZZO_PZ_IVATO(dec("12.2"));
    voce.Set_PREZZO_ACQUISTO(dec("7.25"));
    voce.Set_SCONTO1(dec("5"));
    voce.Set_INFO3("x");
    voce.Set_INFO4("y");
    voce.Set_INFO5("z");
    voce.Set_LOTTO_ANNO(2008);
    voce.Set_LOTTO_NUMERO(12);
    voce.Set_SCONTA_IVA(1);
    d->FromDomainToLista(0, voce); // past the end: a row is made
    ASSERT_EQ(d->GetLista().GetItemCount(), 1);
    CDomainVoceDocumentoMagazzino letta(&db());
    // Starts from a blank record, so the values set above can only arrive through the row.
    letta.Reset();
    d->FromListaToDomain(0, letta);
    // The text fields are compared in one loop, and the name in each tuple tells which one
    // differs.
    for (auto [name, a, b] : {std::tuple{"ean", voce.Get_CODICE_EAN(), letta.Get_CODICE_EAN()},
                              {"um", voce.Get_UM(), letta.Get_UM()},
                              {"pxc", voce.Get_PZ_X_CONF(), letta.Get_PZ_X_CONF()},
                              {"iva", voce.Get_ID_IVA(), letta.Get_ID_IVA()},
                              {"info", voce.Get_INFO3() + voce.Get_INFO4() + voce.Get_INFO5(),
                               letta.Get_INFO3() + letta.Get_INFO4() + letta.Get_INFO5()}})
        EXPECT_EQ(a, b) << name;
    EXPECT_EQ(letta.Get_QUANTITA(), voce.Get_QUANTITA());
    EXPECT_EQ(letta.Get_PREZZO_PZ(), voce.Get_PREZZO_PZ());
    EXPECT_EQ(letta.Get_PREZZO_PZ_IVATO(), voce.Get_PREZZO_PZ_IVATO());
    EXPECT_EQ(letta.Get_PREZZO_ACQUISTO(), voce.Get_PREZZO_ACQUISTO());
    EXPECT_EQ(letta.Get_SCONTO1(), voce.Get_SCONTO1());
    EXPECT_EQ(letta.Get_ALIQUOTA_IVA(), voce.Get_ALIQUOTA_IVA());
    EXPECT_EQ(letta.Get_LOTTO_ANNO(), 2008);
    EXPECT_EQ(letta.Get_LOTTO_NUMERO(), 12);
    EXPECT_EQ(letta.Get_SCONTA_IVA(), 1);
}

TEST_F(CounterWarehouseScreen, InPlaceEditsRecomputeTheRowOrAreRefused) {
    // Opens the quantity, price and discount columns. The description has no such setting here,
    // and its edit is among those refused.
    for (const char* k : {"default/banco/quantitamodificabile", "default/banco/prezzomodificabile",
                          "default/banco/scontomodificabile"})
        setting(k, "1");
    struct Case {
        int column;
        const char* text;
        bool accepted;
        const char* total; // of the row after the edit
    };
    // One piece of B costs 12.2: three make 36.6, and a 50% discount leaves 6.1. A refused edit
    // must leave the total at 12.2.
    const Case cases[] = {
        {C::cQuantita, "3", true, "36.6"},    {C::cQuantita, "0", false, "12.2"},
        {C::cQuantita, "-1", false, "12.2"},  {C::cPrezzoIvato, "-1", false, "12.2"},
        {C::cPrezzoIvato, "24.4", true, "24.4"}, {C::cSconto, "101", false, "12.2"},
        {C::cSconto, "50", true, "6.1"},      {C::cSconto, "abc", false, "12.2"},
        {C::cDescrizione, "Altro", false, "12.2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + " " + c.text);
        // A new screen for each case, so one edit cannot carry over into the next.
        auto d = screen();
        scan(*d, "B");
        ASSERT_EQ(d->GetLista().GetItemCount(), 1);
        const QString before = cell(*d, 0, c.column);
        d->GetLista().EditItemText(0, c.column, QString::fromLatin1(c.text));
        // Runs the pending events before the totals are read.
        QApplication::processEvents();
        EXPECT_EQ(num(*d, 0, C::cTotale), dec(c.total));
        // With a single row, the screen's total must equal the row's.
        EXPECT_EQ(d->GetEditTotale()->Get_Number(), dec(c.total));
        if (c.accepted)
            EXPECT_EQ(dec(cell(*d, 0, c.column).toLatin1().constData()), dec(c.text));
        else
            EXPECT_EQ(cell(*d, 0, c.column), before);
    }
    // A new price gives the price without VAT at the row's rate. The amounts read the Italian
    // way, with the prices' decimals.
    auto d = screen();
    scan(*d, "B");
    EXPECT_EQ(d->GetLista().GetDisplayText(0, C::cPrezzoIvato), "€ 12,20");
    EXPECT_EQ(d->GetLista().GetDisplayText(0, C::cTotale), "€ 12,20");
    d->GetLista().EditItemText(0, C::cPrezzoIvato, "24.4");
    // 24.4 / 1.22 = 20: the price typed includes VAT, and the net price is worked out from it.
    EXPECT_EQ(num(*d, 0, C::cPrezzo), dec("20"));
    QApplication::processEvents();
    EXPECT_EQ(d->GetLista().GetDisplayText(0, C::cPrezzoIvato), "€ 24,40");
    EXPECT_EQ(d->GetLista().GetDisplayText(0, C::cTotale), "€ 24,40");
    // Once the sale is closed its rows stay as they were printed.
    d->SetStato(CChildDesk::eStatusChiuso);
    // The same three columns were editable a moment ago, and 2 would be a valid entry in each, so
    // only the closed state can refuse it.
    for (int column : {int(C::cQuantita), int(C::cPrezzoIvato), int(C::cSconto)}) {
        SCOPED_TRACE(column);
        const QString before = cell(*d, 0, column);
        d->GetLista().EditItemText(0, column, "2");
        EXPECT_EQ(cell(*d, 0, column), before);
    }
    EXPECT_EQ(num(*d, 0, C::cTotale), dec("24.4"));
    EXPECT_EQ(d->GetEditTotale()->Get_Number(), dec("24.4"));
}

TEST_F(CounterWarehouseScreen, PromotedRowsKeepTheirQuantityPriceAndPlace) {
    // Quantity and price are opened to editing, so the refusals below come from the promotion and
    // not from the settings.
    for (const char* k : {"default/banco/quantitamodificabile", "default/banco/prezzomodificabile"})
        setting(k, "1");
    // Gives A a promotional price of 4 against its usual 5, which the sale shows as a separate
    // discount row.
    promotion(9, 0, "1", {"A"}, "PREZZO_PROMOZIONE", "'4'");
    auto d = screen();
    scan(*d, "A");
    ASSERT_EQ(d->GetLista().GetItemCount(), 2); // row 0 the discount, row 1 the article
    ASSERT_TRUE(d->IsRigaScontoPromozione(0));
    ASSERT_FALSE(d->IsRigaScontoPromozione(1));
    // Kept to show that none of the three refused edits moves the total.
    const Decimal totale = d->GetEditTotale()->Get_Number();
    m_boxes.Clear();
    d->GetLista().EditItemText(1, C::cQuantita, "3");
    d->GetLista().EditItemText(1, C::cPrezzoIvato, "9");
    d->GetLista().EditItemText(0, C::cPrezzoIvato, "1"); // a discount row stays negative
    EXPECT_EQ(d->GetEditTotale()->Get_Number(), totale);
    // One message for each attempt, in order. The article's row and the discount row have
    // different texts.
    EXPECT_EQ(texts(), QStringList({"ATTENZIONE!\n\nNon è possibile modificare righe con articoli in promozione",
                                    "ATTENZIONE!\n\nNon è possibile modificare righe con articoli in promozione",
                                    "ATTENZIONE!\n\nNon è possibile modificare righe generate\nda promozioni in corso"}));
    m_boxes.Clear();
    // Neither half of the pair may go alone, since the discount belongs to the article it was made
    // for.
    EXPECT_FALSE(d->CancellaRiga(1));
    EXPECT_FALSE(d->CancellaRiga(0));
    EXPECT_EQ(texts(),
              QStringList({"ATTENZIONE!\n\nNon è possibile eliminare righe con articoli in promozione",
                           "ATTENZIONE!\n\nNon è possibile eliminare righe generate\nda promozioni in corso"}));
    EXPECT_EQ(d->GetLista().GetItemCount(), 2);
    // An ordinary row goes, and the one below takes its place in the selection.
    scan(*d, "C");
    // C went in at row 0, above the promotion's two rows, and can be deleted.
    EXPECT_TRUE(d->CancellaRiga(0));
    EXPECT_EQ(d->GetLista().GetItemCount(), 2);
    // Row 0 is now the promotion's discount row, which moved up into the deleted row's place.
    EXPECT_TRUE(d->GetLista().IsItemSelected(0));
}

TEST_F(CounterWarehouseScreen, TotalsCountPiecesOfArticlesAndGroupsAndNeverAStaleChange) {
    sql("INSERT INTO GRUPPO (ID, DESCRIZIONE) VALUES ('G1', 'Frutta')");
    auto d = screen();
    // The quantity is for the next line only: the group sold afterwards counts as one piece.
    d->GetEditQuantita()->Set_Number(dec("2"));
    scan(*d, "A"); // 2 x 5
    // With this box checked, the code typed next is taken as a group and not as an article.
    static_cast<QCheckBox*>(d->GetDlgItem(CChildDesk::IDC_VENDITA_SU))->setChecked(true);
    scan(*d, "G1");
    // The group's line is completed by typing a price and pressing Return.
    d->GetEditPrezzo()->setFocus();
    d->GetEditPrezzo()->setText("3");
    QTest::keyClick(d->GetEditPrezzo(), Qt::Key_Return);
    ASSERT_EQ(d->GetLista().GetItemCount(), 2);
    // Two pieces of A and one of the group.
    EXPECT_EQ(d->GetEditPezzi()->Get_Number(), dec("3"));
    // 2 x 5 + 3 = 13.
    EXPECT_EQ(d->GetEditTotale()->Get_Number(), dec("13"));
    EXPECT_EQ(d->GetEditTotalePagare()->Get_Number(), dec("13"));
    // 20 paid on 13 leaves 7. The amount is set by code, so the totals are recomputed with an
    // explicit call.
    d->GetEditPagato()->Set_Number(dec("20"));
    d->AggiornaTotali();
    EXPECT_EQ(d->GetEditResto()->Get_Number(), dec("7"));
    // 10 does not cover 13: the change must go to 0, neither staying at the earlier 7 nor turning
    // into -3.
    d->GetEditPagato()->Set_Number(dec("10"));
    d->AggiornaTotali();
    EXPECT_EQ(d->GetEditResto()->Get_Number(), dec("0"));
}

TEST_F(CounterWarehouseScreen, F9AsksForARealArticleRow) {
    auto d = screen();
    m_boxes.Clear();
    // The list is still empty, so row 0 does not exist and a message must answer in place of the
    // stock window.
    d->InterrogaGiacenze(0);
    EXPECT_EQ(texts(), QStringList{"ATTENZIONE!\n\nLa riga selezionata non contiene un articolo valido"});
    scan(*d, "A");
    QString shown;
    // Queued before the call, because the stock window is modal and has to be closed from inside
    // its own event loop.
    QTimer::singleShot(0, [&] {
        if (auto* w = qobject_cast<CDialog*>(QApplication::activeModalWidget())) {
            // The class name is read before the window closes and stays empty if none opened.
            shown = w->metaObject()->className();
            w->EndDialog(IDOK);
        }
    });
    d->InterrogaGiacenze(0);
    EXPECT_EQ(shown, "CDlgGiacenzeArticolo");
}

TEST_F(CounterWarehouseScreen, TheStockCheckAsksWhenTheListWouldExceedTheStock) {
    // Gives A an opening stock of 3 for company 1 in 2026, replacing the row if there is one.
    sql("UPDATE OR INSERT INTO MOVIMENTO_ARTICOLO_SOCIETA (ID_ARTICOLO, ID_SOCIETA, ANNO, ESISTENZA_INIZIALE) "
        "VALUES ('A', 1, '2026', '3') MATCHING (ANNO, ID_ARTICOLO, ID_SOCIETA)");
    const QString domanda = "ATTENZIONE!\n\nL'esistenza è minore della quantità desiderata per l'articolo che si sta "
                            "inserendo.\nInserire comunque l'articolo con la quantità desiderata?";
    // Off: never asked.
    {
        auto d = screen();
        // 5 is more than the 3 in stock, so only the missing setting keeps the question away.
        d->GetEditQuantita()->Set_Number(dec("5"));
        scan(*d, "A");
        EXPECT_EQ(d->GetLista().GetItemCount(), 1);
        EXPECT_TRUE(texts().isEmpty());
    }
    setting("default/banco/verificadisponibilita", "1");
    setting("default/banco/quantitamodificabile", "1");
    auto d = screen();
    // The quantity is set again before every scan that sells more than one piece.
    d->GetEditQuantita()->Set_Number(dec("2"));
    scan(*d, "A"); // 2 of 3: enough
    ASSERT_EQ(d->GetLista().GetItemCount(), 1);
    EXPECT_TRUE(texts().isEmpty());
    // 2 more would make 4: asked; No adds nothing, Yes adds the line.
    m_boxes.Answer(IDNO);
    d->GetEditQuantita()->Set_Number(dec("2"));
    scan(*d, "A");
    EXPECT_EQ(d->GetLista().GetItemCount(), 1);
    // Fatal, because first() below needs at least one request in the list.
    ASSERT_FALSE(m_boxes.Requests().isEmpty());
    EXPECT_EQ(m_boxes.Requests().first().text, domanda);
    EXPECT_EQ(m_boxes.Requests().first().caption, "Esistenza");
    m_boxes.Clear();
    // The same scan again, now answered with Yes: the check warns but does not forbid the sale.
    m_boxes.Answer(IDYES);
    d->GetEditQuantita()->Set_Number(dec("2"));
    scan(*d, "A");
    EXPECT_EQ(d->GetLista().GetItemCount(), 2);
    EXPECT_EQ(texts(), QStringList{domanda});
    // In place only the increase is checked: 2 -> 1 and 1 -> 3 stay within 3; 3 -> 4 is asked,
    // and No keeps 3.
    d->GetLista().DeleteItem(0);
    m_boxes.Clear();
    // The newer line has just been removed, so row 0 is the first one, with quantity 2.
    d->GetLista().EditItemText(0, C::cQuantita, "1");
    EXPECT_TRUE(texts().isEmpty());
    // An increase of 2 on a quantity of 1 makes exactly 3. Reaching the stock is allowed; only
    // exceeding it asks.
    d->GetLista().EditItemText(0, C::cQuantita, "3");
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_EQ(num(*d, 0, C::cQuantita), dec("3"));
    m_boxes.Answer(IDNO);
    d->GetLista().EditItemText(0, C::cQuantita, "4");
    EXPECT_EQ(texts(), QStringList{domanda});
    // After the No, the cell goes back to the quantity it had before the edit.
    EXPECT_EQ(num(*d, 0, C::cQuantita), dec("3"));
}

// A keypad layout made with its name alone looks like the touch screen's grids.
TEST_F(CounterWarehouseScreen, ANewKeypadLayoutHasTheDefaultLook) {
    // Only the id and the name are given, so the other values read below are the defaults the
    // database fills in.
    sql("INSERT INTO TOUCH_CONFIGURAZIONE (ID, DESCRIZIONE) VALUES (1, 'Bar')");
    const QList<QVariantList> r = counter_sql::Righe(
        &db(), "SELECT SEZ_BTN_WIDTH, SEZ_BTN_HEIGHT, SEZ_FONT_FACE, SEZ_FONT_SIZE, SEZ_COLOR_BACK, "
               "SEZ_COLOR_BTN, SEZ_COLOR_TEXT, PULS_BTN_WIDTH, PULS_BTN_HEIGHT, PULS_BTN_FLAT, "
               "PULS_BTN_ROUNDED, PULS_FONT_FACE, PULS_FONT_SIZE, PULS_COLOR_BACK, PULS_COLOR_BTN, "
               "PULS_COLOR_TEXT, SEZ_FONT_BOLD, PULS_FONT_ITALIC FROM TOUCH_CONFIGURAZIONE");
    ASSERT_EQ(r.size(), 1);
    // Numbers and texts are compared as trimmed strings, so one list covers columns of different
    // types and any padding.
    QStringList values;
    for (const QVariant& v : r.first())
        values << v.toString().trimmed();
    // Colours as 0x00BBGGRR: RGB(235,231,254), RGB(240,240,240), RGB(252,172,65).
    EXPECT_EQ(values, QStringList({"145", "55", "Arial", "10", QString::number(0xFEE7EB), QString::number(0xF0F0F0),
                                   "0", "145", "55", "1", "1", "Arial", "10", QString::number(0x41ACFC),
                                   QString::number(0xF0F0F0), "0", "0", "0"}));
}

// The shell's "Banco" tab makes the screen through the page the library registers.
TEST_F(CounterWarehouseScreen, TheBancoPageIsTheWarehouseScreenReadyToSell) {
    // The page can be looked up only after this registration.
    PagineBanco::Registra();
    const CDorvoShellRegistry::PageCreator* creator = CDorvoShellRegistry::GetPage("bancomagazzino");
    ASSERT_NE(creator, nullptr);
    std::unique_ptr<CDorvoListWindow> page((*creator)(&m_host, &db()));
    // Taken out of the registry once the page has been made and before the checks on it. The
    // creator is not used after this point.
    PagineBanco::Rimuovi();
    auto* d = dynamic_cast<CChildDeskMagazzino*>(page.get());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetStato(), CChildDesk::eStatusPronto);
    EXPECT_EQ(d->GetLista().GetColumnCount(), int(C::cNumeroColonne));
    // 8001 is the EAN of article A, so one scan shows that the page can sell at once, without
    // further setup.
    scan(*d, "8001");
    EXPECT_EQ(d->GetLista().GetItemText(0, C::cArticolo), "A");
    EXPECT_EQ(d->GetEditTotale()->Get_Number(), dec("5"));
}

} // namespace counter_warehouse_screen_test
