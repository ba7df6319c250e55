/*
 * Lists articles, optionally of one type, and opens the simplified article dialog to add, change
 * or view them. The type filter lives in m_lTipoArticolo: SetTipoArticolo and the combo write it,
 * and OnEventLoad reads it to build the query. After an edit a single row is read again from the
 * database instead of the whole list. Derived lists enter through the protected constructor, which
 * leaves the layout to them, and share the type row and the deletion.
 */
#include "warehouse/articles/CDlgListaArticoliSemplice.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CExtComboBox.h"
#include "controls/CListReadRow.h"
#include "data/core/CConfigReader.h"
#include "dblib/CDBField.h"
#include "dblib/Decimal.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/messages/DbErrorBox.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWaitCursor.h"
#include "warehouse/articles/ArticoloInUso.h"
#include "warehouse/articles/CDlgArticoloSemplice.h"
#include "warehouse/combos/CBeanComboTipoArticolo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgListaArticoliSemplice, IDlgListaArticoli)

namespace simple_article_list {

// Reads and writes the number in the invariant locale, so the decimal point does not depend on the
// user's settings: "12.347" with precision 2 becomes "12.35".
QString PrezzoArrotondato(const QVariant& value, int precision) {
    return Decimal(value.toString().trimmed(), LOCALE_INVARIANT)
        .ToRoundedString(precision, LOCALE_INVARIANT, false);
}

} // namespace simple_article_list

CDlgListaArticoliSemplice::CDlgListaArticoliSemplice(QWidget* parent, CDatabase* database)
    : IDlgListaArticoli(IDD, parent, database) {
    // Init comes before the controls are built, because it creates the type bean and sets the
    // defaults that the other methods rely on.
    Init();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(NuovaRigaTipo());
    ButtonRows::AddListCommands(this, layout);
    layout->addWidget(&m_List);
    ButtonRows::AddOkCancel(this, layout);
}

// For derived lists: it sets up the shared state but builds no controls. m_cmbTipo stays null
// until the derived class calls NuovaRigaTipo.
CDlgListaArticoliSemplice::CDlgListaArticoliSemplice(UINT templateId, QWidget* parent, CDatabase* database)
    : IDlgListaArticoli(templateId, parent, database) {
    Init();
}

CDlgListaArticoliSemplice::~CDlgListaArticoliSemplice() {
    // The bean is a raw pointer owned by this class; it is unloaded first and then deleted.
    m_pTipo->Scarica();
    delete m_pTipo;
}

void CDlgListaArticoliSemplice::Init() {
    // The type is not known yet, so the general words are used; OnInitDialog sets them again once
    // the caller has chosen a type.
    setWindowTitle(TestoFinestra(-1));
    m_pTipo = new CBeanComboTipoArticolo(GetDatabase());
    m_nPrecisionePrezzi = CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("precisione/prezzi"));
    m_bLockTipoArticolo = false;
    // -1 stands for all types. It is also the key of the "** Tutti **" item, and OnEventLoad adds
    // a condition only for values above zero.
    m_lTipoArticolo = -1;
}

// Creates the combo as a child of the dialog and returns the row for the caller to place in a
// layout. The activated signal follows choices by the user, so filling the combo in code does not
// change the stored type.
QBoxLayout* CDlgListaArticoliSemplice::NuovaRigaTipo() {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Tipo articolo"), this));
    m_cmbTipo = new CExtComboBox(this);
    CDialogItem::SetID(m_cmbTipo, IDC_LA_TIPO_ARTICOLO);
    row->addWidget(m_cmbTipo, 1);
    connect(m_cmbTipo, &QComboBox::activated, this, [this] { MemorizzaTipo(); });
    return row;
}

// The three parts between slashes are the singular, the plural and the indefinite article. Type 4
// gives "carburante", "carburanti" and "un".
QString CDlgListaArticoliSemplice::TestoFinestra(long tipo) {
    if (tipo == 4)
        return QStringLiteral("carburante/carburanti/un");
    if (tipo == 5)
        return QStringLiteral("lubrificante/lubrificanti/un");
    return QStringLiteral("articolo/articoli/un");
}

// The value is kept in the member as well as in the bean, because OnEventPreLoad sets the bean's
// ID from the member before loading it.
void CDlgListaArticoliSemplice::SetTipoArticolo(long tipo) {
    m_lTipoArticolo = tipo;
    m_pTipo->SetID(tipo);
    m_pTipo->Seleziona();
}

void CDlgListaArticoliSemplice::MemorizzaTipo() {
    // The bean has to take over the combo's choice first; GetID is read after that.
    m_pTipo->Memorizza();
    m_lTipoArticolo = m_pTipo->GetID();
}

