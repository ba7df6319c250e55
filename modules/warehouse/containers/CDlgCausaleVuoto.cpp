/*
 * Edits one container causal through a form shared by the new, modify and view operations.
 * OnEventLoad copies the stored row into the members, DoDataExchange moves them to and from the
 * controls, and OnEventNew or OnEventUpdate writes them back through DB_Update. Each of the four
 * movement choices is a radio index on screen and a signed flag in the table, with RadioDaFlag and
 * FlagDaRadio converting between them. m_lIdDaCaricare picks the row to read or change, while
 * m_lId is the value written to its ID column.
 */
#include "warehouse/containers/CDlgCausaleVuoto.h"

#include "dblib/CProcedureId.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "warehouse/CCausaleVuotoSet.h"
#include "warehouse/containers/ContainerTexts.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgCausaleVuoto, CDorvoFormDialog)

const int CDlgCausaleVuoto::kRadioValore[3] = {8754, 8772, 8757};
const int CDlgCausaleVuoto::kRadioQuantita[3] = {8753, 8763, 8755};
const int CDlgCausaleVuoto::kRadioResoValore[3] = {8761, 8762, 8758};
const int CDlgCausaleVuoto::kRadioResoQuantita[3] = {8759, 8760, 8756};

namespace causale_vuoto_dlg {
const char* const kMovimento[3] = {"Carico", "Scarico", "Nessun movimento"};
const char* const kReso[3] = {"Reso da cliente", "Reso a fornitore", "Nessun movimento"};
} // namespace causale_vuoto_dlg

// Builds one group of three radios inside its box. A button's place in the returned list is the
// index DDX_Radio exchanges, so the order of the texts decides the stored sign: "Carico" is first,
// index 0, and is saved as 1. Reordering the texts alone would change the meaning of stored
// causals. The radios share the box as parent, which makes them exclusive within their group only.
QList<QAbstractButton*> CDlgCausaleVuoto::Gruppo(QWidget* box, const int ids[3], const char* const texts[3]) {
    QList<QAbstractButton*> out;
    auto* layout = new QVBoxLayout(box);
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(QString::fromUtf8(texts[i]), box);
        CDialogItem::SetID(radio, ids[i]);
        layout->addWidget(radio);
        out << radio;
    }
    return out;
}

