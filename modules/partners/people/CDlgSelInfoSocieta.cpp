#include "partners/people/CDlgSelInfoSocieta.h"

#include "core/CCollaboratoreCompletoSet.h"
#include "partners/people/CInfoSocietaTreeCtrl.h"
#include "partners/tables/GeographyUi.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"

#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgSelInfoSocieta, CDorvoDialog)

CDlgSelInfoSocieta::CDlgSelInfoSocieta(QWidget* parent, CDatabase* database)
    : CDorvoDialog(5507, parent, database), m_Tree(new CInfoSocietaTreeCtrl(this)) {
    setWindowTitle(QStringLiteral("Seleziona informazioni società"));
    CDialogItem::SetID(m_Tree, 1001);
    m_Tree->setHeaderHidden(true);
    m_Tree->setMinimumSize(360, 300);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_Tree, 1);
    GeographyUi::AddOkCancel(this, layout);
    connect(m_Tree, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { OnDblClick(item); });
}

CDlgSelInfoSocieta::~CDlgSelInfoSocieta() {
    const QSignalBlocker quiet(m_Tree);
    m_Tree->DeleteAllItems();
}

int CDlgSelInfoSocieta::TipoRichiesto() const {
    switch (m_nTipoOperazione) {
    case 2:
        return CInfoSocietaTreeCtrl::TypeCollaboratore;
    case 3:
        return CInfoSocietaTreeCtrl::TypeSede;
    default:
        return 0;
    }
}

bool CDlgSelInfoSocieta::OnEventLoad() {
    m_Tree->Init(GetDatabase());
    if (m_lIdSocieta == -1)
        return true;
    m_Tree->Load(m_lIdSocieta);
    switch (m_nTipoOperazione) {
    case 1:
        setWindowTitle(QStringLiteral("Selezionare il recapito"));
        break;
    case 2:
        setWindowTitle(QStringLiteral("Selezionare il collaboratore"));
        break;
    case 3:
        setWindowTitle(QStringLiteral("Selezionare la sede dell'azienda"));
        break;
    default:
        break;
    }
    return true;
}

bool CDlgSelInfoSocieta::OnEventOK() {
    const int tipo = TipoRichiesto();
    if (tipo == 0)
        return true;
    HTREEITEM item = m_Tree->GetSelectedItem();
    if (!item || m_Tree->GetItemType(item) != tipo) {
        AfxMessageBox(m_nTipoOperazione == 2
                          ? QStringLiteral("Selezionare prima una persona o cliccare su Cancel")
                          : QStringLiteral("Selezionare prima una sede o cliccare su Cancel"),
                      MB_OK | MB_ICONWARNING);
        return false;
    }
    const long id = long(m_Tree->GetItemId(item));
    if (m_nTipoOperazione == 3) {
        m_lIdSede = id;
        m_strTipoSede = item->text(0);
        m_strRecapito = item->childCount() ? item->child(0)->text(0) : QString();
        return true;
    }
    // The tree's collaborators are rows of COLLABORATORE: their own record gives the names.
    try {
        CCollaboratoreCompletoSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("Id = ?");
        rs.addFilterParam(qlonglong(id));
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!rs.IsEOF()) {
            m_strTitolo = rs.m_NOMETITOLO;
            m_strCognome = rs.m_COGNOME;
            m_strNome = rs.m_NOME;
            m_lIdPersona = rs.m_ID;
        }
    } catch (const CDBException& e) {
        GeographyUi::ShowError(this, e);
        return false;
    }
    return true;
}

void CDlgSelInfoSocieta::OnDblClick(QTreeWidgetItem* item) {
    const int tipo = TipoRichiesto();
    if (item && tipo != 0 && m_Tree->GetItemType(item) == tipo)
        OnOK();
}
