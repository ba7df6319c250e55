/*
 * Keeps four filters (name, town, zone, use) in members and in the zone bean, and Filtro turns
 * them into one condition with bound values. OnEventLoad fills the list under that condition.
 * After an insert or a change, GetZone reads the single street again under the same condition, so
 * a row is shown only where a full load would show it. A filter handler first stores its control's
 * value, then loads again, in that order. The handlers find a street through the key kept as item
 * data of the description column, and bulk assignments and deletes pass those keys to VieStore.
 */
#include "advertising/zones/CDlgListaVie.h"

#include "advertising/CViaZonapostaleZonaSet.h"
#include "advertising/combos/CBeanComboZona.h"
#include "advertising/movements/MovimentiUi.h"
#include "advertising/zones/CDlgListaZone.h"
#include "advertising/zones/CDlgVia.h"
#include "advertising/zones/VieStore.h"
#include "advertising/zones/ZoneUi.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CExtComboBox.h"
#include "controls/CListReadRow.h"
#include "controls/ListViewTypes.h"
#include "framework/autowindows/CBeanCombo.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/tables/CDlgSelezioneZonaPostale.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CExceptionReport.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CWaitCursor.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgListaVie, CDorvoListDialog)

const QString CDlgListaVie::STR_TUTTE = QStringLiteral("** Tutte **");
const QString CDlgListaVie::STR_NON_ASSEGNATE = QStringLiteral("** Non assegnate **");
const COLORREF CDlgListaVie::ALERT_COLOR = RGB(255, 128, 128);

namespace lista_vie {

// The zones of the filter: "** Non assegnate **" (0) right after the null element, then the
// zones.
class CBeanComboZonaFiltro : public CBeanComboZona {
public:
    using CBeanComboZona::CBeanComboZona;

protected:
    // Order matters here: the element with key 0 goes in before the base class adds the zones, so
    // it stays above them. Filtro takes keys above 0 as zones, which leaves 0 free to mean "no
    // zone".
    void CaricaElementi() override {
        AggiungiElemento(CDlgListaVie::STR_NON_ASSEGNATE, 0);
        CBeanComboZona::CaricaElementi();
    }
};

// OnEventLoad reads these columns by position (0 key, 1 name, 2 town, 3 in use), so a change of
// order here must be made there too.
const char* const kSelect = "SELECT ID, DESCRIZIONE, DESC_ZONA_POSTALE, F_IN_USO FROM VIA_ZONAPOSTALE_ZONA";

} // namespace lista_vie

using namespace lista_vie;

