/*
 * Edits one site of a company: its code, type, invoicing flag and address. The address lives in a
 * child dialog, m_pIndirizzo, created in OnEventPreLoad and then used by loading, checking and
 * saving. OnEventLoad proposes a code for a new site or reads the stored row, and OnEventPostLoad
 * adds the company's names and lets the child load. DoDataExchange moves values between controls
 * and members, and Scrivi puts them into the row for both insert and update.
 */
#include "partners/people/CDlgSedeSocieta.h"

#include "core/CSedeSocietaSet.h"
#include "core/CSocietaSet.h"
#include "dblib/CODBCRecordset.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "partners/partners/CChildIndirizzo.h"
#include "partners/partners/CDlgListaTipoSede.h"
#include "partners/partners/CodeTableSql.h"
#include "partners/partners/FormRecordSave.h"
#include "partners/partners/PartnerFormUi.h"
#include "partners/people/SocietaDb.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgSedeSocieta, CDorvoFormDialog)

CDlgSedeSocieta::CDlgSedeSocieta(QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(5512, parent, database) {
    setWindowTitle(QStringLiteral("sede o deposito società"));
    m_editNome = FormFields::NewEdit(this, 0, false, true);
    CDialogItem::SetID(m_editNome, 1001);
    m_editRagioneSociale = FormFields::NewEdit(this, 0, false, true);
    CDialogItem::SetID(m_editRagioneSociale, 1002);
    m_editCodice = FormFields::NewEdit(this, 9, false);
    m_editCodice->setAlignment(Qt::AlignRight);
    // Lets digits through and nothing else, so no sign can be typed; an empty text is accepted
    // too. The edit is the validator's parent and deletes it.
    m_editCodice->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_editCodice));
    CDialogItem::SetID(m_editCodice, 1003);
    m_comboTipoSede = new QComboBox(this);
    CDialogItem::SetID(m_comboTipoSede, 1004);
    m_btnTipoSede = FormFields::NewPickButton(this);
    CDialogItem::SetID(m_btnTipoSede, 1005);
    m_checkFatturazione = new QCheckBox(QStringLiteral("Sede di fatturazione"), this);
    CDialogItem::SetID(m_checkFatturazione, 1006);
    m_frameIndirizzo = new QFrame(this);
    CDialogItem::SetID(m_frameIndirizzo, 6296);
    m_frameIndirizzo->setMinimumHeight(120);

    auto* layout = new QVBoxLayout(this);
    auto* societa = new QGroupBox(QStringLiteral("Società"), this);
    auto* societaForm = new QFormLayout(societa);
    societaForm->addRow(QStringLiteral("Nome"), m_editNome);
    societaForm->addRow(QStringLiteral("Ragione sociale"), m_editRagioneSociale);
    layout->addWidget(societa);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Codice"), m_editCodice);
    auto* tipo = new QHBoxLayout;
    tipo->addWidget(m_comboTipoSede, 1);
    tipo->addWidget(m_btnTipoSede);
    form->addRow(QStringLiteral("Tipo di sede"), tipo);
    form->addRow(QString(), m_checkFatturazione);
    layout->addLayout(form);
    layout->addWidget(m_frameIndirizzo);
    ButtonRows::AddOkCancel(this, layout);
    connect(m_btnTipoSede, &QPushButton::clicked, this, [this] { OnPListaTipoSede(); });
}

CDlgSedeSocieta::~CDlgSedeSocieta() = default;

