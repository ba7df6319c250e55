/*
 * Edits one itinerary of a campaign: number, departure, state, team leader and the ordered list of
 * its zones. The load copies m_zoneDisponibili and m_zoneAssegnate into two lists, and from then
 * on the rows hold the working state: the zone's and the street's ids as cell data, completion as
 * the image, the position as the row order. The handlers change rows and fields only. On OK,
 * OnEventNew checks the number and rebuilds m_zoneAssegnate from the rows. The database is queried
 * here for collaborators, contacts and street descriptions; the itinerary itself is not stored by
 * this code.
 */
#include "advertising/campaigns/CDlgItinerario.h"

#include "advertising/campaigns/CampagneUi.h"
#include "advertising/zones/CDlgListaVie.h"
#include "controls/CDateTimeCtrlVuoto.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CExtComboBox.h"
#include "framework/application/CIconTable.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/people/CDlgListaCollaboratori.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CAcceleratorTable.h"
#include "platform/widgets/CDataExchange.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgItinerario, CDorvoFormDialog)

using CampagneUi::ConId;
using CampagneUi::Dato;
using CampagneUi::Piccolo;

namespace {

// Auto-default is turned off because an auto-default button in a Qt dialog can take the Enter key,
// which would move or change zones instead of confirming.
QPushButton* Icona(QWidget* parent, int id, const QIcon& icon, const QString& tip, const QString& text = {}) {
    auto* button = ConId(new QPushButton(icon, text, parent), id);
    button->setAutoDefault(false);
    button->setIconSize(QSize(16, 16));
    button->setToolTip(tip);
    return button;
}

} // namespace

