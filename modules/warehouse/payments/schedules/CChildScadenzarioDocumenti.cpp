/*
 * Edits a working copy of the schedule's document links. FromDomainToDialog copies the links into
 * the list and into m_righe, the commands change only those two, and FromDialogToDomain writes the
 * result back, so edits reach the schedule only through that last call. A row's item data is a key
 * into m_righe rather than a position, which keeps row and link together when rows are sorted or
 * deleted. The schedule is held by reference and must outlive the page.
 */
#include "warehouse/payments/schedules/CChildScadenzarioDocumenti.h"
#include "dblib/DecimalRounding.h"
#include "platform/CSqlStatement.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDorvoListCtrl.h"
#include "controls/ListViewTypes.h"
#include "data/core/CConfigReader.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CAcceleratorTable.h"
#include "platform/widgets/CDialogItem.h"
#include "data/warehouse/CDomainDocumento.h"
#include "data/warehouse/CDomainScadenzario.h"
#include "warehouse/documents/CDlgListaDocumento.h"
#include "warehouse/documents/CProcessGestisciDocumento.h"
#include "warehouse/payments/schedules/ScadenzarioUi.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CChildScadenzarioDocumenti, CDorvoChildDialog)

namespace pane_documenti {

enum { ID_F9 = 32791, ID_F10, ID_F11 };

// The function-local static is created on first use and is shared by all pages of this class.
CChildScadenzarioDocumenti::Visualizza& visualizza() {
    static CChildScadenzarioDocumenti::Visualizza v;
    return v;
}

} // namespace pane_documenti


// The replacement holds for the whole program until the next call. An empty function brings back
// the normal display process, because OnMostra tests it before calling.
void CChildScadenzarioDocumenti::SetVisualizza(Visualizza v) {
    pane_documenti::visualizza() = std::move(v);
}

CChildScadenzarioDocumenti::CChildScadenzarioDocumenti(QWidget* parent, CDatabase* database,
                                                       CDomainScadenzario& scadenzario)
    : CDorvoChildDialog(IDD, parent, database), m_scadenzario(scadenzario) {
    // The accelerator table is shared by its identifier, so only the first page registers it.
    if (!CAcceleratorTable::Contains(IDR_ACCELERATORI))
        CAcceleratorTable::Register(IDR_ACCELERATORI, {{QKeySequence(Qt::Key_F9), pane_documenti::ID_F9},
                                                       {QKeySequence(Qt::Key_F10), pane_documenti::ID_F10},
                                                       {QKeySequence(Qt::Key_F11), pane_documenti::ID_F11}});
    // A value other than 0 makes AggiungiDocumenti tick the check box of newly linked documents.
    m_nRiportaAuto =
        CConfigReader::GetParamAsInt(database, QStringLiteral("default/scadenzario/riportaindocumentoauto"));
    m_nPrecisione = CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/totali"));
    using ScadenzarioUi::Bottone;
    m_btnAggiungi = Bottone(this, IDC_AGGIUNGI, QStringLiteral("Aggiungi [F9]"), 11366, QStringLiteral("Associa documento"));
    m_btnMostra = Bottone(this, IDC_MOSTRA, QStringLiteral("Mostra [F10]"), 11377, QStringLiteral("Visualizza documento"));
    m_btnElimina = Bottone(this, IDC_ELIMINA, QStringLiteral("Elimina [F11]"), 11360, QStringLiteral("Dissocia documento"));
    // This call supplies m_editTotale and m_list, so the double-click handlers can be attached
    // only after it.
    ScadenzarioUi::Pagina(this,
                          {{m_btnAggiungi, [this] { OnAggiungi(); }},
                           {m_btnMostra, [this] { OnMostra(); }},
                           {m_btnElimina, [this] { OnElimina(); }}},
                          IDC_TOTALE, m_editTotale, IDC_LISTA, m_list);
    ScadenzarioUi::DoppioClic(m_list, this, [this] { OnDoppioClic(); }, [this] { OnDoppioClicDestro(); });
}

CChildScadenzarioDocumenti::~CChildScadenzarioDocumenti() = default;

// Turns a function key into a press of the matching button, so keyboard and mouse share one path.
// Other identifiers go to the base class.
BOOL CChildScadenzarioDocumenti::OnCommand(UINT id) {
    QPushButton* b = id == pane_documenti::ID_F9 ? m_btnAggiungi : id == pane_documenti::ID_F10 ? m_btnMostra : id == pane_documenti::ID_F11 ? m_btnElimina : nullptr;
    if (!b)
        return CDorvoChildDialog::OnCommand(id);
    ScadenzarioUi::Premi(b);
    return TRUE;
}

