// The article's prices on real windows over a real article: the official-price page and its
// simple variant, the price-list page with its form, and the re-pricing of a document.
#include "RefTableFixture.h"
#include "WarehouseTestValues.h"
#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDecimalPercentageEdit.h"
#include "controls/CDorvoComboBox.h"
#include "controls/CDorvoListCtrl.h"
#include "data/core/CConfigReader.h"
#include "framework/dialogs/EDorvoWindowOperation.h"
#include "platform/CDBException.h"
#include "platform/LocaleService.h"
#include "partners/tables/CDlgListaListino.h"
#include "data/warehouse/CDomainArticolo.h"
#include "data/warehouse/CDomainCausaleMagazzino.h"
#include "data/warehouse/CDomainDettaglioDocumento.h"
#include "data/warehouse/CDomainDocumentoMagazzino.h"
#include "data/warehouse/CDomainVoceDocumentoMagazzino.h"
#include "warehouse/pricing/CChildListini.h"
#include "warehouse/pricing/CChildListino.h"
#include "warehouse/pricing/CChildListinoUfficiale.h"
#include "warehouse/pricing/CDlgArticoloListino.h"
#include "warehouse/pricing/CProcessRicalcolaPrezziDocumento.h"

#include <QDialog>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSignalSpy>
#include <functional>
#include <memory>

namespace prices_test {

using warehouse_test_values::dec;

// Formats with the invariant locale, so the decimal separator is a dot and the expected strings
// below hold on a machine with any regional settings. The message texts are different: they show
// the comma, as in "-1,00%".
QString txt(const Decimal& value) {
    return value.ToString2(LOCALE_INVARIANT, false);
}

// Types the text into the edit as the user does: its change notice runs the handlers.
void digita(CDecimalNumEdit* edit, const char* text) {
    edit->setText(QString::fromUtf8(text));
}

// Shared base for the price tests. The pages and the test bodies work on the same CDomainArticolo,
// so a value typed into a page can be checked on the article straight away, without a save and a
// reload.
class Prices : public RefTableFixture {
protected:
    // The base set-up comes first because everything after it needs the open connection from db().
    // The rows written here are the numbers the tests calculate with: cost 100.00, sale 150.00
    // and, at 22%, 150 x 1.22 = 183.00.
    void SetUp() override {
        RefTableFixture::SetUp();
        // The price statics read their precision on the application's connection.
        CConfigReader::SetApplicationDatabase(&db());
        // MATCHING (CHIAVE) makes each statement work whether or not the key already has a row.
        // The settings fix two decimals for prices, discounts and VAT, four discounts in use, and
        // multiple price lists switched on; two tests override one of them later.
        for (const char* s : {"('precisione/prezzi', '2')", "('precisione/sconti', '2')", "('precisione/iva', '2')",
                              "('default/sconti/numero', '4')", "('default/articolo/listinimultipli', '1')",
                              "('default/articolo/moltiplicatorelistino', '1')"})
            sql(QStringLiteral("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES %1 MATCHING (CHIAVE)")
                    .arg(QLatin1String(s)));
        sql("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('22', 'Ordinaria', '22')");
        sql("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('10', 'Ridotta', '10')");
        // The doubled quote is SQL escaping: the stored code is P'01. An apostrophe in the key
        // makes a query that pastes the code into its text without escaping fail in these tests.
        sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_IVA, PREZZO_ACQ_PZ_EURO, PREZZO_PZ_EURO, "
            "PREZZO_PZ_EURO_IVATO) VALUES ('P''01', 'Penna', '22', '100.00', '150.00', '183.00')");
    }
    // The configuration reader holds the connection in static state that outlives the fixture. It
    // is cleared before the base tear-down, so that it is not left pointing at a connection of a
    // finished test.
    void TearDown() override {
        CConfigReader::SetApplicationDatabase(nullptr);
        RefTableFixture::TearDown();
    }
    // Overwrites one setting for the current test. Both callers do it before they create the page
    // that has to obey the new value.
    void config(const char* key, const char* value) {
        db().ExecuteSQL("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES (?, ?) MATCHING (CHIAVE)",
                        {QString::fromUtf8(key), QString::fromUtf8(value)});
    }
    // Loads the article at the first call and returns the same object afterwards. An UPDATE on
    // ARTICOLO must therefore run before the first call, direct or through page(), or the loaded
    // object will not show it.
    CDomainArticolo& articolo() {
        if (!m_articolo) {
            m_articolo = std::make_unique<CDomainArticolo>(&db());
            m_articolo->Set_ID(QStringLiteral("P'01"));
            EXPECT_TRUE(m_articolo->DB_Load());
        }
        return *m_articolo;
    }
    // Creates a page of any type on the host dialog. The article and the operation are set before
    // Create, so they are already known when the controls are built and filled. The raw pointer is
    // for the test's use only: the host is passed as parent, and no test deletes the page.
    template <class TPage> TPage* page(UINT id, EDorvoWindowOperation operation = eOperationModify) {
        auto* p = new TPage(&m_host, &db());
        p->SetArticolo(&articolo());
        p->SetOperation(operation);
        p->Create(id, &m_host);
        m_host.show();
        return p;
    }
    // Declared before the host on purpose or not, the order matters: members are destroyed in
    // reverse, so the host dialog goes first and the article that the pages point to goes after
    // it.
    std::unique_ptr<CDomainArticolo> m_articolo;
    QDialog m_host;
};

