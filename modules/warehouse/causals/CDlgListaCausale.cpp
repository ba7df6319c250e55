/*
 * Lists the causals of one module and opens CDlgCausale to insert, modify or view them.
 * OnEventPreLoad fills the two filter combos, and OnEventLoad reads the rows for m_nIdModulo
 * through GestisciElementoLista, whose cells follow the column order set in OnEventInsertColumns.
 * The row's item data holds the causal id, which the commands use to find the record again. After
 * an insert or a change only that row is reread; choosing another module reloads the whole list.
 * OnEventSelect copies the chosen row into members for the caller.
 */
#include "warehouse/causals/CDlgListaCausale.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CExtComboBox.h"
#include "dblib/CODBCRecordset.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/lists/ListRowById.h"
#include "partners/partners/CBeanComboSocieta.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CExceptionReport.h"
#include "platform/widgets/CDataExchange.h"
#include "warehouse/CCausaleSet.h"
#include "warehouse/causals/CDlgCausale.h"
#include "warehouse/combos/CBeanComboModuloMagazzino.h"
#include "warehouse/combos/CausaleModulo.h"
#include "warehouse/combos/ListRowsUi.h"

#include <QFormLayout>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgListaCausale, CDorvoListDialog)

namespace causale_list {

// Only 1 counts as yes; 0 and any other value show as "No".
QString SiNo(long flag) {
    return flag == 1 ? QStringLiteral("Si") : QStringLiteral("No");
}

// Serves the signed flags, where 1 and -1 are opposite choices and anything else means neither and
// leaves the cell empty. For F_VALORE, 1 gives "Carico", -1 gives "Scarico" and 0 gives an empty
// text.
QString Testo(long flag, const char* uno, const char* menoUno) {
    if (flag == 1)
        return QString::fromUtf8(uno);
    if (flag == -1)
        return QString::fromUtf8(menoUno);
    return QString();
}

} // namespace causale_list

using namespace causale_list;

CDlgListaCausale::CDlgListaCausale(QWidget* parent, CDatabase* database)
    : CDorvoListDialog(IDD, parent, database), m_beanSocieta(std::make_unique<CBeanComboSocieta>(database)),
      m_beanModulo(std::make_unique<CBeanComboModuloMagazzino>(database)) {
    SetOperation(eOperationSelect);
    setWindowTitle(QStringLiteral("causale documento/causali documento/una"));
    m_beanSocieta->SetID(CApplicationAdministrator::GetInstance()->GetUser()->GetIDSOCIETA());
    m_beanModulo->SetID(m_nIdModulo);
    m_comboSocieta = new CExtComboBox(this);
    // The company combo stays disabled until OnEventPreLoad is about to fill it.
    m_comboSocieta->setEnabled(false);
    m_comboModulo = new CExtComboBox(this);
    auto* layout = new QVBoxLayout(this);
    auto* filtri = new QFormLayout;
    filtri->addRow(QStringLiteral("Società"), m_comboSocieta);
    filtri->addRow(QStringLiteral("Modulo"), m_comboModulo);
    layout->addLayout(filtri);
    ButtonRows::AddListCommands(this, layout);
    layout->addWidget(&m_List);
    ButtonRows::AddOkCancel(this, layout);
    // QComboBox emits activated for a user's choice and not for a selection made in code, so the
    // preselection in OnEventPreLoad does not trigger an extra reload.
    connect(m_comboModulo, &QComboBox::activated, this,
            CExceptionReport::Guarded(this, [this] { OnSelchangeModulo(); }));
    connect(m_comboSocieta, &QComboBox::activated, this,
            CExceptionReport::Guarded(this, [this] { OnSelchangeSocieta(); }));
}

CDlgListaCausale::~CDlgListaCausale() = default;

// The module is kept in two places: the member drives the query and the forms, the bean drives the
// combo. Both change together here, so a caller can set the module before the dialog opens.
void CDlgListaCausale::SetIdModulo(int id) {
    m_nIdModulo = id;
    m_beanModulo->SetID(id);
}

void CDlgListaCausale::DoDataExchange(CDataExchange* pDX) {
    CDorvoListDialog::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_comboSocieta, *m_beanSocieta);
    DDX_BeanComboControl(pDX, m_comboModulo, *m_beanModulo);
}

