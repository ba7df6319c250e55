/*
 * Shows the zones of a campaign with their completion state and, below, the streets of the
 * selected zone. The load reads the header fields and the zones, selects the first zone and then
 * reads the streets once. After that a zone selection passes through OnItemchangedDistListaZone,
 * which keeps the zone in m_lIdZona and calls LoadLista to query by it. Street notes are edited in
 * CDlgViaDistribuzione and copied back to the row, while a zone's state is edited in its cell and
 * written through CDomainCampagna before the list accepts it.
 */
#include "advertising/campaigns/CDlgDistribuzione.h"

#include "data/advertising/CDomainCampagna.h"
#include "advertising/campaigns/CDlgViaDistribuzione.h"
#include "advertising/campaigns/CampagneUi.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CExtComboBox.h"
#include "controls/CListReadRow.h"
#include "framework/application/CIconTable.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CAcceleratorTable.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CWaitCursor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgDistribuzione, CDorvoDialog)

using CampagneUi::ConId;
using CampagneUi::Dato;

namespace {

const QString kCompletata = QStringLiteral("COMPLETATA");
const QString kNonCompletata = QStringLiteral("NON COMPLETATA");

// Builds a command button with icon, text and tooltip. Auto-default is turned off because in a Qt
// dialog an auto-default button can take the Enter key, which would start the command instead of
// confirming the window.
QPushButton* Pulsante(QWidget* parent, int id, UINT icon, const QString& text, const QString& tip) {
    auto* button = ConId(new QPushButton(CIconTable::GetIcon(icon), text, parent), id);
    button->setAutoDefault(false);
    button->setIconSize(QSize(16, 16));
    button->setToolTip(tip);
    return button;
}

} // namespace

CDlgDistribuzione::CDlgDistribuzione(QWidget* parent, CDatabase* database)
    : CDorvoDialog(IDD, parent, database) {
    setWindowTitle(QStringLiteral("Gestione rapporti"));
    m_editCampagna = MovimentiUi::SolaLettura(this, IDC_DIST_CAMPAGNA);
    m_editSoggetto = MovimentiUi::SolaLettura(this, IDC_DIST_SOGGETTO);
    m_editInfo1 = MovimentiUi::SolaLettura(this, IDC_DIST_INFO1);
    m_btnUpdate = Pulsante(this, IDC_DIST_UPDATE, 11364, QStringLiteral("Modifica [F3]"),
                           QStringLiteral("Modifica il rapporto della via selezionata"));
    m_btnRefresh = Pulsante(this, IDC_DIST_REFRESH, 11355, QStringLiteral("Aggiorna [F5]"),
                            QStringLiteral("Aggiorna l'elenco delle vie"));
    // In edit mode, cells edited in place, rows neither added nor deleted, no command band.
    m_listZone = ConId(new CDorvoListEditableCtrl(false, false, false, true, false, true, true, this),
                       IDC_DIST_LISTA_ZONE);
    m_listZone->SetOwner(this);
    m_listZone->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list = ConId(new CDorvoListCtrl(this), IDC_DIST_LISTA);
    m_list->SetOwner(this);

    auto* layout = new QVBoxLayout(this);
    auto* sopra = new QHBoxLayout;
    auto* zone = new QVBoxLayout;
    zone->addWidget(new QLabel(QStringLiteral("Zone assegnate alla campagna"), this));
    m_listZone->setMinimumSize(340, 150);
    zone->addWidget(m_listZone, 1);
    sopra->addLayout(zone, 1);
    auto* destra = new QVBoxLayout;
    auto* grid = new QGridLayout;
    const std::pair<const char*, QLineEdit*> righe[] = {
        {"Campagna", m_editCampagna},
        {"Soggetto", m_editSoggetto},
        {"Nome commerciale", m_editInfo1},
    };
    int r = 0;
    for (const auto& [testo, edit] : righe) {
        grid->addWidget(new QLabel(QString::fromUtf8(testo), this), r, 0);
        grid->addWidget(edit, r++, 1);
    }
    grid->setColumnStretch(1, 1);
    destra->addLayout(grid);
    destra->addStretch();
    auto* comandi = new QHBoxLayout;
    comandi->addWidget(m_btnUpdate);
    comandi->addWidget(m_btnRefresh);
    comandi->addStretch();
    destra->addLayout(comandi);
    sopra->addLayout(destra, 1);
    layout->addLayout(sopra);
    // The street list grows with the window both ways.
    m_list->setMinimumHeight(160);
    layout->addWidget(m_list, 1);
    layout->addLayout(CDorvoListWindowSupport::NewOkCancelRow(this));
    resize(820, 600);

    auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    connect(m_btnUpdate, &QPushButton::clicked, this, guard([this] { OnDistUpdate(); }));
    connect(m_btnRefresh, &QPushButton::clicked, this, guard([this] { OnDistRefresh(); }));
    // The selection model reports cells, not rows: selecting a zone gives one index for each of
    // its two columns, both with the same row number. The rows are therefore collected without
    // duplicates, so that a zone is handled once. Deselected cells are ignored, which leaves
    // m_lIdZona on the last zone when the selection is merely cleared.
    connect(m_listZone->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection&) {
                QList<int> rows;
                for (const QModelIndex& index : selected.indexes())
                    if (!rows.contains(index.row()))
                        rows << index.row();
                for (int row : rows)
                    CExceptionReport::Guard(this, [this, row] { OnItemchangedDistListaZone(row); });
            });
}