// ---------------------------------------------------------------------------------------
// The official prices

TEST_F(Prices, OfficialPaneTypesThroughTheArticle) {
    // Discounts are applied one after the other, not added up: 100 less 10% is 90, and 90 less 5%
    // is 85.50. With VAT that is 85.50 x 1.22 = 104.31, while the list price with VAT, before
    // discounts, is 122.00.
    auto* p = page<CChildListinoUfficiale>(8169);
    CDomainArticolo& a = articolo();
    digita(p->m_editCostoListino, "100");
    digita(p->m_editSconto[0], "10");
    digita(p->m_editSconto[1], "5");
    EXPECT_EQ(txt(a.Get_PREZZO_ACQ_PZ_EURO()), "85.50");
    EXPECT_EQ(txt(p->m_editCostoNetto->Get_Number()), "85.50");
    EXPECT_EQ(txt(p->m_editCostoNettoIvato->Get_Number()), "104.31");
    EXPECT_EQ(txt(p->m_editCostoListinoIvato->Get_Number()), "122.00");

    // The cases share one page and one article and run in order, each starting from the values the
    // previous one left. Moving or removing a case changes the expected numbers of those after it:
    // "net cost" gives 342.00 only because "sale" has just left a mark-up of 100%.
    const struct {
        const char* what;
        std::function<CDecimalNumEdit*(CChildListinoUfficiale*)> edit;
        const char* typed;
        const char* expected; // net | mark-up | sale | with VAT | margin | list
    } cases[] = {
        {"mark-up", [](auto* c) { return c->m_editRicarico; }, "50", "85.50|50.000|128.25|156.47|33.333|100.00"},
        {"margin", [](auto* c) { return c->m_editMargine; }, "50", "85.50|100.000|171.00|208.62|50.000|100.00"},
        {"sale with VAT", [](auto* c) { return c->m_editPrezzoIvato; }, "122", "85.50|16.959|100.00|122.00|14.500|100.00"},
        {"sale", [](auto* c) { return c->m_editPrezzo; }, "171", "85.50|100.000|171.00|208.62|50.000|100.00"},
        {"net cost", [](auto* c) { return c->m_editCostoNetto; }, "171", "171.00|100.000|342.00|417.24|50.000|200.00"},
        {"list with VAT", [](auto* c) { return c->m_editCostoListinoIvato; }, "122",
         "85.50|100.000|171.00|208.62|50.000|100.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        digita(c.edit(p), c.typed);
        // Five of the six values are read from the article, which shows that typing reached it;
        // the margin is read from the page's field. A typed net cost also works backwards: 171 /
        // (0.90 x 0.95) gives a list price of 200.00.
        const QString shown = QStringList{txt(a.Get_PREZZO_ACQ_PZ_EURO()), txt(a.Get_RICARICO()),
                                          txt(a.Get_PREZZO_PZ_EURO()), txt(a.Get_PREZZO_PZ_EURO_IVATO()),
                                          txt(p->m_editMargine->Get_Number()), txt(a.Get_PREZZO_ACQ_LISTINO_EURO())}
                                  .join('|');
        EXPECT_EQ(shown.toStdString(), std::string(c.expected));
        // The page's own field must follow the article too, including when another field was the
        // one typed in.
        EXPECT_EQ(txt(p->m_editPrezzoIvato->Get_Number()), txt(a.Get_PREZZO_PZ_EURO_IVATO()));
    }

    // The imposed price with a discount of 100 gives a price with VAT of 0.
    digita(p->m_editPrezzoImposto, "50");
    // The imposed price is taken as including VAT, so the price before VAT is derived from it: 50
    // / 1.22 = 40.98.
    EXPECT_EQ(txt(a.Get_PREZZO_PZ_EURO_IVATO()), "50.00");
    EXPECT_EQ(txt(a.Get_PREZZO_PZ_EURO()), "40.98");
    digita(p->m_editScontoImposto, "100");
    EXPECT_EQ(txt(a.Get_PREZZO_PZ_EURO_IVATO()), "0.00");
    EXPECT_EQ(txt(p->m_editPrezzo->Get_Number()), "0.00");

    // A list price set by another page, applied again as if typed.
    a.Set_PREZZO_ACQ_LISTINO_EURO(dec("300"));
    // These setters change only the article; the page learns of it through RiapplicaCostoListino.
    // The discounts of 10 and 5 typed at the start still apply: 300 x 0.855 = 256.50, and with the
    // 20% mark-up 256.50 x 1.20 = 307.80.
    a.Set_RICARICO(dec("20"));
    EXPECT_EQ(p->RiapplicaCostoListino(), 1);
    EXPECT_EQ(txt(a.Get_PREZZO_ACQ_PZ_EURO()), "256.50");
    EXPECT_EQ(txt(a.Get_PREZZO_PZ_EURO()), "307.80");
    EXPECT_EQ(txt(p->m_editCostoListino->Get_Number()), "300.00");
    EXPECT_EQ(txt(p->m_editPrezzo->Get_Number()), "307.80");
}

// Follows one page through a change of VAT rate and then through the questions CheckFields asks.
// The steps build on each other: the sale price of 0 checked at the end is left over from the
// discount of 101 typed earlier.
TEST_F(Prices, OfficialPaneVatRateAndChecks) {
    auto* p = page<CChildListinoUfficiale>(8169);
    CDomainArticolo& a = articolo();
    // The sale price in the mandatory colour, the other prices in the optional one.
    EXPECT_EQ(p->m_editPrezzo->palette().color(QPalette::Base), QColor(255, 255, 255));
    // The element type is spelled out because the fields have different classes, from which a
    // common list type could not be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{p->m_editCostoListino, p->m_editSconto[3], p->m_editMargine,
                                                      p->m_editScontoVendita[0], p->m_editPrezzoImposto})
        EXPECT_EQ(w->palette().color(QPalette::Base), QColor(193, 253, 157)) << w->objectName().toStdString();
    ASSERT_EQ(p->m_comboIva->currentText(), "22");
    EXPECT_EQ(a.Get_DESCRIZIONE_IVA(), "Ordinaria");
    EXPECT_TRUE(p->CheckFields());

    // A new rate keeps the price before VAT.
    const int ridotta = p->m_comboIva->QComboBox::findText(QStringLiteral("10"));
    // Qt emits activated only when the user picks an entry, not on setCurrentIndex. The test
    // therefore selects the index and emits the signal itself, and both steps are needed to
    // imitate a choice.
    p->m_comboIva->setCurrentIndex(ridotta);
    emit p->m_comboIva->activated(ridotta);
    EXPECT_EQ(a.Get_ID_IVA(), "10");
    EXPECT_EQ(txt(a.Get_ALIQUOTA_IVA()), "10.00");
    EXPECT_EQ(a.Get_DESCRIZIONE_IVA(), "Ridotta");
    EXPECT_EQ(txt(a.Get_PREZZO_PZ_EURO()), "150.00");
    // 150.00 x 1.10 = 165.00: the price with VAT is the one that moves, down from 183.00.
    EXPECT_EQ(txt(a.Get_PREZZO_PZ_EURO_IVATO()), "165.00");
    EXPECT_EQ(txt(p->m_editPrezzoIvato->Get_Number()), "165.00");

    // Without a rate the article cannot be saved, whatever the answer.
    p->m_comboIva->setCurrentIndex(0);
    emit p->m_comboIva->activated(0);
    EXPECT_TRUE(a.Get_ID_IVA().isEmpty());
    m_boxes.Clear();
    m_boxes.Answer(IDYES);
    EXPECT_FALSE(p->CheckFields());
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nPrima di salvare è necessario inserire l'aliquota I.V.A. "
                                  "associata all'articolo.");
    p->m_comboIva->hidePopup();
    p->m_comboIva->setCurrentIndex(ridotta);
    emit p->m_comboIva->activated(ridotta);

    // A discount outside 0..100 asks: No keeps the page open on it, Yes goes on.
    const QString vendita2 = "ATTENZIONE!\n\nLo sconto VENDITA 2 (-1,00%) non ha un valore compreso tra 0% e 100%.\n\n"
                             "Sicuri di voler continuare?";
    const QString acquisto4 = "ATTENZIONE!\n\nLo sconto ACQUISTO 4 (101,00%) non ha un valore compreso tra 0% e "
                              "100%.\n\nSicuri di voler continuare?";
    // No answer is queued after Clear, and the unanswered question counts as a refusal:
    // CheckFields returns false.
    digita(p->m_editScontoVendita[1], "-1");
    m_boxes.Clear();
    EXPECT_FALSE(p->CheckFields());
    EXPECT_EQ(m_boxes.LastText(), vendita2);
    // Two discounts are now out of range, sale 2 and purchase 4. The last message after a No is
    // the one about purchase 4, so purchase discounts are checked before sale discounts and the
    // first No ends the check.
    digita(p->m_editSconto[3], "101");
    m_boxes.Clear();
    m_boxes.Answer(IDNO);
    EXPECT_FALSE(p->CheckFields());
    EXPECT_EQ(m_boxes.LastText(), acquisto4);
    // The discount of 101 also made the net cost and the sale price 0: a third question.
    m_boxes.Clear();
    // One Yes for each question, in order: purchase discount 4, sale discount 2, sale price of 0.
    // The count of 3 proves that each Yes only moves on to the next check. The confirmed -1 stays
    // in the article unchanged.
    m_boxes.Answer(IDYES);
    m_boxes.Answer(IDYES);
    m_boxes.Answer(IDYES);
    EXPECT_TRUE(p->CheckFields());
    EXPECT_EQ(m_boxes.Count(), 3);
    EXPECT_EQ(txt(a.Get_SCONTO_VEND2()), "-1.00");

    // A sale price of 0 is saved only when confirmed.
    digita(p->m_editSconto[3], "0");
    digita(p->m_editScontoVendita[1], "0");
    const QString zero = "ATTENZIONE!\n\nIl prezzo di vendita è minore o uguale a 0.\nSicuri di voler salvare l'articolo?";
    m_boxes.Clear();
    EXPECT_FALSE(p->CheckFields());
    EXPECT_EQ(m_boxes.LastText(), zero);
    m_boxes.Answer(IDYES);
    EXPECT_TRUE(p->CheckFields());
}

