/*
 * Sets up two automatic lists, banks and branches: Build names the table read, the table written,
 * the columns and the form, and the base dialog does the rest. Both deletes first go through
 * SelezioneInUso, which finds ids and names by column position, so the order of the AddColumn
 * calls and the positions in the deletes must change together. The branch list also embeds a bank
 * selector, created only at the first data exchange. A change in that selector reaches
 * OnBancaSelectionChanged through the listener and reloads the list, with the selector's id as the
 * condition.
 */
#include "partners/tables/CDlgListaBanca.h"

#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/tables/CDlgBanca.h"
#include "partners/tables/CommercialUi.h"
#include "dblib/CODBCRecordset.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgListaBanca, CDorvoAutoListDialog)
IMPLEMENT_DYNCREATE(CDlgListaBancaAgenzia, CDorvoAutoListDialog)

namespace {

using T = CDorvoListColumnInfo;

// Refuses (with the message) when a selected row's record is still used.
bool SelezioneInUso(CDorvoAutoListDialog* list, CDorvoListCtrl& ctrl, int idColumn, int nameColumn,
                    const QString& what, std::span<const CommercialUi::Use> uses) {
    // The first selected row still in use ends the loop with true, so one such row blocks the
    // deletion of the whole selection, including rows that nothing refers to. With no selected row
    // the loop body is skipped and the result is false.
    for (int row = ctrl.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = ctrl.GetNextItem(row, LVNI_SELECTED)) {
        const long id = ctrl.GetItemText(row, idColumn).toLong();
        if (CommercialUi::RefuseDeleteWhenUsed(list, list->GetDatabase(),
                                               what.arg(ctrl.GetItemText(row, nameColumn)), uses, id))
            return true;
    }
    return false;
}

} // namespace

// --- CDlgListaBanca --------------------------------------------------------------------

CDlgListaBanca::CDlgListaBanca() : CDorvoAutoListDialog(5447, nullptr, nullptr) {
    // The constructor without arguments is needed by IMPLEMENT_DYNCREATE, which creates the dialog
    // from its runtime class; parent and database are then null.
    Build();
}

CDlgListaBanca::CDlgListaBanca(QWidget* parent, CDatabase* database) : CDorvoAutoListDialog(5447, parent, database) {
    Build();
}

void CDlgListaBanca::Build() {
    setWindowTitle(QStringLiteral("banca/banche/una"));
    SetTableName(QStringLiteral("BANCA"));
    SetUpdatableTableName(QStringLiteral("BANCA"));
    AddColumn(QStringLiteral("ABI"), QStringLiteral("ABI"), false, 100, 1, T::eText, true, true);
    AddColumn(QStringLiteral("Descrizione"), QStringLiteral("DESCRIZIONE"), false, 400, 0, T::eText, true, true);
    // Id has width 0 but must stay at position 2: both OnEventDelete and OnEventDeleteAlso read
    // the key from there.
    AddColumn(QStringLiteral("Id"), QStringLiteral("ID"), true, 0, 1, T::eInteger, false, false);
    SetFormRuntimeClass(RUNTIME_CLASS(CDlgBanca));
}

void CDlgListaBanca::OnEventDelete() {
    // 2 is the position of Id and 1 that of Descrizione; the name replaces %1 in the text that
    // names the bank.
    if (SelezioneInUso(this, m_List, 2, 1, QStringLiteral("la banca \"%1\""), CommercialUi::kUsiBanca))
        return;
    CDorvoAutoListDialog::OnEventDelete();
}

