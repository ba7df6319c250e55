// The invoicing line editor run as a cart runs it: setters, operation, DoModal driven here.
#include "DocumentPanesFixture.h"
#include "LineEditorTestHelpers.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDecimalPercentageEdit.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CExtComboBox.h"
#include "data/core/CDomainAzienda.h"
#include "platform/testing/HangLimit.h"
#include "data/warehouse/CDomainCausaleMagazzino.h"
#include "warehouse/articles/IDlgListaArticoli.h"
#include "warehouse/documents/CCarrelliDocumento.h"
#include "warehouse/documents/CChildDlgCarrello.h"
#include "warehouse/documents/CDlgVoceDocumentoFatturazione.h"
#include "warehouse/documents/CEditoriVoceDocumento.h"
#include "warehouse/documents/CProcessMagazzino.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace invoicing_line_editor_test {

using namespace document_panes_test;
using namespace line_editor_test_helpers;
using Editor = CDlgVoceDocumentoFatturazione;

// The four causal ids are the tests' own; SetUp() stores a row for each with the flags that make
// it behave as described. A test needing another kind adds its own id, as 805 does for a
// supplier's document.
constexpr long kVendita = 801;     // a sale that unloads value to a customer
constexpr long kOrdine = 802;      // a customer order
constexpr long kFattura = 803;     // a plain invoice, sale prices
// Stored with the same flag as kFattura. The test that uses it also switches on
// default/documento/proponiultimoprezzovendita, so the id alone does not bring the last price.
constexpr long kUltimoPrezzo = 804; // sale prices, last price proposed

// The editor counting the look-ups it runs.
class ContaRicerche : public Editor {
public:
    using Editor::Editor;
    // Counts on entry and then runs the real look-up, so the line is still filled as usual. As the
    // method is virtual, a look-up started from inside the editor is counted too, which is how a
    // double look-up after one action would show.
    void ChangeVocedocCodiceArticolo(bool forza, bool ean, bool fascia) override {
        ++ricerche;
        Editor::ChangeVocedocCodiceArticolo(forza, ean, fascia);
    }
    // Public so that a test can read it while the editor is open, and set it back to 0 once the
    // look-ups made on opening are over.
    int ricerche = 0;
};

// The article list a later window brings: it answers with the code it was given.
class ListaArticoliProva : public IDlgListaArticoli {
public:
    ListaArticoliProva(QWidget* parent, CDatabase* database, QString codice)
        : IDlgListaArticoli(0, parent, database) {
        // The answer is in place before the list is run, because DoModal() below does no
        // selecting: the editor finds the code as if the user had picked it.
        m_strID = std::move(codice);
    }
    // Confirms at once without showing a window, so no second modal loop starts and the test needs
    // nothing to close the list.
    int DoModal() override { return IDOK; }
};

// Gives the tests a stocked database and the steps of a cart. editor() builds an editor through
// the setters, run() arms an action for the moment the window shows and then blocks in DoModal(),
// and riga() reads back the line the editor ended with. Settings, causals and m_azienda have to be
// changed before editor() is called, and the action given to run() has to end the window. What the
// action reads from the controls goes into locals of the test, checked once DoModal() has
// returned.
class InvoicingLineEditor : public DocumentPanesFixture {
protected:
    // The base comes first because the statements below need its database. LineEditorMenus adds
    // its lists and bands on top of this in the same way.
    void SetUp() override {
        DocumentPanesFixture::SetUp();
        sql("INSERT INTO TIPO_VOCE_DOCUMENTO (ID, DESCRIZIONE, F_ATTIVA) VALUES ('B', 'Libera', 1)");
        // UPDATE OR INSERT overwrites a unit already there, so the description is the one given
        // here whether or not the table starts with that unit.
        sql("UPDATE OR INSERT INTO UNITA_MISURA (ID, DESCRIZIONE) VALUES ('PZ', 'Pezzi')");
        sql("UPDATE OR INSERT INTO UNITA_MISURA (ID, DESCRIZIONE) VALUES ('CF', 'Confezione')");
        sql("UPDATE OR INSERT INTO UNITA_MISURA (ID, DESCRIZIONE) VALUES ('XX', 'Rotta')");
        // The numbers are tied to each other and read back by many tests: 10 plus 22% VAT is 12.2,
        // and discounts 10 and 5 leave 0.9 x 0.95 = 0.855 of the price. The purchase price 6
        // differs from the sale price so that a mix-up shows.
        sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE, PREZZO_PZ_EURO, PREZZO_PZ_EURO_IVATO, ID_IVA, UM, "
            "SCONTO_VEND1, SCONTO_VEND2, CODICE_EAN, PREZZO_ACQ_PZ_EURO, PEZZI_X_CONFEZIONE) VALUES ('A1', "
            "'Pasta', '10', '12.2', '22', 'PZ', '10', '5', '8001234567890', '6', '1')");
        // The code is B'2, the doubled quote being SQL's way to write one. An article with a quote
        // in its key makes a look-up that builds its SQL without escaping fail here. Its price is
        // 1, or 1.1 with VAT at 10%.
        sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE, PREZZO_PZ_EURO, PREZZO_PZ_EURO_IVATO, ID_IVA, UM) VALUES "
            "('B''2', 'Riso', '1', '1.1', '10', 'PZ')");
        // One CF holds 12 PZ, so 24 PZ at 1 become 2 CF at 12 and the amount stays 24.
        sql("INSERT INTO ARTICOLO_UM_ALTERNATIVA (ID_ARTICOLO, ID_UNITA_MISURA, COEFFICIENTE) VALUES ('B''2', "
            "'CF', '12')");
        // A coefficient of 0 can neither divide a quantity nor multiply a price; the units test
        // expects the editor to count it as 1.
        sql("INSERT INTO ARTICOLO_UM_ALTERNATIVA (ID_ARTICOLO, ID_UNITA_MISURA, COEFFICIENTE) VALUES ('B''2', "
            "'XX', '0')");
        sql("INSERT INTO CODICE_ALTERNATIVO_ARTICOLO (ID_ARTICOLO, CODICE, TIPO) VALUES ('A1', 'ALT1', 0)");
        // The helper gets the fixture's setting() as a callback. A test that needs another value
        // writes it later, before it builds its editor.
        line_editor_test_helpers::impostazioniEditore(
            [this](const char* key, const char* value) { setting(key, value); });
        // Column names and values pair up by position: here F_VALORE is -1, F_CLIENTE 1 and
        // F_LISTINO 1. Keep both lists the same length and in the same order.
        causal(kVendita, "F_VALORE, F_CLIENTE, F_LISTINO", "-1, 1, 1");
        causal(kOrdine, "F_ORDINE_DA_CLIENTE, F_LISTINO", "1, 1");
        causal(kFattura, "F_LISTINO", "1");
        causal(kUltimoPrezzo, "F_LISTINO", "1");
        // The partner starts with no price list and no discount band; the menu tests set them when
        // they need them. Id 5 has no AZIENDA row here, LineEditorMenus::SetUp() stores one.
        m_azienda.Set_ID(5);
        m_azienda.Set_RAGIONESOCIALE("Rossi S.p.A.");
    }
    // Reads the causal from its row, so the editor sees the flags stored by causal(). A missing id
    // fails the test without stopping it, and the caller still gets an object with nothing but its
    // id set.
    CDomainCausaleMagazzino causale(long id) {
        CDomainCausaleMagazzino c(&db());
        c.Set_ID(id);
        EXPECT_TRUE(c.DB_Load());
        return c;
    }
    // A new editor set up as the cart sets it up.
    template <class T = Editor>
    std::unique_ptr<T> editor(EDorvoWindowOperation op, long causal = kFattura, const QString& codice = {}) {
        auto e = std::make_unique<T>(&m_host, &db());
        e->SetIdModulo(6);
        e->SetIdSocieta(1);
        e->SetOperation(op);
        const CDomainCausaleMagazzino c = causale(causal);
        e->SetCausale(&c);
        // An empty code, the default, opens a line with no article; a code such as A1 makes the
        // editor look the article up before it shows.
        e->SetCodice(codice);
        // The editor receives the address of the fixture's member, which outlives the editors a
        // test creates in its body.
        e->SetAzienda(&m_azienda);
        return e;
    }
    // Runs the editor modally; `act` ends it (OK or close).
    template <class T> int run(T& e, std::function<void(Editor*)> act) {
        // Armed before DoModal(), which does not return until the window ends: an action set up
        // afterwards would never get its turn.
        whenShown<Editor>(act);
        return e.DoModal();
    }
    // Ends the window with done(), not through the OK button, so the checks made on OK do not run
    // and an incomplete line can be left behind.
    static void chiudi(Editor* f) { f->done(IDCANCEL); }
    // The line the editor ends with.
    CDomainVoceDocumentoMagazzino riga(Editor& e) {
        // To be called after run(): the lines are asked of the editor, which outlives its window.
        // One line is expected, since this editor edits a single line.
        CDomainDettaglioDocumentoMagazzino righe(&db());
        e.GetRighe(righe);
        EXPECT_EQ(righe.GetSize(), 1);
        CDomainVoceDocumentoMagazzino v(&db());
        // The expectation above does not stop the test, so the first element is read only when
        // there is one; otherwise a blank line goes back and the caller's own comparison fails
        // without a crash.
        if (righe.GetSize() == 1)
            v = *righe.GetAt(0);
        return v;
    }
    // An article line sold at its price with VAT.
    CDomainVoceDocumentoMagazzino rigaIvaInclusa(const char* quantita, const char* prezzoIvato,
                                                 const char* iva) {
        CDomainVoceDocumentoMagazzino v(&db());
        v.Set_ID_ARTICOLO("A1");
        v.Set_DESCRIZIONE("Riga");
        v.Set_TIPO("A");
        v.Set_UM("PZ");
        v.Set_ID_IVA(iva, true);
        // Just the price with VAT is handed over. The tests rely on it as the exact figure, since
        // at 10% a price of 8.00 has no exact two-decimal price without VAT.
        v.Set_PREZZO_PZ_IVATO(dec(prezzoIvato), true);
        v.Set_QUANTITA(dec(quantita));
        // This is the flag the tests see as 2 in SCONTA_IVA. It marks the price with VAT as the
        // one that rules the totals.
        v.Set_SCONTA_IVA(CDomainVoceDocumento::kPrezzoIvaInclusa);
        return v;
    }

    // GoogleTest builds a new fixture for each test, so a list or band set on this partner never
    // reaches the next test.
    CDomainAzienda m_azienda{&db()};
};

