/*
 * Shows two dependent lists and keeps them in step. A click on a sector stores its id in
 * m_lIdSettoreCorrente, and OnEventLoad then fills the inherited m_List with that sector's
 * subsectors. Sector commands run through this class's own button handlers and CDlgSettore, while
 * subsector commands pass through the CGeographyListDialog overrides and CDlgSottosettore. Each
 * row carries its record id as item data, which is how edits, deletions and the final choice find
 * their record. OnEventSelect copies the selected rows into the members that the getters return.
 */
#include "partners/tables/CDlgSettoreSottosettore.h"

#include "controls/CDorvoListColumnInfo.h"
#include "core/CSettoreSet.h"
#include "core/CSottosettoreSet.h"
#include "framework/application/CIconTable.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/tables/CDlgSettore.h"
#include "partners/tables/CDlgSottosettore.h"
#include "partners/tables/SettoreStore.h"
#include "platform/CDBException.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWaitCursor.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// Creation through the runtime class passes no arguments, so the constructor must keep a default
// for both of its parameters.
IMPLEMENT_DYNCREATE(CDlgSettoreSottosettore, CGeographyListDialog)

namespace {

// One sector button: its control id, caption, icon number and tool tip. The texts are plain char
// literals and are converted with QString::fromUtf8 when the button is built.
struct SSectorButton {
    int id;
    const char* caption;
    UINT icon;
    const char* tip;
};

// The position in this table is also the index into m_btnSettore and into the handlers array of
// the constructor. A row that is moved, added or removed here needs the same change in both, and
// in the loop limit of 6.
const SSectorButton kSectorButtons[] = {
    {CDlgSettoreSottosettore::IDC_SETTORE_NUOVO, "Inserisci", 11366, "Inserisci un nuovo settore"},
    {CDlgSettoreSottosettore::IDC_SETTORE_MODIFICA, "Modifica", 11364, "Modifica il settore selezionato"},
    {CDlgSettoreSottosettore::IDC_SETTORE_VISUALIZZA, "Mostra", 11377, "Mostra il settore selezionato"},
    {CDlgSettoreSottosettore::IDC_SETTORE_ELIMINA, "Elimina", 11360, "Elimina il settore selezionato"},
    {CDlgSettoreSottosettore::IDC_SETTORE_AGGIORNA, "Aggiorna", 11355, "Aggiorna la lista"},
    {CDlgSettoreSottosettore::IDC_SETTORE_STAMPA, "Stampa", 11372, "Stampa la lista"},
};

QString SelezionarePrima() {
    return QStringLiteral("ATTENZIONE!\n\nSelezionare prima un elemento dalla lista.");
}

} // namespace

CDlgSettoreSottosettore::CDlgSettoreSottosettore(QWidget* parent, CDatabase* database)
    : CGeographyListDialog(5482, parent, database) {
    setWindowTitle(QStringLiteral("sottosettore/sottosettori/un"));
    CDialogItem::SetID(&m_ListSettore, IDC_LISTA_SETTORE);
    auto* layout = new QVBoxLayout(this);
    // The sectors above their subsectors: side by side, the two rows of six commands are wider
    // than a 1,024-pixel screen.
    auto* sides = new QVBoxLayout;
    auto* settore = new QGroupBox(QStringLiteral("Settore"), this);
    auto* settoreLayout = new QVBoxLayout(settore);
    auto* buttons = new QHBoxLayout;
    for (int i = 0; i < 6; ++i) {
        const SSectorButton& b = kSectorButtons[i];
        m_btnSettore[i] = new QPushButton(CIconTable::GetIcon(b.icon), QString::fromUtf8(b.caption), settore);
        CDialogItem::SetID(m_btnSettore[i], b.id);
        m_btnSettore[i]->setToolTip(QString::fromUtf8(b.tip));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then
        // trigger a sector command.
        m_btnSettore[i]->setAutoDefault(false);
        buttons->addWidget(m_btnSettore[i]);
    }
    buttons->addStretch();
    settoreLayout->addLayout(buttons);
    // m_ListSettore is a member, not a heap object, although it gets a Qt parent. Members are
    // destroyed before the QWidget base deletes its children, and the list leaves its parent at
    // that point, so it is not deleted twice.
    m_ListSettore.setParent(settore);
    settoreLayout->addWidget(&m_ListSettore, 1);
    sides->addWidget(settore, 1);
    auto* sottosettore = new QGroupBox(QStringLiteral("Sottosettore"), this);
    auto* sottosettoreLayout = new QVBoxLayout(sottosettore);
    ButtonRows::AddListCommands(this, sottosettoreLayout);
    m_List.setParent(sottosettore);
    sottosettoreLayout->addWidget(&m_List, 1);
    sides->addWidget(sottosettore, 1);
    layout->addLayout(sides, 1);
    ButtonRows::AddOkCancel(this, layout);

    // Exceptions must not travel through Qt's signal dispatch, so each slot connected here is
    // wrapped by CExceptionReport::Guarded.
    auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    connect(&m_ListSettore, &QTableView::clicked, this, guard([this] { OnClickSSsListaS(); }));
    // Same order as kSectorButtons: index 3, for example, joins the "Elimina" button to the
    // Elimina handler.
    void (CDlgSettoreSottosettore::*handlers[6])() = {
        &CDlgSettoreSottosettore::OnBnClickedSettsottosettSettoreNuovo,
        &CDlgSettoreSottosettore::OnBnClickedSettsottosettSettoreModifica,
        &CDlgSettoreSottosettore::OnBnClickedSettsottosettSettoreVisualizza,
        &CDlgSettoreSottosettore::OnBnClickedSettsottosettSettoreElimina,
        &CDlgSettoreSottosettore::OnBnClickedSettsottosettSettoreAggiorna,
        &CDlgSettoreSottosettore::OnBnClickedSettsottosettSettoreStampa,
    };
    for (int i = 0; i < 6; ++i) {
        // The pointer is copied so that the lambda can capture it by value; the handlers array is
        // local and is gone when a button is clicked.
        auto handler = handlers[i];
        connect(m_btnSettore[i], &QPushButton::clicked, this, guard([this, handler] { (this->*handler)(); }));
    }
}