// With two discounts in use, the fields of the third and fourth are read-only. Values already
// stored there, even out of range such as 150 and -5, raise no question and are neither cleared
// nor corrected.
TEST_F(Prices, TwoDiscountsInUseLeaveTheOthersAlone) {
    config("default/sconti/numero", "2");
    // Runs before page(), because creating the page loads the article and a later UPDATE would not
    // be seen.
    sql("UPDATE ARTICOLO SET SCONTO_3 = '7', SCONTO_VEND3 = '150', SCONTO_VEND4 = '-5' WHERE ID = 'P''01'");
    auto* p = page<CChildListinoUfficiale>(8169);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(p->m_editSconto[i]->isReadOnly(), i >= 2) << i;
        EXPECT_EQ(p->m_editScontoVendita[i]->isReadOnly(), i >= 2) << i;
    }
    m_boxes.Clear();
    EXPECT_TRUE(p->CheckFields());
    EXPECT_EQ(m_boxes.Count(), 0);
    EXPECT_EQ(txt(articolo().Get_SCONTO_3()), "7.00");
    EXPECT_EQ(txt(articolo().Get_SCONTO_VEND3()), "150.00");
    EXPECT_EQ(txt(articolo().Get_SCONTO_VEND4()), "-5.00");
}

// The page is opened with the default modify operation, so its read-only fields and disabled VAT
// button come from the page itself and not from a view-only mode.
TEST_F(Prices, SimplePaneShowsTheArticleReadOnly) {
    CDomainArticolo& a = articolo();
    a.Set_ALIQUOTA_IVA(dec("22"));
    auto* p = page<CChildListino>(8078);
    EXPECT_EQ(p->m_editCodiceIva->text(), "22");
    EXPECT_EQ(p->m_editDescrizioneIva->text(), "Ordinaria");
    EXPECT_EQ(txt(p->m_editPrezzo->Get_Number()), "150.00");
    EXPECT_EQ(txt(p->m_editPrezzoIvato->Get_Number()), "183.00");
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{p->m_editCodiceIva, p->m_editDescrizioneIva,
                                                          p->m_editAliquota, p->m_editPrezzo, p->m_editPrezzoIvato})
        EXPECT_TRUE(e->isReadOnly());
    EXPECT_FALSE(p->m_btnIva->isEnabled());
}

