/*
 * Edits one department row through CRepartoSet. The constructor builds the controls and reads the
 * configuration, OnEventPreLoad prepares and fills the combos, OnEventLoad copies the stored row
 * into members and beans, and OnEventPostLoad selects the combo entries that match. DoDataExchange
 * moves values between the controls and the members. The checks and the saving work on members and
 * beans, not on the widgets, so the exchange must have run before OnEventNew or OnEventUpdate.
 */
#include "warehouse/tables/CDlgReparto.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CExtComboBox.h"
#include "data/core/CConfigReader.h"
#include "framework/autowindows/DDX_Controls.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "framework/reftables/RefTableData.h"
#include "partners/partners/CBeanComboSocieta.h"
#include "partners/partners/CBeanComboStampanteWindows.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "warehouse/CRepartoSet.h"
#include "warehouse/combos/CBeanComboIva.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgReparto, CDorvoFormDialog)

namespace reparto_dlg {

// Gives the text in which the set holds a price, so that the four prices are written in the same
// form.
QString Memorizzato(Decimal value) {
    return value.ToStoredString();
}

} // namespace reparto_dlg

CDlgReparto::CDlgReparto(QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(IDD, parent, database), m_beanIva(std::make_unique<CBeanComboIva>(database)),
      m_beanStampante(std::make_unique<CBeanComboStampanteWindows>(database)),
      m_beanSocieta(std::make_unique<CBeanComboSocieta>(database)) {
    setWindowTitle(QStringLiteral("reparto"));
    // The number of decimals that OnEventPreLoad hands to the four price boxes.
    m_nPrecisionePrezzi = CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/prezzi"));
    // Any value but 0 turns the option on: 0 leaves the company row hidden, 1 shows it.
    m_bAssociaSocieta =
        CConfigReader::GetParamAsInt(database, QStringLiteral("default/reparto/associasocieta")) != 0;
    // The configured VAT code is the proposal for a new department; OnEventLoad replaces it with
    // the stored one when a row is read.
    m_beanIva->SetID(CConfigReader::GetParam(database, QStringLiteral("default/documento/iva")));
    // The same ID as the "no printer" entry added in OnEventPreLoad, so a form that reads no row
    // starts on that entry.
    m_beanStampante->SetID(QString());

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_editCodice = FormFields::NewEdit(this, 10, false);
    m_editDescrizione = FormFields::NewEdit(this, 100, false);
    CDialogItem::SetID(m_editCodice, IDC_REPARTO_CODICE);
    CDialogItem::SetID(m_editDescrizione, IDC_REPARTO_DESCRIZIONE);
    form->addRow(QStringLiteral("Codice"), m_editCodice);
    form->addRow(QStringLiteral("Descrizione"), m_editDescrizione);
    m_comboStampante = new CExtComboBox(this);
    CDialogItem::SetID(m_comboStampante, IDC_REPARTO_STAMPANTE);
    form->addRow(QStringLiteral("Stampante"), m_comboStampante);
    // The order must stay that of m_prezzi, because one index serves the box, the value and the
    // column. Index 2, for instance, is "Primo prezzo" here, m_prezzi[2] in the exchange and
    // m_PREZZO_UNO in the set.
    const struct {
        const char* etichetta;
        int id;
    } prezzi[] = {{"Prezzo minimo per il reparto", IDC_REPARTO_PREZZO_MINIMO},
                  {"Prezzo massimo per il reparto", IDC_REPARTO_PREZZO_MASSIMO},
                  {"Primo prezzo", IDC_REPARTO_PREZZO_UNO},
                  {"Secondo prezzo", IDC_REPARTO_PREZZO_DUE}};
    for (int i = 0; i < 4; ++i) {
        m_editPrezzi[i] = new CDecimalCurrencyEdit(this);
        CDialogItem::SetID(m_editPrezzi[i], prezzi[i].id);
        form->addRow(QString::fromUtf8(prezzi[i].etichetta), m_editPrezzi[i]);
    }
    m_comboIva = new CExtComboBox(this);
    CDialogItem::SetID(m_comboIva, IDC_REPARTO_IVA);
    form->addRow(QStringLiteral("Aliquota iva"), m_comboIva);
    m_comboSocieta = new CExtComboBox(this);
    CDialogItem::SetID(m_comboSocieta, IDC_REPARTO_SOCIETA);
    m_labelSocieta = new QLabel(QStringLiteral("Società"), this);
    form->addRow(m_labelSocieta, m_comboSocieta);
    // Hidden until OnEventPreLoad finds the company option on. The widgets are created in either
    // case, so the pointers are valid.
    m_labelSocieta->hide();
    m_comboSocieta->hide();
    layout->addLayout(form);
    ButtonRows::AddOkCancel(this, layout);

    // Qt emits activated for a choice of the user and not when code changes the index, so the
    // selections made while loading do not come through these connections.
    connect(m_comboIva, &QComboBox::activated, this, [this] { m_beanIva->Memorizza(); });
    connect(m_comboStampante, &QComboBox::activated, this, [this] { m_beanStampante->Memorizza(); });
    connect(m_comboSocieta, &QComboBox::activated, this, [this] { m_beanSocieta->Memorizza(); });
}

// Defined here because the header only forward-declares the bean classes, and a unique_ptr can
// delete its object only where the type is complete.
CDlgReparto::~CDlgReparto() {
    m_beanIva->Scarica();
    m_beanStampante->Scarica();
}

// Runs in both directions, as pDX says. Each DDV_MaxChars comes right after the DDX_Text of its
// field, since by the MFC convention a failed check refers to the control exchanged last. The
// limits 10 and 100 are those the edits were created with.
void CDlgReparto::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editCodice, m_strId);
    DDV_MaxChars(pDX, m_strId, 10);
    DDX_Text(pDX, m_editDescrizione, m_strDescrizione);
    DDV_MaxChars(pDX, m_strDescrizione, 100);
    for (int i = 0; i < 4; ++i)
        DDX_DecimalNumEditControl(pDX, m_editPrezzi[i], m_prezzi[i]);
    DDX_BeanComboControl(pDX, m_comboIva, *m_beanIva);
    DDX_BeanComboControl(pDX, m_comboStampante, *m_beanStampante);
    // With the option off the bean is not tied to the hidden combo, so this exchange leaves its ID
    // alone.
    if (m_bAssociaSocieta)
        DDX_BeanComboControl(pDX, m_comboSocieta, *m_beanSocieta);
}