CDlgSettoreSottosettore::~CDlgSettoreSottosettore() = default;

void CDlgSettoreSottosettore::OnEventPreLoad() {
    // The sector buttons' icons and tool tips are set with the buttons.
}

// The column numbers are fixed here and used again when rows are written and when OnEventSelect
// reads the texts back: 0 is the description in both lists, 1 the EAC code of a subsector.
void CDlgSettoreSottosettore::OnEventInsertColumns() {
    CDorvoListWindowSupport::InsertColumn(m_ListSettore, 0, QStringLiteral("Descrizione"), 300, LVCFMT_LEFT,
                                          CDorvoListColumnInfo::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, 0, QStringLiteral("Descrizione"), 300, LVCFMT_LEFT,
                                          CDorvoListColumnInfo::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, 1, QStringLiteral("Codice EAC"), 100, LVCFMT_LEFT,
                                          CDorvoListColumnInfo::eText);
}

// Only the sectors are filled here. The subsectors wait for a click, because m_lIdSettoreCorrente
// starts at -1 and OnEventLoad returns at once for a negative id.
void CDlgSettoreSottosettore::OnEventPostLoad() {
    OnEventLoadSettore();
}

void CDlgSettoreSottosettore::OnEventLoadSettore() {
    SettoreStore::CaricaSettori(this, GetDatabase(), m_ListSettore);
    m_ListSettore.SetSortedColumn(0, 1);
}

