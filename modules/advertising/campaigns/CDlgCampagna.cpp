/*
 * Edits one campaign in a form: its own fields, a list of zones with collaborator and date, and a
 * tree of itineraries. Between load and save the list's item data, m_dateZone and the tree's data
 * roles are the only store of zones and itineraries. OnEventLoad fills them, the commands change
 * them through modal dialogs and set m_bModificato, and VerificaZone works out again which zones
 * the itineraries use. Salva then reads everything back into a CDomainCampagna, which writes it.
 */
#include "advertising/campaigns/CDlgCampagna.h"

#include "advertising/campaigns/CDlgCampagnaCollaboratoreZona.h"
#include "advertising/campaigns/CampagneUi.h"
#include "advertising/zones/CDlgListaZone.h"
#include "controls/CDateTimeCtrlVuoto.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListCtrl.h"
#include "dblib/CDBField.h"
#include "framework/application/CIconTable.h"
#include "framework/dialogs/CUnsavedChanges.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/partners/CDlgSelezioneAzienda.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CAcceleratorTable.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CWaitCursor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgCampagna, CDorvoFormDialog)

const COLORREF CDlgCampagna::ALERT_COLOR = 0x8080FF;

using CampagneUi::ConId;
using CampagneUi::Dato;
using CampagneUi::Piccolo;

namespace {

// Only the status valid counts as a date; with any other status the form shows a blank and stores
// no value in the tree.
bool Valida(const COleDateTime& data) {
    return data.GetStatus() == COleDateTime::valid;
}

// A missing date becomes an empty QVariant, which DaRuolo turns back into Nessuna(). The two must
// stay each other's reverse, because an itinerary's date and time are kept only in the tree's
// roles between edits.
QVariant DataRuolo(const COleDateTime& data) {
    return Valida(data) ? QVariant(data.ToQDateTime()) : QVariant();
}

COleDateTime DaRuolo(const QVariant& value) {
    return value.toDateTime().isValid() ? COleDateTime(value.toDateTime()) : CDomainCampagna::Nessuna();
}

QPushButton* Comando(QWidget* parent, int id, UINT icon, const QString& text, const QString& tip) {
    auto* button = ConId(new QPushButton(CIconTable::GetIcon(icon), text, parent), id);
    // Qt makes push buttons in a dialog auto-default, so without this the Enter key could press
    // one of these commands.
    button->setAutoDefault(false);
    button->setIconSize(QSize(16, 16));
    button->setToolTip(tip);
    return button;
}

} // namespace

CDlgCampagna::CDlgCampagna(QWidget* parent, CDatabase* database) : CDorvoFormDialog(IDD, parent, database) {
    setWindowTitle(QStringLiteral("campagna"));
    // Both dates start as no date, which is what a new campaign keeps until the user fills them
    // in.
    m_dataInizio = CDomainCampagna::Nessuna();
    m_dataFine = CDomainCampagna::Nessuna();
    m_editDescrizione = ConId(new QLineEdit(this), IDC_CAMP_DESCRIZIONE);
    m_editDescrizione->setMaxLength(255);
    m_pickerInizio = ConId(new CDateTimeCtrlVuoto(this), IDC_CAMP_DATA_INIZIO);
    m_pickerInizio->SetFormat(QStringLiteral("dd/MM/yyyy"));
    m_pickerFine = ConId(new CDateTimeCtrlVuoto(this), IDC_CAMP_DATA_FINE);
    m_pickerFine->SetFormat(QStringLiteral("dd/MM/yyyy"));
    m_editSoggetto = ConId(new QLineEdit(this), IDC_CAMP_SOGGETTO);
    // The subject's text and m_lIdSoggetto have to change together, so the text cannot be typed.
    // Only the "..." and "X" buttons change it, and they set both.
    m_editSoggetto->setReadOnly(true);
    m_editSoggetto->setFocusPolicy(Qt::NoFocus);
    m_btnSelezSoggetto = Piccolo(this, IDC_CAMP_SELEZ_SOGGETTO, QStringLiteral("..."));
    m_btnDeselezSoggetto = Piccolo(this, IDC_CAMP_DESELEZ_SOGGETTO, QStringLiteral("X"));
    m_editInfo1 = ConId(new QLineEdit(this), IDC_CAMP_INFO1);
    m_editInfo1->setMaxLength(255);
    m_btnAssociaZona = Comando(this, IDC_CAMP_ASSOCIA_ZONA, 11366, QStringLiteral("Inserisci [F2]"),
                               QStringLiteral("Aggiungi zona"));
    m_btnModificaZona = Comando(this, IDC_CAMP_MODIFICA_ZONA, 11364, QStringLiteral("Modifica [F3]"),
                                QStringLiteral("Modifica zona"));
    m_btnDissociaZona = Comando(this, IDC_CAMP_DISSOCIA_ZONA, 11360, QStringLiteral("Elimina [F6]"),
                                QStringLiteral("Disassocia zona"));
    m_listZone = ConId(new CDorvoListCtrl(this), IDC_CAMP_LISZONE);
    m_listZone->SetOwner(this);
    m_btnItinerarioNuovo = Comando(this, IDC_CAMP_ITINERARIO_NUOVO, 11366, QStringLiteral("Inserisci [F7]"),
                                   QStringLiteral("Aggiungi un nuovo itinerario"));
    m_btnItinerarioModifica =
        Comando(this, IDC_CAMP_ITINERARIO_MODIFICA, 11364, QStringLiteral("Modifica [F8]"),
                QStringLiteral("Modifica l'itinerario selezionato"));
    m_btnItinerarioElimina = Comando(this, IDC_CAMP_ITINERARIO_ELIMINA, 11360, QStringLiteral("Elimina [F9]"),
                                     QStringLiteral("Elimina l'itinerario selezionato"));
    m_albero = ConId(new QTreeWidget(this), IDC_CAMP_ITINERARI);
    m_albero->setHeaderHidden(true);
    // The icons are twice as wide as high because Icona() puts two 16-pixel pictures side by side.
    m_albero->setIconSize(QSize(32, 16));
    m_albero->setStyleSheet(QStringLiteral("QTreeWidget { background-color: rgb(235, 240, 235); }"));

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // The row number advances only with the last widget of each row, so a widget added at the end
    // of a row has to take over the r++.
    int r = 0;
    grid->addWidget(new QLabel(QStringLiteral("Descrizione"), this), r, 0);
    grid->addWidget(m_editDescrizione, r++, 1, 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("Data inizio"), this), r, 0);
    grid->addWidget(m_pickerInizio, r, 1);
    grid->addWidget(new QLabel(QStringLiteral("Data fine"), this), r, 2);
    grid->addWidget(m_pickerFine, r++, 3);
    grid->addWidget(new QLabel(QStringLiteral("Soggetto"), this), r, 0);
    grid->addWidget(m_editSoggetto, r, 1, 1, 3);
    grid->addWidget(m_btnSelezSoggetto, r, 4);
    grid->addWidget(m_btnDeselezSoggetto, r++, 5);
    grid->addWidget(new QLabel(QStringLiteral("Nome commerciale"), this), r, 0);
    grid->addWidget(m_editInfo1, r++, 1, 1, 5);
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);

    auto* parti = new QHBoxLayout;
    auto* zone = new QGroupBox(QStringLiteral("Zone"), this);
    auto* zoneLayout = new QVBoxLayout(zone);
    auto* zoneComandi = new QHBoxLayout;
    zoneComandi->addWidget(m_btnAssociaZona);
    zoneComandi->addWidget(m_btnModificaZona);
    zoneComandi->addWidget(m_btnDissociaZona);
    zoneComandi->addStretch();
    zoneLayout->addLayout(zoneComandi);
    m_listZone->setMinimumHeight(160);
    zoneLayout->addWidget(m_listZone, 1);
    parti->addWidget(zone, 1);
    auto* itinerari = new QGroupBox(QStringLiteral("Itinerari"), this);
    auto* itinerariLayout = new QVBoxLayout(itinerari);
    auto* itinerariComandi = new QHBoxLayout;
    itinerariComandi->addWidget(m_btnItinerarioNuovo);
    itinerariComandi->addWidget(m_btnItinerarioModifica);
    itinerariComandi->addWidget(m_btnItinerarioElimina);
    itinerariComandi->addStretch();
    itinerariLayout->addLayout(itinerariComandi);
    itinerariLayout->addWidget(m_albero, 1);
    parti->addWidget(itinerari, 1);
    layout->addLayout(parti, 1);
    layout->addLayout(CDorvoListWindowSupport::NewOkCancelRow(this));
    resize(960, 640);

    // Every button's handler is wrapped, because Qt does not support an exception leaving a slot
    // and the handlers open dialogs and read the database.
    auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    connect(m_btnSelezSoggetto, &QPushButton::clicked, this, guard([this] { OnCampSelezSoggetto(); }));
    connect(m_btnDeselezSoggetto, &QPushButton::clicked, this, guard([this] { OnCampDeselezSoggetto(); }));
    connect(m_btnAssociaZona, &QPushButton::clicked, this, guard([this] { OnCampAssociaZona(); }));
    connect(m_btnModificaZona, &QPushButton::clicked, this, guard([this] { OnCampModificaZona(); }));
    connect(m_btnDissociaZona, &QPushButton::clicked, this, guard([this] { OnCampDissociaZona(); }));
    connect(m_btnItinerarioNuovo, &QPushButton::clicked, this, guard([this] { OnCampItinerarioNuovo(); }));
    connect(m_btnItinerarioModifica, &QPushButton::clicked, this,
            guard([this] { OnCampItinerarioModifica(); }));
    connect(m_btnItinerarioElimina, &QPushButton::clicked, this,
            guard([this] { OnCampItinerarioElimina(); }));
}

