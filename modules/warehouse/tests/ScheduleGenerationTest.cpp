// The instalment generation dialog, the payment-formula choice and the schedule made from a
// stored document, driven as a user drives them on a private database.
#include "DocumentPanesFixture.h"
#include "partners/tests/WhenShown.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDorvoListCtrl.h"
#include "data/warehouse/CDomainScadenzario.h"
#include "warehouse/payments/schedules/CChildScadenzarioScadenze.h"
#include "warehouse/payments/schedules/CDlgGeneraScadenze.h"
#include "warehouse/payments/schedules/CDlgScadenzario.h"
#include "warehouse/payments/schedules/Scadenzari.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace schedule_generation_test {

COleDateTime giorno(int y, int m, int d) {
    return COleDateTime(y, m, d, 0, 0, 0);
}

class ScheduleGeneration : public document_panes_test::DocumentPanesFixture {
protected:
    void SetUp() override {
        DocumentPanesFixture::SetUp();
        societaAlfa(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
        sql("UPDATE OR INSERT INTO TIPO_PAGAMENTO (ID, DESCRIZIONE) VALUES (1, 'Contanti') MATCHING (ID)");
        Scadenzari::Registra();
    }
    void TearDown() override {
        Scadenzari::Rimuovi();
        DocumentPanesFixture::TearDown();
    }
    // The dialog starts from 2 March 2026, so at the default 30 days the first instalment falls
    // due on 1 April. It is shown without a modal loop, so a test can work it line by line.
    std::unique_ptr<CDlgGeneraScadenze> generazione(const char* importo) {
        auto d = std::make_unique<CDlgGeneraScadenze>(nullptr, &db());
        d->SetImportoTotale(document_panes_test::dec(importo));
        d->SetDataDecorrenza(giorno(2026, 3, 2));
        d->SetDataRegistrazione(giorno(2026, 3, 1));
        d->show();
        return d;
    }
    // One text for each row: due date, amount and payment type parted by blanks. A row with no
    // payment type therefore ends in a blank.
    static QStringList righe(CDorvoListCtrl& list) {
        QStringList out;
        for (int r = 0; r < list.GetItemCount(); ++r)
            out << list.GetItemText(r, 0) + " " + list.GetItemText(r, 1) + " " + list.GetItemText(r, 2);
        return out;
    }
};

// Generating shows the split; again replaces it; F6 empties it; OK without rows stays open.
TEST_F(ScheduleGeneration, TheDialogGeneratesReplacesAndEmpties) {
    auto d = generazione("100");
    d->m_editNumero->setText("3");
    d->m_comboTipoPagamento->setCurrentIndex(d->m_comboTipoPagamento->findText("Contanti"));
    d->m_btnGenera->click();
    // 100 in three parts leaves a cent over, which goes to the first: 33.34 and twice 33.33. Each
    // date is 30 days after the one before, so 1 May is followed by 31 May and not by 1 June.
    EXPECT_EQ(righe(*d->m_list), QStringList({"01/04/2026 33.34 Contanti", "01/05/2026 33.33 Contanti",
                                              "31/05/2026 33.33 Contanti"}));
    d->m_editNumero->setText("2");
    d->activateWindow();
    // F5 does the work of the Genera button, and two rows in place of five show that the old ones
    // are gone.
    QTest::keyClick(d.get(), Qt::Key_F5);
    EXPECT_EQ(righe(*d->m_list), QStringList({"01/04/2026 50.00 Contanti", "01/05/2026 50.00 Contanti"}));
    QTest::keyClick(d.get(), Qt::Key_F6);
    EXPECT_EQ(d->m_list->GetItemCount(), 0);
    d->OnOK();
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->GetScadenze().GetSize(), 0);
    EXPECT_EQ(m_boxes.LastText(),
              QStringLiteral("ATTENZIONE\n\nNon è stata generata alcuna scadenza.\nPremere il pulsante <Genera "
                             "scadenze [F5]> per generarle\no premere sul pusante <Annulla> per uscire senza generare "
                             "le scadenze"));
}

