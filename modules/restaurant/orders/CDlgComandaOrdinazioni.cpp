/*
 * Shows a ticket's orders in one list and the lines of the selected order in another, and runs the
 * processes behind the four buttons. SetComanda must come before OnEventLoad, which fills the
 * order list. A row carries its document id as item data of the number column, and the handlers
 * for an existing order find it there. m_lOrdineMostrato holds the id whose lines are on show.
 * Adding and modifying take effect at once, while a removal is only noted in m_ordiniTolti until
 * OnEventOK hands it to CDomainComanda.
 */
#include "restaurant/orders/CDlgComandaOrdinazioni.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListCtrl.h"
#include "data/core/CConfigReader.h"
#include "dblib/CAllOrNothingWrite.h"
#include "dblib/RecordsetKey.h"
#include "framework/dialogs/CDorvoButtons.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "restaurant/CComandaOrdineCompletoSet.h"
#include "data/restaurant/CDomainComanda.h"
#include "restaurant/tickets/CProcessAggiungiOrdine.h"
#include "restaurant/tickets/CProcessModificaOrdine.h"
#include "restaurant/tickets/CProcessVisualizzaOrdine.h"
#include "restaurant/tickets/OrdiniComanda.h"
#include "data/warehouse/CDomainDettaglioDocumento.h"
#include "data/warehouse/CDomainDocumentoBase.h"
#include "data/warehouse/CDomainDocumentoMagazzino.h"
#include "data/warehouse/CDomainVoceDocumento.h"
#include "warehouse/counter/CProcessInviaComanda.h"
#include "warehouse/counter/CProcessInviaComandoServerStampa.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgComandaOrdinazioni, CDorvoDialog)

const QString CDlgComandaOrdinazioni::kDomandaElimina = QStringLiteral("Eliminare l'ordinazione selezionata?");

namespace {

const QString kSelezionare = QStringLiteral("ATTENZIONE!\n\nSelezionare prima un elemento dalla lista");

QPushButton* pulsante(QWidget* parent, const QString& testo, UINT icona) {
    auto* b = new QPushButton(testo, parent);
    CDorvoButtons::SetIcon(b, icona, 32, 32);
    return b;
}

} // namespace

CDlgComandaOrdinazioni::CDlgComandaOrdinazioni(QWidget* parent, CDatabase* database)
    : CDorvoDialog(IDD, parent, database) {
    setWindowTitle(QStringLiteral("Lista delle ordinazioni"));
    // Both settings are read once, here: the precision goes into each order row written, and a
    // print server value other than 0 changes the way a new order reaches the kitchen.
    m_nPrecisione = CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/totali"));
    m_nServerStampa = CConfigReader::GetParamAsInt(database, QStringLiteral("default/ristorazione/serverstampa"));
    m_listOrdinazioni = new CDorvoListCtrl(this);
    m_listOrdine = new CDorvoListCtrl(this);
    m_btnAggiungi = pulsante(this, QStringLiteral("Aggiungi"), 11366);
    m_btnMostra = pulsante(this, QStringLiteral("Mostra"), 11377);
    m_btnModifica = pulsante(this, QStringLiteral("Modifica"), 11364);
    m_btnElimina = pulsante(this, QStringLiteral("Elimina"), 11360);
    auto* layout = new QVBoxLayout(this);
    auto* pulsanti = new QHBoxLayout;
    for (QPushButton* b : {m_btnAggiungi, m_btnMostra, m_btnModifica, m_btnElimina})
        pulsanti->addWidget(b);
    pulsanti->addStretch();
    layout->addLayout(pulsanti);
    auto* liste = new QHBoxLayout;
    m_listOrdinazioni->setMinimumSize(520, 200);
    m_listOrdine->setMinimumSize(240, 200);
    liste->addWidget(m_listOrdinazioni, 3);
    liste->addWidget(m_listOrdine, 1);
    layout->addLayout(liste, 1);
    layout->addLayout(CDorvoListWindowSupport::NewOkCancelRow(this));
    // Wraps a handler so that a database error ends in a message box, since an exception must not
    // leave a slot and pass through Qt's event loop. The inner lambda copies the member pointer,
    // because the parameter is gone by the time the signal comes. Only CDBException is caught.
    const auto guarded = [this](void (CDlgComandaOrdinazioni::*handler)()) {
        return [this, handler] {
            try {
                (this->*handler)();
            } catch (const CDBException& e) {
                CMessageBoxUtility::AfxMessageBox(this, e);
            }
        };
    };
    connect(m_btnAggiungi, &QPushButton::clicked, this, guarded(&CDlgComandaOrdinazioni::OnBnClickedComandaOrdinazioniAdd));
    connect(m_btnMostra, &QPushButton::clicked, this, guarded(&CDlgComandaOrdinazioni::OnBnClickedComandaOrdinazioniView));
    connect(m_btnModifica, &QPushButton::clicked, this,
            guarded(&CDlgComandaOrdinazioni::OnBnClickedComandaOrdinazioniUpdate));
    connect(m_btnElimina, &QPushButton::clicked, this, guarded(&CDlgComandaOrdinazioni::OnBnClickedComandaOrdinazioniDel));
    connect(m_listOrdinazioni->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            guarded(&CDlgComandaOrdinazioni::OnLvnItemchangedComandaListaOrdinazioni));
}

