/*
 * Edits how a warehouse causal posts to the accounts of one chart: an accounting causal, and for
 * each warehouse account a side and a document amount. OnEventPreLoad prepares the columns and
 * selectors and picks the chart; OnEventLoad then lists the chart's accounts and lays the causal's
 * stored lines over them. Each cell holds its text for display and its item data for saving, and
 * cell edits keep the two in step. OnEventNew and OnEventUpdate check the rows and write them for
 * the chart shown, while a change of chart reloads the page. The posting flag decides both what
 * can be edited and what is written.
 */
#include "accounting/causals/CChildCausaleMagazzinoContabilita.h"

#include "accounting/ledger/CDlgConfigurazioneContiMagazzino.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CExtComboBox.h"
#include "dblib/CODBCRecordset.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CExceptionReport.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CChildCausaleMagazzinoContabilita, CDorvoChildDialog)

namespace causale_contabilita_page {

// The light red of a warehouse account the chart maps to no ledger account.
constexpr COLORREF kSenzaMastro = RGB(255, 171, 171);

QString TestoLato(long lato) {
    if (lato == CChildCausaleMagazzinoContabilita::kDare)
        return QStringLiteral("DARE");
    if (lato == CChildCausaleMagazzinoContabilita::kAvere)
        return QStringLiteral("AVERE");
    return QString();
}

} // namespace causale_contabilita_page

using namespace causale_contabilita_page;