// Rebuilds the list from the table and thereby loses the current selection, so whoever calls it
// must select the type again afterwards.
void CDlgSedeSocieta::RiempiTipi() {
    m_comboTipoSede->clear();
    try {
        CODBCRecordset rs(GetDatabase());
        rs.Open("SELECT ID, NOME FROM TIPO_SEDE ORDER BY NOME", CRecordset::forwardOnly,
                CRecordset::readOnly | CRecordset::executeDirect);
        // The ID is stored as qlonglong, the type that the findData calls search with.
        for (; !rs.IsEOF(); rs.MoveNext())
            m_comboTipoSede->addItem(rs.GetString("NOME"), qlonglong(rs.GetLong("ID")));
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

bool CDlgSedeSocieta::OnEventPreLoad() {
    // Until this point there is no child dialog, so nothing that needs the address may run before
    // OnEventPreLoad.
    m_pIndirizzo = new CChildIndirizzo(this, GetDatabase());
    m_pIndirizzo->SetOperation(GetOperation());
    m_pIndirizzo->Create(5547, this);
    AddChildDialogWithPlaceHolder(m_pIndirizzo, m_frameIndirizzo, true);
    // The child now stands where the frame was. Later code must go through m_pIndirizzo, as the
    // frame pointer is null from here on.
    m_frameIndirizzo = nullptr;
    RiempiTipi();
    PartnerFormUi::PaintMandatoryChoice(m_comboTipoSede, GetOperation() != eOperationView);
    // The key of a stored site is what documents and collaborators name: it never changes.
    m_editCodice->setReadOnly(GetOperation() != eOperationInsert && GetOperation() != eOperationNew);
    return true;
}

bool CDlgSedeSocieta::OnEventLoad() {
    try {
        if (GetOperation() == eOperationInsert || GetOperation() == eOperationNew) {
            // The proposal is kept apart from m_lCodice, which the user may overtype. On saving,
            // PrendiCodice receives both numbers.
            m_lCodiceProposto = SocietaDb::CodiceProposto(GetDatabase(), QStringLiteral("SEDE_SOCIETA"),
                                                          QStringLiteral("GEN_SEDE_SOCIETA_ID"));
            m_lCodice = m_lCodiceProposto;
            return true;
        }
        CSedeSocietaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(m_lId));
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (rs.IsEOF()) {
            AfxMessageBox(CodeTableSql::GoneMessage(), MB_OK | MB_ICONWARNING);
            return false;
        }
        m_lCodice = rs.m_ID;
        // A null link becomes -1, since the rest of the form treats IDs of 0 or less as "none".
        m_lIdTipoSede = rs.IsFieldNull(&rs.m_IDTIPOSEDE) ? -1 : rs.m_IDTIPOSEDE;
        m_lIdSocieta = rs.IsFieldNull(&rs.m_IDSOCIETA) ? -1 : rs.m_IDSOCIETA;
        // Only a stored 1 ticks the box; null and other numbers count as not ticked.
        m_bFatturazione = !rs.IsFieldNull(&rs.m_SEDEFATTURAZIONE) && rs.m_SEDEFATTURAZIONE == 1;
        // Zone and street are handed to the child here, before OnEventPostLoad calls its Load.
        m_pIndirizzo->SetZonaPostaleId(rs.IsFieldNull(&rs.m_IDZONAPOSTALE) ? -1 : rs.m_IDZONAPOSTALE);
        m_pIndirizzo->SetVia(rs.m_VIA);
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONWARNING);
        return false;
    }
    return true;
}

// Both names are cleared first, so a site without a company, or whose company is not found, shows
// them empty. A failed read is reported but does not keep the form from opening.
bool CDlgSedeSocieta::OnEventPostLoad() {
    m_editNome->clear();
    m_editRagioneSociale->clear();
    if (m_lIdSocieta > 0) {
        try {
            CSocietaSet rs(GetDatabase());
            rs.m_strFilter = QStringLiteral("ID = ?");
            rs.addFilterParam(qlonglong(m_lIdSocieta));
            rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
            if (!rs.IsEOF()) {
                m_editNome->setText(rs.m_NOME);
                m_editRagioneSociale->setText(rs.m_RAGIONESOCIALE);
            }
        } catch (const CDBException& e) {
            AfxMessageBox(e.m_strError, MB_OK | MB_ICONWARNING);
        }
    }
    m_pIndirizzo->Load();
    return true;
}

void CDlgSedeSocieta::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editCodice, m_lCodice);
    DDX_Check(pDX, m_checkFatturazione, m_bFatturazione);
    if (pDX->m_bSaveAndValidate) {
        // The type is taken from the item's data, not from its text or position; no selection
        // gives -1.
        m_lIdTipoSede =
            m_comboTipoSede->currentIndex() < 0 ? -1 : long(m_comboTipoSede->currentData().toLongLong());
    } else {
        // A type that is gone shows the first of the list.
        const int index = m_comboTipoSede->findData(qlonglong(m_lIdTipoSede));
        // With three types listed and an ID that is not among them, index 0 is selected; with an
        // empty list the index is -1, meaning no selection.
        m_comboTipoSede->setCurrentIndex(index >= 0 ? index : (m_comboTipoSede->count() ? 0 : -1));
    }
    // The exchange can also run before OnEventPreLoad has created the child, hence the test.
    // Afterwards the address moves in the same direction as the other fields.
    if (m_pIndirizzo)
        m_pIndirizzo->UpdateData(pDX->m_bSaveAndValidate);
}