bool CDlgReparto::OnEventPreLoad() {
    if (m_bAssociaSocieta) {
        m_labelSocieta->show();
        m_comboSocieta->show();
        // The ID -1 stands for no company throughout the form: OnEventLoad turns a NULL into it,
        // and FromDialogToRecordset turns it back into NULL.
        m_beanSocieta->AggiungiElementoNull(true, QStringLiteral("*** Nessuna società ***"), -1);
        m_beanSocieta->Carica();
    }
    if (GetOperation() == eOperationModify) {
        // The code is the key by which OnEventUpdate finds the row, so changing it here would make
        // the update look for another department.
        m_editCodice->setReadOnly(true);
        m_editCodice->setFocusPolicy(Qt::NoFocus);
    }
    for (int i = 0; i < 4; ++i)
        m_editPrezzi[i]->Init(m_prezzi[i], m_nPrecisionePrezzi, true);
    m_beanStampante->AggiungiElementoNull(true, QStringLiteral("** Nessuna stampante **"), QString());
    m_beanIva->Carica();
    m_beanStampante->Carica();
    return true;
}

void CDlgReparto::ShowError(const CDBException& e) {
    CMessageBoxUtility::AfxMessageBox(this, e);
}

// A new department has no row to read and keeps the constructor's defaults. Otherwise false is
// returned when the row is missing or the read fails, and a database error is shown first.
bool CDlgReparto::OnEventLoad() {
    if (GetOperation() == eOperationInsert || GetOperation() == eOperationNew)
        return true;
    try {
        CRepartoSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.setFilterParams({m_strId});
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!rs.IsEOF()) {
            m_strDescrizione = rs.m_DESCRIZIONE;
            // Pointers to the text columns in the order of m_prezzi, so that one loop can convert
            // them.
            const QString* testi[4] = {&rs.m_PREZZO_MINIMO, &rs.m_PREZZO_MASSIMO, &rs.m_PREZZO_UNO,
                                       &rs.m_PREZZO_DUE};
            // The columns are text, so surrounding blanks are cut before the number is parsed.
            for (int i = 0; i < 4; ++i)
                m_prezzi[i] = Decimal(testi[i]->trimmed(), 127);
            m_beanIva->SetID(rs.m_ID_IVA);
            m_beanStampante->SetID(rs.m_STAMPANTE);
            // The null flag must be asked, because the member alone cannot tell a missing company
            // from a value.
            m_beanSocieta->SetID(rs.IsFieldNull(&rs.m_ID_SOCIETA) ? -1 : rs.m_ID_SOCIETA);
        } else {
            // Deleted meanwhile from another workstation: the form never opens.
            return false;
        }
        rs.Close();
    } catch (const CDBException& e) {
        ShowError(e);
        return false;
    }
    return true;
}

