/*
 * Edits one street and its distribution zones. OnEventLoad reads the street by key and fills the
 * list, or starts a new street from preset values, and Salva hands everything to CDomainVia in a
 * single write. The description and the check box pass between widgets and members through
 * UpdateData, but the zones live in the list control alone, where a row carries its zone key as
 * item data. The postal zone is held as a key, with a negative value for none, and
 * m_strZonaPostale is just its display text. The buttons change members and rows, so nothing
 * reaches the database before a save.
 */
#include "advertising/zones/CDlgVia.h"

#include "data/advertising/CDomainVia.h"
#include "advertising/CViaSet.h"
#include "advertising/CViaZonapostaleZonaSet.h"
#include "advertising/CZonaSet.h"
#include "data/advertising/RowAccess.h"
#include "advertising/movements/MovimentiUi.h"
#include "advertising/zones/CDlgListaZone.h"
#include "advertising/zones/ZoneUi.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListCtrl.h"
#include "controls/ListViewTypes.h"
#include "dblib/CDBField.h"
#include "framework/application/CIconTable.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/reftables/RefTableData.h"
#include "partners/tables/CDlgSelezioneZonaPostale.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CExceptionReport.h"
#include "platform/widgets/CAcceleratorTable.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWaitCursor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgVia, CDorvoFormDialog)

CDlgVia::CDlgVia(QWidget* parent, CDatabase* database) : CDorvoFormDialog(IDD, parent, database) {
    setWindowTitle(QStringLiteral("via"));
    // The table is registered under its id for the whole process, so a second street form finds it
    // there and skips this. The keys map to the button ids, which OnCommand turns into clicks.
    if (!CAcceleratorTable::Contains(IDR_ACCELERATORI))
        CAcceleratorTable::Register(IDR_ACCELERATORI, {{QKeySequence(Qt::Key_F2), UINT(IDC_VIA_ASSOCIA_ZONA)},
                                                       {QKeySequence(Qt::Key_F6), UINT(IDC_VIA_DISSOCIA_ZONA)}});
    m_editDescrizione = MovimentiUi::ConId(new QLineEdit(this), IDC_VIA_DESCRIZIONE);
    m_editDescrizione->setMaxLength(255);
    m_editDescrizione->setMinimumWidth(360);
    m_chkInUso = MovimentiUi::ConId(new QCheckBox(QStringLiteral("In uso"), this), IDC_VIA_IN_USO);
    m_editZonaPostale = MovimentiUi::SolaLettura(this, IDC_VIA_ZONAPOSTALE);
    m_btnSelezZonaPostale = MovimentiUi::Piccolo(this, IDC_VIA_SELEZ_ZONAPOSTALE, QStringLiteral("..."));
    m_btnDeselezZonaPostale = MovimentiUi::Piccolo(this, IDC_VIA_DESELEZ_ZONAPOSTALE, QStringLiteral("X"));
    m_listZone = MovimentiUi::ConId(new CDorvoListCtrl(this), IDC_VIA_LISTA_ZONE);
    // Extended selection lets one Elimina remove several zones at once.
    m_listZone->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_listZone->setMinimumHeight(140);
    m_btnAssocia = MovimentiUi::ConId(new QPushButton(QStringLiteral("Aggiungi [F2]"), this), IDC_VIA_ASSOCIA_ZONA);
    m_btnDissocia = MovimentiUi::ConId(new QPushButton(QStringLiteral("Elimina [F6]"), this), IDC_VIA_DISSOCIA_ZONA);
    for (QPushButton* b : {m_btnAssocia, m_btnDissocia}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then
        // press one of these instead of the OK button.
        b->setAutoDefault(false);
        b->setIconSize(QSize(16, 16));
    }

    auto* layout = new QVBoxLayout(this);
    auto* campi = new QGridLayout;
    campi->addWidget(new QLabel(QStringLiteral("Descrizione"), this), 0, 0);
    campi->addWidget(m_editDescrizione, 0, 1, 1, 3);
    campi->addWidget(m_chkInUso, 1, 1);
    campi->addWidget(new QLabel(QStringLiteral("Località"), this), 2, 0);
    campi->addWidget(m_editZonaPostale, 2, 1);
    campi->addWidget(m_btnSelezZonaPostale, 2, 2);
    campi->addWidget(m_btnDeselezZonaPostale, 2, 3);
    campi->setColumnStretch(1, 1);
    layout->addLayout(campi);
    auto* zone = new QGroupBox(QStringLiteral("Zone"), this);
    auto* zoneLayout = new QVBoxLayout(zone);
    zoneLayout->addWidget(m_listZone, 1);
    auto* bottoni = new QHBoxLayout;
    bottoni->addWidget(m_btnAssocia);
    bottoni->addWidget(m_btnDissocia);
    bottoni->addStretch();
    zoneLayout->addLayout(bottoni);
    layout->addWidget(zone, 1);
    layout->addLayout(CDorvoListWindowSupport::NewOkCancelRow(this));

    // Qt does not support exceptions leaving a slot, so the click handlers are wrapped in
    // CExceptionReport::Guarded before they are connected.
    auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    connect(m_btnSelezZonaPostale, &QPushButton::clicked, this, guard([this] { OnViaSelezZonapostale(); }));
    connect(m_btnDeselezZonaPostale, &QPushButton::clicked, this, guard([this] { OnViaDeselezZonapostale(); }));
    connect(m_btnAssocia, &QPushButton::clicked, this, guard([this] { OnViaAssociaZona(); }));
    connect(m_btnDissocia, &QPushButton::clicked, this, guard([this] { OnViaDissociaZona(); }));
}