// ---------------------------------------------------------------------------------------
// The price lists

class PriceLists : public Prices {
protected:
    // Sets up one list of each type: 0 with prices by hand, 1 with a mark-up of 10 on the cost, 2
    // with a discount of 10 on the official price, 3 with a margin of 20. L3 and L4 have no price
    // for the article yet.
    void SetUp() override {
        Prices::SetUp();
        sql("INSERT INTO LISTINO (ID, DESCRIZIONE, TIPO_LISTINO) VALUES ('L1', 'Manuale', 0)");
        sql("INSERT INTO LISTINO (ID, DESCRIZIONE, TIPO_LISTINO, RICARICO) VALUES ('L2', 'Ricarico', 1, '10')");
        sql("INSERT INTO LISTINO (ID, DESCRIZIONE, TIPO_LISTINO, SCONTO1) VALUES ('L3', 'Sconti', 2, '10')");
        sql("INSERT INTO LISTINO (ID, DESCRIZIONE, TIPO_LISTINO, MARGINE) VALUES ('L4', 'Margine', 3, '20')");
        sql("INSERT INTO LISTINO_ARTICOLO (ID_LISTINO, ID_ARTICOLO, PREZZO, PREZZO_IVATO) "
            "VALUES ('L1', 'P''01', '120', '146.4')");
        // The stored 99 deliberately differs from the 110 that the list's mark-up gives, so a test
        // can tell a loaded price from a recalculated one.
        sql("INSERT INTO LISTINO_ARTICOLO (ID_LISTINO, ID_ARTICOLO, PREZZO, PREZZO_IVATO) "
            "VALUES ('L2', 'P''01', '99', '120.78')");
        // A second article in the same list, to show that saving P'01 leaves the rows of other
        // articles alone.
        sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE) VALUES ('ALTRO', 'Altro')");
        sql("INSERT INTO LISTINO_ARTICOLO (ID_LISTINO, ID_ARTICOLO, PREZZO, PREZZO_IVATO) "
            "VALUES ('L2', 'ALTRO', '5', '6.1')");
    }
    // Joins a row's cells into one text: list, description, price, with VAT, margin, mark-up,
    // level. A list without a price for the article shows as a run of empty cells, as in
    // "L3|Sconti|||||0".
    static QString riga(CChildListini* p, int row) {
        QStringList cells;
        for (int c = 0; c <= CChildListini::eColLivelloDistinta; ++c)
            cells << p->m_List->GetItemText(row, c);
        return cells.join('|');
    }
    // Reads the saved rows of P'01 back from the database, not from the page. A row inserted by
    // the set-up keeps its text, such as 120, until a save writes it again as 120.00.
    QStringList salvati() {
        return rows("SELECT ID_LISTINO, PREZZO, PREZZO_IVATO FROM LISTINO_ARTICOLO WHERE ID_ARTICOLO = 'P''01' "
                    "ORDER BY ID_LISTINO");
    }
    QStringList tipi() { return rows("SELECT ID, TIPO_LISTINO FROM LISTINO ORDER BY ID"); }
};

