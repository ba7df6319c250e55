/*
 * Maps each warehouse account to a ledger account of the chosen chart, in a grid with one row per
 * warehouse account. OnEventLoad fills the rows for the selected chart, and editing the second
 * column offers that chart's accounts as a tree built by RiempiAlbero. The ids travel as item
 * data, the warehouse account's on column 0 and the ledger account's on column 1, with -1 for
 * none. Picks stay in the grid until OnEventOK writes all rows in one transaction.
 */
#include "accounting/ledger/CDlgConfigurazioneContiMagazzino.h"

#include "accounting/ledger/FiltroSocietaPiano.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CExtComboBoxTree.h"
#include "dblib/CODBCRecordset.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "partners/partners/CBeanComboSocieta.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CWaitCursor.h"

#include <QFormLayout>
#include <QHash>
#include <QLabel>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgConfigurazioneContiMagazzino, CDorvoDialog)

CDlgConfigurazioneContiMagazzino::CDlgConfigurazioneContiMagazzino(QWidget* parent, CDatabase* database)
    : CDorvoDialog(IDD, parent, database), m_selPianoDeiConti(nullptr, database),
      m_beanSocieta(std::make_unique<CBeanComboSocieta>(database)), m_listener(this) {
    setWindowTitle(QStringLiteral("Configurazione conti magazzino"));
    m_List = new CDorvoListEditableCtrl(false, false, false, true, false, true, true, this);
    m_List->SetOwner(this);
    m_comboSocieta = new CExtComboBox(this);
    m_placeholderPiano = new QLabel(this);
    auto* layout = new QVBoxLayout(this);
    auto* filtri = FiltroSocietaPiano::CreaRighe(m_comboSocieta, m_placeholderPiano);
    layout->addLayout(filtri);
    layout->addWidget(m_List, 1);
    ButtonRows::AddOkCancel(this, layout);
    m_selPianoDeiConti.m_arrSelectionChangedListener.append(&m_listener);
    // Qt emits activated only when the user picks an item, so filling or setting the combo from
    // code does not start a reload.
    connect(m_comboSocieta, &QComboBox::activated, this, [this] { OnSelchangeSocieta(); });
    // Comes last because it adds the columns to m_List, which must exist by then.
    OnEventInsertColumns();
}

CDlgConfigurazioneContiMagazzino::~CDlgConfigurazioneContiMagazzino() = default;

void CDlgConfigurazioneContiMagazzino::SetIdSocieta(const long& id) {
    m_beanSocieta->SetID(id);
}

void CDlgConfigurazioneContiMagazzino::DoDataExchange(CDataExchange* pDX) {
    CDorvoDialog::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_comboSocieta, *m_beanSocieta);
}

void CDlgConfigurazioneContiMagazzino::OnEventInsertColumns() {
    using T = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(*m_List, 0, QStringLiteral("Conto magazzino"), 200, LVCFMT_LEFT,
                                          T::eText);
    // The only column with an editor; the warehouse accounts themselves are just shown.
    CDorvoListWindowSupport::InsertColumn(*m_List, 1, QStringLiteral("Conto di mastro"), 280, LVCFMT_LEFT,
                                          T::eText, T::eEditTreeCombo);
}

bool CDlgConfigurazioneContiMagazzino::OnEventPreLoad() {
    FiltroSocietaPiano::Prepara(this, GetDatabase(), *m_beanSocieta, m_selPianoDeiConti, m_placeholderPiano,
                                true);
    // The rows keep the order of the query, by description and then by id.
    m_List->SetSortable(false);
    return true;
}

