/*
 * Shows the advertising campaigns in a list, optionally narrowed to one subject, and lets the user
 * create, copy, modify, view, delete or pick one, or open its distribution. Rows are filled from
 * CCampagnaSoggettoSet, and each keeps its campaign's id as item data of the description column,
 * which the handlers read back to know what to act on. The filter is the pair m_lIdSoggetto and
 * m_strDescSoggetto, with -1 meaning no subject; changing it reloads the list. Inserting or
 * modifying a campaign does not reload: the one row concerned is read again by id and then
 * selected.
 */
#include "advertising/campaigns/CDlgListaCampagne.h"

#include "advertising/CCampagnaSoggettoSet.h"
#include "data/advertising/CDomainCampagna.h"
#include "advertising/campaigns/CDlgCampagna.h"
#include "advertising/campaigns/CDlgDistribuzione.h"
#include "advertising/campaigns/CProcessInserisciCampagna.h"
#include "advertising/campaigns/CampagneUi.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/ListViewTypes.h"
#include "framework/application/CIconTable.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/partners/CDlgSelezioneAzienda.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CWaitCursor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

IMPLEMENT_DYNAMIC(CDlgListaCampagne, CDorvoListDialog)

namespace lista_campagne {

const char* const kNessunaScelta = "Selezionare prima un elemento dalla lista";

// "dd/mm/yyyy", empty for a NULL day.
QString Giorno(const CCampagnaSoggettoSet& set, const TIMESTAMP_STRUCT& ts) {
    // IsFieldNull is given the address of the value, so callers must pass the set's own member by
    // reference, never a copy. The year test also leaves the cell empty for a zeroed date.
    if (set.IsFieldNull(&ts) || ts.year < 1)
        return QString();
    // Day 5, month 3, year 2024 gives "05/03/2024".
    return QString::asprintf("%02d/%02d/%04d", int(ts.day), int(ts.month), int(ts.year));
}

} // namespace lista_campagne

using namespace lista_campagne;

CDlgListaCampagne::CDlgListaCampagne(QWidget* parent, CDatabase* database)
    : CDorvoListDialog(IDD, parent, database) {
    setWindowTitle(QStringLiteral("campagna/campagne/una"));
    // The commands below work on one campaign at a time, through a single row index.
    m_List.setSelectionMode(QAbstractItemView::SingleSelection);
    m_editSoggetto = CampagneUi::ConId(new QLineEdit(this), IDC_LISCAMP_SOGGETTO);
    m_editSoggetto->setReadOnly(true);
    QPushButton* selez = CampagneUi::Piccolo(this, IDC_LISCAMP_SELEZ_SOGGETTO, QStringLiteral("..."));
    selez->setToolTip(QStringLiteral("Seleziona soggetto"));
    QPushButton* deselez = CampagneUi::Piccolo(this, IDC_LISCAMP_DESELEZ_SOGGETTO, QStringLiteral("X"));
    deselez->setToolTip(QStringLiteral("Deseleziona soggetto"));
    m_btnDistribuzione =
        CampagneUi::ConId(new QPushButton(QStringLiteral("Distribuzione"), this), IDC_LISCAMP_MODIFICADIST);
    // In a dialog Qt makes push buttons auto-default, so without this Enter could press the button
    // and open the distribution.
    m_btnDistribuzione->setAutoDefault(false);
    m_btnDistribuzione->setToolTip(QStringLiteral("Gestisci distribuzione"));

    auto* layout = new QVBoxLayout(this);
    auto* filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Soggetto"), this));
    filtro->addWidget(m_editSoggetto, 1);
    filtro->addWidget(selez);
    filtro->addWidget(deselez);
    layout->addLayout(filtro);
    QHBoxLayout* comandi = CDorvoListWindowSupport::NewCommandRow(this);
    comandi->addWidget(m_btnDistribuzione);
    layout->addLayout(comandi);
    layout->addWidget(&m_List, 1);
    layout->addLayout(CDorvoListWindowSupport::NewOkCancelRow(this));

    // Each click handler connected here runs inside this wrapper, because Qt does not support
    // exceptions escaping from a slot.
    auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    connect(selez, &QPushButton::clicked, this, guard([this] { OnLiscampSelezSoggetto(); }));
    connect(deselez, &QPushButton::clicked, this, guard([this] { OnLiscampDeselezSoggetto(); }));
    connect(m_btnDistribuzione, &QPushButton::clicked, this, guard([this] { OnLiscampModificadist(); }));
}

