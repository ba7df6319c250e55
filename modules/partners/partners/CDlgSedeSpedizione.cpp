#include "partners/partners/CDlgSedeSpedizione.h"

#include "core/CSedeSet.h"
#include "partners/partners/CChildIndirizzo.h"
#include "partners/partners/PartnerFormUi.h"
#include "partners/partners/SedeStore.h"
#include "partners/tables/GeographyUi.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgSedeSpedizione, CDorvoFormDialog)

namespace {

// Typed letters of a multi-line edit become capitals.
void UpperCase(QPlainTextEdit* edit) {
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit] {
        const QString text = edit->toPlainText();
        const QString upper = text.toUpper();
        if (text == upper)
            return;
        const int position = edit->textCursor().position();
        edit->setPlainText(upper);
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(qMin(position, int(upper.size())));
        edit->setTextCursor(cursor);
    });
}

} // namespace

CDlgSedeSpedizione::CDlgSedeSpedizione(QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(5544, parent, database) {
    setWindowTitle(QStringLiteral("indirizzo di spedizione"));
    m_editIdAzienda = GeographyUi::NewEdit(this, 0, false, true);
    CDialogItem::SetID(m_editIdAzienda, 5711);
    m_editRagioneSociale = GeographyUi::NewEdit(this, 0, false, true);
    CDialogItem::SetID(m_editRagioneSociale, 5712);
    m_editInfo = GeographyUi::NewEdit(this, 0, false);
    CDialogItem::SetID(m_editInfo, 5754);
    m_checkPrimario = new QCheckBox(QStringLiteral("Primario"), this);
    CDialogItem::SetID(m_checkPrimario, 6183);
    m_editRaggiungibilita = new QPlainTextEdit(this);
    CDialogItem::SetID(m_editRaggiungibilita, 5713);
    UpperCase(m_editRaggiungibilita);
    m_frameIndirizzo = new QFrame(this);
    CDialogItem::SetID(m_frameIndirizzo, 6297);
    m_frameIndirizzo->setMinimumHeight(120);

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Codice"), m_editIdAzienda);
    form->addRow(QStringLiteral("Ragione sociale"), m_editRagioneSociale);
    form->addRow(QStringLiteral("Intestazione / presso"), m_editInfo);
    form->addRow(QString(), m_checkPrimario);
    layout->addLayout(form);
    layout->addWidget(m_frameIndirizzo);
    auto* more = new QFormLayout;
    more->addRow(QStringLiteral("Raggiungibilità"), m_editRaggiungibilita);
    layout->addLayout(more);
    GeographyUi::AddOkCancel(this, layout);
}

CDlgSedeSpedizione::~CDlgSedeSpedizione() = default;

bool CDlgSedeSpedizione::OnEventPreLoad() {
    m_pIndirizzo = new CChildIndirizzo(this, GetDatabase());
    m_pIndirizzo->SetOperation(GetOperation());
    m_pIndirizzo->Create(5547, this);
    AddChildDialogWithPlaceHolder(m_pIndirizzo, m_frameIndirizzo, true);
    m_frameIndirizzo = nullptr;
    m_editInfo->setEnabled(m_bSpedizione != 0);
    const bool colours = GetOperation() != eOperationView;
    PartnerFormUi::PaintOptional(m_editRaggiungibilita, colours);
    PartnerFormUi::PaintOptional(m_editInfo, colours);
    return true;
}

bool CDlgSedeSpedizione::OnEventLoad() {
    if (m_lId <= 0)
        return true;
    try {
        CSedeSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(m_lId));
        rs.Open();
        if (!rs.IsEOF()) {
            m_lIdAzienda = rs.m_IDAZIENDA;
            m_strInfo = rs.m_INFO;
            m_nPrimario = rs.m_F_PRIMARIA_SPEDIZIONE ? 1 : 0;
            m_strRaggiungibilita = rs.m_RAGGIUNGIBILITA;
            m_pIndirizzo->SetZonaPostaleId(rs.IsFieldNull(&rs.m_IDZONAPOSTALE) ? -1 : rs.m_IDZONAPOSTALE);
            m_pIndirizzo->SetVia(rs.m_VIA);
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    return true;
}

void CDlgSedeSpedizione::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    QString idAzienda = m_lIdAzienda > 0 ? QString::number(m_lIdAzienda) : QString();
    DDX_Text(pDX, m_editIdAzienda, idAzienda);
    DDX_Text(pDX, m_editRagioneSociale, m_strRagioneSociale);
    DDX_Text(pDX, m_editInfo, m_strInfo);
    DDX_Check(pDX, m_checkPrimario, m_nPrimario);
    DDX_Text(pDX, m_editRaggiungibilita, m_strRaggiungibilita);
    if (m_pIndirizzo)
        m_pIndirizzo->UpdateData(pDX->m_bSaveAndValidate);
}

bool CDlgSedeSpedizione::OnEventPostLoad() {
    if (m_lIdAzienda > 0) {
        try {
            SedeStore::RagioneSociale(GetDatabase(), m_lIdAzienda, m_strRagioneSociale);
            m_editRagioneSociale->setText(m_strRagioneSociale);
            m_editIdAzienda->setText(QString::number(m_lIdAzienda));
        } catch (const CDBException& e) {
            AfxMessageBox(e);
        }
    }
    m_pIndirizzo->Load();
    return true;
}

bool CDlgSedeSpedizione::CheckIndirizzo() {
    if (m_pIndirizzo->GetZonaPostaleId() > 0 && !m_pIndirizzo->GetVia().trimmed().isEmpty())
        return true;
    AfxMessageBox(PartnerFormUi::IndirizzoMancante(), MB_OK | MB_ICONWARNING);
    return false;
}

bool CDlgSedeSpedizione::OnEventNew() {
    if (!CheckIndirizzo())
        return false;
    try {
        m_lId = SedeStore::Insert(GetDatabase(), [this](CSedeSet& rs) {
            rs.m_INFO = m_bSpedizione ? m_strInfo : QString();
            rs.m_IDAZIENDA = m_lIdAzienda;
            rs.m_RAGGIUNGIBILITA = m_strRaggiungibilita;
            rs.m_IDZONAPOSTALE = m_pIndirizzo->GetZonaPostaleId();
            rs.m_VIA = m_pIndirizzo->GetVia();
            rs.m_F_PRIMARIA = 0;
            rs.m_F_SPEDIZIONE = m_bSpedizione;
            rs.m_F_PRIMARIA_SPEDIZIONE = m_nPrimario ? 1 : 0;
        });
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    return true;
}

bool CDlgSedeSpedizione::OnEventUpdate() {
    if (!CheckIndirizzo())
        return false;
    try {
        // Branch type and primary flag, which this form neither shows nor loads, stay.
        SedeStore::Update(GetDatabase(), m_lId, [this](CSedeSet& rs) {
            rs.m_INFO = m_strInfo;
            rs.m_IDAZIENDA = m_lIdAzienda;
            rs.m_RAGGIUNGIBILITA = m_strRaggiungibilita;
            rs.m_IDZONAPOSTALE = m_pIndirizzo->GetZonaPostaleId();
            rs.m_VIA = m_pIndirizzo->GetVia();
            rs.m_F_SPEDIZIONE = m_bSpedizione;
            rs.m_F_PRIMARIA_SPEDIZIONE = m_nPrimario ? 1 : 0;
        });
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    return true;
}