CDlgListaVie::CDlgListaVie(QWidget* parent, CDatabase* database)
    : CDorvoListDialog(IDD, parent, database), m_beanZona(std::make_unique<CBeanComboZonaFiltro>(database)) {
    setWindowTitle(QStringLiteral("via/vie/una"));
    // Deleting and the two assignments work on several rows at once.
    m_List.setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Delete with no row chosen offers to delete every street shown.
    SetCommandsNeedRow(false);
    // The null element carries -1, for which Filtro adds no zone condition; the list therefore
    // starts on all zones unless SetIdZona is called.
    m_beanZona->AggiungiElementoNull(true, STR_TUTTE, -1);
    m_beanZona->SetID(-1);

    using MovimentiUi::ConId;
    using MovimentiUi::Piccolo;
    m_editDescrizione = ConId(new QLineEdit(this), IDC_LV_DESCRIZIONE);
    m_editDescrizione->setMaxLength(255);
    m_btnApplica = ConId(new QPushButton(QStringLiteral("Applica"), this), IDC_LV_DESCRIZIONE_APPLICA);
    // Qt would otherwise let Enter in a field of the dialog press this button.
    m_btnApplica->setAutoDefault(false);
    m_editZonaPostale = MovimentiUi::SolaLettura(this, IDC_LV_ZONAPOSTALE);
    m_btnSelezZonaPostale = Piccolo(this, IDC_LV_SELEZ_ZONAPOSTALE, QStringLiteral("..."));
    m_btnDeselezZonaPostale = Piccolo(this, IDC_LV_DESELEZ_ZONAPOSTALE, QStringLiteral("X"));
    m_btnAssignZonaPostale = Piccolo(this, IDC_LV_ASSIGN_ZONAPOSTALE, QStringLiteral("->"));
    m_comboZona = ConId(new CExtComboBox(this), IDC_LV_CMB_ZONA);
    m_btnSelezZona = Piccolo(this, IDC_LV_SELEZ_ZONA, QStringLiteral("..."));
    m_btnAssignZona = Piccolo(this, IDC_LV_ASSIGN_ZONA, QStringLiteral("->"));
    m_comboInUso = ConId(new CExtComboBox(this), IDC_LV_CMB_NONINUSO);

    auto* layout = new QVBoxLayout(this);
    auto* filtri = new QGridLayout;
    filtri->addWidget(new QLabel(QStringLiteral("Denominazione via:"), this), 0, 0);
    filtri->addWidget(m_editDescrizione, 0, 1);
    filtri->addWidget(m_btnApplica, 0, 2, 1, 3);
    filtri->addWidget(new QLabel(QStringLiteral("Località"), this), 1, 0);
    filtri->addWidget(m_editZonaPostale, 1, 1);
    filtri->addWidget(m_btnSelezZonaPostale, 1, 2);
    filtri->addWidget(m_btnDeselezZonaPostale, 1, 3);
    filtri->addWidget(m_btnAssignZonaPostale, 1, 4);
    filtri->addWidget(new QLabel(QStringLiteral("Zona"), this), 2, 0);
    filtri->addWidget(m_comboZona, 2, 1);
    filtri->addWidget(m_btnSelezZona, 2, 2);
    // Column 4 keeps the two "->" buttons in line. Column 3 stays empty because the zone needs no
    // "X": its filter is lifted by choosing "** Tutte **" in the combo.
    filtri->addWidget(m_btnAssignZona, 2, 4);
    filtri->addWidget(new QLabel(QStringLiteral("Vie in uso/non in uso"), this), 3, 0);
    filtri->addWidget(m_comboInUso, 3, 1);
    filtri->setColumnStretch(1, 1);
    layout->addLayout(filtri);
    layout->addLayout(CDorvoListWindowSupport::NewCommandRow(this));
    layout->addWidget(&m_List, 1);
    layout->addLayout(CDorvoListWindowSupport::NewOkCancelRow(this));

    // Qt does not support an exception leaving a slot, so every handler connected below is
    // wrapped.
    auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    connect(m_btnApplica, &QPushButton::clicked, this, guard([this] { OnLvDescrizioneApplica(); }));
    connect(m_btnSelezZonaPostale, &QPushButton::clicked, this, guard([this] { OnLvSelezZonapostale(); }));
    connect(m_btnDeselezZonaPostale, &QPushButton::clicked, this, guard([this] { OnLvDeselezZonapostale(); }));
    connect(m_btnAssignZonaPostale, &QPushButton::clicked, this, guard([this] { OnLvAssignZonapostale(); }));
    connect(m_btnSelezZona, &QPushButton::clicked, this, guard([this] { OnLvSelezZona(); }));
    connect(m_btnAssignZona, &QPushButton::clicked, this, guard([this] { OnLvAssignZona(); }));
    // activated comes only from a choice of the user. Selecting an entry from code, as
    // SelezionaViaInUso does, therefore starts no load.
    connect(m_comboZona, &QComboBox::activated, this, guard([this] { OnSelchangeLvCmbZona(); }));
    connect(m_comboInUso, &QComboBox::activated, this, guard([this] { OnSelchangeLvCmbNoninuso(); }));
}

// Defined here and not in the header, where CBeanComboZona is only declared: unique_ptr needs the
// complete type to delete it.
CDlgListaVie::~CDlgListaVie() = default;

// Only stores the key and loads nothing, so it has to come before the load that should use it.
void CDlgListaVie::SetIdZona(long id) {
    m_beanZona->SetID(id);
}

// Runs both ways: with m_bSaveAndValidate from the controls to the members, otherwise back. The
// town text is exchanged too, although its field is read-only, so code that changes m_strLocalita
// must call UpdateData(FALSE) before the next UpdateData(TRUE), or the old text returns.
void CDlgListaVie::DoDataExchange(CDataExchange* pDX) {
    CDorvoListDialog::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_comboZona, *m_beanZona);
    DDX_Text(pDX, m_editZonaPostale, m_strLocalita);
    DDX_Text(pDX, m_editDescrizione, m_strFiltroDescrizione);
    if (pDX->m_bSaveAndValidate)
        MemorizzaViaInUso();
    else
        SelezionaViaInUso();
}