bool CChildScadenzarioDocumenti::OnEventPreLoad() {
    LoadAcceleratorsA(IDR_ACCELERATORI);
    // The check boxes are added to the styles already set, which a plain assignment would drop.
    m_list->SetExtendedStyle(m_list->GetExtendedStyle() | LVS_EX_CHECKBOXES);
    CDorvoListWindowSupport::InsertColumn(*m_list, 0, QStringLiteral("Numero"), 100, LVCFMT_RIGHT, 1);
    CDorvoListWindowSupport::InsertColumn(*m_list, 1, QStringLiteral("Data"), 80, LVCFMT_CENTER, 6);
    CDorvoListWindowSupport::InsertColumn(*m_list, 2, QStringLiteral("Causale"), 350, LVCFMT_LEFT, 1);
    CDorvoListWindowSupport::InsertColumn(*m_list, 3, QStringLiteral("Totale"), 90, LVCFMT_RIGHT, 11);
    m_editTotale->Init(Decimal(0), m_nPrecisione, true);
    return true;
}

// In view operation the show button and the list are enabled explicitly, so that linked documents
// can still be selected and opened.
bool CChildScadenzarioDocumenti::OnEventPostLoad() {
    if (GetOperation() == eOperationView) {
        m_btnMostra->setEnabled(true);
        m_list->setEnabled(true);
    }
    return true;
}

// Appends one link as a row and stores its full data in m_righe under a fresh key; the cells hold
// only display text.
int CChildScadenzarioDocumenti::ScriviRiga(const CDomainDocumentoScadenzarioAssociato& d) {
    const int row = m_list->InsertItem(m_list->GetItemCount(), d.Get_SERIE_E_NUMERO());
    // The counter only goes up and is not reset on a reload: after three rows with keys 1, 2 and
    // 3, the reloaded rows start at 4. A key of a deleted row is thus not given to another one.
    const DWORD chiave = m_nProssimaRiga++;
    m_list->SetItemData(row, 0, chiave);
    m_righe.insert(chiave, d);
    QString data;
    d.Get_DATA_DOCUMENTO(data);
    m_list->SetItemText(row, 1, data);
    m_list->SetItemText(row, 2, d.Get_CAUSALE_DESCRIZIONE());
    m_list->SetItemText(row, 3, ScadenzarioUi::TestoCella(d.Get_TOTALE(), m_nPrecisione));
    m_list->SetCheck(row, d.Get_F_RIPORTA_IN_DOCUMENTO() != 0 ? 1 : 0);
    return row;
}

void CChildScadenzarioDocumenti::AggiornaTotale() {
    m_totale = Decimal(0);
    // The sum uses the stored totals and not the cell texts, so formatting does not enter into it.
    for (int row = 0; row < m_list->GetItemCount(); ++row)
        m_totale += m_righe.value(m_list->GetItemData(row, 0)).Get_TOTALE();
    m_editTotale->Set_Number(m_totale);
}

int CChildScadenzarioDocumenti::RigaSelezionata() const {
    return m_list->GetNextItem(-1, LVNI_SELECTED);
}

void CChildScadenzarioDocumenti::FromDomainToDialog() {
    m_list->DeleteAllItems();
    m_righe.clear();
    for (int i = 0; i < m_scadenzario.DOCUMENTI_GetSize(); ++i)
        ScriviRiga(m_scadenzario.DOCUMENTI_GetAt(i));
    m_list->SetSortedColumn(1, 1);
    AggiornaTotale();
}

void CChildScadenzarioDocumenti::FromDialogToDomain() {
    // The schedule's links are rebuilt from scratch in the order of the list, so a row deleted on
    // the page disappears here.
    m_scadenzario.DOCUMENTI_RemoveAll();
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        CDomainDocumentoScadenzarioAssociato d = m_righe.value(m_list->GetItemData(row, 0));
        // A click on the check box does not update m_righe, so the flag must be taken from the
        // list at this point.
        d.Set_F_RIPORTA_IN_DOCUMENTO(m_list->GetCheck(row) ? 1 : 0);
        m_scadenzario.DOCUMENTI_Add(d);
    }
}

