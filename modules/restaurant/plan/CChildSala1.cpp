#include "restaurant/plan/CChildSala1.h"

#include "controls/CDorvoButtonListCtrl.h"
#include "core/CConfigReader.h"
#include "dblib/CAllOrNothingWrite.h"
#include "framework/application/CIconTable.h"
#include "framework/mdi/IDorvoMainFrameBroker.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/CNoWaitWrite.h"
#include "platform/NonDisponibile.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "restaurant/COggettoGraficoSet.h"
#include "restaurant/CSalaSet.h"
#include "restaurant/CTavoloComandaCompletaSet.h"
#include "restaurant/CTavoloCompletoSet.h"
#include "restaurant/CTavoloSet.h"
#include "restaurant/diagram/CDiagramEditor.h"
#include "restaurant/diagram/CDiagramMuro.h"
#include "restaurant/diagram/CDiagramTavolo.h"
#include "restaurant/rooms/CDlgListaSala.h"
#include "restaurant/rooms/CDlgTavolo.h"
#include "restaurant/rooms/Sale.h"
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
#include <algorithm>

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

constexpr double kLarghezzaTavolo = 100;
constexpr double kAltezzaTavolo = 60;
constexpr double kLarghezzaMuro = 20;
constexpr double kAltezzaMuro = 100;

const char* const kDomandaSalva = "<b>ATTENZIONE!!</b>\n\nLa configurazione della sala è stata "
                                  "modificata.\nSi desidera salvare le modifiche "
                                  "apportate?\n\nCliccare sul pulsante <b>Si</b> per salvare.\nCliccare sul "
                                  "pulsante <b>No</b> per annullare le "
                                  "modifiche.\n";

QMap<int, CChildSala1::Finestra>& finestre() {
    static QMap<int, CChildSala1::Finestra> registro;
    return registro;
}

// The five state icons: a disc in the colour of each kind of state, 32 by 32.
QPixmap iconaStato(int indice) {
    static const QColor colori[] = {QColor(0, 170, 0), QColor(255, 128, 0), QColor(230, 200, 0),
                                    QColor(120, 120, 120), QColor(210, 0, 0)};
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

// Another terminal holds a row the statement must write (the engine's lock or update conflict).
bool conflitto(const CDBException& e) {
    const QString testo = (e.m_strEngineError.isEmpty() ? e.m_strError : e.m_strEngineError).toLower();
    return e.m_nRetCode == -913 || e.m_nRetCode == -901 || testo.contains(QLatin1String("lock conflict")) ||
           testo.contains(QLatin1String("update conflicts")) || testo.contains(QLatin1String("deadlock")) ||
           e.m_strError.contains(QLatin1String("Un altro utente sta modificando"));
}

QLineEdit* campo(QWidget* parent, int id) {
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    CDialogItem::SetID(e, id);
    return e;
}

QAction* voce(QMenu& menu, const QString& testo, int comando, bool attiva) {
    QAction* a = menu.addAction(testo);
    a->setData(comando);
    a->setEnabled(attiva);
    return a;
}

} // namespace room_plan

void CChildSala1::RegistraFinestra(int comando, Finestra finestra) {
    if (finestra)
        room_plan::finestre().insert(comando, std::move(finestra));
    else
        room_plan::finestre().remove(comando);
}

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
    m_editor->RegisterEntity(CDiagramTavolo::GetTypeString(), &CDiagramTavolo::CreateFromString);
    m_editor->RegisterEntity(CDiagramMuro::GetTypeString(), &CDiagramMuro::CreateFromString);

    m_btnProgetta = new QPushButton(QStringLiteral("Progetta SALA"), this);
    CDialogItem::SetID(m_btnProgetta, room_plan::kIdProgetta);
    m_btnProgetta->setEnabled(false);
    m_btnAggiungi = new QPushButton(CIconTable::GetIcon(11366), QStringLiteral("Aggiungi"), this);
    CDialogItem::SetID(m_btnAggiungi, room_plan::kIdAggiungi);
    m_btnAggiungi->setEnabled(false);
    for (QPushButton* b : {m_btnProgetta, m_btnAggiungi, m_btnScegliSala}) {
        b->setAutoDefault(false);
        b->setFlat(false);
    }
    m_btnAggiungi->setIconSize(QSize(32, 32));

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

    m_nServerStampa =
        int(CConfigReader::GetParamAsInt(database, QStringLiteral("default/ristorazione/serverstampa")));
    QString sala;
    if (LoadRegistryValueForClass(QStringLiteral("Sala"), sala))
        m_lSala = sala.trimmed().toLong();
    else
        m_lSala = 0;
}

