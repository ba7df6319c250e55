/*
 * Builds the dialog that asks for a page of a document and checks the number before it lets the
 * dialog close. DoDataExchange moves the number between the field and m_nPage, and OnEventOK then
 * judges that member, so the transfer from the field has to come before the check.
 */
#include "framework/print/CDlgPreviewGotoPage.h"

#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

IMPLEMENT_DYNAMIC(CDlgPreviewGotoPage, CDorvoDialog)

CDlgPreviewGotoPage::CDlgPreviewGotoPage(int page, int pageCount, QWidget* parent)
    : CDorvoDialog(IDD, parent), m_nPage(page), m_nPageCount(pageCount), m_editPage(new QLineEdit(this)),
      m_labelCount(new QLabel(this)) {
    setWindowTitle(QStringLiteral("Vai alla pagina"));
    CDialogItem::SetID(m_editPage, IDC_PAGE);
    CDialogItem::SetID(m_labelCount, IDC_PAGE_COUNT);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Annulla"), this);
    CDialogItem::SetID(ok, IDOK);
    CDialogItem::SetID(cancel, IDCANCEL);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Pagina:"), this), 0, 0);
    layout->addWidget(m_editPage, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("di"), this), 0, 2);
    layout->addWidget(m_labelCount, 0, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addStretch();
    buttons->addWidget(cancel);
    layout->addLayout(buttons, 1, 0, 1, 4);
}

CDlgPreviewGotoPage::~CDlgPreviewGotoPage() = default;

void CDlgPreviewGotoPage::DoDataExchange(CDataExchange* pDX) {
    CDorvoDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editPage, m_nPage);
    // The count is exchanged through a local string, so whatever is read back from the label is
    // dropped and m_nPageCount cannot change.
    QString count = QString::number(m_nPageCount);
    DDX_Text(pDX, m_labelCount, count);
}

// Returning false refuses the OK. Both ends are allowed: with 5 pages, 1 and 5 pass while 0 and 6
// are refused. With a count of 0 no number passes.
bool CDlgPreviewGotoPage::OnEventOK() {
    if (m_nPage >= 1 && m_nPage <= m_nPageCount)
        return true;
    AfxMessageBox(QStringLiteral("La pagina numero '%1' non esiste in questo documento.").arg(m_nPage), MB_OK);
    m_editPage->setFocus();
    m_editPage->selectAll();
    return false;
}
