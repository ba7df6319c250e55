/*
 * Shows the tables of one room, optionally limited to one state, and hands back those chosen. The
 * two combos and the two filter members are kept in step: a change in a combo is copied to its
 * member and the rows are read again. The caller sets the room, the state and their locks before
 * the dialog loads, since the preload step applies them to the controls. Each row keeps the room's
 * ID and the table's number as item data, and the selection is built from these without another
 * query.
 */
#include "restaurant/rooms/CDlgListaTavolo.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/ListViewTypes.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include "restaurant/CTavoloCompletoSet.h"
#include "restaurant/rooms/CDlgListaSala.h"
#include "restaurant/rooms/Sale.h"
#include "restaurant/states/CDlgListaStatoTavolo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgListaTavolo, CDorvoListDialog)

CDlgListaTavolo::CDlgListaTavolo(QWidget* parent, CDatabase* database)
    : CDorvoListDialog(12017, parent, database) {
    // The starting operation is choosing one table; a caller that wants several sets another after
    // construction.
    SetOperation(eOperationSelect);
    setWindowTitle(QStringLiteral("tavolo/tavoli/un"));
    auto* layout = new QVBoxLayout(this);
    auto* filters = new QGridLayout;
    m_comboSala = new QComboBox(this);
    m_comboStato = new QComboBox(this);
    m_btnSala = new QPushButton(QStringLiteral("..."), this);
    m_btnStato = new QPushButton(QStringLiteral("..."), this);
    for (QPushButton* b : {m_btnSala, m_btnStato})
        b->setFixedWidth(30);
    filters->addWidget(new QLabel(QStringLiteral("Sala"), this), 0, 0);
    filters->addWidget(m_comboSala, 0, 1);
    filters->addWidget(m_btnSala, 0, 2);
    filters->addWidget(new QLabel(QStringLiteral("Stato"), this), 1, 0);
    filters->addWidget(m_comboStato, 1, 1);
    filters->addWidget(m_btnStato, 1, 2);
    filters->setColumnStretch(1, 1);
    layout->addLayout(filters);
    layout->addLayout(CDorvoListWindowSupport::NewCommandRow(this));
    layout->addWidget(&m_List);
    layout->addLayout(CDorvoListWindowSupport::NewOkCancelRow(this));
    // The combos are still empty here and are filled at preload. The signal comes from changes
    // made by code as well as by the user, so the handlers must cope with being called while the
    // dialog is being set up.
    connect(m_comboSala, &QComboBox::currentIndexChanged, this, [this] { OnSalaCambiata(); });
    connect(m_comboStato, &QComboBox::currentIndexChanged, this, [this] { OnStatoCambiato(); });
    connect(m_btnSala, &QPushButton::clicked, this, [this] { OnScegliSala(); });
    connect(m_btnStato, &QPushButton::clicked, this, [this] { OnScegliStato(); });
}

CDlgListaTavolo::~CDlgListaTavolo() = default;

// The column constants are also the indexes used to write and read the cells, so their values must
// keep matching the order in which the columns are inserted.
void CDlgListaTavolo::OnEventInsertColumns() {
    using T = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(m_List, eColSala, QStringLiteral("Sala"), 100, LVCFMT_LEFT, T::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, eColTavolo, QStringLiteral("Tavolo"), 60, LVCFMT_CENTER, T::eInteger);
    CDorvoListWindowSupport::InsertColumn(m_List, eColPosti, QStringLiteral("Posti"), 60, LVCFMT_CENTER, T::eInteger);
    CDorvoListWindowSupport::InsertColumn(m_List, eColStato, QStringLiteral("Stato tavolo"), 100, LVCFMT_LEFT, T::eText);
}

