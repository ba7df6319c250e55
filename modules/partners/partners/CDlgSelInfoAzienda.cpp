#include "partners/partners/CDlgSelInfoAzienda.h"

#include "core/CPersonaCompletaSet.h"
#include "core/CRecapitoSet.h"
#include "partners/partners/CInfoAziendaTreeCtrl.h"
#include "partners/tables/GeographyUi.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"

#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgSelInfoAzienda, CDorvoDialog)

CDlgSelInfoAzienda::CDlgSelInfoAzienda(QWidget* parent, CDatabase* database)
    : CDorvoDialog(5473, parent, database), m_Tree(new CInfoAziendaTreeCtrl(this)) {
    setWindowTitle(QStringLiteral("Seleziona informazioni azienda"));
    CDialogItem::SetID(m_Tree, 5975);
    m_Tree->setHeaderHidden(true);
    m_Tree->setMinimumSize(360, 300);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_Tree, 1);
    GeographyUi::AddOkCancel(this, layout);
    connect(m_Tree, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { OnDblClick(item); });
}

CDlgSelInfoAzienda::~CDlgSelInfoAzienda() {
    const QSignalBlocker quiet(m_Tree);
    m_Tree->DeleteAllItems();
}

int CDlgSelInfoAzienda::TipoRichiesto() const {
    switch (m_nTipoOperazione) {
    case 1:
        return CInfoAziendaTreeCtrl::TypeRecapito;
    case 2:
        return CInfoAziendaTreeCtrl::TypePersona;
    case 3:
        return CInfoAziendaTreeCtrl::TypeSede;
    default:
        return 0;
    }
}

bool CDlgSelInfoAzienda::OnEventLoad() {
    m_Tree->Init(GetDatabase());
    if (m_lIdAzienda == -1)
        return true;
    m_Tree->LoadAzienda(m_lIdAzienda);
    switch (m_nTipoOperazione) {
    case 1:
        setWindowTitle(QStringLiteral("Selezionare il recapito cui inviare il fax"));
        break;
    case 2:
        setWindowTitle(QStringLiteral("Selezionare la persona cui inviare il fax"));
        break;
    case 3:
        setWindowTitle(QStringLiteral("Selezionare la sede del soggetto"));
        break;
    default:
        break;
    }
    return true;
}

bool CDlgSelInfoAzienda::OnEventOK() {
    const int tipo = TipoRichiesto();
    if (tipo == 0)
        return true;
    HTREEITEM item = m_Tree->GetSelectedItem();
    if (!item || m_Tree->GetItemType(item) != tipo) {
        const char* avviso = m_nTipoOperazione == 1   ? "Selezionare prima un recapito o cliccare su Cancel"
                             : m_nTipoOperazione == 2 ? "Selezionare prima una persona o cliccare su Cancel"
                                                      : "Selezionare prima una sede su Cancel";
        AfxMessageBox(QString::fromUtf8(avviso), MB_OK | MB_ICONWARNING);
        return false;
    }
    const long id = long(m_Tree->GetItemId(item));
    try {
        if (m_nTipoOperazione == 1) {
            CRecapitoSet rs(GetDatabase());
            rs.m_strFilter = QStringLiteral("Id = ?");
            rs.addFilterParam(qlonglong(id));
            rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
            m_strRecapito = rs.IsEOF() ? QString() : rs.m_Recapito;
        } else if (m_nTipoOperazione == 2) {
            CPersonaCompletaSet rs(GetDatabase());
            rs.m_strFilter = QStringLiteral("Id = ?");
            rs.addFilterParam(qlonglong(id));
            rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
            if (!rs.IsEOF()) {
                m_strTitolo = rs.m_NOMETITOLO;
                m_strCognome = rs.m_COGNOME;
                m_strNome = rs.m_NOME;
                m_lIdPersona = rs.m_ID;
            }
        } else {
            m_lIdSede = id;
            m_strTipoSede = item->text(0);
        }
    } catch (const CDBException& e) {
        GeographyUi::ShowError(this, e);
        return false;
    }
    return true;
}

void CDlgSelInfoAzienda::OnDblClick(QTreeWidgetItem* item) {
    const int tipo = TipoRichiesto();
    if (item && tipo != 0 && m_Tree->GetItemType(item) == tipo)
        OnOK();
}
