/*
 * Shows a restaurant room as a diagram of tables and walls, with a side panel for the selected
 * table and a menu of service actions on it. The model loads the room into the editor's entity
 * container and refreshes the table states, while a separate design helper handles editing of the
 * plan. Clicks set m_lTavolo, CaricaDatiTavolo fills the panel members from it, and the menu and
 * its commands work on those members, so the load must come before the menu. Two timers keep the
 * states current while the window is open.
 */
#include "restaurant/plan/CChildSala1.h"

#include "controls/CDorvoButtonListCtrl.h"
#include "data/core/CConfigReader.h"
#include "framework/application/CIconTable.h"
#include "framework/mdi/IDorvoMainFrameBroker.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/NonDisponibile.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "restaurant/CSalaSet.h"
#include "restaurant/diagram/CDiagramEditor.h"
#include "restaurant/diagram/CDiagramMuro.h"
#include "restaurant/diagram/CDiagramTavolo.h"
#include "restaurant/rooms/CDlgListaSala.h"
#include "restaurant/rooms/CDlgTavolo.h"
#include "restaurant/tickets/CDlgComandaTavoli.h"
#include "restaurant/tickets/CDlgOccupaTavolo.h"
#include "restaurant/tickets/CProcessAggiungiOrdine.h"
#include "restaurant/tickets/CProcessStornaOrdine.h"
#include "restaurant/tickets/CProcessVisualizzaComanda.h"
#include "warehouse/counter/CProcessInviaComanda.h"
#include "warehouse/counter/CProcessInviaComandoServerStampa.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRectF>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CChildSala1, CDorvoChildDialog)

const char* const CChildSala1::kTestoNonAggiornato = "Stato tavoli non aggiornato";

namespace room_plan {

constexpr int kIdSale = 12196;
constexpr int kIdScegliSala = 12194;
constexpr int kIdEditor = 12150;
constexpr int kIdProgetta = 12144;
constexpr int kIdAggiungi = 12176;
constexpr int kIdIcona = 12139;
constexpr int kIdComandaView = 12149;
const QString kTrattini = QStringLiteral("-------");

// The registry is created at its first use, so a window can be registered during static
// initialization whatever the order of the source files. RegistraFinestra writes it and
// ApriFinestra reads it.
QMap<int, CChildSala1::Finestra>& finestre() {
    static QMap<int, CChildSala1::Finestra> registro;
    return registro;
}

// The five state icons: a disc in the colour of each kind of state, 32 by 32.
QPixmap iconaStato(int indice) {
    static const QColor colori[] = {QColor(0, 170, 0), QColor(255, 128, 0), QColor(230, 200, 0),
                                    QColor(120, 120, 120), QColor(210, 0, 0)};
    // An index outside 0 to 4 gives a null pixmap; CaricaDatiTavolo sets the index to -1 when
    // there is no table to show, and the icon is then blank.
    if (indice < 0 || indice >= 5)
        return {};
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colori[indice]);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawEllipse(QRectF(3, 3, 26, 26));
    return p;
}

QLineEdit* campo(QWidget* parent, int id) {
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    CDialogItem::SetID(e, id);
    return e;
}

} // namespace room_plan

// Registering a command again replaces its earlier window, and an empty function removes the
// entry, after which ApriFinestra answers that the function is not available.
void CChildSala1::RegistraFinestra(int comando, Finestra finestra) {
    if (finestra)
        room_plan::finestre().insert(comando, std::move(finestra));
    else
        room_plan::finestre().remove(comando);
}

