// The fashion counter screen: the garment of a code in three tries, its row, the roundings,
// the pieces and the stock of each garment.
#include "CounterFixture.h"

#include "warehouse/CDomainDettaglioDocumentoModa.h"
#include "warehouse/CDomainVoceDocumentoModa.h"
#include "warehouse/articles/CDlgListaCapo.h"
#include "warehouse/counter/CChildDeskModa.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace counter_fashion_screen_test {

using namespace counter_test;
using M = CChildDeskModa;

class CounterFashionScreen : public CounterFixture {
protected:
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
    static QString garment(CChildDeskModa& d, int row) {
        auto& l = d.GetLista();
        return l.GetItemText(row, M::cArticolo) + "/" + l.GetItemText(row, M::cScalaTaglia) + "/" +
               l.GetItemText(row, M::cTaglia) + "/" + l.GetItemText(row, M::cColore) + "/" +
               l.GetItemText(row, M::cEan);
    }
};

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
        QTimer::singleShot(0, [&] {
            if (auto* w = qobject_cast<CDlgListaCapo*>(QApplication::activeModalWidget())) {
                listed = true;
                if (c.list == eChooseSecond) {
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
    EXPECT_EQ(d->GetEditPezzi()->Get_Number(), dec("2"));
}

TEST_F(CounterFashionScreen, AGarmentShortOfStockIsAskedForEachScan) {
    setting("default/banco/verificadisponibilita", "1");
    auto d = screen();
    // Without stock rows both garments are short: each scan asks; Yes adds, No adds nothing.
    m_boxes.Answer(IDYES);
    m_boxes.Answer(IDNO);
    scan(*d, "2100000000014");
    scan(*d, "2100000000021");
    EXPECT_EQ(d->GetLista().GetItemCount(), 1);
    const QString domanda = "ATTENZIONE!\n\nL'esistenza è minore della quantità desiderata per il capo che si sta "
                            "inserendo.\nInserire comunque il capo con la quantità desiderata?";
    ASSERT_GE(texts().size(), 2);
    EXPECT_EQ(texts().mid(0, 2), QStringList({domanda, domanda}));
}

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
