#include "partners/partners/CDlgSede.h"

#include "core/CSedeSet.h"
#include "core/CTipoSedeSet.h"
#include "partners/partners/CChildIndirizzo.h"
#include "partners/partners/CDlgListaTipoSede.h"
#include "partners/partners/PartnerFormUi.h"
#include "partners/partners/SedeStore.h"
#include "partners/tables/GeographyUi.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgSede, CDorvoFormDialog)

CDlgSede::CDlgSede(QWidget* parent, CDatabase* database) : CDorvoFormDialog(5445, parent, database) {
    setWindowTitle(QStringLiteral("sede"));
    m_editIdAzienda = GeographyUi::NewEdit(this, 0, false, true);
    CDialogItem::SetID(m_editIdAzienda, 5910);
    m_editRagioneSociale = GeographyUi::NewEdit(this, 0, false, true);
    CDialogItem::SetID(m_editRagioneSociale, 5936);
    m_comboTipoSede = new QComboBox(this);
    CDialogItem::SetID(m_comboTipoSede, 5937);
    m_btnTipoSede = GeographyUi::NewPickButton(this);
    CDialogItem::SetID(m_btnTipoSede, 5995);
    m_checkPrimaria = new QCheckBox(QStringLiteral("Sede primaria"), this);
    CDialogItem::SetID(m_checkPrimaria, 5708);
    m_editRaggiungibilita = new QPlainTextEdit(this);
    CDialogItem::SetID(m_editRaggiungibilita, 5946);
    m_editCodEst = GeographyUi::NewEdit(this, 0, false);
    CDialogItem::SetID(m_editCodEst, 6379);
    m_frameIndirizzo = new QFrame(this);
    CDialogItem::SetID(m_frameIndirizzo, 6295);
    m_frameIndirizzo->setMinimumHeight(120);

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
    layout->addWidget(m_frameIndirizzo);
    auto* more = new QFormLayout;
    more->addRow(QStringLiteral("Raggiungibilità"), m_editRaggiungibilita);
    more->addRow(QStringLiteral("Cod. Esterno"), m_editCodEst);
    layout->addLayout(more);
    GeographyUi::AddOkCancel(this, layout);
    connect(m_btnTipoSede, &QPushButton::clicked, this, [this] { OnListaTipiSede(); });
}

CDlgSede::~CDlgSede() = default;

bool CDlgSede::OnEventPreLoad() {
    m_pIndirizzo = new CChildIndirizzo(this, GetDatabase());
    m_pIndirizzo->SetOperation(GetOperation());
    m_pIndirizzo->Create(5547, this);
    AddChildDialogWithPlaceHolder(m_pIndirizzo, m_frameIndirizzo, true);
    m_frameIndirizzo = nullptr;
    FillTipiSede();
    const bool colours = GetOperation() != eOperationView;
    PartnerFormUi::PaintMandatoryChoice(m_comboTipoSede, colours);
    PartnerFormUi::PaintOptional(m_editRaggiungibilita, colours);
    PartnerFormUi::PaintOptional(m_editCodEst, colours);
    return true;
}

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

bool CDlgSede::OnEventLoad() {
    if (m_lId <= 0)
        return true;
    try {
        CSedeSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(m_lId));
        rs.Open();
        if (!rs.IsEOF()) {
            m_lIdAzienda = rs.m_IDAZIENDA;
            m_strRaggiungibilita = rs.m_RAGGIUNGIBILITA;
            m_lIdTipoSede = rs.IsFieldNull(&rs.m_IDTIPOSEDE) ? -1 : rs.m_IDTIPOSEDE;
            m_nPrimaria = rs.m_F_PRIMARIA ? 1 : 0;
            m_strCodEst = rs.m_CODEST;
            m_pIndirizzo->SetZonaPostaleId(rs.IsFieldNull(&rs.m_IDZONAPOSTALE) ? -1 : rs.m_IDZONAPOSTALE);
            m_pIndirizzo->SetVia(rs.m_VIA);
        }
    } catch (const CDBException& e) {
        GeographyUi::ShowError(this, e);
        return false;
    }
    return true;
}