void CDlgListaVie::OnEventInsertColumns() {
    using I = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(m_List, COL_DESCRIZIONE, QStringLiteral("Descrizione"), 384, LVCFMT_LEFT,
                                          I::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, COL_LOCALITA, QStringLiteral("Località"), 384, LVCFMT_LEFT,
                                          I::eText);
}

void CDlgListaVie::OnEventPreLoad() {
    m_btnSelezZonaPostale->setToolTip(QStringLiteral("Seleziona zona postale"));
    m_btnDeselezZonaPostale->setToolTip(QStringLiteral("Deseleziona zona postale"));
    m_btnAssignZonaPostale->setToolTip(QStringLiteral("Assegna una zona postale alle vie selezionate"));
    m_btnSelezZona->setToolTip(QStringLiteral("Seleziona una zona"));
    m_btnAssignZona->setToolTip(QStringLiteral("Assegna una zona alle vie selezionate"));
    m_btnApplica->setToolTip(QStringLiteral("Applica il filtro descrizione alla ricerca"));
    // Both combos are filled before anything is selected in them; the zone's entry is selected
    // later, in OnEventPostLoad.
    m_beanZona->Carica();
    CaricaComboViaInUso();
    SelezionaViaInUso();
}

void CDlgListaVie::OnEventPostLoad() {
    m_beanZona->Seleziona();
}

// Empties the combo first, so a second call does not double the entries. The value -1 is stored as
// the DWORD 4294967295, and readers must cast it to qint32 to get -1 back.
void CDlgListaVie::CaricaComboViaInUso() {
    m_comboInUso->ResetContent();
    const std::pair<const char*, long> voci[] = {
        {"** Tutte le vie **", -1}, {"** Vie in uso **", 1}, {"** Vie non in uso **", 0}};
    for (const auto& [testo, dato] : voci)
        m_comboInUso->SetItemData(m_comboInUso->AddString(QString::fromUtf8(testo)), DWORD(dato));
}

void CDlgListaVie::SelezionaViaInUso() {
    for (int i = 0; i < m_comboInUso->GetCount(); ++i)
        if (static_cast<qint32>(m_comboInUso->GetItemData(i)) == m_lFiltroInUso) {
            m_comboInUso->SetCurSel(i);
            return;
        }
    // No entry has the value: fall back to index 1, "** Vie in uso **", which depends on the order
    // in CaricaComboViaInUso.
    m_comboInUso->SetCurSel(1);
}

void CDlgListaVie::MemorizzaViaInUso() {
    const int i = m_comboInUso->GetCurSel();
    // With nothing selected the filter returns to 1, streets in use.
    m_lFiltroInUso = i < 0 ? 1 : static_cast<qint32>(m_comboInUso->GetItemData(i));
}

// A filter that is not set adds no condition. With use 1, name "roma", no town and zone 0, the
// result asks for F_IN_USO equal to 1, an upper-case name containing "ROMA" and a null ID_ZONA.
CSearchFilter CDlgListaVie::Filtro() const {
    CSearchFilter filtro;
    if (m_lFiltroInUso != -1)
        filtro.AddEquals(QStringLiteral("F_IN_USO"), qlonglong(m_lFiltroInUso));
    if (!m_strFiltroDescrizione.isEmpty())
        filtro.AddContains(QStringLiteral("UPPER(DESCRIZIONE)"), m_strFiltroDescrizione.toUpper());
    if (m_lFiltroZonaPostale > 0)
        filtro.AddEquals(QStringLiteral("ID_ZONA_POSTALE"), qlonglong(m_lFiltroZonaPostale));
    const long zona = m_beanZona->GetID();
    // A street without zones has one row in the view, with no zone.
    if (zona > 0)
        filtro.AddEquals(QStringLiteral("ID_ZONA"), qlonglong(zona));
    else if (zona == 0)
        filtro.Add(QStringLiteral("ID_ZONA IS NULL"));
    return filtro;
}

