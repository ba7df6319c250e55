/*
 * Edits one grouping, classification or aggregate and writes it to the database. OnEventLoad fills
 * the members from the record, DoDataExchange moves them to and from the controls, and OnEventNew
 * or OnEventUpdate stores them. New records take their key from a stored procedure through
 * NuovaChiave, and the key is then available from GetId, which the lists use to read the record
 * back. Groupings go through a typed recordset, while the two description tables share
 * CDlgDescrizioneContoMastro and its SQL built on the table name.
 */
#include "accounting/groupings/CDlgRaggruppamentoContoMastro.h"

#include "accounting/CRaggruppamentoContoMastroSet.h"
#include "dblib/CODBCRecordset.h"
#include "dblib/CProcedureId.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgRaggruppamentoContoMastro, CDorvoFormDialog)
IMPLEMENT_DYNAMIC(CDlgDescrizioneContoMastro, CDorvoFormDialog)
IMPLEMENT_DYNAMIC(CDlgClassificazioneContoMastro, CDlgDescrizioneContoMastro)
IMPLEMENT_DYNAMIC(CDlgAggregatoContoMastro, CDlgDescrizioneContoMastro)

namespace {

// The text passed in opens the sentence, so it needs its article and a capital: "Il
// raggruppamento" gives "Il raggruppamento che si sta tentando di modificare...". It is read as
// UTF-8.
QString Scomparso(const char* record) {
    return QStringLiteral(
               "ATTENZIONE!\n\n%1 che si sta tentando di modificare non è più presente nella base dati.")
        .arg(QString::fromUtf8(record));
}

// Runs the key procedure and takes the new ID from the recordset it returns, copying it before
// Close. Database errors pass to the caller, so call it inside a try block.
long NuovaChiave(CDatabase* database, const char* procedure) {
    CProcedureId key(database);
    key.Open(QString::fromLatin1(procedure));
    const long id = key.m_ID;
    key.Close();
    return id;
}

} // namespace

CDlgRaggruppamentoContoMastro::CDlgRaggruppamentoContoMastro(QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(IDD, parent, database), m_selPianoDeiConti(nullptr, database) {
    setWindowTitle(QStringLiteral("raggruppamento conto di mastro"));
    m_placeholderPiano = new QLabel(this);
    m_editCodice = FormFields::NewEdit(this, 255, false, true);
    // The code starts out of reach of the keyboard; OnEventPreLoad opens it for a new grouping
    // only.
    m_editCodice->setFocusPolicy(Qt::NoFocus);
    m_editDenominazione = FormFields::NewEdit(this, 255, false);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Piano dei conti"), m_placeholderPiano);
    form->addRow(QStringLiteral("Codice"), m_editCodice);
    form->addRow(QStringLiteral("Denominazione"), m_editDenominazione);
    layout->addLayout(form);
    ButtonRows::AddOkCancel(this, layout);
}

void CDlgRaggruppamentoContoMastro::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editCodice, m_strCodice);
    DDX_Text(pDX, m_editDenominazione, m_strDenominazione);
    // The selector is a child dialog and not a plain control, so its value is exchanged by hand:
    // Save brings the chosen chart into m_lIdPianoDeiConti, which OnEventNew stores, and Select
    // shows the chart set through SetID.
    if (pDX->m_bSaveAndValidate)
        m_lIdPianoDeiConti = m_selPianoDeiConti.Save();
    else
        m_selPianoDeiConti.Select();
}

// Fixes what can be edited, according to the operation. Insert opens the code and leaves the chart
// free unless SetLockPianoDeiConti locked it; modify locks the chart whatever the caller asked.
bool CDlgRaggruppamentoContoMastro::OnEventPreLoad() {
    const int operation = GetOperation();
    if (operation == eOperationInsert || operation == eOperationNew) {
        m_editCodice->setReadOnly(false);
        m_editCodice->setFocusPolicy(Qt::StrongFocus);
    } else if (operation == eOperationModify) {
        m_nLockPianoDeiConti = 1;
    }
    // The selector receives its operation and database before Create, and is put in the place of
    // the label only once it exists.
    m_selPianoDeiConti.SetOperation(GetOperation());
    m_selPianoDeiConti.SetDatabase(GetDatabase());
    m_selPianoDeiConti.Create(this);
    AddChildDialogWithPlaceHolder(&m_selPianoDeiConti, m_placeholderPiano, true);
    // A form that only shows changes nothing, the chart included.
    m_selPianoDeiConti.EnableWindow(m_nLockPianoDeiConti == 0 && operation != eOperationView);
    return true;
}

// Also runs for a new grouping: the ID is then -1, no record is found, and the form opens with
// empty fields and the chart proposed by the list. For modify and view a missing record returns
// false instead.
bool CDlgRaggruppamentoContoMastro::OnEventLoad() {
    try {
        CRaggruppamentoContoMastroSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(m_lId));
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!rs.IsEOF()) {
            m_strCodice = rs.m_CODICE;
            m_strDenominazione = rs.m_DENOMINAZIONE;
            // The chart of the record replaces whatever chart was set before the load.
            m_selPianoDeiConti.SetID(rs.m_ID_PIANO_DEI_CONTI);
        } else if (GetOperation() == eOperationModify || GetOperation() == eOperationView) {
            // Deleted meanwhile from another workstation: the form never opens.
            return false;
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    return true;
}

