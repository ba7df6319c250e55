/*
 * Defines the forms, lists and selectors of the three contract tables, chained by runtime class: a
 * selector names its list, and a list names its form. Two local helpers set up the lists and
 * selectors, so their constructors only pass the table, the caption and the next window. The forms
 * share a base class that builds the description field and runs the exchange, reaching the
 * concrete record through the virtual Id() and Descrizione(). The periodicity form adds its months
 * to that exchange.
 */
#include "contracts/tables/ContractTables.h"

#include "contracts/CPERIODICITA_CONTRATTO.h"
#include "contracts/CSTATO_CONTRATTO.h"
#include "contracts/CTIPO_CONTRATTO.h"
#include "dblib/TypedNumber.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

// The forms name CDorvoAutoFormDialog and not their direct base, because CDlgTabellaContratto
// declares no runtime class. Creation by runtime class passes no arguments, which is why each
// constructor has defaults for both of its parameters.
IMPLEMENT_DYNCREATE(CDlgTipoContratto, CDorvoAutoFormDialog)
IMPLEMENT_DYNCREATE(CDlgStatoContratto, CDorvoAutoFormDialog)
IMPLEMENT_DYNCREATE(CDlgPeriodicitaContratto, CDorvoAutoFormDialog)
IMPLEMENT_DYNCREATE(CDlgListaTipoContratto, CDorvoAutoListDialog)
IMPLEMENT_DYNCREATE(CDlgListaStatoContratto, CDorvoAutoListDialog)
IMPLEMENT_DYNCREATE(CDlgListaPeriodicitaContratto, CDorvoAutoListDialog)
IMPLEMENT_DYNCREATE(CChildComboSelectTipoContratto, CDorvoAutoChildComboSelect)
IMPLEMENT_DYNCREATE(CChildComboSelectStatoContratto, CDorvoAutoChildComboSelect)
IMPLEMENT_DYNCREATE(CChildComboSelectPeriodicitaContratto, CDorvoAutoChildComboSelect)

namespace {

using T = CDorvoListColumnInfo;

// Runs inside the constructor of the list, when its CDorvoAutoListDialog part is already complete;
// the order of the two AddColumn calls agrees with the positions 0 and 1 they pass.
void ListaTabella(CDorvoAutoListDialog* list, const QString& table, const QString& caption,
                  const CRuntimeClass* form) {
    list->setWindowTitle(caption);
    list->SetTableName(table);
    list->AddColumn(QStringLiteral("Descrizione"), QStringLiteral("DESCRIZIONE"), false, 400, 0, T::eText,
                    true, true);
    list->AddColumn(QStringLiteral("Id"), QStringLiteral("ID"), true, 0, 1, T::eInteger, false, false);
    list->SetFormRuntimeClass(form);
}

// The user sees and sorts by the description, but the value the selector holds is the ID; the
// runtime class is that of the list, not of the form.
void SelettoreTabella(CDorvoAutoChildComboSelect* selector, const QString& table, const CRuntimeClass* list) {
    selector->SetTableName(table);
    selector->SetTableSort(QStringLiteral("DESCRIZIONE"));
    selector->SetDataColumnName(QStringLiteral("ID"));
    selector->AddColumn(100, CDorvoAutoComboBox::alignLeft, QStringLiteral("DESCRIZIONE"));
    selector->SetListRuntimeClass(list);
}

// The cast is not checked at run time: TSet must be the class whose RUNTIME_CLASS the form gave to
// its constructor, or the fields are read from the wrong layout.
template <class TSet> TSet& SetOf(CDorvoAutoFormDialog* form) {
    return *static_cast<TSet*>(form->GetRecordset());
}

} // namespace

// --- Forms ------------------------------------------------------------------------------

CDlgTabellaContratto::CDlgTabellaContratto(UINT nIDTemplate, QWidget* parent, CDatabase* database,
                                           const CRuntimeClass* set, const QString& caption,
                                           const QString& procedure)
    : CDorvoAutoFormDialog(nIDTemplate, parent, database, set), m_strProcedure(procedure) {
    setWindowTitle(caption);
    // The description is limited to 255 characters and kept in capitals.
    m_editDescrizione = FormFields::NewEdit(this, 255, true);
    // Passing the dialog to the layout installs it there, which is how the derived constructors
    // find it again through layout().
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Descrizione"), m_editDescrizione);
    layout->addLayout(form);
}