// Writes a new row or overwrites an existing one. After an insert it goes on with the index
// InsertItem returns, not the one asked for.
void CDlgListaVie::ScriviRiga(int row, bool insert, long id, const QString& descrizione, const QString& localita,
                              long inUso) {
    if (insert)
        row = m_List.InsertItem(row, descrizione);
    else
        m_List.SetItemText(row, COL_DESCRIZIONE, descrizione);
    m_List.SetItemData(row, COL_DESCRIZIONE, DWORD(id));
    // CLR_NONE is set explicitly because an update reuses the row: a street put back in use must
    // lose the alert colour.
    m_List.SetItemBkColor(row, COL_DESCRIZIONE, inUso == 0 ? ALERT_COLOR : CLR_NONE);
    m_List.SetItemText(row, COL_LOCALITA, localita);
}

void CDlgListaVie::OnEventLoad() {
    CWaitCursor wait;
    m_List.DeleteAllItems();
    const CSearchFilter filtro = Filtro();
    // Without this reset, a reload whose first street is the last one read before would skip it as
    // a repeat.
    m_lUltimaVia = -1;
    try {
        // A street in several zones comes once for each, one after the other.
        m_List.ReadRows(*GetDatabase(),
                        QString::fromLatin1(kSelect) + filtro.Where() + QStringLiteral(" ORDER BY DESCRIZIONE, ID"),
                        filtro.Values(), [this](const CListReadRow& r) {
                            // Comparing with the previous key is enough because the statement
                            // orders by name and then ID. Street 10 in zones 1, 2 and 3 gives
                            // three adjacent rows with key 10; the first is written and the other
                            // two are skipped.
                            const long id = static_cast<long>(r.number(0));
                            if (id == m_lUltimaVia)
                                return;
                            m_lUltimaVia = id;
                            ScriviRiga(m_List.GetItemCount(), true, id, r.text(1), r.text(2),
                                       static_cast<long>(r.number(3)));
                        });
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    // An existing sort is applied again to the new rows; otherwise the description becomes the
    // sorted column, matching the statement's order.
    if (m_List.IsSorted())
        m_List.ReSort();
    else
        m_List.SetSortedColumn(COL_DESCRIZIONE, 1);
}

// Adds the key to the current filters and uses the first row found: the zones of a street may
// repeat it, but one row is enough for the list.
bool CDlgListaVie::GetZone(long id, int row, bool insert) {
    CSearchFilter filtro = Filtro();
    filtro.AddEquals(QStringLiteral("ID"), qlonglong(id));
    bool trovata = false;
    try {
        CViaZonapostaleZonaSet set(GetDatabase());
        set.m_strFilter = filtro.Condition();
        set.setFilterParams(filtro.Values());
        set.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!set.IsEOF()) {
            trovata = true;
            ScriviRiga(row, insert, set.m_ID, set.m_DESCRIZIONE,
                       set.IsFieldNull(&set.m_DESC_ZONA_POSTALE) ? QString() : set.m_DESC_ZONA_POSTALE,
                       set.m_F_IN_USO);
        }
        set.Close();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        // After a failed read it is not known whether the street still belongs. An update gets
        // true, so the caller keeps the row instead of removing it; an insert gets false, as there
        // is no new row to show.
        return !insert;
    }
    return trovata;
}

void CDlgListaVie::MostraRiga(int row) {
    // The list allows several selected rows, so earlier ones must be released or the next bulk
    // command would include them.
    m_List.UnselectAllItems();
    m_List.EnsureVisible(row, false);
    m_List.SelectItem(row, true);
}

// A new street starts with the values of the zone, town and name filters; the other operations
// open the street by key. `scelta` may be null and is written only after OK.
bool CDlgListaVie::ApriForm(int operation, long id, long* scelta) {
    CDlgVia dlg(this, GetDatabase());
    dlg.SetOperation(static_cast<EDorvoWindowOperation>(operation));
    if (operation == eOperationInsert) {
        dlg.SetIdZona(m_beanZona->GetID());
        dlg.SetIdZonaPostale(m_lFiltroZonaPostale);
        if (!m_strFiltroDescrizione.isEmpty())
            dlg.SetDescrizione(m_strFiltroDescrizione);
    } else {
        dlg.SetId(id);
    }
    if (dlg.DoModal() != IDOK)
        return false;
    if (scelta)
        *scelta = dlg.GetId();
    return true;
}