// Must come after the combos are filled and OnEventLoad has set the IDs, since an entry can be
// selected only when both are there. A form opened for viewing stops before the colouring.
bool CDlgReparto::OnEventPostLoad() {
    m_beanIva->Seleziona();
    m_beanStampante->Seleziona();
    if (m_bAssociaSocieta)
        m_beanSocieta->Seleziona();
    if (GetOperation() == eOperationView)
        return true;
    // Mandatory fields: white.
    for (QLineEdit* edit : {m_editDescrizione, m_editCodice}) {
        // The code is read-only while modifying, so it is not marked as a field to fill in.
        if (edit == m_editCodice && GetOperation() == eOperationModify)
            continue;
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, QColor(255, 255, 255));
        edit->setPalette(palette);
    }
    return true;
}

// Stops at the first missing field, in the order code, description, VAT, and puts the focus there.
// A code of three blanks counts as missing.
bool CDlgReparto::CheckFields() {
    if (m_strId.trimmed().isEmpty()) {
        AfxMessageBox(QStringLiteral("Inserire il codice"), MB_ICONEXCLAMATION);
        m_editCodice->setFocus();
        return false;
    }
    if (m_strDescrizione.trimmed().isEmpty()) {
        AfxMessageBox(QStringLiteral("Inserire la descrizione"), MB_ICONEXCLAMATION);
        m_editDescrizione->setFocus();
        return false;
    }
    // Two cases are refused: no entry selected, and a selected entry without an ID. The list is
    // then opened for the choice.
    if (m_beanIva->GetCurSel() < 0 || m_beanIva->GetID().isEmpty()) {
        AfxMessageBox(QStringLiteral("Selezionare l'aliquota IVA"), MB_ICONEXCLAMATION);
        m_comboIva->setFocus();
        m_beanIva->ShowDropDown(TRUE);
        return false;
    }
    return true;
}

// Must be called between AddNew or Edit and Update. It leaves m_ID alone: OnEventNew sets the key
// itself, and an update keeps it.
void CDlgReparto::FromDialogToRecordset(CRepartoSet& rs) {
    rs.m_DESCRIZIONE = m_strDescrizione;
    rs.m_PREZZO_MINIMO = reparto_dlg::Memorizzato(m_prezzi[0]);
    rs.m_PREZZO_MASSIMO = reparto_dlg::Memorizzato(m_prezzi[1]);
    rs.m_PREZZO_UNO = reparto_dlg::Memorizzato(m_prezzi[2]);
    rs.m_PREZZO_DUE = reparto_dlg::Memorizzato(m_prezzi[3]);
    rs.m_ID_IVA = m_beanIva->GetID();
    rs.m_STAMPANTE = m_beanStampante->GetID();
    // Without the option the combo keeps the user's company for a new department and the
    // stored one (maybe none) for an existing one.
    const long societa = m_beanSocieta->GetID();
    // An ID of 3 is stored and its null flag cleared, which matters when the row had no company
    // before; -1 makes the column NULL.
    if (societa > 0) {
        rs.m_ID_SOCIETA = societa;
        rs.SetFieldNull(&rs.m_ID_SOCIETA, FALSE);
    } else {
        rs.SetFieldNull(&rs.m_ID_SOCIETA);
    }
}

bool CDlgReparto::OnEventNew() {
    if (!CheckFields())
        return false;
    try {
        CRepartoSet rs(GetDatabase());
        // Rows that have an ID do not match, so the set opens without reading the existing
        // departments and serves just for AddNew.
        rs.m_strFilter = QStringLiteral("ID IS NULL");
        rs.Open();
        rs.AddNew();
        // The key is the code typed by the user. If the database refuses the row, the exception is
        // shown and false is returned.
        rs.m_ID = m_strId;
        FromDialogToRecordset(rs);
        rs.Update();
        rs.Close();
    } catch (const CDBException& e) {
        ShowError(e);
        return false;
    }
    return true;
}

bool CDlgReparto::OnEventUpdate() {
    if (!CheckFields())
        return false;
    try {
        CRepartoSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.setFilterParams({m_strId});
        rs.Open();
        if (rs.IsEOF()) {
            // Gone meanwhile: nothing was saved, and the form says so.
            rs.Close();
            AfxMessageBox(RefTableData::GoneOnUpdateMessage(), MB_ICONEXCLAMATION);
            return false;
        }
        // As in MFC, Edit must come before the fields are changed, and Update then writes them to
        // the current row.
        rs.Edit();
        FromDialogToRecordset(rs);
        rs.Update();
        rs.Close();
    } catch (const CDBException& e) {
        ShowError(e);
        return false;
    }
    return true;
}