// Lists without a price for the article still get a row. Margin and mark-up are worked out against
// the cost of 100: at 120 they are 20/120 = 16.667 and 20.000, and at 99, below cost, both turn
// negative.
TEST_F(PriceLists, LoadShowsEveryListWithTheArticlesPrices) {
    auto* p = page<CChildListini>(8077);
    ASSERT_EQ(p->m_List->GetItemCount(), 4);
    EXPECT_EQ(riga(p, 0), "L1|Manuale|120.00|146.40|16.667|20.000|0");
    EXPECT_EQ(riga(p, 1), "L2|Ricarico|99.00|120.78|-1.010|-1.000|0");
    EXPECT_EQ(riga(p, 2), "L3|Sconti|||||0");
    EXPECT_EQ(p->m_List->GetItemBkColor(0, 0), CLR_NONE);
    EXPECT_EQ(p->m_List->GetItemBkColor(1, 0), RGB(255, 217, 217));
    // The list's type is kept as item data beside the visible text; 1 is the type given to L2 in
    // the set-up.
    EXPECT_EQ(p->m_List->GetItemData(1, CChildListini::kColTipo), 1u);
}

TEST_F(PriceLists, RecalculationOfTheAutomaticLists) {
    auto* p = page<CChildListini>(8077);
    // Each automatic type has its own formula: L2 is 100 x 1.10 = 110, L3 is the official 150 x
    // 0.90 = 135, L4 is 100 / (1 - 0.20) = 125. L1 is manual and keeps its 120.
    p->m_btnRicalcolaListini->click();
    EXPECT_EQ(riga(p, 0), "L1|Manuale|120.00|146.40|16.667|20.000|0");
    EXPECT_EQ(riga(p, 1), "L2|Ricarico|110.00|134.20|9.091|10.000|0");
    EXPECT_EQ(riga(p, 2), "L3|Sconti|135.00|164.70|25.926|35.000|0");
    EXPECT_EQ(riga(p, 3), "L4|Margine|125.00|152.50|20.000|25.000|0");
    // Saving computes them again and writes every row with both prices.
    EXPECT_TRUE(p->OnEventUpdate());
    EXPECT_EQ(salvati(), QStringList({"L1|120.00|146.40", "L2|110.00|134.20", "L3|135.00|164.70", "L4|125.00|152.50"}));
    EXPECT_EQ(rows("SELECT PREZZO FROM LISTINO_ARTICOLO WHERE ID_ARTICOLO = 'ALTRO'"), QStringList{"5"});
}

TEST_F(PriceLists, ChangingARowAndTheAutomaticWarning) {
    auto* p = page<CChildListini>(8077);
    // The spy is connected before the first click, because the request is emitted while the click
    // is being handled.
    QSignalSpy richieste(p, &CChildListini::richiestaSceltaIva);

    // Without a VAT rate: the message, and the host asked for the rate.
    articolo().Ref_DESCRIZIONE_IVA().clear();
    m_boxes.Clear();
    p->m_btnModifica->click();
    EXPECT_EQ(m_boxes.LastText(), "Selezionare prima l'aliquota IVA dell'articolo");
    EXPECT_EQ(richieste.count(), 1);
    articolo().Ref_DESCRIZIONE_IVA() = "Ordinaria";

    // Without a selection.
    m_boxes.Clear();
    p->m_btnModifica->click();
    EXPECT_EQ(m_boxes.LastText(), "Selezionare prima un listino della lista.");

    // An automatic list, No: untouched.
    p->m_List->SelectItem(1, true);
    m_boxes.Clear();
    m_boxes.Answer(IDNO);
    p->m_btnModifica->click();
    EXPECT_TRUE(m_boxes.LastText().contains("generato in modo AUTOMATICO"));
    EXPECT_EQ(p->m_List->GetItemData(1, CChildListini::kColTipo), 1u);
    EXPECT_EQ(riga(p, 1), "L2|Ricarico|99.00|120.78|-1.010|-1.000|0");

    // Yes: the form, a new price; the list turns manual for every article at the save.
    m_boxes.Answer(IDYES);
    // The handler is registered before the click because the form is modal: the click returns only
    // once the form has closed, so the typing and the OK have to happen from inside it.
    whenShown<CDlgArticoloListino>([](CDlgArticoloListino* form) {
        digita(form->m_editPrezzo, "130");
        click(form, IDOK);
    });
    p->m_btnModifica->click();
    // The typed 130 gives 130 x 1.22 = 158.60, a margin of 30/130 = 23.077 and a mark-up of
    // 30.000. The row is also flagged as modified.
    EXPECT_EQ(riga(p, 1), "L2|Ricarico|130.00|158.60|23.077|30.000|0");
    EXPECT_EQ(p->m_List->GetItemData(1, CChildListini::kColModificato), 1u);
    // Removing a row's prices takes the article out of the list.
    p->m_List->UnselectAllItems();
    p->m_List->SelectItem(0, true);
    p->m_btnElimina->click();
    EXPECT_EQ(riga(p, 0), "L1|Manuale|||||0");
    EXPECT_TRUE(p->OnEventUpdate());
    // L1 is gone because its prices were emptied. L2 keeps the typed 130 and is not recalculated
    // to 110, since it now counts as manual. L3 and L4, still automatic, are calculated by the
    // save although the recalculation button was never pressed.
    EXPECT_EQ(salvati(), QStringList({"L2|130.00|158.60", "L3|135.00|164.70", "L4|125.00|152.50"}));
    // L2 goes from type 1 to 0 in LISTINO itself, so the change concerns the whole list and not
    // just this article. The types of the other lists stay as they were.
    EXPECT_EQ(tipi(), QStringList({"L1|0", "L2|0", "L3|2", "L4|3"}));
}

