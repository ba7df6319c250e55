/*
 * Wraps the about page in a dialog with a single tab and a closing button. The constructor builds
 * the frame only; the page itself is created in OnInitDialog, once the dialog starts.
 */
#include "about/CDlgAboutMain.h"
#include "about/CDlgAbout.h"
#include "framework/tabs/CDorvoTabCtrl.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgAboutMain, CDorvoDialog)

CDlgAboutMain::CDlgAboutMain(QWidget* parent, CDatabase* database) : CDorvoDialog(556, parent, database) {
    setWindowTitle(QStringLiteral("Informazioni su "));
    auto* layout = new QVBoxLayout(this);
    m_tabCtrl = new CDorvoTabCtrl(this);
    CDialogItem::SetID(m_tabCtrl, 667);
    layout->addWidget(m_tabCtrl, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    chiudi->setDefault(true);
    CDialogItem::SetID(chiudi, IDOK);
    buttons->addWidget(chiudi);
    layout->addLayout(buttons);
    setMinimumSize(460, 280);
}

CDlgAboutMain::~CDlgAboutMain() = default;

// The icon is kept here as well, because the page does not exist until OnInitDialog. A call after
// the page has loaded does not redraw it, since the page only stores the icon.
void CDlgAboutMain::SetApplicationIcon(const QIcon& icon) {
    m_icon = icon;
    if (m_pAbout)
        m_pAbout->SetApplicationIcon(icon);
}

void CDlgAboutMain::OnEventInitButtons() {
    CDorvoDialog::OnEventInitButtons();
    if (m_btnOK)
        m_btnOK->setText(QStringLiteral("Chiudi"));
}

BOOL CDlgAboutMain::OnInitDialog() {
    const BOOL result = CDorvoDialog::OnInitDialog();
    // A repeated initialisation keeps the page it already has instead of adding a second tab.
    if (!m_pAbout) {
        m_pAbout = new CDlgAbout(this, GetDatabase());
        // The icon goes in before Create, so it is there whenever the page loads.
        m_pAbout->SetApplicationIcon(m_icon);
        m_pAbout->Create(555, this);
        m_tabCtrl->AddPage(QStringLiteral("About"), m_pAbout);
        m_tabCtrl->ActivatePage(0);
    }
    setWindowTitle(QStringLiteral("Informazioni su ") + QApplication::applicationName());
    return result;
}
