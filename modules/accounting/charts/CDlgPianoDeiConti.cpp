/*
 * Edits one chart of accounts and creates new ones, either from a template through a stored
 * procedure or by hand with direct inserts. OnEventPreLoad prepares the status selector, the
 * template list and the creation choice, then OnEventLoad fills the members from the record.
 * DoDataExchange moves those members to and from the controls, and OnEventNew or OnEventUpdate
 * writes them. Both ways of creating run in a CTransazione and set m_lId after the commit, so the
 * caller can read the new ID. Database errors show a message and return false.
 */
#include "accounting/charts/CDlgPianoDeiConti.h"

#include "accounting/CPianoDeiContiSet.h"
#include "accounting/selectors/CChildComboSelectPianoDeiConti.h"
#include "dblib/CODBCRecordset.h"
#include "dblib/CProcedureId.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "partners/tables/CommercialUi.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgPianoDeiConti, CDorvoFormDialog)

namespace {

// Undoes the transaction when it was not committed.
class CTransazione {
public:
    explicit CTransazione(CDatabase* database) : m_db(database) { m_db->BeginTrans(); }
    // Also runs while an exception unwinds, so the rollback is done before the catch block opens
    // its message box and no transaction stays open while the user reads it. Recordsets declared
    // after this object are destroyed before it.
    ~CTransazione() {
        if (!m_done)
            m_db->Rollback();
    }
    void Commit() {
        m_db->CommitTrans();
        // Set after CommitTrans has returned: if the commit throws, the flag stays false and the
        // destructor rolls back.
        m_done = true;
    }

private:
    CDatabase* m_db;
    bool m_done = false;
};

} // namespace

// The year starts as the current one, which a new chart proposes; OnEventLoad overwrites it when a
// record is found.
CDlgPianoDeiConti::CDlgPianoDeiConti(QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(IDD, parent, database), m_selStato(nullptr, database),
      m_lAnno(CChildComboSelectPianoDeiConti::AnnoCorrente()) {
    setWindowTitle(QStringLiteral("piano dei conti"));
    m_groupCrea = new QGroupBox(QStringLiteral("Crea..."), this);
    m_radioModello = new QRadioButton(QStringLiteral("da modello"), m_groupCrea);
    m_radioManuale = new QRadioButton(QStringLiteral("manualmente"), m_groupCrea);
    // Both choices stay disabled until OnEventPreLoad enables them for a new chart, so an existing
    // one cannot be sent through creation again.
    m_radioModello->setEnabled(false);
    m_radioManuale->setEnabled(false);
    m_comboModello = new QComboBox(m_groupCrea);
    auto* crea = new QFormLayout(m_groupCrea);
    crea->addRow(m_radioModello, m_comboModello);
    crea->addRow(m_radioManuale);

    m_editAnno = FormFields::NewEdit(this, 4, false);
    // Accepts up to four digits and no sign, so a typed year lies between 0 and 9999; an empty
    // field also passes this validator.
    m_editAnno->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), m_editAnno));
    m_editDescrizione = FormFields::NewEdit(this, 255, false);
    m_placeholderStato = new QLabel(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_groupCrea);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Anno"), m_editAnno);
    form->addRow(QStringLiteral("Descrizione"), m_editDescrizione);
    form->addRow(QStringLiteral("Stato"), m_placeholderStato);
    layout->addLayout(form);
    ButtonRows::AddOkCancel(this, layout);

    // The clicked signal is not emitted by setChecked, which is why OnEventLoad calls OnClickCrea
    // itself after the template choice was preset.
    connect(m_radioModello, &QRadioButton::clicked, this, [this] { OnClickCrea(); });
    connect(m_radioManuale, &QRadioButton::clicked, this, [this] { OnClickCrea(); });
}

void CDlgPianoDeiConti::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editDescrizione, m_strDescrizione);
    DDX_Text(pDX, m_editAnno, m_lAnno);
    // The status lives in a child selector and not in a plain field, so it is moved by hand: read
    // with Save when storing, and set by ID before Select when showing.
    if (pDX->m_bSaveAndValidate) {
        m_lIdStato = m_selStato.Save();
    } else {
        m_selStato.SetID(m_lIdStato);
        m_selStato.Select();
    }
}

void CDlgPianoDeiConti::OnClickCrea() {
    m_comboModello->setEnabled(m_radioModello->isChecked());
}