TEST_F(PriceLists, ListsAddedAndRemovedInTheirManagement) {
    auto* p = page<CChildListini>(8077);
    // Changes the lists while their management dialog is open and then closes it with reject. The
    // page must reload even so, because lists may have been edited before the dialog was
    // cancelled. L0 comes first as the rows are ordered by code.
    whenShown<CDlgListaListino>([this](CDlgListaListino* lista) {
        sql("INSERT INTO LISTINO (ID, DESCRIZIONE, TIPO_LISTINO) VALUES ('L0', 'Nuovo', 0)");
        sql("DELETE FROM LISTINO WHERE ID = 'L4'");
        lista->reject();
    });
    p->m_btnGestioneListini->click();
    ASSERT_EQ(p->m_List->GetItemCount(), 4);
    EXPECT_EQ(riga(p, 0), "L0|Nuovo|||||0");
    EXPECT_EQ(riga(p, 1), "L1|Manuale|120.00|146.40|16.667|20.000|0");
    EXPECT_EQ(riga(p, 3), "L3|Sconti|||||0");
}

TEST_F(PriceLists, WhatTheSaveWritesAndWhatItKeeps) {
    // A row whose price with VAT is empty is not written.
    auto* p = page<CChildListini>(8077);
    // L1 has a stored row from the set-up. After the save it is gone, so an empty price with VAT
    // removes the old row instead of leaving it in place.
    p->m_List->SetItemText(0, CChildListini::eColPrezzoIvato, QString());
    EXPECT_TRUE(p->OnEventUpdate());
    EXPECT_FALSE(salvati().join(' ').contains("L1"));

    // A failing insert leaves the rows as they were and answers false.
    const QStringList prima = salvati();
    p->m_List->SetItemText(0, CChildListini::eColPrezzoIvato, "146.40");
    // The decimal comma makes the database reject the insert for L1. The rows read back afterwards
    // equal those of the previous save, so a failed save must undo all its work and not only the
    // row that failed.
    p->m_List->SetItemText(0, CChildListini::eColPrezzo, "10,5");
    m_boxes.Clear();
    EXPECT_FALSE(p->OnEventUpdate());
    EXPECT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(salvati(), prima);

    // Without multiple lists the buttons are off and nothing is written.
    config("default/articolo/listinimultipli", "0");
    // The table is emptied so that any row the save might write would show up. A second page is
    // created because the new setting has to be in place before the page exists.
    sql("DELETE FROM LISTINO_ARTICOLO");
    auto* spento = page<CChildListini>(8077);
    EXPECT_FALSE(spento->m_btnModifica->isEnabled());
    EXPECT_FALSE(spento->m_btnElimina->isEnabled());
    spento->m_btnRicalcolaListini->click();
    EXPECT_TRUE(spento->OnEventUpdate());
    EXPECT_TRUE(salvati().isEmpty());
}