CDlgVia::~CDlgVia() = default;

void CDlgVia::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editDescrizione, m_strDescrizione);
    DDX_Text(pDX, m_editZonaPostale, m_strZonaPostale);
    // DDX_Check works on an int, so the flag passes through a local. When filling the widgets the
    // value comes back unchanged; when reading them it takes the state of the box, and any nonzero
    // state counts as in use.
    int inUso = m_bInUso ? 1 : 0;
    DDX_Check(pDX, m_chkInUso, inUso);
    m_bInUso = inUso ? TRUE : FALSE;
}

// The shortcut goes through click() so that it takes the same guarded path as the mouse. TRUE is
// returned for a disabled button too: the key is used up and does not go on to the base class.
BOOL CDlgVia::OnCommand(UINT nID) {
    QPushButton* button = nID == IDC_VIA_ASSOCIA_ZONA    ? m_btnAssocia
                          : nID == IDC_VIA_DISSOCIA_ZONA ? m_btnDissocia
                                                         : nullptr;
    if (button) {
        if (button->isEnabled())
            button->click();
        return TRUE;
    }
    return CDorvoFormDialog::OnCommand(nID);
}

// The list column has to be there before LoadListaZone or GetZona inserts rows.
bool CDlgVia::OnEventPreLoad() {
    LoadAcceleratorsA(IDR_ACCELERATORI);
    InitButtons();
    InsertColumnsListaZone();
    return true;
}

void CDlgVia::InitButtons() {
    m_btnSelezZonaPostale->setToolTip(QStringLiteral("Seleziona località"));
    m_btnDeselezZonaPostale->setToolTip(QStringLiteral("Deseleziona località"));
    m_btnAssocia->setIcon(CIconTable::GetIcon(11366));
    m_btnAssocia->setToolTip(QStringLiteral("Aggiungi zona"));
    m_btnDissocia->setIcon(CIconTable::GetIcon(11360));
    m_btnDissocia->setToolTip(QStringLiteral("Elimina zona"));
}

void CDlgVia::InsertColumnsListaZone() {
    CDorvoListWindowSupport::InsertColumn(*m_listZone, 0, QStringLiteral("Descrizione"), 256, LVCFMT_LEFT,
                                          CDorvoListColumnInfo::eText, 0);
}

// Looks the street up by m_lId and lets the result choose the next step: a stored street gets its
// zones from LoadListaZone, while an insert with no stored row gets the preset zone from GetZona.
// For example, an insert with m_lId at -1 and no matching row leaves trovata and errore false and
// still returns true, whereas a modify of a street that is gone returns false.
bool CDlgVia::OnEventLoad() {
    const bool inserendo = GetOperation() == eOperationInsert || GetOperation() == eOperationNew;
    bool trovata = false;
    bool errore = false;
    try {
        CViaSet set(GetDatabase());
        set.m_strFilter = QStringLiteral("ID = ?");
        set.setFilterParams({qlonglong(m_lId)});
        set.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!set.IsEOF()) {
            trovata = true;
            m_lId = set.m_ID;
            m_strDescrizione = set.m_DESCRIZIONE;
            m_lIdZonaPostale = advertising::ReadKey(set, set.m_ID_ZONA_POSTALE);
            m_bInUso = set.m_F_IN_USO ? TRUE : FALSE;
        }
        set.Close();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        errore = true;
    }
    if (trovata)
        LoadListaZone();
    else if (GetOperation() == eOperationInsert)
        GetZona();
    // Runs for a new street as well, because the caller may have preset a postal zone with
    // SetIdZonaPostale.
    LoadZonaPostale();
    // A new street has nothing stored to read: only a failed read fails its load.
    return !errore && (trovata || inserendo);
}

