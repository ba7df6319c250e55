/*
 * Edits the label and the mandatory flag of one existing definition, stored as a single text value
 * under a key. The caller sets table and name before the window loads; loading finds the row by
 * the key built from them and fills in the rest of m_field. The data exchange moves values between
 * m_field and the controls, and saving validates them, rewrites the row and reloads the
 * application's configuration. The caller can then read the saved definition back with GetField.
 */
#include "manager/tables/CDlgConfigurazione.h"

#include "framework/application/CApplicationAdministrator.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "prodb/CConfigurazioneSet.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgConfigurazione, CDorvoFormDialog)

namespace {

const char* const kChiaveAssente = "ATTENZIONE!\n\nChiave non presente nella configurazione.";

} // namespace

CDlgConfigurazione::CDlgConfigurazione(QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(IDD, parent, database) {
    setWindowTitle(QStringLiteral("Configurazione campi aggiuntivi"));
    // OnEventNew refuses, so modify is the operation that can save; setting it here covers callers
    // that do not choose one.
    SetOperation(eOperationModify);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // Table and field form the key of the row to rewrite, so both are created read-only: a changed
    // name would point the save at another row.
    m_editTabella = FormFields::NewEdit(this, kMaxField, false, true);
    m_editCampo = FormFields::NewEdit(this, kMaxField, false, true);
    m_editEtichetta = FormFields::NewEdit(this, kMaxLabel, false);
    m_editEtichetta->setMinimumWidth(320);
    m_checkObbligatorio = new QCheckBox(QStringLiteral("Campo obbligatorio"), this);
    CDialogItem::SetID(m_editTabella, 10329);
    CDialogItem::SetID(m_editCampo, 10328);
    CDialogItem::SetID(m_editEtichetta, 10327);
    CDialogItem::SetID(m_checkObbligatorio, 10359);
    form->addRow(QStringLiteral("Tabella"), m_editTabella);
    form->addRow(QStringLiteral("Campo"), m_editCampo);
    form->addRow(QStringLiteral("Etichetta"), m_editEtichetta);
    form->addRow(QString(), m_checkObbligatorio);
    layout->addLayout(form);
    layout->addStretch(1);
    ButtonRows::AddOkCancel(this, layout);
}

CDlgConfigurazione::~CDlgConfigurazione() = default;

void CDlgConfigurazione::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editTabella, m_field.m_strTable);
    DDX_Text(pDX, m_editCampo, m_field.m_strName);
    // As in MFC, the length check refers to the control exchanged just before it, so it must stay
    // right after its DDX_Text.
    DDV_MaxChars(pDX, m_field.m_strName, kMaxField);
    DDX_Text(pDX, m_editEtichetta, m_field.m_strLabel);
    DDV_MaxChars(pDX, m_field.m_strLabel, kMaxLabel);
    DDX_Check(pDX, m_checkObbligatorio, m_field.m_nMandatory);
}

bool CDlgConfigurazione::OnEventLoad() {
    try {
        CConfigurazioneSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("CHIAVE = ?");
        rs.setFilterParams({m_field.ToStringKey()});
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!rs.IsEOF()) {
            // Label, flag and type as stored; table and field stay those asked for.
            CConfigAdministrator::CAdditionalParam stored;
            // "l=Colore|x=9|m=0|t=0" gives label "Colore", flag 0 and type 0. The unknown "x"
            // piece is ignored, and the next save drops it.
            stored.FromString(rs.m_VALORE);
            m_field.m_strLabel = stored.m_strLabel;
            // Any nonzero flag becomes 1, the checked state; in MFC a check value of 2 would mean
            // undetermined.
            m_field.m_nMandatory = stored.m_nMandatory ? 1 : 0;
            // No control shows the type. It is carried in m_field so that saving writes it back
            // unchanged.
            m_field.m_nType = stored.m_nType;
        } else {
            // The window still opens after this warning; OnEventUpdate looks for the row again and
            // refuses to save while it is missing.
            AfxMessageBox(QString::fromUtf8(kChiaveAssente), MB_ICONEXCLAMATION);
        }
        rs.Close();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
    return true;
}

bool CDlgConfigurazione::OnEventUpdate() {
    // Trimming serves the test alone: a label of blanks is refused, while blanks around a real
    // label stay in m_field.
    if (m_field.m_strLabel.trimmed().isEmpty()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nL'etichetta del campo non può essere vuota"),
                      MB_ICONINFORMATION);
        m_editEtichetta->setFocus();
        return false;
    }
    // The definition's pieces are separated by "|": a label holding one would be read back cut.
    if (m_field.m_strLabel.contains(QLatin1Char('|'))) {
        AfxMessageBox(QStringLiteral("L'etichetta non può contenere il carattere '|'."), MB_ICONEXCLAMATION);
        m_editEtichetta->setFocus();
        return false;
    }
    try {
        CConfigurazioneSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("CHIAVE = ?");
        rs.setFilterParams({m_field.ToStringKey()});
        // Opened with the default arguments, not as the read-only set used for loading, because
        // the row is about to be edited.
        rs.Open();
        // The row may have been deleted while the window was open. Returning false keeps the
        // window and what was typed.
        if (rs.IsEOF()) {
            rs.Close();
            AfxMessageBox(QString::fromUtf8(kChiaveAssente), MB_ICONEXCLAMATION);
            return false;
        }
        // Edit has to precede the field changes and Update has to follow them, since Update is
        // what writes the row.
        rs.Edit();
        m_field.ToRecordset(rs);
        rs.Update();
        rs.Close();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
        return false;
    }
    // Every window opened from now on shows the new label.
    if (CApplicationAdministrator* application = CApplicationAdministrator::GetInstance())
        if (CConfigAdministrator* config = application->GetConfig())
            config->Initialize(GetDatabase());
    // The row is already written here, so a null application or configuration skips the reload
    // without failing the save.
    return true;
}