// Counts the branches of all selected banks in one query and returns a sentence about them, or an
// empty string when there is nothing to add.
QString CDlgListaBanca::OnEventDeleteAlso() {
    // A bank's branches are deleted with it (the schema cascades): the question says how many.
    QStringList marks;
    QVariantList ids;
    // One "?" is added for each id, so marks and parameters always match: banks 4 and 9 give
    // "ID_BANCA IN (?, ?)" with the values 4 and 9.
    for (int row = GetListSelectedItem(); row >= 0; row = GetListNextSelectedItem(row)) {
        marks << QStringLiteral("?");
        ids << qlonglong(m_List.GetItemText(row, 2).toLongLong());
    }
    // Without this exit an empty selection would build "IN ()", which is not valid standard SQL.
    if (ids.isEmpty())
        return {};
    CODBCRecordset set(GetDatabase());
    set.m_strFilter = QStringLiteral("ID_BANCA IN (%1)").arg(marks.join(QStringLiteral(", ")));
    set.setFilterParams(ids);
    set.Open("SELECT COUNT(*) FROM BANCA_AGENZIA", CRecordset::forwardOnly, CRecordset::readOnly);
    const long branches = set.IsEOF() ? 0 : set.GetString(0).toLong();
    set.Close();
    if (branches == 0)
        return {};
    // The article follows the number of banks and the verb the number of branches, separately: two
    // banks with one branch give "Con le banche sarà eliminata anche 1 agenzia."
    const QString with = ids.size() == 1 ? QStringLiteral("la banca") : QStringLiteral("le banche");
    return branches == 1 ? QStringLiteral("Con %1 sarà eliminata anche 1 agenzia.").arg(with)
                         : QStringLiteral("Con %1 saranno eliminate anche %2 agenzie.").arg(with).arg(branches);
}

// --- CDlgListaBancaAgenzia -------------------------------------------------------------

CDlgListaBancaAgenzia::CDlgListaBancaAgenzia()
    : CDorvoAutoListDialog(5448, nullptr, nullptr), m_listenerBanca(this) {
    // m_selBanca is built without a database here; DoDataExchange hands it the dialog's database
    // before creating it.
    Build();
}

CDlgListaBancaAgenzia::CDlgListaBancaAgenzia(QWidget* parent, CDatabase* database)
    : CDorvoAutoListDialog(5448, parent, database), m_selBanca(nullptr, database), m_listenerBanca(this) {
    Build();
}

CDlgListaBancaAgenzia::~CDlgListaBancaAgenzia() {
    // Runs in the destructor body, while the selector, the listener and the other members still
    // exist; they are destroyed only after it ends.
    StopLoading();
}

void CDlgListaBancaAgenzia::Build() {
    setWindowTitle(QStringLiteral("agenzia bancaria/agenzie bancarie/una"));
    // Rows are read from BANCA_AGENZIA_COMPLETA, which also supplies the bank's description for
    // the Banca column, while changes are directed to BANCA_AGENZIA.
    SetTableName(QStringLiteral("BANCA_AGENZIA_COMPLETA"));
    SetUpdatableTableName(QStringLiteral("BANCA_AGENZIA"));
    AddColumn(QStringLiteral("ABI"), QStringLiteral("ABI"), false, 60, 1, T::eText, true, true);
    AddColumn(QStringLiteral("CAB"), QStringLiteral("CAB"), false, 60, 1, T::eText, true, true);
    AddColumn(QStringLiteral("Banca"), QStringLiteral("BANCA_DESCRIZIONE"), false, 200, 0, T::eText, true, true);
    AddColumn(QStringLiteral("Agenzia"), QStringLiteral("DESCRIZIONE"), false, 200, 0, T::eText, true, true);
    AddColumn(QStringLiteral("Id"), QStringLiteral("ID"), true, 0, 1, T::eInteger, false, false);
    SetFormRuntimeClass(RUNTIME_CLASS(CDlgBancaAgenzia));
    // The extra item has id -1, which OnEventQueryWhere turns into no condition at all.
    m_selBanca.EnableNullItem(true, QStringLiteral("*** Tutte le agenzie ***"), -1);
    m_selBanca.m_arrSelectionChangedListener.append(&m_listenerBanca);

    // The commands, the bank selector beside its label, the list, OK and Cancel.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(CDorvoListWindowSupport::NewCommandRow(this));
    auto* banca = new QFormLayout;
    // The label only holds the place in the form row until DoDataExchange puts the selector there.
    m_placeholderBanca = new QLabel(this);
    CDialogItem::SetID(m_placeholderBanca, IDC_BANCA);
    banca->addRow(QStringLiteral("Banca"), m_placeholderBanca);
    layout->addLayout(banca);
    layout->addWidget(&m_List, 1);
    layout->addLayout(CDorvoListWindowSupport::NewOkCancelRow(this));
}