// Asks the child for its current values, so its data exchange must have run. The zone ID must be
// above 0, and a street of blanks counts as empty.
bool CDlgSedeSocieta::OnEventCheckFields() {
    if (m_pIndirizzo->GetZonaPostaleId() <= 0 || m_pIndirizzo->GetVia().trimmed().isEmpty()) {
        AfxMessageBox(PartnerFormUi::IndirizzoMancante(), MB_OK | MB_ICONWARNING);
        return false;
    }
    return true;
}

namespace {
// Fills the fields that insert and update share. The key is left out on purpose: OnEventNew sets
// it itself, and an update must leave it unchanged.
void Scrivi(CSedeSocietaSet& rs, long idSocieta, const CChildIndirizzo& indirizzo, long idTipo,
            bool fatturazione) {
    rs.m_IDSOCIETA = idSocieta;
    rs.m_IDZONAPOSTALE = indirizzo.GetZonaPostaleId();
    rs.m_VIA = indirizzo.GetVia();
    // Type 4 is stored as 4, while -1 becomes null, the reverse of what OnEventLoad does.
    if (idTipo > 0)
        rs.m_IDTIPOSEDE = idTipo;
    else
        rs.SetFieldNull(&rs.m_IDTIPOSEDE);
    rs.m_SEDEFATTURAZIONE = fatturazione ? 1 : 0;
}
} // namespace

bool CDlgSedeSocieta::OnEventNew() {
    if (m_lIdSocieta <= 0) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSelezionare prima la società della nuova sede."),
                      MB_OK | MB_ICONWARNING);
        return false;
    }
    CDatabase* db = GetDatabase();
    try {
        // Taking the code and inserting the row share one transaction, so a failed insert also
        // undoes what was done through this connection to obtain the code.
        db->BeginTrans();
        long key = -1;
        QString error;
        if (!SocietaDb::PrendiCodice(db, QStringLiteral("SEDE_SOCIETA"),
                                     QStringLiteral("GEN_SEDE_SOCIETA_ID"), m_lCodiceProposto, m_lCodice,
                                     QStringLiteral("sede"), key, error)) {
            // The transaction is ended before the message box, so it does not stay open while the
            // user reads.
            db->Rollback();
            AfxMessageBox(error, MB_OK | MB_ICONWARNING);
            m_editCodice->setFocus();
            return false;
        }
        CSedeSocietaSet rs(db);
        // Opens the set just to append to it, without fetching the stored sites.
        rs.m_strFilter = QStringLiteral("ID = -1");
        rs.Open();
        rs.AddNew();
        rs.m_ID = key;
        Scrivi(rs, m_lIdSocieta, *m_pIndirizzo, m_lIdTipoSede, m_bFatturazione);
        rs.Update();
        rs.Close();
        db->CommitTrans();
        // The members take the key only after the commit, so a failed save leaves the form's own
        // ID as it was.
        m_lId = key;
        m_lCodice = key;
    } catch (const CDBException& e) {
        // The exception may come from BeginTrans itself, when there is no transaction to roll
        // back.
        if (db->IsInTransaction())
            db->Rollback();
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONWARNING);
        return false;
    }
    return true;
}

bool CDlgSedeSocieta::OnEventUpdate() {
    // Scrivi is passed as the step that fills the row, and the row is identified by m_lId, not by
    // the code shown in the edit.
    return UpdateFormRecord<CSedeSocietaSet>(*this, m_lId, [this](CSedeSocietaSet& rs) {
        Scrivi(rs, m_lIdSocieta, *m_pIndirizzo, m_lIdTipoSede, m_bFatturazione);
    });
}

// The combo's present choice is read first, as it may not have reached the member yet. After
// Cancel in the list that choice is selected again; after OK the picked type replaces it.
void CDlgSedeSocieta::OnPListaTipoSede() {
    m_lIdTipoSede =
        m_comboTipoSede->currentIndex() < 0 ? -1 : long(m_comboTipoSede->currentData().toLongLong());
    CDlgListaTipoSede list(this, GetDatabase());
    list.SetOperation(eOperationSelect);
    if (list.DoModal() == IDOK)
        m_lIdTipoSede = list.GetId();
    // Runs after Cancel too, so types added or renamed in the meantime appear in the combo.
    RiempiTipi();
    const int index = m_comboTipoSede->findData(qlonglong(m_lIdTipoSede));
    m_comboTipoSede->setCurrentIndex(index >= 0 ? index : (m_comboTipoSede->count() ? 0 : -1));
}