BOOL CDlgListaArticoliSemplice::OnInitDialog() {
    // The words come from the type before the framework makes the title of them.
    setWindowTitle(TestoFinestra(m_lTipoArticolo));
    return IDlgListaArticoli::OnInitDialog();
}

// The columns are inserted in the order of EColonneSemplice, which is also the order of the fields
// in both SELECT statements of this file. A change to one must be carried through to the others.
void CDlgListaArticoliSemplice::OnEventInsertColumns() {
    CDorvoListWindowSupport::InsertColumn(m_List, COLS_CODICE, QStringLiteral("Codice"), 80, LVCFMT_LEFT, 1);
    CDorvoListWindowSupport::InsertColumn(m_List, COLS_DESCRIZIONE, QStringLiteral("Descrizione"), 170,
                                          LVCFMT_LEFT, 1);
    CDorvoListWindowSupport::InsertColumn(m_List, COLS_PREZZO_ACQUISTO,
                                          QStringLiteral("Prezzo acquisto (i.e.)"), 120, LVCFMT_RIGHT, 11);
    CDorvoListWindowSupport::InsertColumn(m_List, COLS_PREZZO_VENDITA,
                                          QStringLiteral("Prezzo vendita (i.i.)"), 120, LVCFMT_RIGHT, 11);
}

void CDlgListaArticoliSemplice::OnEventPreLoad() {
    // A derived list that did not call NuovaRigaTipo has no combo to connect to the bean.
    if (m_cmbTipo)
        CDataExchange::Run(this, false,
                           [this](CDataExchange* pDX) { DDX_BeanComboControl(pDX, m_cmbTipo, *m_pTipo); });
    m_pTipo->AggiungiElementoNull(true, QStringLiteral("** Tutti **"), -1);
    // The wanted type is set before the load and selected after it, when the items exist.
    m_pTipo->SetID(m_lTipoArticolo);
    m_pTipo->Carica();
    m_pTipo->Seleziona();
    // A locked type is still shown, but the user cannot change it.
    if (m_bLockTipoArticolo)
        m_pTipo->EnableWindow(FALSE);
}

// Fills one row from the fields code, description, purchase price and sale price, in that order.
// With insert true, row is the position asked for, and the index returned by InsertItem is used
// from then on; with insert false an existing row is overwritten.
void CDlgListaArticoliSemplice::ScriviRigaSemplice(int row, const CListReadRow& q, bool insert) {
    using namespace simple_article_list;
    if (insert)
        row = m_List.InsertItem(row, q.value(0).toString());
    else
        m_List.SetItemText(row, COLS_CODICE, q.value(0).toString());
    m_List.SetItemText(row, COLS_DESCRIZIONE, q.value(1).toString());
    m_List.SetItemText(row, COLS_PREZZO_ACQUISTO, PrezzoArrotondato(q.value(2), m_nPrecisionePrezzi));
    m_List.SetItemText(row, COLS_PREZZO_VENDITA, PrezzoArrotondato(q.value(3), m_nPrecisionePrezzi));
}

void CDlgListaArticoliSemplice::OnEventLoad() {
    CWaitCursor wait;
    m_List.DeleteAllItems();
    QString sql = QStringLiteral("SELECT ID, DESCRIZIONE, PREZZO_ACQ_PZ_EURO, PREZZO_PZ_EURO_IVATO FROM ARTICOLO");
    QVariantList valori;
    // The type is bound as a parameter; without one the query returns the whole ARTICOLO table.
    if (m_lTipoArticolo > 0) {
        sql += QStringLiteral(" WHERE ID_TIPO_ARTICOLO = ?");
        valori << qlonglong(m_lTipoArticolo);
    }
    sql += QStringLiteral(" ORDER BY ID");
    // Tells the list which column the rows are sorted by, in agreement with the ORDER BY ID above.
    m_List.SetSortedColumn(0, 1);
    try {
        // The current item count is passed as the position, so each row goes to the end and the
        // query's order is kept.
        m_List.ReadRows(
            *GetDatabase(), sql, valori,
            [this](const CListReadRow& riga) { ScriviRigaSemplice(m_List.GetItemCount(), riga, true); }, 0, 1);
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
    }
}