// The framework's exchange comes first, then key and description. Both accessors return references
// into the current record, so the same two calls serve loading and saving. They are virtual, so
// they can be called here but not from the constructor.
void CDlgTabellaContratto::DoDataExchange(CDataExchange* pDX) {
    CDorvoAutoFormDialog::DoDataExchange(pDX);
    DDX_DatabaseGenerator(pDX, m_strProcedure, QStringLiteral("ID"), Id());
    DDX_Text(pDX, m_editDescrizione, Descrizione());
}

CDlgTipoContratto::CDlgTipoContratto(QWidget* parent, CDatabase* database)
    : CDlgTabellaContratto(IDD, parent, database, RUNTIME_CLASS(CTIPO_CONTRATTO),
                           QStringLiteral("tipo contratto"), QStringLiteral("GET_ID_TIPO_CONTRATTO")) {
    CDialogItem::SetID(m_editDescrizione, IDC_DESCRIZIONE);
    // OK and Cancel are added by each derived form, after its own fields; added by the base, they
    // would stand above the months of a periodicity.
    ButtonRows::AddOkCancel(this, static_cast<QBoxLayout*>(layout()));
}
long& CDlgTipoContratto::Id() {
    return SetOf<CTIPO_CONTRATTO>(this).m_ID;
}
QString& CDlgTipoContratto::Descrizione() {
    return SetOf<CTIPO_CONTRATTO>(this).m_DESCRIZIONE;
}

CDlgStatoContratto::CDlgStatoContratto(QWidget* parent, CDatabase* database)
    : CDlgTabellaContratto(IDD, parent, database, RUNTIME_CLASS(CSTATO_CONTRATTO),
                           QStringLiteral("stato contratto"), QStringLiteral("GET_ID_STATO_CONTRATTO")) {
    CDialogItem::SetID(m_editDescrizione, IDC_DESCRIZIONE);
    ButtonRows::AddOkCancel(this, static_cast<QBoxLayout*>(layout()));
}
long& CDlgStatoContratto::Id() {
    return SetOf<CSTATO_CONTRATTO>(this).m_ID;
}
QString& CDlgStatoContratto::Descrizione() {
    return SetOf<CSTATO_CONTRATTO>(this).m_DESCRIZIONE;
}

CDlgPeriodicitaContratto::CDlgPeriodicitaContratto(QWidget* parent, CDatabase* database)
    : CDlgTabellaContratto(IDD, parent, database, RUNTIME_CLASS(CPERIODICITA_CONTRATTO),
                           QStringLiteral("periodicità contratto"),
                           QStringLiteral("GET_ID_PERIODICITA_CONTRATTO")) {
    CDialogItem::SetID(m_editDescrizione, IDC_DESCRIZIONE);
    m_editNumeroMesi = FormFields::NewEdit(this, 3, false);
    CDialogItem::SetID(m_editNumeroMesi, IDC_NUMERO_MESI);
    // The cast relies on the QVBoxLayout set by the base constructor. Without this-> the name
    // would mean the variable being declared.
    auto* layout = static_cast<QBoxLayout*>(this->layout());
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Numero mesi"), m_editNumeroMesi);
    layout->addLayout(form);
    ButtonRows::AddOkCancel(this, layout);
}
long& CDlgPeriodicitaContratto::Id() {
    return SetOf<CPERIODICITA_CONTRATTO>(this).m_ID;
}
QString& CDlgPeriodicitaContratto::Descrizione() {
    return SetOf<CPERIODICITA_CONTRATTO>(this).m_DESCRIZIONE;
}