void CDlgListaCausale::OnEventInsertColumns() {
    using T = CDorvoListColumnInfo;
    struct SColonna {
        const char* title;
        int width;
        int format;
        int type;
    };
    // The order must match the cells array in GestisciElementoLista, with "Codice" at 0.
    // OnEventSelect and OnEventDelete also read the description from column 1, and OnEventSelect
    // reads the document type from column 2, so moving those columns affects them too.
    const SColonna colonne[] = {
        {"Codice", 70, LVCFMT_RIGHT, T::eInteger},
        {"Descrizione", 300, LVCFMT_LEFT, T::eText},
        {"Tipo documento", 120, LVCFMT_LEFT, T::eText},
        {"Valore", 60, LVCFMT_CENTER, T::eText},
        {"Quantità", 60, LVCFMT_CENTER, T::eText},
        {"Reso a qta", 80, LVCFMT_CENTER, T::eText},
        {"Reso a val", 80, LVCFMT_CENTER, T::eText},
        {"Listino/i", 60, LVCFMT_CENTER, T::eText},
        {"Fornitore", 70, LVCFMT_CENTER, T::eText},
        {"For. obbligatorio", 80, LVCFMT_CENTER, T::eText},
        {"Cliente", 60, LVCFMT_CENTER, T::eText},
        {"Cliente obbligatorio", 100, LVCFMT_CENTER, T::eText},
        {"Spedizione", 80, LVCFMT_CENTER, T::eText},
        {"Agente", 60, LVCFMT_CENTER, T::eText},
        {"Esistenza", 70, LVCFMT_CENTER, T::eText},
        {"Inventario", 80, LVCFMT_CENTER, T::eText},
        {"Investimento", 90, LVCFMT_CENTER, T::eText},
        {"Ricavo", 60, LVCFMT_CENTER, T::eText},
        {"Valutazione", 80, LVCFMT_CENTER, T::eText},
        {"Info trasporto", 90, LVCFMT_CENTER, T::eText},
        {"Pagamento", 80, LVCFMT_CENTER, T::eText},
        {"Scadenzario", 80, LVCFMT_CENTER, T::eText},
        {"Tipo scadenzario", 80, LVCFMT_CENTER, T::eText},
        {"Sog. scadenzario", 80, LVCFMT_CENTER, T::eText},
        {"Modello di stampa", 250, LVCFMT_LEFT, T::eText},
    };
    int c = 0;
    for (const SColonna& colonna : colonne)
        CDorvoListWindowSupport::InsertColumn(m_List, c++, QString::fromUtf8(colonna.title), colonna.width,
                                              colonna.format, colonna.type);
}

void CDlgListaCausale::OnEventPreLoad() {
    for (QAbstractButton* b : {m_btnNew, m_btnUpdate, m_btnDelete})
        if (b)
            b->setEnabled(true);
    // A bean gets its combo box through DoDataExchange, so an exchange is forced if none has run
    // yet; the calls below need the combo to be attached.
    if (!m_beanSocieta->GetComboBox())
        UpdateData(FALSE);
    m_comboSocieta->setEnabled(true);
    m_beanSocieta->Carica();
    m_beanSocieta->Seleziona();
    m_beanModulo->Carica();
    // The module is set again between loading and selecting, so the combo ends up on m_nIdModulo
    // whatever loading left in the bean.
    m_beanModulo->SetID(m_nIdModulo);
    m_beanModulo->Seleziona();
}

