/*
 * Drives a framework dialog through real button clicks and checks which hooks run, in what order,
 * and when the dialog closes. CRecordingDialog appends a word to one list for each hook and each
 * data exchange, and Take returns that list and empties it, so an expected string covers just what
 * happened since the last Take. The flag m_bOK stands in for a derived class that agrees or
 * refuses to close.
 */
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "framework/dialogs/CDorvoDialog.h"
#include "platform/MessageBoxResponder.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A plain framework dialog that writes down its hooks; OK closes only when m_bOK is set.
class CRecordingDialog : public CDorvoDialog {
public:
    CRecordingDialog() {
        setWindowTitle("Opzioni");
        m_edit = new QLineEdit(this);
        m_ok = new QPushButton("Conferma", this);
        m_cancel = new QPushButton("Esci", this);
        CDialogItem::SetID(m_ok, IDOK);
        CDialogItem::SetID(m_cancel, IDCANCEL);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_edit);
        layout->addWidget(m_ok);
        layout->addWidget(m_cancel);
    }
    void OnEventInitButtons() override {
        m_calls << "InitButtons";
        CDorvoDialog::OnEventInitButtons();
    }
    // The base hook is evaluated as an argument, so it has finished before Record adds the name.
    // OnEventInitButtons does the reverse and logs first.
    bool OnEventPreLoad() override { return Record("PreLoad", CDorvoDialog::OnEventPreLoad()); }
    bool OnEventLoad() override { return Record("Load", CDorvoDialog::OnEventLoad()); }
    bool OnEventPostLoad() override { return Record("PostLoad", CDorvoDialog::OnEventPostLoad()); }
    bool OnEventOK() override { return Record("OK", m_bOK); }
    bool OnEventCancel() override { return Record("Cancel", CDorvoDialog::OnEventCancel()); }
    QString Take() {
        const QString calls = m_calls.join(' ');
        m_calls.clear();
        return calls;
    }

    QLineEdit* m_edit;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    long m_nGiorni = 30;
    bool m_bOK = false;

protected:
    // Logged in the same list as the hooks, so a test sees where each exchange falls between them.
    // The word is added before DDX_Text, so a read that fails on bad text still shows as "Read".
    void DoDataExchange(CDataExchange* pDX) override {
        m_calls << (pDX->m_bSaveAndValidate ? "Read" : "Write");
        DDX_Text(pDX, m_edit, m_nGiorni);
    }

private:
    bool Record(const char* hook, bool result) {
        m_calls << hook;
        return result;
    }
    QStringList m_calls;
};

} // namespace

TEST(DorvoDialogTest, HooksRunInOrderAndOkNeedsTheDerivedConsent) {
    CRecordingDialog dialog;
    EXPECT_EQ(dialog.GetOperation(), eOperationModify);
    dialog.show();
    // Two writes: one before any hook runs, and one after Load, which brings to the controls what
    // a Load hook put into the members.
    EXPECT_EQ(dialog.Take(), "Write InitButtons PreLoad Load Write PostLoad");
    EXPECT_EQ(dialog.m_edit->text(), "30");

    // Without OnEventOK's consent the dialog stays open.
    dialog.m_ok->click();
    EXPECT_EQ(dialog.Take(), "Read OK");
    EXPECT_TRUE(dialog.isVisible());

    dialog.m_bOK = true;
    dialog.m_edit->setText("60");
    dialog.m_ok->click();
    // With consent a second read follows the OK hook; the refused click above stopped at "Read
    // OK".
    EXPECT_EQ(dialog.Take(), "Read OK Read");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), IDOK);
    EXPECT_EQ(dialog.m_nGiorni, 60);
}

TEST(DorvoDialogTest, CancelReadsTheControlsFirst) {
    CMessageBoxResponder responder;
    CRecordingDialog dialog;
    dialog.show();
    // Text that is no number cannot go into the long m_nGiorni, so the read fails with a message
    // box and the click never reaches OnEventCancel.
    dialog.m_edit->setText("trenta");
    dialog.Take();
    dialog.m_cancel->click();
    EXPECT_EQ(dialog.Take(), "Read");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(responder.Count(), 1);

    dialog.m_edit->setText("30");
    dialog.m_cancel->click();
    EXPECT_EQ(dialog.Take(), "Read Cancel");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), IDCANCEL);
}

TEST(DorvoDialogTest, OkKeepsItsCaptionAndCancelReadsAnnulla) {
    CRecordingDialog dialog;
    dialog.show();
    EXPECT_EQ(dialog.m_ok->text(), "Conferma");
    // The constructor gave this button "Esci", so the framework replaced the caption, while
    // "Conferma" on the OK button was left alone.
    EXPECT_EQ(dialog.m_cancel->text(), "Annulla");
    EXPECT_EQ(dialog.m_ok->iconSize(), QSize(24, 24));
    EXPECT_FALSE(dialog.m_ok->icon().isNull());
    EXPECT_FALSE(dialog.m_cancel->icon().isNull());
}