void CDlgListaTavolo::OnEventPreLoad() {
    // Tables are chosen here, not managed.
    for (int id : {IDC_NEW, IDC_UPDATE, IDC_VIEW, IDC_DELETE})
        if (QWidget* button = CDialogItem::Find(this, id))
            button->setEnabled(false);
    try {
        Sale::CaricaSale(m_comboSala, GetDatabase());
        Sale::CaricaStatiTavolo(m_comboStato, GetDatabase());
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
    // Without a room from the caller the first one in the combo is taken. A room set through
    // SetSala is kept, and with an empty combo the member stays negative, so no tables are read.
    if (m_lSala < 0 && m_comboSala->count() > 0)
        m_lSala = long(m_comboSala->itemData(0).toLongLong());
    // Each combo is locked together with its "..." button; otherwise a fixed room or state could
    // still be changed through the chooser.
    m_comboSala->setEnabled(!m_bSalaBloccata);
    m_btnSala->setEnabled(!m_bSalaBloccata);
    m_comboStato->setEnabled(!m_bStatoBloccato);
    m_btnStato->setEnabled(!m_bStatoBloccato);
    // Done after the combos are filled, because an entry can be selected only once it exists.
    Sale::Seleziona(m_comboSala, m_lSala);
    Sale::Seleziona(m_comboStato, m_lStato);
}

// A room is required, while the state is optional. The parameters must follow the order of the
// question marks: room 3 with state 2 binds 3 then 2, and room 3 with state -1 binds 3 alone and
// lists tables in all states. The rows are cleared before the room is tested, so having no room
// gives an empty list.
void CDlgListaTavolo::OnEventLoad() {
    m_List.DeleteAllItems();
    if (m_lSala <= 0)
        return;
    try {
        CTavoloCompletoSet rs(GetDatabase());
        QVariantList params{qlonglong(m_lSala)};
        rs.m_strFilter = QStringLiteral("SALA_ID = ?");
        if (m_lStato > 0) {
            rs.m_strFilter += QStringLiteral(" AND ( STATO_TAVOLO_ID = ? ) ");
            params << qlonglong(m_lStato);
        }
        rs.setFilterParams(params);
        rs.m_strSort = QStringLiteral("TAVOLO_NUMERO");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const int row = m_List.InsertItem(m_List.GetItemCount(), rs.m_SALA_DESCRIZIONE);
            // AggiungiTavolo reads the room's ID and the table's number back from the item data of
            // these same columns.
            m_List.SetItemData(row, eColSala, DWORD(rs.m_SALA_ID));
            m_List.SetItemText(row, eColTavolo, QString::number(rs.m_TAVOLO_NUMERO));
            m_List.SetItemData(row, eColTavolo, DWORD(rs.m_TAVOLO_NUMERO));
            m_List.SetItemText(row, eColPosti, QString::number(rs.m_TAVOLO_MAX_COPERTI));
            m_List.SetItemText(row, eColStato, rs.m_STATO_TAVOLO_DESCRIZIONE);
            // A table without a state carries -1 here, so that the field's content is not taken
            // for a real state when the database value is null.
            m_List.SetItemData(row, eColStato, DWORD(rs.IsFieldNull(&rs.m_STATO_TAVOLO_ID) ? -1 : rs.m_STATO_TAVOLO_ID));
        }
        rs.Close();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
}

// The member is updated before the load, which filters by the member and not by the combo.
void CDlgListaTavolo::OnSalaCambiata() {
    m_lSala = Sale::IdSelezionato(m_comboSala);
    OnEventLoad();
}

void CDlgListaTavolo::OnStatoCambiato() {
    m_lStato = Sale::IdSelezionato(m_comboStato);
    OnEventLoad();
}

// The combo is filled again whatever the result, because rooms can be added, renamed or deleted in
// the list even when it is then cancelled.
void CDlgListaTavolo::OnScegliSala() {
    CDlgListaSala list(this, GetDatabase());
    list.SetOperation(eOperationSelect);
    const int result = list.DoModal();
    try {
        Sale::CaricaSale(m_comboSala, GetDatabase());
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
    const long prima = m_lSala;
    // OK selects the chosen room; any other result puts back the one held before, as filling the
    // combo again may have lost the selection.
    Sale::Seleziona(m_comboSala, result == IDOK ? list.GetId() : prima);
    // Compared with the earlier room to avoid a needless load: going from 3 to 5 calls the
    // handler, choosing 3 again does not.
    if (Sale::IdSelezionato(m_comboSala) != prima)
        OnSalaCambiata();
}

// Works as OnScegliSala does, for the state: the combo is refilled on any result, and the handler
// is called only if the selected state differs from the one held.
void CDlgListaTavolo::OnScegliStato() {
    CDlgListaStatoTavolo list(this, GetDatabase());
    list.SetOperation(eOperationSelect);
    const int result = list.DoModal();
    try {
        Sale::CaricaStatiTavolo(m_comboStato, GetDatabase());
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
    const long prima = m_lStato;
    Sale::Seleziona(m_comboStato, result == IDOK ? list.GetId() : prima);
    if (Sale::IdSelezionato(m_comboStato) != prima)
        OnStatoCambiato();
}

// Only the room and the number are set on the object; the row's seats and state are not copied
// into it.
void CDlgListaTavolo::AggiungiTavolo(int row) {
    CDomainTavolo tavolo(GetDatabase());
    tavolo.Set_ID_SALA(long(m_List.GetItemData(row, eColSala)));
    tavolo.Set_NUMERO(long(m_List.GetItemData(row, eColTavolo)));
    m_tavoli.append(tavolo);
}

// The earlier choice is dropped first, so with no row selected the list of tables is empty, while
// the single room and number keep their former values. The first element is read only after one
// was appended.
void CDlgListaTavolo::OnEventSelect() {
    m_tavoli.clear();
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    AggiungiTavolo(row);
    m_lSalaScelta = m_tavoli.first().Get_ID_SALA();
    m_lTavoloScelto = m_tavoli.first().Get_NUMERO();
}

// Walks the selected rows from the first until a negative index ends the loop, so the tables come
// out in list order; with none selected the result is empty. The single room and number are not
// set here, so after a multiple choice the caller must read GetTavoli.
void CDlgListaTavolo::OnEventMultiSelect() {
    m_tavoli.clear();
    for (int row = GetListSelectedItem(); row >= 0; row = GetListNextSelectedItem(row))
        AggiungiTavolo(row);
}