CDlgCausaleVuoto::CDlgCausaleVuoto(QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(IDD, parent, database) {
    using namespace causale_vuoto_dlg;
    setWindowTitle(QStringLiteral("causale movimento vuoti"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // The limit matches the DDV_MaxChars check in DoDataExchange; change both together, as for the
    // 1023 of the print model.
    m_editDescrizione = FormFields::NewEdit(this, 252, false);
    CDialogItem::SetID(m_editDescrizione, IDC_CAUSVUOTO_DESCRIZIONE);
    form->addRow(QStringLiteral("Descrizione"), m_editDescrizione);
    layout->addLayout(form);
    auto* grid = new QGridLayout;
    auto* valore = new QGroupBox(QStringLiteral("Movimento a valore"), this);
    auto* quantita = new QGroupBox(QStringLiteral("Movimento a quantità"), this);
    auto* resoValore = new QGroupBox(QStringLiteral("Reso a valore"), this);
    auto* resoQuantita = new QGroupBox(QStringLiteral("Reso a quantità"), this);
    m_gruppoValore = Gruppo(valore, kRadioValore, kMovimento);
    m_gruppoQuantita = Gruppo(quantita, kRadioQuantita, kMovimento);
    m_gruppoResoValore = Gruppo(resoValore, kRadioResoValore, kReso);
    m_gruppoResoQuantita = Gruppo(resoQuantita, kRadioResoQuantita, kReso);
    grid->addWidget(valore, 0, 0);
    grid->addWidget(quantita, 0, 1);
    grid->addWidget(resoValore, 1, 0);
    grid->addWidget(resoQuantita, 1, 1);
    layout->addLayout(grid);
    auto* movimento = new QGroupBox(QStringLiteral("Movimento"), this);
    auto* checks = new QVBoxLayout(movimento);
    m_chkFornitore = new QCheckBox(QStringLiteral("Consenti l'inserimento del fornitore"), movimento);
    m_chkCliente = new QCheckBox(QStringLiteral("Consenti l'inserimento del cliente"), movimento);
    m_chkInventario = new QCheckBox(QStringLiteral("Movimenta inventario"), movimento);
    m_chkInventarioCliente = new QCheckBox(QStringLiteral("Movimenta inventario del cliente"), movimento);
    CDialogItem::SetID(m_chkFornitore, IDC_CAUSVUOTO_FORNITORE);
    CDialogItem::SetID(m_chkCliente, IDC_CAUSVUOTO_CLIENTE);
    CDialogItem::SetID(m_chkInventario, IDC_CAUSVUOTO_INVENTARIO);
    CDialogItem::SetID(m_chkInventarioCliente, IDC_CAUSVUOTO_INVENTARIO_CLIENTE);
    for (QCheckBox* c : {m_chkFornitore, m_chkCliente, m_chkInventario, m_chkInventarioCliente})
        checks->addWidget(c);
    layout->addWidget(movimento);
    auto* piede = new QFormLayout;
    m_editReport = FormFields::NewEdit(this, 1023, false);
    CDialogItem::SetID(m_editReport, IDC_CAUSVUOTO_REPORT);
    piede->addRow(QStringLiteral("Modello di stampa"), m_editReport);
    layout->addLayout(piede);
    ButtonRows::AddOkCancel(this, layout);
}

// The index members start at 2, so a new causal opens with "Nessun movimento" selected in all four
// groups. When saving, the length checks run right after their own text has been read.
void CDlgCausaleVuoto::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, m_gruppoValore, m_nValore);
    DDX_Radio(pDX, m_gruppoQuantita, m_nQuantita);
    DDX_Text(pDX, m_editDescrizione, m_strDescrizione);
    DDV_MaxChars(pDX, m_strDescrizione, 252);
    DDX_Text(pDX, m_editReport, m_strReport);
    DDV_MaxChars(pDX, m_strReport, 1023);
    DDX_Check(pDX, m_chkCliente, m_bCliente);
    DDX_Check(pDX, m_chkFornitore, m_bFornitore);
    DDX_Check(pDX, m_chkInventario, m_bInventario);
    DDX_Radio(pDX, m_gruppoResoQuantita, m_nResoQuantita);
    DDX_Radio(pDX, m_gruppoResoValore, m_nResoValore);
    DDX_Check(pDX, m_chkInventarioCliente, m_bInventarioCliente);
}

// An index other than 0 or 1, including the -1 that DDX_Radio gives when no button is checked,
// becomes 0, no movement.
long CDlgCausaleVuoto::FlagDaRadio(int radio) {
    return radio == 0 ? 1 : radio == 1 ? -1 : 0;
}

// Values other than 1 and -1 fall back to index 2. The round trip is therefore exact only for 1,
// -1 and 0: a stored 5 shows as "Nessun movimento" and is saved as 0.
int CDlgCausaleVuoto::RadioDaFlag(long flag) {
    return flag == 1 ? 0 : flag == -1 ? 1 : 2;
}

// Reads the causal chosen with SetId, which must be called before a modify or view. Other
// operations return at once and keep the members' defaults. A database error is shown and returns
// false, just as a missing row does.
bool CDlgCausaleVuoto::OnEventLoad() {
    if (GetOperation() != eOperationModify && GetOperation() != eOperationView)
        return true;
    try {
        CCausaleVuotoSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.setFilterParams({qlonglong(m_lIdDaCaricare)});
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!rs.IsEOF()) {
            // Kept because DB_Update writes m_lId back into the ID column when modifying; without
            // it the row would get the default -1.
            m_lId = rs.m_ID;
            m_strDescrizione = rs.m_DESCRIZIONE;
            m_strReport = rs.m_F_REPORT;
            m_nValore = RadioDaFlag(rs.m_F_VALORE);
            m_nQuantita = RadioDaFlag(rs.m_F_QUANTITA);
            m_nResoValore = RadioDaFlag(rs.m_F_RESO_VALORE);
            m_nResoQuantita = RadioDaFlag(rs.m_F_RESO_QUANTITA);
            // Only an exact 1 ticks the box; another stored value shows as unticked and is saved
            // as 0.
            m_bCliente = rs.m_F_CLIENTE == 1;
            m_bFornitore = rs.m_F_FORNITORE == 1;
            m_bInventario = rs.m_F_INVENTARIO_INIZIALE == 1;
            m_bInventarioCliente = rs.m_F_INVENTARIO_CLIENTE == 1;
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

// Runs the colouring only when the fields can be edited; a view skips it.
bool CDlgCausaleVuoto::OnEventPostLoad() {
    if (GetOperation() == eOperationView)
        return true;
    ContainerTexts::Colora(m_editDescrizione, true);
    ContainerTexts::Colora(m_editReport, false);
    return true;
}

// Takes the new id before writing anything, so a failure there leaves the table untouched. The id
// goes into m_lId, which DB_Update stores in the added row.
bool CDlgCausaleVuoto::OnEventNew() {
    try {
        m_lId = CProcedureId::NewId(GetDatabase(), QStringLiteral("GET_ID_CAUSALE_VUOTO"));
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
        return false;
    }
    return DB_Update(1);
}

bool CDlgCausaleVuoto::OnEventUpdate() {
    return DB_Update(2);
}

// Shared writer for both operations: it opens a recordset suited to the operation, copies the same
// members into it and updates. An operation other than 1 or 2 returns false, and so does a
// database error after its message.
bool CDlgCausaleVuoto::DB_Update(int operation) {
    if (operation != 1 && operation != 2)
        return false;
    try {
        CCausaleVuotoSet rs(GetDatabase());
        if (operation == 1) {
            // Adding needs an open recordset but no existing rows; this filter avoids reading the
            // stored causals, since each has an id.
            rs.m_strFilter = QStringLiteral("ID IS NULL");
        } else {
            rs.m_strFilter = QStringLiteral("ID = ?");
            rs.setFilterParams({qlonglong(m_lIdDaCaricare)});
        }
        rs.Open();
        if (operation == 1) {
            rs.AddNew();
        } else {
            if (rs.IsEOF()) {
                rs.Close();
                return true;
            }
            rs.Edit();
        }
        // When modifying, this is the id read by OnEventLoad, so the row keeps its identity.
        rs.m_ID = m_lId;
        rs.m_DESCRIZIONE = m_strDescrizione;
        rs.m_F_REPORT = m_strReport;
        rs.m_F_FORNITORE = m_bFornitore ? 1 : 0;
        rs.m_F_CLIENTE = m_bCliente ? 1 : 0;
        rs.m_F_INVENTARIO_INIZIALE = m_bInventario ? 1 : 0;
        rs.m_F_INVENTARIO_CLIENTE = m_bInventarioCliente ? 1 : 0;
        // The flags come from the radio indexes: index 1, "Scarico", is stored as -1.
        rs.m_F_VALORE = FlagDaRadio(m_nValore);
        rs.m_F_QUANTITA = FlagDaRadio(m_nQuantita);
        rs.m_F_RESO_VALORE = FlagDaRadio(m_nResoValore);
        rs.m_F_RESO_QUANTITA = FlagDaRadio(m_nResoQuantita);
        rs.Update();
        rs.Close();
        // Set only after the update succeeds, so GetId gives the new causal's id to the caller,
        // and a failed add leaves the earlier value.
        if (operation == 1)
            m_lIdDaCaricare = m_lId;
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
        return false;
    }
    return true;
}