void CDlgSettoreSottosettore::OnEventLoad() {
    if (m_lIdSettoreCorrente < 0)
        return; // no sector chosen yet: the list keeps what it shows
    CWaitCursor wait;
    // Emptied before the query, so that a failed read cannot leave the previous sector's rows
    // under the new one.
    m_List.DeleteAllItems();
    try {
        CSottosettoreSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("IDSETTORE = ?");
        rs.addFilterParam(qlonglong(m_lIdSettoreCorrente));
        rs.m_strSort = QStringLiteral("NOME");
        rs.Open();
        // Passing the current item count as the row appends each record: three subsectors go in at
        // 0, 1 and 2, in the order of NOME.
        for (; !rs.IsEOF(); rs.MoveNext())
            GestisciElementoListaSottosettore(m_List.GetItemCount(), rs, true);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    m_List.SetSortedColumn(0, 1);
}

void CDlgSettoreSottosettore::GestisciElementoListaSettore(int row, CSettoreSet& rs, bool insert) {
    SettoreStore::RigaSettore(m_ListSettore, row, rs, insert);
}

// Reads the record again by id and hands it to the overload above, so the row shows what the
// database holds and not what the form had in its fields.
void CDlgSettoreSottosettore::GestisciElementoListaSettore(int row, long id, bool insert) {
    ReadById<CSettoreSet>(QStringLiteral("ID = ?"), id,
                          [&](CSettoreSet& rs) { GestisciElementoListaSettore(row, rs, insert); });
}

// Fills one subsector row, either new or already in the list. On insert, the row number returned
// by InsertItem replaces the requested one, because the code and the id must go to the row where
// the item really landed.
void CDlgSettoreSottosettore::GestisciElementoListaSottosettore(int row, CSottosettoreSet& rs, bool insert) {
    if (insert)
        row = m_List.InsertItem(row, rs.m_NOME);
    else
        m_List.SetItemText(row, 0, rs.m_NOME);
    m_List.SetItemText(row, 1, rs.m_CODICEEAC);
    // The id travels with the row as item data; OnEventSelect takes the chosen subsector's id from
    // here.
    m_List.SetItemData(row, 0, DWORD(rs.m_ID));
}

void CDlgSettoreSottosettore::GestisciElementoListaSottosettore(int row, long id, bool insert) {
    ReadById<CSottosettoreSet>(QStringLiteral("ID = ?"), id, [&](CSottosettoreSet& rs) {
        GestisciElementoListaSottosettore(row, rs, insert);
    });
}

// Returns the first selected row from the top, so the answer is definite even if several rows are
// selected.
int CDlgSettoreSottosettore::SelectedSettoreRow() const {
    for (int row = 0; row < m_ListSettore.GetItemCount(); ++row)
        if (m_ListSettore.IsItemSelected(row))
            return row;
    return -1;
}

// The old selection has to go first: with row 2 still selected, selecting row 5 would leave
// SelectedSettoreRow answering 2.
void CDlgSettoreSottosettore::SelectOnlySettore(int row) {
    m_ListSettore.UnselectAllItems();
    m_ListSettore.SelectItem(row, true);
    m_ListSettore.EnsureVisible(row, false);
}

// This is the one place that makes a sector current. A click that leaves no row selected changes
// nothing, and the subsectors on show remain.
void CDlgSettoreSottosettore::OnClickSSsListaS() {
    const int row = SelectedSettoreRow();
    if (row < 0)
        return;
    m_lIdSettoreCorrente = long(m_ListSettore.GetItemData(row, 0));
    OnEventLoad();
}

// A new subsector starts with the selected sector already filled in. Both id and name are passed,
// so CDlgSottosettore can write by id and does not have to look the sector up by name. In other
// operations the form reads the sector from the record.
long CDlgSettoreSottosettore::RunForm(EDorvoWindowOperation operation, long id) {
    return RunRecordForm<CDlgSottosettore>(operation, id, [&](CDlgSottosettore& form) {
        const int row = SelectedSettoreRow();
        if (operation == eOperationInsert && row >= 0)
            form.SetSettore(long(m_ListSettore.GetItemData(row, 0)), m_ListSettore.GetItemText(row, 0));
    });
}

bool CDlgSettoreSottosettore::DeleteRecord(long id) {
    return SettoreStore::EliminaSottosettore(this, GetDatabase(), id);
}

// RunForm takes the new subsector's sector from the selection, so a sector row must be selected
// before the inherited command goes on.
void CDlgSettoreSottosettore::OnEventNew() {
    if (SelectedSettoreRow() < 0) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSelezionare prima un settore"));
        return;
    }
    CGeographyListDialog::OnEventNew();
}

void CDlgSettoreSottosettore::OnEventUpdate() {
    if (GetListSelectedItem() < 0) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSelezionare prima un sottosettore"));
        return;
    }
    CGeographyListDialog::OnEventUpdate();
}

void CDlgSettoreSottosettore::OnEventView() {
    if (GetListSelectedItem() < 0) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSelezionare prima un sottosettore"));
        return;
    }
    CGeographyListDialog::OnEventView();
}

// Row handling and question are left to SettoreStore::EliminaRiga, which receives the delete
// function as a pointer; the sector command uses the same helper with EliminaSettore.
void CDlgSettoreSottosettore::OnEventDelete() {
    const int row = GetListSelectedItem();
    if (row < 0) {
        AfxMessageBox(SelezionarePrima(), MB_ICONEXCLAMATION);
        return;
    }
    SettoreStore::EliminaRiga(this, GetDatabase(), m_List, row,
                              QStringLiteral("Eliminare l'elemento selezionato?"),
                              &SettoreStore::EliminaSottosettore);
}