// The order of construction matters: the editor comes first, then the model built over the
// editor's entity container, then the design helper that takes the model, the editor and the two
// design buttons. The stored room is given to the model last. Loading the room's content and
// starting the timers are left to OnEventPreLoad and OnEventLoad.
CChildSala1::CChildSala1(QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(IDD, parent, database), m_timerAggiorna(new QTimer(this)),
      m_timerReimposta(new QTimer(this)) {
    setWindowTitle(QStringLiteral("Sala"));
    m_strTavolo = m_strStato = m_strCameriere = m_strStatoComanda = m_strComanda = room_plan::kTrattini;
    m_fontGrassetto = QFont(QStringLiteral("Verdana"), 10, 700);

    m_listSale = new CDorvoButtonListCtrl(this);
    CDialogItem::SetID(m_listSale, room_plan::kIdSale);
    m_listSale->SetItemSize(120, 35);
    m_listSale->SetOwner(this);
    m_listSale->setMinimumHeight(45);
    m_listSale->setMaximumHeight(90);
    m_btnScegliSala = new QPushButton(CIconTable::GetIcon(11404), QString(), this);
    CDialogItem::SetID(m_btnScegliSala, room_plan::kIdScegliSala);
    m_btnScegliSala->setIconSize(QSize(32, 32));
    m_btnScegliSala->setToolTip(QStringLiteral("Scegli sala"));
    m_editor = new CDiagramEditor(this);
    CDialogItem::SetID(m_editor, room_plan::kIdEditor);
    m_editor->setAccessibleName(QStringLiteral("Sala"));
    m_editor->setMinimumSize(320, 240);
    m_editor->SetDesignMode(0);
    m_editor->SetRestraints(1);
    m_editor->SetKeyboardInterface(1);
    // The creators are registered under the same type strings that the click handlers and
    // GetSelectedTavolo compare against to tell a table from a wall.
    m_editor->RegisterEntity(CDiagramTavolo::GetTypeString(), &CDiagramTavolo::CreateFromString);
    m_editor->RegisterEntity(CDiagramMuro::GetTypeString(), &CDiagramMuro::CreateFromString);
    m_modello = std::make_unique<CModelloSala>(database, *m_editor->GetDiagramEntityContainer());

    m_btnProgetta = new QPushButton(QStringLiteral("Progetta SALA"), this);
    CDialogItem::SetID(m_btnProgetta, room_plan::kIdProgetta);
    m_btnProgetta->setEnabled(false);
    m_btnAggiungi = new QPushButton(CIconTable::GetIcon(11366), QStringLiteral("Aggiungi"), this);
    CDialogItem::SetID(m_btnAggiungi, room_plan::kIdAggiungi);
    m_btnAggiungi->setEnabled(false);
    // In a Qt dialog an auto-default button can be pressed by Enter, so this is turned off to keep
    // a stray Enter from starting the design mode or opening a list.
    for (QPushButton* b : {m_btnProgetta, m_btnAggiungi, m_btnScegliSala}) {
        b->setAutoDefault(false);
        b->setFlat(false);
    }
    m_btnAggiungi->setIconSize(QSize(32, 32));
    // The design helper reaches this window through these callbacks: it shows menus, opens the
    // table dialog and reports a deleted table without calling the window's methods directly. They
    // capture this, and the window owns the helper.
    CProgettoSala::Pagina pagina;
    pagina.finestra = this;
    pagina.sceltaMenu = [this](QMenu& menu, const QPoint& punto) { return SceltaMenu(menu, punto); };
    pagina.apriTavolo = [this](long sala, long numero, long& nuovoNumero, long& coperti) {
        return ApriTavolo(sala, numero, nuovoNumero, coperti);
    };
    // Forgets the selection when the selected table is deleted, so that later panel loads do not
    // ask for a table that is gone.
    pagina.tavoloEliminato = [this](long numero) {
        if (m_lTavolo == numero)
            m_lTavolo = -1;
    };
    m_progetto = std::make_unique<CProgettoSala>(*m_modello, m_editor, m_btnProgetta, m_btnAggiungi,
                                                 m_fontGrassetto, std::move(pagina));

    auto* gruppo = new QGroupBox(this);
    CDialogItem::SetID(gruppo, 12140);
    m_iconaStato = new QLabel(gruppo);
    m_iconaStato->setFixedSize(32, 32);
    CDialogItem::SetID(m_iconaStato, room_plan::kIdIcona);
    m_editTavolo = room_plan::campo(gruppo, 12178);
    m_editStato = room_plan::campo(gruppo, 12145);
    m_editPosti = room_plan::campo(gruppo, 12142);
    m_editCoperti = room_plan::campo(gruppo, 12143);
    m_editCameriere = room_plan::campo(gruppo, 12179);
    m_editComanda = room_plan::campo(gruppo, 12148);
    m_editStatoComanda = room_plan::campo(gruppo, 12151);
    m_btnComanda = new QPushButton(QStringLiteral("..."), gruppo);
    CDialogItem::SetID(m_btnComanda, room_plan::kIdComandaView);
    m_btnComanda->setAutoDefault(false);
    m_labelAvviso = new QLabel(gruppo);
    m_labelAvviso->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold"));
    m_labelAvviso->setVisible(false);
    auto* griglia = new QGridLayout(gruppo);
    griglia->addWidget(m_iconaStato, 0, 0, 2, 1);
    griglia->addWidget(new QLabel(QStringLiteral("Tavolo"), gruppo), 0, 1);
    griglia->addWidget(m_editTavolo, 0, 2);
    griglia->addWidget(m_editStato, 1, 1, 1, 2);
    griglia->addWidget(new QLabel(QStringLiteral("Posti"), gruppo), 2, 1);
    griglia->addWidget(m_editPosti, 2, 2);
    griglia->addWidget(new QLabel(QStringLiteral("Coperti"), gruppo), 3, 1);
    griglia->addWidget(m_editCoperti, 3, 2);
    griglia->addWidget(new QLabel(QStringLiteral("Cameriere"), gruppo), 4, 1);
    griglia->addWidget(m_editCameriere, 4, 2);
    griglia->addWidget(new QLabel(QStringLiteral("Comanda"), gruppo), 5, 1);
    griglia->addWidget(m_editComanda, 5, 2);
    griglia->addWidget(m_editStatoComanda, 6, 1);
    griglia->addWidget(m_btnComanda, 6, 2);
    griglia->addWidget(m_labelAvviso, 7, 0, 1, 3);

    auto* destra = new QVBoxLayout;
    destra->addWidget(gruppo);
    destra->addStretch();
    destra->addWidget(m_btnAggiungi);
    destra->addWidget(m_btnProgetta);
    auto* sopra = new QHBoxLayout;
    sopra->addWidget(m_listSale, 1);
    sopra->addWidget(m_btnScegliSala);
    auto* centro = new QHBoxLayout;
    centro->addWidget(m_editor, 1);
    centro->addLayout(destra);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sopra);
    layout->addLayout(centro, 1);

    connect(m_editor, &CDiagramEditor::entityClicked, this,
            [this](int i, QPoint p, CDiagramEntity* e) { OnClickListaSala(i, p, e); });
    connect(m_editor, &CDiagramEditor::entityDoubleClicked, this,
            [this](int i, QPoint p, CDiagramEntity* e) { OnDblclickListaSala(i, p, e); });
    connect(m_editor, &CDiagramEditor::entityRightClicked, this,
            [this](int i, QPoint p, CDiagramEntity* e) { OnRClickListaSala(i, p, e); });
    connect(m_btnComanda, &QPushButton::clicked, this, [this] { OnBnClickedChsalaComandaView(); });
    connect(m_btnScegliSala, &QPushButton::clicked, this, [this] { OnBnClickedChsalaSalaSel(); });
    connect(m_btnProgetta, &QPushButton::clicked, this, [this] { OnBnClickedChsalaModificaSala(); });
    connect(m_btnAggiungi, &QPushButton::clicked, this, [this] { OnBnClickedChsalaAggiungi(); });
    connect(m_timerAggiorna, &QTimer::timeout, this, [this] { OnTimer(kTimerAggiorna); });
    connect(m_timerReimposta, &QTimer::timeout, this, [this] { OnTimer(kTimerReimposta); });

    // With 0 StampaCucina prints from this workstation; any other value sends the job to the print
    // server.
    m_nServerStampa =
        int(CConfigReader::GetParamAsInt(database, QStringLiteral("default/ristorazione/serverstampa")));
    QString sala;
    // A missing entry gives 0, and so does text that is not a number, because toLong returns 0
    // when it cannot convert. Whether the room still exists is settled later, when SelezionaSala
    // looks for it among the buttons.
    m_modello->SetSala(LoadRegistryValueForClass(QStringLiteral("Sala"), sala) ? sala.trimmed().toLong() : 0);
}

