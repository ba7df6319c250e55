// The document footer on warehouse documents built with the domain objects: the totals it
// shows are the document's own (Ricalcola_), what the user types recomputes what it should
// and nothing more, the values the footer sets itself fire no handler, the packages modes,
// the causal's expenses and transport flags, and the automatic transport cost of a new sale.
#include "DocumentPanesFixture.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDecimalNumEdit.h"
#include "controls/CDecimalPercentageEdit.h"
#include "controls/CExtComboBox.h"
#include "warehouse/documents/CChildDocFondo.h"
#include "warehouse/documents/CDocumentWindowRegistry.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace document_footer_test {

using namespace document_panes_test;
using R = CDocumentWindowRegistry;

constexpr long kVendita = 401;    // sale: expenses, transport data
constexpr long kSenzaSpese = 402; // sale without expenses or transport data
constexpr long kAcquisto = 403;   // purchase

// A test builds a document with sale() or document(), opens the footer on it with open(), acts
// through type(), choose() or the pane's own methods, and then reads both the controls and the
// document. Two techniques recur: a copy of the document recomputed on its own gives the expected
// totals, and impossible figures such as 999 planted in the document reveal a recomputation that
// should not have run.
class DocumentFooter : public DocumentPanesFixture {
protected:
    void SetUp() override {
        DocumentPanesFixture::SetUp();
        // Makes the extra discount editable in the tests; the one that needs it locked unsets this
        // again.
        setting("default/articolo/modificasconti", "1");
        causal(kVendita, "F_CLIENTE, F_VALORE, F_ABILITA_SPESE, F_INFO_TRASPORTO", "1, -1, 1, 1");
        causal(kSenzaSpese, "F_CLIENTE, F_VALORE, F_ABILITA_SPESE, F_INFO_TRASPORTO", "1, -1, 0, 0");
        // Differs from the sales in naming a supplier instead of a customer and in the opposite
        // sign of F_VALORE.
        causal(kAcquisto, "F_FORNITORE, F_VALORE, F_ABILITA_SPESE", "1, 1, 1");
        // The tests' own transport pane or none, whatever the plug-in entry registered before.
        R::RegisterPane(R::ePannelloTrasporto, {});
    }
    void TearDown() override {
        // The registry is static, so a pane registered by one test would otherwise still be there
        // for the next one.
        R::RegisterPane(R::ePannelloTrasporto, {});
        DocumentPanesFixture::TearDown();
    }
    // A sale of two lines (2 x 10.00 at 22 %, 1 x 5.55 at 10 %) with a transport expense of 4.00
    // at 22 %.
    std::unique_ptr<CDomainDocumentoMagazzino> sale(long causal = kVendita) {
        auto d = document(causal, {line("A", "2", "10.00", "22", 2), line("B", "1", "5.55", "10", 1)});
        d->Set_SPESE_TRASPORTO(dec("4"));
        d->Set_ID_IVA_SPESE_TRASPORTO(QStringLiteral("22"));
        // The rate is set beside the code because Set_ID_IVA_SPESE_TRASPORTO does not bring it
        // along. With it the transport adds 0.88 of VAT (22 % of 4.00).
        d->Set_ALIQUOTA_IVA_SPESE_TRASPORTO(dec("22"));
        return d;
    }
    // Document and operation are given before Create, so that the controls are built and filled
    // for both. The pane works on the caller's document and does not copy it: the tests read their
    // results from that same object, and declare it before the pane so that it is destroyed after
    // it.
    std::unique_ptr<CChildDocFondo> open(CDomainDocumento* d,
                                         EDorvoWindowOperation operation = eOperationModify) {
        auto pane = std::make_unique<CChildDocFondo>(&m_host, &db());
        pane->SetDocumento(d);
        pane->SetOperation(operation);
        pane->Create(CChildDocFondo::IDD, &m_host);
        // The edits can take the keyboard focus that type() asks for only in a visible window.
        m_host.show();
        return pane;
    }
    // The transport pane stand-in: one edit.
    void withTransportPane() {
        R::RegisterPane(R::ePannelloTrasporto, [](const R::SPannelloCall& call) {
            auto* pane = new CDorvoChildDialog(8070, nullptr, call.database);
            auto* edit = new QLineEdit(pane);
            // transportEdit() finds the edit again by this name.
            edit->setObjectName("trasporto");
            (new QVBoxLayout(pane))->addWidget(edit);
            return pane;
        });
    }
    // Null when the footer has made no transport pane, so a caller has to test the result before
    // using it.
    static QLineEdit* transportEdit(CChildDocFondo& pane) {
        return pane.m_pChildTrasporto ? pane.m_pChildTrasporto->findChild<QLineEdit*>("trasporto") : nullptr;
    }
    // Selecting everything first makes the text replace the old value instead of being added to
    // it. The keys arrive one at a time, so "10" passes through "1", and neither Enter nor a
    // change of focus follows: the document has to be up to date from the typing alone.
    static void type(CDecimalNumEdit* edit, const char* text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(text));
    }
    // Reads the number and not the displayed text, which keeps the currency symbol and the
    // locale's separators out of the comparison. The decimals are those of the edit: a 7 in the
    // document reads "7.00" in a currency edit.
    static std::string shown(const CDecimalNumEdit* edit) {
        return edit->Get_Number().ToString2(LOCALE_INVARIANT, false).toStdString();
    }
    // Brings a document's figure to the two decimals of the currency edits, so that 0 compares
    // equal to "0.00".
    static std::string rounded(const Decimal& value) {
        return value.ToRoundedString(2, LOCALE_INVARIANT, false).toStdString();
    }
    // The nine totals the footer shows, each beside the document's own figure.
    static void expectTotals(const CChildDocFondo& pane, const CDomainDocumento& d) {
        EXPECT_EQ(shown(pane.m_editTotaleImporto), rounded(d.Get_TOTALE_IMPORTO()));
        EXPECT_EQ(shown(pane.m_editTotaleScontoExtra), rounded(d.Get_TOTALE_SCONTO_EXTRA()));
        EXPECT_EQ(shown(pane.m_editTotaleSconto), rounded(d.Get_TOTALE_SCONTO()));
        EXPECT_EQ(shown(pane.m_editTotaleOmaggio), rounded(d.Get_TOTALE_OMAGGIO()));
        EXPECT_EQ(shown(pane.m_editTotaleImponibile), rounded(d.Get_TOTALE_IMPONIBILE()));
        EXPECT_EQ(shown(pane.m_editTotaleImportoNetto), rounded(d.Get_TOTALE_IMPORTO_NETTO()));
        EXPECT_EQ(shown(pane.m_editTotaleNettoDocumento), rounded(d.Get_TOTALE_NETTO_DOCUMENTO()));
        EXPECT_EQ(shown(pane.m_editTotaleIva), rounded(d.Get_TOTALE_IVA()));
        EXPECT_EQ(shown(pane.m_editTotale), rounded(d.Get_TOTALE()));
    }
    // Does what a user's choice does. In Qt setCurrentIndex does not emit activated, so the signal
    // is emitted by hand. A code missing from the list ends only this helper; the test goes on,
    // already marked as failed.
    static void choose(CExtComboBox* combo, const QString& code) {
        const int item = combo->FindStringExact(-1, code);
        ASSERT_GE(item, 0) << code.toStdString();
        combo->setCurrentIndex(item);
        emit combo->activated(item);
    }
};