// Everything is reset first, so that the early returns leave -1 and empty texts for the missing
// part. With sector 7 selected and no subsector, m_lIdSettore becomes 7 and m_lIdSottosettore
// stays -1. Ids and texts come from the list rows, without another query.
void CDlgSettoreSottosettore::OnEventSelect() {
    m_lIdSettore = m_lIdSottosettore = -1;
    m_strNomeSettore.clear();
    m_strNomeSottosettore.clear();
    m_strCodiceEACSottosettore.clear();
    const int settore = SelectedSettoreRow();
    if (settore < 0)
        return;
    m_lIdSettore = long(m_ListSettore.GetItemData(settore, 0));
    m_strNomeSettore = m_ListSettore.GetItemText(settore, 0);
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    m_lIdSottosettore = long(m_List.GetItemData(row, 0));
    m_strNomeSottosettore = m_List.GetItemText(row, 0);
    m_strCodiceEACSottosettore = m_List.GetItemText(row, 1);
}

// For an insert the caller passes 0, which makes CDlgSettore skip the read; the id returned after
// OK is the one the form drew while saving.
long CDlgSettoreSottosettore::RunSettore(EDorvoWindowOperation operation, long id) {
    CDlgSettore form(this, GetDatabase());
    form.SetOperation(operation);
    form.SetId(id);
    return form.DoModal() == IDOK ? form.GetId() : -1;
}

void CDlgSettoreSottosettore::OnBnClickedSettsottosettSettoreNuovo() {
    const long id = RunSettore(eOperationInsert, 0);
    if (id <= 0)
        return;
    GestisciElementoListaSettore(0, id, true);
    SelectOnlySettore(0);
}

void CDlgSettoreSottosettore::OnBnClickedSettsottosettSettoreModifica() {
    const int row = SelectedSettoreRow();
    if (row < 0) {
        AfxMessageBox(SelezionarePrima(), MB_ICONEXCLAMATION);
        return;
    }
    // The row's item data gives the id to edit; after OK the same row is rewritten in place from
    // the database.
    const long id = RunSettore(eOperationModify, long(m_ListSettore.GetItemData(row, 0)));
    if (id <= 0)
        return;
    GestisciElementoListaSettore(row, id, false);
    SelectOnlySettore(row);
}

void CDlgSettoreSottosettore::OnBnClickedSettsottosettSettoreVisualizza() {
    const int row = SelectedSettoreRow();
    if (row < 0) {
        AfxMessageBox(SelezionarePrima(), MB_ICONEXCLAMATION);
        return;
    }
    // The result is ignored, since viewing gives nothing to refresh in the list.
    RunSettore(eOperationView, long(m_ListSettore.GetItemData(row, 0)));
}

void CDlgSettoreSottosettore::OnBnClickedSettsottosettSettoreElimina() {
    const int row = SelectedSettoreRow();
    if (row < 0) {
        AfxMessageBox(SelezionarePrima(), MB_ICONEXCLAMATION);
        return;
    }
    // Read before the deletion, because afterwards the row can no longer supply the id to compare
    // with the current sector.
    const long id = long(m_ListSettore.GetItemData(row, 0));
    if (!SettoreStore::EliminaRiga(this, GetDatabase(), m_ListSettore, row,
                                   QStringLiteral("Eliminare l'elemento selezionato ?"),
                                   &SettoreStore::EliminaSettore))
        return;
    // If the deleted sector was the one on show, its subsectors must be cleared here: once the
    // current id is -1, OnEventLoad returns without touching the list. Deleting another sector
    // leaves them alone.
    if (id == m_lIdSettoreCorrente) {
        m_lIdSettoreCorrente = -1;
        m_List.DeleteAllItems();
    }
}

// Reloads the sectors only; the current sector id and the subsector list are not touched.
void CDlgSettoreSottosettore::OnBnClickedSettsottosettSettoreAggiorna() {
    OnEventLoadSettore();
}

void CDlgSettoreSottosettore::OnBnClickedSettsottosettSettoreStampa() {
    m_ListSettore.Print(1);
}

// Double clicks on the sector list stop here. Passed on, they would reach the inherited handling
// that serves the subsectors, with a row number from the wrong list.
void CDlgSettoreSottosettore::OnListDblClick(CDorvoListCtrl* list, int row, int column) {
    if (list != &m_ListSettore)
        CGeographyListDialog::OnListDblClick(list, row, column);
}

void CDlgSettoreSottosettore::OnListRDblClick(CDorvoListCtrl* list, int row, int column) {
    if (list != &m_ListSettore)
        CGeographyListDialog::OnListRDblClick(list, row, column);
}

int CDlgSettoreSottosettore::OnListContextMenu(CDorvoListCtrl* list, int row, const QPoint& globalPos) {
    return list == &m_ListSettore ? 0 : CGeographyListDialog::OnListContextMenu(list, row, globalPos);
}
