/*
 * Edits one branch row of a partner on top of the shared address form. Pre-load builds the address
 * pane and fills the type list, load copies the row into members, and the data exchange moves
 * members to controls and back. Saving hands CDlgSedeBase a function that sets the branch's own
 * columns beside the shared ones. The pane must exist before the load, because the base puts
 * postal zone and street into it.
 */
#include "partners/partners/CDlgSede.h"

#include "core/CSedeSet.h"
#include "core/CTipoSedeSet.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "partners/partners/CDlgListaTipoSede.h"
#include "partners/partners/PartnerFormUi.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgSede, CDlgSedeBase)

CDlgSede::CDlgSede(QWidget* parent, CDatabase* database)
    : CDlgSedeBase(5445, parent, database, 5910, 5936, 5946, 6295) {
    setWindowTitle(QStringLiteral("sede"));
    m_comboTipoSede = new QComboBox(this);
    CDialogItem::SetID(m_comboTipoSede, 5937);
    m_btnTipoSede = FormFields::NewPickButton(this);
    CDialogItem::SetID(m_btnTipoSede, 5995);
    m_checkPrimaria = new QCheckBox(QStringLiteral("Sede primaria"), this);
    CDialogItem::SetID(m_checkPrimaria, 5708);
    m_editCodEst = FormFields::NewEdit(this, 0, false);
    CDialogItem::SetID(m_editCodEst, 6379);

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Cod Soggetto"), m_editIdAzienda);
    form->addRow(QStringLiteral("Ragione sociale"), m_editRagioneSociale);
    auto* tipo = new QHBoxLayout;
    tipo->addWidget(m_comboTipoSede, 1);
    tipo->addWidget(m_btnTipoSede);
    form->addRow(QStringLiteral("Tipo di sede"), tipo);
    form->addRow(QString(), m_checkPrimaria);
    layout->addLayout(form);
    // The frame only holds the place in the layout; CreateIndirizzo later puts the address pane
    // there.
    layout->addWidget(m_frameIndirizzo);
    auto* more = new QFormLayout;
    more->addRow(QStringLiteral("Raggiungibilità"), m_editRaggiungibilita);
    more->addRow(QStringLiteral("Cod. Esterno"), m_editCodEst);
    layout->addLayout(more);
    ButtonRows::AddOkCancel(this, layout);
    connect(m_btnTipoSede, &QPushButton::clicked, this, [this] { OnListaTipiSede(); });
}

CDlgSede::~CDlgSede() = default;

bool CDlgSede::OnEventPreLoad() {
    CreateIndirizzo();
    FillTipiSede();
    const bool colours = GetOperation() != eOperationView;
    PartnerFormUi::PaintMandatoryChoice(m_comboTipoSede, colours);
    PartnerFormUi::PaintOptional(m_editCodEst, colours);
    return true;
}

// Each entry carries its type id as qlonglong item data, the form in which SelectTipoSede looks it
// up. Clearing drops the selection, so a refill has to be followed by SelectTipoSede. On a
// database error the list keeps the entries read so far.
void CDlgSede::FillTipiSede() {
    m_comboTipoSede->clear();
    try {
        CTipoSedeSet rs(GetDatabase());
        rs.m_strSort = QStringLiteral("NOME");
        rs.Open();
        for (; !rs.IsEOF(); rs.MoveNext())
            m_comboTipoSede->addItem(rs.m_NOME, qlonglong(rs.m_ID));
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

// The entry of the type, the first when none has it.
void CDlgSede::SelectTipoSede() {
    const int index = m_comboTipoSede->findData(qlonglong(m_lIdTipoSede));
    m_comboTipoSede->setCurrentIndex(index >= 0 ? index : (m_comboTipoSede->count() ? 0 : -1));
}

bool CDlgSede::OnEventLoad() {
    return LoadSede([this](CSedeSet& rs) {
        // A null type becomes -1, the same value used for no selection.
        m_lIdTipoSede = rs.IsFieldNull(&rs.m_IDTIPOSEDE) ? -1 : rs.m_IDTIPOSEDE;
        m_nPrimaria = rs.m_F_PRIMARIA ? 1 : 0;
        m_strCodEst = rs.m_CODEST;
    });
}

void CDlgSede::DoDataExchange(CDataExchange* pDX) {
    CDlgSedeBase::DoDataExchange(pDX);
    DDX_Check(pDX, m_checkPrimaria, m_nPrimaria);
    DDX_Text(pDX, m_editCodEst, m_strCodEst);
    // The combo is exchanged by hand because the member holds the type id, not the list position.
    // With an empty list the index is -1 and so is the id.
    if (pDX->m_bSaveAndValidate) {
        const int index = m_comboTipoSede->currentIndex();
        m_lIdTipoSede = index < 0 ? -1 : long(m_comboTipoSede->itemData(index).toLongLong());
    } else {
        SelectTipoSede();
    }
}

bool CDlgSede::OnEventPostLoad() {
    // A primary branch stays primary.
    if (m_nPrimaria)
        m_checkPrimaria->setEnabled(false);
    return CDlgSedeBase::OnEventPostLoad();
}

bool CDlgSede::Save(bool insert) {
    return SaveSede(insert, [this, insert](CSedeSet& rs) {
        // Without a type, an update clears the column explicitly, while an insert simply leaves
        // the field unset.
        if (m_lIdTipoSede > 0)
            rs.m_IDTIPOSEDE = m_lIdTipoSede;
        else if (!insert)
            rs.SetFieldNull(&rs.m_IDTIPOSEDE);
        rs.m_F_PRIMARIA = m_nPrimaria ? 1 : 0;
        // Zero marks the row as a branch rather than a shipping address.
        rs.m_F_SPEDIZIONE = 0;
        rs.m_CODEST = m_strCodEst;
    });
}

bool CDlgSede::OnEventNew() {
    return Save(true);
}

bool CDlgSede::OnEventUpdate() {
    return Save(false);
}

void CDlgSede::OnListaTipiSede() {
    CDlgListaTipoSede list(this, GetDatabase());
    list.SetOperation(eOperationSelect);
    if (list.DoModal() != IDOK)
        return;
    // The chosen id is kept in the member first, as refilling empties the combo; the refill also
    // brings in a type just added in the list.
    m_lIdTipoSede = list.GetId();
    FillTipiSede();
    SelectTipoSede();
}