// Shared by the full load, which inserts rows, and by a refresh after editing, which overwrites
// the texts of an existing row in place.
void CDlgListaCausale::GestisciElementoLista(int row, CCausaleSet& rs, bool insert) {
    if (insert)
        m_List.InsertItem(row, QString::number(rs.m_ID));
    else
        m_List.SetItemText(row, 0, QString::number(rs.m_ID));
    // The id is stored as item data so that the commands can read it as a number without parsing
    // the text of the first column.
    m_List.SetItemData(row, 0, DWORD(rs.m_ID));
    const QString cells[] = {
        rs.m_DESCRIZIONE,
        rs.m_TIPO_DOCUMENTO,
        Testo(rs.m_F_VALORE, "Carico", "Scarico"),
        Testo(rs.m_F_QUANTITA, "Carico", "Scarico"),
        Testo(rs.m_F_RESO_QUANTITA, "da Cliente", "a Fornitore"),
        Testo(rs.m_F_RESO_VALORE, "da Cliente", "a Fornitore"),
        Testo(rs.m_F_LISTINO, "Vendita", "Acquisto"),
        SiNo(rs.m_F_FORNITORE),
        SiNo(rs.m_F_FORNITORE_OBBLIGATORIO),
        SiNo(rs.m_F_CLIENTE),
        SiNo(rs.m_F_CLIENTE_OBBLIGATORIO),
        SiNo(rs.m_F_CLIENTE_SPEDIZIONE),
        SiNo(rs.m_F_AGENTE),
        SiNo(rs.m_F_ESIST_ATTUALE),
        SiNo(rs.m_F_INVENTARIO_INIZIALE),
        SiNo(rs.m_F_INVESTIMENTO),
        SiNo(rs.m_F_RICAVO),
        Testo(rs.m_F_VALUTAZIONE, "Entrata", "Uscita"),
        SiNo(rs.m_F_INFO_TRASPORTO),
        SiNo(rs.m_F_PAGAMENTO),
        rs.m_F_SCADENZARIO == 1 ? QStringLiteral("Presente") : QString(),
        Testo(rs.m_F_SCAD_ATTIVO, "Attivo", "Passivo"),
        Testo(rs.m_F_SCAD_SOGGETTO, "Cliente", "Fornitore"),
        rs.m_F_REPORT,
    };
    // Starts at 1 because column 0 already holds the code. The 24 cells then fill columns 1 to 24.
    int c = 1;
    for (const QString& cell : cells)
        m_List.SetItemText(row, c++, cell);
}

// Rereads the causal from the database, so the row shows what was stored rather than what the form
// held in memory.
void CDlgListaCausale::GestisciElementoLista(int row, long id, bool insert) {
    list_row_by_id::Leggi<CCausaleSet>(this, GetDatabase(), QStringLiteral("ID"), id,
                              [&](CCausaleSet& rs) { GestisciElementoLista(row, rs, insert); });
}

void CDlgListaCausale::OnEventLoad() {
    ListRowsUi::Load(
        m_List, 0,
        [this] {
            CCausaleSet rs(GetDatabase());
            rs.m_strFilter = CausaleModuloCondition(QStringLiteral("CAUSALE.ID"));
            // The module id is bound to the placeholder in the condition, so the list is limited
            // to the causals of the current module.
            rs.setFilterParams({m_nIdModulo});
            rs.m_strSort = QStringLiteral("ID");
            rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
            // The counter doubles as the insert position, so the rows keep the ID order of the
            // query.
            for (int i = 0; !rs.IsEOF(); ++i, rs.MoveNext())
                GestisciElementoLista(i, rs, true);
            rs.Close();
        },
        this);
}

// The form receives the module and company currently chosen here, which replace its own defaults.
// After OK, GetId returns the id generated during the save, and the new row is read back by it.
void CDlgListaCausale::OnEventNew() {
    CDlgCausale form(this, GetDatabase());
    form.SetIdModulo(m_nIdModulo);
    form.SetOperation(eOperationInsert);
    form.SetIdSocieta(m_beanSocieta->GetID());
    if (form.DoModal() != IDOK)
        return;
    // The new causal stays on top until the next refresh.
    ListRowsUi::ShowInserted(m_List, [&] { GestisciElementoLista(0, form.GetId(), true); });
}

void CDlgListaCausale::OnEventUpdate() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    // The id is taken before the form opens and serves both to load the form and to refresh the
    // same row afterwards.
    const long id = long(m_List.GetItemData(row, 0));
    CDlgCausale form(this, GetDatabase());
    form.SetIdModulo(m_nIdModulo);
    form.SetId(id);
    form.SetOperation(eOperationModify);
    form.SetIdSocieta(m_beanSocieta->GetID());
    if (form.DoModal() != IDOK)
        return;
    GestisciElementoLista(row, id, false);
    ListRowsUi::SelectOnly(m_List, row);
}

// The outcome of the form is ignored: view mode changes nothing, so the row needs no refresh.
void CDlgListaCausale::OnEventView() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    CDlgCausale form(this, GetDatabase());
    form.SetIdModulo(m_nIdModulo);
    form.SetId(long(m_List.GetItemData(row, 0)));
    form.SetOperation(eOperationView);
    form.SetIdSocieta(m_beanSocieta->GetID());
    form.DoModal();
}

