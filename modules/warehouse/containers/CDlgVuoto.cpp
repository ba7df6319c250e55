/*
 * Creates, edits or shows one record of CVuotoSet, identified by its code. When an existing
 * container is opened, m_strCodice has to be set beforehand, because OnEventLoad reads the record
 * by it and fills the other members. DoDataExchange moves the members to and from the controls.
 * OnEventNew and OnEventUpdate both run CheckFields and then share FromDialogToRecordset,
 * differing in how they open the record and in who writes the key. Database errors are shown to
 * the user and turned into a false result.
 */
#include "warehouse/containers/CDlgVuoto.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDecimalPercentageEdit.h"
#include "data/core/CConfigReader.h"
#include "framework/autowindows/DDX_Controls.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "warehouse/CVuotoSet.h"
#include "warehouse/containers/ContainerTexts.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgVuoto, CDorvoFormDialog)

CDlgVuoto::CDlgVuoto(QWidget* parent, CDatabase* database) : CDorvoFormDialog(IDD, parent, database) {
    setWindowTitle(QStringLiteral("vuoto"));
    // Read once here for OnEventPreLoad, which gives both prices the same precision and the VAT
    // rate its own.
    ContainerTexts::LeggiPrecisioni(this, database, m_nPrecisionePrezzi, m_nPrecisioneIva);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_editCodice = FormFields::NewEdit(this, 13, false);
    m_editCodiceInterno = FormFields::NewEdit(this, 13, false);
    m_editDescrizione = FormFields::NewEdit(this, 511, false);
    m_editPrezzoAcquisto = new CDecimalCurrencyEdit(this);
    m_editPrezzoVendita = new CDecimalCurrencyEdit(this);
    m_editIva = new CDecimalPercentageEdit(this);
    CDialogItem::SetID(m_editCodice, IDC_VUOTO_CODICE);
    CDialogItem::SetID(m_editCodiceInterno, IDC_VUOTO_CODICE_INTERNO);
    CDialogItem::SetID(m_editDescrizione, IDC_VUOTO_DESCRIZIONE);
    CDialogItem::SetID(m_editPrezzoAcquisto, IDC_VUOTO_PREZZO_ACQUISTO);
    CDialogItem::SetID(m_editPrezzoVendita, IDC_VUOTO_PREZZO_VENDITA);
    CDialogItem::SetID(m_editIva, IDC_VUOTO_ALIQUOTA_IVA);
    form->addRow(QStringLiteral("Codice"), m_editCodice);
    form->addRow(QStringLiteral("Codice interno"), m_editCodiceInterno);
    form->addRow(QStringLiteral("Descrizione"), m_editDescrizione);
    form->addRow(QStringLiteral("Prezzo acquisto"), m_editPrezzoAcquisto);
    form->addRow(QStringLiteral("Prezzo vendita"), m_editPrezzoVendita);
    form->addRow(QStringLiteral("Aliquota IVA"), m_editIva);
    layout->addLayout(form);
    ButtonRows::AddOkCancel(this, layout);
}

CDlgVuoto::~CDlgVuoto() = default;

void CDlgVuoto::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    // Each length check follows the exchange of its own string, so it tests the value just read.
    // The limits 13, 13 and 511 repeat those given to NewEdit in the constructor and have to
    // change together with them.
    DDX_Text(pDX, m_editCodice, m_strCodice);
    DDV_MaxChars(pDX, m_strCodice, 13);
    DDX_Text(pDX, m_editCodiceInterno, m_strCodiceInterno);
    DDV_MaxChars(pDX, m_strCodiceInterno, 13);
    DDX_Text(pDX, m_editDescrizione, m_strDescrizione);
    DDV_MaxChars(pDX, m_strDescrizione, 511);
    DDX_DecimalNumEditControl(pDX, m_editPrezzoVendita, m_prezzoVendita);
    DDX_DecimalNumEditControl(pDX, m_editPrezzoAcquisto, m_prezzoAcquisto);
    DDX_DecimalNumEditControl(pDX, m_editIva, m_aliquotaIva);
}

bool CDlgVuoto::OnEventPreLoad() {
    m_editPrezzoVendita->Init(m_prezzoVendita, m_nPrecisionePrezzi, false);
    m_editPrezzoAcquisto->Init(m_prezzoAcquisto, m_nPrecisionePrezzi, false);
    m_editIva->Init(m_aliquotaIva, m_nPrecisioneIva, false);
    // The code is the key OnEventUpdate searches by: edited here, it would select another
    // container or none. NoFocus also keeps Tab from stopping on it.
    if (GetOperation() == eOperationModify) {
        m_editCodice->setReadOnly(true);
        m_editCodice->setFocusPolicy(Qt::NoFocus);
    }
    return true;
}