void CDlgListaVie::OnEventNew() {
    long id = -1;
    // The rest of the rows is asked for first, and if that fails the form does not open.
    if (!ReadRestBeforeWriting() || !ApriForm(eOperationInsert, -1, &id))
        return;
    // Kept when it belongs under the filters, by the same rule as the load.
    const int row = m_List.GetItemCount();
    if (GetZone(id, row, true))
        MostraRiga(row);
}

void CDlgListaVie::OnEventUpdate() {
    const int row = GetListSelectedItem();
    if (row < 0) {
        AfxMessageBox(QStringLiteral("Selezionare prima un'elemento dalla lista"), MB_ICONINFORMATION);
        return;
    }
    const long id = static_cast<qint32>(m_List.GetItemData(row, COL_DESCRIZIONE));
    if (!ApriForm(eOperationModify, id, nullptr))
        return;
    // A change can take the street out of the filters: marked not in use while the list shows
    // streets in use, it is not found again and its row goes.
    if (GetZone(id, row, false))
        MostraRiga(row);
    else
        m_List.DeleteItem(row);
}

void CDlgListaVie::OnEventView() {
    const int row = GetListSelectedItem();
    if (row < 0) {
        AfxMessageBox(QStringLiteral("Selezionare prima un'elemento dalla lista"), MB_ICONINFORMATION);
        return;
    }
    ApriForm(eOperationView, static_cast<qint32>(m_List.GetItemData(row, COL_DESCRIZIONE)), nullptr);
}

// Copies the keys out, so the result does not depend on later changes to the selection.
QList<long> CDlgListaVie::VieSelezionate() const {
    QList<long> vie;
    for (int row = GetListSelectedItem(); row >= 0; row = GetListNextSelectedItem(row))
        vie.append(static_cast<qint32>(m_List.GetItemData(row, COL_DESCRIZIONE)));
    return vie;
}