// Builds the grid anew, so picks not yet confirmed with OK are dropped. A failed read is shown and
// returns false.
bool CDlgConfigurazioneContiMagazzino::OnEventLoad() {
    CWaitCursor wait;
    m_List->DeleteAllItems();
    try {
        // Every warehouse account, with the ledger account the chart maps it to, if any.
        CODBCRecordset rs(GetDatabase());
        // The parameter goes into the join condition, not into a WHERE clause, so a warehouse
        // account without a mapping in this chart still gets its row. With accounts 3 and 4 and
        // only 3 mapped to 57, the rows carry 57 and -1; filtering in WHERE would lose account 4,
        // and the user could not map it.
        rs.setFilterParams({qlonglong(m_selPianoDeiConti.GetID())});
        rs.Open(
            "SELECT W.ID, W.DESCRIZIONE, COALESCE(X.ID_CONTO_DI_MASTRO, -1), M.DENOMINAZIONE FROM "
            "CONTO_MAGAZZINO W "
            "LEFT JOIN CONTO_MAGAZZINO_MASTRO X ON X.ID_CONTO_MAGAZZINO = W.ID AND X.ID_PIANO_DEI_CONTI = ? "
            "LEFT JOIN CONTO_DI_MASTRO M ON M.ID = X.ID_CONTO_DI_MASTRO ORDER BY W.DESCRIZIONE, W.ID",
            CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const int row = m_List->InsertItem(m_List->GetItemCount(), rs.GetString(1));
            m_List->SetItemData(row, 0, DWORD(rs.GetLong(0)));
            m_List->SetItemText(row, 1, rs.GetString(3));
            m_List->SetItemData(row, 1, DWORD(rs.GetLong(2)));
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    return true;
}

// Works from its arguments alone and shows errors over the tree's own window. The tree is emptied
// first, so a failure leaves no accounts of an earlier chart in it; the false returned makes
// OnListBeginLabelEdit refuse the edit.
bool CDlgConfigurazioneContiMagazzino::RiempiAlbero(CDatabase* database, long idPiano, long idSocieta,
                                                    CExtComboBoxTree& tree) {
    tree.ResetContent();
    try {
        CODBCRecordset rs(database);
        rs.setFilterParams({qlonglong(idPiano), qlonglong(idSocieta)});
        rs.Open("SELECT ID, DENOMINAZIONE, COALESCE(CONTO_PADRE_ID, -1) FROM CONTO_DI_MASTRO_COMPLETO WHERE "
                "(PIANO_DEI_CONTI_ID = ?) "
                "AND (PIANO_DEI_CONTI_ID_SOCIETA = ?) ORDER BY DENOMINAZIONE, ID",
                CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        struct Riga {
            long id;
            QString nome;
            long padre;
        };
        // The rows are collected before any node is made, because they come sorted by name and a
        // sub-account can precede its parent. Given 12 "Anticipi" with parent 30, then 30
        // "Clienti" with none, the first pass adds 30 and the second puts 12 under it, with the
        // path "Clienti\Anticipi".
        std::vector<Riga> righe;
        for (; !rs.IsEOF(); rs.MoveNext())
            righe.push_back({rs.GetLong(0), rs.GetString(1), rs.GetLong(2)});
        // Parents by their id, never by their name: accounts first, then their sub-accounts.
        QHash<long, CExtComboBoxTree::HTREEITEM> nodi;
        nodi.reserve(int(righe.size()));
        for (const Riga& r : righe)
            if (r.padre <= 0)
                nodi.insert(r.id, tree.AddFolder(std::make_unique<CExtComboBoxTree::CFolder>(
                                      0, 1, r.nome, r.nome, DWORD(r.id))));
        for (const Riga& r : righe) {
            if (r.padre <= 0)
                continue;
            // A parent that has no node yet gives 0, and the account is then added with its bare
            // name and no parent.
            const CExtComboBoxTree::HTREEITEM padre = nodi.value(r.padre, 0);
            nodi.insert(r.id, tree.AddFolder(std::make_unique<CExtComboBoxTree::CFolder>(
                                                 0, 1, r.nome,
                                                 padre ? tree.GetTreeCtrl().GetItemText(padre) +
                                                             QLatin1Char('\\') + r.nome
                                                       : r.nome,
                                                 DWORD(r.id)),
                                             padre));
        }
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(tree.window(), e);
        return false;
    }
    return true;
}

// Returning 0 lets the edit start. The tree is read again at each opening, so it matches the chart
// and company selected now, and a failed read keeps the cell closed.
int CDlgConfigurazioneContiMagazzino::OnListBeginLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    if (info.item.iSubItem != 1)
        return 1;
    auto* tree = dynamic_cast<CExtComboBoxTree*>(reinterpret_cast<QWidget*>(info.item.lParam));
    if (!tree)
        return 1;
    return RiempiAlbero(GetDatabase(), m_selPianoDeiConti.GetID(), m_beanSocieta->GetID(), *tree) ? 0 : 1;
}

// Accepts each edit as it is; nothing reaches the database until OnEventOK.
int CDlgConfigurazioneContiMagazzino::OnListEndLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO&) {
    return 1;
}

// All rows are written in one transaction, so an error part way leaves the stored mapping as it
// was, and false is returned. The chart's id is read once and serves for all the rows.
bool CDlgConfigurazioneContiMagazzino::OnEventOK() {
    CDatabase* database = GetDatabase();
    const long idPiano = m_selPianoDeiConti.GetID();
    try {
        database->BeginTrans();
        for (int row = 0; row < m_List->GetItemCount(); ++row) {
            const qlonglong idMagazzino = qlonglong(m_List->GetItemData(row, 0));
            const DWORD data = m_List->GetItemData(row, 1);
            // An emptied cell counts as no account even if its item data still holds an id, and so
            // does -1. Both become a null typed as a 64-bit integer, so the parameter keeps its
            // type without a value. A cell with text and data 57 gives 57, while data 4294967295
            // gives null.
            const QVariant mastro = m_List->GetItemText(row, 1).isEmpty() || data == DWORD(-1)
                                        ? QVariant(QMetaType::fromType<qlonglong>())
                                        : QVariant(qlonglong(long(int(data))));
            CODBCRecordset rs(database);
            rs.setFilterParams({qlonglong(idPiano), idMagazzino});
            rs.Open("SELECT 1 FROM CONTO_MAGAZZINO_MASTRO WHERE (ID_PIANO_DEI_CONTI = ?) AND "
                    "(ID_CONTO_MAGAZZINO = ?)",
                    CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
            // Decides between update and insert, so that a chart and warehouse account already
            // stored are not inserted again. A row without a ledger account is written too, with
            // null, which clears an earlier mapping and loads back as -1.
            const bool exists = !rs.IsEOF();
            rs.Close();
            if (exists)
                database->ExecuteSQL(
                    QStringLiteral("UPDATE CONTO_MAGAZZINO_MASTRO SET ID_CONTO_DI_MASTRO = ? "
                                   "WHERE ID_PIANO_DEI_CONTI = ? AND ID_CONTO_MAGAZZINO = ?"),
                    {mastro, qlonglong(idPiano), idMagazzino});
            else
                database->ExecuteSQL(
                    QStringLiteral("INSERT INTO CONTO_MAGAZZINO_MASTRO (ID_CONTO_MAGAZZINO, "
                                   "ID_CONTO_DI_MASTRO, ID_PIANO_DEI_CONTI) VALUES (?, ?, ?)"),
                    {idMagazzino, mastro, qlonglong(idPiano)});
        }
        database->CommitTrans();
    } catch (const CDBException& e) {
        // Takes back the rows already written before the message is shown, so the transaction is
        // not left open while the user reads it.
        database->Rollback();
        AfxMessageBox(e);
        return false;
    }
    return true;
}

// Reloads the grid only when CambiaSocieta returns true, as the rows depend on the chart selected
// after the change of company.
void CDlgConfigurazioneContiMagazzino::OnSelchangeSocieta() {
    if (!FiltroSocietaPiano::CambiaSocieta(*m_beanSocieta, m_selPianoDeiConti))
        return;
    OnEventLoad();
}
