// The totals bar of the document search and the VAT calculator on real windows: the bar's
// values and its commission fields; the calculator's two ways (net to total, total to net),
// only typed changes recomputing, a rate of -100 % and the transfer buttons.
#include "DocumentPanesFixture.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDecimalPercentageEdit.h"
#include "warehouse/documents/CChildTotaleDocumenti.h"
#include "warehouse/documents/CDlgCalcolaIVA.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace document_totals_test {

using namespace document_panes_test;

// Drives two real windows over the fixture's database and reads back the numbers their fields
// hold: a bar of totals filled through setters, and a dialog that works out VAT. The calculator
// cases open the dialog through calcolatrice, change a field with keystrokes through type and
// compare through shown, so a value written by code and one typed by a user can be told apart. The
// rate a dialog opens with follows the default VAT code in the settings, so a case that needs one
// writes the IVA row and the setting first.
class DocumentTotals : public DocumentPanesFixture {
protected:
    // The net is set before show, so the dialog opens with its total already worked out from it.
    // The caller owns the dialog.
    std::unique_ptr<CDlgCalcolaIVA> calcolatrice(const char* netto) {
        auto dlg = std::make_unique<CDlgCalcolaIVA>(nullptr, &db());
        dlg->SetImportoNetto(dec(netto));
        dlg->show();
        return dlg;
    }
    // Selecting all makes the keys replace the old text instead of adding to it. No Enter or
    // change of focus follows, so the callers' checks rely on the recomputation that typing alone
    // sets off. A failed assertion here leaves only this helper; the calling case goes on.
    static void type(CDecimalNumEdit* edit, const char* text) {
        // Qt gives a widget the keyboard focus only in the active window, so this has to come
        // before setFocus.
        QApplication::setActiveWindow(edit->window());
        edit->setFocus();
        ASSERT_TRUE(edit->hasFocus());
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(text));
    }
    // Reads the number and not the displayed text, so an expected value is "4" whatever decimals
    // the field shows.
    static std::string shown(const CDecimalNumEdit* edit) { return txt(edit->Get_Number()); }
};

} // namespace document_totals_test

using namespace document_totals_test;

TEST_F(DocumentTotals, TheBarShowsItsValuesAndHidesCommissionsWhenUnused) {
    for (const char* provvigione : {"0", "1"}) {
        SCOPED_TRACE(provvigione);
        setting("magazzino/provvigione", provvigione);
        CChildTotaleDocumenti bar(&m_host, &db());
        bar.SetTotale(dec("10")); // before the window: kept and shown by its load
        bar.show();
        EXPECT_EQ(txt(bar.m_edit[0]->Get_Number()), "10");
        // Turned into a QString because comparing two const char pointers would compare addresses,
        // not text.
        const bool shownCommission = QString::fromLatin1(provvigione) == "1";
        // Indexes 3 and 7 are the commission of the document and of the selection, as the list of
        // values further down shows.
        for (int n : {3, 7}) {
            EXPECT_EQ(bar.m_edit[n]->isVisible(), shownCommission);
            EXPECT_EQ(bar.m_label[n]->isVisible(), shownCommission);
        }
        EXPECT_TRUE(bar.m_edit[5]->font().bold());
        EXPECT_TRUE(bar.m_label[5]->font().bold());
        bar.SetTotaleNettoDocumento(dec("1.5"));
        bar.SetTotaleIva(dec("2.25"));
        bar.SetTotaleProvvigione(dec("3"));
        bar.SetTotaleSel(dec("4"));
        bar.SetTotaleNettoDocumentoSel(dec("5"));
        bar.SetTotaleIvaSel(dec("6"));
        // The third decimal shows that the field rounds: 7.126 becomes 7.13, where cutting it off
        // would give 7.12.
        bar.SetTotaleProvvigioneSel(dec("7.126"));
        QStringList values;
        for (auto* edit : bar.m_edit)
            values << QString::fromStdString(txt(edit->Get_Number()));
        // The numbers all differ, so two setters writing to each other's field would be caught.
        // The commission fields hold their values on the pass that hides them too.
        EXPECT_EQ(values, QStringList({"10", "1.5", "2.25", "3", "4", "5", "6", "7.13"}));
        EXPECT_EQ(bar.m_edit[0]->text(), QString::fromUtf8("€ 10,00"));
        bar.ResetAll();
        for (auto* edit : bar.m_edit)
            EXPECT_TRUE(edit->Get_Number().IsZero());
    }
}