bool CDlgRaggruppamentoContoMastro::OnEventNew() {
    try {
        // The key is fetched before the recordset is opened. If a later step fails, that key is
        // not used and m_lId keeps its old value.
        const long id = NuovaChiave(GetDatabase(), "GET_ID_RAGGR_CONTO_MASTRO");
        CRaggruppamentoContoMastroSet rs(GetDatabase());
        // Records are stored with a key, so this filter brings in no rows: the recordset is opened
        // just to add one.
        rs.m_strFilter = QStringLiteral("ID IS NULL");
        rs.Open();
        rs.AddNew();
        rs.m_ID = id;
        rs.m_CODICE = m_strCodice;
        rs.m_DENOMINAZIONE = m_strDenominazione;
        rs.m_ID_PIANO_DEI_CONTI = m_lIdPianoDeiConti;
        rs.Update();
        // Set only after Update succeeded, so GetId does not return the key of a record that was
        // not written.
        m_lId = id;
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    return true;
}

bool CDlgRaggruppamentoContoMastro::OnEventUpdate() {
    try {
        CRaggruppamentoContoMastroSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(m_lId));
        // Opened for writing, unlike in OnEventLoad, since Edit and Update follow. The record is
        // looked up again because it may have been deleted while the form was open.
        rs.Open();
        if (rs.IsEOF()) {
            AfxMessageBox(Scomparso("Il raggruppamento"), MB_ICONEXCLAMATION);
            return false;
        }
        // The grouping stays in its chart.
        rs.Edit();
        // The code field stays read-only while modifying, so this writes back the code that was
        // loaded.
        rs.m_CODICE = m_strCodice;
        rs.m_DENOMINAZIONE = m_strDenominazione;
        rs.Update();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    return true;
}

// --- classifications and aggregates ---------------------------------------------------

CDlgDescrizioneContoMastro::CDlgDescrizioneContoMastro(UINT nIDTemplate, const QString& caption,
                                                       const char* table, const char* keyProcedure,
                                                       const char* record, QWidget* parent,
                                                       CDatabase* database)
    : CDorvoFormDialog(nIDTemplate, parent, database), m_table(table), m_keyProcedure(keyProcedure),
      m_record(record) {
    // The table, procedure and record names are kept as pointers and not copied: pass string
    // literals, as the two subclasses do.
    setWindowTitle(caption);
    m_editDescrizione = FormFields::NewEdit(this, 255, false);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Descrizione"), m_editDescrizione);
    layout->addLayout(form);
    ButtonRows::AddOkCancel(this, layout);
}

void CDlgDescrizioneContoMastro::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editDescrizione, m_strDescrizione);
}

bool CDlgDescrizioneContoMastro::OnEventLoad() {
    try {
        CODBCRecordset rs(GetDatabase());
        rs.setFilterParams({qlonglong(m_lId)});
        const QByteArray sql =
            QStringLiteral("SELECT DESCRIZIONE FROM %1 WHERE ID = ?").arg(QLatin1String(m_table)).toLatin1();
        rs.Open(sql.constData(), CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        // A new record has ID -1 and finds nothing, which is no error: the description stays empty
        // and the form opens.
        if (!rs.IsEOF())
            m_strDescrizione = rs.GetString(0);
        else if (GetOperation() == eOperationModify || GetOperation() == eOperationView)
            return false; // deleted meanwhile from another workstation: the form never opens
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    return true;
}

bool CDlgDescrizioneContoMastro::OnEventNew() {
    try {
        // The key must be known before the INSERT, which writes it explicitly, and it is kept in
        // m_lId only when the INSERT did not throw.
        const long id = NuovaChiave(GetDatabase(), m_keyProcedure);
        GetDatabase()->ExecuteSQL(
            QStringLiteral("INSERT INTO %1 (ID, DESCRIZIONE) VALUES (?, ?)").arg(QLatin1String(m_table)),
            {qlonglong(id), m_strDescrizione});
        m_lId = id;
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    return true;
}

// Checks that the record exists before writing, because an UPDATE that matches no row raises no
// error and the change would be lost without notice.
bool CDlgDescrizioneContoMastro::OnEventUpdate() {
    try {
        CODBCRecordset rs(GetDatabase());
        rs.setFilterParams({qlonglong(m_lId)});
        const QByteArray sql =
            QStringLiteral("SELECT ID FROM %1 WHERE ID = ?").arg(QLatin1String(m_table)).toLatin1();
        rs.Open(sql.constData(), CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        const bool found = !rs.IsEOF();
        // Closed before the UPDATE is sent on the same database; the result is already in found.
        rs.Close();
        if (!found) {
            AfxMessageBox(Scomparso(m_record), MB_ICONEXCLAMATION);
            return false;
        }
        // Values are bound in the order of the placeholders, so the description comes first and
        // the ID second, the reverse of the INSERT in OnEventNew.
        GetDatabase()->ExecuteSQL(
            QStringLiteral("UPDATE %1 SET DESCRIZIONE = ? WHERE ID = ?").arg(QLatin1String(m_table)),
            {m_strDescrizione, qlonglong(m_lId)});
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    return true;
}

// The table must be the one read by CDlgListaClassificazioneContoMastro: that list looks up the id
// returned by this form in its own table.
CDlgClassificazioneContoMastro::CDlgClassificazioneContoMastro(QWidget* parent, CDatabase* database)
    : CDlgDescrizioneContoMastro(IDD, QStringLiteral("classificazione conto di mastro"),
                                 "CLASSIFICAZIONE_CONTO_MASTRO", "GET_ID_CLASS_CONTO_MASTRO",
                                 "La classificazione", parent, database) {}

// The same holds here for CDlgListaAggregatoContoMastro. The article is part of the record name,
// so the warning begins "L'aggregato che si sta tentando di modificare".
CDlgAggregatoContoMastro::CDlgAggregatoContoMastro(QWidget* parent, CDatabase* database)
    : CDlgDescrizioneContoMastro(IDD, QStringLiteral("aggregato conto di mastro"), "AGGREGATO_CONTO_MASTRO",
                                 "GET_ID_AGGREGATO_CONTO_MASTRO", "L'aggregato", parent, database) {}