void CDlgListaBancaAgenzia::SetBancaID(long id) {
    // The id is kept in the member as well as in the selector, because DoDataExchange passes
    // m_lIdBanca on when it creates the selector. The item itself can be selected only once the
    // selector is initialized.
    m_lIdBanca = id;
    m_selBanca.SetID(id);
    if (m_selBanca.IsInitialized())
        m_selBanca.Select();
}

void* CDlgListaBancaAgenzia::GetVirtualProperty(const QString& name) {
    if (name == QLatin1String("idBanca")) {
        // The member is refreshed from the selector first, since the user may have chosen another
        // bank. The pointer returned refers to this dialog's own field: it is valid while the
        // dialog lives, and its value can change with later calls.
        m_lIdBanca = m_selBanca.GetID();
        return &m_lIdBanca;
    }
    return CDorvoAutoListDialog::GetVirtualProperty(name);
}

void CDlgListaBancaAgenzia::SetVirtualProperty(const QString& name, void* value) {
    // A null value is never dereferenced here: it goes to the base class, even under the name
    // "idBanca".
    if (value && name == QLatin1String("idBanca"))
        SetBancaID(*static_cast<const long*>(value));
    else
        CDorvoAutoListDialog::SetVirtualProperty(name, value);
}

void CDlgListaBancaAgenzia::DoDataExchange(CDataExchange* pDX) {
    CDorvoAutoListDialog::DoDataExchange(pDX);
    // Runs once, at the first exchange: database and id are set before Create, then the selector
    // takes the label's place. The pointer to the label is cleared because it has served its
    // purpose.
    if (!m_selBanca.IsInitialized()) {
        m_selBanca.SetDatabase(GetDatabase());
        m_selBanca.SetID(m_lIdBanca);
        m_selBanca.Create(this);
        AddChildDialogWithPlaceHolder(&m_selBanca, m_placeholderBanca, true);
        m_placeholderBanca = nullptr;
    }
    if (pDX->m_bSaveAndValidate)
        m_selBanca.Save();
    else
        m_selBanca.Select();
}

void CDlgListaBancaAgenzia::OnEventPreLoad() {
    CDorvoAutoListDialog::OnEventPreLoad();
    // UpdateData(FALSE) leads to DoDataExchange, which creates the selector; it has to exist
    // before Load fills it and Select shows the current bank.
    if (!m_selBanca.IsInitialized())
        UpdateData(FALSE);
    m_selBanca.Load();
    m_selBanca.Select();
}

QString CDlgListaBancaAgenzia::OnEventQueryWhere() {
    // Bank 12 gives "BANCA_ID = 12"; -1, like any id not above 0, gives an empty condition and so
    // every branch. The value is a number, so it needs no quoting.
    const long banca = m_selBanca.GetID();
    return banca > 0 ? QStringLiteral("BANCA_ID = %1").arg(banca) : QString();
}

void CDlgListaBancaAgenzia::OnEventSetFormOnNew(CDorvoAutoFormDialog* form) {
    // The form receives the address of a local variable, which is valid only during this call.
    // With all branches shown the value passed is -1.
    long banca = m_selBanca.GetID();
    form->SetVirtualProperty(QStringLiteral("idBanca"), &banca);
}

void CDlgListaBancaAgenzia::OnBancaSelectionChanged(long) {
    // The id received is not needed, as OnEventQueryWhere asks the selector for it.
    OnEventLoad();
}

void CDlgListaBancaAgenzia::OnEventDelete() {
    // In this list Id is at position 4 and the branch description at 3, unlike the list of the
    // banks.
    if (SelezioneInUso(this, m_List, 4, 3, QStringLiteral("l'agenzia \"%1\""), CommercialUi::kUsiBancaAgenzia))
        return;
    CDorvoAutoListDialog::OnEventDelete();
}