CDlgComandaOrdinazioni::~CDlgComandaOrdinazioni() = default;

bool CDlgComandaOrdinazioni::OnEventPreLoad() {
    QFont grassetto = font();
    grassetto.setPixelSize(16);
    grassetto.setWeight(QFont::Bold);
    m_listOrdinazioni->setFont(grassetto);
    m_listOrdine->setFont(grassetto);
    // The columns go in before OnEventLoad, because its rows write their texts to these column
    // indexes.
    InserisciColonneListaOrdinazioni();
    InserisciColonneListaOrdine();
    return true;
}

// The indexes come from EColonna. The number column also holds the document id that the handlers
// read, so it cannot be dropped or moved without changing them.
void CDlgComandaOrdinazioni::InserisciColonneListaOrdinazioni() {
    using T = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(*m_listOrdinazioni, eColNumero, QStringLiteral("Numero"), 70, LVCFMT_RIGHT,
                                          T::eInteger);
    CDorvoListWindowSupport::InsertColumn(*m_listOrdinazioni, eColData, QStringLiteral("Data"), 150, LVCFMT_CENTER,
                                          T::eDate);
    CDorvoListWindowSupport::InsertColumn(*m_listOrdinazioni, eColTotale, QStringLiteral("Totale"), 90, LVCFMT_RIGHT,
                                          T::eEuro);
    CDorvoListWindowSupport::InsertColumn(*m_listOrdinazioni, eColCameriere, QStringLiteral("Cameriere"), 190,
                                          LVCFMT_LEFT, T::eText);
}

void CDlgComandaOrdinazioni::InserisciColonneListaOrdine() {
    using T = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(*m_listOrdine, 0, QStringLiteral("Descrizione"), 150, LVCFMT_LEFT, T::eText);
    CDorvoListWindowSupport::InsertColumn(*m_listOrdine, 1, QStringLiteral("Qta"), 70, LVCFMT_RIGHT, T::eDecimal);
}