CDlgCampagna::~CDlgCampagna() = default;

// Only the plain fields are exchanged. The subject's key is not tied to a control, and the zones
// and itineraries stay in the list and the tree, so UpdateData neither reads nor overwrites them.
void CDlgCampagna::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editDescrizione, m_strDescrizione);
    DDX_DateTimeCtrl(pDX, m_pickerInizio, m_dataInizio);
    DDX_DateTimeCtrl(pDX, m_pickerFine, m_dataFine);
    DDX_Text(pDX, m_editSoggetto, m_strDescSoggetto);
    DDX_Text(pDX, m_editInfo1, m_strInfo1);
}

// Gives the day as text, such as 15/06/2026, or an empty string when there is no date.
QString CDlgCampagna::GetDataInizio() const {
    return Valida(m_dataInizio) ? m_dataInizio.Format(QStringLiteral("%d/%m/%Y")) : QString();
}

QString CDlgCampagna::GetDataFine() const {
    return Valida(m_dataFine) ? m_dataFine.Format(QStringLiteral("%d/%m/%Y")) : QString();
}

// Finds a zone by the key in the item data and gives -1 when it is not listed. The row is good
// only until the list is next sorted or changed, so it should not be kept.
int CDlgCampagna::SearchForZona(long idZona) const {
    for (int row = 0; row < m_listZone->GetItemCount(); ++row)
        if (Dato(m_listZone->GetItemData(row, COL_ZONA)) == idZona)
            return row;
    return -1;
}

// The shortcut keys arrive here as button ids and are turned into clicks, so they take the same
// guarded path as the mouse. When the button is disabled the key does nothing but still counts as
// handled, and does not go on to the base class.
BOOL CDlgCampagna::OnCommand(UINT nID) {
    QPushButton* button = nID == IDC_CAMP_ASSOCIA_ZONA    ? m_btnAssociaZona
                          : nID == IDC_CAMP_MODIFICA_ZONA ? m_btnModificaZona
                          : nID == IDC_CAMP_DISSOCIA_ZONA ? m_btnDissociaZona
                                                          : nullptr;
    if (button) {
        if (button->isEnabled())
            button->click();
        return TRUE;
    }
    return CDorvoFormDialog::OnCommand(nID);
}

void CDlgCampagna::OnCancel() {
    // Zones and itineraries changed are changes too, though the texts may show the same.
    const EDorvoWindowOperation operation = GetOperation();
    const bool scrive =
        operation == eOperationInsert || operation == eOperationModify || operation == eOperationNew;
    // This covers the case where only m_bModificato knows of a change, for example a removed zone
    // with all texts as before. If HasUnsavedChanges() is already true, the base class takes the
    // whole cancel, so the question is not put here as well.
    if (scrive && m_bModificato && !HasUnsavedChanges()) {
        if (!CUnsavedChanges::ConfirmDiscard(this))
            return;
        // Once the user agrees to discard, OnEventCancel() can still keep the form open by
        // returning false.
        if (OnEventCancel())
            EndDialog(IDCANCEL);
        return;
    }
    CDorvoFormDialog::OnCancel();
}

