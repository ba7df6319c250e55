/*
 * Shows one partner as a card of panes: tabs in the upper left quarter, a tree in the upper right
 * and tabs across the lower half. OnInitialUpdate builds the panes from a table, and CreaPane
 * hands each its database and named properties before creating its window. Panes and card talk
 * through properties and signals looked up by name, so the card needs no pane's concrete class. A
 * pane's AggiornaScheda signal comes back queued to OnAggiornaScheda, which reloads either the
 * tree or the upper pages. A pane that could not be built leaves an empty slot, so the slots are
 * tested before use.
 */
#include "partners/views/CViewAzienda.h"

#include "core/CAziendaCompletaSet.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CDorvoActionString.h"
#include "framework/application/CDorvoRequest.h"
#include "framework/application/CDorvoRequestEvent.h"
#include "framework/application/CModuleAdministrator.h"
#include "framework/dialogs/CDorvoChildDialog.h"
#include "framework/mdi/CDorvoDocument.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "framework/tabs/CDorvoTabCtrl.h"
#include "platform/CDBException.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWaitCursor.h"

#include <QPushButton>
#include <QResizeEvent>

IMPLEMENT_DYNCREATE(CViewAzienda, CDorvoFormView)

namespace partner_card_view {

// The upper right quarter, the upper left tabs and the lower tabs, in that order.
enum class EArea { Albero, Superiore, Inferiore };

// One pane of the card: where it comes from (an action of a module, else a run-time class by
// name), its dialog, where it goes, its tab title and its mode (0: the framework's default).
struct SPane {
    // Module and action go together; className is read only when action is null.
    const char* module;
    const char* action;
    const char* className;
    UINT dialog;
    EArea area;
    const char* title;
    int mode;
};

// CreaPane indexes this table by EPane value, so rows and enumerators must be kept in the same
// order. Within an area the row order is also the order of the tabs.
const SPane kPanes[CViewAzienda::ePanes] = {
    {"anagrafica", "childtreeazienda", nullptr, 5538, EArea::Albero, "", 2},
    {"anagrafica", "childlistacontatti", nullptr, 5503, EArea::Inferiore, "Contatti", 0},
    {nullptr, nullptr, "CChildListaOrdini", 8116, EArea::Inferiore, "Ordini", 0},
    {nullptr, nullptr, "CChildListaDocumenti", 8106, EArea::Inferiore, "Documenti", 0},
    {nullptr, nullptr, "CChildListaScadenzari", 8122, EArea::Inferiore, "Scadenzari", 0},
    {nullptr, nullptr, "CChildCreditiCliente", 4698, EArea::Inferiore, "Crediti cliente", 0},
    {"anagrafica", "childaziendainfo", nullptr, 5515, EArea::Superiore, "Info", 3},
    {"anagrafica", "childaziendaadditionalinfo2", nullptr, 5516, EArea::Superiore, "Info addizionali", 3},
    {"anagrafica", "childaziendatipo", nullptr, 5533, EArea::Superiore, "Tipo soggetto", 3},
    {"anagrafica", "childaziendapagamentoinfo", nullptr, 5541, EArea::Superiore, "Pagamento", 3},
    {"anagrafica", "childaziendascontoinfo", nullptr, 5519, EArea::Superiore, "Fascia sconto", 3},
    {"contabilita", "childaziendacontabilita", nullptr, 2472, EArea::Superiore, "Contabilità", 3},
};

// The order in which the panes go when the card closes.
const CViewAzienda::EPane kDestroyOrder[CViewAzienda::ePanes] = {
    CViewAzienda::eContatti,        CViewAzienda::eDocumenti,
    CViewAzienda::eOrdini,          CViewAzienda::eScadenzari,
    CViewAzienda::eCrediti,         CViewAzienda::eInfo,
    CViewAzienda::eInfoAddizionali, CViewAzienda::eAlbero,
    CViewAzienda::eSconto,          CViewAzienda::eTipo,
    CViewAzienda::ePagamento,       CViewAzienda::eContabilita,
};

// Resolves a row to a run-time class, creates the object and returns it if it is a child dialog.
// Null means that the card goes without this pane, as when the module does not know the action.
CDorvoChildDialog* NewPane(const SPane& row) {
    const CRuntimeClass* runtimeClass = nullptr;
    if (row.action) {
        CDorvoActionString action;
        action.SetParam(QStringLiteral("module"), QString::fromLatin1(row.module));
        action.SetParam(QStringLiteral("action"), QString::fromLatin1(row.action));
        runtimeClass = CApplicationAdministrator::GetInstance()->GetModule()->GetAction(action);
        if (!runtimeClass)
            return nullptr;
    }
    CObject* object = runtimeClass ? runtimeClass->CreateObject()
                                   : CRuntimeClass::CreateObject(QString::fromLatin1(row.className));
    auto* pane = dynamic_cast<CDorvoChildDialog*>(object);
    // An object of another type is not handed on, so it is deleted here; for a null object the
    // delete does nothing.
    if (!pane)
        delete object;
    return pane;
}

// The relation a pane holds, -1 when it tells none.
int Rapporto(CDorvoChildDialog* pane) {
    if (!pane)
        return -1;
    // The property arrives as an untyped pointer and is read as an int, so a pane offering
    // clienteFornitore must keep it in an int.
    const void* value = pane->GetVirtualProperty(QStringLiteral("clienteFornitore"));
    return value ? *static_cast<const int*>(value) : -1;
}

// The method is found through the meta-object, so a pane takes part by declaring ReloadCombo() as
// a slot or invokable. The direct call has finished when this function returns, before the caller
// goes on to Load.
void ReloadCombo(CDorvoChildDialog* pane) {
    // Only the panes that have combos to read again offer it.
    if (pane->metaObject()->indexOfMethod("ReloadCombo()") >= 0)
        QMetaObject::invokeMethod(pane, "ReloadCombo", Qt::DirectConnection);
}

} // namespace partner_card_view

