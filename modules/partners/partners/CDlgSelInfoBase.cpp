/*
 * Runs the selection dialog over an information tree: loading fills the tree and sets the title,
 * and OK accepts only an item of the type the operation asks for. The derived class supplies the
 * tree, the table of operations and the reading of the choice. Root id and operation must be set
 * before loading.
 */
#include "partners/partners/CDlgSelInfoBase.h"

#include "controls/CBaseTreeCtrl.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/messages/DbErrorBox.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"

#include <QVBoxLayout>

CDlgSelInfoBase::CDlgSelInfoBase(UINT idd, CBaseTreeCtrl* tree, int treeId, const QString& title,
                                 const Operazioni& operazioni, int tipoOperazione, QWidget* parent,
                                 CDatabase* database)
    : CDorvoDialog(idd, parent, database), m_nTipoOperazione(tipoOperazione), m_pTree(tree),
      m_operazioni(operazioni) {
    setWindowTitle(title);
    CDialogItem::SetID(m_pTree, treeId);
    m_pTree->setHeaderHidden(true);
    m_pTree->setMinimumSize(360, 300);
    auto* layout = new QVBoxLayout(this);
    // The layout makes the dialog the tree's parent, and so its owner.
    layout->addWidget(m_pTree, 1);
    ButtonRows::AddOkCancel(this, layout);
    connect(m_pTree, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { OnDblClick(item); });
}

CDlgSelInfoBase::~CDlgSelInfoBase() {
    // Emptying the tree would otherwise emit selection signals while the dialog is being
    // destroyed.
    const QSignalBlocker quiet(m_pTree);
    m_pTree->DeleteAllItems();
}

int CDlgSelInfoBase::TipoRichiesto() const {
    // The range test guards the array index: operation 2 reads tipo[1], while 0 or 4 gives 0, no
    // type asked.
    return m_nTipoOperazione >= 1 && m_nTipoOperazione <= 3 ? m_operazioni.tipo[m_nTipoOperazione - 1] : 0;
}

bool CDlgSelInfoBase::OnEventLoad() {
    m_pTree->Init(GetDatabase());
    // Without a root record the tree stays empty and the constructor's title remains.
    if (m_lIdRadice == -1)
        return true;
    CaricaAlbero(m_lIdRadice);
    if (m_nTipoOperazione >= 1 && m_nTipoOperazione <= 3)
        setWindowTitle(QString::fromUtf8(m_operazioni.titolo[m_nTipoOperazione - 1]));
    return true;
}

bool CDlgSelInfoBase::OnEventOK() {
    const int tipo = TipoRichiesto();
    if (tipo == 0)
        return true;
    HTREEITEM item = m_pTree->GetSelectedItem();
    if (!item || m_pTree->GetItemType(item) != tipo) {
        // The index is valid here, because a non-zero type implies an operation from 1 to 3.
        AfxMessageBox(QString::fromUtf8(m_operazioni.avviso[m_nTipoOperazione - 1]), MB_OK | MB_ICONWARNING);
        return false;
    }
    try {
        Scegli(item, long(m_pTree->GetItemId(item)));
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
        return false;
    }
    return true;
}

void CDlgSelInfoBase::OnDblClick(QTreeWidgetItem* item) {
    const int tipo = TipoRichiesto();
    // A double click on another type of item raises no warning, so nodes can still be expanded
    // that way.
    if (item && tipo != 0 && m_pTree->GetItemType(item) == tipo)
        OnOK();
}