void CDlgCampagna::InitButtons() {
    // The table is registered under its id once and found there by later forms, while loading it
    // is done by each window.
    if (!CAcceleratorTable::Contains(IDR_ACCELERATORI))
        CAcceleratorTable::Register(IDR_ACCELERATORI,
                                    {{QKeySequence(Qt::Key_F2), UINT(IDC_CAMP_ASSOCIA_ZONA)},
                                     {QKeySequence(Qt::Key_F3), UINT(IDC_CAMP_MODIFICA_ZONA)},
                                     {QKeySequence(Qt::Key_F6), UINT(IDC_CAMP_DISSOCIA_ZONA)}});
    LoadAcceleratorsA(IDR_ACCELERATORI);
}

// Each column's item data carries a number of its own: the zone's key under COL_ZONA, the
// collaborator's key or -1 under COL_COLLABORATORE, and under COL_DATA the count of itineraries
// using the zone, not a date. The date itself is in m_dateZone.
void CDlgCampagna::InsertColumns() {
    using I = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(*m_listZone, COL_ZONA, QStringLiteral("Zona"), 180, LVCFMT_LEFT,
                                          I::eText);
    CDorvoListWindowSupport::InsertColumn(*m_listZone, COL_COLLABORATORE, QStringLiteral("Collaboratore"),
                                          180, LVCFMT_LEFT, I::eText);
    CDorvoListWindowSupport::InsertColumn(*m_listZone, COL_DATA, QStringLiteral("Data"), 80, LVCFMT_LEFT,
                                          I::eText);
}

bool CDlgCampagna::OnEventPreLoad() {
    InitButtons();
    InsertColumns();
    // The two strips are switched separately by VerificaZone: the image tells whether the zone is
    // completed, the state image whether an itinerary uses it. Index 1 means yes in both.
    m_listZone->SetImageList(CampagneUi::StrisciaCompletata(), 16, CampagneUi::StrisciaUso(), 16);
    // The tree's pictures have to be there before the first node is made, because Icona() keeps
    // each icon it composes, and one made without pictures would stay blank.
    m_immaginiAlbero = CampagneUi::ImmaginiAlbero();
    m_statiAlbero = CampagneUi::StatiAlbero();
    return true;
}