// The timers stop first, so no tick can ask for a refresh during the teardown. The model is still
// alive in the destructor's body, which lets the current room be stored for the next opening.
CChildSala1::~CChildSala1() {
    m_timerAggiorna->stop();
    m_timerReimposta->stop();
    StoreRegistryValueForClass(QStringLiteral("Sala"), QString::asprintf("%ld", m_modello->GetSala()));
    m_listSale->RemoveAllItems();
}

// MostraDati runs this through UpdateData(FALSE) to copy the members to the read-only fields, so a
// change to a member shows only after that call.
void CChildSala1::DoDataExchange(CDataExchange* pDX) {
    CDorvoChildDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editTavolo, m_strTavolo);
    DDX_Text(pDX, m_editStato, m_strStato);
    DDX_Text(pDX, m_editPosti, m_lPosti);
    DDX_Text(pDX, m_editCoperti, m_lCoperti);
    DDX_Text(pDX, m_editCameriere, m_strCameriere);
    DDX_Text(pDX, m_editComanda, m_strComanda);
    DDX_Text(pDX, m_editStatoComanda, m_strStatoComanda);
}

// The room goes round once: the buttons are loaded, the one matching the stored room is selected,
// and the model takes its room back from the selection. A stored room that no longer exists
// therefore becomes -1 instead of staying as a stale ID.
bool CChildSala1::OnEventPreLoad() {
    m_listSale->PreSubclassWindow();
    m_listSale->SetItemSize(120, 35);
    m_listSale->setFont(m_fontGrassetto);
    m_editor->setFont(m_fontGrassetto);
    m_listSale->SetButtonTextColor(0xFFFFFF);
    m_listSale->SetButtonBackgroundColor(0x007FFF);
    CaricaSala();
    SelezionaSala();
    MemorizzaSala();
    EnableDesignMode(false);
    return true;
}