void CChildScadenzarioDocumenti::AggiungiDocumenti(const QList<long>& ids) {
    // An empty list would produce IN ( ), which is not valid SQL.
    if (ids.isEmpty())
        return;
    // The placeholder %1 becomes as many markers as there are keys, and the keys travel as
    // parameters. The columns are read below by position, so their order matters: TOTALE is 5 and
    // ID_CAUSALE is 6.
    CSqlStatement q(GetDatabase(),
                    QStringLiteral("SELECT ID_DOCUMENTO, SERIE, NUMERO, DATA_DOCUMENTO, DESC_CAUSALE, TOTALE, ID_CAUSALE "
                                   "FROM LISTA_DOCUMENTO WHERE ( ID_DOCUMENTO IN ( %1 ) ) ORDER BY DATA_DOCUMENTO, ID_DOCUMENTO")
                        .arg(CSqlStatement::Markers(int(ids.size()))));
    q.Open(ScadenzarioUi::Valori(ids));
    // Collects the documents already listed. The loop adds each newly linked one, so a key that
    // turns up twice in the result is also linked once.
    QList<long> presenti;
    for (int row = 0; row < m_list->GetItemCount(); ++row)
        presenti << m_righe.value(m_list->GetItemData(row, 0)).Get_ID();
    while (q.Next()) {
        const long id = long(q.Value(0).toLongLong());
        CDomainDocumentoScadenzarioAssociato d(GetDatabase());
        d.Set_ID(id);
        d.Set_SERIE(q.Value(1).toString());
        d.Set_NUMERO(long(q.Value(2).toLongLong()));
        d.Set_DATA_DOCUMENTO(COleDateTime(q.Value(3).toDateTime()));
        d.Set_CAUSALE_DESCRIZIONE(q.Value(4).toString());
        d.Set_CAUSALE_ID(long(q.Value(6).toLongLong()));
        // Rounded half away from zero to the configured decimals: with two, 10.125 becomes 10.13
        // and -10.125 becomes -10.13.
        d.Set_TOTALE(RoundHalfAway(Decimal(q.Value(5).toString(), 127), m_nPrecisione));
        QString data;
        d.Get_DATA_DOCUMENTO(data);
        // The test comes after the fields are filled because the message names the document by
        // reason, number and date.
        if (presenti.contains(id)) {
            AfxMessageBox(QStringLiteral("Il documento\n\t%1 n° %2 del %3\nè gia associato allo scadenzario e non verrà "
                                         "riassociato\n")
                              .arg(d.Get_CAUSALE_DESCRIZIONE(), d.Get_SERIE_E_NUMERO(), data),
                          MB_ICONEXCLAMATION);
            continue;
        }
        d.Set_F_RIPORTA_IN_DOCUMENTO(m_nRiportaAuto != 0 ? 1 : 0);
        const int row = ScriviRiga(d);
        presenti << id;
        // Each linked document takes over the selection, so at the end the last one added is
        // selected and in view.
        m_list->UnselectAllItems();
        m_list->SelectItem(row, true);
        m_list->EnsureVisible(row, false);
    }
    AggiornaTotale();
}

void CChildScadenzarioDocumenti::OnAggiungi() {
    // The double clicks call this method directly, so the state of the button has to be tested
    // here too.
    if (!m_btnAggiungi->isEnabled())
        return;
    CDlgListaDocumento lista(this, GetDatabase());
    lista.SetOperation(eOperationMultiSelect);
    lista.SetIdAzienda(m_scadenzario.Get_ID_SOGGETTO());
    lista.SetSocietaID(m_scadenzario.Get_SOC_ID());
    if (lista.DoModal() != IDOK)
        return;
    QList<long> ids;
    for (quint32 id : lista.GetSelectedIds())
        ids << long(id);
    AggiungiDocumenti(ids);
}

void CChildScadenzarioDocumenti::OnMostra() {
    const int row = RigaSelezionata();
    if (!ScadenzarioUi::Scelta(m_btnMostra, row))
        return;
    const long id = m_righe.value(m_list->GetItemData(row, 0)).Get_ID();
    const int modulo = ScadenzarioUi::ModuloDocumento(GetDatabase(), id);
    // A registered display function takes precedence over the document process.
    if (pane_documenti::visualizza()) {
        pane_documenti::visualizza()(this, GetDatabase(), id, modulo);
        return;
    }
    CProcessVisualizzaDocumento processo(this, GetDatabase(), modulo);
    processo.GetDocumento()->Set_ID(id);
    processo.Run();
}

void CChildScadenzarioDocumenti::OnElimina() {
    const int row = RigaSelezionata();
    if (!ScadenzarioUi::Scelta(m_btnElimina, row))
        return;
    if (AfxMessageBox(QStringLiteral("Eliminare il documento n. %1 del %2\ncon causale \"%3\"?")
                          .arg(m_list->GetItemText(row, 0), m_list->GetItemText(row, 1), m_list->GetItemText(row, 2)),
                      MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) == IDYES) {
        // The link must be removed first, because its key is read from the row that the next call
        // deletes. The document itself is not touched, only its link on this page.
        m_righe.remove(m_list->GetItemData(row, 0));
        m_list->DeleteItem(row);
    }
    AggiornaTotale();
}

void CChildScadenzarioDocumenti::OnDoppioClic() {
    if (RigaSelezionata() < 0)
        OnAggiungi();
    else
        OnMostra();
}

// The right double click edits, so it does nothing in view operation; otherwise it unlinks the
// selected document or, with no selection, adds one.
void CChildScadenzarioDocumenti::OnDoppioClicDestro() {
    if (GetOperation() == eOperationView)
        return;
    if (RigaSelezionata() >= 0)
        OnElimina();
    else
        OnAggiungi();
}