bool CDlgPianoDeiConti::OnEventPreLoad() {
    CDatabase* db = GetDatabase();
    m_editAnno->setMaxLength(4);
    // The selector receives the operation and the database before it is created, and then takes
    // the place of the placeholder label in the layout.
    m_selStato.SetOperation(GetOperation());
    m_selStato.SetDatabase(db);
    m_selStato.Create(this);
    AddChildDialogWithPlaceHolder(&m_selStato, m_placeholderStato, true);
    // Creating from a template is the preset choice for a new chart. For other operations neither
    // button is checked, so OnClickCrea leaves the template combo disabled.
    if (GetOperation() == eOperationInsert || GetOperation() == eOperationNew) {
        m_radioModello->setEnabled(true);
        m_radioManuale->setEnabled(true);
        m_radioModello->setChecked(true);
    }
    m_comboModello->clear();
    try {
        CODBCRecordset rs(db);
        rs.Open("SELECT * FROM PIANO_DEI_CONTI_TMPL ORDER BY DESCRIZIONE", CRecordset::forwardOnly,
                CRecordset::readOnly | CRecordset::executeDirect);
        // Each entry carries its template ID as item data, which GeneraDaModello reads back; the
        // description is for display.
        for (; !rs.IsEOF(); rs.MoveNext())
            m_comboModello->addItem(rs.GetString("DESCRIZIONE"), qlonglong(rs.GetLong("ID")));
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    return true;
}

bool CDlgPianoDeiConti::OnEventLoad() {
    // Preselects the first template, or -1 when there are none.
    m_comboModello->setCurrentIndex(m_comboModello->count() > 0 ? 0 : -1);
    OnClickCrea();
    try {
        CPianoDeiContiSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(m_lId));
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        // Finding no record is normal for a new chart: the proposed year and the company given by
        // the caller then stay in place. It counts as a failure just for modify and view.
        if (!rs.IsEOF()) {
            m_lId = rs.m_ID;
            m_strDescrizione = rs.m_DESCRIZIONE;
            m_lAnno = rs.m_ANNO;
            m_lIdSocieta = rs.m_ID_SOCIETA;
            m_lIdStato = rs.m_ID_STATO_PIANO_DEI_CONTI;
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

bool CDlgPianoDeiConti::OnEventNew() {
    CommercialUi::CBusyCursor busy;
    // The two radio buttons share a group box and exclude each other, so at most one way of
    // creating runs. With neither checked, nothing is written.
    if (m_radioModello->isChecked())
        return GeneraDaModello();
    if (m_radioManuale->isChecked())
        return CreaManualmente();
    return true;
}

bool CDlgPianoDeiConti::GeneraDaModello() {
    // With no template selected, -1 is passed to the procedure as the template ID.
    const long modello =
        m_comboModello->currentIndex() < 0 ? -1 : long(m_comboModello->currentData().toLongLong());
    CDatabase* db = GetDatabase();
    try {
        CTransazione transazione(db);
        long id = -1;
        {
            // Every value bound: the description reaches the procedure as typed.
            CODBCRecordset rs(db);
            // The order must match the four markers of the query: template, description, year,
            // company. The status is not among them, so the one chosen on the form is not passed
            // on this path.
            rs.setFilterParams(
                {qlonglong(modello), m_strDescrizione, qlonglong(m_lAnno), qlonglong(m_lIdSocieta)});
            rs.Open("SELECT * FROM GENERA_PIANO_CONTI_DA_TEMPLATE(?, ?, ?, ?)", CRecordset::forwardOnly,
                    CRecordset::readOnly | CRecordset::executeDirect);
            // The first column of the first row is taken as the new chart's ID.
            if (!rs.IsEOF())
                id = rs.GetLong(0);
            // The recordset is closed, and then destroyed at the end of the inner block, before
            // the commit, so no cursor is open when the transaction ends.
            rs.Close();
        }
        transazione.Commit();
        // Assigned after the commit, so a failed creation leaves the form's previous ID untouched.
        m_lId = id;
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    return true;
}

bool CDlgPianoDeiConti::CreaManualmente() {
    CDatabase* db = GetDatabase();
    try {
        CTransazione transazione(db);
        CProcedureId key(db);
        // The ID is drawn first because the chart row and its warehouse account rows must share
        // it.
        key.Open(QStringLiteral("GET_ID_PIANO_DEI_CONTI"));
        const long id = key.m_ID;
        key.Close();
        CPianoDeiContiSet rs(db);
        // A filter on a null ID opens the set for adding without reading the existing charts.
        rs.m_strFilter = QStringLiteral("ID IS NULL");
        rs.Open();
        rs.AddNew();
        rs.m_ID = id;
        rs.m_DESCRIZIONE = m_strDescrizione;
        rs.m_ANNO = m_lAnno;
        rs.m_ID_SOCIETA = m_lIdSocieta;
        rs.m_ID_STATO_PIANO_DEI_CONTI = m_lIdStato;
        rs.Update();
        rs.Close();
        // Every warehouse account of the new chart, still without its ledger account.
        db->ExecuteSQL(
            QStringLiteral("INSERT INTO CONTO_MAGAZZINO_MASTRO (ID_CONTO_MAGAZZINO, ID_PIANO_DEI_CONTI) "
                           "SELECT ID, ? FROM CONTO_MAGAZZINO"),
            {qlonglong(id)});
        // Chart and account rows are committed together. With 12 warehouse accounts, for example,
        // one chart row and 12 linked rows appear, or none at all if either insert fails.
        transazione.Commit();
        m_lId = id;
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    return true;
}

bool CDlgPianoDeiConti::OnEventUpdate() {
    try {
        CPianoDeiContiSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(m_lId));
        rs.Open();
        // The record is read again by ID at saving time, since it may have been deleted after the
        // form was loaded. Returning false reports that nothing was saved.
        if (rs.IsEOF()) {
            AfxMessageBox(QStringLiteral(
                              "ATTENZIONE!\n\nIl piano dei conti che si sta tentando di modificare non è più "
                              "presente nella base dati."),
                          MB_ICONEXCLAMATION);
            return false;
        }
        // Edit comes before the assignments, and Update then writes them to the record found
        // above.
        rs.Edit();
        rs.m_ID = m_lId;
        rs.m_DESCRIZIONE = m_strDescrizione;
        rs.m_ANNO = m_lAnno;
        // The form has no field for the company; this writes back the value held since
        // OnEventLoad.
        rs.m_ID_SOCIETA = m_lIdSocieta;
        rs.m_ID_STATO_PIANO_DEI_CONTI = m_lIdStato;
        rs.Update();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    return true;
}