// The entities are loaded before the first timer starts, so a tick finds the tables in place. The
// reset of the states runs once immediately, without waiting a whole interval for its own timer.
bool CChildSala1::OnEventLoad() {
    CaricaElementiSala();
    m_timerAggiorna->start(kAggiornaMs);
    ReImpostaStatoTavoli();
    m_timerReimposta->start(kReimpostaMs);
    return true;
}

// Redrawing is off while the buttons are rebuilt and is turned on again after the catch, so a
// database error still leaves a list that draws, with the rooms read up to then.
void CChildSala1::CaricaSala() {
    m_listSale->SetRedraw(FALSE);
    m_listSale->RemoveAllItems();
    try {
        CSalaSet sale(GetDatabase());
        sale.m_strSort = QStringLiteral("DESCRIZIONE");
        sale.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !sale.IsEOF(); sale.MoveNext()) {
            // The count before the insertion is the index of the new button: with three buttons
            // present the next one is 3, and its room ID is attached there.
            const int i = m_listSale->GetItemCount();
            m_listSale->AddItem(-2, sale.m_DESCRIZIONE);
            m_listSale->SetItemData(i, DWORD(sale.m_ID));
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    m_listSale->SetRedraw(TRUE);
}

// Selects the button of the model's room, or passes -1 when no button carries that ID. It changes
// only the list; MemorizzaSala carries the selection back to the model.
void CChildSala1::SelezionaSala() {
    int scelta = -1;
    for (int i = 0; i < m_listSale->GetItemCount(); ++i)
        if (long(m_listSale->GetItemData(i)) == m_modello->GetSala()) {
            scelta = i;
            break;
        }
    m_listSale->SelectItem(scelta);
}

void CChildSala1::MemorizzaSala() {
    // Cleared first, so that with no button selected the room stays -1 and its name empty.
    m_modello->SetSala(-1);
    m_strSala.clear();
    const int i = m_listSale->GetSelectedItem();
    if (i >= 0 && i < m_listSale->GetItemCount()) {
        m_modello->SetSala(long(m_listSale->GetItemData(i)));
        m_strSala = m_listSale->GetItemText(i);
    }
}

// Replaces the diagram's content with that of the model's room. The old entities go first, and the
// model is given the editor's width before it loads. The modified flag is cleared last, so that
// what the load itself did is not left marked as an edit.
void CChildSala1::CaricaElementiSala() {
    m_editor->DeleteAll();
    m_modello->SetLarghezza(m_editor->GetVirtualWidth());
    // Database errors come back through this callback and are shown to the user; the view is then
    // refreshed with whatever was loaded.
    m_modello->Carica([this](const CDBException& e) { AfxMessageBox(e); });
    m_editor->RefreshAll();
    MostraOrigine();
    m_editor->viewport()->update();
    m_editor->SetModified(0);
}

void CChildSala1::MostraOrigine() {
    // the room from its top-left corner, where its entities start
    m_editor->horizontalScrollBar()->setValue(m_editor->horizontalScrollBar()->minimum());
    m_editor->verticalScrollBar()->setValue(m_editor->verticalScrollBar()->minimum());
}

void CChildSala1::showEvent(QShowEvent* event) {
    CDorvoChildDialog::showEvent(event);
    // Only the first showing scrolls to the origin; when the window is hidden and shown again, the
    // user's scroll position is kept.
    if (!m_bMostrata) {
        m_bMostrata = true;
        MostraOrigine();
    }
}

// One button does both jobs: the first press enters the design mode and empties the panel, since
// -1 names no table, and a press while designing saves and closes it.
void CChildSala1::OnBnClickedChsalaModificaSala() {
    if (!m_progetto->IsAttivo()) {
        EnableDesignMode(true);
        CaricaDatiTavolo(-1, -1);
        MostraDati();
        return;
    }
    m_progetto->SalvaEChiudi();
}

// Waits for the user's choice and returns the number stored in the chosen entry, or 0 when the
// menu is dismissed.
int CChildSala1::SceltaMenu(QMenu& menu, const QPoint& screenPoint) {
    QAction* scelta = menu.exec(screenPoint);
    return scelta ? scelta->data().toInt() : 0;
}

void CChildSala1::OnBnClickedChsalaAggiungi() {
    m_progetto->MenuAggiungi();
}

// A negative number means a new table, any other opens that table for modification. The room is
// set and then locked in the dialog, and the two output values are written only when the user
// confirms.
bool CChildSala1::ApriTavolo(long sala, long numero, long& nuovoNumero, long& coperti) {
    CDlgTavolo dialogo(this, GetDatabase());
    dialogo.SetOperation(numero < 0 ? eOperationInsert : eOperationModify);
    dialogo.SetSala(sala);
    if (numero >= 0)
        dialogo.SetNumero(numero);
    dialogo.LockSala(true);
    if (dialogo.DoModal() != IDOK)
        return false;
    nuovoNumero = dialogo.GetNumero();
    coperti = dialogo.GetCoperti();
    return true;
}

void CChildSala1::OnEntityMenu(int index, CDiagramEntity* entity, const QPoint& point) {
    Q_UNUSED(index);
    if (!entity)
        return;
    auto* tavolo = dynamic_cast<CDiagramTavolo*>(entity);
    // The table is remembered outside the design mode too, because OnRClickListaSala loads the
    // panel from m_lTavolo after this call. Only the menu is reserved for the design mode.
    if (tavolo)
        m_lTavolo = tavolo->GetTavolo();
    if (m_progetto->IsAttivo())
        m_progetto->MenuEntita(entity, point);
}

// Gives null when nothing is selected and when the selected entity is a wall, so callers must test
// the result.
CDiagramTavolo* CChildSala1::GetSelectedTavolo() const {
    CDiagramEntity* entity = m_editor->GetSelectedObject();
    if (!entity || entity->GetType() != CDiagramTavolo::GetTypeString())
        return nullptr;
    return dynamic_cast<CDiagramTavolo*>(entity);
}

// Expects the model to hold the new room already and compares it with the one before. Pressing the
// button of the room on display therefore does not reload the diagram.
void CChildSala1::CambiaSala(long vecchia) {
    if (m_modello->GetSala() != vecchia)
        CaricaElementiSala();
}

int CChildSala1::OnArrayCtrlNotify(NMARRAYCTRL* notice) {
    // Reacts only to a click on an actual button of the room list; an index below 0 means the
    // click hit none.
    if (notice && notice->code == ACN_CLICK && notice->pArrayCtrl == m_listSale && notice->iItem >= 0)
        OnSelchangeChsalaSala();
    return 0;
}

void CChildSala1::OnSelchangeChsalaSala() {
    // Comes before MemorizzaSala, while the model still names the room whose plan is on screen.
    // Asking afterwards would put the edits of the old room against the ID of the new one.
    m_progetto->ChiediSalvataggio();
    const long vecchia = m_modello->GetSala();
    MemorizzaSala();
    CambiaSala(vecchia);
    CaricaDatiTavolo(-1, -1);
    EnableDesignMode(false);
    MostraDati();
}

// Answers -1 when the dialog is cancelled, which the caller takes as no change of room.
long CChildSala1::ScegliSala() {
    CDlgListaSala lista(this, GetDatabase());
    lista.SetOperation(eOperationSelect);
    return lista.DoModal() == IDOK ? lista.GetId() : -1;
}

// Changes room through the room list dialog. With room 2 on display and 5 chosen, the model gets
// 5, the rebuilt buttons select it, MemorizzaSala reads 5 back, and the difference from 2 triggers
// the reload.
void CChildSala1::OnBnClickedChsalaSalaSel() {
    const long vecchia = m_modello->GetSala();
    MemorizzaSala();
    const long scelta = ScegliSala();
    if (scelta >= 0) {
        m_progetto->ChiediSalvataggio();
        m_modello->SetSala(scelta);
        EnableDesignMode(false);
    }
    // The buttons are rebuilt even when the dialog was cancelled, so the list reflects the rooms
    // as they are stored now. If the current room is no longer among them, the model ends at -1
    // and the diagram is reloaded as well.
    CaricaSala();
    SelezionaSala();
    MemorizzaSala();
    if (m_modello->GetSala() != vecchia) {
        CaricaElementiSala();
        CaricaDatiTavolo(-1, -1);
        MostraDati();
    }
    EnableDesignMode(m_progetto->IsAttivo());
}

// ---- Service mode: the panel, the refresh and the table menu ----

void CChildSala1::MostraDati() {
    UpdateData(FALSE);
    m_iconaStato->setPixmap(room_plan::iconaStato(m_nIcona));
    m_labelAvviso->setText(QString::fromUtf8(kTestoNonAggiornato));
    // The warning follows the failure flag, so refreshing the panel for another table does not
    // hide it while the states are still out of date.
    m_labelAvviso->setVisible(m_bAggiornaFallito);
}

// Empties the panel members and then fills them from the database. A room or number below 1 stops
// after the emptying, which is how callers clear the panel, by passing -1 and -1. Nothing is drawn
// here: MostraDati must follow.
void CChildSala1::CaricaDatiTavolo(long sala, long numero) {
    m_lComanda = -1;
    m_lRicevuta = 0;
    m_lCoperti = 0;
    m_lPosti = 0;
    m_strTavolo = m_strCameriere = m_strStato = m_strStatoComanda = m_strComanda = room_plan::kTrattini;
    m_nIcona = -1;
    if (sala < 1 || numero < 1)
        return;
    CModelloSala::DatiTavolo dati;
    try {
        m_modello->LeggiDatiTavolo(sala, numero, dati);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    if (dati.tavoloTrovato) {
        m_strTavolo = QString::asprintf("%ld", dati.numero);
        m_lPosti = dati.posti;
        m_lStato = dati.stato;
        m_strStato = dati.descrizioneStato;
        m_nIcona = dati.icona;
    }
    // Read apart from the table, because a table can be found without a ticket. m_lComanda then
    // stays -1, and OnTavoloMenu offers to occupy the table instead of serving it.
    if (dati.comandaTrovata) {
        m_strCameriere = dati.cameriere;
        m_lComanda = dati.comanda;
        m_lRicevuta = dati.ricevuta;
        m_strStatoComanda = dati.statoComanda;
        m_strComanda = QString::asprintf("%ld", dati.comanda);
        m_lCoperti = dati.coperti;
    }
}

// Returns how many tables changed state, or -1 when the refresh failed. The diagram is repainted
// only when the count is above 0, so an idle tick costs no drawing.
int CChildSala1::AggiornaStatoTavoli() {
    int cambiati = 0;
    try {
        cambiati = m_modello->AggiornaStati();
    } catch (const CDBException& e) {
        // told once; the panel says it until a refresh succeeds
        const bool primo = !m_bAggiornaFallito;
        m_bAggiornaFallito = true;
        MostraDati();
        if (primo)
            AfxMessageBox(e);
        return -1;
    }
    // The first refresh that succeeds takes the warning away and clears the flag, so a later
    // failure opens a message again.
    if (m_bAggiornaFallito) {
        m_bAggiornaFallito = false;
        m_labelAvviso->setVisible(false);
    }
    if (cambiati > 0)
        m_editor->viewport()->repaint();
    return cambiati;
}

bool CChildSala1::ReImpostaStatoTavoli() {
    // With no room chosen there is nothing to reset, and that counts as success.
    if (m_modello->GetSala() <= 0)
        return true;
    try {
        m_modello->ReimpostaStati();
    } catch (const CDBException& e) {
        // another terminal's lock: tried again at the next tick; any other error told once
        if (!CModelloSala::IsConflitto(e) && !m_bReimpostaFallito) {
            m_bReimpostaFallito = true;
            AfxMessageBox(e);
        }
        return false;
    }
    // Cleared on success, so an error that returns after a good run is told again. A lock conflict
    // leaves the flag as it was.
    m_bReimpostaFallito = false;
    m_editor->viewport()->update();
    return true;
}

// Both timers end here. Qt does not support exceptions leaving a slot, so standard exceptions that
// the called methods did not handle are caught and shown.
void CChildSala1::OnTimer(UINT id) {
    try {
        if (id == kTimerAggiorna) {
            AggiornaStatoTavoli();
            CDiagramTavolo* scelto = GetSelectedTavolo();
            // The panel is read again only when the selected table belongs to this room, is the
            // one in the panel, and shows a state other than the loaded one. If the panel was
            // loaded at state 2 and the refresh brings the table to 3, it reloads once; m_lStato
            // is then 3 and the next tick does nothing.
            if (scelto && scelto->GetSala() == m_modello->GetSala() && scelto->GetTavolo() == m_lTavolo &&
                scelto->GetStato() != m_lStato) {
                CaricaDatiTavolo(m_modello->GetSala(), m_lTavolo);
                MostraDati();
            }
        } else if (id == kTimerReimposta) {
            ReImpostaStatoTavoli();
        }
    } catch (const std::exception& e) {
        AfxMessageBox(QString::fromLocal8Bit(e.what()));
    }
}

// Handles a click in service mode. The panel is loaded first because the menu's entries depend on
// m_lStato and m_lComanda. It is loaded again after the menu, since the chosen command may have
// changed the table or its ticket, and the diagram's states are refreshed last.
void CChildSala1::OnClickListaSala(int index, const QPoint& point, CDiagramEntity* entity) {
    if (m_editor->GetDesignMode())
        return;
    // Reset first, so a click on a wall or on an empty spot loads table -1 and thus clears the
    // panel.
    m_lTavolo = -1;
    if (index >= 0 && entity && entity->GetType() == CDiagramTavolo::GetTypeString())
        if (auto* tavolo = dynamic_cast<CDiagramTavolo*>(entity))
            m_lTavolo = tavolo->GetTavolo();
    CaricaDatiTavolo(m_modello->GetSala(), m_lTavolo);
    MostraDati();
    if (m_lTavolo > 0) {
        OnTavoloMenu(m_editor->viewport()->mapToGlobal(point));
        CaricaDatiTavolo(m_modello->GetSala(), m_lTavolo);
        MostraDati();
        AggiornaStatoTavoli();
    }
}

void CChildSala1::OnDblclickListaSala(int index, const QPoint& point, CDiagramEntity* entity) {
    m_lTavolo = -1;
    if (index >= 0 && entity && entity->GetType() == CDiagramTavolo::GetTypeString())
        if (auto* tavolo = dynamic_cast<CDiagramTavolo*>(entity))
            m_lTavolo = tavolo->GetTavolo();
    // A double click away from a table does nothing in either mode.
    if (m_lTavolo < 0)
        return;
    // While designing, a double click opens the entity's design menu, as a right click does, and
    // never the service menu.
    if (m_progetto->IsAttivo()) {
        OnEntityMenu(index, entity, point);
        return;
    }
    OnTavoloMenu(m_editor->viewport()->mapToGlobal(point));
    AggiornaStatoTavoli();
}

void CChildSala1::OnRClickListaSala(int index, const QPoint& point, CDiagramEntity* entity) {
    m_lTavolo = -1;
    if (index >= 0 && entity)
        OnEntityMenu(index, entity, point);
    // Outside the design mode a right click only shows the table in the panel. A click on a wall
    // or an empty spot has left m_lTavolo at -1, which clears it.
    if (!m_progetto->IsAttivo()) {
        CaricaDatiTavolo(m_modello->GetSala(), m_lTavolo);
        MostraDati();
    }
}

// Builds the service menu from the loaded state and ticket, then passes the choice to
// TavoloMenuProc. State 1 allows only occupying, as far as the first nine entries go. State 3 with
// ticket 120 allows the service entries, while state 3 without a ticket allows occupying again. A
// state outside 1 to 5 allows neither.
void CChildSala1::OnTavoloMenu(const QPoint& screenPoint) {
    QMenu menu(this);
    menu.setFont(m_fontGrassetto);
    const bool libero = m_lStato == 1;
    const bool inUso = m_lStato >= 2 && m_lStato <= 5;
    const bool occupa = libero || (inUso && m_lComanda < 0);
    const bool servizio = inUso && m_lComanda >= 0;
    CProgettoSala::VoceMenu(menu, QStringLiteral("Occupa tavolo"), eOccupa, occupa);
    CProgettoSala::VoceMenu(menu, QStringLiteral("Ordina"), eOrdina, servizio);
    CProgettoSala::VoceMenu(menu, QStringLiteral("Lista ordinazioni"), eListaOrdinazioni, servizio);
    CProgettoSala::VoceMenu(menu, QStringLiteral("Visualizza comanda"), eVisualizzaComanda, servizio);
    CProgettoSala::VoceMenu(menu, QStringLiteral("Storno"), eStorno, servizio);
    CProgettoSala::VoceMenu(menu, QStringLiteral("Sposta"), eSposta, servizio);
    CProgettoSala::VoceMenu(menu, QStringLiteral("Tavoli"), eTavoli, servizio);
    CProgettoSala::VoceMenu(menu, QStringLiteral("Preconto"), ePreconto, servizio);
    CProgettoSala::VoceMenu(menu, QStringLiteral("Conto"), eConto, servizio);
    // Depends on the ticket alone and not on the state, so a ticket can be closed even on a table
    // whose state allows no service.
    CProgettoSala::VoceMenu(menu, QStringLiteral("Libera tavolo"), eLibera, m_lComanda > 0);
    menu.addSeparator();
    CProgettoSala::VoceMenu(menu, QStringLiteral("Chiudi menù"), eChiudiMenu, true);
    TavoloMenuProc(SceltaMenu(menu, screenPoint));
}

// Gives the ticket the dialog opened, or -1 when the user cancels; TavoloMenuProc then keeps the
// ticket it had.
long CChildSala1::OccupaTavolo(long sala, long tavolo) {
    CDlgOccupaTavolo dialogo(this, GetDatabase());
    dialogo.SetTavolo(sala, tavolo);
    return dialogo.DoModal() == IDOK ? dialogo.GetComanda() : -1;
}

// The document's ID is written only after a successful run, so on false the caller's value is
// untouched. StornaOrdine follows the same rule.
bool CChildSala1::AggiungiOrdine(long comanda, long& documento) {
    CProcessAggiungiOrdine processo(this, GetDatabase());
    processo.m_lIdComanda = comanda;
    if (!processo.Run())
        return false;
    documento = processo.m_lIdDocumento;
    return true;
}

bool CChildSala1::StornaOrdine(long comanda, long& documento) {
    CProcessStornaOrdine processo(this, GetDatabase());
    processo.m_lIdComanda = comanda;
    if (!processo.Run())
        return false;
    documento = processo.m_lIdDocumento;
    return true;
}

void CChildSala1::VisualizzaComanda(long comanda) {
    CProcessVisualizzaComanda processo(this, GetDatabase());
    processo.SetIdComanda(comanda);
    processo.Run();
}

// Each branch of StampaCucina runs its process through this one point, whether the job goes to the
// server or to a local printer.
void CChildSala1::EseguiStampa(CProcessClass& processo) {
    processo.Run();
}

void CChildSala1::RichiediConto(long sala, long tavolo, long comanda) {
    // The bill is not issued here: the request is posted to the main frame through its broker, and
    // without a broker nothing is posted.
    if (IDorvoMainFrameBroker* broker = IDorvoMainFrameBroker::Get())
        broker->PostEmettiContoTavolo(sala, tavolo, comanda);
}

// Sends one order or reversal document to print, by the server or locally according to
// m_nServerStampa. The ticket comes from m_lComanda, so the document must belong to the ticket
// currently loaded.
void CChildSala1::StampaCucina(bool storno, long documento) {
    if (m_nServerStampa != 0) {
        CProcessInviaComandoServerStampa server(this, GetDatabase());
        if (storno)
            server.StampaStornoComanda(m_lComanda, documento);
        else
            server.StampaComanda(m_lComanda, documento);
        EseguiStampa(server);
        return;
    }
    if (storno) {
        CProcessInviaStorno locale(this, GetDatabase());
        locale.SetDocumento(documento);
        locale.SetComanda(m_lComanda);
        EseguiStampa(locale);
    } else {
        CProcessInviaComanda locale(this, GetDatabase());
        locale.SetDocumento(documento);
        locale.SetComanda(m_lComanda);
        EseguiStampa(locale);
    }
}

void CChildSala1::ApriFinestra(int comando) {
    const auto trovata = room_plan::finestre().constFind(comando);
    // A command that was never registered and one holding an empty function get the same message.
    // Otherwise the window receives the current room, table and ticket.
    if (trovata == room_plan::finestre().constEnd() || !*trovata) {
        AfxMessageBox(TestoFunzioneNonDisponibile(), MB_ICONINFORMATION);
        return;
    }
    (*trovata)(this, GetDatabase(), m_modello->GetSala(), m_lTavolo, m_lComanda);
}

// Carries out a menu choice on the current table and ticket. It does not reload the panel or the
// diagram itself; the click handlers refresh after the menu returns.
void CChildSala1::TavoloMenuProc(int command) {
    switch (command) {
    case eOccupa: {
        const long comanda = OccupaTavolo(m_modello->GetSala(), m_lTavolo);
        // A negative result means the dialog was cancelled, and the ticket already loaded is kept.
        if (comanda >= 0)
            m_lComanda = comanda;
        break;
    }
    case eOrdina:
    case eStorno: {
        long documento = -1;
        const bool storno = command == eStorno;
        // Printing follows only when the process succeeded, since only then does documento hold
        // the ID of a document to print.
        if (storno ? StornaOrdine(m_lComanda, documento) : AggiungiOrdine(m_lComanda, documento))
            StampaCucina(storno, documento);
        break;
    }
    case eVisualizzaComanda:
        OnBnClickedChsalaComandaView();
        break;
    case eListaOrdinazioni:
    case eSposta:
    case eTavoli:
    case ePreconto:
        ApriFinestra(command);
        break;
    case eConto:
        // A receipt other than 0 means the bill has been issued already, so the command stops
        // before asking for confirmation.
        if (m_lRicevuta != 0) {
            AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nConto già emesso!"), MB_ICONINFORMATION);
            break;
        }
        if (AfxMessageBox(QStringLiteral("Emettere il conto per il tavolo selezionato?"),
                          MB_YESNO | MB_ICONINFORMATION) != IDYES)
            break;
        RichiediConto(m_modello->GetSala(), m_lTavolo, m_lComanda);
        break;
    case eLibera:
        // Same condition as the menu entry, tested again so that this command never closes a
        // ticket without a valid ID.
        if (m_lComanda <= 0)
            break;
        // The second button, No, is the default, so pressing Enter out of habit does not close a
        // ticket still in progress.
        if (AfxMessageBox(
                QStringLiteral("ATTENZIONE!\n\nSi sta tentando di liberare un tavolo con una <b>comanda in "
                               "corso</b>.\nSicuri di voler continuare con l'operazione?"),
                MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES)
            break;
        try {
            m_modello->ChiudiComanda(m_lComanda);
        } catch (const CDBException& e) {
            AfxMessageBox(e);
        }
        break;
    // Commands with no case of their own, such as eChiudiMenu, simply end the menu.
    default:
        break;
    }
}

void CChildSala1::OnBnClickedChsalaComandaView() {
    // Ticket 0 counts as present here, as only negative values mean none. The message appears only
    // when a table is selected, so with no table the button does nothing.
    if (m_lComanda >= 0)
        VisualizzaComanda(m_lComanda);
    else if (m_lTavolo > 0)
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nNessuna comanda disponibile."), MB_ICONINFORMATION);
}