// Loads the fields first, then the zones and the itineraries, and marks the zones last because
// VerificaZone compares the filled list with the filled tree.
bool CDlgCampagna::OnEventLoad() {
    CWaitCursor wait;
    try {
        CSqlStatement q(GetDatabase(), QStringLiteral("SELECT DESCRIZIONE, DESC_SOGGETTO, ID_SOGGETTO, INFO1, DATA_INIZIO, "
                           "DATA_FINE FROM CAMPAGNA_SOGGETTO WHERE ID = ?"));
        q.Open({qlonglong(m_lId)});
        // No row is normal when inserting: the members then keep their starting values. Only for
        // modify and view does it mean that the campaign is gone, and false is returned.
        if (q.Next()) {
            m_strDescrizione = q.Value(0).toString();
            m_strDescSoggetto = q.Value(1).toString();
            // A null subject becomes -1, the same value OnCampDeselezSoggetto sets for no subject.
            m_lIdSoggetto = q.Value(2).isNull() ? -1 : long(q.Value(2).toLongLong());
            m_strInfo1 = q.Value(3).toString();
            m_dataInizio = CDomainCampagna::Giorno(q.Value(4));
            m_dataFine = CDomainCampagna::Giorno(q.Value(5));
        } else if (GetOperation() == eOperationModify || GetOperation() == eOperationView) {
            // Deleted meanwhile from another workstation: the form never opens.
            return false;
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return true;
    }
    LoadListaZone();
    // LoadItinerari lets database errors through to here, unlike LoadListaZone, which reports its
    // own.
    try {
        LoadItinerari();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return true;
    }
    VerificaZone();
    // Cleared at the end, since filling the form is not a change by the user.
    m_bModificato = false;
    return true;
}

// Gives the zones without streets among those asked for, or all of them when the list is empty. If
// the view holds 5 and 9, asking for {5, 7} gives {5} and asking for {} gives {5, 9}. The view is
// read whole and filtered here, so the query needs no parameter for each zone.
QSet<long> CDlgCampagna::ZoneSenzaVie(const QList<long>& zone) {
    QSet<long> senza;
    CSqlStatement q(GetDatabase(), QStringLiteral("SELECT ID FROM ZONE_SENZA_VIE"));
    q.Open();
    const QSet<long> cercate(zone.begin(), zone.end());
    while (q.Next()) {
        const long id = long(q.Value(0).toLongLong());
        if (cercate.isEmpty() || cercate.contains(id))
            senza.insert(id);
    }
    return senza;
}

// Writes a zone's date both as text in the row and as a value in m_dateZone. The map goes by zone
// key and not by row, so sorting or deleting rows does not disturb it. A zone without a date has
// no entry at all. The row's COL_ZONA data must already be set, as the key is taken from it.
void CDlgCampagna::ScriviDataZona(int row, const COleDateTime& data) {
    const long idZona = Dato(m_listZone->GetItemData(row, COL_ZONA));
    if (Valida(data)) {
        m_dateZone.insert(idZona, data);
        m_listZone->SetItemText(row, COL_DATA, data.Format(QStringLiteral("%d/%m/%Y")));
    } else {
        m_dateZone.remove(idZona);
        m_listZone->SetItemText(row, COL_DATA, QString());
    }
}

void CDlgCampagna::LoadListaZone() {
    m_listZone->DeleteAllItems();
    m_dateZone.clear();
    try {
        // The count in the last column tells in the same read whether the zone is in
        // ZONE_SENZA_VIE; above zero, the row gets the alert colour.
        CSqlStatement q(GetDatabase(), QStringLiteral(
                "SELECT C.ZONA_ID, C.ZONA_DESCRIZIONE, C.COLL_ID, C.COLL_COGNOME, C.COLL_NOME, C.DATA, "
                "(SELECT COUNT(*) FROM ZONE_SENZA_VIE S WHERE S.ID = C.ZONA_ID) "
                "FROM CAMPAGNA_COLLABORATORE_ZONA_COM C WHERE C.CAMP_ID = ? ORDER BY C.ZONA_DESCRIZIONE"));
        q.Open({qlonglong(m_lId)});
        // Drawing is off while the rows go in, and both the normal end and the error path turn it
        // on again; otherwise the list would stay frozen.
        m_listZone->SetRedraw(false);
        while (q.Next()) {
            const int row = m_listZone->InsertItem(m_listZone->GetItemCount(), q.Value(1).toString(), 0,
                                                   q.Value(6).toLongLong() > 0 ? ALERT_COLOR : CLR_NONE);
            // The zone's key has to be stored before ScriviDataZona is called below, which reads
            // it from the row.
            m_listZone->SetItemData(row, COL_ZONA, DWORD(q.Value(0).toLongLong()));
            m_listZone->SetItemStateImage(row, COL_ZONA, 0);
            if (q.Value(2).isNull()) {
                // The value -1 means no collaborator; OnCampModificaZona and Campagna read it back
                // through Dato.
                m_listZone->SetItemData(row, COL_COLLABORATORE, DWORD(-1));
            } else {
                m_listZone->SetItemText(row, COL_COLLABORATORE,
                                        q.Value(3).toString() + u' ' + q.Value(4).toString());
                m_listZone->SetItemData(row, COL_COLLABORATORE, DWORD(q.Value(2).toLongLong()));
            }
            ScriviDataZona(row, CDomainCampagna::Giorno(q.Value(5)));
        }
        m_listZone->SetRedraw(true);
    } catch (const CDBException& e) {
        m_listZone->SetRedraw(true);
        AfxMessageBox(e);
    }
    m_listZone->SetSortedColumn(COL_ZONA, 1);
}

void CDlgCampagna::LoadItinerari() {
    m_albero->clear();
    // The zones of all the campaign's itineraries in one read, by itinerary and in order.
    QHash<long, QList<CZonaItinerarioAssegnata>> zone;
    CSqlStatement q(GetDatabase(), QStringLiteral("SELECT Z.ID_ITINERARIO, Z.ZONA_NUMERO, Z.ZONA_ID, Z.ZONA_DESCRIZIONE, "
                       "Z.ZONA_F_STATO, Z.VIA_ID, Z.VIA_DESCRIZIONE, Z.ZONA_NOTE "
                       "FROM ITINERARIO_ZONA_COMPLETO Z JOIN ITINERARIO I ON I.ID = Z.ID_ITINERARIO "
                       "WHERE I.ID_CAMPAGNA = ? ORDER BY Z.ID_ITINERARIO, Z.ZONA_NUMERO"));
    q.Open({qlonglong(m_lId)});
    while (q.Next()) {
        CZonaItinerarioAssegnata z;
        z.m_lIdZona = q.Value(2).isNull() ? -1 : long(q.Value(2).toLongLong());
        z.m_strDescrizione = q.Value(3).toString();
        z.m_lPosizione = long(q.Value(1).toLongLong());
        z.m_bCompletata = q.Value(4).toLongLong() != 0;
        // Without a street the key and the text keep their defaults, and UpdateInfoItinerario then
        // adds no street node under the zone.
        if (!q.Value(5).isNull()) {
            z.m_lIdVia = long(q.Value(5).toLongLong());
            z.m_strVia = q.Value(6).toString();
        }
        z.m_strNote = q.Value(7).toString();
        // The rows come ordered by ZONA_NUMERO, so appending keeps the zones in the order of the
        // round. GetInfoItinerario relies on that order when it numbers them.
        zone[long(q.Value(0).toLongLong())].append(z);
    }
    CSqlStatement r(GetDatabase(),
        QStringLiteral(
            "SELECT ID, NUMERO, DATA_PARTENZA, ORA_PARTENZA, CAPOSQUADRA_ID, CAPOSQUADRA_COGNOME, "
            "CAPOSQUADRA_NOME, RECAPITO_CAPOSQUADRA, VIA_PARTENZA_ID, VIA_PARTENZA_DESCRIZIONE, "
            "F_STATO_ITINERARIO FROM ITINERARIO_COMPLETO WHERE ID_CAMPAGNA = ? ORDER BY NUMERO, ID"));
    r.Open({qlonglong(m_lId)});
    QList<QTreeWidgetItem*> radici;
    // While this is set, UpdateInfoItinerario does not add a new root to the tree. The roots are
    // collected and inserted together after the loop, and without the flag each would be inserted
    // twice.
    m_bCaricaAlbero = true;
    while (r.Next()) {
        SItinerario it;
        it.numero = long(r.Value(1).toLongLong());
        it.data = CDomainCampagna::Giorno(r.Value(2));
        it.ora = CDomainCampagna::Istante(r.Value(3));
        if (!r.Value(4).isNull()) {
            it.idCaposquadra = long(r.Value(4).toLongLong());
            it.caposquadra = r.Value(5).toString() + u' ' + r.Value(6).toString();
        }
        it.recapito = r.Value(7).toString();
        if (!r.Value(8).isNull()) {
            it.idVia = long(r.Value(8).toLongLong());
            it.via = r.Value(9).toString();
        }
        // Only the value 1 means completed; anything else, null included, is read as not
        // completed.
        it.stato =
            r.Value(10).toLongLong() == 1 ? CDlgItinerario::eCompletato : CDlgItinerario::eNonCompletato;
        // An itinerary without zones is missing from the hash, and value() then gives an empty
        // list.
        it.zone = zone.value(long(r.Value(0).toLongLong()));
        radici << UpdateInfoItinerario(nullptr, it);
    }
    m_bCaricaAlbero = false;
    m_albero->addTopLevelItems(radici);
}

// Composes a node's icon from a state picture on the left and a type picture on the right, and
// keeps it for the next node of the same kind.
QIcon CDlgCampagna::Icona(int tipo, int stato) {
    // The key is unique as long as the state is between 0 and 7: type 3 with state 2 gives 26. A
    // state of 8 would make type 3 collide with type 4 in state 0, both 32.
    const int chiave = tipo * 8 + stato;
    auto found = m_icone.constFind(chiave);
    if (found != m_icone.constEnd())
        return *found;
    QPixmap pixmap(32, 16);
    pixmap.fill(Qt::transparent);
    {
        QPainter p(&pixmap);
        // State 0 draws nothing and leaves the left half transparent, for nodes without a state;
        // an index outside either list also leaves its half empty.
        if (stato > 0 && stato < m_statiAlbero.size())
            p.drawPixmap(0, 0, m_statiAlbero.at(stato));
        if (tipo >= 0 && tipo < m_immaginiAlbero.size())
            p.drawPixmap(16, 0, m_immaginiAlbero.at(tipo));
    }
    const QIcon icon(pixmap);
    m_icone.insert(chiave, icon);
    return icon;
}

// The roles hold what GetInfoItinerario reads back: the type, the state and a number, which is a
// key or, for an itinerary, its own number. Without a parent the new item belongs to nobody until
// the caller puts it in the tree.
QTreeWidgetItem* CDlgCampagna::Nodo(QTreeWidgetItem* parent, ENodo tipo, const QString& testo, long dato,
                                    int stato) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem;
    item->setText(0, testo);
    item->setData(0, eRuoloTipo, int(tipo));
    item->setData(0, eRuoloDato, qlonglong(dato));
    item->setData(0, eRuoloStato, stato);
    item->setIcon(0, Icona(tipo, stato));
    return item;
}