void CDlgPeriodicitaContratto::DoDataExchange(CDataExchange* pDX) {
    CDlgTabellaContratto::DoDataExchange(pDX);
    // In a pass that only registers, the base exchange is all that runs: the months are neither
    // shown nor read.
    if (m_mandatory.m_bRegisterOnly)
        return;
    CPERIODICITA_CONTRATTO& set = SetOf<CPERIODICITA_CONTRATTO>(this);
    pDX->PrepareEditCtrl(m_editNumeroMesi);
    if (!pDX->m_bSaveAndValidate) {
        // Null, zero and negative values all show as an empty field. A stored 0 therefore becomes
        // null when the form is next saved, through the empty branch below.
        const bool none = set.IsFieldNull(&set.m_NUMERO_MESI) || set.m_NUMERO_MESI <= 0;
        m_editNumeroMesi->setText(none ? QString() : QString::number(set.m_NUMERO_MESI));
        return;
    }
    const QString typed = m_editNumeroMesi->text().trimmed();
    if (typed.isEmpty()) {
        set.SetFieldNull(&set.m_NUMERO_MESI);
        return;
    }
    Decimal value;
    QString message;
    // No return follows Fail, here or below: the code counts on Fail leaving the function, so that
    // a refused text never reaches the record.
    if (!TypedNumber(0, false).Read(typed, &value, &message))
        pDX->Fail(message);
    // toLong gives 0 for text it cannot convert, and 0 falls outside the range checked next. For
    // example 12 is stored, while 0 and 121 are refused.
    const long months = value.ToString2(127, false).toLong();
    if (months < 1 || months > 120)
        pDX->Fail(QStringLiteral("Il numero dei mesi deve essere compreso tra 1 e 120."));
    // A periodicity saved without months has its column marked null; the mark is removed as the
    // number is written, the reverse of the empty branch.
    set.SetFieldNull(&set.m_NUMERO_MESI, FALSE);
    set.m_NUMERO_MESI = months;
}

// --- Lists ------------------------------------------------------------------------------

CDlgListaTipoContratto::CDlgListaTipoContratto(QWidget* parent, CDatabase* database)
    : CDorvoAutoListDialog(IDD, parent, database) {
    ListaTabella(this, QStringLiteral("TIPO_CONTRATTO"), QStringLiteral("tipo contratto/tipi contratto/un"),
                 RUNTIME_CLASS(CDlgTipoContratto));
}

CDlgListaStatoContratto::CDlgListaStatoContratto(QWidget* parent, CDatabase* database)
    : CDorvoAutoListDialog(IDD, parent, database) {
    // Singular, plural and article, split by slashes; the article changes with the noun, so it is
    // uno here, un for the type and una for the periodicity.
    ListaTabella(this, QStringLiteral("STATO_CONTRATTO"),
                 QStringLiteral("stato contratto/stati contratto/uno"), RUNTIME_CLASS(CDlgStatoContratto));
}

CDlgListaPeriodicitaContratto::CDlgListaPeriodicitaContratto(QWidget* parent, CDatabase* database)
    : CDorvoAutoListDialog(IDD, parent, database) {
    ListaTabella(this, QStringLiteral("PERIODICITA_CONTRATTO"),
                 QStringLiteral("periodicità contratto/periodicità contratti/una"),
                 RUNTIME_CLASS(CDlgPeriodicitaContratto));
}

// --- Selectors --------------------------------------------------------------------------

CChildComboSelectTipoContratto::CChildComboSelectTipoContratto(QWidget* parent, CDatabase* database)
    : CDorvoAutoChildComboSelect(parent, database) {
    // The list named here must be the one over the same table, since its rows supply the ids this
    // selector keeps.
    SelettoreTabella(this, QStringLiteral("TIPO_CONTRATTO"), RUNTIME_CLASS(CDlgListaTipoContratto));
}

CChildComboSelectStatoContratto::CChildComboSelectStatoContratto(QWidget* parent, CDatabase* database)
    : CDorvoAutoChildComboSelect(parent, database) {
    SelettoreTabella(this, QStringLiteral("STATO_CONTRATTO"), RUNTIME_CLASS(CDlgListaStatoContratto));
}

CChildComboSelectPeriodicitaContratto::CChildComboSelectPeriodicitaContratto(QWidget* parent,
                                                                             CDatabase* database)
    : CDorvoAutoChildComboSelect(parent, database) {
    SelettoreTabella(this, QStringLiteral("PERIODICITA_CONTRATTO"),
                     RUNTIME_CLASS(CDlgListaPeriodicitaContratto));
}
