/*
 * Runs the session lock as a small state machine driven by the OK button. m_nStep tells OnEventOK
 * which phase a press belongs to: storing the code, comparing its repetition, or comparing an
 * unlock attempt with the stored code. Only a matching unlock returns true; the other outcomes
 * return false and keep the dialog up. OnEventCancel, OnCancel and closeEvent share the flag
 * m_bBloccato, so they refuse from the confirmation until the unlock.
 */
#include "warehouse/counter/CDlgBloccoSessioneLavoro.h"

#include "framework/application/CIconTable.h"
#include "framework/messages/CPPMSGBOXPARAMS.h"
#include "framework/messages/CPPMessageBox.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

IMPLEMENT_DYNAMIC(CDlgBloccoSessioneLavoro, CDorvoDialog)

CDlgBloccoSessioneLavoro::CDlgBloccoSessioneLavoro(QWidget* parent)
    : CDorvoDialog(IDD, parent, nullptr), m_editCodice(new QLineEdit(this)),
      m_labelPrompt(new QLabel(QStringLiteral("Inserire il codice di blocco:"), this)),
      m_html(new QLabel(this)), m_immagine(new QLabel(this)) {
    setWindowTitle(QStringLiteral("Blocco sessione di lavoro"));
    m_editCodice->setEchoMode(QLineEdit::Password);
    CDialogItem::SetID(m_editCodice, IDC_CODICE);
    CDialogItem::SetID(m_labelPrompt, IDC_PROMPT);
    CDialogItem::SetID(m_html, IDC_HTML);
    CDialogItem::SetID(m_immagine, IDC_IMMAGINE);
    m_html->setTextFormat(Qt::RichText);
    m_html->setWordWrap(true);
    m_html->setMinimumWidth(360);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Annulla"), this);
    CDialogItem::SetID(ok, IDOK);
    CDialogItem::SetID(cancel, IDCANCEL);
    ok->setDefault(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_immagine, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(m_html, 0, 1);
    grid->addWidget(m_labelPrompt, 1, 1);
    grid->addWidget(m_editCodice, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 3, 0, 1, 2);
}

CDlgBloccoSessioneLavoro::~CDlgBloccoSessioneLavoro() = default;

void CDlgBloccoSessioneLavoro::MostraImmagine(UINT id) {
    // The id is kept beside the pixmap because GetImmagine reports it and the label holds only the
    // picture.
    m_nImmagine = id;
    m_immagine->setPixmap(CIconTable::GetPixmap(id, 64, 64));
}

bool CDlgBloccoSessioneLavoro::OnEventPreLoad() {
    m_html->setAttribute(Qt::WA_TranslucentBackground);
    m_html->setText(QStringLiteral(
        "<font size=\"5\">Si sta tentando di <b>bloccare</b> la sessione di lavoro attualmente in corso. "
        "Inserendo un codice segreto sarà possibile proteggere <b>temporaneamente</b> la sessione da accessi "
        "indesiderati.</font>"));
    MostraImmagine(IDB_INIZIO);
    return true;
}

bool CDlgBloccoSessioneLavoro::OnEventOK() {
    const QString codice = m_editCodice->text();
    // Only an unlocked dialog rejects an empty code here. Once locked, an empty entry goes on to
    // the comparison below and counts as a wrong code, since the stored code is never empty.
    if (!m_bBloccato && codice.isEmpty()) {
        m_editCodice->setFocus();
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nIl campo codice non può essere vuoto!"), MB_ICONWARNING);
        return false;
    }
    // The step advances before the outcome is known, so a failed confirmation has to set it back.
    // After the lock it keeps growing, and each value from 2 up means an unlock attempt.
    const int step = m_nStep++;
    if (step == 0) {
        m_strCodiceBlocco = codice;
        MostraImmagine(IDB_CONFERMA);
        // Lowering the old prompt turns "Inserire il codice di blocco:" into "Re-inserire il
        // codice di blocco:".
        m_labelPrompt->setText(QStringLiteral("Re-") + m_labelPrompt->text().toLower());
        m_editCodice->clear();
        m_editCodice->setFocus();
        return false;
    }
    if (step == 1) {
        if (codice != m_strCodiceBlocco) {
            AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nI codici di blocco inseriti non sono uguali!"),
                          MB_ICONWARNING);
            // The increment above has already made this 2; going back to 1 makes the next OK
            // another confirmation against the same stored code rather than an unlock attempt.
            m_nStep = 1;
            m_editCodice->setFocus();
            return false;
        }
        m_bBloccato = true;
        MostraImmagine(IDB_BLOCCATO);
        m_html->setText(QStringLiteral("<br><br><font size=\"6\"><b>SESSIONE BLOCCATA!</b></font><br><br>"));
        m_labelPrompt->setText(QStringLiteral("Inserire il codice di SBLOCCO:"));
        m_editCodice->clear();
        m_editCodice->setFocus();
        setWindowTitle(CMessageBoxService::DefaultCaption() +
                       QStringLiteral(": sessione di lavoro BLOCCATA!"));
        if (m_btnOK)
            m_btnOK->setText(QStringLiteral("SBLOCCA"));
        if (m_btnCancel)
            m_btnCancel->setEnabled(false);
        return false;
    }
    if (codice != m_strCodiceBlocco) {
        ++m_nCodiciErrati;
        CPPMSGBOXPARAMS params;
        params.hParentWnd = this;
        params.lpszCaption = CMessageBoxService::DefaultCaption();
        params.lpszText = QStringLiteral(
            "<center><h1><font size=\"6\" color=\"darkred\">ERRORE!</font></h1></center><br><hr><br><br>"
            "<b>Codice di sblocco errato!</b>");
        params.dwStyle = MB_ICONERROR;
        // The timeout grows by two seconds with each wrong code: 2 for the first, 4 for the
        // second, 6 for the third. The count is not reset while the dialog lives.
        params.nTimeoutSeconds = 2 * m_nCodiciErrati;
        CPPMessageBox().MessageBoxIndirect(params);
        m_editCodice->clear();
        m_editCodice->setFocus();
        return false;
    }
    // The flag is cleared before success is reported, so that the cancel and close handlers no
    // longer refuse.
    m_bBloccato = false;
    return true;
}

void CDlgBloccoSessioneLavoro::OnCancel() {
    // Locked: only the unlock code ends the dialog.
    if (m_bBloccato)
        return;
    CDorvoDialog::OnCancel();
}

void CDlgBloccoSessioneLavoro::closeEvent(QCloseEvent* event) {
    if (m_bBloccato) {
        // Ignoring the event is what tells Qt to leave the window open.
        event->ignore();
        return;
    }
    CDorvoDialog::closeEvent(event);
}