CDlgListaCampagne::~CDlgListaCampagne() = default;

// Only the subject's name travels between the edit and its member. The id has no control, so code
// that changes one must change the other as well.
void CDlgListaCampagne::DoDataExchange(CDataExchange* pDX) {
    CDorvoListDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editSoggetto, m_strDescSoggetto);
}

void CDlgListaCampagne::OnEventInsertColumns() {
    using I = CDorvoListColumnInfo;
    // The two dates are declared as eDate since their cells hold day-first text: compared as plain
    // text, "02/01/2025" would come before "31/12/2024".
    const struct {
        int column;
        const char* caption;
        int width;
        int type;
    } colonne[] = {{COL_DESCRIZIONE, "Descrizione", 256, I::eText},
                   {COL_SOGGETTO, "Soggetto", 256, I::eText},
                   {COL_DATA_INIZIO, "Data inizio", 128, I::eDate},
                   {COL_DATA_FINE, "Data fine", 128, I::eDate},
                   {COL_INFO1, "Nome commerciale", 250, I::eText}};
    for (const auto& c : colonne)
        CDorvoListWindowSupport::InsertColumn(m_List, c.column, QString::fromUtf8(c.caption), c.width,
                                              LVCFMT_LEFT, c.type);
}

// Newest first, then by subject and description; the first screenful now, the rest while the
// window is in use. A list already sorted (its saved layout, the user, an earlier load) is
// sorted again so; else only the subject's header is marked.
void CDlgListaCampagne::OnEventLoad() {
    CWaitCursor wait;
    m_List.DeleteAllItems();
    try {
        // Shared by the two lambdas below, because rows are still being read after this method has
        // returned; a local recordset would be gone by then.
        auto set = std::make_shared<CCampagnaSoggettoSet>(GetDatabase());
        // With no subject chosen the id is -1, no filter is set and the campaigns of all subjects
        // are listed.
        if (m_lIdSoggetto > 0) {
            set->m_strFilter = QStringLiteral("ID_SOGGETTO = ?");
            set->setFilterParams({qlonglong(m_lIdSoggetto)});
        }
        set->m_strSort = QStringLiteral("DATA_INIZIO DESC, DESC_SOGGETTO ASC, DESCRIZIONE ASC");
        set->Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        // The first lambda adds one row per call and returns false at the end of the data; the
        // second closes the recordset.
        m_List.ReadRows(
            *GetDatabase(),
            [this, set] {
                if (set->IsEOF())
                    return false;
                // The current item count as row index appends the record after the rows already
                // read, which keeps the query's order.
                GestisciElementoLista(m_List.GetItemCount(), *set, true);
                set->MoveNext();
                return true;
            },
            [set] { set->Close(); });
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
    // Reached after a database error too, once its message has been shown.
    if (m_List.IsSorted())
        m_List.ReSort();
    else
        m_List.SetSortedColumn(COL_SOGGETTO, 1);
}

void CDlgListaCampagne::OnEventPostLoad() {
    m_btnDistribuzione->setIcon(CIconTable::GetIcon(11369));
}

// Writes the set's current record into the list, either as a new row or over an existing one. On
// insertion the index returned by InsertItem replaces the requested one, so the remaining cells go
// to the row really created.
void CDlgListaCampagne::GestisciElementoLista(int row, CCampagnaSoggettoSet& set, bool insert) {
    if (insert)
        row = m_List.InsertItem(row, set.m_DESCRIZIONE);
    else
        m_List.SetItemText(row, COL_DESCRIZIONE, set.m_DESCRIZIONE);
    // The id is stored under the description column, and CampagnaScelta and OnEventSelect must
    // read it from that same column.
    m_List.SetItemData(row, COL_DESCRIZIONE, DWORD(set.m_ID));
    m_List.SetItemText(row, COL_SOGGETTO, set.m_DESC_SOGGETTO);
    m_List.SetItemText(row, COL_DATA_INIZIO, Giorno(set, set.m_DATA_INIZIO));
    m_List.SetItemText(row, COL_DATA_FINE, Giorno(set, set.m_DATA_FINE));
    m_List.SetItemText(row, COL_INFO1, set.m_INFO1);
}

// Reads a single campaign by id and hands it to the overload above. It returns false, leaving the
// list as it was, when no record has that id; that case shows no message, while a database error
// does.
bool CDlgListaCampagne::GestisciElementoLista(int row, long id, bool insert) {
    bool trovata = false;
    try {
        CCampagnaSoggettoSet set(GetDatabase());
        set.m_strFilter = QStringLiteral("ID = ?");
        set.setFilterParams({qlonglong(id)});
        set.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!set.IsEOF()) {
            GestisciElementoLista(row, set, insert);
            trovata = true;
        }
        set.Close();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
    return trovata;
}

// Gives the selected campaign's id and puts its row in *row. Without a selection it shows the
// message itself and returns -1, so callers just stop on a negative id.
long CDlgListaCampagne::CampagnaScelta(int* row) {
    *row = GetListSelectedItem();
    if (*row < 0) {
        AfxMessageBox(QString::fromUtf8(kNessunaScelta), MB_ICONINFORMATION);
        return -1;
    }
    return CampagneUi::Dato(m_List.GetItemData(*row, COL_DESCRIZIONE));
}

// The old selection is cleared first, so that the given row ends up as the only one selected.
void CDlgListaCampagne::MostraRiga(int row) {
    m_List.UnselectAllItems();
    m_List.EnsureVisible(row, false);
    m_List.SelectItem(row, true);
}

void CDlgListaCampagne::OnLiscampSelezSoggetto() {
    UpdateData(TRUE);
    CDlgSelezioneAzienda dlg(this, GetDatabase());
    dlg.SetClienteFornitore(0);
    // On cancel both filter members keep their values and the list is not read again.
    if (dlg.DoModal() == IDOK) {
        m_lIdSoggetto = dlg.GetId();
        m_strDescSoggetto = dlg.GetRagioneSociale();
        OnEventLoad();
    }
    UpdateData(FALSE);
}

void CDlgListaCampagne::OnLiscampDeselezSoggetto() {
    UpdateData(TRUE);
    // Noted before the id is reset, so that pressing the button with no filter active does not
    // repeat the query.
    const bool filtrata = m_lIdSoggetto != -1;
    m_lIdSoggetto = -1;
    m_strDescSoggetto.clear();
    if (filtrata)
        OnEventLoad();
    UpdateData(FALSE);
}

// The pop-up under the insert button's lower left corner.
void CDlgListaCampagne::OnEventNew() {
    QMenu menu(this);
    menu.addAction(QStringLiteral("Nuova campagna &vuota"))->setData(int(ID_CAMPAGNA_NUOVA_VUOTA));
    menu.addAction(QStringLiteral("Duplica campagna da elemento selezionato"))
        ->setData(int(ID_CAMPAGNA_NUOVA_COPIA));
    menu.addSeparator();
    menu.addAction(QStringLiteral("Chiudi menù"))->setData(0);
    QAction* scelta =
        menu.exec(m_btnNew ? m_btnNew->mapToGlobal(QPoint(0, m_btnNew->height())) : QCursor::pos());
    // Dismissing the menu returns no action and counts as 0, the same value the close entry
    // carries, so neither starts anything.
    const int comando = scelta ? scelta->data().toInt() : 0;
    if (comando == ID_CAMPAGNA_NUOVA_VUOTA)
        OnCampagnaNuovaVuota();
    else if (comando == ID_CAMPAGNA_NUOVA_COPIA)
        OnCampagnaNuovaCopia();
}

// Runs the insertion, then shows the new campaign if it belongs in the current list. An idCopia of
// -1 means an empty campaign, otherwise it is the one to duplicate. The subject is asked back from
// the process because it can differ from the one passed: with the filter on subject 12, a copy
// stored for subject 30 adds no row.
void CDlgListaCampagne::InserisciCampagna(long idSoggetto, const QString& descSoggetto, long idCopia) {
    CProcessInserisciCampagna process(this, GetDatabase());
    process.SetIdSoggetto(idSoggetto);
    process.SetDescSoggetto(descSoggetto);
    process.SetIdCampagna(idCopia);
    if (!process.Run())
        return;
    // Stored, but hidden by the filter on another subject.
    if (m_lIdSoggetto >= 0 && process.GetIdSoggetto() != m_lIdSoggetto)
        return;
    // Must come before the count is taken, as any rows still to be read would shift the end of the
    // list. If it returns false the campaign stays stored but gets no row now.
    if (!ReadRestBeforeWriting())
        return;
    const int row = m_List.GetItemCount();
    if (GestisciElementoLista(row, process.GetIdCampagna(), true))
        MostraRiga(row);
}

void CDlgListaCampagne::OnCampagnaNuovaVuota() {
    // The filter's subject is proposed for the new campaign; with no filter this passes -1 and an
    // empty name.
    InserisciCampagna(m_lIdSoggetto, m_strDescSoggetto, -1);
}

void CDlgListaCampagne::OnCampagnaNuovaCopia() {
    int row = -1;
    const long id = CampagnaScelta(&row);
    // No subject is passed for a copy, not even the filter's; only the source campaign's id is
    // given.
    if (id >= 0)
        InserisciCampagna(-1, QString(), id);
}

void CDlgListaCampagne::OnEventUpdate() {
    int row = -1;
    const long id = CampagnaScelta(&row);
    if (id < 0)
        return;
    CDlgCampagna dlg(this, GetDatabase());
    dlg.SetOperation(eOperationModify);
    dlg.SetId(id);
    if (dlg.DoModal() != IDOK)
        return;
    // The dialog has changed the campaign, so its row is overwritten in place with the values now
    // in the database.
    GestisciElementoLista(row, id, false);
    MostraRiga(row);
}

void CDlgListaCampagne::OnEventView() {
    int row = -1;
    const long id = CampagnaScelta(&row);
    if (id < 0)
        return;
    CDlgCampagna dlg(this, GetDatabase());
    dlg.SetOperation(eOperationView);
    dlg.SetId(id);
    dlg.DoModal();
}

// Only the CAMPAGNA row is deleted here: its zones, itineraries and distribution notes go
// with it by the schema's cascades.
void CDlgListaCampagne::OnEventDelete() {
    int row = -1;
    const long id = CampagnaScelta(&row);
    if (id < 0)
        return;
    // The second button, No, is the default, so a hasty Enter deletes nothing.
    if (AfxMessageBox(QStringLiteral("Eliminare l'elemento selezionato?"),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    bool trovata = false;
    try {
        CDomainCampagna campagna(GetDatabase());
        campagna.Set_ID(id);
        trovata = campagna.DB_Delete();
    } catch (CDBException& e) {
        // Receives the exception before its text is shown, so any explanation it writes there
        // reaches the user.
        GetDatabase()->ExplainConstraint(e, CConstraintExplainer::Operation::Delete);
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
        return;
    }
    if (!trovata) {
        AfxMessageBox(QStringLiteral("Impossibile eseguire l'eliminazione: elemento non trovato"));
        return;
    }
    // Reached only when the database reported the row as deleted; after a refusal, an error or a
    // missing record the list keeps it.
    m_List.DeleteItem(row);
}

// Records the choice in m_lId, or -1 when nothing is selected. Unlike CampagnaScelta it shows no
// message.
void CDlgListaCampagne::OnEventSelect() {
    const int row = GetListSelectedItem();
    m_lId = row < 0 ? -1 : CampagneUi::Dato(m_List.GetItemData(row, COL_DESCRIZIONE));
}

// The distribution of the selected campaign; nothing is read back.
void CDlgListaCampagne::OnLiscampModificadist() {
    int row = -1;
    const long id = CampagnaScelta(&row);
    if (id < 0)
        return;
    CDlgDistribuzione dlg(this, GetDatabase());
    dlg.SetIdCampagna(id);
    dlg.DoModal();
}