// ---------------------------------------------------------------------------------------
// Controls

TEST_F(InvoicingLineEditor, WhichControlsOpenFollowsLineTypeLockSettingsAndOperation) {
    // A bare article, with no price, VAT code or unit, for the line loaded in the modify and view
    // cases.
    sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE) VALUES ('Z', 'Zeta')");
    // Open controls, in order: code, code "...", EAN, description, unit, unit "...", quantity,
    // fulfilled, to fulfil, price, VAT, VAT "...", price with VAT, pieces per package, gift
    // type, discount 1, discount 3, commission, band "...", price list "...", line type.
    const struct Case {
        const char* what;
        const char* tipo;
        int lock;
        const char* modificaprezzo;
        const char* listini;
        const char* fasce;
        EDorvoWindowOperation op;
        // One digit for each of the 21 controls, 1 for open. In "A insert", 1110 opens code, its
        // button and the EAN but closes the description, which comes from the article. "A fixed
        // prices" differs at positions 10, 11 and 13: price, VAT and price with VAT close, while
        // the VAT button stays open. "B insert" has the same fixed prices and still opens them, as
        // a free line has no article to take them from.
        const char* open;
    } cases[] = {
        {"A insert", "A", 0, "1", "0", "0", eOperationInsert, "111011100111101101001"},
        {"A locked code", "A", 1, "1", "0", "0", eOperationInsert, "000011100111101101000"},
        {"A fixed prices", "A", 0, "0", "0", "0", eOperationInsert, "111011100001001101001"},
        {"A lists and bands", "A", 0, "1", "1", "1", eOperationInsert, "111011100111101101111"},
        {"A bands by category", "A", 0, "1", "0", "2", eOperationInsert, "111011100111101101101"},
        {"A modify", "A", 0, "1", "1", "1", eOperationModify, "111011100111101101110"},
        {"A view", "A", 0, "1", "1", "1", eOperationView, "000000000000000000000"},
        {"B insert", "B", 0, "0", "1", "1", eOperationInsert, "000111111111111101001"},
        {"R insert", "R", 0, "1", "1", "1", eOperationInsert, "000100000000000000001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The settings are written again for each case before its editor is built, so nothing
        // remains from the case before.
        setting("default/documento/tipovoce", c.tipo);
        setting("default/articolo/modificaprezzo", c.modificaprezzo);
        setting("default/articolo/listinimultipli", c.listini);
        setting("magazzino/fascesconto", c.fasce);
        // With two discounts in use the third stays closed, which is why position 17 is 0 in all
        // the rows.
        setting("default/sconti/numero", "2");
        auto e = editor(c.op);
        if (c.lock)
            e->LockSelezCodArticolo(1);
        // An insert takes its line type from the setting above; a modify or view gets it from a
        // loaded line, which therefore has to carry the same type.
        if (c.op != eOperationInsert) {
            CDomainVoceDocumentoMagazzino v = line("Z", "1", "5");
            v.Set_TIPO(c.tipo);
            e->FromDomainToDialog(&v);
        }
        QString open;
        run(*e, [&](Editor* f) {
            // A text field counts as open when it is not read-only, because it can be enabled and
            // still refuse typing. Combo boxes and buttons have no such state, so for them being
            // enabled decides.
            auto apre = [](QWidget* w) {
                if (auto* edit = qobject_cast<QLineEdit*>(w))
                    return !edit->isReadOnly();
                return w->isEnabled();
            };
            // The order of this list is the order of the digits in the expected strings. A control
            // added or moved here shifts the positions in all the cases.
            for (QWidget* w : std::initializer_list<QWidget*>{
                     f->m_editCodiceArticolo, f->m_btnSelezCodArticolo, f->m_editCodiceEan, f->m_editDescrizione,
                     f->m_cmbUm, f->m_btnSelezUm, f->m_editQuantita, f->m_editQuantitaEvasa,
                     f->m_editQuantitaDaEvadere, f->m_editPrezzo, f->m_cmbIva, f->m_btnIvaSeleziona,
                     f->m_editPrezzoIvato, f->m_editPzXConf, f->m_cmbScontaIva, f->m_editSconto[0],
                     f->m_editSconto[2], f->m_editProvvigione, f->m_btnFasciaSconto, f->m_btnListino,
                     f->m_cmbTipoRiga})
                open += apre(w) ? u'1' : u'0';
            chiudi(f);
        });
        EXPECT_EQ(open.toStdString(), c.open);
    }
}

// The partner's row names a supplier on a supplier's document.
TEST_F(InvoicingLineEditor, ThePartnerRowSaysCustomerOrSupplierByTheCausal) {
    // The flags mark the document as a supplier's. The plain invoice in the cases below names
    // neither kind of partner and shows that "Cliente" is what the row falls back to.
    causal(805, "F_FORNITORE, F_LISTINO", "1, -1");
    const struct {
        long causal;
        const char* caption;
    } cases[] = {{kVendita, "Cliente"}, {805, "Fornitore"}, {kFattura, "Cliente"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.causal);
        auto e = editor(eOperationInsert, c.causal);
        QString caption;
        run(*e, [&](Editor* f) {
            caption = f->m_lblCliente->text();
            chiudi(f);
        });
        EXPECT_EQ(caption, c.caption);
    }
}

// Both keys are tried, Return in the description and the keypad's Enter in the EAN, since Qt
// treats them as two different keys. On a free line without a description an OK would be refused
// with a message, so an empty message list shows that Enter did not reach OK.
TEST_F(InvoicingLineEditor, EnterIsSwallowedInTheEanAndTheDescription) {
    setting("default/documento/tipovoce", "B");
    auto e = editor(eOperationInsert);
    bool aperto = false;
    run(*e, [&](Editor* f) {
        QTest::keyClick(f->m_editDescrizione, Qt::Key_Return);
        QTest::keyClick(f->m_editCodiceEan, Qt::Key_Enter);
        // Read before the window is closed by the test itself, which would hide it in any case.
        aperto = f->isVisible();
        chiudi(f);
    });
    EXPECT_TRUE(aperto);
    EXPECT_EQ(m_boxes.Count(), 0) << "no OK was tried";
}

// ---------------------------------------------------------------------------------------
// Storing and loading

