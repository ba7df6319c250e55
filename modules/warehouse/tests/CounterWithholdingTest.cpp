// The withholding dialog: base and amount from the percentages, the generated description and
// the VAT code; what the document cart reads through its seam.
#include "CounterFixture.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDecimalPercentageEdit.h"
#include "warehouse/counter/CDlgTrattenuta.h"
#include "warehouse/documents/CCarrelloDialoghi.h"
#include "warehouse/documents/IDlgTrattenuta.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace counter_withholding_test {

using namespace counter_test;

// Checks the withholding dialog on a total of 1000, first by its fields and then through the
// interface the cart uses. The total is set before the dialog is shown; base and amount follow
// from the two percentages when Ricalcola() runs.
class CounterWithholding : public CounterFixture {};

// The base is a share of the total and the amount a share of that base: 33.33% of 1000 is 333.3,
// and 4% of it is 13.332, not rounded to cents. Each case gets a new dialog, so nothing is carried
// over.
TEST_F(CounterWithholding, BaseAmountAndDescription) {
    const struct {
        const char* base;
        const char* rate;
        const char* imponibile;
        const char* valore;
    } cases[] = {{"100", "20", "1000", "200"}, {"50", "20", "500", "100"}, {"33.33", "4", "333.3", "13.332"}};
    for (const auto& c : cases) {
        CDlgTrattenuta d(nullptr, &db());
        d.SetOperation(eOperationInsert);
        d.SetTotaleImponibile(dec("1000"));
        d.show();
        d.m_editPercImponibile->Set_Number(dec(c.base));
        d.m_editPercTrattenuta->Set_Number(dec(c.rate));
        d.Ricalcola();
        EXPECT_EQ(d.GetImponibile(), dec(c.imponibile)) << c.base;
        EXPECT_EQ(d.GetValoreTrattenuta(), dec(c.valore)) << c.base;
        // The rate comes first in the sentence and the base second, both in the system locale: 20
        // on 50 reads "del 20% sul 50%".
        EXPECT_EQ(d.GetDescrizione(), QStringLiteral("Ritenuta d'acconto del %1% sul %2% dell'importo")
                                          .arg(dec(c.rate).ToString(LOCALE_SYSTEM), dec(c.base).ToString(LOCALE_SYSTEM)));
    }
}

TEST_F(CounterWithholding, AWrittenDescriptionAndTheVatCode) {
    CDlgTrattenuta d(nullptr, &db());
    d.SetOperation(eOperationInsert);
    d.SetTotaleImponibile(dec("1000"));
    d.show();
    // The untouched percentages are 20 on 100, hence 200 on 1000.
    EXPECT_EQ(d.GetValoreTrattenuta(), dec("200"));
    EXPECT_EQ(d.m_comboIva->currentText(), "     ");
    // Switching the automatic text off unlocks the field. From then on a recalculation must change
    // the amount, 4% of 1000 = 40, and leave the typed text alone.
    d.m_checkAutomatica->click();
    EXPECT_FALSE(d.m_editDescrizione->isReadOnly());
    d.m_editDescrizione->clear();
    QTest::keyClicks(d.m_editDescrizione, "Ritenuta");
    d.m_editPercTrattenuta->Set_Number(dec("4"));
    d.Ricalcola();
    EXPECT_EQ(d.GetDescrizione(), "Ritenuta");
    EXPECT_EQ(d.GetValoreTrattenuta(), dec("40"));
    const int index = d.m_comboIva->findData(QStringLiteral("22"));
    ASSERT_GT(index, 0);
    d.m_comboIva->setCurrentIndex(index);
    // Sent by hand because setCurrentIndex() does not emit it; the choice must fill in both the
    // code and its rate.
    emit d.m_comboIva->activated(index);
    EXPECT_EQ(d.GetIdIva(), "22");
    EXPECT_EQ(d.m_editAliquota->Get_Number(), dec("22"));
}

TEST_F(CounterWithholding, TheCartSeamGivesThisDialog) {
    CDlgTrattenuta::Registra();
    std::unique_ptr<IDlgTrattenuta> seam = CCarrelloDialoghi::NewTrattenuta(nullptr, &db());
    // Unregistered as soon as the object is made and before any assertion can leave the test, so
    // the registration does not reach other tests. The dialog already made keeps working; the last
    // check shows that a new request then gives null.
    CDlgTrattenuta::Rimuovi();
    ASSERT_NE(seam, nullptr);
    seam->SetOperation(eOperationInsert);
    seam->SetTotaleImponibile(dec("1000"));
    // Queued before DoModal(), which blocks: the timer fires inside its event loop and confirms
    // the dialog.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<CDlgTrattenuta*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        click(d, IDOK);
    });
    EXPECT_EQ(seam->DoModal(), IDOK);
    EXPECT_EQ(seam->GetValoreTrattenuta(), dec("200"));
    EXPECT_EQ(seam->GetIdIva(), QString());
    EXPECT_EQ(CCarrelloDialoghi::NewTrattenuta(nullptr, &db()), nullptr);
}

} // namespace counter_withholding_test