bool CDlgVuoto::OnEventLoad() {
    // A new container has no record to read, so the members keep their initial or preset values.
    if (GetOperation() == eOperationInsert || GetOperation() == eOperationNew)
        return true;
    try {
        CVuotoSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.setFilterParams({m_strCodice});
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!rs.IsEOF()) {
            m_aliquotaIva = ContainerTexts::Numero(rs.m_ALIQUOTA_IVA);
            m_strCodiceInterno = rs.m_CODICE_INTERNO;
            m_strDescrizione = rs.m_DESCRIZIONE;
            m_prezzoVendita = ContainerTexts::Numero(rs.m_PREZZO_PZ_EURO);
            m_prezzoAcquisto = ContainerTexts::Numero(rs.m_PREZZO_ACQ_PZ_EURO);
        } else {
            // Deleted meanwhile from another workstation: the form never opens.
            return false;
        }
        rs.Close();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
        return false;
    }
    return true;
}

// A viewed container gets no colouring at all. The list is spelled out as QLineEdit pointers
// because the price and VAT edits are of other classes, and a plain braced list of mixed types
// would not compile.
bool CDlgVuoto::OnEventPostLoad() {
    if (GetOperation() == eOperationView)
        return true;
    // Mandatory edits white, the internal code optional.
    for (QLineEdit* edit : std::initializer_list<QLineEdit*>{
             m_editCodice, m_editDescrizione, m_editPrezzoVendita, m_editPrezzoAcquisto, m_editIva})
        ContainerTexts::Colora(edit, true);
    ContainerTexts::Colora(m_editCodiceInterno, false);
    return true;
}

// Blankness is tested on a trimmed copy, so a code of spaces alone is refused, while any other
// code goes on exactly as typed. Query errors are not caught here: both callers make the call
// inside their own try block, which reports them.
bool CDlgVuoto::CheckFields() {
    if (m_strCodice.trimmed().isEmpty()) {
        AfxMessageBox(QStringLiteral("Inserire il codice del vuoto"), MB_ICONEXCLAMATION);
        m_editCodice->setFocus();
        return false;
    }
    // When modifying, the record with this code is the one being edited, so the duplicate search
    // would find it and refuse every change.
    if (GetOperation() == eOperationModify)
        return true;
    CVuotoSet rs(GetDatabase());
    rs.m_strFilter = QStringLiteral("ID = ?");
    rs.setFilterParams({m_strCodice});
    rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    const bool presente = !rs.IsEOF();
    rs.Close();
    if (presente) {
        AfxMessageBox(QStringLiteral("Il vuoto %1 è già presente.").arg(m_strCodice), MB_ICONEXCLAMATION);
        m_editCodice->setFocus();
        return false;
    }
    return true;
}

// Expects a recordset already put into AddNew or Edit. The code is left out on purpose for the two
// callers: OnEventNew sets it itself and OnEventUpdate must not change it. Rate and prices are
// stored as text, which OnEventLoad turns back into numbers with ContainerTexts::Numero.
void CDlgVuoto::FromDialogToRecordset(CVuotoSet& rs) {
    rs.m_CODICE_INTERNO = m_strCodiceInterno;
    rs.m_DESCRIZIONE = m_strDescrizione;
    rs.m_ALIQUOTA_IVA = m_aliquotaIva.ToStoredString();
    rs.m_PREZZO_PZ_EURO = m_prezzoVendita.ToStoredString();
    rs.m_PREZZO_ACQ_PZ_EURO = m_prezzoAcquisto.ToStoredString();
}

bool CDlgVuoto::OnEventNew() {
    try {
        if (!CheckFields())
            return false;
        CVuotoSet rs(GetDatabase());
        // Asks for rows without a code, so no existing container is fetched merely to append one.
        rs.m_strFilter = QStringLiteral("ID IS NULL");
        rs.Open();
        rs.AddNew();
        rs.m_ID = m_strCodice;
        FromDialogToRecordset(rs);
        rs.Update();
        rs.Close();
    } catch (CDBException& e) {
        // Comes before the message box because it works on the exception itself, which is why the
        // catch takes a non-const reference. An insert the database refuses, although CheckFields
        // found the code free, also ends here, and false reports the failure.
        GetDatabase()->ExplainConstraint(e);
        CMessageBoxUtility::AfxMessageBox(this, e);
        return false;
    }
    return true;
}

bool CDlgVuoto::OnEventUpdate() {
    try {
        if (!CheckFields())
            return false;
        CVuotoSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.setFilterParams({m_strCodice});
        rs.Open();
        if (!rs.IsEOF()) {
            // Edit has to come before the fields are assigned, as it opens the current record for
            // change; Update then writes it.
            rs.Edit();
            FromDialogToRecordset(rs);
            rs.Update();
        }
        rs.Close();
    } catch (CDBException& e) {
        GetDatabase()->ExplainConstraint(e);
        CMessageBoxUtility::AfxMessageBox(this, e);
        return false;
    }
    return true;
}