TEST_F(InvoicingLineEditor, ALoadedLineIsStoredBackColumnByColumn) {
    // Almost all the columns get a value of their own, so one left out or swapped with another
    // shows in the joined text. The odd decimals, 0.12345 and 1.2345, would be cut by a control or
    // conversion that rounds to two or three places.
    CDomainVoceDocumentoMagazzino v = line("A1", "4", "10");
    v.Set_ID(77);
    v.Set_CODICE_EAN("8001234567890");
    v.Set_PREZZO_PZ_IVATO(dec("12.2"));
    v.Set_PROVVIGIONE(dec("3"));
    v.Set_PZ_X_CONF("1");
    v.Set_QUANTITA_OMAGGIO(dec("1"));
    v.Set_QUANTITA_OMAGGIO_PAGATA(dec("0.12345"));
    v.Set_SCONTO1(dec("10"));
    v.Set_SCONTO4(dec("2.5"));
    v.Set_SCONTA_IVA(0);
    v.Set_TIPO("A");
    v.Set_UM("PZ");
    v.Set_COEFFICIENTE_UM(dec("1.2345"));
    v.Set_PREZZO_COMPLETO(dec("11"));
    v.Set_PREZZO_ACQUISTO(dec("6.5"));
    // The leading "?" stands for the ticked "show note" box. The editor strips it, so the text box
    // reads "Fragile", and puts it back when the line is stored.
    v.Set_NOTE("?Fragile");
    v.Set_ID_LISTINO("L'1");
    // The list with a quote in its id gets a real row, so the line refers to a list that can be
    // found.
    sql("INSERT INTO LISTINO (ID, DESCRIZIONE) VALUES ('L''1', 'Rivenditori')");
    auto e = editor(eOperationModify);
    e->FromDomainToDialog(&v);
    bool mostra = false;
    QString note;
    // ASSERT stops here if OK was refused; comparing a line that was never confirmed would only
    // hide the cause.
    ASSERT_EQ(run(*e, [&](Editor* f) {
                  mostra = f->m_chkMostraNote->isChecked();
                  note = f->m_editNote->toPlainText();
                  click(f, IDOK);
              }),
              IDOK);
    EXPECT_TRUE(mostra);
    EXPECT_EQ(note, "Fragile");
    const CDomainVoceDocumentoMagazzino r = riga(*e);
    // The order must match the expected string below, whose final blank is INFO6: a line whose
    // sale price was not changed carries a space there, not an asterisk.
    const QStringList stored = {QString::number(r.Get_ID()), r.Get_ID_IVA(), QString::fromStdString(txt(r.Get_ALIQUOTA_IVA())),
                                r.Get_ID_ARTICOLO(), r.Get_CODICE_EAN(), r.Get_DESCRIZIONE(),
                                QString::fromStdString(txt(r.Get_PREZZO_PZ())), QString::fromStdString(txt(r.Get_PREZZO_PZ_IVATO())),
                                QString::fromStdString(txt(r.Get_PREZZO_ACQUISTO())),
                                QString::fromStdString(txt(r.Get_PROVVIGIONE())), r.Get_PZ_X_CONF(),
                                QString::fromStdString(txt(r.Get_QUANTITA())),
                                QString::fromStdString(txt(r.Get_QUANTITA_OMAGGIO())),
                                QString::fromStdString(txt(r.Get_QUANTITA_OMAGGIO_PAGATA())),
                                QString::number(r.Get_SCONTA_IVA()), QString::fromStdString(txt(r.Get_SCONTO1())),
                                QString::fromStdString(txt(r.Get_SCONTO4())), r.Get_TIPO(), r.Get_UM(),
                                QString::fromStdString(txt(r.Get_COEFFICIENTE_UM())),
                                QString::fromStdString(txt(r.Get_PREZZO_COMPLETO())), r.Get_NOTE(), r.Get_ID_LISTINO(),
                                r.Get_INFO6()};
    EXPECT_EQ(stored.join('|').toStdString(),
              "77|22|22|A1|8001234567890|Articolo A1|10|12.2|6.5|3|1|4|1|0.12345|0|10|2.5|A|PZ|1.2345|11|?Fragile|L'1| ");
}

TEST_F(InvoicingLineEditor, NotesGiftModesPrecisionsAndTheChangedSalePrice) {
    // The quantity is 2.5 in all the cases: with precision 3 it stays 2.5, with precision 0 it is
    // stored as 3. Gift index 1 goes with flag 0, 2 with -1 and 3 with 1. Without a gift quantity,
    // or on a reference line, the index falls to 0 and the flag is stored as 1 whatever was
    // loaded.
    const struct Case {
        const char* what;
        const char* tipo;
        long scontaIva;
        const char* omaggio;
        const char* note;
        // Unticks the "show note" box, so "Nota" is stored without the "?"; the first case has the
        // same note, leaves the box alone and gets "?Nota".
        bool togliMostra;
        const char* precisione;
        long causal;
        const char* prezzo; // typed, or null
        const char* expected; // SCONTA_IVA | gift index | QUANTITA | NOTE | INFO6
    } cases[] = {
        {"taxable gift", "A", 0, "1", "Nota", false, "3", kFattura, nullptr, "0|1|2.5|?Nota| "},
        {"total gift", "A", -1, "1", "?Nota", false, "3", kFattura, nullptr, "-1|2|2.5|?Nota| "},
        {"goods", "A", 1, "1", "", false, "0", kFattura, nullptr, "1|3|3|| "},
        {"no gift quantity", "A", -1, "0", "Nota", true, "0", kFattura, nullptr, "1|0|3|Nota| "},
        {"reference", "R", 0, "1", "", false, "3", kFattura, nullptr, "1|0|2.5|| "},
        {"order, price changed", "A", 1, "0", "", false, "3", kOrdine, "11", "1|0|2.5||*"},
        {"sale, price changed", "A", 1, "0", "", false, "3", kVendita, "11", "1|0|2.5||*"},
        {"invoice, price changed", "A", 1, "0", "", false, "3", kFattura, "11", "1|0|2.5|| "},
        {"sale, same price", "A", 1, "0", "", false, "3", kVendita, "10", "1|0|2.5|| "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the editor is built, like the other settings, so the quantity is loaded and
        // stored with the precision of this case.
        setting("precisione/quantita", c.precisione);
        CDomainVoceDocumentoMagazzino v(&db());
        // A reference line has no article, so its code is left empty.
        v.Set_ID_ARTICOLO(QString::fromLatin1(c.tipo) == "R" ? QString() : QStringLiteral("A1"));
        v.Set_DESCRIZIONE("Riga");
        v.Set_ID_IVA("22", true);
        v.Set_PREZZO_PZ(dec("10"), true);
        v.Set_TIPO(c.tipo);
        v.Set_QUANTITA(dec("2.5"));
        v.Set_QUANTITA_OMAGGIO(dec(c.omaggio));
        v.Set_SCONTA_IVA(c.scontaIva);
        v.Set_NOTE(c.note);
        auto e = editor(eOperationModify, c.causal);
        e->FromDomainToDialog(&v);
        int indice = -1;
        ASSERT_EQ(run(*e, [&](Editor* f) {
                      // Taken before anything is touched: this is the gift type the loaded line
                      // alone leads to.
                      indice = f->m_cmbScontaIva->currentIndex();
                      if (c.togliMostra)
                          f->m_chkMostraNote->setChecked(false);
                      if (c.prezzo)
                          digita(f->m_editPrezzo, c.prezzo);
                      // Called by hand in each case, before OK. It leaves an asterisk in INFO6
                      // when the price differs from the loaded one on a sale or an order: 10
                      // changed to 11 gives "*", 10 typed over 10 does not, and neither does a
                      // plain invoice.
                      f->VerificaModificaPrezzoVendita();
                      click(f, IDOK);
                  }),
                  IDOK);
        const CDomainVoceDocumentoMagazzino r = riga(*e);
        EXPECT_EQ(QStringLiteral("%1|%2|%3|%4|%5")
                      .arg(r.Get_SCONTA_IVA())
                      .arg(indice)
                      .arg(QString::fromStdString(txt(r.Get_QUANTITA())), r.Get_NOTE(), r.Get_INFO6())
                      .toStdString(),
                  c.expected);
    }
}

// A line sold at its price with VAT (flag 2, as restaurant bills and fuel journals write it) has
// no gift type of its own: the editor shows the one its free goods take and, confirmed, keeps
// the flag, its price with VAT and so quantity x that price; choosing another type rewrites it.
TEST_F(InvoicingLineEditor, ALineSoldAtItsPriceWithVatKeepsItUnlessAnotherGiftTypeIsChosen) {
    // The 4% code is written here because one case needs it; UPDATE OR INSERT works whether or not
    // the table already has it.
    sql("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('4', 'Minima', '4')");
    // The total comes from the price with VAT: 3 x 12.50 less 10% is 33.75, and with one of the
    // three free it is 2 x 12.50 = 25. In the last case the chosen type drops that rule: 12.50
    // without 22% VAT is 10.25, three of them make 30.75, and their VAT of 6.765 becomes 6.77.
    const struct Case {
        const char* quantita;
        const char* prezzoIvato;
        const char* iva;
        const char* sconto;
        const char* omaggio;
        int scelta;           // the gift type chosen, -1 none
        const char* expected; // SCONTA_IVA | gift index shown | price with VAT | total
    } cases[] = {
        {"2", "8.00", "10", "0", "0", -1, "2|0|8|16"},
        {"3", "2.50", "22", "0", "0", -1, "2|0|2.5|7.5"},
        {"1", "0.99", "4", "0", "0", -1, "2|0|0.99|0.99"},
        {"7", "1.15", "10", "0", "0", -1, "2|0|1.15|8.05"},
        {"3", "12.50", "22", "10", "0", -1, "2|0|12.5|33.75"},
        // free goods taken as a discount: shown as goods
        {"3", "12.50", "22", "0", "1", -1, "2|3|12.5|25"},
        // another type chosen: the line becomes one of the list's (a taxable gift of the whole
        // quantity without advanced gifts: only the VAT of 3 x 10.25 is charged)
        {"3", "12.50", "22", "0", "1", 1, "0|3|12.5|6.77"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.quantita) + " x " + c.prezzoIvato + " at " + c.iva);
        CDomainVoceDocumentoMagazzino v = rigaIvaInclusa(c.quantita, c.prezzoIvato, c.iva);
        v.Set_QUANTITA_OMAGGIO(dec(c.omaggio));
        v.Set_SCONTO1(dec(c.sconto));
        auto e = editor(eOperationModify);
        e->FromDomainToDialog(&v);
        int indice = -1;
        ASSERT_EQ(run(*e,
                      [&](Editor* f) {
                          // Read before a type is chosen, so the last case expects index 3, the
                          // goods type it was shown with, although it ends as type 1.
                          indice = f->m_cmbScontaIva->currentIndex();
                          if (c.scelta >= 0) {
                              f->m_cmbScontaIva->setCurrentIndex(c.scelta);
                              // Qt emits activated() for a choice made by the user, not for
                              // setCurrentIndex(), so the signal is sent by hand to make the
                              // editor react as to a click.
                              emit f->m_cmbScontaIva->activated(c.scelta);
                          }
                          click(f, IDOK);
                      }),
                  IDOK);
        const CDomainVoceDocumentoMagazzino r = riga(*e);
        EXPECT_EQ(QStringLiteral("%1|%2|%3|%4")
                      .arg(r.Get_SCONTA_IVA())
                      .arg(indice)
                      .arg(QString::fromStdString(txt(r.Get_PREZZO_PZ_IVATO())),
                           QString::fromStdString(txt(r.Get_TOTALE(Decimal(0)))))
                      .toStdString(),
                  c.expected);
    }
}