CDlgDistribuzione::~CDlgDistribuzione() = default;

void CDlgDistribuzione::DoDataExchange(CDataExchange* pDX) {
    CDorvoDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editCampagna, m_strCampagna);
    DDX_Text(pDX, m_editSoggetto, m_strSoggetto);
    DDX_Text(pDX, m_editInfo1, m_strInfo1);
}

// The accelerator table is shared by id, so it is registered only if no earlier instance has done
// so; loading it is done for each window. The keys carry the ids of the two buttons.
void CDlgDistribuzione::InitButtons() {
    if (!CAcceleratorTable::Contains(IDR_ACCELERATORI))
        CAcceleratorTable::Register(IDR_ACCELERATORI, {{QKeySequence(Qt::Key_F3), UINT(IDC_DIST_UPDATE)},
                                                       {QKeySequence(Qt::Key_F5), UINT(IDC_DIST_REFRESH)}});
    LoadAcceleratorsA(IDR_ACCELERATORI);
}

// Column numbers are the indexes used everywhere else to read and write cells, so they must agree
// with EColonnaZone and EColonna. In the zone list only the state can be edited, through a combo.
void CDlgDistribuzione::InsertColumns() {
    using I = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(*m_listZone, COL_ZONE_ZONA, QStringLiteral("Zona"), 170,
                                          LVCFMT_LEFT, I::eText, I::eEditNone);
    CDorvoListWindowSupport::InsertColumn(*m_listZone, COL_ZONE_STATO, QStringLiteral("Stato"), 150,
                                          LVCFMT_LEFT, I::eText, I::eEditCombo);
    // The order of this array gives the column numbers through c++: "Via" is the third entry, gets
    // 2 and so matches COL_VIA. A column added or moved here needs the same change in EColonna.
    const struct {
        const char* titolo;
        int larghezza;
    } colonne[] = {{"Zona", 80}, {"Località", 200}, {"Via", 180}, {"Civici non aperti", 150}, {"Note", 150}};
    int c = 0;
    for (const auto& col : colonne)
        CDorvoListWindowSupport::InsertColumn(*m_list, c++, QString::fromUtf8(col.titolo), col.larghezza,
                                              LVCFMT_LEFT, I::eText);
}

// Images and columns are set up before the load, because the rows filled there write into these
// columns.
bool CDlgDistribuzione::OnEventPreLoad() {
    InitButtons();
    m_listZone->SetImageList(CampagneUi::StrisciaCompletata(), 16, QPixmap(), 0);
    InsertColumns();
    return true;
}