TEST_F(PriceLists, TheFormRecomputesFromTheTypedField) {
    // One row of the table for the form: the cost and official price given to it, the field typed
    // in and the five values then shown. A null edit means that nothing is typed and the values
    // are those calculated on opening.
    struct Case {
        const char* what;
        const char* cost;
        const char* official;
        std::function<CDecimalNumEdit*(CDlgArticoloListino*)> edit;
        const char* typed;
        const char* expected; // mark-up | margin | price | with VAT | discount
    };
    // Every case starts from a sale price of 120. A margin of 50 gives 100 / 0.50 = 200, which is
    // above the official 150, so the discount is negative: (150 - 200) / 150 = -33.33. With a cost
    // or an official price of 0 there is nothing to divide by, and the expected values are fixed
    // ones.
    const Case cases[] = {
        {"loaded", "100", "150", nullptr, "", "20.000|16.667|120.00|146.40|20.00"},
        {"mark-up", "100", "150", [](auto* f) { return f->m_editRicarico; }, "50", "50.000|33.333|150.00|183.00|0.00"},
        {"margin", "100", "150", [](auto* f) { return f->m_editMargine; }, "50", "100.000|50.000|200.00|244.00|-33.33"},
        {"price", "100", "150", [](auto* f) { return f->m_editPrezzo; }, "135", "35.000|25.926|135.00|164.70|10.00"},
        {"with VAT", "100", "150", [](auto* f) { return f->m_editPrezzoIvato; }, "183", "50.000|33.333|150.00|183.00|0.00"},
        {"discount", "100", "150", [](auto* f) { return f->m_editSconto; }, "10", "35.000|25.926|135.00|164.70|10.00"},
        {"cost 0", "0", "150", [](auto* f) { return f->m_editPrezzo; }, "135", "0.000|100.000|135.00|164.70|10.00"},
        {"official 0", "100", "0", [](auto* f) { return f->m_editPrezzo; }, "135", "35.000|25.926|135.00|164.70|0.00"},
    };
    m_host.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new form for each case, so unlike the table for the official prices these cases do not
        // depend on their order.
        CDlgArticoloListino form(&m_host, &db());
        form.SetOperation(eOperationModify);
        form.SetIDIva("22");
        form.SetPrezzoAcquisto(dec(c.cost));
        form.SetPrezzoUfficiale(dec(c.official));
        form.SetPrezzoVendita(dec("120"));
        QString shown;
        bool costoChiuso = false;
        bool scontoChiuso = false;
        // Registered before DoModal and run while the form is open. Capturing the locals by
        // reference works because DoModal returns within the same pass of the loop, while they
        // still exist.
        whenShown<CDlgArticoloListino>([&](CDlgArticoloListino* f) {
            if (c.edit)
                digita(c.edit(f), c.typed);
            // With a cost of 0 mark-up and margin cannot be typed, and with an official price of 0
            // neither can the discount: each is a percentage relating the price to that amount.
            costoChiuso = f->m_editRicarico->isReadOnly() && f->m_editMargine->isReadOnly();
            scontoChiuso = f->m_editSconto->isReadOnly();
            shown = QStringList{txt(f->m_editRicarico->Get_Number()), txt(f->m_editMargine->Get_Number()),
                                txt(f->m_editPrezzo->Get_Number()), txt(f->m_editPrezzoIvato->Get_Number()),
                                txt(f->m_editSconto->Get_Number())}
                        .join('|');
            click(f, IDOK);
        });
        ASSERT_EQ(form.DoModal(), IDOK);
        EXPECT_EQ(shown.toStdString(), std::string(c.expected));
        EXPECT_EQ(costoChiuso, std::string(c.cost) == "0");
        EXPECT_EQ(scontoChiuso, std::string(c.official) == "0");
        // Index 3 is the price with VAT in the joined text. The getter must return after OK what
        // the form showed before it closed.
        EXPECT_EQ(txt(form.GetPrezzoVenditaIvato()), shown.split('|').at(3));
    }
}

// ---------------------------------------------------------------------------------------
// Re-pricing a document

class Repricing : public Prices {
protected:
    // Gives P'01 a list cost of 80 and a sale price of 10, replacing the values of the base
    // set-up, which must therefore run first. The price list holds only Q2, so P'01 shows what
    // happens to an article the list does not contain.
    void SetUp() override {
        Prices::SetUp();
        sql("UPDATE ARTICOLO SET PREZZO_ACQ_LISTINO_EURO = '80.00', PREZZO_PZ_EURO = '10.00' WHERE ID = 'P''01'");
        sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_IVA, PREZZO_ACQ_LISTINO_EURO, PREZZO_PZ_EURO) "
            "VALUES ('Q2', 'Quaderno', '10', '3.333', '4.50')");
        sql("INSERT INTO LISTINO (ID, DESCRIZIONE, TIPO_LISTINO) VALUES ('L''1', 'Manuale', 0)");
        sql("INSERT INTO LISTINO_ARTICOLO (ID_LISTINO, ID_ARTICOLO, PREZZO, PREZZO_IVATO) "
            "VALUES ('L''1', 'Q2', '4', '4.44')");
    }
    // Builds a line with a price of 1, a value that no article or list has here. A line that still
    // reads 1.00|1.22 afterwards was left alone. Quantity 3 and discount 5 are there to show that
    // re-pricing keeps them.
    CDomainVoceDocumentoMagazzino voce(const char* tipo, const char* articolo, const char* iva) {
        CDomainVoceDocumentoMagazzino v(&db());
        v.Set_TIPO(QString::fromLatin1(tipo));
        v.Set_ID_ARTICOLO(QString::fromLatin1(articolo));
        v.Set_ID_IVA(QString::fromLatin1(iva), true);
        v.Set_QUANTITA(dec("3"));
        v.Set_SCONTO1(dec("5"));
        v.Set_PREZZO_PZ(dec("1"), true);
        return v;
    }
    // unit price | with VAT | quantity | discount of each line
    static QStringList righe(const CDomainDocumento& d) {
        QStringList out;
        for (int i = 0; i < d.Get_DETTAGLIO()->GetSize(); ++i) {
            const CDomainVoceDocumento* v = d.Get_DETTAGLIO()->GetAt(i);
            out << QStringList{txt(v->Get_PREZZO_PZ()), txt(v->Get_PREZZO_PZ_IVATO()), txt(v->Get_QUANTITA()),
                               txt(v->Get_SCONTO1())}
                       .join('|');
        }
        return out;
    }
};