// Writes an itinerary into the tree: a null root makes a new one, otherwise the given root is kept
// and its children are built afresh. Anything stored here has to be read back in
// GetInfoItinerario, or it is lost at the next edit or save.
QTreeWidgetItem* CDlgCampagna::UpdateInfoItinerario(QTreeWidgetItem* root, const SItinerario& it) {
    const QString titolo = QStringLiteral("Itinerario %1").arg(it.numero);
    // State 2 is completed and 1 is not. The same numbers select the picture in Icona() and are
    // tested in GetInfoItinerario and VerificaZone.
    const int stato = it.stato == CDlgItinerario::eCompletato ? 2 : 1;
    bool nuovo = false;
    if (!root) {
        root = Nodo(nullptr, eNodoItinerario, titolo, it.numero, stato);
        // Built whole before it joins the tree: one insertion a root.
        nuovo = true;
    } else {
        root->setText(0, titolo);
        root->setData(0, eRuoloDato, qlonglong(it.numero));
        root->setData(0, eRuoloStato, stato);
        root->setIcon(0, Icona(eNodoItinerario, stato));
        // takeChildren() only detaches the nodes, so they are deleted here. Pointers to any node
        // below the root are no longer good after this.
        qDeleteAll(root->takeChildren());
    }
    root->setData(0, eRuoloData, DataRuolo(it.data));
    root->setData(0, eRuoloOra, DataRuolo(it.ora));

    QString caposquadra = it.caposquadra;
    QString via = it.via;
    try {
        // A name is looked up only when the key is known and the text is missing. If the read
        // fails the error is shown and the node is still built, with its key and a blank name.
        if (caposquadra.isEmpty() && it.idCaposquadra > 0) {
            CSqlStatement q(GetDatabase(), QStringLiteral("SELECT COGNOME, NOME FROM COLLABORATORE WHERE ID = ?"));
            q.Open({qlonglong(it.idCaposquadra)});
            if (q.Next())
                caposquadra = q.Value(0).toString() + u' ' + q.Value(1).toString();
        }
        if (via.isEmpty() && it.idVia > 0)
            via = CampagneUi::DescrizioneVia(GetDatabase(), it.idVia);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }

    // The order of the five children is fixed: foreman, contact, departure, street, zones.
    // VerificaZone takes the zones folder as child 4, so a node added before it would make that
    // method look in the wrong place.
    QTreeWidgetItem* nodo =
        Nodo(root, eNodoCaposquadra, QStringLiteral("Caposquadra: ") + caposquadra, it.idCaposquadra);
    // The bare name is kept in a role of its own, so reading it back does not have to cut the
    // label off the visible text.
    nodo->setData(0, eRuoloTesto, caposquadra);
    nodo = Nodo(root, eNodoRecapito, QStringLiteral("Recapito: ") + it.recapito, 0);
    nodo->setData(0, eRuoloTesto, it.recapito);
    // Shows only the parts that exist, with a space only between two: "Partenza: 15/06/2026 08:30"
    // with both, "Partenza: 08:30" with the time alone.
    QString partenza = QStringLiteral("Partenza: ");
    if (Valida(it.data))
        partenza += it.data.Format(QStringLiteral("%d/%m/%Y"));
    if (Valida(it.data) && Valida(it.ora))
        partenza += u' ';
    if (Valida(it.ora))
        partenza += it.ora.Format(QStringLiteral("%H:%M"));
    nodo = Nodo(root, eNodoPartenza, partenza, 0);
    nodo->setData(0, eRuoloData, DataRuolo(it.data));
    nodo->setData(0, eRuoloOra, DataRuolo(it.ora));
    nodo = Nodo(root, eNodoVia, QStringLiteral("Via: ") + via, it.idVia);
    nodo->setData(0, eRuoloTesto, via);
    QTreeWidgetItem* cartella = Nodo(root, eNodoCartellaZone, QStringLiteral("Zone"), 0);
    for (const CZonaItinerarioAssegnata& z : it.zone) {
        QTreeWidgetItem* zona =
            Nodo(cartella, eNodoZona, z.m_strDescrizione, z.m_lIdZona, z.m_bCompletata ? 2 : 1);
        if (z.m_lIdVia > 0) {
            QTreeWidgetItem* v = Nodo(zona, eNodoViaZona, z.m_strVia, z.m_lIdVia);
            v->setData(0, eRuoloTesto, z.m_strVia);
        }
        if (!z.m_strNote.isEmpty()) {
            QTreeWidgetItem* n = Nodo(zona, eNodoNota, z.m_strNote, 0);
            n->setData(0, eRuoloTesto, z.m_strNote);
        }
    }
    // Only a new root still has to join the tree, and during the load LoadItinerari does that for
    // all roots together.
    if (nuovo && !m_bCaricaAlbero)
        m_albero->addTopLevelItem(root);
    return root;
}