// OK hands back what the list shows, with the registration date of that moment.
TEST_F(ScheduleGeneration, OkTakesTheRegistrationDateOfThatMoment) {
    auto d = generazione("90");
    d->m_editNumero->setText("2");
    d->m_btnGenera->click();
    // The total is changed after generating, with no new generation: the rows must stay at 90 / 2
    // = 45, while the registration date, changed at the same time, must go from 1 to 5 March in
    // the rows handed back.
    d->m_editImporto->Set_Number(document_panes_test::dec("500"));
    d->m_editRegistrazione->setDate(QDate(2026, 3, 5));
    d->OnOK();
    ASSERT_EQ(d->GetScadenze().GetSize(), 2);
    for (int i = 0; i < 2; ++i) {
        const CDomainScadenza& s = d->GetScadenze().GetAt(i);
        EXPECT_EQ(s.Get_DATA_REGISTRAZIONE().Format("%d/%m/%Y"), QStringLiteral("05/03/2026"));
        EXPECT_EQ(document_panes_test::txt(s.Get_IMPORTO()), "45");
        EXPECT_EQ(s.Get_NOTA(), QStringLiteral("generata"));
    }
}

// The intervals and the weekday window: the combos never cross, the box off restores the
// configured window (a missing last day is Sunday), and the window moves the due dates.
TEST_F(ScheduleGeneration, TheWeekdayCombosNeverCross) {
    // Set before the dialog is built. The first day is 0, Monday; the last day has no setting,
    // which gives index 6.
    setting("default/scadenzario/genscadenzesettimanada", "0");
    auto d = generazione("10");
    EXPECT_EQ(d->m_comboIntervallo->count(), 24);
    EXPECT_EQ(d->m_comboIntervallo->currentText(), QStringLiteral("30 giorni"));
    EXPECT_EQ(d->m_comboIntervallo->itemData(23).toInt(), 360);
    EXPECT_FALSE(d->m_comboGiornoDa->isEnabled());
    EXPECT_EQ(d->m_comboGiornoA->currentIndex(), 6);
    d->m_chkSettimana->click();
    ASSERT_TRUE(d->m_comboGiornoDa->isEnabled());
    // Wednesday as the last day, then Friday as the first: the last day must follow to Friday.
    // activated is emitted by hand, since setCurrentIndex does not emit it.
    d->m_comboGiornoA->setCurrentIndex(2);
    emit d->m_comboGiornoA->activated(2);
    d->m_comboGiornoDa->setCurrentIndex(4);
    emit d->m_comboGiornoDa->activated(4);
    EXPECT_EQ(d->m_comboGiornoA->currentIndex(), 4);
    // The other way round: Tuesday as the last day pulls the first back from Friday, which leaves
    // a window of one day.
    d->m_comboGiornoA->setCurrentIndex(1);
    emit d->m_comboGiornoA->activated(1);
    EXPECT_EQ(d->m_comboGiornoDa->currentIndex(), 1);
    // Tuesday only: 2 March (Monday) + 30 = 1 April (Wednesday) moves to 7 April.
    d->m_editNumero->setText("1");
    d->m_btnGenera->click();
    EXPECT_EQ(righe(*d->m_list), QStringList({"07/04/2026 10.00 "}));
    // Unticking forgets the Tuesday window and returns to Monday and Sunday, with the combos
    // disabled again.
    d->m_chkSettimana->click();
    EXPECT_EQ(d->m_comboGiornoDa->currentIndex(), 0);
    EXPECT_EQ(d->m_comboGiornoA->currentIndex(), 6);
    EXPECT_FALSE(d->m_comboGiornoA->isEnabled());
}

// "Genera" of the schedule's instalments page opens the dialog on the residual and appends
// what it returns.
TEST_F(ScheduleGeneration, TheInstalmentsPageAppendsTheGeneratedOnes) {
    CDomainScadenzario s(&db());
    s.Set_DESCRIZIONE("Affitto");
    s.Set_DATA_MOVIMENTO(giorno(2026, 3, 2));
    // 100 net plus 22 of tax makes 122.00, and with no instalment yet the whole of it is the
    // residual.
    s.Set_IMPORTO_IMPONIBILE(document_panes_test::dec("100"));
    s.Set_IMPORTO_IVA(document_panes_test::dec("22"));
    CDlgScadenzario dlg(nullptr, &db(), s);
    dlg.SetOperation(eOperationInsert);
    dlg.show();
    // Arranged before the click below, because the click does not return until the generation
    // dialog has closed.
    whenShown<CDlgGeneraScadenze>([](CDlgGeneraScadenze* g) {
        EXPECT_EQ(g->m_editImporto->Get_Number().ToString2(LOCALE_INVARIANT, false), QStringLiteral("122.00"));
        g->m_editNumero->setText("2");
        g->m_btnGenera->click();
        g->OnOK();
    });
    dlg.Scadenze()->m_btnGenera->click();
    // The two instalments add up to the whole amount again, so nothing was lost or counted twice
    // on the way back.
    EXPECT_EQ(dlg.Scadenze()->GetTotale().ToString2(LOCALE_INVARIANT, false), QStringLiteral("122.00"));
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

} // namespace schedule_generation_test