TEST_F(DocumentFooter, TheTotalsAreTheDocumentsOwnAndATypedExtraDiscountRecomputesThemAll) {
    auto d = sale();
    auto pane = open(d.get());
    // Settings, the euro sign and the bold total.
    EXPECT_TRUE(pane->m_editTotale->font().bold());
    EXPECT_TRUE(pane->m_labelTotale->font().bold());
    EXPECT_EQ(pane->m_editTotale->Get_Currency_Symbol(), QChar(0x20AC));
    EXPECT_EQ(pane->m_editTotale->Get_Precision(), 2);
    EXPECT_EQ(pane->m_editPesoKg->Get_Precision(), 3);
    EXPECT_EQ(pane->m_editNumeroColli->Get_Precision(), 0);
    EXPECT_TRUE(pane->m_editScontoExtra->isEnabled());
    EXPECT_TRUE(pane->m_editTotaleImporto->isReadOnly());
    EXPECT_EQ(pane->m_comboIvaSpeseTrasporto->currentText(), QString("22"));

    pane->AggiornaTotali();
    CDomainDocumentoMagazzino expected(*d);
    expected.Ricalcola_TOTALI();
    // The comparison alone would also pass if pane and copy were wrong in the same way, hence the
    // fixed figure after it.
    expectTotals(*pane, expected);
    // 20.00 + 5.55 + 4.00 transport.
    EXPECT_EQ(shown(pane->m_editTotaleNettoDocumento), "29.55");

    type(pane->m_editScontoExtra, "10");
    EXPECT_EQ(txt(d->Get_SCONTO_EXTRA()), "10");
    CDomainDocumentoMagazzino discounted(*d);
    // Set on the copy as well, so that the expected totals hold the discount even if the typed one
    // never reached the document.
    discounted.Set_SCONTO_EXTRA(dec("10"));
    discounted.Ricalcola_TOTALI();
    expectTotals(*pane, discounted);
    // Rules out an agreement of two zeros, which would mean that the discount had no effect.
    EXPECT_NE(shown(pane->m_editTotaleScontoExtra), "0.00");
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

TEST_F(DocumentFooter, AnExpenseOrItsVatCodeRecomputesOnlyVatNetTaxableAndTotal) {
    auto d = sale();
    auto pane = open(d.get());
    pane->AggiornaTotali();
    // Figures the expense handlers must leave alone.
    d->Set_TOTALE_IMPORTO(dec("999"));
    // With lines worth 25.55 no recomputation can give 999, 888 or 777, so any of them changing
    // means that a handler recomputed too much.
    d->Set_TOTALE_IMPORTO_NETTO(dec("888"));
    d->Set_TOTALE_SCONTO(dec("777"));

    type(pane->m_editSpeseVarie, "10");
    EXPECT_EQ(txt(d->Get_SPESE_VARIE()), "10");
    // Copied after the typing, so it has the new expense and the planted figures too; only the
    // four totals recomputed here may differ from them.
    CDomainDocumentoMagazzino expected(*d);
    expected.Ricalcola_TOTALE_IVA();
    expected.Ricalcola_TOTALE_NETTO_DOCUMENTO();
    expected.Ricalcola_TOTALE_IMPONIBILE();
    expected.Ricalcola_TOTALE();
    EXPECT_EQ(txt(d->Get_TOTALE_IMPORTO()), "999");
    EXPECT_EQ(txt(d->Get_TOTALE_IMPORTO_NETTO()), "888");
    EXPECT_EQ(txt(d->Get_TOTALE_SCONTO()), "777");
    EXPECT_EQ(txt(d->Get_TOTALE_IVA()), txt(expected.Get_TOTALE_IVA()));
    EXPECT_EQ(shown(pane->m_editTotale), rounded(expected.Get_TOTALE()));
    EXPECT_EQ(shown(pane->m_editTotaleNettoDocumento), rounded(expected.Get_TOTALE_NETTO_DOCUMENTO()));
    EXPECT_EQ(shown(pane->m_editTotaleImponibile), rounded(expected.Get_TOTALE_IMPONIBILE()));
    EXPECT_EQ(shown(pane->m_editTotaleIva), rounded(expected.Get_TOTALE_IVA()));
    // Sundry expenses without a VAT code: no VAT on them, outside the taxable amount.
    EXPECT_EQ(d->Get_ID_IVA_SPESE_VARIE(), QString());
    EXPECT_EQ(txt(d->Get_ALIQUOTA_IVA_SPESE_VARIE()), "0");
    // 29.55 + 10.00. The planted 999 and 888 do not enter it, so the document's net is not derived
    // from those two totals.
    EXPECT_EQ(txt(d->Get_TOTALE_NETTO_DOCUMENTO()), "39.55");

    // Its VAT code: the code and its rate, then the same four totals.
    choose(pane->m_comboIvaSpeseVarie, "10");
    EXPECT_EQ(d->Get_ID_IVA_SPESE_VARIE(), QString("10"));
    EXPECT_EQ(txt(d->Get_ALIQUOTA_IVA_SPESE_VARIE()), "10");
    // `expected` still stands as it was before the code was chosen, so the difference is exactly
    // the new VAT: 10 % of 10.00.
    EXPECT_EQ(rounded(d->Get_TOTALE_IVA()), rounded(expected.Get_TOTALE_IVA() + dec("1.00")));
    EXPECT_EQ(rounded(d->Get_TOTALE()), rounded(expected.Get_TOTALE() + dec("1.00")));
    EXPECT_EQ(shown(pane->m_editTotale), rounded(d->Get_TOTALE()));
    EXPECT_EQ(txt(d->Get_TOTALE_IMPORTO()), "999");
    // The transport expense's own code, changed: its rate follows and its 0.88 of VAT goes.
    choose(pane->m_comboIvaSpeseTrasporto, "ES");
    EXPECT_EQ(d->Get_ID_IVA_SPESE_TRASPORTO(), QString("ES"));
    EXPECT_EQ(txt(d->Get_ALIQUOTA_IVA_SPESE_TRASPORTO()), "0");
    // Measured from the same starting point as before, not from the previous step: + 1.00 for the
    // sundry expenses, - 0.88 for the transport.
    EXPECT_EQ(rounded(d->Get_TOTALE_IVA()), rounded(expected.Get_TOTALE_IVA() + dec("0.12")));
    EXPECT_EQ(shown(pane->m_editTotaleIva), rounded(d->Get_TOTALE_IVA()));
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

TEST_F(DocumentFooter, ValuesTheFooterSetsFireNoHandler) {
    auto d = sale();
    auto pane = open(d.get());
    // Planted after opening: any handler that recomputes during the refresh below would overwrite
    // them.
    d->Set_TOTALE(dec("999"));
    d->Set_TOTALE_IVA(dec("888"));
    // Discount, expenses and packages changed in the document and shown again.
    d->Set_SCONTO_EXTRA(dec("5"));
    d->Set_SPESE_TRASPORTO(dec("7"));
    d->Set_SPESE_INCASSO(dec("2"));
    d->Set_NUMERO_COLLI(dec("6"));
    d->Set_ID_IVA_SPESE_INCASSO(QStringLiteral("10"));
    // FALSE carries the values from the document to the controls. If it failed, the checks that
    // follow would say nothing about the handlers.
    ASSERT_TRUE(pane->UpdateData(FALSE));
    EXPECT_EQ(shown(pane->m_editSpeseTrasporto), "7.00");
    EXPECT_EQ(shown(pane->m_editScontoExtra), "5.00");
    EXPECT_EQ(shown(pane->m_editNumeroColli), "6");
    EXPECT_EQ(pane->m_comboIvaSpeseIncasso->currentText(), QString("10"));
    EXPECT_EQ(txt(d->Get_TOTALE()), "999");
    EXPECT_EQ(txt(d->Get_TOTALE_IVA()), "888");
    // The code alone was set in the document. A selection handler would have brought the rate 10
    // with it, as it does when the user chooses the code.
    EXPECT_EQ(txt(d->Get_ALIQUOTA_IVA_SPESE_INCASSO()), "0");
    EXPECT_EQ(txt(d->Get_SPESE_TRASPORTO()), "7");
}

TEST_F(DocumentFooter, SettingTheExtraDiscountOrTheCollectionExpensesRecomputesTheTotals) {
    auto d = sale();
    d->Set_ID_IVA_SPESE_INCASSO(QStringLiteral("22"));
    d->Set_ALIQUOTA_IVA_SPESE_INCASSO(dec("22"));
    auto pane = open(d.get());
    // Called from code, the setter has to do all that typing does, and show the value in the edit
    // too.
    pane->SetScontoExtra(dec("10"));
    EXPECT_EQ(txt(d->Get_SCONTO_EXTRA()), "10");
    EXPECT_EQ(shown(pane->m_editScontoExtra), "10.00");
    CDomainDocumentoMagazzino expected(*d);
    expected.Ricalcola_TOTALI();
    expectTotals(*pane, expected);

    pane->SetSpeseIncasso(dec("3"));
    EXPECT_EQ(txt(d->Get_SPESE_INCASSO()), "3");
    EXPECT_EQ(shown(pane->m_editSpeseIncasso), "3.00");
    CDomainDocumentoMagazzino withCollection(*d);
    withCollection.Ricalcola_TOTALI();
    expectTotals(*pane, withCollection);
    // `expected` holds the totals before the collection expenses. The net grows by the full 3.00,
    // so the extra discount does not reduce the expenses.
    EXPECT_EQ(rounded(d->Get_TOTALE_NETTO_DOCUMENTO() - expected.Get_TOTALE_NETTO_DOCUMENTO()), "3.00");
}

// In mode 0 a recomputation keeps what was typed, in mode 1 it replaces it only while the document
// is being inserted, and in mode 2 it replaces it in both operations.
TEST_F(DocumentFooter, PackagesFollowTheirMode) {
    const struct {
        const char* mode;
        EDorvoWindowOperation operation;
        const char* typed;
        const char* afterRecompute;
    } cases[] = {
        {"0", eOperationModify, "7", "7"},
        {"1", eOperationInsert, "9", "3"}, // the quantity of the lines, 2 + 1
        {"1", eOperationModify, "9", "9"},
        {"2", eOperationModify, "9", "3"}, // the packaging units of the lines, 2 + 1
        {"2", eOperationInsert, "9", "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.operation));
        setting("magazzino/documento/collicomesommaqta", c.mode);
        auto d = sale();
        // A 5 is neither a typed value nor the lines' sum of 3, so a figure left over from here
        // can be told from both.
        d->Set_NUMERO_COLLI(dec("5"));
        auto pane = open(d.get(), c.operation);
        pane->AggiornaTotali();
        // Planted after the first AggiornaTotali, which would have overwritten it, and read before
        // the second one.
        d->Set_TOTALE(dec("999"));
        // What the user types changes the packages only.
        type(pane->m_editNumeroColli, c.typed);
        EXPECT_EQ(txt(d->Get_NUMERO_COLLI()), c.typed);
        EXPECT_EQ(txt(d->Get_TOTALE()), "999");
        pane->AggiornaTotali();
        EXPECT_EQ(txt(d->Get_NUMERO_COLLI()), c.afterRecompute);
        EXPECT_EQ(shown(pane->m_editNumeroColli), c.afterRecompute);
    }
}

TEST_F(DocumentFooter, WithoutTheDiscountSettingTheExtraDiscountCannotBeEdited) {
    // Has to come before open(). The document is opened for modification, so only the missing
    // setting can account for the disabled edit.
    unset("default/articolo/modificasconti");
    auto d = sale();
    auto pane = open(d.get());
    EXPECT_FALSE(pane->m_editScontoExtra->isEnabled());
}

TEST_F(DocumentFooter, TheCausalDecidesExpensesAndTransportExceptInView) {
    const struct {
        long causal;
        EDorvoWindowOperation operation;
        bool transportPane;
        bool expensesWritable;
        bool transportWritable;
    } cases[] = {
        {kVendita, eOperationModify, true, true, true},
        {kSenzaSpese, eOperationModify, true, false, false},
        {kVendita, eOperationModify, false, true, false},
        {kSenzaSpese, eOperationInsert, false, false, false},
        // In view the framework's read-only state stays, whatever the causal enables.
        {kVendita, eOperationView, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.causal) + " " + std::to_string(c.operation) +
                     (c.transportPane ? " pane" : ""));
        // The registration has to be right before open(), and a case without the pane has to clear
        // the one that an earlier case left.
        if (c.transportPane)
            withTransportPane();
        else
            R::RegisterPane(R::ePannelloTrasporto, {});
        // The transport expense is stored whatever the causal says, which is what lets a causal
        // without expenses be checked for still showing it.
        auto d = sale(c.causal);
        auto pane = open(d.get(), c.operation);
        // The two kinds of control are locked differently: the edits become read-only, the combos
        // are disabled.
        for (CDecimalCurrencyEdit* edit :
             {pane->m_editSpeseTrasporto, pane->m_editSpeseIncasso, pane->m_editSpeseVarie})
            EXPECT_EQ(edit->isReadOnly(), !c.expensesWritable);
        for (CExtComboBox* combo :
             {pane->m_comboIvaSpeseTrasporto, pane->m_comboIvaSpeseIncasso, pane->m_comboIvaSpeseVarie})
            EXPECT_EQ(combo->isEnabled(), c.expensesWritable);
        // The stored expenses are still shown.
        EXPECT_EQ(shown(pane->m_editSpeseTrasporto), "4.00");
        EXPECT_EQ(pane->m_pChildTrasporto != nullptr, c.transportPane);
        // Skipping the check on null hides nothing, since the presence of the pane was compared
        // with the case just above.
        if (QLineEdit* transport = transportEdit(*pane)) {
            EXPECT_EQ(transport->isReadOnly(), !c.transportWritable);
        }
    }
}

// The cost is applied only when four conditions meet: a sale, a new document, the setting enabled
// and a readable price. The first case meets them all and each of the others breaks one.
TEST_F(DocumentFooter, ANewSaleTakesTheConfiguredTransportCost) {
    const struct {
        long causal;
        EDorvoWindowOperation operation;
        const char* enabled;
        const char* price;
        const char* expected;
    } cases[] = {
        {kVendita, eOperationInsert, "1", "12.50", "12.50"}, {kAcquisto, eOperationInsert, "1", "12.50", "0"},
        {kVendita, eOperationModify, "1", "12.50", "0"},     {kVendita, eOperationInsert, "0", "12.50", "0"},
        {kVendita, eOperationInsert, "1", "", "0"},          {kVendita, eOperationInsert, "1", "abc", "0"},
        {kVendita, eOperationInsert, "1", nullptr, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.causal) + " " + std::to_string(c.operation) + " " + c.enabled + " " +
                     (c.price ? c.price : "<none>"));
        setting("default/magazzino/spesetrasporto/auto/abilita", c.enabled);
        // Settings last from one case to the next, so the case without a price has to remove the
        // "abc" of the case before it.
        if (c.price)
            setting("default/magazzino/spese/trasporto/prezzo", c.price);
        else
            unset("default/magazzino/spese/trasporto/prezzo");
        auto d = document(c.causal, {line("A", "1", "100.00", "22")});
        // Only the code is given. The rate is left out on purpose: the footer has to find it when
        // it applies the cost.
        d->Set_ID_IVA_SPESE_TRASPORTO(QStringLiteral("22"));
        // Brings the totals to 122.00 before the footer opens. The 137.25 expected below can then
        // come only from a recomputation made while opening, as the test never calls
        // AggiornaTotali.
        d->Ricalcola_TOTALI();
        auto pane = open(d.get(), c.operation);
        EXPECT_EQ(rounded(d->Get_SPESE_TRASPORTO()), rounded(dec(c.expected)));
        EXPECT_EQ(shown(pane->m_editSpeseTrasporto), rounded(dec(c.expected)));
        if (QString(c.expected) != "0") {
            // With the VAT of the transport code: 100 + 12.50, VAT 22 + 2.75.
            EXPECT_EQ(txt(d->Get_ALIQUOTA_IVA_SPESE_TRASPORTO()), "22");
            EXPECT_EQ(shown(pane->m_editTotale), "137.25");
        }
    }
    // An empty, unreadable or missing price counts as no cost and does not bother the user with a
    // message.
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

} // namespace document_footer_test