// A failed read is shown and true is still returned, with the rows read until then. Orders absent
// for that reason are not marked for deletion, since only the delete handler adds to
// m_ordiniTolti.
bool CDlgComandaOrdinazioni::OnEventLoad() {
    try {
        CaricaOrdinazioni();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
    return true;
}

void CDlgComandaOrdinazioni::CaricaOrdinazioni() {
    m_listOrdinazioni->DeleteAllItems();
    // The list is about to hold every linked order again, so removals noted earlier no longer
    // stand.
    m_ordiniTolti.clear();
    CComandaOrdineCompletoSet rs(GetDatabase());
    rs.m_strFilter = QStringLiteral("( COMANDA_ID = ? )");
    rs.setFilterParams({qlonglong(m_lIdComanda)});
    rs.m_strSort = QStringLiteral("ORDINE_DATA_INSERIMENTO DESC");
    rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    for (; !rs.IsEOF(); rs.MoveNext())
        GestisciElementoListaOrdini(m_listOrdinazioni->GetItemCount(), rs, true);
}

// Writes a row from the recordset's current record, during the load. The overload below takes a
// document id instead, for a single order just added or modified, and returns an answer that the
// add handler checks before it selects the row.
void CDlgComandaOrdinazioni::GestisciElementoListaOrdini(int row, CComandaOrdineCompletoSet& rs, bool insert) {
    OrdiniComanda::ScriviRigaOrdine(*m_listOrdinazioni, row, rs, insert, m_nPrecisione);
}

bool CDlgComandaOrdinazioni::GestisciElementoListaOrdini(int row, long idDocumento, bool insert) {
    return OrdiniComanda::ScriviRigaOrdine(GetDatabase(), *m_listOrdinazioni, row, idDocumento, insert, m_nPrecisione);
}

void CDlgComandaOrdinazioni::CaricaOrdine(long idDocumento) {
    m_listOrdine->DeleteAllItems();
    // Noted before the read, so that a document that cannot be loaded stands for an empty list and
    // not for the lines of the order shown before.
    m_lOrdineMostrato = idDocumento;
    CDomainDocumentoMagazzino documento(GetDatabase());
    documento.Set_ID(idDocumento);
    if (!documento.DB_Load())
        return;
    const auto* righe = documento.Get_DETTAGLIO();
    for (int i = 0; righe && i < righe->GetSize(); ++i) {
        const auto* voce = righe->GetAt(i);
        const int row = m_listOrdine->InsertItem(m_listOrdine->GetItemCount(), voce->Get_DESCRIZIONE());
        m_listOrdine->SetItemText(row, 1, voce->Get_QUANTITA().ToString2(LOCALE_INVARIANT, false));
    }
}

// With no selection the lines stay as they are. Selecting the order already shown does nothing, so
// code that has changed that order must call CaricaOrdine itself.
void CDlgComandaOrdinazioni::OnLvnItemchangedComandaListaOrdinazioni() {
    const int row = m_listOrdinazioni->GetNextItem(-1, LVNI_SELECTED);
    if (row < 0)
        return;
    const long id = long(m_listOrdinazioni->GetItemData(row, eColNumero));
    if (id != m_lOrdineMostrato)
        CaricaOrdine(id);
}

int CDlgComandaOrdinazioni::Selezionato() {
    const int row = m_listOrdinazioni->GetNextItem(-1, LVNI_SELECTED);
    if (row < 0)
        AfxMessageBox(kSelezionare, MB_ICONINFORMATION);
    return row;
}

// Runs the change in a transaction of its own, since a ticket may have several tables and a
// failure must not leave some of them changed. A database error is shown here, so the caller only
// gets false.
bool CDlgComandaOrdinazioni::ImpostaStatoTavoli(CDomainTavolo::EStato stato) {
    CDomainComanda comanda(GetDatabase());
    comanda.Set_ID(m_lIdComanda);
    try {
        return CAllOrNothingWrite::Run(GetDatabase(), [&] { return comanda.ImpostaStatoTavoli(stato); });
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
        return false;
    }
}

// If the process does not succeed, the list and the tables stay as they were. Otherwise the new
// order is sent to the kitchen, the tables get state 2 and the row is appended at the end,
// although a later load would sort it first.
void CDlgComandaOrdinazioni::OnBnClickedComandaOrdinazioniAdd() {
    CProcessAggiungiOrdine ordine(this, GetDatabase());
    ordine.m_lIdComanda = m_lIdComanda;
    if (!ordine.Run())
        return;
    const long id = ordine.m_lIdDocumento;
    // One of the two ways, never both, or the kitchen would get the order twice.
    if (m_nServerStampa != 0) {
        CProcessInviaComandoServerStampa server(this, GetDatabase());
        server.StampaComanda(m_lIdComanda, id);
        server.Run();
    } else {
        CProcessInviaComanda cucina(this, GetDatabase());
        cucina.SetDocumento(id);
        cucina.SetComanda(m_lIdComanda);
        cucina.Run();
    }
    ImpostaStatoTavoli(2);
    if (GestisciElementoListaOrdini(m_listOrdinazioni->GetItemCount(), id, true)) {
        // The new row is the last one. The old selection is cleared first, because Selezionato
        // takes the first selected row and would find the older order; the selection change then
        // brings up the new order's lines.
        const int row = m_listOrdinazioni->GetItemCount() - 1;
        m_listOrdinazioni->UnselectAllItems();
        m_listOrdinazioni->SelectItem(row, true);
        m_listOrdinazioni->EnsureVisible(row, false);
    }
}

void CDlgComandaOrdinazioni::OnBnClickedComandaOrdinazioniView() {
    const int row = Selezionato();
    if (row < 0)
        return;
    CProcessVisualizzaOrdine ordine(this, GetDatabase());
    ordine.m_lIdDocumento = long(m_listOrdinazioni->GetItemData(row, eColNumero));
    ordine.Run();
}

void CDlgComandaOrdinazioni::OnBnClickedComandaOrdinazioniUpdate() {
    const int row = Selezionato();
    if (row < 0)
        return;
    CProcessModificaOrdine ordine(this, GetDatabase());
    ordine.m_lIdDocumento = long(m_listOrdinazioni->GetItemData(row, eColNumero));
    if (!ordine.Run())
        return;
    // With insert false the row is rewritten in place and keeps its position.
    GestisciElementoListaOrdini(row, ordine.m_lIdDocumento, false);
    m_listOrdinazioni->SelectItem(row, true);
    // Called directly, because the order is usually the one already shown: the selection handler
    // would see the same id and leave the old lines standing.
    CaricaOrdine(ordine.m_lIdDocumento);
}

void CDlgComandaOrdinazioni::OnBnClickedComandaOrdinazioniDel() {
    const int row = Selezionato();
    if (row < 0)
        return;
    // The order's document is deleted at OK: the row leaves only when the user says so.
    if (AfxMessageBox(kDomandaElimina, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    // Emptied before DeleteItem: if removing the row selects another one, that order's lines are
    // loaded, and clearing afterwards would wipe them. The -1 means that no order is shown.
    if (long(m_listOrdinazioni->GetItemData(row, eColNumero)) == m_lOrdineMostrato) {
        m_listOrdine->DeleteAllItems();
        m_lOrdineMostrato = -1;
    }
    // The id is read while the row still exists; after DeleteItem the same index would mean the
    // row below.
    m_ordiniTolti.insert(long(m_listOrdinazioni->GetItemData(row, eColNumero)));
    m_listOrdinazioni->DeleteItem(row);
}

bool CDlgComandaOrdinazioni::OnEventOK() {
    try {
        // An order the user took off the list is deleted with its link; a listed one not linked
        // is linked. An order another station linked while this window was open is not in the
        // list and is not the user's to delete: it and its link stay.
        CDomainComanda comanda(GetDatabase());
        comanda.Set_ID(m_lIdComanda);
        QList<long> ordini;
        // The ids still listed are the orders to keep linked. The removed ones are passed
        // separately, so that SalvaOrdini can tell an order taken off the list from one that was
        // never in it.
        for (int r = 0; r < m_listOrdinazioni->GetItemCount(); ++r)
            ordini.append(long(m_listOrdinazioni->GetItemData(r, eColNumero)));
        comanda.Set_ORDINI(ordini);
        comanda.Set_ORDINI_TOLTI(m_ordiniTolti);
        return comanda.SalvaOrdini();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
        return false;
    }
}
