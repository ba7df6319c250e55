/*
 * Edits one price formula and writes it to its table as a new row or over the existing one. The
 * type list has to be filled before the stored type can be selected in it, so filling, reading the
 * record and selecting are three separate steps in that order. DoDataExchange carries description
 * and expression between the edit boxes and the members. The checks and both storing methods work
 * on the members, so the exchange has to run before them. A database error while storing is shown
 * and returned as false.
 */
#include "partners/tables/CDlgFormula.h"

#include "core/CFormulaSet.h"
#include "core/CTipoFormulaSet.h"
#include "dblib/CProcedureId.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgFormula, CDorvoFormDialog)

namespace {

// A formula's type as stored: no type for the first item of the list (0) and below.
void writeTipo(CFormulaSet& rs, long tipo) {
    rs.m_ID_TIPO_FORMULA = tipo;
    // The null mark is set after the assignment, so the number just put in the field is not stored
    // as a type. OnEventLoad turns such a null back into 0.
    if (tipo <= 0)
        rs.SetFieldNull(&rs.m_ID_TIPO_FORMULA);
}

} // namespace

CDlgFormula::CDlgFormula(QWidget* parent, CDatabase* database) : CDorvoFormDialog(5482, parent, database) {
    setWindowTitle(QStringLiteral("formula"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_comboTipo = new QComboBox(this);
    m_editDescrizione = FormFields::NewEdit(this, 0, false);
    m_editFormula = FormFields::NewEdit(this, 0, true);
    form->addRow(QStringLiteral("Tipo di formula"), m_comboTipo);
    form->addRow(QStringLiteral("Descrizione"), m_editDescrizione);
    form->addRow(QStringLiteral("Formula"), m_editFormula);
    layout->addLayout(form);
    ButtonRows::AddOkCancel(this, layout);
}

CDlgFormula::~CDlgFormula() = default;

void CDlgFormula::FillTipiFormula(QComboBox* combo, CDatabase* database) {
    combo->clear();
    // Added before the query, so the list keeps this item even when Open throws, and
    // SelectTipoFormula has something to fall back on.
    combo->addItem(QStringLiteral("* Selezionare un tipo di formula *"), QVariant(qlonglong(0)));
    CTipoFormulaSet rs(database);
    rs.m_strSort = QStringLiteral("DESCRIZIONE");
    rs.Open();
    for (; !rs.IsEOF(); rs.MoveNext())
        combo->addItem(rs.m_DESCRIZIONE, QVariant(qlonglong(rs.m_ID)));
}

void CDlgFormula::SelectTipoFormula(QComboBox* combo, long tipo) {
    // The key is wrapped as qlonglong like the data in FillTipiFormula. A type of -1, the member's
    // start value, matches no item: findData gives -1 and item 0 is selected.
    const int index = combo->findData(QVariant(qlonglong(tipo)));
    combo->setCurrentIndex(index < 0 ? 0 : index);
}

bool CDlgFormula::OnEventPreLoad() {
    try {
        FillTipiFormula(m_comboTipo, GetDatabase());
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    return true;
}

bool CDlgFormula::OnEventLoad() {
    // Without a key there is nothing to read, and values given earlier through SetTipoFormula or
    // SetFormula stay in place.
    if (m_lId <= 0)
        return true;
    try {
        CFormulaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(m_lId));
        rs.Open();
        if (!rs.IsEOF()) {
            m_strDescrizione = rs.m_DESCRIZIONE;
            m_strFormula = rs.m_FORMULA;
            m_lTipoFormula = rs.IsFieldNull(&rs.m_ID_TIPO_FORMULA) ? 0 : rs.m_ID_TIPO_FORMULA;
        } else if (GetOperation() == eOperationModify || GetOperation() == eOperationView) {
            // Deleted meanwhile from another workstation: the form never opens.
            return false;
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    return true;
}

bool CDlgFormula::OnEventPostLoad() {
    SelectTipoFormula(m_comboTipo, m_lTipoFormula);
    if (m_bLockTipoFormula) {
        m_comboTipo->setEnabled(false);
        m_comboTipo->setFocusPolicy(Qt::NoFocus);
    }
    return true;
}

void CDlgFormula::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editDescrizione, m_strDescrizione);
    DDX_Text(pDX, m_editFormula, m_strFormula);
}

bool CDlgFormula::OnEventCheckFields() {
    // Tests the member rather than the edit box, so it sees the text of the last exchange.
    if (m_strDescrizione.isEmpty()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nInserire un valore per il campo descrizione"),
                      MB_ICONEXCLAMATION);
        m_editDescrizione->setFocus();
        return false;
    }
    if (m_strFormula.isEmpty()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nInserire un valore per il campo formula"),
                      MB_ICONEXCLAMATION);
        m_editFormula->setFocus();
        return false;
    }
    return true;
}

bool CDlgFormula::OnEventNew() {
    // The new key replaces m_lId before the row is written, so the old one is kept to be put back
    // if a later step throws. After a successful store GetId returns the new key.
    const long previous = m_lId;
    try {
        CProcedureId id(GetDatabase());
        id.Open(QStringLiteral("GET_ID_FORMULA"));
        m_lId = id.m_ID;
        id.Close();
        CFormulaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = -1");
        rs.Open();
        rs.AddNew();
        rs.m_ID = m_lId;
        rs.m_DESCRIZIONE = m_strDescrizione;
        rs.m_FORMULA = m_strFormula;
        writeTipo(rs, m_lTipoFormula);
        rs.Update();
    } catch (const CDBException& e) {
        // The form stays as it was, the source of a copy included.
        m_lId = previous;
        AfxMessageBox(e);
        return false;
    }
    return true;
}

bool CDlgFormula::OnEventUpdate() {
    try {
        CFormulaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(m_lId));
        rs.Open();
        // The row is looked up again because it may have been deleted while the form was open;
        // Edit needs a current row to work on.
        if (rs.IsEOF()) {
            AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nLa formula non esiste più: è stata eliminata."),
                          MB_ICONEXCLAMATION);
            return false;
        }
        rs.Edit();
        rs.m_DESCRIZIONE = m_strDescrizione;
        rs.m_FORMULA = m_strFormula;
        writeTipo(rs, m_lTipoFormula);
        rs.Update();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    return true;
}