TEST_F(Repricing, LinesTakeTheCurrentPrices) {
    const struct {
        const char* what;
        // The sign selects the price: 1 takes the article's sale price, -1 its purchase list
        // price.
        long listino; // F_LISTINO of the causal
        const char* idListino;
        QStringList expected;
    } cases[] = {
        {"sale",
         1,
         "",
         {"10.00|12.20|3.000|5.00", "4.50|4.95|3.000|5.00", "1.00|1.22|3.000|5.00", "1.00|1.22|3.000|5.00"}},
        {"purchase",
         -1,
         "",
         {"80.00|97.60|3.000|5.00", "3.33|3.66|3.000|5.00", "1.00|1.22|3.000|5.00", "1.00|1.22|3.000|5.00"}},
        {"price list",
         1,
         "L'1",
         {"10.00|12.20|3.000|5.00", "4.00|4.44|3.000|5.00", "1.00|1.22|3.000|5.00", "1.00|1.22|3.000|5.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CDomainDocumentoMagazzino documento(&db());
        CDomainCausaleMagazzino causale(&db());
        causale.Set_F_LISTINO(c.listino);
        documento.Set_CAUSALE(causale);
        // Two lines that get a new price and two that must not: SPARITO is an article code with no
        // row in the database, and the line of type R is skipped although its code exists. Neither
        // makes Run fail.
        for (const auto& v : {voce("A", "P'01", "22"), voce("A", "Q2", "10"), voce("A", "SPARITO", "22"),
                              voce("R", "P'01", "22")})
            documento.Fwd_DETTAGLIO_Add(&v);
        CProcessRicalcolaPrezziDocumento process(&m_host, &db(), &documento);
        process.SetIdListino(QString::fromLatin1(c.idListino));
        EXPECT_TRUE(process.Run());
        EXPECT_EQ(righe(documento), c.expected);
    }

    // Without article lines nothing changes.
    CDomainDocumentoMagazzino vuoto(&db());
    // A document with nothing to re-price is a success: Run returns true and the line keeps its
    // price.
    const auto riferimento = voce("R", "", "22");
    vuoto.Fwd_DETTAGLIO_Add(&riferimento);
    CProcessRicalcolaPrezziDocumento process(&m_host, &db(), &vuoto);
    EXPECT_TRUE(process.Run());
    EXPECT_EQ(righe(vuoto), QStringList{"1.00|1.22|3.000|5.00"});
}

// ---------------------------------------------------------------------------------------
// The stored prices

TEST_F(Prices, PricesAreNumberTexts) {
    sql("INSERT INTO LISTINO (ID, DESCRIZIONE, TIPO_LISTINO) VALUES ('L1', 'Manuale', 0)");
    // The rule is enforced by the database, so it holds for whatever code writes the prices.
    // Refused are a decimal comma, letters, and a number with thousands separators, in both the
    // price-list table and the article.
    for (const char* statement :
         {"INSERT INTO LISTINO_ARTICOLO (ID_LISTINO, ID_ARTICOLO, PREZZO, PREZZO_IVATO) VALUES ('L1', 'X', '10,5', '1')",
          "INSERT INTO LISTINO_ARTICOLO (ID_LISTINO, ID_ARTICOLO, PREZZO, PREZZO_IVATO) VALUES ('L1', 'X', '1', 'a')",
          "UPDATE ARTICOLO SET SCONTO_VEND1 = '10,5' WHERE ID = 'P''01'",
          "UPDATE ARTICOLO SET PREZZO_PZ_EURO_IVATO = '1.234,50' WHERE ID = 'P''01'"}) {
        try {
            sql(statement);
            // Reached only if the database accepted the text. The failure is recorded without
            // ending the test, so the remaining statements are still tried.
            ADD_FAILURE() << statement;
        } catch (const CDBException& e) {
            EXPECT_TRUE(e.m_strError.contains("E_TESTO_NUMERO") || e.m_strError.contains("numero"))
                << e.m_strError.toStdString();
        }
    }
    // The accepted form: a decimal point, and an empty text for a price that is not there. An
    // exception here would fail the test.
    sql("INSERT INTO LISTINO_ARTICOLO (ID_LISTINO, ID_ARTICOLO, PREZZO, PREZZO_IVATO) VALUES ('L1', 'X', '10.5', '')");
}

// A database error while the automatic prices are computed again: the button ends silently,
// the save stops with the error shown and writes nothing.
TEST_F(PriceLists, ARecalculationErrorStopsTheSave) {
    auto* p = page<CChildListini>(8077);
    const QStringList prima = salvati();
    db().DropKeptReads();
    // Renaming the column makes a query that names MARGINE fail. The page has already loaded its
    // rows, so the error first appears when the automatic prices are calculated again.
    sql("ALTER TABLE LISTINO ALTER COLUMN MARGINE TO MARGINE_ALTRO");
    m_boxes.Clear();
    p->m_btnRicalcolaListini->click();
    EXPECT_EQ(m_boxes.Count(), 0);
    // L2 still shows 99.00 and not 110.00: the error leaves the row as loaded.
    EXPECT_EQ(riga(p, 1), "L2|Ricarico|99.00|120.78|-1.010|-1.000|0");
    EXPECT_FALSE(p->OnEventUpdate());
    EXPECT_EQ(m_boxes.Count(), 1);
    // The save recalculates before it writes, so the error stops it while the stored rows are
    // still the original ones.
    EXPECT_EQ(salvati(), prima);
}

} // namespace prices_test