// Returns the name of the first table, in alphabetical order, with a row that refers to the
// causal, or an empty string if there is none. The tables are found in the Firebird system
// catalogue, so a foreign key added later is covered without a change here.
QString CDlgListaCausale::TabellaCheUsaCausale(CDatabase* database, long id) {
    // The foreign keys to CAUSALE that neither cascade nor clear: their rows hold the causal.
    QList<QPair<QString, QString>> uses;
    {
        CODBCRecordset rs(database);
        rs.Open(
            "SELECT TRIM(D.RDB$RELATION_NAME), TRIM(S.RDB$FIELD_NAME) FROM RDB$REF_CONSTRAINTS R "
            "JOIN RDB$RELATION_CONSTRAINTS D ON D.RDB$CONSTRAINT_NAME = R.RDB$CONSTRAINT_NAME "
            "JOIN RDB$RELATION_CONSTRAINTS P ON P.RDB$CONSTRAINT_NAME = R.RDB$CONST_NAME_UQ "
            "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = D.RDB$INDEX_NAME "
            "WHERE P.RDB$RELATION_NAME = 'CAUSALE' AND TRIM(R.RDB$DELETE_RULE) IN ('RESTRICT', 'NO ACTION') "
            "ORDER BY 1, 2",
            CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        for (; !rs.IsEOF(); rs.MoveNext())
            uses.append({rs.Field(0).AsString(), rs.Field(1).AsString()});
    }
    for (const auto& [table, column] : uses) {
        CODBCRecordset rs(database);
        rs.setFilterParams({qlonglong(id)});
        // Table and column names cannot be bound as parameters, so they are placed in the text as
        // quoted identifiers, while the id stays a parameter. FIRST 1 ends the search at the first
        // match, as only existence matters.
        const QString sql =
            QStringLiteral("SELECT FIRST 1 1 FROM \"%1\" WHERE \"%2\" = ?").arg(table, column);
        rs.Open(sql.toUtf8().constData(), CRecordset::forwardOnly,
                CRecordset::readOnly | CRecordset::executeDirect);
        if (!rs.IsEOF())
            return table;
    }
    return {};
}

void CDlgListaCausale::OnEventDelete() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    const long id = long(m_List.GetItemData(row, 0));
    const QString descrizione = m_List.GetItemText(row, 1);
    // "No" is the default button, so pressing Enter by reflex does not delete anything.
    if (AfxMessageBox(QStringLiteral("Eliminare la causale \"%1\"?").arg(descrizione),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    auto inUso = [&](const QString& tabella) {
        AfxMessageBox(
            QStringLiteral("ATTENZIONE!\n\nLa causale \"%1\" non può essere eliminata perché è usata "
                           "nella tabella %2.")
                .arg(descrizione, tabella),
            MB_ICONEXCLAMATION);
    };
    // The check before the delete lets the message name the table that holds the causal, instead
    // of showing a database error.
    try {
        const QString tabella = TabellaCheUsaCausale(GetDatabase(), id);
        if (!tabella.isEmpty()) {
            inUso(tabella);
            return;
        }
        CCausaleSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.setFilterParams({qlonglong(id)});
        rs.Open(CRecordset::snapshot);
        if (rs.IsEOF())
            return;
        rs.Delete();
        rs.Close();
    } catch (const CDBException& e) {
        // A document made by another user between the check and the delete.
        QString tabella;
        // A failure of this second check is deliberately dropped: the table name stays empty and
        // the original error is shown, which is the one that explains the failed delete.
        try {
            tabella = TabellaCheUsaCausale(GetDatabase(), id);
        } catch (const CDBException&) {
        }
        if (tabella.isEmpty())
            AfxMessageBox(e);
        else
            inUso(tabella);
        return;
    }
    // Reached only when the delete went through without an exception, so the list does not lose a
    // row that is still in the database.
    m_List.DeleteItem(row);
}

// With no row selected the members keep their previous values. The texts come from the list
// itself, so no query is needed.
void CDlgListaCausale::OnEventSelect() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    m_lId = long(m_List.GetItemData(row, 0));
    m_strDescrizione = m_List.GetItemText(row, 1);
    m_strTipoDocumento = m_List.GetItemText(row, 2);
}

void CDlgListaCausale::OnSelchangeModulo() {
    // The combo's choice has to be stored in the bean first; GetID would otherwise still return
    // the previous module. The list is then reloaded for the new one.
    m_beanModulo->Memorizza();
    m_nIdModulo = int(m_beanModulo->GetID());
    OnEventLoad();
}

// No reload is needed, because the company is not part of the list's filter. It is read from the
// bean when a form is opened.
void CDlgListaCausale::OnSelchangeSocieta() {
    m_beanSocieta->Memorizza();
}