CDlgItinerario::CDlgItinerario(QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(IDD, parent, database) {
    setWindowTitle(QStringLiteral("itinerario"));
    // Both start explicitly null, so an itinerary without a departure does not appear to have a
    // day or an hour.
    m_dataPartenza.SetStatus(COleDateTime::null);
    m_oraPartenza.SetStatus(COleDateTime::null);
    // The table is shared by id and registered once, whichever instance comes first. F2 and F6
    // carry the ids of two buttons, and OnCommand turns them into clicks.
    if (!CAcceleratorTable::Contains(IDR_ACCELERATORI))
        CAcceleratorTable::Register(IDR_ACCELERATORI,
                                    {{QKeySequence(Qt::Key_F2), UINT(IDC_ITI_ASSEGNA_VIA)},
                                     {QKeySequence(Qt::Key_F6), UINT(IDC_ITI_ELIMINA_VIA)}});
    m_editNumero = ConId(new QLineEdit(this), IDC_ITI_NUMERO);
    m_editNumero->setAlignment(Qt::AlignRight);
    // Keeps out anything but digits while typing. An empty field and numbers such as 0 still pass
    // here; DoDataExchange checks the range.
    m_editNumero->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_editNumero));
    m_pickerData = ConId(new CDateTimeCtrlVuoto(this), IDC_ITI_DATA);
    m_pickerData->SetFormat(QStringLiteral("dd/MM/yyyy"));
    m_pickerOra = ConId(new CDateTimeCtrlVuoto(this), IDC_ITI_ORA);
    m_comboStato = ConId(new CExtComboBox(this), IDC_ITI_STATO);
    // The order of the entries matters: m_stato is the index of the chosen one, exchanged by
    // DDX_CBIndex and compared with eCompletato in OnStatoCambiato.
    m_comboStato->AddString(QStringLiteral("NON COMPLETATO"));
    m_comboStato->AddString(QStringLiteral("COMPLETATO"));
    m_comboCaposquadra = ConId(new CExtComboBox(this), IDC_ITI_CAPOSQUADRA);
    m_btnSelezCaposquadra = Piccolo(this, IDC_ITI_SELEZ_CAPOSQUADRA, QStringLiteral("..."));
    m_editVia = ConId(new QLineEdit(this), IDC_ITI_VIA);
    m_editVia->setReadOnly(true);
    m_btnSelezVia = Piccolo(this, IDC_ITI_SELEZ_VIA, QStringLiteral("..."));
    m_btnDeselezVia = Piccolo(this, IDC_ITI_DESELEZ_VIA, QStringLiteral("X"));
    m_editRecapito = ConId(new QLineEdit(this), IDC_ITI_RECAPITO);
    m_listDisponibili = ConId(new CDorvoListCtrl(this), IDC_ITI_DISPONIBILI);
    m_listDisponibili->SetOwner(this);
    m_btnAggiungi = Piccolo(this, IDC_ITI_AGGIUNGI, QStringLiteral("->"));
    m_btnRimuovi = Piccolo(this, IDC_ITI_RIMUOVI, QStringLiteral("<-"));
    // In edit mode, editable, rows neither added nor deleted by the list, no editable header.
    m_listAssegnate = ConId(new CDorvoListEditableCtrl(false, false, false, true, false, true, true, this),
                            IDC_ITI_ASSEGNATE);
    m_listAssegnate->SetOwner(this);
    m_btnAssegnaVia = Icona(this, IDC_ITI_ASSEGNA_VIA, CIconTable::GetIcon(11366),
                            QStringLiteral("Associa una via di partenza alla zona selezionata [F2]"),
                            QStringLiteral("Assegna via [F2]"));
    m_btnEliminaVia = Icona(this, IDC_ITI_ELIMINA_VIA, CIconTable::GetIcon(11360),
                            QStringLiteral("Disassocia la via di partenza alla zona selezionata [F6]"),
                            QStringLiteral("Elimina via [F6]"));
    // The strip holds 16-pixel images side by side. The copy from x = 16 takes the second one,
    // index 1, which marks a completed zone in the lists; the copy from x = 0 below takes index 0.
    // Buttons and rows thus show the same pictures.
    m_btnCompletate =
        Icona(this, IDC_ITI_COMPLETATE, QIcon(CampagneUi::StrisciaCompletata().copy(16, 0, 16, 16)),
              QStringLiteral("Imposta le zone selezionate come completate"));
    m_btnNonCompletate =
        Icona(this, IDC_ITI_NON_COMPLETATE, QIcon(CampagneUi::StrisciaCompletata().copy(0, 0, 16, 16)),
              QStringLiteral("Imposta le zone selezionate come NON completate"));
    // The position in this array is the number passed to OnSposta: 0 first, 1 up, 2 down, 3 last.
    // Reordering the entries means changing the switch there too.
    const struct {
        int id;
        QStyle::StandardPixmap icon;
        const char* tip;
    } spostamenti[] = {
        {IDC_ITI_PRIMA, QStyle::SP_MediaSkipBackward, "Sposta la riga selezionata nella prima posizione"},
        {IDC_ITI_SU, QStyle::SP_ArrowUp, "Sposta la riga selezionata sopra"},
        {IDC_ITI_GIU, QStyle::SP_ArrowDown, "Sposta la riga selezionata sotto"},
        {IDC_ITI_ULTIMA, QStyle::SP_MediaSkipForward, "Sposta la riga selezionata nell'ultima posizione"},
    };
    for (int i = 0; i < 4; ++i)
        m_btnSposta[i] = Icona(this, spostamenti[i].id, style()->standardIcon(spostamenti[i].icon),
                               QString::fromUtf8(spostamenti[i].tip));

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Numero"), this), 0, 0);
    grid->addWidget(m_editNumero, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Data di partenza"), this), 0, 2);
    grid->addWidget(m_pickerData, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Ora di partenza"), this), 0, 4);
    grid->addWidget(m_pickerOra, 0, 5);
    grid->addWidget(new QLabel(QStringLiteral("Stato"), this), 1, 0);
    grid->addWidget(m_comboStato, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Caposquadra"), this), 1, 2);
    auto* caposquadra = new QHBoxLayout;
    caposquadra->addWidget(m_comboCaposquadra, 1);
    caposquadra->addWidget(m_btnSelezCaposquadra);
    grid->addLayout(caposquadra, 1, 3, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Via di partenza"), this), 2, 0);
    auto* via = new QHBoxLayout;
    via->addWidget(m_editVia, 1);
    via->addWidget(m_btnSelezVia);
    via->addWidget(m_btnDeselezVia);
    grid->addLayout(via, 2, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Recapito caposquadra"), this), 2, 4);
    grid->addWidget(m_editRecapito, 2, 5);
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);

    auto* zone = new QHBoxLayout;
    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(new QLabel(QStringLiteral("Zone disponibili"), this));
    sinistra->addWidget(m_listDisponibili, 1);
    zone->addLayout(sinistra, 1);
    auto* frecce = new QVBoxLayout;
    frecce->addStretch();
    frecce->addWidget(m_btnAggiungi);
    frecce->addWidget(m_btnRimuovi);
    frecce->addStretch();
    zone->addLayout(frecce);
    auto* destra = new QVBoxLayout;
    destra->addWidget(new QLabel(QStringLiteral("Zone assegnate"), this));
    destra->addWidget(m_listAssegnate, 1);
    auto* comandi = new QHBoxLayout;
    comandi->addWidget(m_btnAssegnaVia);
    comandi->addWidget(m_btnEliminaVia);
    comandi->addWidget(m_btnCompletate);
    comandi->addWidget(m_btnNonCompletate);
    comandi->addStretch();
    for (QPushButton* b : m_btnSposta)
        comandi->addWidget(b);
    destra->addLayout(comandi);
    zone->addLayout(destra, 2);
    m_listDisponibili->setMinimumHeight(150);
    m_listAssegnate->setMinimumHeight(150);
    layout->addLayout(zone, 1);
    layout->addLayout(CDorvoListWindowSupport::NewOkCancelRow(this));
    resize(900, 520);

    auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    connect(m_btnAggiungi, &QPushButton::clicked, this, guard([this] { OnAggiungiZone(); }));
    connect(m_btnRimuovi, &QPushButton::clicked, this, guard([this] { OnRimuoviZone(); }));
    connect(m_btnSelezVia, &QPushButton::clicked, this, guard([this] { OnSelezVia(); }));
    connect(m_btnDeselezVia, &QPushButton::clicked, this, guard([this] { OnDeselezVia(); }));
    connect(m_btnAssegnaVia, &QPushButton::clicked, this, guard([this] { OnAssegnaViaZona(); }));
    connect(m_btnEliminaVia, &QPushButton::clicked, this, guard([this] { OnEliminaViaZona(); }));
    connect(m_btnCompletate, &QPushButton::clicked, this, guard([this] { OnCompletate(true); }));
    connect(m_btnNonCompletate, &QPushButton::clicked, this, guard([this] { OnCompletate(false); }));
    for (int i = 0; i < 4; ++i)
        connect(m_btnSposta[i], &QPushButton::clicked, this, guard([this, i] { OnSposta(i); }));
    // QComboBox emits activated when the user chooses an entry, not when code sets the index.
    // Loading the dialog therefore neither overwrites the completion of the zones nor replaces the
    // leader's contact.
    connect(m_comboStato, &QComboBox::activated, this, guard([this] { OnStatoCambiato(); }));
    connect(m_comboCaposquadra, &QComboBox::activated, this, guard([this] { OnCaposquadraCambiato(); }));
    connect(m_btnSelezCaposquadra, &QPushButton::clicked, this, guard([this] { OnSelezCaposquadra(); }));
}

CDlgItinerario::~CDlgItinerario() = default;

// Moves the fields to and from the members. The number is handled by hand to enforce its range: an
// empty text fails the conversion, 0 and 100000 fall outside the limits, and 00042 is accepted as
// 42. PrepareEditCtrl comes before the check so that a failure is tied to the number's field.
void CDlgItinerario::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_DateTimeCtrl(pDX, m_pickerData, m_dataPartenza);
    DDX_DateTimeCtrl(pDX, m_pickerOra, m_oraPartenza);
    DDX_Text(pDX, m_editRecapito, m_recapitoCaposquadra);
    DDX_Text(pDX, m_editVia, m_viaPartenza);
    if (pDX->m_bSaveAndValidate) {
        pDX->PrepareEditCtrl(m_editNumero);
        bool numero = false;
        const long valore = m_editNumero->text().trimmed().toLong(&numero);
        if (!numero || valore < 1 || valore > 99999)
            pDX->Fail(QStringLiteral("Inserire un numero intero compreso tra 1 e 99999."));
        m_numero = valore;
    } else {
        m_editNumero->setText(QString::number(m_numero));
    }
    DDX_CBIndex(pDX, m_comboStato, m_stato);
}

// Turns the F2 and F6 commands into clicks on their buttons, so they run through the same guarded
// handlers as the mouse. A disabled button is not clicked, but the command still counts as handled
// and is not passed to the base class.
BOOL CDlgItinerario::OnCommand(UINT nID) {
    QPushButton* button = nID == IDC_ITI_ASSEGNA_VIA   ? m_btnAssegnaVia
                          : nID == IDC_ITI_ELIMINA_VIA ? m_btnEliminaVia
                                                       : nullptr;
    if (button) {
        if (button->isEnabled())
            button->click();
        return TRUE;
    }
    return CDorvoFormDialog::OnCommand(nID);
}

// Prepares what OnEventLoad relies on: the images, the columns its rows write into and the leader
// combo in which it selects. In both lists the first strip gives the completion image and the
// second the state image.
bool CDlgItinerario::OnEventPreLoad() {
    LoadAcceleratorsA(IDR_ACCELERATORI);
    using I = CDorvoListColumnInfo;
    m_listDisponibili->SetImageList(CampagneUi::StrisciaCompletata(), 16, CampagneUi::StrisciaUso(), 16);
    m_listAssegnate->SetImageList(CampagneUi::StrisciaCompletata(), 16, CampagneUi::StrisciaUso(), 16);
    CDorvoListWindowSupport::InsertColumn(*m_listDisponibili, 0, QStringLiteral("Zona"), 195, LVCFMT_LEFT,
                                          I::eText);
    // The count column has width 0, so the user does not see it. It holds the number of
    // itineraries using the zone, which OnAggiungiZone and OnRimuoviZone keep up to date.
    CDorvoListWindowSupport::InsertColumn(*m_listDisponibili, 1, QStringLiteral("Conteggio"), 0, LVCFMT_LEFT,
                                          I::eText);
    CDorvoListWindowSupport::InsertColumn(*m_listAssegnate, COL_ZONA, QStringLiteral("Zona"), 175,
                                          LVCFMT_LEFT, I::eText, I::eEditNone);
    CDorvoListWindowSupport::InsertColumn(*m_listAssegnate, COL_VIA, QStringLiteral("Via"), 175, LVCFMT_LEFT,
                                          I::eText, I::eEditNone);
    // The note is the one column of the assigned zones that is edited in place; zone and street
    // change through the buttons.
    CDorvoListWindowSupport::InsertColumn(*m_listAssegnate, COL_NOTE, QStringLiteral("Note"), 175,
                                          LVCFMT_LEFT, I::eText, I::eEditText);
    CaricaCaposquadra();
    m_pickerOra->SetFormat(QStringLiteral("HH:mm"));
    return true;
}

// Fills the leader combo without selecting the current leader; callers do that afterwards with
// SelezionaDato. A database error is shown and not passed on.
void CDlgItinerario::CaricaCaposquadra() {
    try {
        CampagneUi::CaricaCollaboratori(GetDatabase(), m_comboCaposquadra,
                                        QStringLiteral("*** Nessun caposquadra ***"));
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
}

// Copies the combo's current entry into the leader's id and name. With no selection the id is -1,
// and without a positive id the name is left empty, so the text of the "Nessun caposquadra" entry
// does not become a name.
void CDlgItinerario::LeggiCaposquadra() {
    const int item = m_comboCaposquadra->GetCurSel();
    m_idCaposquadra = item >= 0 ? Dato(m_comboCaposquadra->GetItemData(item)) : -1;
    m_caposquadra.clear();
    if (m_idCaposquadra > 0)
        m_comboCaposquadra->GetLBText(item, m_caposquadra);
}

bool CDlgItinerario::OnEventLoad() {
    CampagneUi::SelezionaDato(m_comboCaposquadra, m_idCaposquadra);
    const int item = m_comboCaposquadra->GetCurSel();
    // The name is replaced only when the leader was found beyond entry 0. If he is missing from
    // the combo, the name already in the member stays.
    if (m_idCaposquadra > 0 && item > 0)
        m_comboCaposquadra->GetLBText(item, m_caposquadra);
    // The description is derived from the id and read afresh, so an old text cannot stay next to
    // another id. If the query fails the field is empty, but the id is kept.
    m_viaPartenza.clear();
    if (m_idViaPartenza > 0) {
        try {
            m_viaPartenza = CampagneUi::DescrizioneVia(GetDatabase(), m_idViaPartenza);
        } catch (const CDBException& e) {
            AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
        }
    }
    m_listDisponibili->DeleteAllItems();
    // The count is written as text and also as data; the handlers calculate with the data. The
    // state image is 1 for a zone in use by at least one itinerary and 0 for a free one.
    for (const CZonaItinerario& z : m_zoneDisponibili) {
        const int row = m_listDisponibili->InsertItem(m_listDisponibili->GetItemCount(), z.m_strDescrizione,
                                                      z.m_bCompletata ? 1 : 0);
        m_listDisponibili->SetItemData(row, 0, DWORD(z.m_lIdZona));
        m_listDisponibili->SetItemText(row, 1, QString::number(z.m_lConteggioItinerari));
        m_listDisponibili->SetItemData(row, 1, DWORD(z.m_lConteggioItinerari));
        m_listDisponibili->SetItemStateImage(row, 0, z.m_lConteggioItinerari > 0 ? 1 : 0);
    }
    m_listAssegnate->DeleteAllItems();
    // The rows follow the order of m_zoneAssegnate, which matters because OnEventNew numbers the
    // positions from the row order.
    for (const CZonaItinerarioAssegnata& z : m_zoneAssegnate) {
        const int row = m_listAssegnate->InsertItem(m_listAssegnate->GetItemCount(), z.m_strDescrizione,
                                                    z.m_bCompletata ? 1 : 0);
        m_listAssegnate->SetItemData(row, COL_ZONA, DWORD(z.m_lIdZona));
        m_listAssegnate->SetItemText(row, COL_VIA, z.m_strVia);
        m_listAssegnate->SetItemData(row, COL_VIA, DWORD(z.m_lIdVia));
        m_listAssegnate->SetItemText(row, COL_NOTE, z.m_strNote);
    }
    return true;
}

// Finds the row of a zone by the id in the data of column 0, or returns -1. It is used on both
// lists, so COL_ZONA of the assigned list must remain column 0.
int CDlgItinerario::CercaZona(CDorvoListCtrl& list, long idZona) const {
    for (int row = 0; row < list.GetItemCount(); ++row)
        if (Dato(list.GetItemData(row, 0)) == idZona)
            return row;
    return -1;
}

void CDlgItinerario::OnAggiungiZone() {
    // A double click on the available zones also leads here, so the button's state is checked
    // again: with the button disabled neither way may add a zone.
    if (!m_btnAggiungi->isEnabled())
        return;
    if (m_listDisponibili->GetSelectedCount() == 0) {
        AfxMessageBox(QStringLiteral("Selezionare almeno un elemento dalla lista\ndelle zone disponibili"),
                      MB_ICONEXCLAMATION);
        return;
    }
    // Adding leaves the rows and the selection of the available list unchanged, so the search can
    // go on from the current row.
    for (int row = m_listDisponibili->GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = m_listDisponibili->GetNextItem(row, LVNI_SELECTED)) {
        const long idZona = Dato(m_listDisponibili->GetItemData(row, 0));
        // A zone appears at most once in the itinerary. Skipping it here also keeps its count from
        // rising twice.
        if (CercaZona(*m_listAssegnate, idZona) >= 0)
            continue;
        const int nuova = m_listAssegnate->InsertItem(m_listAssegnate->GetItemCount(),
                                                      m_listDisponibili->GetItemText(row, 0),
                                                      m_listDisponibili->GetItemImage(row, 0));
        m_listAssegnate->SetItemData(nuova, COL_ZONA, DWORD(idZona));
        // A new zone has no street yet, and -1 says so; OnEventNew reads this value back as the
        // street's id.
        m_listAssegnate->SetItemData(nuova, COL_VIA, DWORD(-1));
        // The count includes this itinerary at once, before OK: a zone used by 2 itineraries shows
        // 3, and a free one goes from 0 to 1 and gets the in-use image.
        const long conteggio = Dato(m_listDisponibili->GetItemData(row, 1)) + 1;
        m_listDisponibili->SetItemText(row, 1, QString::number(conteggio));
        m_listDisponibili->SetItemData(row, 1, DWORD(conteggio));
        m_listDisponibili->SetItemStateImage(row, 0, 1);
    }
}

void CDlgItinerario::OnRimuoviZone() {
    if (!m_btnRimuovi->isEnabled())
        return;
    if (m_listAssegnate->GetSelectedCount() == 0) {
        AfxMessageBox(QStringLiteral("Selezionare almeno un elemento dalla lista\ndelle zone assegnate"),
                      MB_ICONEXCLAMATION);
        return;
    }
    // The search starts from the top each time because deleting a row moves up those below it.
    // With rows 2 and 3 selected, deleting 2 makes the old 3 the new 2, and a search continuing
    // after 2 would miss it.
    for (int row = m_listAssegnate->GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = m_listAssegnate->GetNextItem(-1, LVNI_SELECTED)) {
        const int disponibile =
            CercaZona(*m_listDisponibili, Dato(m_listAssegnate->GetItemData(row, COL_ZONA)));
        // An assigned zone need not be among the available ones; in that case there is no count to
        // correct and the row is just deleted.
        if (disponibile >= 0) {
            // Undoes the increase made by OnAggiungiZone, never going below 0. When the count
            // drops from 1 to 0 the zone shows as free again.
            const long conteggio = std::max(0L, Dato(m_listDisponibili->GetItemData(disponibile, 1)) - 1);
            m_listDisponibili->SetItemText(disponibile, 1, QString::number(conteggio));
            m_listDisponibili->SetItemData(disponibile, 1, DWORD(conteggio));
            m_listDisponibili->SetItemStateImage(disponibile, 0, conteggio > 0 ? 1 : 0);
        }
        m_listAssegnate->DeleteItem(row);
    }
}

// Lets the user choose a street from those listed for the zone and returns its id and description.
// False means cancelled or no valid id, with the outputs untouched. Reading the description can
// throw a CDBException, which is not caught here; callers pass local variables and copy them only
// after true, so a failure does not leave half a change in the dialog.
bool CDlgItinerario::ScegliVia(long idZona, long* idVia, QString* descrizione) {
    CDlgListaVie dlg(this, GetDatabase());
    dlg.SetOperation(eOperationSelect);
    dlg.SetIdZona(idZona);
    if (dlg.DoModal() != IDOK || dlg.GetId() <= 0)
        return false;
    *idVia = dlg.GetId();
    *descrizione = CampagneUi::DescrizioneVia(GetDatabase(), *idVia);
    return true;
}

// Chooses the departure street of the whole itinerary. The street list is opened for the zone in
// row 0, the first position, which is why at least one zone has to be assigned before.
void CDlgItinerario::OnSelezVia() {
    if (!m_btnSelezVia->isEnabled())
        return;
    if (m_listAssegnate->GetItemCount() == 0) {
        AfxMessageBox(QStringLiteral("ATTENZIONE\n\nAssegnare prima almeno una zona all'itinerario"),
                      MB_ICONEXCLAMATION);
        return;
    }
    long id = -1;
    QString descrizione;
    if (!ScegliVia(Dato(m_listAssegnate->GetItemData(0, COL_ZONA)), &id, &descrizione))
        return;
    // Id, text member and field change together: the id identifies the street, and DoDataExchange
    // moves the text between the member and the field.
    m_idViaPartenza = id;
    m_viaPartenza = descrizione;
    m_editVia->setText(m_viaPartenza);
}

void CDlgItinerario::OnDeselezVia() {
    if (!m_btnDeselezVia->isEnabled())
        return;
    // The id goes back to -1 with the text, otherwise the itinerary would keep a street that the
    // field no longer shows.
    m_idViaPartenza = -1;
    m_viaPartenza.clear();
    m_editVia->clear();
}

// Returns the first selected assigned zone, or shows the given message and returns -1. Callers
// need only stop on a negative row.
int CDlgItinerario::PrimaAssegnata(const QString& messaggio) {
    const int row = m_listAssegnate->GetNextItem(-1, LVNI_SELECTED);
    if (row < 0)
        AfxMessageBox(messaggio, MB_ICONEXCLAMATION);
    return row;
}

// Gives a street to the first selected zone, choosing among those listed for that same zone. It is
// reached from the button, from F2 and from a double click on the street column, hence the check
// on the button's state.
void CDlgItinerario::OnAssegnaViaZona() {
    if (!m_btnAssegnaVia->isEnabled())
        return;
    const int row =
        PrimaAssegnata(QStringLiteral("ATTENZIONE\n\nSelezionare la zona per l'assegnazione della via"));
    if (row < 0)
        return;
    long id = -1;
    QString descrizione;
    if (!ScegliVia(Dato(m_listAssegnate->GetItemData(row, COL_ZONA)), &id, &descrizione))
        return;
    // Text and data have to change together, because OnEventNew reads the description from one and
    // the id from the other.
    m_listAssegnate->SetItemText(row, COL_VIA, descrizione);
    m_listAssegnate->SetItemData(row, COL_VIA, DWORD(id));
}

void CDlgItinerario::OnEliminaViaZona() {
    if (!m_btnEliminaVia->isEnabled())
        return;
    const int row =
        PrimaAssegnata(QStringLiteral("ATTENZIONE\n\nSelezionare la zona per l'assegnazione della via"));
    if (row < 0)
        return;
    // Clears the street of the first selected zone. The -1 matches what OnAggiungiZone writes for
    // a zone without a street.
    m_listAssegnate->SetItemText(row, COL_VIA, QString());
    m_listAssegnate->SetItemData(row, COL_VIA, DWORD(-1));
}

// Marks the selected zones as completed or not. The image in the zone's cell is the record of this
// state, not just decoration: OnEventNew reads it back. The state of the itinerary in the combo is
// not changed.
void CDlgItinerario::OnCompletate(bool completate) {
    if (!(completate ? m_btnCompletate : m_btnNonCompletate)->isEnabled())
        return;
    if (m_listAssegnate->GetSelectedCount() == 0) {
        AfxMessageBox(QStringLiteral("ATTENZIONE\n\nSelezionare prima una zona tra quelle assegnate"),
                      MB_ICONEXCLAMATION);
        return;
    }
    for (int row = m_listAssegnate->GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = m_listAssegnate->GetNextItem(row, LVNI_SELECTED))
        m_listAssegnate->SetItemImage(row, COL_ZONA, completate ? 1 : 0);
}

// Applies the itinerary's state to all assigned zones, in both directions: choosing "NON
// COMPLETATO" also clears zones marked one by one with OnCompletate. A missing selection, -1, is
// taken as index 0.
void CDlgItinerario::OnStatoCambiato() {
    m_stato = std::max(0, m_comboStato->GetCurSel());
    for (int row = 0; row < m_listAssegnate->GetItemCount(); ++row)
        m_listAssegnate->SetItemImage(row, COL_ZONA, m_stato == eCompletato ? 1 : 0);
}

// Moves the first selected zone within the list; the resulting order becomes the position stored
// by OnEventNew. The argument indexes the button array before the switch, so it must lie between 0
// and 3.
void CDlgItinerario::OnSposta(int dove) {
    if (!m_btnSposta[dove]->isEnabled())
        return;
    const int row = m_listAssegnate->GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) {
        AfxMessageBox(QStringLiteral("Selezionare prima un elemento dalla lista"), MB_ICONEXCLAMATION);
        return;
    }
    switch (dove) {
    case 0:
        m_listAssegnate->MoveItemFirst(row);
        break;
    case 1:
        m_listAssegnate->MoveItemUp(row);
        break;
    case 2:
        m_listAssegnate->MoveItemDown(row);
        break;
    default:
        m_listAssegnate->MoveItemLast(row);
        break;
    }
}

// When the leader changes, the contact is replaced by the one on record for him, including any
// text typed by hand. With no leader, or if the query fails, the contact is left empty.
void CDlgItinerario::OnCaposquadraCambiato() {
    LeggiCaposquadra();
    m_recapitoCaposquadra.clear();
    if (m_idCaposquadra > 0) {
        try {
            m_recapitoCaposquadra = CampagneUi::RecapitoCollaboratore(GetDatabase(), m_idCaposquadra);
        } catch (const CDBException& e) {
            AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
        }
    }
    m_editRecapito->setText(m_recapitoCaposquadra);
}

void CDlgItinerario::OnSelezCaposquadra() {
    if (!m_btnSelezCaposquadra->isEnabled())
        return;
    CDlgListaCollaboratori dlg(this, GetDatabase());
    dlg.SetOperation(eOperationSelect);
    // Cancel keeps the current leader. The combo is refilled in either case, and that makes it
    // necessary to select him again by id before LeggiCaposquadra reads the entry back.
    if (dlg.DoModal() == IDOK)
        m_idCaposquadra = dlg.GetId();
    CaricaCaposquadra();
    CampagneUi::SelezionaDato(m_comboCaposquadra, m_idCaposquadra);
    LeggiCaposquadra();
}

// Accepts edits in the assigned zones, where the notes are the editable column. The text stays in
// the cell until OnEventNew collects it.
int CDlgItinerario::OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) {
    return list == m_listAssegnate ? 1 : 0;
}

void CDlgItinerario::OnListDblClick(CDorvoListCtrl* list, int row, int column) {
    // A double click outside the rows must not act on the zones that happen to be selected.
    if (row < 0)
        return;
    if (list == m_listDisponibili)
        OnAggiungiZone();
    else if (list == m_listAssegnate && column == COL_VIA)
        OnAssegnaViaZona();
}

// Checks the number and collects the result from the rows. It uses m_numero as left by
// DoDataExchange, so the fields must have been exchanged before. If the number is taken it returns
// false with m_zoneAssegnate unchanged, and puts the focus on the number with its text selected,
// ready to be retyped.
bool CDlgItinerario::OnEventNew() {
    if (m_numeriOccupati.contains(m_numero)) {
        AfxMessageBox(
            QStringLiteral("Il numero %1 è già di un altro itinerario della campagna.").arg(m_numero),
            MB_ICONINFORMATION);
        m_editNumero->setFocus();
        m_editNumero->selectAll();
        return false;
    }
    // The list is rebuilt from scratch, so that zones removed or moved in the dialog leave no
    // trace and a repeated call does not add them twice.
    m_zoneAssegnate.clear();
    for (int row = 0; row < m_listAssegnate->GetItemCount(); ++row) {
        CZonaItinerarioAssegnata z;
        z.m_lIdZona = Dato(m_listAssegnate->GetItemData(row, COL_ZONA));
        z.m_strDescrizione = m_listAssegnate->GetItemText(row, COL_ZONA);
        z.m_lIdVia = Dato(m_listAssegnate->GetItemData(row, COL_VIA));
        z.m_strVia = m_listAssegnate->GetItemText(row, COL_VIA);
        z.m_strNote = m_listAssegnate->GetItemText(row, COL_NOTE);
        // Completion is read from the image set by OnEventLoad, OnAggiungiZone, OnCompletate and
        // OnStatoCambiato, where 1 stands for completed.
        z.m_bCompletata = m_listAssegnate->GetItemImage(row, COL_ZONA) == 1;
        // Positions start from 1: the zone in row 0 gets 1, the one in row 4 gets 5. They have no
        // gaps, whatever was removed or moved.
        z.m_lPosizione = row + 1;
        // The count belongs to the available zones; the assigned rows do not carry it.
        z.m_lConteggioItinerari = 0;
        m_zoneAssegnate.append(z);
    }
    return true;
}

// A modified itinerary passes the same check as a new one. A number in m_numeriOccupati is refused
// even if it has not been changed, so that set must not include the number of the itinerary being
// edited.
bool CDlgItinerario::OnEventUpdate() {
    return OnEventNew();
}
