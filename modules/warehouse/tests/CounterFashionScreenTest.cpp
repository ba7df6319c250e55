// The fashion counter screen: the garment of a code in three tries, its row, the roundings,
// the pieces and the stock of each garment.
#include "CounterFixture.h"

#include "data/warehouse/CDomainDettaglioDocumentoModa.h"
#include "data/warehouse/CDomainVoceDocumentoModa.h"
#include "warehouse/articles/CDlgListaCapo.h"
#include "data/warehouse/CDomainDocumento.h"
#include "warehouse/counter/CChildDeskModa.h"
#include "warehouse/counter/CDlgChiusuraVendita.h"

#include "controls/CDorvoListEditableCtrl.h"
#include <QPushButton>

#include <QTimer>
#include <gtest/gtest.h>

namespace counter_fashion_screen_test {

using namespace counter_test;
using M = CChildDeskModa;

// Extends the common counter fixture with one article, G1, in a single size (IT 44) and two
// colours, NE and RO. The two garments differ only in colour and EAN code, so the colour alone has
// to tell them apart wherever the article, scale and size are the same. The tests drive the real
// screen through scan() and read its list back through garment().
class CounterFashionScreen : public CounterFixture {
protected:
    // The common data must be there first, and the rows go in from the general to the particular:
    // article, size scale, size and colours, then the garments that name them all.
    void SetUp() override {
        CounterFixture::SetUp();
        sql("INSERT INTO CAUSALE_MODULO (ID_CAUSALE, ID_MODULO) VALUES (301, 21)");
        article("G1", "Gonna", "", "ES", "30", "30");
        sql("INSERT INTO SCALA_TAGLIA (ID, DESCRIZIONE) VALUES ('IT', 'Italiana')");
        sql("INSERT INTO ARTICOLO_MODA (ID_ARTICOLO, ID_SCALA_TAGLIA) VALUES ('G1', 'IT')");
        sql("INSERT INTO TAGLIA (ID, ID_SCALA_TAGLIA) VALUES ('44', 'IT')");
        sql("INSERT INTO COLORE (ID, DESCRIZIONE) VALUES ('NE', 'Nero')");
        sql("INSERT INTO COLORE (ID, DESCRIZIONE) VALUES ('RO', 'Rosso')");
        sql("INSERT INTO CAPO (ID_ARTICOLO, ID_SCALA_TAGLIA, ID_TAGLIA, ID_COLORE, CODICE_EAN) "
            "VALUES ('G1', 'IT', '44', 'NE', '2100000000014')");
        sql("INSERT INTO CAPO (ID_ARTICOLO, ID_SCALA_TAGLIA, ID_TAGLIA, ID_COLORE, CODICE_EAN) "
            "VALUES ('G1', 'IT', '44', 'RO', '2100000000021')");
    }
    std::unique_ptr<CChildDeskModa> screen() {
        return showScreen<CChildDeskModa>(CChildDeskModa::IDD);
    }
    // Writes all four fields on each call, the blank ones too, so a scale, size or colour left
    // from an earlier scan cannot narrow the next one. Return is sent to the code field, and the
    // pending events are run before the caller looks at the list.
    static void scan(CChildDeskModa& d, const QString& code, const QString& scale = {}, const QString& size = {},
                     const QString& colour = {}) {
        d.GetEditCodice()->setFocus();
        d.GetEditCodice()->setText(code);
        d.GetEditScalaTaglia()->setText(scale);
        d.GetEditTaglia()->setText(size);
        d.GetEditColore()->setText(colour);
        QTest::keyClick(d.GetEditCodice(), Qt::Key_Return);
        QApplication::processEvents();
    }
    // Joins the article, scale, size, colour and EAN cells of a row with slashes, as in
    // "G1/IT/44/NE/2100000000014", so that one comparison covers the whole identity of the
    // garment.
    static QString garment(CChildDeskModa& d, int row) {
        auto& l = d.GetLista();
        return l.GetItemText(row, M::cArticolo) + "/" + l.GetItemText(row, M::cScalaTaglia) + "/" +
               l.GetItemText(row, M::cTaglia) + "/" + l.GetItemText(row, M::cColore) + "/" +
               l.GetItemText(row, M::cEan);
    }
};

// An EAN or a complete set of keys gives one garment at once. G1 IT 44 without a colour fits both
// NE and RO, so the garment list opens and the choice of its second row gives RO. An unknown code
// opens no list.
TEST_F(CounterFashionScreen, AGarmentIsFoundByEanByItsKeysOrFromTheGarmentList) {
    enum EList { eNone, eChooseSecond, eCancel };
    const struct {
        const char* code;
        const char* scale;
        const char* size;
        const char* colour;
        EList list;
        const char* garment; // empty: nothing added
    } cases[] = {
        {"2100000000014", "", "", "", eNone, "G1/IT/44/NE/2100000000014"},
        {"G1", "IT", "44", "RO", eNone, "G1/IT/44/RO/2100000000021"},
        {"G1", "IT", "44", "", eChooseSecond, "G1/IT/44/RO/2100000000021"},
        {"G1", "", "", "", eCancel, ""},
        {"ZZ", "", "", "", eNone, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.colour);
        auto d = screen();
        m_boxes.Clear();
        bool listed = false;
        // Queued before the scan because the garment list is modal: scan() would not return while
        // it is open, so the timer has to fire inside the dialog's own event loop. When no list
        // opens, the timer finds no such dialog and "listed" stays false.
        QTimer::singleShot(0, [&] {
            if (auto* w = qobject_cast<CDlgListaCapo*>(QApplication::activeModalWidget())) {
                listed = true;
                if (c.list == eChooseSecond) {
                    // Row 1 has to be the only one selected when the dialog is confirmed, whatever
                    // was selected when it opened.
                    w->List().UnselectAllItems();
                    w->List().SelectItem(1, true);
                    w->OnOK();
                } else {
                    w->OnCancel();
                }
            }
        });
        scan(*d, c.code, c.scale, c.size, c.colour);
        EXPECT_EQ(listed, c.list != eNone);
        // A cancelled list ends like an unknown code: no row, and the same message that the
        // article is not on file.
        if (QString::fromLatin1(c.garment).isEmpty()) {
            EXPECT_EQ(d->GetLista().GetItemCount(), 0);
            EXPECT_EQ(texts(), QStringList{"ATTENZIONE!\n\nL'articolo non è presente in anagrafica."});
            continue;
        }
        ASSERT_EQ(d->GetLista().GetItemCount(), 1);
        EXPECT_EQ(garment(*d, 0), c.garment);
        EXPECT_EQ(d->GetLista().GetItemText(0, M::cDescrizione), "Gonna");
    }
}

TEST_F(CounterFashionScreen, RowsRoundTheirPricesTheOtherWayAndDiscountRowsAreNoPieces) {
    // The price with VAT at the prices' precision, the net price at the counter's.
    setting("default/banco/precisione/prezzi", "0");
    // The two settings differ on purpose, 0 decimals for the counter and 2 for the prices, so each
    // column shows which one it follows: 12.25 stays "12.25" in the VAT price, while the net 10.04
    // becomes "10".
    setting("precisione/prezzi", "2");
    auto d = screen();
    CDomainVoceDocumentoModa voce(&db());
    voce.Reset();
    voce.Set_TIPO("A");
    voce.Set_ID_ARTICOLO("G1");
    voce.Set_ID_SCALA_TAGLIA("IT");
    voce.Set_ID_TAGLIA("44");
    voce.Set_ID_COLORE("NE");
    voce.Set_RN(7);
    voce.Set_QUANTITA(dec("2"));
    voce.Set_PREZZO_PZ_IVATO(dec("12.25"));
    voce.Set_PREZZO_PZ(dec("10.04"));
    d->FromDomainToLista(0, voce);
    EXPECT_EQ(d->GetLista().GetItemText(0, M::cPrezzoIvato), "12.25");
    EXPECT_EQ(d->GetLista().GetItemText(0, M::cPrezzo), "10");
    CDomainVoceDocumentoModa letta(&db());
    // Reads the row into a fresh object, so RN and the colour can only have come from the list.
    // SCONTA_IVA was never set on the line written, yet it comes back as 1.
    d->FromListaToDomain(0, letta);
    EXPECT_EQ(letta.Get_RN(), 7);
    EXPECT_EQ(letta.Get_ID_COLORE(), "NE");
    EXPECT_EQ(letta.Get_SCONTA_IVA(), 1);
    // A promotion's discount row, with its negative price, is not counted.
    CDomainVoceDocumentoModa sconto(&db());
    sconto.Reset();
    sconto.Set_TIPO("B");
    sconto.Set_QUANTITA(dec("1"));
    sconto.Set_PREZZO_PZ_IVATO(dec("-3"));
    d->FromDomainToLista(1, sconto);
    d->AggiornaTotali();
    // The list holds quantities 2 and 1, but the total is 2 and not 3, since the row of type B is
    // left out.
    EXPECT_EQ(d->GetEditPezzi()->Get_Number(), dec("2"));
}

TEST_F(CounterFashionScreen, AGarmentShortOfStockIsAskedForEachScan) {
    setting("default/banco/verificadisponibilita", "1");
    auto d = screen();
    // Without stock rows both garments are short: each scan asks; Yes adds, No adds nothing.
    m_boxes.Answer(IDYES);
    // The answers are used in the order they are queued: Yes for the black garment, No for the red
    // one, which leaves one row.
    m_boxes.Answer(IDNO);
    scan(*d, "2100000000014");
    scan(*d, "2100000000021");
    EXPECT_EQ(d->GetLista().GetItemCount(), 1);
    const QString domanda = "ATTENZIONE!\n\nL'esistenza è minore della quantità desiderata per il capo che si sta "
                            "inserendo.\nInserire comunque il capo con la quantità desiderata?";
    ASSERT_GE(texts().size(), 2);
    // Only the first two messages are compared, so a later one would not fail the test.
    EXPECT_EQ(texts().mid(0, 2), QStringList({domanda, domanda}));
}

// Each garment has its own stock: a colour's rows in the list never use up another's.
TEST_F(CounterFashionScreen, TwoColoursOfOneGarmentAreCountedApart) {
    // One piece of each colour in deposit 10 of company 1. With a stock of one, a single row
    // counted against the wrong colour would already bring up the question.
    for (const char* colour : {"NE", "RO"})
        db().ExecuteSQL("INSERT INTO MOVIMENTO_ARTICOLO_MODA_DEPOS (ANNO, ID_ARTICOLO, ID_SCALA_TAGLIA, ID_TAGLIA, "
                        "ID_COLORE, ID_SOCIETA, ID_DEPOSITO, ESISTENZA_INIZIALE) VALUES (2026, 'G1', 'IT', '44', ?, 1, 10, '1')",
                        {QString::fromLatin1(colour)});
    setting("default/banco/verificadisponibilita", "1");
    auto d = screen();
    m_boxes.Clear();
    scan(*d, "2100000000014"); // the black one: 1 of 1
    scan(*d, "2100000000021"); // the red one: 1 of 1, the black row not counted
    EXPECT_EQ(d->GetLista().GetItemCount(), 2);
    EXPECT_TRUE(texts().isEmpty()) << texts().join('|').toStdString();
    // A second black one would make 2 of 1: asked, and No adds nothing.
    m_boxes.Answer(IDNO);
    scan(*d, "2100000000014");
    EXPECT_EQ(d->GetLista().GetItemCount(), 2);
    ASSERT_FALSE(texts().isEmpty());
    EXPECT_TRUE(texts().first().contains("per il capo che si sta inserendo")) << texts().first().toStdString();
}

// The fashion screen whose closing dialog takes the total in cash, with no printout.
class CChiusuraModa : public CChildDeskModa {
public:
    using CChildDeskModa::CChildDeskModa;
    // Stands in for the cashier, so no modal loop runs: the dialog is shown, filled, confirmed and
    // hidden in one call. The cash row is found by its item data rather than its position, and it
    // receives the whole amount to pay, written in the invariant locale. IDOK is returned only if
    // the dialog accepts the confirmation.
    int MostraChiusuraVendita(CDlgChiusuraVendita& dlg) override {
        dlg.show();
        for (int r = 0; r < dlg.m_List->GetItemCount(); ++r)
            if (dlg.m_List->GetItemData(r, 0) == 1) // cash
                dlg.m_List->EditItemText(r, 1, dlg.m_editTotalePagare->Get_Number().ToString(LOCALE_INVARIANT));
        dlg.m_btnNonStampare->click();
        const int result = dlg.OnEventOK() ? IDOK : IDCANCEL;
        dlg.hide();
        return result;
    }
};

// A fashion sale saved and loaded again (as a resumed receipt is) shows every line with its
// garment, in the order it was sold.
TEST_F(CounterFashionScreen, AResumedFashionSaleShowsEveryLine) {
    sql("INSERT INTO COLLABORATORE (ID, COGNOME, NOME) VALUES (7, 'Rossi', 'Anna')");
    sql("UPDATE TIPO_PAGAMENTO SET F_TIPO_STAMPA_BANCO = NULL");
    long id = -1;
    QStringList sold;
    {
        // Built by hand, with the steps in this order, because the test needs the subclass that
        // answers the closing dialog. The inner block destroys this screen before the second one
        // opens, so the lines shown later must come from the database.
        auto d = std::make_unique<CChiusuraModa>(nullptr, &db());
        d->SetOperation(eOperationInsert);
        d->Create(CChildDeskModa::IDD, &m_host);
        m_host.show();
        d->show();
        QApplication::processEvents();
        d->ClearControls();
        scan(*d, "2100000000014");
        scan(*d, "G1", "IT", "44", "RO");
        // The black garment again, this time expected as a third row of its own and not as a
        // quantity of 2 on the first.
        scan(*d, "2100000000014");
        ASSERT_EQ(d->GetLista().GetItemCount(), 3);
        for (int row = 0; row < 3; ++row)
            sold << garment(*d, row);
        d->OnDeskChiudi();
        ASSERT_TRUE(m_boxes.Requests().isEmpty()) << m_boxes.LastText().toStdString();
        ASSERT_EQ(d->GetStato(), CChildDesk::eStatusChiuso);
        id = d->GetUltimoDocumentoChiuso();
    }
    ASSERT_GT(id, 0);
    auto d = screen();
    CDomainDocumento* documento = d->AllocaDocumento();
    documento->Set_ID(id);
    ASSERT_TRUE(documento->DB_Load());
    d->FromDomainToLista(*documento->Get_DETTAGLIO());
    // The document goes back to the screen that allocated it, and only after its lines have been
    // copied to the list.
    d->RilasciaDocumento(documento);
    d->AggiornaTotali();
    ASSERT_EQ(d->GetLista().GetItemCount(), 3);
    QStringList shown;
    for (int row = 0; row < 3; ++row)
        shown << garment(*d, row);
    EXPECT_EQ(shown, sold);
    EXPECT_EQ(d->GetEditPezzi()->Get_Number(), dec("3"));
    // Three garments at 30 each make 90, worked out from the reloaded rows by AggiornaTotali.
    EXPECT_EQ(d->GetEditTotale()->Get_Number(), dec("90"));
}

// Two of the three lines are the same NE garment, so a merge of equal lines in either direction
// would give 2 instead of 3. RO in the middle row shows that the order is kept on the way to the
// list; on the way back only the number of lines is checked.
TEST_F(CounterFashionScreen, AWholeDocumentGoesToTheListAndBack) {
    auto d = screen();
    CDomainDettaglioDocumentoModa dettaglio(&db());
    for (const char* colour : {"NE", "RO", "NE"}) {
        CDomainVoceDocumentoModa voce(&db());
        voce.Reset();
        voce.Set_TIPO("A");
        voce.Set_ID_ARTICOLO("G1");
        voce.Set_ID_COLORE(colour);
        voce.Set_QUANTITA(dec("1"));
        dettaglio.Add(&voce, false);
    }
    d->FromDomainToLista(dettaglio);
    ASSERT_EQ(d->GetLista().GetItemCount(), 3);
    EXPECT_EQ(d->GetLista().GetItemText(1, M::cColore), "RO");
    CDomainDettaglioDocumentoModa letto(&db());
    d->FromListaToDomain(letto);
    EXPECT_EQ(letto.GetSize(), 3);
}

} // namespace counter_fashion_screen_test
