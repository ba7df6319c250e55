/*
 * Edits a single table, identified by its room and number, and stores it through CDomainTavolo.
 * OnEventPreLoad fills the room combo and locks the room and number of an existing table being
 * modified, OnEventLoad reads its seats, and both save events go through Salva, which first asks
 * Verifica. The room is held in m_lSala, which follows the combo, while number and seats are held
 * as strings that DoDataExchange exchanges with the fields.
 */
#include "restaurant/rooms/CDlgTavolo.h"

#include "framework/lists/CDorvoListWindowSupport.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "data/restaurant/CDomainTavolo.h"
#include "restaurant/CTavoloSet.h"
#include "restaurant/rooms/Sale.h"

#include <QComboBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgTavolo, CDorvoFormDialog)

CDlgTavolo::CDlgTavolo(QWidget* parent, CDatabase* database) : CDorvoFormDialog(12021, parent, database) {
    setWindowTitle(QStringLiteral("tavolo"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_comboSala = new QComboBox(this);
    m_editNumero = new QLineEdit(this);
    m_editCoperti = new QLineEdit(this);
    // Numbers only.
    m_editNumero->setValidator(new QIntValidator(0, 65535, m_editNumero));
    // The validators let 0 be typed in both fields; Verifica refuses it at save.
    m_editCoperti->setValidator(new QIntValidator(0, 9999, m_editCoperti));
    form->addRow(QStringLiteral("Sala"), m_comboSala);
    form->addRow(QStringLiteral("Numero tavolo"), m_editNumero);
    form->addRow(QStringLiteral("Numero coperti"), m_editCoperti);
    layout->addLayout(form);
    layout->addLayout(CDorvoListWindowSupport::NewOkCancelRow(this));
    // Sale::CaricaSale and Sale::Seleziona block the combo's signals, so filling and preselecting
    // it do not overwrite m_lSala.
    connect(m_comboSala, &QComboBox::currentIndexChanged, this,
            [this] { m_lSala = Sale::IdSelezionato(m_comboSala); });
}

CDlgTavolo::~CDlgTavolo() = default;

void CDlgTavolo::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editNumero, m_strNumero);
    DDX_Text(pDX, m_editCoperti, m_strCoperti);
}

bool CDlgTavolo::OnEventPreLoad() {
    // Room and number are the key by which OnEventLoad finds the table, so neither may change
    // while it is modified. This locks the room whatever LockSala was given.
    if (GetOperation() == eOperationModify) {
        m_editNumero->setReadOnly(true);
        m_editNumero->setFocusPolicy(Qt::NoFocus);
        m_bSalaBloccata = true;
    }
    m_comboSala->setEnabled(!m_bSalaBloccata);
    try {
        Sale::CaricaSale(m_comboSala, GetDatabase());
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
    // Filling an empty combo makes its first item current. This puts it on the room in m_lSala, or
    // on none when that is still -1.
    Sale::Seleziona(m_comboSala, m_lSala);
    return true;
}

// Only an existing table is looked up, by m_lSala and the number given through SetNumero. A new
// one keeps the initial "0" seats.
bool CDlgTavolo::OnEventLoad() {
    if (GetOperation() != eOperationModify && GetOperation() != eOperationView)
        return true;
    try {
        CTavoloSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("( ID_SALA = ? ) AND ( NUMERO = ? )");
        rs.setFilterParams({qlonglong(m_lSala), qlonglong(GetNumero())});
        rs.Open(CRecordset::snapshot);
        const bool found = !rs.IsEOF();
        if (found)
            m_strCoperti = QString::number(rs.m_MAX_COPERTI);
        rs.Close();
        // Deleted meanwhile from another workstation: the form never opens.
        if (!found)
            return false;
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
    return true;
}

// Puts the combo back on m_lSala once loading is done; the value itself stays as it is.
bool CDlgTavolo::OnEventPostLoad() {
    Sale::Seleziona(m_comboSala, m_lSala);
    return true;
}

// The getters give 0 for empty or non-numeric text, so one comparison with 0 covers a field left
// blank and a typed 0. The seats of a new table start at "0" and must therefore be filled in.
bool CDlgTavolo::Verifica() {
    if (GetNumero() == 0) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSpecificare il numero del tavolo"), MB_ICONINFORMATION);
        m_editNumero->setFocus();
        return false;
    }
    if (GetCoperti() == 0) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSpecificare il numero di coperti"), MB_ICONINFORMATION);
        m_editCoperti->setFocus();
        return false;
    }
    return true;
}

bool CDlgTavolo::OnEventNew() {
    return Salva(true);
}

bool CDlgTavolo::OnEventUpdate() {
    return Salva(false);
}

// The setters only work on the values taken from the form, and the write is what the try guards. A
// failed write shows its message and returns false.
bool CDlgTavolo::Salva(bool nuovo) {
    if (!Verifica())
        return false;
    CDomainTavolo tavolo(GetDatabase());
    tavolo.Set_ID_SALA(m_lSala);
    tavolo.Set_NUMERO(GetNumero());
    tavolo.Set_MAX_COPERTI(GetCoperti());
    try {
        if (nuovo)
            tavolo.DB_AddNew();
        else
            tavolo.DB_Edit();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}