void CDlgSede::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    QString idAzienda = m_lIdAzienda > 0 ? QString::number(m_lIdAzienda) : QString();
    DDX_Text(pDX, m_editIdAzienda, idAzienda);
    DDX_Text(pDX, m_editRagioneSociale, m_strRagioneSociale);
    DDX_Text(pDX, m_editRaggiungibilita, m_strRaggiungibilita);
    DDX_Check(pDX, m_checkPrimaria, m_nPrimaria);
    DDX_Text(pDX, m_editCodEst, m_strCodEst);
    if (m_pIndirizzo)
        m_pIndirizzo->UpdateData(pDX->m_bSaveAndValidate);
    if (pDX->m_bSaveAndValidate) {
        const int index = m_comboTipoSede->currentIndex();
        m_lIdTipoSede = index < 0 ? -1 : long(m_comboTipoSede->itemData(index).toLongLong());
    } else {
        const int index = m_comboTipoSede->findData(qlonglong(m_lIdTipoSede));
        m_comboTipoSede->setCurrentIndex(index >= 0 ? index : (m_comboTipoSede->count() ? 0 : -1));
    }
}

bool CDlgSede::OnEventPostLoad() {
    // A primary branch stays primary.
    if (m_nPrimaria)
        m_checkPrimaria->setEnabled(false);
    if (m_lIdAzienda > 0) {
        try {
            SedeStore::RagioneSociale(GetDatabase(), m_lIdAzienda, m_strRagioneSociale);
            m_editRagioneSociale->setText(m_strRagioneSociale);
            m_editIdAzienda->setText(QString::number(m_lIdAzienda));
        } catch (const CDBException& e) {
            GeographyUi::ShowError(this, e);
        }
    }
    m_pIndirizzo->Load();
    return true;
}

bool CDlgSede::CheckIndirizzo() {
    if (m_pIndirizzo->GetZonaPostaleId() > 0 && !m_pIndirizzo->GetVia().trimmed().isEmpty())
        return true;
    AfxMessageBox(PartnerFormUi::IndirizzoMancante(), MB_OK | MB_ICONWARNING);
    return false;
}

bool CDlgSede::OnEventNew() {
    if (!CheckIndirizzo())
        return false;
    try {
        m_lId = SedeStore::Insert(GetDatabase(), [this](CSedeSet& rs) {
            rs.m_IDAZIENDA = m_lIdAzienda;
            rs.m_RAGGIUNGIBILITA = m_strRaggiungibilita;
            rs.m_IDZONAPOSTALE = m_pIndirizzo->GetZonaPostaleId();
            rs.m_VIA = m_pIndirizzo->GetVia();
            if (m_lIdTipoSede > 0)
                rs.m_IDTIPOSEDE = m_lIdTipoSede;
            rs.m_F_PRIMARIA = m_nPrimaria ? 1 : 0;
            rs.m_F_SPEDIZIONE = 0;
            rs.m_CODEST = m_strCodEst;
        });
    } catch (const CDBException& e) {
        GeographyUi::ShowError(this, e);
        return false;
    }
    return true;
}

bool CDlgSede::OnEventUpdate() {
    if (!CheckIndirizzo())
        return false;
    try {
        SedeStore::Update(GetDatabase(), m_lId, [this](CSedeSet& rs) {
            rs.m_IDAZIENDA = m_lIdAzienda;
            rs.m_RAGGIUNGIBILITA = m_strRaggiungibilita;
            rs.m_IDZONAPOSTALE = m_pIndirizzo->GetZonaPostaleId();
            rs.m_VIA = m_pIndirizzo->GetVia();
            if (m_lIdTipoSede > 0)
                rs.m_IDTIPOSEDE = m_lIdTipoSede;
            else
                rs.SetFieldNull(&rs.m_IDTIPOSEDE);
            rs.m_F_PRIMARIA = m_nPrimaria ? 1 : 0;
            rs.m_F_SPEDIZIONE = 0;
            rs.m_CODEST = m_strCodEst;
        });
    } catch (const CDBException& e) {
        GeographyUi::ShowError(this, e);
        return false;
    }
    return true;
}

void CDlgSede::OnListaTipiSede() {
    CDlgListaTipoSede list(this, GetDatabase());
    list.SetOperation(eOperationSelect);
    if (list.DoModal() != IDOK)
        return;
    UpdateData(TRUE);
    m_lIdTipoSede = list.GetId();
    FillTipiSede();
    const int index = m_comboTipoSede->findData(qlonglong(m_lIdTipoSede));
    m_comboTipoSede->setCurrentIndex(index >= 0 ? index : (m_comboTipoSede->count() ? 0 : -1));
}