// Reads one article again and writes it at the given row, so the list shows what was stored and
// not what the dialog held. If the article is not found the list stays unchanged. The type filter
// is not applied here.
void CDlgListaArticoliSemplice::GestisciElementoLista(int row, const QString& articleId, bool insert) {
    try {
        const QVector<QVariantList> righe =
            CSqlStatement::Rows(GetDatabase(),
                                QStringLiteral("SELECT ID, DESCRIZIONE, PREZZO_ACQ_PZ_EURO, PREZZO_PZ_EURO_IVATO FROM "
                                               "ARTICOLO WHERE ID = ?"),
                                {articleId});
        if (!righe.isEmpty())
            ScriviRigaSemplice(row, CListReadRow(righe.first()), insert);
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
    }
}

void CDlgListaArticoliSemplice::SelezionaSolo(int row) {
    // The old selection is cleared even when the row is out of range, which then leaves nothing
    // selected.
    m_List.UnselectAllItems();
    if (row < 0 || row >= m_List.GetItemCount())
        return;
    m_List.EnsureVisible(row, false);
    m_List.SelectItem(row, true);
}

void CDlgListaArticoliSemplice::OnEventNew() {
    CDlgArticoloSemplice dlg(this, GetDatabase());
    dlg.SetOperation(eOperationInsert);
    // A list filtered by type starts the new article with that type; with all types shown the
    // dialog keeps its own default.
    if (m_lTipoArticolo > 0)
        dlg.SetTipoArticolo(m_lTipoArticolo);
    dlg.LockSelezioneTipoArticolo(m_bLockTipoArticolo);
    if (dlg.DoModal() != IDOK)
        return;
    // The new article goes to the top, whatever its code, and is then selected there; its sorted
    // place comes with the next load.
    GestisciElementoLista(0, dlg.GetID(), true);
    SelezionaSolo(0);
}

void CDlgListaArticoliSemplice::OnEventUpdate() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    CDlgArticoloSemplice dlg(this, GetDatabase());
    dlg.SetOperation(eOperationModify);
    dlg.SetID(m_List.GetItemText(row, COLS_CODICE));
    dlg.LockSelezioneTipoArticolo(m_bLockTipoArticolo);
    if (dlg.DoModal() != IDOK)
        return;
    // Uses the code returned by the dialog, not the one read from the row before it opened.
    GestisciElementoLista(row, dlg.GetID(), false);
    SelezionaSolo(row);
}

void CDlgListaArticoliSemplice::OnEventView() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    CDlgArticoloSemplice dlg(this, GetDatabase());
    dlg.SetOperation(eOperationView);
    dlg.SetID(m_List.GetItemText(row, COLS_CODICE));
    if (dlg.DoModal() == IDOK)
        SelezionaSolo(row);
}

// The steps run from question to usage check to DELETE to removal of the row. A refusal, an
// article in use or a database error each return false with the row still in the list.
bool CDlgListaArticoliSemplice::EliminaArticolo(int row, const QString& domanda) {
    const QString codice = m_List.GetItemText(row, 0);
    if (AfxMessageBox(domanda, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return false;
    try {
        // Documents, lots and bills naming the article would be left naming nothing.
        const QString uso = ArticoloInUso(GetDatabase(), codice);
        // A non-empty text means the article is in use and is itself the message to show.
        if (!uso.isEmpty()) {
            AfxMessageBox(uso, MB_ICONEXCLAMATION);
            return false;
        }
        GetDatabase()->ExecuteSQL(QStringLiteral("DELETE FROM ARTICOLO WHERE ID = ?"), {codice});
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
        return false;
    }
    // Reached only after the DELETE went through without an exception, so the list does not lose a
    // row that the table still holds.
    m_List.DeleteItem(row);
    return true;
}

void CDlgListaArticoliSemplice::OnEventDelete() {
    const int row = GetListSelectedItem();
    if (row >= 0)
        EliminaArticolo(row, QStringLiteral("Eliminare l'elemento selezionato ?"));
}

// Takes the code from column 0 and the description from column 1. A derived list with other
// columns must keep these two first or override this method; EliminaArticolo relies on column 0 in
// the same way.
void CDlgListaArticoliSemplice::OnEventSelect() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    m_strID = m_List.GetItemText(row, 0);
    m_strDescrizione = m_List.GetItemText(row, 1);
}

// Walks the selected rows and adds one record per row to m_arrMultiSelect, holding a single field
// under ARTICOLO_ID. Records and fields are allocated here and stay alive with the array after the
// method returns.
void CDlgListaArticoliSemplice::OnEventMultiSelect() {
    for (int row = GetListSelectedItem(); row >= 0; row = GetListNextSelectedItem(row)) {
        auto* record = new CMapStringToField;
        auto* field = new CDBField;
        *field = m_List.GetItemText(row, 0).left(255);
        record->insert(QString::fromLatin1(ARTICOLO_ID), field);
        m_arrMultiSelect.append(record);
    }
}