// All the streets or none: a street a distribution or an itinerary names is refused by the
// database, and then nothing is deleted.
void CDlgListaVie::OnEventDelete() {
    // Reading the rest first matters for "all": the keys are taken from the rows in the list. An
    // empty list ends here without a question.
    if (!ReadRestBeforeWriting() || m_List.GetItemCount() == 0)
        return;
    const bool tutte = GetListSelectedItem() < 0;
    const QString domanda = tutte ? QStringLiteral("Non è stato selezionato nessun elemento dalla lista.\n"
                                                   "Eliminare tutte le vie correnti?")
                                  : QStringLiteral("Eliminare le vie selezionate?");
    // No is the default button, so a hasty Enter deletes nothing.
    if (AfxMessageBox(domanda, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    QList<long> vie;
    // "All" means the rows in the list, which are those under the filters, not the whole table.
    if (tutte)
        for (int row = 0; row < m_List.GetItemCount(); ++row)
            vie.append(static_cast<qint32>(m_List.GetItemData(row, COL_DESCRIZIONE)));
    else
        vie = VieSelezionate();
    CWaitCursor wait;
    try {
        if (!VieStore::EliminaVie(GetDatabase(), vie)) {
            AfxMessageBox(QStringLiteral("Impossibile eseguire l'eliminazione: elemento non trovato"));
            return;
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return;
    }
    // Rows leave the list only now that the database has accepted the delete.
    if (tutte) {
        m_List.DeleteAllItems();
        return;
    }
    // From the bottom up, since removing a row shifts those below it: going down, deleting row 2
    // would move row 3 to 2 and the loop would miss it.
    for (int row = m_List.GetItemCount() - 1; row >= 0; --row)
        if (m_List.IsItemSelected(row))
            m_List.DeleteItem(row);
}

void CDlgListaVie::OnEventSelect() {
    const int row = GetListSelectedItem();
    // Without a selected row GetId gives -1.
    m_lId = row < 0 ? -1 : static_cast<qint32>(m_List.GetItemData(row, COL_DESCRIZIONE));
}

void CDlgListaVie::LoadZonaPostale() {
    if (m_lFiltroZonaPostale < 0)
        return;
    CWaitCursor wait;
    try {
        QString testo;
        if (ZoneUi::TestoLocalita(GetDatabase(), m_lFiltroZonaPostale, &testo)) {
            m_strLocalita = testo;
        } else {
            AfxMessageBox(QStringLiteral("Località inesistente."), MB_ICONWARNING);
            m_lFiltroZonaPostale = -1;
            m_strLocalita.clear();
        }
    } catch (const CDBException& e) {
        // A failed read does not show that the town is gone, so the filter stays.
        AfxMessageBox(e);
    }
}

void CDlgListaVie::OnLvDescrizioneApplica() {
    // Typing alone does not filter: the text reaches m_strFiltroDescrizione only through
    // UpdateData(TRUE).
    if (UpdateData(TRUE))
        OnEventLoad();
}

void CDlgListaVie::OnLvSelezZonapostale() {
    // Saves a name typed but not yet applied, which the closing UpdateData(FALSE) would otherwise
    // overwrite with the old one.
    UpdateData(TRUE);
    CDlgSelezioneZonaPostale dlg(this, GetDatabase());
    dlg.SetItemSortString(QStringLiteral("NOME"));
    if (dlg.DoModal() == IDOK) {
        m_lFiltroZonaPostale = dlg.GetId();
        // Must precede the load, because it sets the filter back to -1 when the town no longer
        // exists.
        LoadZonaPostale();
        OnEventLoad();
    }
    UpdateData(FALSE);
}

void CDlgListaVie::OnLvDeselezZonapostale() {
    UpdateData(TRUE);
    // Noted before the key is cleared: the list is read again only if a town was really filtering
    // it.
    const bool filtrata = m_lFiltroZonaPostale > 0;
    m_lFiltroZonaPostale = -1;
    m_strLocalita.clear();
    if (filtrata)
        OnEventLoad();
    UpdateData(FALSE);
}

void CDlgListaVie::OnSelchangeLvCmbZona() {
    // Only the zone is stored, without UpdateData, so a name typed but not applied stays out of
    // this load.
    m_beanZona->Memorizza();
    OnEventLoad();
}

void CDlgListaVie::OnSelchangeLvCmbNoninuso() {
    MemorizzaViaInUso();
    OnEventLoad();
}

void CDlgListaVie::OnLvSelezZona() {
    CDlgListaZone dlg(this, GetDatabase());
    dlg.SetOperation(eOperationSelect);
    const int esito = dlg.DoModal();
    // Also runs after a cancel, with 0 in place of 1, and the list is loaded again in both cases.
    m_beanZona->CaricaESeleziona(esito == IDOK ? 1 : 0, dlg.GetId());
    OnEventLoad();
}

void CDlgListaVie::OnLvAssignZona() {
    // The keys are collected before the dialog opens, so with no street selected the user is not
    // asked for a zone.
    const QList<long> vie = VieSelezionate();
    if (vie.isEmpty()) {
        AfxMessageBox(IDS_SELECT_ROWS_FOR_BULK, MB_ICONINFORMATION);
        return;
    }
    CDlgListaZone dlg(this, GetDatabase());
    // An OK without a valid key counts as a cancel, so VieStore never receives a zone of 0 or
    // below.
    if (dlg.DoModal() != IDOK || dlg.GetId() <= 0)
        return;
    CWaitCursor wait;
    try {
        VieStore::AssegnaZona(GetDatabase(), vie, dlg.GetId());
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return;
    }
    AfxMessageBox(QStringLiteral("L'operazione richiesta è stata completata"), MB_ICONINFORMATION);
}

// Works as OnLvAssignZona does, with a town in place of the zone; the completion message appears
// only if VieStore threw no CDBException.
void CDlgListaVie::OnLvAssignZonapostale() {
    const QList<long> vie = VieSelezionate();
    if (vie.isEmpty()) {
        AfxMessageBox(IDS_SELECT_ROWS_FOR_BULK, MB_ICONINFORMATION);
        return;
    }
    CDlgSelezioneZonaPostale dlg(this, GetDatabase());
    dlg.SetItemSortString(QStringLiteral("NOME"));
    if (dlg.DoModal() != IDOK || dlg.GetId() <= 0)
        return;
    CWaitCursor wait;
    try {
        VieStore::AssegnaZonaPostale(GetDatabase(), vie, dlg.GetId());
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return;
    }
    AfxMessageBox(QStringLiteral("L'operazione richiesta è stata completata"), MB_ICONINFORMATION);
}