// Its "Importo" and "Importo netto" are the line's own total and taxable amount, as it is shown,
// as a quantity or discount is typed and as it is stored: never the rounded price without VAT
// times the quantity (2 x 8.00 at 10% is 16.00 with 14.55, not 14.54; 7 x 1.15 is 8.05 with 7.32,
// not 7.35).
TEST_F(InvoicingLineEditor, ALineSoldAtItsPriceWithVatShowsTheAmountsItStores) {
    sql("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('4', 'Minima', '4')");
    // The net amount is the total less its VAT, rounded once at the end: 16 / 1.10 = 14.545 gives
    // 14.55. With the quantity typed as 7, 7 x 8.00 = 56 and 56 / 1.10 = 50.91. With a 10%
    // discount typed, 7 x 1.15 x 0.9 = 7.245 shows as 7.25, with 6.59 net.
    const struct Case {
        const char* quantita;
        const char* prezzoIvato;
        const char* iva;
        const char* digitata;       // quantity typed in the editor, or none
        const char* scontoDigitato; // first discount typed, or none
        const char* expected;       // shown on opening | shown at OK (Importo, Importo netto)
    } cases[] = {
        {"2", "8.00", "10", nullptr, nullptr, "16|14.55|16|14.55"},
        {"3", "2.50", "22", nullptr, nullptr, "7.5|6.15|7.5|6.15"},
        {"1", "0.99", "4", nullptr, nullptr, "0.99|0.95|0.99|0.95"},
        {"7", "1.15", "10", nullptr, nullptr, "8.05|7.32|8.05|7.32"},
        {"2", "8.00", "10", "7", nullptr, "16|14.55|56|50.91"},
        {"7", "1.15", "10", nullptr, "10", "8.05|7.32|7.25|6.59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.quantita) + " x " + c.prezzoIvato + " at " + c.iva);
        const CDomainVoceDocumentoMagazzino v = rigaIvaInclusa(c.quantita, c.prezzoIvato, c.iva);
        auto e = editor(eOperationModify);
        e->FromDomainToDialog(&v);
        QStringList shown;
        // Adds a total and net pair at each call. It runs twice, on opening and just before OK, so
        // the list ends with four values in the order of the expected string.
        const auto mostrati = [&](Editor* f) {
            shown << QString::fromStdString(txt(f->m_editImporto->Get_Number()))
                  << QString::fromStdString(txt(f->m_editImportoNetto->Get_Number()));
        };
        ASSERT_EQ(run(*e,
                      [&](Editor* f) {
                          mostrati(f);
                          // The cases that type nothing matter as well: their second pair must
                          // equal the first, so opening and confirming alone moves no amount.
                          if (c.digitata)
                              digita(f->m_editQuantita, c.digitata);
                          if (c.scontoDigitato)
                              digita(f->m_editSconto[0], c.scontoDigitato);
                          mostrati(f);
                          click(f, IDOK);
                      }),
                  IDOK);
        EXPECT_EQ(shown.join('|').toStdString(), c.expected);
        const CDomainVoceDocumentoMagazzino r = riga(*e);
        EXPECT_EQ(r.Get_SCONTA_IVA(), CDomainVoceDocumento::kPrezzoIvaInclusa);
        // mid(2) drops the pair seen on opening. The pair seen just before OK has to equal the
        // totals the stored line computes by itself, so the window and the document cannot show
        // different amounts.
        EXPECT_EQ(QStringLiteral("%1|%2")
                      .arg(QString::fromStdString(txt(r.Get_TOTALE(Decimal(0)))),
                           QString::fromStdString(txt(r.Get_TOTALE_IMPORTO_NETTO(Decimal(0)))))
                      .toStdString(),
                  shown.mid(2).join('|').toStdString());
    }
}

TEST_F(InvoicingLineEditor, SetRigheTakesTheFirstLineAndRefusesAnEmptyDetail) {
    auto e = editor(eOperationModify);
    // An empty detail and a null pointer are both answered with false, and the same editor can
    // still take a good detail afterwards.
    CDomainDettaglioDocumentoMagazzino vuoto(&db());
    EXPECT_FALSE(e->SetRighe(&vuoto));
    EXPECT_FALSE(e->SetRighe(nullptr));
    CDomainDettaglioDocumentoMagazzino righe(&db());
    // The second line is of another article, so an editor that took the last line, or both, would
    // not end with A1.
    CDomainVoceDocumentoMagazzino prima = line("A1", "3", "10"), seconda = line("B'2", "1", "1");
    prima.Set_TIPO("A");
    righe.Add(&prima, false);
    righe.Add(&seconda, false);
    EXPECT_TRUE(e->SetRighe(&righe));
    ASSERT_EQ(run(*e, [&](Editor* f) { click(f, IDOK); }), IDOK);
    EXPECT_EQ(riga(*e).Get_ID_ARTICOLO(), "A1");
}

// ---------------------------------------------------------------------------------------
// Checks

TEST_F(InvoicingLineEditor, ChecksRefuseInOrderWithTheirTextsAndFocus) {
    // The cases follow the order of the checks, and each one satisfies those before its own.
    // "discount 1" breaks two rules at once, with 101 in the first and third discounts: the one
    // message must be about the first.
    const struct Case {
        const char* what;
        const char* tipo;
        long causal;
        // Runs in the open window just before OK and puts right what the earlier checks would
        // refuse. Cases that load a line leave it empty.
        std::function<void(Editor*)> fill;
        const char* message;
        std::function<QWidget*(Editor*)> focus;
        // A loaded line's quantity, fulfilled, to fulfil and gift quantities (none: insert).
        const char* quantita = nullptr;
        // These count only when a quantity is given, which makes the case load a line for
        // modifying; without one, the case starts from a new line.
        const char* evasa = "0";
        const char* daEvadere = "0";
        const char* omaggio = "0";
    } cases[] = {
        {"no code", "A", kFattura, [](Editor*) {}, "Inserire codice articolo",
         [](Editor* f) { return f->m_editCodiceArticolo; }},
        {"no description", "B", kFattura, [](Editor*) {}, "Inserire la descrizione",
         [](Editor* f) { return f->m_editDescrizione; }},
        {"no VAT", "B", kFattura,
         [](Editor* f) {
             f->m_editDescrizione->setText("Servizio");
             scrivi(f->m_editDescrizione, "Servizio");
             // The first entry of the list stands for no VAT code, as the refusal expected below
             // shows. The description is filled first because its check comes earlier.
             scegli(f->m_cmbIva, 0);
         },
         "Inserire l'aliquota IVA", [](Editor* f) { return f->m_cmbIva; }},
        // Quantities below 0 can not be typed: they come with a loaded line.
        {"fulfilled below 0", "B", kOrdine, [](Editor*) {}, "Inserire la quantità evasa",
         [](Editor* f) { return f->m_editQuantitaEvasa; }, "1", "-1", "0"},
        {"to fulfil below 0", "B", kOrdine, [](Editor*) {}, "Inserire la quantità da evadere",
         [](Editor* f) { return f->m_editQuantitaDaEvadere; }, "1", "0", "-1"},
        {"quantity below 0", "B", kFattura, [](Editor*) {}, "Quantità minore di zero",
         [](Editor* f) { return f->m_editQuantita; }, "-1", "0", "0"},
        {"gift above quantity", "A", kFattura, [](Editor*) {}, "La quantità omaggio è maggiore della quantità.",
         [](Editor* f) { return f->m_editQuantitaOmaggio; }, "1", "0", "0", "2"},
        {"discount 1", "B", kFattura,
         [](Editor* f) {
             scrivi(f->m_editDescrizione, "Servizio");
             digita(f->m_editSconto[0], "101");
             digita(f->m_editSconto[2], "101");
         },
         "Sconto1 maggiore del 100%", [](Editor* f) { return f->m_editSconto[0]; }},
        {"discount 3", "B", kFattura,
         [](Editor* f) {
             scrivi(f->m_editDescrizione, "Servizio");
             // Typed with the decimal comma, and only half a point above the limit: the check must
             // not cut the value to 100 before comparing.
             digita(f->m_editSconto[2], "100,5");
         },
         "Sconto3 maggiore del 100%.", [](Editor* f) { return f->m_editSconto[2]; }},
    };
    // The editor's parent is shown because this test looks at the keyboard focus, which needs real
    // windows on screen.
    m_host.show();
    // The gift quantity shown, to take the focus.
    setting("magazzino/gestioneomaggi/avanzata", "1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setting("default/documento/tipovoce", c.tipo);
        auto e = editor(c.quantita ? eOperationModify : eOperationInsert, c.causal);
        if (c.quantita) {
            CDomainVoceDocumentoMagazzino v = line("A1", c.quantita, "10");
            v.Set_TIPO(c.tipo);
            v.Set_QUANTITA_EVASA(dec(c.evasa));
            v.Set_QUANTITA_DA_EVADERE(dec(c.daEvadere));
            v.Set_QUANTITA_OMAGGIO(dec(c.omaggio));
            v.Set_SCONTA_IVA(0);
            e->FromDomainToDialog(&v);
        }
        // Messages add up in the recorder, so it is emptied for each case; the count of one below
        // then means that a single check spoke.
        m_boxes.Clear();
        QWidget* focus = nullptr;
        QWidget* expected = nullptr;
        bool aperto = false;
        run(*e, [&](Editor* f) {
            c.fill(f);
            click(f, IDOK);
            aperto = f->isVisible();
            expected = c.focus(f);
            // The field itself or the list it dropped down.
            focus = f->focusWidget();
            // Climbs from the focused widget to the expected one, since focus may sit in a child
            // such as the dropped list of a combo box. If the climb finds no match it ends at
            // null, and the comparison below fails.
            while (focus && focus != expected)
                focus = focus->parentWidget();
            // The refusal for a missing VAT code may leave the list dropped down; it is put away
            // before the window under it closes.
            f->m_cmbIva->hidePopup();
            chiudi(f);
        });
        EXPECT_TRUE(aperto);
        ASSERT_EQ(m_boxes.Count(), 1);
        EXPECT_EQ(m_boxes.LastText().toStdString(), c.message);
        EXPECT_EQ(focus, expected);
    }
    // A reference line needs its description only.
    setting("default/documento/tipovoce", "R");
    // The line has no code, VAT or quantity typed, which other types would be refused for. OK must
    // pass with no message at all.
    auto e = editor(eOperationInsert);
    m_boxes.Clear();
    ASSERT_EQ(run(*e, [&](Editor* f) {
                  scrivi(f->m_editDescrizione, "Vedi ordine 12");
                  click(f, IDOK);
              }),
              IDOK);
    EXPECT_EQ(m_boxes.Count(), 0);
    EXPECT_EQ(riga(*e).Get_DESCRIZIONE(), "Vedi ordine 12");
}

// ---------------------------------------------------------------------------------------
// Article look-up

TEST_F(InvoicingLineEditor, APresetCodeFillsTheLineBeforeTheEditorShows) {
    // No key is pressed in this test: the texts read are those of the look-up made on opening. The
    // quantity is 1 although the article has none, so 1 is what the editor proposes.
    auto e = editor(eOperationInsert, kFattura, "A1");
    QStringList shown;
    ASSERT_EQ(run(*e, [&](Editor* f) {
                  shown << f->m_editDescrizione->text() << QString::fromStdString(txt(f->m_editPrezzo->Get_Number()))
                        << QString::fromStdString(txt(f->m_editPrezzoIvato->Get_Number()))
                        << QString::fromStdString(txt(f->m_editSconto[0]->Get_Number()))
                        << QString::fromStdString(txt(f->m_editSconto[1]->Get_Number())) << f->m_cmbIva->currentText().left(2)
                        << f->m_cmbUm->currentText() << QString::fromStdString(txt(f->m_editQuantita->Get_Number()))
                        << f->m_editCodiceEan->text();
                  click(f, IDOK);
              }),
              IDOK);
    EXPECT_EQ(shown.join('|').toStdString(), "Pasta|10|12.2|10|5|22|PZ|1|8001234567890");
    const CDomainVoceDocumentoMagazzino r = riga(*e);
    EXPECT_EQ(txt(r.Get_PREZZO_ACQUISTO()), "6") << "the article's net cost";
    EXPECT_EQ(txt(r.Get_QUANTITA()), "1");
}

TEST_F(InvoicingLineEditor, TypedCodesEansAndAlternativeCodesLookTheArticleUp) {
    // Built as the counting class, which is what makes the static_cast inside the action valid:
    // run() hands the action a plain Editor pointer.
    auto e = editor<ContaRicerche>(eOperationInsert);
    QStringList descrizioni;
    int ricerche = 0;
    ASSERT_EQ(run(*e, [&](Editor* f) {
                  auto* c = static_cast<ContaRicerche*>(f);
                  // One look-up per change; other fields never look up.
                  QTest::keyClicks(f->m_editCodiceArticolo, "A1");
                  descrizioni << f->m_editDescrizione->text();
                  ricerche = c->ricerche;
                  // Quantity and price are typed between look-ups on purpose. The count must not
                  // move, and the 3 typed here must survive the later look-ups, as the last line
                  // of the test checks.
                  digita(f->m_editQuantita, "3");
                  digita(f->m_editPrezzo, "9");
                  EXPECT_EQ(c->ricerche, ricerche);
                  // An alternative code.
                  f->m_editCodiceArticolo->clear();
                  // The field was emptied first, since keyClicks() types at the cursor and would
                  // otherwise leave A1 in front of the code.
                  QTest::keyClicks(f->m_editCodiceArticolo, "ALT1");
                  descrizioni << f->m_editDescrizione->text();
                  // An EAN typed in the EAN edit brings its article's code.
                  f->m_editCodiceArticolo->clear();
                  f->m_editCodiceEan->clear();
                  // Both fields are empty at this point, so the code that appears, A1, can only
                  // have come from the EAN.
                  QTest::keyClicks(f->m_editCodiceEan, "8001234567890");
                  descrizioni << f->m_editCodiceArticolo->text() + "/" + f->m_editDescrizione->text();
                  click(f, IDOK);
              }),
              IDOK);
    // Two keystrokes, two look-ups: "A", which finds nothing, and "A1". A higher count would mean
    // that filling the fields from the article starts another look-up.
    EXPECT_EQ(ricerche, 2);
    EXPECT_EQ(descrizioni.join('|').toStdString(), "Pasta|Pasta|A1/Pasta");
    EXPECT_EQ(txt(riga(*e).Get_QUANTITA()), "3") << "the look-up keeps the quantity";
}

TEST_F(InvoicingLineEditor, AnUnknownCodeLeavesAnEmptyLineThatTheChecksRefuse) {
    auto e = editor(eOperationInsert, kFattura, "NOPE");
    // Starts as "?" so that the empty text expected later proves the field was read, not that the
    // action never ran.
    QString descrizione = "?";
    QString prezzo;
    run(*e, [&](Editor* f) {
        descrizione = f->m_editDescrizione->text();
        prezzo = QString::fromStdString(txt(f->m_editPrezzo->Get_Number()));
        // OK is refused and leaves the window open, so the test then closes it itself. The message
        // is about the description, not the code: a code is present, it just matched no article.
        click(f, IDOK);
        chiudi(f);
    });
    EXPECT_EQ(descrizione, "");
    EXPECT_EQ(prezzo, "0");
    EXPECT_EQ(m_boxes.LastText(), "Inserire la descrizione");
}

TEST_F(InvoicingLineEditor, TheSearchListRunsOneLookUpAndSaysWhenItIsMissing) {
    auto e = editor<ContaRicerche>(eOperationInsert);
    int ricerche = -1;
    QString descrizione;
    run(*e, [&](Editor* f) {
        auto* c = static_cast<ContaRicerche*>(f);
        // Cleared once the window is open, so only look-ups caused by the list are counted.
        c->ricerche = 0;
        // An empty factory means no list is there. The button must then say so, and the line stays
        // as it was.
        CProcessMagazzino::RegisterListaArticoli(CProcessMagazzino::eListaArticoli, {}, {});
        click(f, Editor::IDC_VOCEDOC_SELEZ_COD_ARTICOLO);
        EXPECT_EQ(m_boxes.LastText(), "Funzione non ancora disponibile in questa versione.");
        // The factory comes with its own deleter, so the editor can give the list back without
        // knowing how it was made. This one answers B'2, whose quote has to survive the way from
        // the list to the look-up.
        CProcessMagazzino::RegisterListaArticoli(
            CProcessMagazzino::eListaArticoli,
            [](QWidget* parent, CDatabase* database, int) -> IDlgListaArticoli* {
                return new ListaArticoliProva(parent, database, "B'2");
            },
            [](IDlgListaArticoli* l) { delete l; });
        click(f, Editor::IDC_VOCEDOC_SELEZ_COD_ARTICOLO);
        ricerche = c->ricerche;
        descrizione = f->m_editDescrizione->text();
        chiudi(f);
    });
    // The registration belongs to the class, not to this editor, so it would still be there in
    // later tests if it were not emptied here.
    CProcessMagazzino::RegisterListaArticoli(CProcessMagazzino::eListaArticoli, {}, {});
    EXPECT_EQ(ricerche, 1);
    EXPECT_EQ(descrizione, "Riso");
}

// ---------------------------------------------------------------------------------------
// Arithmetic

TEST_F(InvoicingLineEditor, PricesVatAndDiscountsFollowWhatIsTyped) {
    // A free line has no article, so nothing but the typing can move the prices.
    setting("default/documento/tipovoce", "B");
    auto e = editor(eOperationInsert);
    QStringList seen;
    run(*e, [&](Editor* f) {
        // The VAT code on opening is 22%, as the numbers show: 10 becomes 12.2 with VAT and, the
        // other way round, 24.4 with VAT becomes 20 without.
        digita(f->m_editPrezzo, "10");
        seen << QString::fromStdString(txt(f->m_editPrezzoIvato->Get_Number()));
        digita(f->m_editPrezzoIvato, "24,4");
        seen << QString::fromStdString(txt(f->m_editPrezzo->Get_Number()));
        digita(f->m_editSconto[0], "10");
        digita(f->m_editSconto[1], "5");
        seen << QString::fromStdString(txt(f->GetFattoreSconto()));
        digita(f->m_editQuantita, "2");
        // The gross amount leaves the discounts out, 2 x 20 = 40; the net one takes them in, 40 x
        // 0.855 = 34.2.
        seen << QString::fromStdString(txt(f->m_editImporto->Get_Number()))
             << QString::fromStdString(txt(f->m_editImportoNetto->Get_Number()));
        // A VAT code chosen: the price with VAT follows.
        const int ridotta = static_cast<QComboBox*>(f->m_cmbIva)->findText("10", Qt::MatchStartsWith);
        // The new rate applies to the price without VAT: 20 stays and 20 x 1.10 = 22 is shown. Had
        // the price with VAT been the fixed one, it would still read 24.4.
        scegli(f->m_cmbIva, ridotta);
        seen << QString::fromStdString(txt(f->m_editPrezzoIvato->Get_Number()));
        chiudi(f);
    });
    EXPECT_EQ(seen.join('|').toStdString(), "12.2|20|0.855|40|34.2|22");
}

// Price and discounts follow the two switches of Configurazione → Magazzino: locked, they look
// locked, take no focus (a click leaves it in "Quantità") and say where the switch is; open, a
// click takes the focus and what is typed reaches the line.
TEST_F(InvoicingLineEditor, PriceAndDiscountsLockedBySettingLookLockedAndSayWhereTheSwitchIs) {
    // Both switches go together, first closed and then open. Article A1 brings price 10 and first
    // discount 10, so the line has values to keep when typing is barred.
    for (const char* aperti : {"0", "1"}) {
        SCOPED_TRACE(aperti);
        const bool open = *aperti == '1';
        setting("default/articolo/modificaprezzo", aperti);
        setting("default/articolo/modificasconti", aperti);
        auto e = editor(eOperationInsert, kFattura, "A1");
        QString seen;
        ASSERT_EQ(run(*e,
                      [&](Editor* f) {
                          // Three marks for each field: enabled, can take focus, tip naming the
                          // settings page. Locked gives "00T" and open gives "11-", three times
                          // over.
                          for (QLineEdit* w : std::initializer_list<QLineEdit*>{f->m_editPrezzo, f->m_editPrezzoIvato,
                                                                               f->m_editSconto[0]}) {
                              seen += w->isEnabled() ? u'1' : u'0';
                              seen += w->focusPolicy() == Qt::NoFocus ? u'0' : u'1';
                              seen += w->toolTip().contains(QStringLiteral("Configurazione → Magazzino")) ? u'T' : u'-';
                          }
                          // A click focuses only in the active window: on a loaded machine the
                          // editor may not be active yet.
                          f->window()->activateWindow();
                          EXPECT_TRUE(QTest::qWaitForWindowActive(f->window(), kHangLimitMs));
                          // The focus starts from a known field, so after the click on the price
                          // it tells whether the click was taken (P) or left the focus where it
                          // was (Q).
                          f->m_editQuantita->setFocus();
                          QTest::mouseClick(f->m_editPrezzo, Qt::LeftButton);
                          seen += QApplication::focusWidget() == f->m_editPrezzo ? u'P' : u'Q';
                          // Typing is tried when the switches are open. The existing text is
                          // selected first so that 6 and 25 replace the article's 10 and 10 and
                          // are not added to them.
                          if (open) {
                              f->m_editPrezzo->selectAll();
                              QTest::keyClicks(f->m_editPrezzo, "6");
                              QTest::mouseClick(f->m_editSconto[0], Qt::LeftButton);
                              f->m_editSconto[0]->selectAll();
                              QTest::keyClicks(f->m_editSconto[0], "25");
                          }
                          click(f, IDOK);
                      }),
                  IDOK)
            << m_boxes.LastText().toStdString();
        const CDomainVoceDocumentoMagazzino r = riga(*e);
        EXPECT_EQ(seen.toStdString(), open ? "11-11-11-P" : "00T00T00TQ");
        EXPECT_EQ(txt(r.Get_QUANTITA()), "1");
        EXPECT_EQ(txt(r.Get_PREZZO_PZ()), open ? "6" : "10");
        EXPECT_EQ(txt(r.Get_SCONTO1()), open ? "25" : "10");
    }
}

TEST_F(InvoicingLineEditor, UnitsConvertQuantityAndPriceAndABrokenCoefficientCountsOne) {
    auto e = editor(eOperationInsert, kFattura, "B'2");
    QStringList seen;
    run(*e, [&](Editor* f) {
        digita(f->m_editQuantita, "24");
        // The unit button is expected to be closed here, the 0 in the string, although the unit
        // list itself is used below.
        seen << QString::fromStdString(txt(f->m_editPrezzo->Get_Number())) << QString::number(f->m_btnSelezUm->isEnabled());
        auto mostra = [&] {
            seen << f->m_cmbUm->currentText() + " " + QString::fromStdString(txt(f->m_editQuantita->Get_Number())) +
                        " " + QString::fromStdString(txt(f->m_editPrezzo->Get_Number()));
        };
        // 24 PZ become 24 / 12 = 2 CF, and the price of one, 1 x 12, is 12. Going back to PZ must
        // give 24 and 1 again, so the conversion loses nothing on the way.
        scegli(f->m_cmbUm, static_cast<QComboBox*>(f->m_cmbUm)->findText("CF"));
        mostra();
        scegli(f->m_cmbUm, static_cast<QComboBox*>(f->m_cmbUm)->findText("PZ"));
        mostra();
        // XX has coefficient 0. Quantity and price stay at 24 and 1, and the line stores
        // coefficient 1, so the zero does not reach the document.
        scegli(f->m_cmbUm, static_cast<QComboBox*>(f->m_cmbUm)->findText("XX"));
        mostra();
        click(f, IDOK);
    });
    EXPECT_EQ(seen.join('|').toStdString(), "1|0|CF 2 12|PZ 24 1|XX 24 1");
    EXPECT_EQ(txt(riga(*e).Get_COEFFICIENTE_UM()), "1");
}

TEST_F(InvoicingLineEditor, SaleByPackageMultipliesTheAmountByAtLeastOnePiece) {
    setting("magazzino/vendita/confezione", "1");
    setting("default/documento/tipovoce", "B");
    // The amount is pieces x price x quantity: 6 x 10 x 2 = 120. The field is free text: "12 pz"
    // counts as 12, while an empty field or "conf" counts as 1, because 0 would wipe out the
    // amount.
    const struct {
        const char* pezzi;
        const char* importo;
        long moltiplicatore;
    } cases[] = {{"6", "120", 6}, {"", "20", 1}, {"conf", "20", 1}, {"12 pz", "240", 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pezzi);
        auto e = editor(eOperationInsert);
        QString importo;
        ASSERT_EQ(run(*e, [&](Editor* f) {
                      scrivi(f->m_editDescrizione, "Servizio");
                      f->m_editPzXConf->setText(c.pezzi);
                      // setText() does not emit textEdited(), so the signal is sent by hand for
                      // the editor to take the pieces as typed.
                      emit f->m_editPzXConf->textEdited(c.pezzi);
                      digita(f->m_editPrezzo, "10");
                      digita(f->m_editQuantita, "2");
                      importo = QString::fromStdString(txt(f->m_editImporto->Get_Number()));
                      click(f, IDOK);
                  }),
                  IDOK);
        EXPECT_EQ(importo.toStdString(), c.importo);
        EXPECT_EQ(riga(*e).Get_MOLTIPLICATORE_QTA(), c.moltiplicatore);
    }
}

TEST_F(InvoicingLineEditor, ATotalGiftWithoutAdvancedGiftsGivesTheWholeQuantityAway) {
    auto e = editor(eOperationInsert, kFattura, "A1");
    QStringList seen;
    ASSERT_EQ(run(*e, [&](Editor* f) {
                  // A price below zero is typed on purpose: once the gift type is chosen it reads
                  // 10, with its sign gone.
                  digita(f->m_editPrezzo, "-10");
                  digita(f->m_editQuantita, "3");
                  // Index 2 is the total gift. It takes the whole quantity of 3 as gift, brings
                  // the article's discount of 10 down to 0 and locks it, and leaves the amount at
                  // 30 with nothing net to pay.
                  scegli(f->m_cmbScontaIva, 2);
                  seen << QString::fromStdString(txt(f->m_editQuantitaOmaggio->Get_Number()))
                       << QString::fromStdString(txt(f->m_editSconto[0]->Get_Number()))
                       << QString::number(f->m_editSconto[0]->isReadOnly())
                       << QString::fromStdString(txt(f->m_editPrezzo->Get_Number()))
                       << QString::fromStdString(txt(f->m_editImporto->Get_Number()))
                       << QString::fromStdString(txt(f->m_editImportoNetto->Get_Number()));
                  click(f, IDOK);
              }),
              IDOK);
    EXPECT_EQ(seen.join('|').toStdString(), "3|0|1|10|30|0");
    const CDomainVoceDocumentoMagazzino r = riga(*e);
    EXPECT_EQ(r.Get_SCONTA_IVA(), -1);
    EXPECT_EQ(txt(r.Get_QUANTITA_OMAGGIO()), "3");
}

// Nothing is fulfilled yet, so the quantity to fulfil equals the quantity: 1 as proposed on
// opening, then 5 as soon as 5 is typed. The field is also expected to be visible, which the
// leading 1 records.
TEST_F(InvoicingLineEditor, OnAnOrderTheQuantityToFulfilFollowsQuantityLessFulfilled) {
    auto e = editor(eOperationInsert, kOrdine, "A1");
    QStringList seen;
    ASSERT_EQ(run(*e, [&](Editor* f) {
                  seen << QString::number(f->m_editQuantitaDaEvadere->isVisible())
                       << QString::fromStdString(txt(f->m_editQuantitaDaEvadere->Get_Number()));
                  digita(f->m_editQuantita, "5");
                  seen << QString::fromStdString(txt(f->m_editQuantitaDaEvadere->Get_Number()));
                  click(f, IDOK);
              }),
              IDOK);
    EXPECT_EQ(seen.join('|').toStdString(), "1|1|5");
    EXPECT_EQ(txt(riga(*e).Get_QUANTITA_DA_EVADERE()), "5");
}

TEST_F(InvoicingLineEditor, AModifiedLineKeepsItsPurchasePriceUntilANewLookUp) {
    CDomainVoceDocumentoMagazzino v = line("A1", "2", "10");
    v.Set_TIPO("A");
    // Chosen to differ from the article's own cost of 6. If opening the line or typing a quantity
    // ran a look-up, 6 would replace it.
    v.Set_PREZZO_ACQUISTO(dec("4.5"));
    auto e = editor(eOperationModify);
    e->FromDomainToDialog(&v);
    ASSERT_EQ(run(*e, [&](Editor* f) {
                  digita(f->m_editQuantita, "3");
                  click(f, IDOK);
              }),
              IDOK);
    EXPECT_EQ(txt(riga(*e).Get_PREZZO_ACQUISTO()), "4.5");
}

// ---------------------------------------------------------------------------------------
// Price lists and discount bands

class LineEditorMenus : public InvoicingLineEditor {
protected:
    // The base comes first: it stores A1, which the list prices below refer to.
    void SetUp() override {
        InvoicingLineEditor::SetUp();
        setting("default/articolo/listinimultipli", "1");
        sql("INSERT INTO LISTINO (ID, DESCRIZIONE) VALUES ('L''1', 'Rivenditori')");
        sql("INSERT INTO LISTINO (ID, DESCRIZIONE) VALUES ('L2', 'Grossisti')");
        // This list has no price for A1, so the menus leave it out unless it is the partner's own.
        sql("INSERT INTO LISTINO (ID, DESCRIZIONE) VALUES ('L3', 'Senza pasta')");
        // The prices keep the article's 22%: 9.5 gives 11.59 and, for L2 below, 8 gives 9.76. They
        // differ from the article's 10, so the price alone tells which list was applied.
        sql("INSERT INTO LISTINO_ARTICOLO (ID_LISTINO, ID_ARTICOLO, PREZZO, PREZZO_IVATO) VALUES ('L''1', 'A1', "
            "'9.5', '11.59')");
        sql("INSERT INTO LISTINO_ARTICOLO (ID_LISTINO, ID_ARTICOLO, PREZZO, PREZZO_IVATO) VALUES ('L2', 'A1', "
            "'8', '9.76')");
        sql("INSERT INTO SCONTO (ID, DESCRIZIONE, SCONTO_1) VALUES ('S''1', 'Base', '5')");
        sql("INSERT INTO SCONTO (ID, DESCRIZIONE, SCONTO_1) VALUES ('S2', 'Forte', '20')");
        // The same id and name as m_azienda, so the partner handed to the editor also exists as a
        // row.
        sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (5, 'Rossi S.p.A.')");
    }
    // The menu of the button: its items, and the line's list and band after choosing.
    QString menu(Editor* f, int button, const QString& scelta, QStringList* voci) {
        // Set up before the click, because an open menu holds the click until it closes. An empty
        // choice closes it without picking anything.
        quandoMenu(voci, scelta);
        click(f, button);
        return f->m_editListino->text() + " / " + f->m_editFasciaSconto->text() + " / " +
               QString::fromStdString(txt(f->m_editPrezzo->Get_Number())) + " / " +
               QString::fromStdString(txt(f->m_editSconto[0]->Get_Number()));
    }
};

TEST_F(LineEditorMenus, ThePriceListMenuListsThePartnersTheOfficialAndTheArticlesLists) {
    // A partner without a list: the official one first, not twice.
    auto e = editor<ContaRicerche>(eOperationInsert, kFattura, "A1");
    QStringList voci;
    QString dopo;
    int ricerche = 0;
    run(*e, [&](Editor* f) {
        auto* c = static_cast<ContaRicerche*>(f);
        // The look-up made on opening with A1 is left out, so the count is that of the menu choice
        // alone.
        c->ricerche = 0;
        dopo = menu(f, Editor::IDC_VOCEDOC_BTN_LISTINO, "L2", &voci);
        ricerche = c->ricerche;
        chiudi(f);
    });
    // The asterisk marks the checked item. L3 is missing because it has no price for A1. After
    // choosing L2 the price is 8, while the first discount stays at the article's 10.
    EXPECT_EQ(voci.join('|').toStdString(),
              "*UFF - LISTINO UFFICIALE|L'1 - Rivenditori [€ 9,50]|L2 - Grossisti [€ 8,00]|Chiudi menù");
    EXPECT_EQ(dopo.toStdString(), "L2 - Grossisti / NN - NESSUNA FASCIA SCONTO / 8 / 10");
    EXPECT_EQ(ricerche, 1) << "the line proposed again once";

    // The partner's own list first and checked, then the official one; a list without the
    // article is chosen with the partner's description.
    m_azienda.Set_LISTINO_ID("L'1");
    // The partner's list is set before the new editor is built, since the editor reads it while
    // opening. The assignment also destroys the first editor, whose window has already closed.
    e = editor<ContaRicerche>(eOperationInsert, kFattura, "A1");
    voci.clear();
    run(*e, [&](Editor* f) {
        menu(f, Editor::IDC_VOCEDOC_BTN_LISTINO, "", &voci);
        EXPECT_EQ(voci.join('|').toStdString(), "*L'1 - Rivenditori|UFF - LISTINO UFFICIALE|L2 - Grossisti [€ 8,00]|Chiudi menù");
        EXPECT_EQ(f->m_editListino->text(), "L'1 - Rivenditori") << "closed without a choice";
        EXPECT_EQ(txt(f->m_editPrezzo->Get_Number()), "9.5");
        voci.clear();
        // Makes L3 the partner's list while the window is open, straight in the editor's own data.
        // L3 has no price for A1, so choosing it falls back to the article's price of 10.
        f->m_infoScontiAzienda.Set_ID_LISTINO("L3");
        f->m_infoScontiAzienda.Set_DESCRIZIONE_LISTINO("Senza pasta");
        dopo = menu(f, Editor::IDC_VOCEDOC_BTN_LISTINO, "L3", &voci);
        chiudi(f);
    });
    EXPECT_EQ(dopo.toStdString(), "L3 - Senza pasta / NN - NESSUNA FASCIA SCONTO / 10 / 10");
}

TEST_F(LineEditorMenus, TheLastPriceIsThePartnersListAndChoosingItClearsTheBand) {
    setting("default/documento/proponiultimoprezzovendita", "1");
    // Value 1 makes the bands follow the partner, whose band S'1 is set just below; value 2 would
    // make them follow the article's category.
    setting("magazzino/fascesconto", "1");
    m_azienda.Set_SCONTO_ID("S'1");
    auto e = editor(eOperationInsert, kUltimoPrezzo, "A1");
    QStringList voci;
    QString prima, dopo;
    run(*e, [&](Editor* f) {
        // Only the band's code is kept, the text up to the first blank; its description plays no
        // part in this check.
        prima = f->m_editListino->text() + " / " + f->m_editFasciaSconto->text().section(u' ', 0, 0);
        // Another list, then the last price again.
        menu(f, Editor::IDC_VOCEDOC_BTN_LISTINO, "L2", &voci);
        voci.clear();
        // The last price was already in use on opening, so L2 is chosen in between: the second
        // menu then makes a real change. The band goes from S'1 on opening to none, and with no
        // band the article's own discount of 10 is back.
        dopo = menu(f, Editor::IDC_VOCEDOC_BTN_LISTINO, "UP", &voci);
        chiudi(f);
    });
    EXPECT_EQ(prima.toStdString(), "UP - ULTIMO PREZZO / S'1");
    EXPECT_EQ(voci.first().toStdString(), "UP - ULTIMO PREZZO");
    EXPECT_EQ(dopo.toStdString(), "UP - ULTIMO PREZZO / NN - NESSUNA FASCIA SCONTO / 10 / 10");
}

TEST_F(LineEditorMenus, TheBandMenuByPartnerListsEveryBandOnceAndAppliesTheChoice) {
    setting("magazzino/fascesconto", "1");
    m_azienda.Set_SCONTO_ID("S'1");
    auto e = editor(eOperationInsert, kFattura, "A1");
    QStringList voci;
    QString dopo;
    run(*e, [&](Editor* f) {
        dopo = menu(f, Editor::IDC_VOCEDOC_BTN_FASCIA_SCONTO, "S2", &voci);
        chiudi(f);
    });
    // Four entries: the partner's band checked and first, "no band", the other band, and the
    // closing item. A fifth would mean that S'1 was listed both as the partner's and among all the
    // bands.
    ASSERT_EQ(voci.size(), 4);
    EXPECT_TRUE(voci[0].startsWith("*S'1")) << voci[0].toStdString();
    EXPECT_EQ(voci[1].toStdString(), "NN - NESSUNA FASCIA SCONTO");
    EXPECT_TRUE(voci[2].startsWith("S2")) << voci[2].toStdString();
    EXPECT_TRUE(dopo.contains(" / S2 ")) << dopo.toStdString();
    // The text ends with the first discount: the 20 of band S2 has taken the place of both the
    // partner's 5 and the article's 10.
    EXPECT_TRUE(dopo.endsWith(" / 20")) << dopo.toStdString();
}

TEST_F(LineEditorMenus, BandsByCategoryNeedAnArticleWithACategoryAndMenusNeedAnArticle) {
    setting("magazzino/fascesconto", "2");
    setting("default/documento/tipovoce", "A");
    auto e = editor(eOperationInsert);
    QStringList voci;
    run(*e, [&](Editor* f) {
        m_boxes.Clear();
        // No article has been entered yet, so both buttons must answer with a message, which makes
        // the count of two. A menu opened here would have nothing to close it.
        click(f, Editor::IDC_VOCEDOC_BTN_LISTINO);
        click(f, Editor::IDC_VOCEDOC_BTN_FASCIA_SCONTO);
        EXPECT_EQ(m_boxes.Count(), 2);
        EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE\n\nSelezionare prima un articolo.");
        // MB_ICONMASK keeps the icon bits of the message type, so the check does not depend on
        // which buttons the box has.
        EXPECT_EQ(m_boxes.Requests().first().type & MB_ICONMASK, UINT(MB_ICONINFORMATION));
        QTest::keyClicks(f->m_editCodiceArticolo, "A1");
        // A1 has no category: nothing shows.
        quandoMenu(&voci, "");
        click(f, Editor::IDC_VOCEDOC_BTN_FASCIA_SCONTO);
        // Lets the event loop run for a moment, so that a menu opened late would be seen and its
        // items recorded. Without the wait the list would be empty even if a menu were on its way.
        QTest::qWait(50);
        chiudi(f);
    });
    EXPECT_TRUE(voci.isEmpty()) << voci.join('|').toStdString();
    QWidget* popup = QApplication::activePopupWidget();
    if (popup)
        popup->close();
    // The watch for a menu that never came ends here: it must not take a later test's menu.
    for (QTimer* attesa : qApp->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly))
        delete attesa;
}

