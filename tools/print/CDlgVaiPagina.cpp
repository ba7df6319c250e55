/*
 * Asks for a page number and closes with IDOK only when it lies between 1 and the page count.
 * m_nPagina and m_strTotale must be set before OnInitDialog, which copies them into the widgets;
 * OnOK reads both back before it checks them.
 */
#include "print/CDlgVaiPagina.h"

#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CDlgVaiPagina::CDlgVaiPagina(QWidget* parent)
    : CDialog(IDD, parent), m_pPagina(new QLineEdit(this)), m_pTotale(new QLabel(this)) {
    setWindowTitle(QStringLiteral("Vai a pagina"));
    // Limits what can be typed, but 0 and an empty field still get through, so the real range
    // check is in OnOK.
    m_pPagina->setValidator(new QIntValidator(0, 999999, m_pPagina));
    CDialogItem::SetID(m_pPagina, IDC_PAGINA);
    CDialogItem::SetID(m_pTotale, IDC_TOTALE);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Pagina:"), this));
    row->addWidget(m_pPagina);
    row->addWidget(new QLabel(QStringLiteral("di"), this));
    row->addWidget(m_pTotale);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    CDialogItem::SetID(ok, IDOK);
    CDialogItem::SetID(cancel, IDCANCEL);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}

CDlgVaiPagina::~CDlgVaiPagina() = default;

BOOL CDlgVaiPagina::OnInitDialog() {
    CDialog::OnInitDialog();
    m_pPagina->setText(QString::number(m_nPagina));
    m_pTotale->setText(m_strTotale);
    m_pPagina->selectAll();
    m_pPagina->setFocus();
    return TRUE;
}

void CDlgVaiPagina::OnOK() {
    // An empty field converts to 0 and is refused below. The member keeps the number even when it
    // is refused.
    m_nPagina = m_pPagina->text().trimmed().toLong();
    m_strTotale = m_pTotale->text();
    // With "12" the pages 1 to 12 pass and 13 does not; a text that is no number counts as 0 and
    // refuses every page.
    const long count = m_strTotale.trimmed().toLong();
    if (m_nPagina >= 1 && count >= m_nPagina) {
        EndDialog(IDOK);
        return;
    }
    AfxMessageBox(QStringLiteral("La pagina numero '%1' non esiste in questo documento.").arg(m_nPagina));
    m_pPagina->selectAll();
    m_pPagina->setFocus();
}