CChildSala1::~CChildSala1() {
    m_timerAggiorna->stop();
    m_timerReimposta->stop();
    StoreRegistryValueForClass(QStringLiteral("Sala"), QString::asprintf("%ld", m_lSala));
    m_listSale->RemoveAllItems();
}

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

bool CChildSala1::OnEventLoad() {
    CaricaElementiSala();
    m_timerAggiorna->start(kAggiornaMs);
    ReImpostaStatoTavoli();
    m_timerReimposta->start(kReimpostaMs);
    return true;
}

void CChildSala1::CaricaSala() {
    m_listSale->SetRedraw(FALSE);
    m_listSale->RemoveAllItems();
    try {
        CSalaSet sale(GetDatabase());
        sale.m_strSort = QStringLiteral("DESCRIZIONE");
        sale.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !sale.IsEOF(); sale.MoveNext()) {
            const int i = m_listSale->GetItemCount();
            m_listSale->AddItem(-2, sale.m_DESCRIZIONE);
            m_listSale->SetItemData(i, DWORD(sale.m_ID));
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    m_listSale->SetRedraw(TRUE);
}

void CChildSala1::SelezionaSala() {
    int scelta = -1;
    for (int i = 0; i < m_listSale->GetItemCount(); ++i)
        if (long(m_listSale->GetItemData(i)) == m_lSala) {
            scelta = i;
            break;
        }
    m_listSale->SelectItem(scelta);
}

void CChildSala1::MemorizzaSala() {
    m_lSala = -1;
    m_strSala.clear();
    const int i = m_listSale->GetSelectedItem();
    if (i >= 0 && i < m_listSale->GetItemCount()) {
        m_lSala = long(m_listSale->GetItemData(i));
        m_strSala = m_listSale->GetItemText(i);
    }
}

void CChildSala1::CaricaElementiSala() {
    m_indice.clear();
    m_editor->DeleteAll();
    // The tables without a place go side by side in the free places, around what has one.
    const QList<CDiagramEntity*> senzaPosto = CaricaTavoli();
    CaricaOggettiGrafici();
    for (int i = 0; i < senzaPosto.size(); ++i)
        PostoLibero(senzaPosto[i], senzaPosto.mid(i + 1));
    RicostruisciIndice();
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
    if (!m_bMostrata) {
        m_bMostrata = true;
        MostraOrigine();
    }
}

QList<CDiagramEntity*> CChildSala1::CaricaTavoli() {
    QList<CDiagramEntity*> senzaPosto;
    if (m_lSala <= 0)
        return senzaPosto;
    try {
        CTavoloCompletoSet tavoli(GetDatabase());
        tavoli.m_strFilter = QStringLiteral("SALA_ID = ?");
        tavoli.setFilterParams({qlonglong(m_lSala)});
        tavoli.m_strSort = QStringLiteral("TAVOLO_NUMERO");
        tavoli.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !tavoli.IsEOF(); tavoli.MoveNext()) {
            CDiagramEntity* tavolo = AggiungiTavolo(tavoli, false);
            if (tavolo && tavoli.m_TAVOLO_PARAMETRI.isEmpty())
                senzaPosto.append(tavolo);
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    return senzaPosto;
}

void CChildSala1::PostoLibero(CDiagramEntity* entity, const QList<CDiagramEntity*>& ignora) {
    const double larghezza = entity->GetRight() - entity->GetLeft();
    const double altezza = entity->GetBottom() - entity->GetTop();
    constexpr double kMargine = 10;
    constexpr double kSpazio = 20;
    const double passoX = larghezza + kSpazio;
    const double passoY = altezza + kSpazio;
    const double ampiezza = m_editor->GetVirtualWidth();
    const int colonne = std::max(1, ampiezza > larghezza ? int((ampiezza - kMargine) / passoX) : 8);
    const auto libero = [&](double left, double top) {
        const QRectF posto(QPointF(left, top), QPointF(left + larghezza, top + altezza));
        for (int i = 0; i < m_editor->GetObjectCount(); ++i) {
            CDiagramEntity* altro = m_editor->GetObjectA(i);
            if (altro == entity || ignora.contains(altro))
                continue;
            const QRectF occupato(QPointF(altro->GetLeft(), altro->GetTop()),
                                  QPointF(altro->GetRight(), altro->GetBottom()));
            if (posto.intersects(occupato.adjusted(-1, -1, 1, 1)))
                return false;
        }
        return true;
    };
    for (int n = 0; n < 100000; ++n) {
        const double left = kMargine + (n % colonne) * passoX;
        const double top = kMargine + (n / colonne) * passoY;
        if (libero(left, top)) {
            entity->SetRect(left, top, left + larghezza, top + altezza);
            return;
        }
    }
}

void CChildSala1::CaricaOggettiGrafici() {
    if (m_lSala <= 0)
        return;
    try {
        COggettoGraficoSet oggetti(GetDatabase());
        oggetti.m_strFilter = QStringLiteral("ID_SALA = ?");
        oggetti.setFilterParams({qlonglong(m_lSala)});
        oggetti.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !oggetti.IsEOF(); oggetti.MoveNext())
            AggiungiOggettoGrafico(oggetti);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

CDiagramEntity* CChildSala1::AggiungiTavolo(const CTavoloCompletoSet& riga, bool sistema) {
    const QString testo =
        riga.m_TAVOLO_PARAMETRI.isEmpty() ? CDiagramTavolo::GetTypeString() : riga.m_TAVOLO_PARAMETRI;
    CDiagramEntity* entity = m_editor->CreateFromString(testo);
    auto* tavolo = dynamic_cast<CDiagramTavolo*>(entity);
    if (!tavolo) {
        delete entity;
        return nullptr;
    }
    tavolo->SetTavolo(riga.m_TAVOLO_NUMERO);
    tavolo->SetSala(riga.m_SALA_ID);
    tavolo->SetCoperti(riga.m_TAVOLO_MAX_COPERTI);
    const bool senzaStato = riga.IsFieldNull(&riga.m_STATO_TAVOLO_ID);
    tavolo->SetStato(senzaStato ? -1 : riga.m_STATO_TAVOLO_ID);
    tavolo->SetBkColor(senzaStato || riga.IsFieldNull(&riga.m_STATO_TAVOLO_COLORE)
                           ? CDiagramTavolo::kNessunColore
                           : riga.m_STATO_TAVOLO_COLORE);
    if (tavolo->GetRight() == 0)
        tavolo->SetRight(tavolo->GetLeft() + room_plan::kLarghezzaTavolo);
    if (tavolo->GetBottom() == 0)
        tavolo->SetBottom(tavolo->GetTop() + room_plan::kAltezzaTavolo);
    m_editor->AddObject(tavolo);
    if (sistema && riga.m_TAVOLO_PARAMETRI.isEmpty())
        PostoLibero(tavolo);
    m_editor->SetModified(1);
    m_indice.insert(tavolo->GetTavolo(), tavolo);
    return tavolo;
}

CDiagramEntity* CChildSala1::AggiungiTavolo(long sala, long numero) {
    try {
        CTavoloCompletoSet tavoli(GetDatabase());
        tavoli.m_strFilter = QStringLiteral("(SALA_ID = ?) AND (TAVOLO_NUMERO = ?)");
        tavoli.setFilterParams({qlonglong(sala), qlonglong(numero)});
        tavoli.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!tavoli.IsEOF())
            return AggiungiTavolo(tavoli);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    return nullptr;
}

CDiagramEntity* CChildSala1::AggiungiOggettoGrafico(const COggettoGraficoSet& riga) {
    CDiagramEntity* entity = m_editor->CreateFromString(riga.m_PARAMETRI);
    if (!entity)
        return nullptr;
    if (entity->GetRight() == 0)
        entity->SetRight(entity->GetLeft() + room_plan::kLarghezzaMuro);
    if (entity->GetBottom() == 0)
        entity->SetBottom(entity->GetTop() + room_plan::kAltezzaMuro);
    m_editor->AddObject(entity);
    m_editor->SetModified(1);
    return entity;
}

void CChildSala1::RicostruisciIndice() {
    m_indice.clear();
    for (int i = 0; i < m_editor->GetObjectCount(); ++i)
        if (auto* t = dynamic_cast<CDiagramTavolo*>(m_editor->GetObjectA(i));
            t && !m_indice.contains(t->GetTavolo()))
            m_indice.insert(t->GetTavolo(), t);
}

bool CChildSala1::SalvaSala() {
    try {
        CAllOrNothingWrite::Run(GetDatabase(), [this] {
            GetDatabase()->ExecuteSQL(QStringLiteral("DELETE FROM OGGETTO_GRAFICO WHERE ID_SALA = ?"),
                                      {qlonglong(m_lSala)});
            COggettoGraficoSet oggetti(GetDatabase());
            CTavoloSet tavoli(GetDatabase());
            const int conteggio = m_editor->GetObjectCount();
            for (int i = 0; i < conteggio; ++i) {
                CDiagramEntity* entity = m_editor->GetObjectA(i);
                if (!entity)
                    continue;
                auto* tavolo = dynamic_cast<CDiagramTavolo*>(entity);
                if (!tavolo || entity->GetType() != CDiagramTavolo::GetTypeString()) {
                    if (!oggetti.IsOpen()) {
                        oggetti.m_strFilter = QStringLiteral("(ID_SALA = -1) ");
                        oggetti.Open(CRecordset::snapshot);
                    }
                    oggetti.AddNew();
                    oggetti.m_ID_SALA = m_lSala;
                    oggetti.m_PARAMETRI = entity->GetString();
                    oggetti.Update();
                    continue;
                }
                tavoli.m_strFilter = QStringLiteral("(ID_SALA = ?) AND (NUMERO = ?)");
                tavoli.setFilterParams({qlonglong(tavolo->GetSala()), qlonglong(tavolo->GetTavolo())});
                if (!tavoli.IsOpen())
                    tavoli.Open(CRecordset::snapshot);
                else
                    tavoli.Requery();
                if (tavoli.IsEOF())
                    continue; // a table without its row is not added here
                tavoli.Edit();
                tavoli.m_PARAMETRI = tavolo->GetString();
                tavoli.Update();
            }
            if (tavoli.IsOpen())
                tavoli.Close();
            return true;
        });
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    m_editor->SetModified(0);
    return true;
}

void CChildSala1::EnableDesignMode(bool on) {
    m_btnProgetta->setEnabled(m_lSala > 0);
    m_bDesign = on && m_btnProgetta->isEnabled();
    m_btnProgetta->setText(m_bDesign ? QStringLiteral("Salva SALA") : QStringLiteral("Progetta SALA"));
    m_btnProgetta->setIcon(CIconTable::GetIcon(m_bDesign ? 11358 : 11364));
    m_btnProgetta->setIconSize(QSize(32, 32));
    m_btnAggiungi->setEnabled(m_bDesign);
    m_editor->SetDesignMode(m_bDesign ? 1 : 0);
}

void CChildSala1::OnBnClickedChsalaModificaSala() {
    if (!m_bDesign) {
        EnableDesignMode(true);
        CaricaDatiTavolo(-1, -1);
        MostraDati();
        return;
    }
    if (!SalvaSala())
        return;
    EnableDesignMode(false);
    m_btnAggiungi->setEnabled(false);
    m_editor->RefreshAll();
    m_editor->viewport()->update();
}

int CChildSala1::SceltaMenu(QMenu& menu, const QPoint& screenPoint) {
    QAction* scelta = menu.exec(screenPoint);
    return scelta ? scelta->data().toInt() : 0;
}

void CChildSala1::OnBnClickedChsalaAggiungi() {
    if (!m_editor->GetDesignMode())
        return;
    QMenu menu(this);
    menu.setFont(m_fontGrassetto);
    room_plan::voce(menu, QStringLiteral("Aggiungi tavolo"), 101, true);
    room_plan::voce(menu, QStringLiteral("Aggiungi elemento divisorio"), 102, true);
    menu.addSeparator();
    room_plan::voce(menu, QStringLiteral("Chiudi menù"), 1, true);
    m_btnAggiungi->setDown(true);
    const int comando = SceltaMenu(menu, m_btnAggiungi->mapToGlobal(m_btnAggiungi->rect().bottomLeft()));
    m_btnAggiungi->setDown(false);
    if (comando == 101)
        OnAggiungiTavolo();
    else if (comando == 102)
        OnAggiungiMuro();
}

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

void CChildSala1::OnAggiungiTavolo() {
    long numero = -1, coperti = 0;
    if (!ApriTavolo(m_lSala, -1, numero, coperti))
        return;
    if (AggiungiTavolo(m_lSala, numero)) {
        m_editor->RefreshAll();
        m_editor->viewport()->update();
    }
}

void CChildSala1::OnAggiungiMuro() {
    CDiagramEntity* muro = m_editor->CreateFromString(CDiagramMuro::GetTypeString());
    if (!muro)
        return;
    muro->SetRight(muro->GetLeft() + room_plan::kLarghezzaMuro);
    muro->SetBottom(muro->GetTop() + room_plan::kAltezzaMuro);
    m_editor->AddObject(muro);
    m_editor->SetModified(1);
    m_editor->viewport()->update();
}

void CChildSala1::OnEntityMenu(int index, CDiagramEntity* entity, const QPoint& point) {
    Q_UNUSED(index);
    if (!entity)
        return;
    auto* tavolo = dynamic_cast<CDiagramTavolo*>(entity);
    if (tavolo)
        m_lTavolo = tavolo->GetTavolo();
    if (!m_bDesign)
        return;
    QMenu menu(this);
    menu.setFont(m_fontGrassetto);
    room_plan::voce(menu, QStringLiteral("Modifica tavolo"), 101, tavolo != nullptr);
    room_plan::voce(menu, QStringLiteral("Elimina tavolo"), 102, tavolo != nullptr);
    room_plan::voce(menu, QStringLiteral("Elimina elemento divisorio"), 103,
                    entity->GetType() == CDiagramMuro::GetTypeString());
    menu.addSeparator();
    room_plan::voce(menu, QStringLiteral("Chiudi menù"), -1, true);
    const int comando = SceltaMenu(menu, m_editor->viewport()->mapToGlobal(point));
    if (comando == 101 && tavolo)
        OnModificaTavolo(tavolo);
    else if (comando == 102 && tavolo)
        OnEliminaTavolo(tavolo);
    else if (comando == 103)
        OnEliminaEnity(entity);
}

void CChildSala1::OnModificaTavolo(CDiagramTavolo* tavolo) {
    long numero = -1, coperti = 0;
    if (!tavolo || !ApriTavolo(m_lSala, m_lTavolo, numero, coperti))
        return;
    tavolo->SetTavolo(numero);
    tavolo->SetCoperti(coperti);
    RicostruisciIndice();
    m_editor->viewport()->update();
}

void CChildSala1::OnEliminaTavolo(CDiagramTavolo* tavolo) {
    if (!tavolo)
        return;
    const long numero = tavolo->GetTavolo();
    try {
        if (Sale::TavoloConComandaAperta(GetDatabase(), m_lSala, numero) > 0) {
            AfxMessageBox(QStringLiteral(
                              "ATTENZIONE!\n\nImpossibile eliminare il tavolo %1:\nè occupato da una comanda "
                              "in corso.")
                              .arg(numero),
                          MB_ICONEXCLAMATION);
            return;
        }
        if (AfxMessageBox(QStringLiteral("Eliminare il tavolo %1 dalla sala?").arg(numero),
                          MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
            return;
        CTavoloSet tavoli(GetDatabase());
        tavoli.m_strFilter = QStringLiteral(" (ID_SALA = ?) AND (NUMERO = ?) ");
        tavoli.setFilterParams({qlonglong(m_lSala), qlonglong(numero)});
        tavoli.Open(CRecordset::snapshot);
        if (!tavoli.IsEOF())
            tavoli.Delete();
        tavoli.Close();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return; // the table stays on the plan as in the database
    }
    m_indice.remove(numero);
    m_editor->GetDiagramEntityContainer()->Remove(tavolo);
    RicostruisciIndice();
    if (m_lTavolo == numero)
        m_lTavolo = -1;
    m_editor->viewport()->update();
}

void CChildSala1::OnEliminaEnity(CDiagramEntity* entity) {
    if (!entity)
        return;
    m_editor->GetDiagramEntityContainer()->Remove(entity);
    RicostruisciIndice();
    m_editor->SetModified(1);
    m_editor->viewport()->update();
}

CDiagramTavolo* CChildSala1::GetSelectedTavolo() const {
    CDiagramEntity* entity = m_editor->GetSelectedObject();
    if (!entity || entity->GetType() != CDiagramTavolo::GetTypeString())
        return nullptr;
    return dynamic_cast<CDiagramTavolo*>(entity);
}

void CChildSala1::ChiediSalvataggio() {
    if (m_editor->IsModified() &&
        AfxMessageBox(QString::fromUtf8(room_plan::kDomandaSalva), MB_YESNO | MB_ICONQUESTION) == IDYES)
        SalvaSala();
}

void CChildSala1::CambiaSala(long vecchia) {
    if (m_lSala != vecchia)
        CaricaElementiSala();
}

int CChildSala1::OnArrayCtrlNotify(NMARRAYCTRL* notice) {
    if (notice && notice->code == ACN_CLICK && notice->pArrayCtrl == m_listSale && notice->iItem >= 0)
        OnSelchangeChsalaSala();
    return 0;
}

void CChildSala1::OnSelchangeChsalaSala() {
    ChiediSalvataggio();
    const long vecchia = m_lSala;
    MemorizzaSala();
    CambiaSala(vecchia);
    CaricaDatiTavolo(-1, -1);
    EnableDesignMode(false);
    MostraDati();
}

long CChildSala1::ScegliSala() {
    CDlgListaSala lista(this, GetDatabase());
    lista.SetOperation(eOperationSelect);
    return lista.DoModal() == IDOK ? lista.GetId() : -1;
}

void CChildSala1::OnBnClickedChsalaSalaSel() {
    const long vecchia = m_lSala;
    MemorizzaSala();
    const long scelta = ScegliSala();
    if (scelta >= 0) {
        ChiediSalvataggio();
        m_lSala = scelta;
        EnableDesignMode(false);
    }
    CaricaSala();
    SelezionaSala();
    MemorizzaSala();
    if (m_lSala != vecchia) {
        CaricaElementiSala();
        CaricaDatiTavolo(-1, -1);
        MostraDati();
    }
    EnableDesignMode(m_bDesign);
}

// ---- Service mode: the panel, the refresh and the table menu ----

void CChildSala1::MostraDati() {
    UpdateData(FALSE);
    m_iconaStato->setPixmap(room_plan::iconaStato(m_nIcona));
    m_labelAvviso->setText(QString::fromUtf8(kTestoNonAggiornato));
    m_labelAvviso->setVisible(m_bAggiornaFallito);
}

void CChildSala1::CaricaDatiTavolo(long sala, long numero) {
    m_lComanda = -1;
    m_lRicevuta = 0;
    m_lCoperti = 0;
    m_lPosti = 0;
    m_strTavolo = m_strCameriere = m_strStato = m_strStatoComanda = m_strComanda = room_plan::kTrattini;
    m_nIcona = -1;
    if (sala < 1 || numero < 1)
        return;
    try {
        CTavoloCompletoSet tavolo(GetDatabase());
        tavolo.m_strFilter = QStringLiteral(" (SALA_ID = ?) AND (TAVOLO_NUMERO = ?)");
        tavolo.setFilterParams({qlonglong(sala), qlonglong(numero)});
        tavolo.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!tavolo.IsEOF()) {
            m_strTavolo = QString::asprintf("%ld", tavolo.m_TAVOLO_NUMERO);
            m_lPosti = tavolo.m_TAVOLO_MAX_COPERTI;
            m_lStato = tavolo.IsFieldNull(&tavolo.m_STATO_TAVOLO_ID) ? 0 : tavolo.m_STATO_TAVOLO_ID;
            m_strStato = tavolo.m_STATO_TAVOLO_DESCRIZIONE;
            m_nIcona =
                tavolo.IsFieldNull(&tavolo.m_STATO_TAVOLO_ICONA) ? -1 : int(tavolo.m_STATO_TAVOLO_ICONA);
        }
        CTavoloComandaCompletaSet comanda(GetDatabase());
        comanda.m_strFilter =
            QStringLiteral(" (ID_SALA = ?) AND (NUMERO_TAVOLO = ?) AND (STATO_COMANDA_ID = ?)");
        comanda.setFilterParams({qlonglong(sala), qlonglong(numero), 1});
        comanda.m_strSort = QStringLiteral("DATA_INIZIO DESC");
        comanda.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!comanda.IsEOF()) {
            m_strCameriere = comanda.m_CAMERIERE_COGNOME + QLatin1Char(' ') + comanda.m_CAMERIERE_NOME;
            m_lComanda = comanda.m_ID;
            m_lRicevuta = comanda.m_F_RICEVUTA;
            m_strStatoComanda = comanda.m_STATO_COMANDA_DESCRIZIONE;
            m_strComanda = QString::asprintf("%ld", comanda.m_ID);
            m_lCoperti = comanda.m_NUMERO_COPERTI;
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

int CChildSala1::AggiornaStatoTavoli() {
    int cambiati = 0;
    try {
        CTavoloCompletoSet tavoli(GetDatabase());
        tavoli.m_strFilter = QStringLiteral("SALA_ID = ?");
        tavoli.setFilterParams({qlonglong(m_lSala)});
        tavoli.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !tavoli.IsEOF(); tavoli.MoveNext()) {
            if (tavoli.m_SALA_ID != m_lSala)
                continue;
            CDiagramTavolo* tavolo = m_indice.value(tavoli.m_TAVOLO_NUMERO);
            if (!tavolo)
                continue;
            const bool senzaStato = tavoli.IsFieldNull(&tavoli.m_STATO_TAVOLO_ID);
            const long stato = senzaStato ? -1 : tavoli.m_STATO_TAVOLO_ID;
            const long colore = senzaStato || tavoli.IsFieldNull(&tavoli.m_STATO_TAVOLO_COLORE)
                                    ? CDiagramTavolo::kNessunColore
                                    : tavoli.m_STATO_TAVOLO_COLORE;
            if (tavolo->GetStato() == stato && tavolo->GetBkColor() == colore)
                continue;
            tavolo->SetStato(stato);
            tavolo->SetBkColor(colore);
            ++cambiati;
        }
    } catch (const CDBException& e) {
        // told once; the panel says it until a refresh succeeds
        const bool primo = !m_bAggiornaFallito;
        m_bAggiornaFallito = true;
        MostraDati();
        if (primo)
            AfxMessageBox(e);
        return -1;
    }
    if (m_bAggiornaFallito) {
        m_bAggiornaFallito = false;
        m_labelAvviso->setVisible(false);
    }
    if (cambiati > 0)
        m_editor->viewport()->repaint();
    return cambiati;
}

bool CChildSala1::ReImpostaStatoTavoli() {
    if (m_lSala <= 0)
        return true;
    try {
        ExecuteNoWait(*GetDatabase(), QStringLiteral("{call P_REIMPOSTA_STATO_TAVOLI(?)}"), {qlonglong(m_lSala)});
    } catch (const CDBException& e) {
        // another terminal's lock: tried again at the next tick; any other error told once
        if (!room_plan::conflitto(e) && !m_bReimpostaFallito) {
            m_bReimpostaFallito = true;
            AfxMessageBox(e);
        }
        return false;
    }
    m_bReimpostaFallito = false;
    m_editor->viewport()->update();
    return true;
}

void CChildSala1::OnTimer(UINT id) {
    try {
        if (id == kTimerAggiorna) {
            AggiornaStatoTavoli();
            CDiagramTavolo* scelto = GetSelectedTavolo();
            if (scelto && scelto->GetSala() == m_lSala && scelto->GetTavolo() == m_lTavolo &&
                scelto->GetStato() != m_lStato) {
                CaricaDatiTavolo(m_lSala, m_lTavolo);
                MostraDati();
            }
        } else if (id == kTimerReimposta) {
            ReImpostaStatoTavoli();
        }
    } catch (const std::exception& e) {
        AfxMessageBox(QString::fromLocal8Bit(e.what()));
    }
}

void CChildSala1::OnClickListaSala(int index, const QPoint& point, CDiagramEntity* entity) {
    if (m_editor->GetDesignMode())
        return;
    m_lTavolo = -1;
    if (index >= 0 && entity && entity->GetType() == CDiagramTavolo::GetTypeString())
        if (auto* tavolo = dynamic_cast<CDiagramTavolo*>(entity))
            m_lTavolo = tavolo->GetTavolo();
    CaricaDatiTavolo(m_lSala, m_lTavolo);
    MostraDati();
    if (m_lTavolo > 0) {
        OnTavoloMenu(m_editor->viewport()->mapToGlobal(point));
        CaricaDatiTavolo(m_lSala, m_lTavolo);
        MostraDati();
        AggiornaStatoTavoli();
    }
}

void CChildSala1::OnDblclickListaSala(int index, const QPoint& point, CDiagramEntity* entity) {
    m_lTavolo = -1;
    if (index >= 0 && entity && entity->GetType() == CDiagramTavolo::GetTypeString())
        if (auto* tavolo = dynamic_cast<CDiagramTavolo*>(entity))
            m_lTavolo = tavolo->GetTavolo();
    if (m_lTavolo < 0)
        return;
    if (m_bDesign) {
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
    if (!m_bDesign) {
        CaricaDatiTavolo(m_lSala, m_lTavolo);
        MostraDati();
    }
}

void CChildSala1::OnTavoloMenu(const QPoint& screenPoint) {
    QMenu menu(this);
    menu.setFont(m_fontGrassetto);
    const bool libero = m_lStato == 1;
    const bool inUso = m_lStato >= 2 && m_lStato <= 5;
    const bool occupa = libero || (inUso && m_lComanda < 0);
    const bool servizio = inUso && m_lComanda >= 0;
    room_plan::voce(menu, QStringLiteral("Occupa tavolo"), eOccupa, occupa);
    room_plan::voce(menu, QStringLiteral("Ordina"), eOrdina, servizio);
    room_plan::voce(menu, QStringLiteral("Lista ordinazioni"), eListaOrdinazioni, servizio);
    room_plan::voce(menu, QStringLiteral("Visualizza comanda"), eVisualizzaComanda, servizio);
    room_plan::voce(menu, QStringLiteral("Storno"), eStorno, servizio);
    room_plan::voce(menu, QStringLiteral("Sposta"), eSposta, servizio);
    room_plan::voce(menu, QStringLiteral("Tavoli"), eTavoli, servizio);
    room_plan::voce(menu, QStringLiteral("Preconto"), ePreconto, servizio);
    room_plan::voce(menu, QStringLiteral("Conto"), eConto, servizio);
    room_plan::voce(menu, QStringLiteral("Libera tavolo"), eLibera, m_lComanda > 0);
    menu.addSeparator();
    room_plan::voce(menu, QStringLiteral("Chiudi menù"), eChiudiMenu, true);
    TavoloMenuProc(SceltaMenu(menu, screenPoint));
}

long CChildSala1::OccupaTavolo(long sala, long tavolo) {
    CDlgOccupaTavolo dialogo(this, GetDatabase());
    dialogo.SetTavolo(sala, tavolo);
    return dialogo.DoModal() == IDOK ? dialogo.GetComanda() : -1;
}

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

void CChildSala1::EseguiStampa(CProcessClass& processo) {
    processo.Run();
}

void CChildSala1::RichiediConto(long sala, long tavolo, long comanda) {
    if (IDorvoMainFrameBroker* broker = IDorvoMainFrameBroker::Get())
        broker->PostEmettiContoTavolo(sala, tavolo, comanda);
}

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
    if (trovata == room_plan::finestre().constEnd() || !*trovata) {
        AfxMessageBox(TestoFunzioneNonDisponibile(), MB_ICONINFORMATION);
        return;
    }
    (*trovata)(this, GetDatabase(), m_lSala, m_lTavolo, m_lComanda);
}

void CChildSala1::TavoloMenuProc(int command) {
    switch (command) {
    case eOccupa: {
        const long comanda = OccupaTavolo(m_lSala, m_lTavolo);
        if (comanda >= 0)
            m_lComanda = comanda;
        break;
    }
    case eOrdina:
    case eStorno: {
        long documento = -1;
        const bool storno = command == eStorno;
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
        if (m_lRicevuta != 0) {
            AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nConto già emesso!"), MB_ICONINFORMATION);
            break;
        }
        if (AfxMessageBox(QStringLiteral("Emettere il conto per il tavolo selezionato?"),
                          MB_YESNO | MB_ICONINFORMATION) != IDYES)
            break;
        RichiediConto(m_lSala, m_lTavolo, m_lComanda);
        break;
    case eLibera:
        if (m_lComanda <= 0)
            break;
        if (AfxMessageBox(
                QStringLiteral("ATTENZIONE!\n\nSi sta tentando di liberare un tavolo con una <b>comanda in "
                               "corso</b>.\nSicuri di voler continuare con l'operazione?"),
                MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES)
            break;
        try {
            // the ticket ends with its table: a ticket left open would come back on the plan
            GetDatabase()->ExecuteSQL(QStringLiteral("{call P_COMANDA_CHIUDI(?, 1)}"),
                                      {qlonglong(m_lComanda)});
        } catch (const CDBException& e) {
            AfxMessageBox(e);
        }
        break;
    default:
        break;
    }
}

void CChildSala1::OnBnClickedChsalaComandaView() {
    if (m_lComanda >= 0)
        VisualizzaComanda(m_lComanda);
    else if (m_lTavolo > 0)
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nNessuna comanda disponibile."), MB_ICONINFORMATION);
}

long CChildSala1::GetComanda(long sala, long numero) {
    CTavoloComandaCompletaSet comanda(GetDatabase());
    comanda.m_strFilter = QStringLiteral(" (ID_SALA = ?) AND (NUMERO_TAVOLO = ?) AND (STATO_COMANDA_ID = ?)");
    comanda.setFilterParams({qlonglong(sala), qlonglong(numero), 1});
    comanda.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    return comanda.IsEOF() ? -1 : comanda.m_ID;
}