// ---------------------------------------------------------------------------------------
// Reached from the invoicing cart

TEST_F(InvoicingLineEditor, TheInvoicingCartOpensThisEditor) {
    // Carts and line editors are both registered, because the cart is obtained by causal and then
    // has to find its editor: the test covers that whole path, not an editor built by hand.
    CCarrelliDocumento::Registra();
    CEditoriVoceDocumento::Registra();
    auto d = document(kFattura);
    std::unique_ptr<CChildDlgCarrello> carrello(CProcessMagazzino::GetChildCarrello(&m_host, &db(), d.get(), 6));
    ASSERT_TRUE(carrello);
    carrello->SetIdSocieta(1);
    carrello->SetShowButtons(true);
    carrello->SetSaveListState(false);
    carrello->SetOperation(eOperationInsert);
    carrello->Create(&m_host);
    carrello->Load();
    m_host.show();
    carrello->FromDomainToDialog();
    // Armed before the article is added, since AggiungiArticolo() opens the editor and returns
    // when it has closed. The action waits for this editor class; another one opening would not
    // run it.
    whenShown<Editor>([](Editor* f) {
        digita(f->m_editQuantita, "2");
        click(f, IDOK);
    });
    carrello->AggiungiArticolo("A1");
    EXPECT_EQ(carrello->m_List->GetItemCount(), 1);
    // The description sits in column 1 of the cart's list. "Pasta" there shows that the confirmed
    // line came back from the editor into the cart.
    EXPECT_EQ(carrello->m_List->GetItemText(0, 1), "Pasta");
    // The cart goes first, while the registrations it was made from are still in place; they are
    // then removed so that later tests start without them.
    carrello.reset();
    CEditoriVoceDocumento::Rimuovi();
    CCarrelliDocumento::Rimuovi();
}

} // namespace invoicing_line_editor_test