CViewAzienda::CViewAzienda() : CDorvoFormView(IDD) {
    m_tabSuperiore = new CDorvoTabCtrl(this);
    CDialogItem::SetID(m_tabSuperiore, IDC_TAB_SUPERIORE);
    m_statico = new QPushButton(QStringLiteral("Statico"), this);
    CDialogItem::SetID(m_statico, IDC_STATICO);
    m_tabInferiore = new CDorvoTabCtrl(this);
    CDialogItem::SetID(m_tabInferiore, IDC_TAB_INFERIORE);
    setMinimumSize(640, 480);
}

// The panes are deleted here in a fixed order rather than left to Qt's deletion of child widgets,
// while the tab controls still exist.
CViewAzienda::~CViewAzienda() {
    for (EPane pane : partner_card_view::kDestroyOrder)
        delete m_panes[pane].data();
}

CDorvoChildDialog* CViewAzienda::GetPane(EPane pane) const {
    return m_panes[pane].data();
}

// For this view the document's module code carries the partner's id; -1 stands for no document.
long CViewAzienda::GetIdAzienda() const {
    CDorvoDocument* document = GetDocument();
    return document ? document->GetModulo() : -1;
}

void CViewAzienda::OnInitialUpdate() {
    CDorvoFormView::OnInitialUpdate();
    // Panes are created in ascending EPane order, which matters because a later one may read a
    // property of an earlier one.
    for (int pane = 0; pane < ePanes; ++pane)
        CreaPane(EPane(pane));
    Disponi();
}

void CViewAzienda::CreaPane(EPane which) {
    const partner_card_view::SPane& row = partner_card_view::kPanes[which];
    CDorvoChildDialog* pane = partner_card_view::NewPane(row);
    if (!pane)
        return;
    // Properties are passed by address, so the variable's type is part of the agreement with the
    // pane: long for idAzienda, bool for enableUpdate, int for clienteFornitore.
    long id = GetIdAzienda();
    bool enableUpdate = true;
    pane->SetDatabase(GetDatabase());
    if (row.mode)
        pane->SetOperation(EDorvoWindowOperation(row.mode));
    pane->SetVirtualProperty(QStringLiteral("idAzienda"), &id);
    if (row.area == partner_card_view::EArea::Superiore)
        pane->SetVirtualProperty(QStringLiteral("enableUpdate"), &enableUpdate);
    if (which == eSconto) {
        QString nome;
        pane->SetVirtualProperty(QStringLiteral("ragioneSociale"), &nome);
    }
    if (which == eContabilita) {
        // Relies on the eInfo pane having been created already. If its slot is empty Rapporto
        // returns -1 and the property is left unset.
        int rapporto = partner_card_view::Rapporto(m_panes[eInfo]);
        if (rapporto >= 0)
            pane->SetVirtualProperty(QStringLiteral("clienteFornitore"), &rapporto);
    }
    m_panes[which] = pane;
    // A pane may declare either form of the signal, or neither. The queued connection lets the
    // emitting pane finish its own handler before the card reloads it.
    if (pane->metaObject()->indexOfSignal("AggiornaScheda(int)") >= 0)
        connect(pane, SIGNAL(AggiornaScheda(int)), this, SLOT(AggiornaScheda(int)), Qt::QueuedConnection);
    if (pane->metaObject()->indexOfSignal("AggiornaScheda(int,long)") >= 0)
        connect(pane, SIGNAL(AggiornaScheda(int, long)), this, SLOT(AggiornaSchedaAlbero(int, long)),
                Qt::QueuedConnection);
    // Create comes after the properties and connections, so the pane has its partner, database and
    // operation while its window is being set up.
    pane->Create(row.dialog, this);
    switch (row.area) {
    case partner_card_view::EArea::Albero:
        // The tree takes the placeholder's place and id.
        pane->setGeometry(m_statico->geometry());
        pane->stackUnder(m_statico);
        CDialogItem::SetID(pane, IDC_STATICO);
        pane->show();
        m_statico->hide();
        m_statico->deleteLater();
        // A null placeholder tells Disponi to lay out the tree alone. If the tree pane cannot be
        // built this branch is not reached, and the placeholder keeps the quarter.
        m_statico = nullptr;
        break;
    case partner_card_view::EArea::Superiore:
        // Titles are decoded as UTF-8 because "Contabilità" is not plain ASCII.
        m_tabSuperiore->AddPage(QString::fromUtf8(row.title), pane);
        break;
    case partner_card_view::EArea::Inferiore:
        m_tabInferiore->AddPage(QString::fromUtf8(row.title), pane);
        break;
    }
}

