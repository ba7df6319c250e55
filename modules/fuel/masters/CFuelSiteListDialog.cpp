/*
 * Keeps two IDs, m_lIdSocieta and m_lIdDeposito, in step with two combo boxes and has the list
 * loaded again when the user changes either. The IDs, not the combos, are what the header's
 * templates use for queries and forms. They start as the user's own, and a setter has to be called
 * before OnEventPreLoad for the combos to show its value. Later each handler first copies the
 * combo into its ID and then calls OnEventLoad.
 */
#include "fuel/masters/CFuelSiteListDialog.h"

#include "framework/dialogs/ButtonRows.h"
#include "framework/messages/DbErrorBox.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"

#include <QComboBox>
#include <QFormLayout>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CFuelSiteListDialog, CDorvoListDialog)

CFuelSiteListDialog::CFuelSiteListDialog(UINT nIDTemplate, int companyId, int depotId,
                                         CFuelSiteSelectors::EDepotText text, const QString& listFilter,
                                         QWidget* parent, CDatabase* database)
    : CDorvoListDialog(nIDTemplate, parent, database), m_comboSocieta(new QComboBox(this)),
      m_comboDeposito(new QComboBox(this)), m_selectors(m_comboSocieta, m_comboDeposito, text),
      m_lIdSocieta(CFuelSiteSelectors::UserCompany()), m_lIdDeposito(CFuelSiteSelectors::UserSite()),
      m_strFiltroLista(listFilter) {
    SetOperation(eOperationSelect);
    CDialogItem::SetID(m_comboSocieta, companyId);
    CDialogItem::SetID(m_comboDeposito, depotId);
    m_comboSocieta->setEnabled(false);
    auto* layout = new QVBoxLayout(this);
    auto* filters = new QFormLayout;
    filters->addRow(QStringLiteral("Società"), m_comboSocieta);
    filters->addRow(QStringLiteral("Deposito"), m_comboDeposito);
    layout->addLayout(filters);
    ButtonRows::AddListCommands(this, layout);
    layout->addWidget(&m_List);
    ButtonRows::AddOkCancel(this, layout);
    connect(m_comboSocieta, &QComboBox::activated, this, [this] { OnSelchangeSocieta(); });
    connect(m_comboDeposito, &QComboBox::activated, this, [this] { OnSelchangeDeposito(); });
}

void CFuelSiteListDialog::ShowError(const CDBException& e) {
    DbErrorBox::ShowText(this, e);
}

void CFuelSiteListDialog::OnEventPreLoad() {
    // The constructor left the company disabled, so a locked depot freezes both combos.
    if (m_bLockDeposito)
        m_comboDeposito->setEnabled(false);
    else
        m_comboSocieta->setEnabled(true);
    // The order matters: each fill ends with nothing chosen, so the selection has to follow it. An
    // ID without an item leaves its combo blank, while the ID itself stays.
    try {
        m_selectors.FillCompanies(GetDatabase());
        m_selectors.SelectCompany(m_lIdSocieta);
        m_selectors.FillDepots(GetDatabase(), m_lIdSocieta);
        m_selectors.SelectDepot(m_lIdDeposito);
    } catch (const CDBException& e) {
        ShowError(e);
    }
}

void CFuelSiteListDialog::OnSelchangeSocieta() {
    m_lIdSocieta = m_selectors.Company();
    try {
        m_selectors.FillDepots(GetDatabase(), m_lIdSocieta);
    } catch (const CDBException& e) {
        ShowError(e);
    }
    // Setting the index from code does not emit activated, so OnSelchangeDeposito does not run and
    // the new depot is read here. A company without sites gives -1.
    m_selectors.SelectFirstDepot();
    m_lIdDeposito = m_selectors.Depot();
    OnEventLoad();
}

void CFuelSiteListDialog::OnSelchangeDeposito() {
    m_lIdDeposito = m_selectors.Depot();
    OnEventLoad();
}

void CFuelSiteListDialog::SelectOnly(int row) {
    // The old selection goes even when the row is out of range, so SelectOnly(-1) just clears it.
    m_List.UnselectAllItems();
    if (row < 0 || row >= m_List.GetItemCount())
        return;
    m_List.SelectItem(row, true);
    m_List.EnsureVisible(row, false);
    m_List.setFocus();
}

bool CFuelSiteListDialog::ConfermaEliminazione() {
    return AfxMessageBox(QStringLiteral("Eliminare l'elemento selezionato ?"),
                         MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}