// The two selectors are members built here without a parent; their windows are made in
// OnEventPreLoad and take the place of the two empty labels. The listeners are attached before
// that, so they are in place from the first selection.
CChildCausaleMagazzinoContabilita::CChildCausaleMagazzinoContabilita(QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(IDD, parent, database), m_selPianoDeiConti(nullptr, database),
      m_selCausaleContabilita(nullptr, database), m_listener(this), m_causaleListener(this) {
    m_chkMovimenta = new QCheckBox(QStringLiteral("Movimenta contabilità"), this);
    m_placeholderPiano = new QLabel(this);
    m_placeholderCausale = new QLabel(this);
    m_List = new CDorvoListEditableCtrl(false, false, false, true, false, true, true, this);
    m_List->SetOwner(this);
    m_btnContiMagazzino = new QPushButton(QStringLiteral("Conti magazzino"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_chkMovimenta);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Piano dei conti"), m_placeholderPiano);
    form->addRow(QStringLiteral("Causale"), m_placeholderCausale);
    layout->addLayout(form);
    layout->addWidget(m_List, 1);
    auto* comandi = new QHBoxLayout;
    comandi->addStretch(1);
    comandi->addWidget(m_btnContiMagazzino);
    layout->addLayout(comandi);
    // The null item has id -1, and ScriviCausaleContabilita stores only ids above zero, so
    // choosing it means no accounting causal.
    m_selCausaleContabilita.EnableNullItem(true, QStringLiteral("*** Nessuna causale ***"), -1);
    m_selPianoDeiConti.m_arrSelectionChangedListener.append(&m_listener);
    m_selCausaleContabilita.m_arrSelectionChangedListener.append(&m_causaleListener);
    // The clicked signal comes from the user only: setChecked in SetMovimentaContabilita does not
    // raise it, so setting the flag from code does not run the handler.
    connect(m_chkMovimenta, &QCheckBox::clicked, this,
            CExceptionReport::Guarded(this, [this] { OnMovimentaContabilita(); }));
    connect(m_btnContiMagazzino, &QPushButton::clicked, this,
            CExceptionReport::Guarded(this, [this] { OnContiMagazzino(); }));
}

CChildCausaleMagazzinoContabilita::~CChildCausaleMagazzinoContabilita() = default;

void CChildCausaleMagazzinoContabilita::DoDataExchange(CDataExchange* pDX) {
    CDorvoChildDialog::DoDataExchange(pDX);
    DDX_Check(pDX, m_chkMovimenta, m_nMovimentaContabilita);
}

// The flag is always kept, but the check box and the fields follow it at once only while the page
// is enabled.
void CChildCausaleMagazzinoContabilita::SetMovimentaContabilita(int flag) {
    m_nMovimentaContabilita = flag;
    if (isEnabled()) {
        m_chkMovimenta->setChecked(flag != 0);
        EnableFields(flag);
    }
}

void CChildCausaleMagazzinoContabilita::SetIdCausaleContabilita(long id) {
    m_selCausaleContabilita.SetID(id);
    m_selCausaleContabilita.Select();
}

long CChildCausaleMagazzinoContabilita::GetIdCausaleContabilita() const {
    return m_selCausaleContabilita.GetID();
}

// The chart selector, the list and the accounts button are open only when the causal posts to
// accounting and the page is not in view mode: flag 1 in view mode still leaves them closed. The
// accounting causal's selector is not governed here.
void CChildCausaleMagazzinoContabilita::EnableFields(int enable) {
    const bool on = enable != 0 && GetOperation() != eOperationView;
    m_selPianoDeiConti.EnableWindow(on);
    m_List->SetEdit(on);
    m_btnContiMagazzino->setEnabled(on);
}

// Can run more than once on the same page: the columns are added only to a list that has none, and
// the selectors are created only the first time.
bool CChildCausaleMagazzinoContabilita::OnEventPreLoad() {
    using T = CDorvoListColumnInfo;
    if (GetOperation() == eOperationView)
        m_List->SetEditable(false);
    m_List->SetSortable(false);
    if (m_List->GetColumnCount() == 0) {
        CDorvoListWindowSupport::InsertColumn(*m_List, eColConto, QStringLiteral("Conto magazzino"), 200,
                                              LVCFMT_LEFT, T::eText);
        CDorvoListWindowSupport::InsertColumn(*m_List, eColDareAvere, QStringLiteral("Dare / Avere"), 90,
                                              LVCFMT_LEFT, T::eText, T::eEditCombo);
        CDorvoListWindowSupport::InsertColumn(*m_List, eColImporto, QStringLiteral("Importo"), 180,
                                              LVCFMT_LEFT, T::eText, T::eEditCombo);
    }
    if (!m_bSelettoriCreati) {
        m_bSelettoriCreati = true;
        // Operation and database are handed over before Create, so the selector's window is made
        // with both known.
        m_selPianoDeiConti.SetOperation(GetOperation());
        m_selPianoDeiConti.SetDatabase(GetDatabase());
        m_selPianoDeiConti.Create(this);
        AddChildDialogWithPlaceHolder(&m_selPianoDeiConti, m_placeholderPiano, true);
        m_selCausaleContabilita.SetOperation(GetOperation());
        m_selCausaleContabilita.SetDatabase(GetDatabase());
        // The causals on offer depend on the chart, which is not settled yet; OnEventLoad loads
        // them once it is.
        m_selCausaleContabilita.SetLoadOnInitDialog(false);
        m_selCausaleContabilita.Create(this);
        AddChildDialogWithPlaceHolder(&m_selCausaleContabilita, m_placeholderCausale, true);
    }
    // A chart already chosen is kept; otherwise the selector takes its current one.
    if (m_selPianoDeiConti.GetID() > 0)
        m_selPianoDeiConti.Select();
    else
        m_selPianoDeiConti.SelectCurrent();
    return true;
}

// Appends one row for each warehouse account of the chart, so the caller must have emptied the
// list. A database error is shown to the user and returned as false.
bool CChildCausaleMagazzinoContabilita::LoadContiMagazzino() {
    try {
        CODBCRecordset rs(GetDatabase());
        rs.setFilterParams({qlonglong(m_selPianoDeiConti.GetID())});
        rs.Open("SELECT ID, DESCRIZIONE, ID_CONTO_DI_MASTRO FROM CONTO_MAGAZZINO_MASTRO_COMPLETO "
                "WHERE ID_PIANO_DEI_CONTI = ? ORDER BY DESCRIZIONE, ID",
                CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            // A null ledger account means that the chart does not map this warehouse account, and
            // the row is coloured to show it.
            const bool senzaMastro = rs.Field(2).IsNull();
            const int row = m_List->InsertItem(m_List->GetItemCount(), rs.GetString(1), -1,
                                               senzaMastro ? kSenzaMastro : CLR_NONE);
            // The account's id in the first column is the key of the row: OnEventLoad finds the
            // row by it and InserisciContiCausaleMagazzino writes it.
            m_List->SetItemData(row, eColConto, DWORD(rs.GetLong(0)));
            if (senzaMastro)
                m_List->SetItemBkColor(row, eColConto, kSenzaMastro);
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    return true;
}

// Rebuilds the page from the database for the chart selected. The account rows must be there
// before the causal's lines are read, since each line only fills in the row of its account.
bool CChildCausaleMagazzinoContabilita::OnEventLoad() {
    m_List->DeleteAllItems();
    const long idPiano = m_selPianoDeiConti.GetID();
    // The chart shown is remembered so that OnPianoDeiContiCambiato can ignore a notice for the
    // same chart and go back to it when the user declines a change.
    m_lPianoMostrato = idPiano;
    m_bModificato = false;
    if (!LoadContiMagazzino())
        return false;
    try {
        // Stays -1 when the causal has no row for this chart or the row holds null, which selects
        // the null item.
        long idCausaleContabilita = -1;
        {
            CODBCRecordset rs(GetDatabase());
            rs.setFilterParams({qlonglong(m_lIdCausale), qlonglong(idPiano)});
            rs.Open("SELECT ID_CAUSALE_CONTABILITA FROM CAUSALE_MAGAZZINO_CONTABILITA "
                    "WHERE ( ID_CAUSALE = ? ) AND ( ID_PIANO_DEI_CONTI = ? )",
                    CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
            if (!rs.IsEOF() && !rs.Field(0).IsNull())
                idCausaleContabilita = rs.GetLong(0);
        }
        // The order matters: the chart decides which causals are loaded, and the stored one is
        // selected once they are loaded.
        m_selCausaleContabilita.SetIdPianoDeiConti(idPiano);
        m_selCausaleContabilita.Load();
        m_selCausaleContabilita.SetID(idCausaleContabilita);
        m_selCausaleContabilita.Select();

        CODBCRecordset rs(GetDatabase());
        rs.setFilterParams({qlonglong(m_lIdCausale), qlonglong(idPiano)});
        rs.Open(
            "SELECT CONTO_MAGAZZINO_ID, F_DARE_AVERE, CONTO_IMPORTO_DOCUM_ID, "
            "CONTO_IMPORTO_DOCUM_DESCRIZIONE "
            "FROM CONTOMAGAZZINO_CAUSALE_COMPLETO WHERE ( CAUSALE_ID = ? ) AND ( PIANO_DEI_CONTI_ID = ? ) "
            "ORDER BY CONTO_MAGAZZINO_DESCRIZIONE",
            CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const DWORD conto = DWORD(rs.GetLong(0));
            int row = -1;
            // The search ends at the first row with the account's id, as row is then no longer
            // negative.
            for (int r = 0; r < m_List->GetItemCount() && row < 0; ++r)
                if (m_List->GetItemData(r, eColConto) == conto)
                    row = r;
            // A stored line whose account is not among the chart's rows has no row to fill and is
            // passed over.
            if (row < 0)
                continue;
            const QString lato = rs.GetString(1);
            const QChar primo = lato.isEmpty() ? QChar() : lato.at(0);
            m_List->SetItemText(row, eColDareAvere,
                                lato == QLatin1String("D") ? QStringLiteral("DARE")
                                                           : QStringLiteral("AVERE"));
            // The item data keeps the code of the stored letter, 68 for D, which
            // InserisciContiCausaleMagazzino turns back into the letter.
            m_List->SetItemData(row, eColDareAvere, DWORD(primo.unicode()));
            m_List->SetItemText(row, eColImporto, rs.GetString(3));
            // A missing amount is kept as -1, the same value as the blank item of the editor.
            m_List->SetItemData(row, eColImporto, DWORD(rs.Field(2).IsNull() ? -1 : rs.GetLong(2)));
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    // Comes last, so that the fields take their state after the list and the selectors are filled.
    EnableFields(m_nMovimentaContabilita);
    return true;
}

// Fills the cell's combo box before editing. Returning 1 refuses the edit, 0 lets it start; the
// account column is always refused, as its rows come from the chart.
int CChildCausaleMagazzinoContabilita::OnListBeginLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    if (info.item.iSubItem != eColDareAvere && info.item.iSubItem != eColImporto)
        return 1;
    // The list passes the editor widget through lParam; the cast gives null when it is not a combo
    // box.
    auto* combo = dynamic_cast<CExtComboBox*>(reinterpret_cast<QWidget*>(info.item.lParam));
    // A change made without the editor (typed through the list) needs no items.
    if (!combo)
        return 0;
    combo->ResetContent();
    // The blank first item lets the user empty a cell; its -1 tells it from 0, which
    // OnListEndLabelEdit takes as no item data.
    combo->SetItemData(combo->AddString(QString()), DWORD(-1));
    if (info.item.iSubItem == eColDareAvere) {
        combo->SetItemData(combo->AddString(QStringLiteral("DARE")), DWORD(kDare));
        combo->SetItemData(combo->AddString(QStringLiteral("AVERE")), DWORD(kAvere));
        return 0;
    }
    // The amounts are read again each time an editor opens. If that fails the edit is refused, so
    // the user never chooses from a partial list.
    try {
        CODBCRecordset rs(GetDatabase());
        rs.Open("SELECT ID, DESCRIZIONE FROM CONTO_IMPORTO_DOCUMENTO ORDER BY DESCRIZIONE",
                CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        for (; !rs.IsEOF(); rs.MoveNext())
            combo->SetItemData(combo->AddString(rs.GetString(1)), DWORD(rs.GetLong(0)));
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return 1;
    }
    return 0;
}

// Accepts or refuses the edited cell, with the answers the other way round from
// OnListBeginLabelEdit: 1 accepts, 0 refuses. A null text means that the edit was abandoned.
int CChildCausaleMagazzinoContabilita::OnListEndLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    if (!info.item.pszText)
        return 0;
    const int row = info.item.iItem;
    const QString text = *info.item.pszText;
    // The data is unsigned on its way here, so -1 arrives as 4294967295; going through int makes
    // it -1 again even where long has 64 bits.
    long data = long(int(info.item.lParam));
    // The editor hands the chosen item's data; a text set through the list is looked up.
    if (data == 0) {
        // An empty text keeps -1 and clears the cell. A text that is neither empty nor known is
        // refused, so no cell shows a text without its matching data.
        data = -1;
        if (info.item.iSubItem == eColDareAvere) {
            if (text == QLatin1String("DARE"))
                data = kDare;
            else if (text == QLatin1String("AVERE"))
                data = kAvere;
            else if (!text.isEmpty())
                return 0;
        } else if (!text.isEmpty()) {
            CODBCRecordset rs(GetDatabase());
            rs.setFilterParams({text});
            // When several amounts share a description, the one with the lowest id is taken.
            rs.Open("SELECT FIRST 1 ID FROM CONTO_IMPORTO_DOCUMENTO WHERE DESCRIZIONE = ? ORDER BY ID",
                    CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
            if (rs.IsEOF())
                return 0;
            data = rs.GetLong(0);
        }
    }
    m_List->SetItemData(row, info.item.iSubItem, DWORD(data));
    // Makes OnPianoDeiContiCambiato ask before these edits are dropped; OnEventLoad clears it.
    m_bModificato = true;
    return 1;
}

// Each row must have both the side and the amount or neither. DARE with an empty amount gives true
// against false, so the row is named in the message and the save stops. With the flag off the rows
// are not written and need no check.
bool CChildCausaleMagazzinoContabilita::OnEventCheckFields() {
    if (!m_nMovimentaContabilita)
        return true;
    for (int row = 0; row < m_List->GetItemCount(); ++row) {
        const bool lato = !m_List->GetItemText(row, eColDareAvere).isEmpty();
        const bool importo = !m_List->GetItemText(row, eColImporto).isEmpty();
        if (lato == importo)
            continue;
        AfxMessageBox(
            QStringLiteral("ATTENZIONE!\n\nPer il conto magazzino \"%1\" indicare sia \"Dare / Avere\" "
                           "sia \"Importo\", oppure nessuno dei due.")
                .arg(m_List->GetItemText(row, eColConto)),
            MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

// Only adds lines: those already stored for this causal and chart must be gone, as OnEventUpdate
// sees to. Rows with an empty side or amount are accounts the causal does not use, and are
// skipped.
void CChildCausaleMagazzinoContabilita::InserisciContiCausaleMagazzino() {
    const long idPiano = m_selPianoDeiConti.GetID();
    for (int row = 0; row < m_List->GetItemCount(); ++row) {
        if (m_List->GetItemText(row, eColDareAvere).isEmpty() ||
            m_List->GetItemText(row, eColImporto).isEmpty())
            continue;
        // The item data is a character code, so 68 becomes the letter D for F_DARE_AVERE.
        const QChar lato(char16_t(m_List->GetItemData(row, eColDareAvere)));
        GetDatabase()->ExecuteSQL(
            QStringLiteral(
                "INSERT INTO CONTO_CAUSALE_MAGAZZINO (ID_CAUSALE, ID_PIANO_DEI_CONTI, ID_CONTO_MAGAZZINO, "
                "ID_CONTO_IMPORTO_DOCUMENTO, F_DARE_AVERE) VALUES (?, ?, ?, ?, ?)"),
            {qlonglong(m_lIdCausale), qlonglong(idPiano),
             qlonglong(long(m_List->GetItemData(row, eColConto))),
             qlonglong(long(int(m_List->GetItemData(row, eColImporto)))), QString(lato)});
    }
}

// Replaces the accounting causal of this causal and chart by deleting and inserting, so the same
// call covers a first choice, a change and a removal. With the flag off or the null item chosen,
// only the deletion takes place.
void CChildCausaleMagazzinoContabilita::ScriviCausaleContabilita() {
    const long idPiano = m_selPianoDeiConti.GetID();
    const long idCausaleContabilita = m_selCausaleContabilita.GetID();
    GetDatabase()->ExecuteSQL(
        QStringLiteral("DELETE FROM CAUSALE_MAGAZZINO_CONTABILITA WHERE ( ID_CAUSALE = ? ) AND "
                       "( ID_PIANO_DEI_CONTI = ? )"),
        {qlonglong(m_lIdCausale), qlonglong(idPiano)});
    if (m_nMovimentaContabilita && idCausaleContabilita > 0)
        GetDatabase()->ExecuteSQL(
            QStringLiteral("INSERT INTO CAUSALE_MAGAZZINO_CONTABILITA (ID_CAUSALE, ID_PIANO_DEI_CONTI, "
                           "ID_CAUSALE_CONTABILITA) VALUES (?, ?, ?)"),
            {qlonglong(m_lIdCausale), qlonglong(idPiano), qlonglong(idCausaleContabilita)});
}

// Database errors pass to the owner, whose transaction decides.
bool CChildCausaleMagazzinoContabilita::OnEventNew() {
    // The check comes before any statement, so a refused page has written nothing. The rows carry
    // m_lIdCausale, so the owner must have set the new causal's id by now.
    if (!OnEventCheckFields())
        return false;
    // Without a chart there is nothing to tie the lines to; the page writes nothing and does not
    // hold up the owner's save.
    if (m_selPianoDeiConti.GetID() <= 0)
        return true;
    // The accounting causal chosen while the causal is made is kept too.
    ScriviCausaleContabilita();
    if (m_nMovimentaContabilita)
        InserisciContiCausaleMagazzino();
    return true;
}

// Deletes the causal's lines for the chart shown and writes them again from the list. Lines of
// other charts are left as they are; with the flag turned off, those of this chart are removed and
// not replaced.
bool CChildCausaleMagazzinoContabilita::OnEventUpdate() {
    if (!OnEventCheckFields())
        return false;
    if (m_selPianoDeiConti.GetID() <= 0)
        return true;
    GetDatabase()->ExecuteSQL(
        QStringLiteral(
            "DELETE FROM CONTO_CAUSALE_MAGAZZINO WHERE ( ID_CAUSALE = ? ) AND ( ID_PIANO_DEI_CONTI = ? )"),
        {qlonglong(m_lIdCausale), qlonglong(m_selPianoDeiConti.GetID())});
    ScriviCausaleContabilita();
    if (m_nMovimentaContabilita)
        InserisciContiCausaleMagazzino();
    return true;
}

void CChildCausaleMagazzinoContabilita::OnMovimentaContabilita() {
    m_nMovimentaContabilita = m_chkMovimenta->isChecked() ? 1 : 0;
    EnableFields(m_nMovimentaContabilita);
}

void CChildCausaleMagazzinoContabilita::OnContiMagazzino() {
    CDlgConfigurazioneContiMagazzino dialog(this, GetDatabase());
    dialog.SetIdSocieta(m_selPianoDeiConti.GetIdSocieta());
    dialog.SetIdPianoDeiConti(m_selPianoDeiConti.GetID());
    // The dialog may have changed the accounts or their ledger mapping, so the rows and their
    // colours are read again.
    if (dialog.DoModal() == IDOK)
        OnEventLoad();
}

// Moves the page to another chart, asking first when cells were edited. The question defaults to
// No, so a hasty Enter keeps the edits.
void CChildCausaleMagazzinoContabilita::OnPianoDeiContiCambiato(long id) {
    if (id == m_lPianoMostrato)
        return;
    if (m_bModificato &&
        AfxMessageBox(
            QStringLiteral("ATTENZIONE!\n\nLe modifiche ai conti della causale per il piano dei conti "
                           "mostrato non saranno salvate.\nCambiare comunque piano dei conti?"),
            MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
        // Going back to the chart shown is harmless if it raises another notice: the id then
        // equals m_lPianoMostrato and the first check ends it.
        m_selPianoDeiConti.SetID(m_lPianoMostrato);
        m_selPianoDeiConti.Select();
        return;
    }
    // The accounting causal selected belongs to the old chart, so it is cleared; OnEventLoad then
    // selects the one stored for the new chart.
    m_selCausaleContabilita.SetIdPianoDeiConti(id);
    m_selCausaleContabilita.SetID(-1);
    OnEventLoad();
}