// A failure in reading the header is shown and the load goes on to the lists. If the campaign has
// no zones nothing is selected, m_lIdZona keeps its value (-1 at the start) and LoadLista then
// reads the streets without a zone filter.
bool CDlgDistribuzione::OnEventLoad() {
    CWaitCursor wait;
    try {
        CSqlStatement q(GetDatabase(), QStringLiteral(
                "SELECT DESCRIZIONE, DESC_SOGGETTO, ID_SOGGETTO, INFO1 FROM CAMPAGNA_SOGGETTO WHERE ID = ?"));
        q.Open({qlonglong(m_lIdCampagna)});
        if (q.Next()) {
            m_strCampagna = q.Value(0).toString();
            m_strSoggetto = q.Value(1).toString();
            // A null subject becomes -1, the value for none; converting the null directly would
            // give 0.
            m_lIdSoggetto = q.Value(2).isNull() ? -1 : long(q.Value(2).toLongLong());
            m_strInfo1 = q.Value(3).toString();
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    LoadListaZone();
    // Selecting the first row runs the selection handler at once, inside SelectItem. With the flag
    // set it records the zone in m_lIdZona but leaves the reading to the LoadLista below; without
    // the flag the streets would be read twice.
    m_bCaricamento = true;
    if (m_listZone->GetItemCount() > 0)
        m_listZone->SelectItem(0, true);
    m_bCaricamento = false;
    LoadLista();
    return true;
}

// Refills the zone list from the database. An error is shown and the rows inserted before it stay.
void CDlgDistribuzione::LoadListaZone() {
    m_listZone->DeleteAllItems();
    CListRedrawOff redraw(m_listZone);
    try {
        CSqlStatement q(GetDatabase(), QStringLiteral("SELECT ZONA_ID, ZONA_DESCRIZIONE, F_COMPLETA "
                                          "FROM CAMPAGNA_COLLABORATORE_ZONA_COM WHERE CAMP_ID = ? "
                                          "ORDER BY ZONA_DESCRIZIONE"));
        q.Open({qlonglong(m_lIdCampagna)});
        while (q.Next()) {
            // Non-zero values become 1, and null counts as 0. The result serves both as the cell's
            // data and as the index of its image, so it has to stay within 0 and 1.
            const int completa = q.Value(2).toLongLong() != 0 ? 1 : 0;
            const int row = m_listZone->InsertItem(m_listZone->GetItemCount(), q.Value(1).toString());
            m_listZone->SetItemData(row, COL_ZONE_ZONA, DWORD(q.Value(0).toLongLong()));
            m_listZone->SetItemText(row, COL_ZONE_STATO, completa ? kCompletata : kNonCompletata);
            m_listZone->SetItemData(row, COL_ZONE_STATO, DWORD(completa));
            m_listZone->SetItemImage(row, COL_ZONE_STATO, completa);
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

// Reads the streets of m_lIdZona, or of the whole campaign when no zone is set. Placeholders and
// values are appended together to keep them in the same order: for zone 12 the condition becomes
// "CAMP_ID = ? AND ZONA_ID = ?" and the values are the campaign's id and 12.
void CDlgDistribuzione::LoadLista() {
    CWaitCursor wait;
    m_list->DeleteAllItems();
    QString sql = QStringLiteral("SELECT ZONA_ID, ZONA_DESCRIZIONE, ZONAPOS_ID, ZONAPOS_DESCRIZIONE, VIA_ID, "
                                 "VIA_DESCRIZIONE, NOTE1, NOTE2 "
                                 "FROM DISTRIBUZIONE_COMPLETA WHERE CAMP_ID = ?");
    QVariantList valori = {qlonglong(m_lIdCampagna)};
    if (m_lIdZona > 0) {
        sql += QStringLiteral(" AND ZONA_ID = ?");
        valori << qlonglong(m_lIdZona);
    }
    sql += QStringLiteral(" ORDER BY ZONA_DESCRIZIONE, ZONAPOS_DESCRIZIONE, VIA_DESCRIZIONE");
    try {
        // Each row written whole into its record: the view hears of the row once.
        m_list->ReadRows(
            *GetDatabase(), sql, valori,
            [this](const CListReadRow& r) {
                const int row = m_list->InsertItem(m_list->GetItemCount(), r.text(1));
                CDorvoListCtrl::CItemInfo* info = m_list->GetItem(row);
                if (!info)
                    return;
                const auto cella = [info](int column, const QString& text, DWORD data) {
                    if (CDorvoListCtrl::CCellInfo* cell = info->GetCell(column)) {
                        cell->m_text = text;
                        cell->m_data = data;
                    }
                };
                cella(COL_ZONA, r.text(1), DWORD(r.number(0)));
                // A street without a postal zone gets DWORD(-1) as its key, which keeps it apart
                // from a real key of 0.
                cella(COL_LOCALITA, r.text(3), r.isNull(2) ? DWORD(-1) : DWORD(r.number(2)));
                cella(COL_VIA, r.text(5), DWORD(r.number(4)));
                cella(COL_NOTE1, r.text(6), 0);
                cella(COL_NOTE2, r.text(7), 0);
            },
            COL_ZONA, 1);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    // One zone's streets are few: read whole now, so that the list is painted once with them
    // all rather than a screenful first and the rest again.
    if (m_lIdZona > 0)
        m_list->EnsureAllRows();
    // On later loads the column the user sorted by is kept and applied to the new rows; the order
    // by zone is set only when the list has no sorting yet.
    if (m_list->IsSorted())
        m_list->ReSort();
    else
        m_list->SetSortedColumn(COL_ZONA, 1);
}

bool CDlgDistribuzione::OnEventOK() {
    // Every change was stored when it was made.
    return true;
}

// Reads the streets again for the current zone. The zone list and its states are not reloaded.
void CDlgDistribuzione::OnDistRefresh() {
    LoadLista();
}

void CDlgDistribuzione::OnItemchangedDistListaZone(int row) {
    if (!m_listZone->CtrlItem(row))
        return;
    const long idZona = Dato(m_listZone->GetItemData(row, COL_ZONE_ZONA));
    // Selecting the current zone again does not repeat the query.
    if (idZona == m_lIdZona)
        return;
    // The zone is recorded even during the load, because the LoadLista that follows filters by it.
    m_lIdZona = idZona;
    if (!m_bCaricamento)
        LoadLista();
}

// Edits the report of the first selected street and, after OK, copies the two notes into the row
// instead of reading the list again, so order and position are kept.
void CDlgDistribuzione::OnDistUpdate() {
    const int row = m_list->GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) {
        AfxMessageBox(QStringLiteral("Selezionare prima un elemento dalla lista"), MB_ICONINFORMATION);
        return;
    }
    CDlgViaDistribuzione dlg(this, GetDatabase());
    dlg.SetIdCampagna(m_lIdCampagna);
    // The zone comes from the row and not from m_lIdZona, because without a zone filter the list
    // can hold streets of several zones.
    dlg.SetIdZona(Dato(m_list->GetItemData(row, COL_ZONA)));
    dlg.SetIdVia(Dato(m_list->GetItemData(row, COL_VIA)));
    dlg.SetOperation(eOperationModify);
    if (dlg.DoModal() != IDOK)
        return;
    m_list->SetItemText(row, COL_NOTE1, dlg.GetNote1());
    m_list->SetItemText(row, COL_NOTE2, dlg.GetNote2());
    // The other rows are deselected first, so the edited street ends up as the one selected.
    m_list->UnselectAllItems();
    m_list->EnsureVisible(row, false);
    m_list->SelectItem(row, true);
}

// Allows editing in the state column alone and fills the combo that the list passes as a widget
// pointer in lParam. The dynamic_cast refuses the edit if the widget is null or of another type.
int CDlgDistribuzione::OnBeginlabeleditDistListaZone(const NMLVDISPINFO& info) {
    if (info.item.iSubItem != COL_ZONE_STATO)
        return 1;
    auto* combo = dynamic_cast<CExtComboBox*>(reinterpret_cast<QWidget*>(info.item.lParam));
    if (!combo)
        return 1;
    combo->ResetContent();
    // The data 0 and 1 tell the states apart when the edit ends, where lParam is tested against
    // zero; the texts are for display.
    combo->SetItemData(combo->AddString(kNonCompletata), 0);
    combo->SetItemData(combo->AddString(kCompletata), 1);
    return 0;
}

// Stores the chosen state before the list accepts it. A null text means that the edit was
// cancelled. If the zone is gone or the database fails, 0 is returned and the image stays as it
// was. Choosing COMPLETATA, for example, brings lParam 1, writes true and then sets image 1.
int CDlgDistribuzione::OnEndlabeleditDistListaZone(const NMLVDISPINFO& info) {
    if (info.item.iSubItem != COL_ZONE_STATO || !info.item.pszText)
        return 0;
    const int row = info.item.iItem;
    const long idZona = Dato(m_listZone->GetItemData(row, COL_ZONE_ZONA));
    const long completa = info.item.lParam != 0 ? 1 : 0;
    try {
        CDomainCampagna campagna(GetDatabase());
        campagna.Set_ID(m_lIdCampagna);
        // The zone is no longer the campaign's: nothing changes.
        if (!campagna.ScriviZonaCompletata(idZona, completa != 0))
            return 0;
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return 0;
    }
    m_listZone->SetItemImage(row, COL_ZONE_STATO, completa);
    return 1;
}

// Refuses editing for lists other than the zones', where 1 means no; at the end of an edit the
// sense is reversed and 0 means rejected.
int CDlgDistribuzione::OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) {
    return list == m_listZone ? OnBeginlabeleditDistListaZone(info) : 1;
}

int CDlgDistribuzione::OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) {
    return list == m_listZone ? OnEndlabeleditDistListaZone(info) : 0;
}

// The row and column clicked are not used: OnDistUpdate works on the first selected row. A double
// click on a zone does nothing here.
void CDlgDistribuzione::OnListDblClick(CDorvoListCtrl* list, int row, int column) {
    if (list == m_list)
        OnDistUpdate();
}

void CDlgDistribuzione::OnListRDblClick(CDorvoListCtrl* list, int row, int column) {
    OnListDblClick(list, row, column);
}
