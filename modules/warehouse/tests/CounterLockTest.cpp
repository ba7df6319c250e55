// The work-session lock and the administrator-code prompt, offscreen, messages answered.
#include "RefTableFixture.h"

#include "framework/messages/CPPMSGBOXPARAMS.h"
#include "warehouse/counter/CDlgBloccoSessioneLavoro.h"
#include "warehouse/counter/CDlgCodiceAmministratore.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace counter_lock_test {

using D = CDlgBloccoSessioneLavoro;

// Each test gets its own dialog, already on screen; the tests drive it through its controls and
// read back its state and the message boxes it raised.
class CounterLock : public ::testing::Test {
protected:
    // Shown modeless rather than run with DoModal, so the test keeps control and can look at the
    // dialog between one code and the next.
    void SetUp() override {
        m_dlg = std::make_unique<D>();
        m_dlg->show();
        QApplication::processEvents();
    }
    // The same field and OK button serve for the first code, its confirmation and the unlock; the
    // dialog's current step decides what a typed code means.
    void type(const QString& code) {
        static_cast<QLineEdit*>(m_dlg->GetDlgItem(D::IDC_CODICE))->setText(code);
        static_cast<QPushButton*>(m_dlg->GetDlgItem(IDOK))->click();
        QApplication::processEvents();
    }
    QString prompt() const { return static_cast<QLabel*>(m_dlg->GetDlgItem(D::IDC_PROMPT))->text(); }
    // Boxes whose details carry no CPPMSGBOXPARAMS are skipped, so the list can be shorter than
    // the number of boxes.
    QList<int> timeouts() const {
        QList<int> out;
        for (const MessageBoxRequest& r : m_boxes.Requests())
            if (const auto* p = std::any_cast<CPPMSGBOXPARAMS>(&r.details))
                out << p->nTimeoutSeconds;
        return out;
    }

    // Declared before the dialog, so it exists first and is destroyed last: a box raised while the
    // dialog is going away still finds it.
    CMessageBoxResponder m_boxes;
    std::unique_ptr<D> m_dlg;
};

TEST_F(CounterLock, AnEmptyFirstCodeIsRefusedAndCancelBeforeLockingCloses) {
    type("");
    EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nIl campo codice non può essere vuoto!");
    EXPECT_EQ(m_dlg->GetStep(), 0);
    // The accepted code moves on to the confirmation, so the cancel below is tried halfway
    // through, with a code already given.
    type("abc");
    EXPECT_EQ(prompt(), "Re-inserire il codice di blocco:");
    EXPECT_EQ(m_dlg->GetImmagine(), D::IDB_CONFERMA);
    static_cast<QPushButton*>(m_dlg->GetDlgItem(IDCANCEL))->click();
    EXPECT_FALSE(m_dlg->isVisible());
    EXPECT_EQ(m_dlg->result(), IDCANCEL);
}

// Confirmations that differ (also only in case) keep the dialog confirming the first code;
// once locked, Escape, the close button and wrong or empty codes leave it up, each wrong
// code's error box staying 2 s longer than the one before.
TEST_F(CounterLock, LocksUntilTheSameCodeIsTypedAgain) {
    type("Segreto");
    for (const char* wrong : {"segreto", "SEGRETO", "altro"})
        type(wrong);
    EXPECT_EQ(m_boxes.Count(), 3);
    for (const QString& t : QStringList{m_boxes.Requests()[0].text, m_boxes.Requests()[2].text})
        EXPECT_EQ(t, "ATTENZIONE!\n\nI codici di blocco inseriti non sono uguali!");
    EXPECT_FALSE(m_dlg->IsBloccato());
    EXPECT_EQ(m_dlg->GetStep(), 1);
    // Typed once after three mismatches, this locks at once: the first code was kept and need not
    // be given again.
    type("Segreto");
    ASSERT_TRUE(m_dlg->IsBloccato());
    EXPECT_EQ(prompt(), "Inserire il codice di SBLOCCO:");
    EXPECT_TRUE(m_dlg->windowTitle().endsWith(": sessione di lavoro BLOCCATA!"));
    EXPECT_EQ(static_cast<QPushButton*>(m_dlg->GetDlgItem(IDOK))->text(), "SBLOCCA");
    EXPECT_FALSE(m_dlg->GetDlgItem(IDCANCEL)->isEnabled());
    EXPECT_EQ(m_dlg->GetImmagine(), D::IDB_BLOCCATO);

    QTest::keyClick(m_dlg.get(), Qt::Key_Escape);
    m_dlg->close();
    m_dlg->reject();
    QApplication::processEvents();
    EXPECT_TRUE(m_dlg->isVisible());

    // Drops the three mismatch boxes, so the timeouts and the final count cover the unlock
    // attempts alone.
    m_boxes.Clear();
    type("");
    type("segreto");
    type("x");
    // The empty code counts as a wrong one: attempts 1, 2 and 3 give 2, 4 and 6 seconds.
    EXPECT_EQ(timeouts(), QList<int>({2, 4, 6}));
    EXPECT_TRUE(m_boxes.LastText().contains("Codice di sblocco errato!"));
    EXPECT_EQ(m_boxes.Requests().last().type & MB_ICONMASK, MB_ICONERROR);
    EXPECT_TRUE(m_dlg->isVisible());
    type("Segreto");
    EXPECT_FALSE(m_dlg->isVisible());
    EXPECT_EQ(m_dlg->result(), IDOK);
    // Still the three errors: the right code unlocks without a box.
    EXPECT_EQ(m_boxes.Count(), 3);
}

TEST(CounterAdminCode, HandsBackWhatWasTyped) {
    CDlgCodiceAmministratore dlg;
    // DoModal blocks, so the answer is queued first and runs once the modal event loop starts.
    QTimer::singleShot(0, [&] {
        static_cast<QLineEdit*>(dlg.GetDlgItem(CDlgCodiceAmministratore::IDC_CODICE))->setText("Ab'1");
        static_cast<QPushButton*>(dlg.GetDlgItem(IDOK))->click();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetCodice(), "Ab'1");
    EXPECT_EQ(dlg.windowTitle(), "Codice amministratore");
}

} // namespace counter_lock_test