// Empties the list first, so calling it again rebuilds the rows from the database and drops
// unsaved changes to them.
void CDlgVia::LoadListaZone() {
    CWaitCursor wait;
    m_listZone->DeleteAllItems();
    try {
        CViaZonapostaleZonaSet set(GetDatabase());
        // Rows without a zone are left out: they would show up as blank entries, be counted by
        // CheckFields and be sent to the store by Salva.
        set.m_strFilter = QStringLiteral("ID = ? AND ID_ZONA IS NOT NULL");
        set.setFilterParams({qlonglong(m_lId)});
        set.m_strSort = QStringLiteral("DESC_ZONA");
        set.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !set.IsEOF(); set.MoveNext()) {
            const int row = m_listZone->InsertItem(m_listZone->GetItemCount(), set.m_DESC_ZONA);
            // The zone key travels as an unsigned DWORD and Salva casts it back through qint32,
            // which restores the sign: -1 is held as 4294967295 and read as -1 again.
            // OnViaAssociaZona compares this same value to find duplicates.
            m_listZone->SetItemData(row, 0, DWORD(set.m_ID_ZONA));
        }
        set.Close();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    m_listZone->SetSortedColumn(0, 1);
}

// Zero or a negative preset means that the caller chose no zone. When the preset zone no longer
// exists the list stays empty without a message, and CheckFields asks about that at the save.
void CDlgVia::GetZona() {
    if (m_lIdZona <= 0)
        return;
    try {
        CZonaSet set(GetDatabase());
        set.m_strFilter = QStringLiteral("ID = ?");
        set.setFilterParams({qlonglong(m_lIdZona)});
        set.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!set.IsEOF()) {
            const int row = m_listZone->InsertItem(0, set.m_DESCRIZIONE);
            m_listZone->SetItemData(row, 0, DWORD(set.m_ID));
        }
        set.Close();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

void CDlgVia::LoadZonaPostale() {
    // With no postal zone the text is left as it is, so whoever removes the key must clear the
    // text too, as OnViaDeselezZonapostale does.
    if (m_lIdZonaPostale < 0)
        return;
    CWaitCursor wait;
    try {
        QString testo;
        if (ZoneUi::TestoLocalita(GetDatabase(), m_lIdZonaPostale, &testo)) {
            m_strZonaPostale = testo;
        } else {
            AfxMessageBox(QStringLiteral("Località inesistente."), MB_ICONWARNING);
            // The dead key is dropped together with its text, so CheckFields stops the save until
            // another location is chosen.
            m_lIdZonaPostale = -1;
            m_strZonaPostale.clear();
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

void CDlgVia::OnViaSelezZonapostale() {
    // Takes what the user has typed into the members first. The UpdateData(FALSE) at the end
    // rewrites the widgets from the members, and without this step an unsaved description or check
    // would be lost. The same pair frames OnViaDeselezZonapostale.
    UpdateData(TRUE);
    CDlgSelezioneZonaPostale dlg(this, GetDatabase());
    dlg.SetItemSortString(QStringLiteral("NOME"));
    if (dlg.DoModal() == IDOK) {
        m_lIdZonaPostale = dlg.GetId();
        LoadZonaPostale();
    }
    UpdateData(FALSE);
}

void CDlgVia::OnViaDeselezZonapostale() {
    UpdateData(TRUE);
    // This value also makes CheckFields refuse the save until a new location is picked.
    m_lIdZonaPostale = -1;
    m_strZonaPostale.clear();
    UpdateData(FALSE);
}

void CDlgVia::OnViaAssociaZona() {
    CDlgListaZone dlg(this, GetDatabase());
    dlg.SetOperation(eOperationMultiSelect);
    if (dlg.DoModal() != IDOK)
        return;
    CWaitCursor wait;
    // The old selection is cleared so that the zones added below stand out from those already
    // listed.
    m_listZone->UnselectAllItems();
    for (const CDorvoListDialogCore::CMapStringToField* record : dlg.GetMultiSelect()) {
        const CDBField* id = record->value(QStringLiteral("id"));
        const CDBField* descrizione = record->value(QStringLiteral("descrizione"));
        if (!id || !descrizione)
            continue;
        // Zones are matched by key, not by description. With keys 4 and 9 listed and 9 and 12
        // chosen, 9 is found and skipped, while 12 goes in as the third row. Rows added earlier in
        // this loop are searched too, so a key chosen twice would enter once.
        CDorvoListCtrl::CFindInfo cerca;
        cerca.m_flags = CDorvoListCtrl::CFindInfo::ByData;
        cerca.m_data = DWORD(id->AsLong());
        cerca.m_column = 0;
        if (m_listZone->FindItem(cerca, 0) >= 0)
            continue;
        const int row = m_listZone->InsertItem(m_listZone->GetItemCount(), descrizione->AsString());
        m_listZone->SetItemData(row, 0, DWORD(id->AsLong()));
        m_listZone->SelectItem(row, false);
        m_listZone->EnsureVisible(row, false);
    }
}

// Removes rows from the list; the stored links stay as they are until Salva runs. With nothing
// selected it offers to remove every zone, and an empty list returns before any question.
void CDlgVia::OnViaDissociaZona() {
    if (m_listZone->GetItemCount() == 0)
        return;
    UpdateData(TRUE);
    const UINT domanda = MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2;
    if (m_listZone->GetSelectedCount() == 0) {
        if (AfxMessageBox(QStringLiteral("Non è stato selezionato nessun elemento dalla lista.\nEliminare tutte le "
                                         "zone dalla via corrente?"),
                          domanda) != IDYES)
            return;
        m_listZone->DeleteAllItems();
    } else {
        if (AfxMessageBox(QStringLiteral("Eliminare le zone selezionate dalla via corrente?"), domanda) != IDYES)
            return;
        // Goes from the bottom up because a deletion moves the later rows up. With rows 1 and 2
        // selected, deleting 2 leaves 1 in place; going downwards, deleting 1 would turn row 2
        // into row 1 and the loop would step over it.
        for (int row = m_listZone->GetItemCount() - 1; row >= 0; --row)
            if (m_listZone->IsItemSelected(row))
                m_listZone->DeleteItem(row);
    }
    UpdateData(FALSE);
}

// Tests the members rather than the widgets, so UpdateData(TRUE) must have run before; neither
// this method nor Salva calls it.
bool CDlgVia::CheckFields() {
    if (m_strDescrizione.isEmpty()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nInserire la descrizione della via."), MB_ICONWARNING);
        m_editDescrizione->setFocus();
        return false;
    }
    // Refuses both 0 and the -1 that stands for no postal zone.
    if (m_lIdZonaPostale < 1) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nInserire la località in cui la via è situata."), MB_ICONWARNING);
        m_btnSelezZonaPostale->setFocus();
        return false;
    }
    // A street without zones is allowed once the user confirms it. The question comes up just for
    // an empty list, and No is its default button.
    if (m_listZone->GetItemCount() == 0 &&
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nLa via attualmente non è associata ad alcuna zona di "
                                     "distribuzione.\nCosì facendo non verrà utilizzata in alcuna campagna.\n\n"
                                     "Continuare con l'operazione corrente?"),
                      MB_YESNO | MB_ICONINFORMATION | MB_DEFBUTTON2) != IDYES) {
        m_btnAssocia->setFocus();
        return false;
    }
    return true;
}

// Shared by OnEventNew and OnEventUpdate, with nuovo choosing between insert and update. A false
// result means that a check failed, the row was gone or the database refused; the user has been
// told, and the members and rows keep their values for another try.
bool CDlgVia::Salva(bool nuovo) {
    if (!CheckFields())
        return false;
    CWaitCursor wait;
    CDomainVia via(GetDatabase());
    via.Set_ID(m_lId);
    via.Set_DESCRIZIONE(m_strDescrizione);
    via.Set_ID_ZONA_POSTALE(m_lIdZonaPostale);
    via.Set_F_IN_USO(m_bInUso);
    // The full set of listed zones is handed over, not the changes made since loading.
    QList<long> zone;
    for (int row = 0; row < m_listZone->GetItemCount(); ++row)
        zone.append(static_cast<qint32>(m_listZone->GetItemData(row, 0)));
    via.Set_ZONE(zone);
    try {
        if (!(nuovo ? via.DB_AddNew() : via.DB_Edit())) {
            AfxMessageBox(RefTableData::GoneOnUpdateMessage(), MB_ICONEXCLAMATION);
            return false;
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    // After an insert this brings the new key into the form, so GetId returns it to the caller.
    m_lId = via.Get_ID();
    // The preset is forgotten when its zone was not saved with the street: with a preset of 7,
    // saved zones 3 and 5 turn it into -1, while 3 and 7 leave it at 7.
    if (!zone.contains(m_lIdZona))
        m_lIdZona = -1;
    return true;
}

bool CDlgVia::OnEventNew() {
    return Salva(true);
}

bool CDlgVia::OnEventUpdate() {
    return Salva(false);
}