// The reverse of UpdateInfoItinerario: rebuilds an itinerary from the node roles, for the edit
// dialog and for saving. A null root gives an empty itinerary with no dates.
CDlgCampagna::SItinerario CDlgCampagna::GetInfoItinerario(QTreeWidgetItem* root) const {
    SItinerario it;
    it.data = CDomainCampagna::Nessuna();
    it.ora = CDomainCampagna::Nessuna();
    if (!root)
        return it;
    it.numero = long(root->data(0, eRuoloDato).toLongLong());
    it.stato = root->data(0, eRuoloStato).toInt() == 2 ? CDlgItinerario::eCompletato
                                                       : CDlgItinerario::eNonCompletato;
    it.data = DaRuolo(root->data(0, eRuoloData));
    it.ora = DaRuolo(root->data(0, eRuoloOra));
    for (int i = 0; i < root->childCount(); ++i) {
        QTreeWidgetItem* child = root->child(i);
        // The children are told apart by their type role, so this reading does not depend on their
        // order.
        switch (child->data(0, eRuoloTipo).toInt()) {
        case eNodoCaposquadra:
            it.idCaposquadra = long(child->data(0, eRuoloDato).toLongLong());
            it.caposquadra = child->data(0, eRuoloTesto).toString();
            break;
        case eNodoRecapito:
            it.recapito = child->data(0, eRuoloTesto).toString();
            break;
        case eNodoVia:
            it.idVia = long(child->data(0, eRuoloDato).toLongLong());
            it.via = child->data(0, eRuoloTesto).toString();
            break;
        case eNodoCartellaZone:
            for (int k = 0; k < child->childCount(); ++k) {
                QTreeWidgetItem* nodo = child->child(k);
                CZonaItinerarioAssegnata z;
                // The position comes from the place in the tree and not from the stored number, so
                // gaps close: zones loaded as 2 and 5 become 1 and 2.
                z.m_lPosizione = k + 1;
                z.m_lIdZona = long(nodo->data(0, eRuoloDato).toLongLong());
                // A zone node shows its bare description without a label and has no eRuoloTesto,
                // so the visible text is the source here.
                z.m_strDescrizione = nodo->text(0);
                z.m_bCompletata = nodo->data(0, eRuoloStato).toInt() == 2;
                for (int n = 0; n < nodo->childCount(); ++n) {
                    QTreeWidgetItem* parte = nodo->child(n);
                    const int tipo = parte->data(0, eRuoloTipo).toInt();
                    if (tipo == eNodoViaZona) {
                        z.m_lIdVia = long(parte->data(0, eRuoloDato).toLongLong());
                        z.m_strVia = parte->data(0, eRuoloTesto).toString();
                    } else if (tipo == eNodoNota) {
                        z.m_strNote = parte->data(0, eRuoloTesto).toString();
                    }
                }
                it.zone.append(z);
            }
            break;
        // The departure node ends up here: it has nothing to add, since its date and time were
        // already read from the root.
        default:
            break;
        }
    }
    return it;
}

// Finds the itinerary to which any node belongs. The type tells how many levels to climb: a note
// goes up to its zone, then to the folder, then to the itinerary, so three. An unknown type gives
// null.
QTreeWidgetItem* CDlgCampagna::GetItinerarioItem(QTreeWidgetItem* item) const {
    if (!item)
        return nullptr;
    int livelli = 0;
    switch (item->data(0, eRuoloTipo).toInt()) {
    case eNodoItinerario:
        livelli = 0;
        break;
    case eNodoCartellaZone:
    case eNodoPartenza:
    case eNodoCaposquadra:
    case eNodoRecapito:
    case eNodoVia:
        livelli = 1;
        break;
    case eNodoZona:
        livelli = 2;
        break;
    case eNodoNota:
    case eNodoViaZona:
        livelli = 3;
        break;
    default:
        return nullptr;
    }
    for (int i = 0; i < livelli && item; ++i)
        item = item->parent();
    return item;
}

int CDlgCampagna::GetNumeroItinerari() const {
    return m_albero->topLevelItemCount();
}

// Rebuilds the use and completion marks of all listed zones from the tree. It starts from zero
// each time, so it can be repeated freely, and it has to follow every change to an itinerary.
void CDlgCampagna::VerificaZone() {
    QHash<long, int> righe;
    for (int row = 0; row < m_listZone->GetItemCount(); ++row) {
        m_listZone->SetItemImage(row, COL_ZONA, 0);
        m_listZone->SetItemStateImage(row, COL_ZONA, 0);
        m_listZone->SetItemData(row, COL_DATA, 0);
        righe.insert(Dato(m_listZone->GetItemData(row, COL_ZONA)), row);
    }
    for (int i = 0; i < m_albero->topLevelItemCount(); ++i) {
        QTreeWidgetItem* root = m_albero->topLevelItem(i);
        // Child 4 is the zones folder, as laid down by UpdateInfoItinerario.
        QTreeWidgetItem* cartella = root->childCount() > 4 ? root->child(4) : nullptr;
        if (!cartella)
            continue;
        for (int k = 0; k < cartella->childCount(); ++k) {
            QTreeWidgetItem* nodo = cartella->child(k);
            const auto found = righe.constFind(long(nodo->data(0, eRuoloDato).toLongLong()));
            // An itinerary may name a zone that is not in the campaign's list; it has no row to
            // mark and is passed over.
            if (found == righe.constEnd())
                continue;
            const int row = *found;
            // Counts once for each appearance: a zone in two itineraries ends at 2. One completed
            // appearance is enough to show the zone as completed, even if the other is still open.
            m_listZone->SetItemData(row, COL_DATA, m_listZone->GetItemData(row, COL_DATA) + 1);
            m_listZone->SetItemStateImage(row, COL_ZONA, 1);
            if (nodo->data(0, eRuoloStato).toInt() == 2)
                m_listZone->SetItemImage(row, COL_ZONA, 1);
        }
    }
}

// Reads the count and the completed mark from where VerificaZone left them, so they are only as
// fresh as its last run. The rows are appended; the caller's list is not emptied first.
void CDlgCampagna::GetArrayZoneDisponibili(QList<CZonaItinerario>& zone) const {
    for (int row = 0; row < m_listZone->GetItemCount(); ++row) {
        CZonaItinerario z;
        z.m_lIdZona = Dato(m_listZone->GetItemData(row, COL_ZONA));
        z.m_strDescrizione = m_listZone->GetItemText(row, COL_ZONA);
        z.m_lConteggioItinerari = Dato(m_listZone->GetItemData(row, COL_DATA));
        z.m_bCompletata = m_listZone->GetItemImage(row, COL_ZONA) == 1;
        zone.append(z);
    }
}

void CDlgCampagna::OnCampSelezSoggetto() {
    if (!m_btnSelezSoggetto->isEnabled())
        return;
    // Brings the typed texts into the members first, because UpdateData(FALSE) below writes all
    // fields back and would undo what the user had just typed.
    UpdateData(TRUE);
    CDlgSelezioneAzienda dlg(this, GetDatabase());
    dlg.SetClienteFornitore(0);
    if (dlg.DoModal() == IDOK) {
        m_lIdSoggetto = dlg.GetId();
        m_strDescSoggetto = dlg.GetRagioneSociale();
    }
    UpdateData(FALSE);
}

void CDlgCampagna::OnCampDeselezSoggetto() {
    if (!m_btnDeselezSoggetto->isEnabled())
        return;
    UpdateData(TRUE);
    // The key and the text are cleared together. With the text empty, ControllaCampi refuses to
    // save until another subject is chosen.
    m_lIdSoggetto = -1;
    m_strDescSoggetto.clear();
    UpdateData(FALSE);
}