TEST_F(DocumentTotals, TheCalculatorWorksBothWaysOnlyOnWhatIsTyped) {
    sql("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('04', 'Minima', '4')");
    setting("default/documento/iva", "04");
    auto dlg = calcolatrice("100");
    // Opened on net 100 at the default code's 4 %.
    EXPECT_EQ(shown(dlg->m_editAliquota), "4");
    EXPECT_EQ(shown(dlg->m_editImportoIva), "4");
    EXPECT_EQ(shown(dlg->m_editTotale), "104");
    // A value the dialog sets recomputes nothing.
    dlg->m_editTotale->Set_Number(dec("500"));
    // Had the written 500 been taken as typed, the net at 4 % would now be about 480.77.
    EXPECT_EQ(shown(dlg->m_editImportoNetto), "100");
    // The total typed at 22 % gives net and VAT back.
    type(dlg->m_editAliquota, "22");
    // A typed rate works from the net, 100 + 22, and replaces the 500 written above.
    EXPECT_EQ(shown(dlg->m_editTotale), "122");
    // The comma is the decimal separator when typing: 1.22 / 1.22 gives a net of 1.
    type(dlg->m_editTotale, "1,22");
    EXPECT_EQ(shown(dlg->m_editImportoNetto), "1");
    type(dlg->m_editTotale, "122");
    EXPECT_EQ(shown(dlg->m_editImportoNetto), "100");
    EXPECT_EQ(shown(dlg->m_editImportoIva), "22");
    // Back to the first direction with the rate still at 22: 50 gives 11 of VAT and 61 in total.
    type(dlg->m_editImportoNetto, "50");
    EXPECT_EQ(shown(dlg->m_editImportoIva), "11");
    EXPECT_EQ(shown(dlg->m_editTotale), "61");
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

TEST_F(DocumentTotals, ARateOfMinusOneHundredGivesNoNetFromTheTotal) {
    sql("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('X', 'Storno', '-100')");
    setting("default/documento/iva", "X");
    auto dlg = calcolatrice("100");
    // 100 plus a VAT of -100 gives 0. The way back would divide by 1 - 1, hence the message below
    // and a net left as it was.
    EXPECT_EQ(shown(dlg->m_editTotale), "0");
    type(dlg->m_editTotale, "50");
    EXPECT_EQ(m_boxes.LastText(),
              "ATTENZIONE!\n\nCon un'aliquota IVA del -100% non è possibile ricavare l'importo netto dal totale.");
    EXPECT_EQ(shown(dlg->m_editImportoNetto), "100");
}

TEST_F(DocumentTotals, TheTransferButtonsCloseWithTheirChoice) {
    // IDOK leads to the same choice as button 8567, the VAT alone.
    const struct {
        int button;
        int choice;
    } cases[] = {{8567, CDlgCalcolaIVA::eRiportaIva},
                 {8566, CDlgCalcolaIVA::eRiportaImponibile},
                 {8568, CDlgCalcolaIVA::eRiportaEntrambi},
                 {IDOK, CDlgCalcolaIVA::eRiportaIva}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        auto dlg = calcolatrice("100");
        // At rate 0 the net follows the total, so 122 below proves that the getters return the
        // typed value and not the opening 100.
        type(dlg->m_editTotale, "122");
        click(dlg.get(), c.button);
        EXPECT_FALSE(dlg->isVisible());
        // The result is IDOK for all four buttons, so a caller can tell them apart only by
        // GetRiporta.
        EXPECT_EQ(dlg->result(), IDOK);
        EXPECT_EQ(dlg->GetRiporta(), c.choice);
        EXPECT_EQ(txt(dlg->GetImportoNetto()), "122"); // rate 0: no default code
        EXPECT_EQ(txt(dlg->GetTotale()), "122");
    }
}
