/*
 * Shows a button that opens a menu built from the items added so far and passes the chosen item's
 * action string to the application administrator. An item's position in the list is its identity:
 * the menu stores position plus kFirstCommand, and the click handler subtracts it again. The menu
 * is built anew for each click, so items added later appear the next time.
 */
#include "framework/controlpanel/CChildGestioni.h"

#include "framework/application/CApplicationAdministrator.h"
#include "platform/widgets/CDialogItem.h"
#include "framework/application/CIconTable.h"
#include "platform/CExceptionReport.h"
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CChildGestioni, CDorvoChildDialog)

CChildGestioni::CChildGestioni(QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(IDD, parent, database), m_btnGestioni(new QPushButton(QStringLiteral("Gestioni..."), this)) {
    CDialogItem::SetID(m_btnGestioni, IDC_BUTTON);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_btnGestioni);
    m_hIcon = QIcon(CIconTable::GetPixmap(IDI_BUTTON, 24, 24));
    connect(m_btnGestioni, &QPushButton::clicked, this, CExceptionReport::Guarded(this, [this](bool) { OnButtonClicked(); }));
}

CChildGestioni::~CChildGestioni() = default;

BOOL CChildGestioni::Create(QWidget* parent) {
    return CDorvoChildDialog::Create(IDD, parent);
}

// The returned index also fixes the command: the third item has index 2 and command 102.
int CChildGestioni::AddMenuItem(const QString& action, const QString& text, const QIcon& icon) {
    m_arrMenuItems.append(CMenuItemInfo{action, text, icon});
    return static_cast<int>(m_arrMenuItems.size()) - 1;
}

bool CChildGestioni::OnEventPreLoad() {
    m_btnGestioni->setIcon(m_hIcon);
    m_btnGestioni->setIconSize(QSize(24, 24));
    m_btnGestioni->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_ToolTip.AddTool(m_btnGestioni, QStringLiteral("Esegui altre gestioni"));
    return true;
}

QMenu* CChildGestioni::CreateMenu(QWidget* parent) const {
    auto* menu = new QMenu(parent);
    for (int i = 0; i < m_arrMenuItems.size(); ++i)
        menu->addAction(m_arrMenuItems.at(i).m_strText)->setData(kFirstCommand + i);
    menu->addSeparator();
    // Data 0 lies below kFirstCommand, so the click handler gets index -100 and treats it as no
    // choice.
    menu->addAction(QStringLiteral("Chiudi menù"))->setData(0);
    return menu;
}

QPoint CChildGestioni::MenuPosition(int menuWidth) const {
    const QRect button = m_btnGestioni->rect();
    // QRect::right() is the last pixel inside, hence the + 1. For a button 80 wide and a menu 200
    // wide, x is 79 + 1 - 200 = -120, which puts both right edges in line.
    if (m_nMenuFlags & TPM_RIGHTALIGN)
        return m_btnGestioni->mapToGlobal(QPoint(button.right() + 1 - menuWidth, button.bottom() + 1));
    return m_btnGestioni->mapToGlobal(QPoint(button.left(), button.bottom() + 1));
}

void CChildGestioni::OnButtonClicked() {
    QMenu* menu = CreateMenu(this);
    const QAction* chosen = menu->exec(MenuPosition(menu->sizeHint().width()));
    // The command must be read before the menu is deleted, because the chosen action belongs to
    // the menu.
    const int index = (chosen ? chosen->data().toInt() : 0) - kFirstCommand;
    delete menu;
    if (index < 0 || index >= m_arrMenuItems.size())
        return; // "Chiudi menù" or no choice
    // A copy, so the text stays valid even if the action changes the item list.
    const QString action = m_arrMenuItems.at(index).m_strAction;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restoring in a destructor brings the cursor back even when the action throws.
    struct RestoreCursor {
        ~RestoreCursor() { QApplication::restoreOverrideCursor(); }
    } restore;
    CApplicationAdministrator::GetInstance()->ExecuteAction(action);
}