void CDlgCampagna::OnCampAssociaZona() {
    if (!m_btnAssociaZona->isEnabled())
        return;
    CDlgListaZone dlg(this, GetDatabase());
    dlg.SetOperation(eOperationMultiSelect);
    if (dlg.DoModal() != IDOK)
        return;
    CWaitCursor wait;
    // The old selection is dropped so that afterwards exactly the zones just added are selected.
    m_listZone->UnselectAllItems();
    QList<long> nuove;
    for (const CDorvoListDialogCore::CMapStringToField* record : dlg.GetMultiSelect())
        nuove << record->value(QStringLiteral("id"))->AsLong();
    QSet<long> senzaVie;
    try {
        // One read covers all the chosen zones. If it fails the zones are still added, only
        // without the alert colour.
        senzaVie = ZoneSenzaVie(nuove);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    for (const CDorvoListDialogCore::CMapStringToField* record : dlg.GetMultiSelect()) {
        const long id = record->value(QStringLiteral("id"))->AsLong();
        // A zone can be in a campaign once, so one already listed is skipped and does not count as
        // a change. If every chosen zone is skipped, m_bModificato stays as it was.
        if (SearchForZona(id) >= 0)
            continue;
        const int row = m_listZone->InsertItem(m_listZone->GetItemCount(),
                                               record->value(QStringLiteral("descrizione"))->AsString(), 0,
                                               senzaVie.contains(id) ? ALERT_COLOR : CLR_NONE);
        m_listZone->SetItemData(row, COL_ZONA, DWORD(id));
        // A new zone has no collaborator and no entry in m_dateZone, which means no date.
        m_listZone->SetItemData(row, COL_COLLABORATORE, DWORD(-1));
        m_listZone->SelectItem(row, true);
        m_listZone->EnsureVisible(row, false);
        m_bModificato = true;
    }
}

void CDlgCampagna::OnCampDissociaZona() {
    if (!m_btnDissociaZona->isEnabled() || m_listZone->GetItemCount() == 0)
        return;
    // With nothing selected the command offers to remove all zones. Both questions have No as the
    // default button, so Enter alone deletes nothing.
    if (m_listZone->GetSelectedCount() == 0) {
        if (AfxMessageBox(
                QStringLiteral("Non è stato selezionato nessun elemento dalla lista.\nEliminare tutte "
                               "le zone dalla campagna corrente?"),
                MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
            return;
        m_listZone->DeleteAllItems();
        m_dateZone.clear();
    } else {
        if (AfxMessageBox(QStringLiteral("Eliminare le zone selezionate dalla campagna corrente?"),
                          MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
            return;
        // The search starts from the top after every deletion because the rows below move up. With
        // rows 1 and 2 selected, deleting 1 makes the old row 2 the new row 1, and a search going
        // on after row 1 would miss it.
        for (int row = m_listZone->GetNextItem(-1, LVNI_SELECTED); row >= 0;
             row = m_listZone->GetNextItem(-1, LVNI_SELECTED)) {
            // The date goes first, since the zone's key can be read only while the row exists.
            m_dateZone.remove(Dato(m_listZone->GetItemData(row, COL_ZONA)));
            m_listZone->DeleteItem(row);
        }
    }
    m_bModificato = true;
}

void CDlgCampagna::OnCampModificaZona() {
    if (!m_btnModificaZona->isEnabled())
        return;
    // Only the first selected row is edited, even when several are selected.
    const int row = m_listZone->GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) {
        AfxMessageBox(QStringLiteral("Selezionare prima un elemento dalla lista"), MB_ICONINFORMATION);
        return;
    }
    const long idZona = Dato(m_listZone->GetItemData(row, COL_ZONA));
    if (idZona <= 0)
        return;
    CDlgCampagnaCollaboratoreZona dlg(this, GetDatabase());
    dlg.SetOperation(eOperationModify);
    dlg.SetData(m_dateZone.contains(idZona) ? m_dateZone.value(idZona) : CDomainCampagna::Nessuna());
    dlg.SetIdCollaboratore(Dato(m_listZone->GetItemData(row, COL_COLLABORATORE)));
    dlg.SetIdZona(idZona);
    dlg.SetIdCampagna(m_lId);
    if (dlg.DoModal() != IDOK)
        return;
    const long collaboratore = dlg.GetIdCollaboratore();
    // The text and the key of the collaborator are written together, and the text is blanked when
    // the dialog returns no collaborator, so the row never shows a name without a key.
    m_listZone->SetItemText(row, COL_COLLABORATORE, collaboratore > 0 ? dlg.GetCollaboratore() : QString());
    m_listZone->SetItemData(row, COL_COLLABORATORE, DWORD(collaboratore));
    ScriviDataZona(row, dlg.GetData());
    m_bModificato = true;
}

void CDlgCampagna::OnListDblClick(CDorvoListCtrl* list, int row, int column) {
    // A double click edits the zone except in view mode, where it must not open the dialog.
    if (list == m_listZone && GetOperation() != eOperationView)
        OnCampModificaZona();
}

void CDlgCampagna::OnListRDblClick(CDorvoListCtrl* list, int row, int column) {
    OnListDblClick(list, row, column);
}

// Collects the numbers in use, leaving out the itinerary being edited so that its own number does
// not count as taken. With a null pointer none is left out.
QList<long> CDlgCampagna::NumeriItinerari(const QTreeWidgetItem* escluso) const {
    QList<long> numeri;
    for (int i = 0; i < m_albero->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* root = m_albero->topLevelItem(i);
        if (root != escluso)
            numeri << long(root->data(0, eRuoloDato).toLongLong());
    }
    return numeri;
}

// Serves both the new itinerary, with a null root, and the change of an existing one. The dialog
// works on copies, so Cancel leaves the tree as it was.
void CDlgCampagna::ApriItinerario(QTreeWidgetItem* root) {
    CDlgItinerario dlg(this, GetDatabase());
    dlg.SetOperation(root ? eOperationModify : eOperationInsert);
    GetArrayZoneDisponibili(dlg.m_zoneDisponibili);
    dlg.m_numeriOccupati = NumeriItinerari(root);
    if (root) {
        const SItinerario it = GetInfoItinerario(root);
        dlg.m_numero = it.numero;
        dlg.m_dataPartenza = it.data;
        dlg.m_oraPartenza = it.ora;
        dlg.m_idCaposquadra = it.idCaposquadra;
        dlg.m_recapitoCaposquadra = it.recapito;
        dlg.m_idViaPartenza = it.idVia;
        dlg.m_stato = it.stato;
        dlg.m_zoneAssegnate = it.zone;
    } else {
        // The highest number plus one: after a delete the count plus one may be taken.
        long massimo = 0;
        // With 1, 2 and 4 left after 3 was deleted, the count plus one would be 4 again, while
        // this gives 5. With no itineraries the first number is 1.
        for (long numero : dlg.m_numeriOccupati)
            massimo = std::max(massimo, numero);
        dlg.m_numero = massimo + 1;
    }
    if (dlg.DoModal() != IDOK)
        return;
    SItinerario it;
    it.numero = dlg.m_numero;
    it.data = dlg.m_dataPartenza;
    it.ora = dlg.m_oraPartenza;
    it.idCaposquadra = dlg.m_idCaposquadra;
    it.caposquadra = dlg.m_caposquadra;
    it.recapito = dlg.m_recapitoCaposquadra;
    it.idVia = dlg.m_idViaPartenza;
    it.via = dlg.m_viaPartenza;
    it.stato = dlg.m_stato;
    it.zone = dlg.m_zoneAssegnate;
    // The tree has to be updated before VerificaZone runs, because the marks are counted from it.
    // On this path a name the dialog leaves blank is looked up from its key.
    UpdateInfoItinerario(root, it);
    VerificaZone();
    m_bModificato = true;
}

void CDlgCampagna::OnCampItinerarioNuovo() {
    if (!m_btnItinerarioNuovo->isEnabled())
        return;
    ApriItinerario(nullptr);
}

QTreeWidgetItem* CDlgCampagna::ItinerarioScelto() {
    QTreeWidgetItem* item = m_albero->currentItem();
    // In Qt the current item may exist without being selected, so both are checked before acting
    // on it. In each failing case the user is told here, and the callers only have to stop on
    // null.
    if (!item || !item->isSelected()) {
        AfxMessageBox(QStringLiteral("Selezionare prima un elemento dall'albero degli itinerari"),
                      MB_ICONEXCLAMATION);
        return nullptr;
    }
    QTreeWidgetItem* root = GetItinerarioItem(item);
    if (!root)
        AfxMessageBox(QStringLiteral("Elemento dell'albero non riconosciuto"), MB_ICONEXCLAMATION);
    return root;
}

void CDlgCampagna::OnCampItinerarioModifica() {
    if (!m_btnItinerarioModifica->isEnabled())
        return;
    if (QTreeWidgetItem* root = ItinerarioScelto())
        ApriItinerario(root);
}

void CDlgCampagna::OnCampItinerarioElimina() {
    if (!m_btnItinerarioElimina->isEnabled())
        return;
    QTreeWidgetItem* root = ItinerarioScelto();
    if (!root)
        return;
    // The selection may be on a note or a zone, so the whole itinerary is selected first to show
    // what the question is about.
    m_albero->setCurrentItem(root);
    if (AfxMessageBox(QStringLiteral("Eliminare l'itinerario selezionato?"),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    // Deleting a tree item also takes it out of the tree and deletes its children; the zones are
    // then counted again without it.
    delete root;
    VerificaZone();
    m_bModificato = true;
}

bool CDlgCampagna::ControllaCampi() {
    if (m_strDescrizione.isEmpty()) {
        AfxMessageBox(QStringLiteral("Inserire la descrizione della campagna"), MB_ICONINFORMATION);
        m_editDescrizione->setFocus();
        return false;
    }
    if (m_strDescSoggetto.isEmpty()) {
        AfxMessageBox(QStringLiteral("Inserire il soggetto della campagna"), MB_ICONINFORMATION);
        // The focus goes to the button because the subject's text field does not accept it.
        m_btnSelezSoggetto->setFocus();
        return false;
    }
    return true;
}

// Gathers the whole campaign from the members, the list and the tree into one domain object, and
// writes nothing itself.
CDomainCampagna CDlgCampagna::Campagna() const {
    CDomainCampagna campagna(GetDatabase());
    campagna.Set_ID(m_lId);
    campagna.Set_DESCRIZIONE(m_strDescrizione);
    campagna.Set_ID_SOGGETTO(m_lIdSoggetto);
    campagna.Set_INFO1(m_strInfo1);
    campagna.Set_DATA_INIZIO(m_dataInizio);
    campagna.Set_DATA_FINE(m_dataFine);
    QList<CDomainCampagna::SZona> zone;
    for (int row = 0; row < m_listZone->GetItemCount(); ++row) {
        const long idZona = Dato(m_listZone->GetItemData(row, COL_ZONA));
        // A zone missing from m_dateZone gets Nessuna(), so no date is passed on explicitly.
        zone.append({idZona, Dato(m_listZone->GetItemData(row, COL_COLLABORATORE)),
                     m_dateZone.value(idZona, CDomainCampagna::Nessuna())});
    }
    campagna.Set_ZONE(zone);
    QList<CDomainCampagna::SItinerario> itinerari;
    for (int i = 0; i < m_albero->topLevelItemCount(); ++i) {
        const SItinerario it = GetInfoItinerario(m_albero->topLevelItem(i));
        // The values follow the order of the structure's fields. The names of the foreman and the
        // streets are left out, as only their keys are handed over; the zones are added below.
        CDomainCampagna::SItinerario scritto{it.numero,   it.data,  it.ora,   it.idCaposquadra,
                                             it.recapito, it.idVia, it.stato, {}};
        for (const CZonaItinerarioAssegnata& z : it.zone)
            scritto.zone.append({z.m_lPosizione, z.m_lIdZona, z.m_lIdVia, z.m_bCompletata, z.m_strNote});
        itinerari.append(scritto);
    }
    campagna.Set_ITINERARI(itinerari);
    return campagna;
}

// Checks the fields, gathers the campaign and stores it as new or as a change. When the check, the
// store or the database fails, the user is told, false is returned, and m_lId and m_bModificato
// stay as they were, so the changes still count as unsaved.
bool CDlgCampagna::Salva(bool nuovo) {
    if (!ControllaCampi())
        return false;
    CWaitCursor wait;
    CDomainCampagna campagna = Campagna();
    try {
        if (!(nuovo ? campagna.DB_AddNew() : campagna.DB_Edit())) {
            AfxMessageBox(
                QStringLiteral("La campagna non è più presente nell'archivio: le modifiche non sono "
                               "state salvate."),
                MB_ICONEXCLAMATION);
            return false;
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    // Takes the key back from the stored object, since a new campaign may have received it only
    // while being stored.
    m_lId = campagna.Get_ID();
    m_bModificato = false;
    return true;
}

bool CDlgCampagna::OnEventNew() {
    return Salva(true);
}

bool CDlgCampagna::OnEventUpdate() {
    return Salva(false);
}