void CViewAzienda::resizeEvent(QResizeEvent* event) {
    CDorvoFormView::resizeEvent(event);
    Disponi();
}

void CViewAzienda::Disponi() {
    // (0, 0) - (50, 50), (50, 0) - (100, 50), (0, 50) - (100, 100) of the client area.
    const int w = width();
    const int h = height();
    // Odd sizes give the spare pixel to the right and bottom parts: 801 by 601 splits into 400 and
    // 401 across, 300 and 301 down.
    const int midX = w / 2;
    const int midY = h / 2;
    m_tabSuperiore->setGeometry(0, 0, midX, midY);
    const QRect alto(midX, 0, w - midX, midY);
    if (m_statico)
        m_statico->setGeometry(alto);
    if (m_panes[eAlbero])
        m_panes[eAlbero]->setGeometry(alto);
    m_tabInferiore->setGeometry(0, midY, w, h - midY);
}

bool CViewAzienda::OnCmdMsg(UINT nID) {
    if (nID == ID_FILE_PRINT || nID == ID_FILE_PRINT_PREVIEW) {
        // The program prints the partner's card report.
        const CDorvoRequest request(static_cast<CDorvoRequest::eSection>(1),
                                    static_cast<CDorvoRequest::eOperation>(4), DWORD(GetIdAzienda()), 0,
                                    QString());
        CDorvoRequestEvent::Post(&request);
        return true;
    }
    return CDorvoFormView::OnCmdMsg(nID);
}

void CViewAzienda::AggiornaScheda(int wParam) {
    OnAggiornaScheda(wParam);
}

// The tree's form of the signal; its second argument is not used.
void CViewAzienda::AggiornaSchedaAlbero(int wParam, long) {
    OnAggiornaScheda(wParam);
}

// The value 1 passes the relation on to the accounting pane and reloads the tree; any other value
// reloads the upper pages from the database. The lower tabs are not reloaded in either case.
long CViewAzienda::OnAggiornaScheda(long wParam) {
    CWaitCursor wait;
    if (wParam == 1) {
        PassaRapporto();
        if (m_panes[eAlbero])
            m_panes[eAlbero]->Load();
    } else {
        RicaricaAnagrafica();
    }
    UpdateData(FALSE);
    return 1;
}

// Copies the relation from the info pane to the accounting pane without reloading it. With -1, no
// relation told, the accounting pane keeps the one it has.
void CViewAzienda::PassaRapporto() {
    int rapporto = partner_card_view::Rapporto(m_panes[eInfo]);
    if (m_panes[eContabilita] && rapporto >= 0)
        m_panes[eContabilita]->SetVirtualProperty(QStringLiteral("clienteFornitore"), &rapporto);
}

void CViewAzienda::RicaricaAnagrafica() {
    long id = GetIdAzienda();
    try {
        CAziendaCompletaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(id));
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (rs.IsEOF()) {
            // The partner is gone: every page keeps what it shows.
            rs.Close();
            return;
        }
        // The name is copied out before the recordset closes, for the discount pane reloaded
        // further down.
        QString nome = rs.m_RAGIONESOCIALE;
        rs.Close();
        // Reloads one pane: properties first, then its combos if asked, and Load last, so that it
        // works with the current partner and fresh lists.
        const auto ricarica = [&](EPane which, bool combo) {
            CDorvoChildDialog* pane = m_panes[which];
            if (!pane)
                return;
            pane->SetVirtualProperty(QStringLiteral("idAzienda"), &id);
            if (which == eSconto)
                pane->SetVirtualProperty(QStringLiteral("ragioneSociale"), &nome);
            if (which == eContabilita) {
                int rapporto = partner_card_view::Rapporto(m_panes[eInfo]);
                if (rapporto >= 0)
                    pane->SetVirtualProperty(QStringLiteral("clienteFornitore"), &rapporto);
            }
            if (combo)
                partner_card_view::ReloadCombo(pane);
            pane->Load();
        };
        // The info pane has to be loaded before eContabilita, which takes its relation from it; in
        // the reverse order accounting would be loaded with the previous one.
        ricarica(eInfo, false);
        ricarica(eInfoAddizionali, false);
        ricarica(eTipo, false);
        ricarica(ePagamento, true);
        ricarica(eSconto, true);
        ricarica(eContabilita, true);
        if (m_panes[eInfoAddizionali])
            m_panes[eInfoAddizionali]->UpdateData(FALSE);
    } catch (const CDBException& e) {
        // A database error stops the sequence: pages already reloaded show the new data, the
        // remaining ones keep the old.
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
}
