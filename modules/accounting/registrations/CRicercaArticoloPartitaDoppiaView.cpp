/*
 * Turns the chosen company, chart, causal, type, text and period into one query and shows each
 * registration found as a row of the list. The choices depend on each other in that order: the
 * company decides the charts, the chart decides the causals and the year of the period, so each
 * selector is reloaded after the one before it. OnEventInitForm must run before the selectors can
 * be placed, and OnEventInitFilters then fills them. Each row carries its registration's key,
 * which modify, show and delete read back to know what to act on.
 */
#include "accounting/registrations/CRicercaArticoloPartitaDoppiaView.h"

#include "accounting/CArticoloPDCompletoSet.h"
#include "accounting/NellAnno.h"
#include "data/accounting/CDomainArticoloPartitaDoppia.h"
#include "accounting/registrations/CDlgArticoloPartitaDoppia.h"
#include "accounting/selectors/CChildComboSelectContabilita.h"
#include "accounting/selectors/CChildComboSelectPianoDeiConti.h"
#include "controls/CDateEdit.h"
#include "controls/CExtComboBox.h"
#include "data/core/CConfigReader.h"
#include "dblib/CDomainClass.h"
#include "dblib/Decimal.h"
#include "framework/dialogs/EDorvoWindowOperation.h"
#include "framework/lists/ListColumns.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "framework/search/CSearchFilter.h"
#include "framework/search/SearchViewLayout.h"
#include "framework/search/SearchViewSupport.h"
#include "partners/partners/CBeanComboSocieta.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWaitCursor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CRicercaArticoloPartitaDoppiaView, CDorvoSearchListFormView)

namespace {

using EField = SearchViewSupport::EFieldClass;

// Background of the first cell of a registration whose QUADRATURA is 0.
constexpr COLORREF kNonQuadrata = RGB(255, 171, 171);

// An amount stored as invariant text, rounded to the totals' decimals, with '.'.
QString Importo(const QString& text, int precisione) {
    // An empty or blank text counts as zero, so the cell shows an amount instead of handing
    // Decimal a text without digits.
    Decimal value(text.trimmed().isEmpty() ? QStringLiteral("0") : text.trimmed(), 127);
    value.Round3(precisione);
    return value.ToString2(127, false);
}

} // namespace

CRicercaArticoloPartitaDoppiaView::CRicercaArticoloPartitaDoppiaView()
    : CDorvoSearchListFormView(IDD), m_beanSocieta(std::make_unique<CBeanComboSocieta>()), m_listener(this) {
    m_strTitle = QStringLiteral("Gestione registrazioni in partita doppia");
    // The three selectors start without a parent because their place in the form is taken later,
    // in DoDataExchange. Until then Qt would not delete them, which is why the destructor looks at
    // the parent.
    m_pPianoDeiConti = new CChildComboSelectPianoDeiConti(nullptr, nullptr);
    m_pPianoDeiConti->m_arrSelectionChangedListener.append(&m_listener);
    m_pCausale = new CChildComboSelectCausaleContabilita(nullptr, nullptr);
    // The entry for all causals has the key -1, the value OnEventInitFilters selects and
    // OnEventLoad takes as no condition.
    m_pCausale->EnableNullItem(true, QStringLiteral("*** Tutte ***"), -1);
    m_pTipo = new CChildComboSelectTipoRegistrazioneContabile(nullptr, nullptr);
    m_pTipo->EnableNullItem(true, QStringLiteral("*** Tutte ***"), -1);

    m_comboSocieta = new CExtComboBox(this);
    CDialogItem::SetID(m_comboSocieta, IDC_SOCIETA);
    // Disabled until OnEventInitForm gives the bean its database; before that there are no
    // companies to choose from.
    m_comboSocieta->setEnabled(false);
    SearchViewSupport::PaintField(m_comboSocieta, EField::MandatorySelection);
    m_editDescrizione = new QLineEdit(this);
    CDialogItem::SetID(m_editDescrizione, IDC_DESCRIZIONE);
    SearchViewSupport::PaintField(m_editDescrizione, EField::OptionalEdit);
    SearchViewLayout::NewPeriodDate(this, IDC_DAL, m_dateDal, m_checkDal);
    SearchViewLayout::NewPeriodDate(this, IDC_AL, m_dateAl, m_checkAl);
    // Labels that hold the grid cells and control numbers of the chart, causal and type selectors.
    // DDX_ChildSelect is later called with the same numbers, so a selector without its label here
    // would have no place in the form.
    const auto segnaposto = [this](int id) {
        auto* label = new QLabel(QStringLiteral("Statico"), this);
        CDialogItem::SetID(label, id);
        return label;
    };

    auto* layout = new QVBoxLayout(this);
    SearchViewLayout::AddTitle(this, layout);
    auto* grid = new QGridLayout;
    SearchViewLayout::AddLabelled(this, grid, 0, 0, QStringLiteral("Società"), m_comboSocieta);
    SearchViewLayout::AddLabelled(this, grid, 0, 2, QStringLiteral("Piano dei conti"), segnaposto(IDC_PIANO));
    SearchViewLayout::AddLabelled(this, grid, 1, 0, QStringLiteral("Causale contabilità"),
                                  segnaposto(IDC_CAUSALE));
    SearchViewLayout::AddLabelled(this, grid, 1, 2, QStringLiteral("Tipo registrazione"),
                                  segnaposto(IDC_TIPO));
    SearchViewLayout::AddLabelled(this, grid, 2, 0, QStringLiteral("Descrizione"), m_editDescrizione);
    SearchViewLayout::AddPeriod(this, grid, 2, 2, 2, QStringLiteral("Periodo"), m_checkDal, m_dateDal,
                                m_checkAl, m_dateAl);
    SearchViewLayout::AddGridCommandsAndList(this, layout, grid, &m_lblFound, &m_List);

    // Qt emits activated only for a choice made by the user, so filling or selecting the combo
    // from code does not reload the chart through this path.
    connect(m_comboSocieta, &QComboBox::activated, this,
            CExceptionReport::Guarded(this, [this] { OnSelchangeSocieta(); }));
}

CRicercaArticoloPartitaDoppiaView::~CRicercaArticoloPartitaDoppiaView() {
    // A selector placed in the form goes with it; one never placed goes here.
    for (QWidget* selector : {static_cast<QWidget*>(m_pPianoDeiConti), static_cast<QWidget*>(m_pCausale),
                              static_cast<QWidget*>(m_pTipo)})
        if (selector && !selector->parentWidget())
            delete selector;
}

void CRicercaArticoloPartitaDoppiaView::DoDataExchange(CDataExchange* pDX) {
    CDorvoSearchListFormView::DoDataExchange(pDX);
    // The company and the description are exchanged even before the form is initialised; only the
    // selectors wait, since they need the database.
    DDX_BeanComboControl(pDX, m_comboSocieta, *m_beanSocieta);
    DDX_Text(pDX, m_editDescrizione, m_strDescrizione);
    // The selectors are placed once the view has its database.
    if (!m_bFormInizializzato)
        return;
    SearchViewSupport::DDX_ChildSelect(pDX, this, GetDatabase(), IDC_PIANO, m_pPianoDeiConti);
    SearchViewSupport::DDX_ChildSelect(pDX, this, GetDatabase(), IDC_CAUSALE, m_pCausale);
    SearchViewSupport::DDX_ChildSelect(pDX, this, GetDatabase(), IDC_TIPO, m_pTipo);
}

void CRicercaArticoloPartitaDoppiaView::OnEventInitForm() {
    // The flag has to be true before UpdateData, otherwise DoDataExchange returns early and the
    // selectors stay unplaced.
    m_beanSocieta->SetDatabase(GetDatabase());
    m_comboSocieta->setEnabled(true);
    m_bFormInizializzato = true;
    // The selectors take their places now.
    UpdateData(FALSE);
}

// Also serves as the reset. The order matters: the chart is loaded for the company just selected,
// and the causals for the chart just selected; loading them earlier would use the previous keys.
void CRicercaArticoloPartitaDoppiaView::OnEventInitFilters() {
    m_beanSocieta->Carica();
    m_beanSocieta->Seleziona();
    m_pPianoDeiConti->SetIdSocieta(m_beanSocieta->GetID());
    m_pPianoDeiConti->Load();
    m_pPianoDeiConti->SelectCurrent();
    m_pCausale->SetIdPianoDeiConti(m_pPianoDeiConti->GetID());
    m_pCausale->Load();
    m_pCausale->SetID(-1);
    m_pCausale->Select();
    m_pTipo->Load();
    m_pTipo->SetID(-1);
    m_pTipo->Select();
    const long anno = m_pPianoDeiConti->GetAnnoDaID();
    // A chart without a valid year leaves the pickers and their check boxes as they were. For 2024
    // both pickers are limited to 1 January - 31 December 2024. The start is off and the end is
    // on, so the first search has no lower day and stops at the end date.
    if (anno > 0) {
        const QDate primo(int(anno), 1, 1);
        const QDate ultimo(int(anno), 12, 31);
        m_dateDal->setDateRange(primo, ultimo);
        m_dateDal->setDate(primo);
        m_checkDal->setChecked(false);
        m_dateDal->setEnabled(false);
        m_dateAl->setDateRange(primo, ultimo);
        m_dateAl->setDate(CClock::Now().date());
        m_checkAl->setChecked(true);
        m_dateAl->setEnabled(true);
    }
    // Only the member is emptied here; the edit shows it at the next UpdateData(FALSE).
    m_strDescrizione.clear();
}

void CRicercaArticoloPartitaDoppiaView::OnEventResetFilters() {
    OnEventInitFilters();
}

// Repeats the company, chart, causal chain for the new company. The type is left alone because its
// list is loaded without a company or a chart.
void CRicercaArticoloPartitaDoppiaView::OnSelchangeSocieta() {
    m_beanSocieta->Memorizza();
    m_pPianoDeiConti->SetIdSocieta(m_beanSocieta->GetID());
    m_pPianoDeiConti->Load();
    m_pPianoDeiConti->SelectCurrent();
    m_pCausale->SetIdPianoDeiConti(m_pPianoDeiConti->GetID());
    m_pCausale->Load();
    m_pCausale->SetID(-1);
    m_pCausale->Select();
}

void CRicercaArticoloPartitaDoppiaView::OnPianoDeiContiChanged() {
    const long anno = m_pPianoDeiConti->GetAnnoDaID();
    if (anno > 0) {
        for (CDateEdit* picker : {m_dateDal, m_dateAl}) {
            // The new date is worked out before the range changes, because setting a range can
            // itself move the date shown. Both pickers keep their check boxes as the user left
            // them.
            const QDate nuova = NellAnno(picker->date(), int(anno));
            picker->setDateRange(QDate(int(anno), 1, 1), QDate(int(anno), 12, 31));
            picker->setDate(nuova);
        }
    }
    m_pCausale->SetIdPianoDeiConti(m_pPianoDeiConti->GetID());
    // Back to all causals: a key kept from the previous chart would be joined in the query with
    // the new chart's key.
    m_pCausale->SetID(-1);
    m_pCausale->Load();
    m_pCausale->Select();
}

void CRicercaArticoloPartitaDoppiaView::OnEventInsertColumns() {
    // The order must be that of the eCol values in the header, since ScriviRiga writes the cells
    // by those numbers. A column added or moved here needs the same change there.
    const SListColumn colonne[] = {
        {"T", LVCFMT_CENTER, 30, CDorvoListColumnInfo::eText},
        {"Numero", LVCFMT_RIGHT, 60, CDorvoListColumnInfo::eInteger},
        {"Data", LVCFMT_CENTER, 75, CDorvoListColumnInfo::EType(6)},
        {"Causale", LVCFMT_LEFT, 150, CDorvoListColumnInfo::eText},
        {"Descrizione", LVCFMT_LEFT, 270, CDorvoListColumnInfo::eText},
        {"Importo", LVCFMT_RIGHT, 110, CDorvoListColumnInfo::EType(11)},
        {"DARE", LVCFMT_RIGHT, 110, CDorvoListColumnInfo::EType(11)},
        {"AVERE", LVCFMT_RIGHT, 110, CDorvoListColumnInfo::EType(11)},
    };
    ListColumns::Insert(m_List, colonne);
}

void CRicercaArticoloPartitaDoppiaView::OnEventLoad() {
    const CWaitCursor wait;
    // When the fields cannot be read the search stops before the list is emptied, so the rows of
    // the last search stay.
    if (!UpdateData(TRUE))
        return;
    m_List.DeleteAllItems();
    CSearchFilter filter;
    // Company and chart are conditions of every search; the ones that follow are added only when
    // chosen, except the description, which is always handed to the filter.
    filter.AddEquals(QStringLiteral("SOCIETA_ID"), qlonglong(m_beanSocieta->GetID()));
    filter.AddEquals(QStringLiteral("ID_PIANO_DEI_CONTI"), qlonglong(m_pPianoDeiConti->GetID()));
    if (m_pCausale->GetID() > 0)
        filter.AddEquals(QStringLiteral("CAUSALE_CONTABILITA_ID"), qlonglong(m_pCausale->GetID()));
    // The type is compared with -1 and not with zero as the causal is, so a type with key 0 still
    // filters: it gives F_TIPO_REGISTRAZIONE = 0, whereas a causal 0 adds nothing.
    if (m_pTipo->GetID() != -1)
        filter.AddEquals(QStringLiteral("F_TIPO_REGISTRAZIONE"), qlonglong(m_pTipo->GetID()));
    filter.AddContains(QStringLiteral("DESCRIZIONE"), m_strDescrizione);
    // A picker counts only with its box checked; with both off the period is limited by the chart
    // alone.
    if (m_checkDal->isChecked())
        filter.AddDayFrom(QStringLiteral("DATA"), m_dateDal->date());
    if (m_checkAl->isChecked())
        filter.AddDayUntil(QStringLiteral("DATA"), m_dateAl->date());
    // The decimals of the amounts, once for the whole search.
    m_nPrecisione = CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("precisione/totali"));
    // Only when no column is sorted yet, so an order the user has chosen survives a new search.
    if (m_List.GetSortedColumn() < 0)
        m_List.SetSortedColumn(eColData, 2);
    try {
        auto rs = std::make_shared<CArticoloPDCompletoSet>(GetDatabase());
        // The condition and its values come from the same filter and must be set together, since
        // the values fill the places the condition leaves for them.
        rs->m_strFilter = filter.Condition();
        rs->setFilterParams(filter.Values());
        // The key breaks ties: of two registrations on the same day, the one with the higher key
        // comes first.
        rs->m_strSort = QStringLiteral("DATA DESC, ID DESC");
        // What the rows show: the registration's document is neither read nor sent.
        rs->SetReadColumns({QStringLiteral("ID"), QStringLiteral("NUMERO"), QStringLiteral("DATA"),
                            QStringLiteral("CAUSALE_CONTABILITA_DESCRIZIONE"), QStringLiteral("DESCRIZIONE"),
                            QStringLiteral("IMPORTO"), QStringLiteral("IMPORTO_DARE"),
                            QStringLiteral("IMPORTO_AVERE"), QStringLiteral("QUADRATURA")});
        ReadFoundRows(rs, [this](auto& set, int row) { ScriviRiga(row, set, true); }, eColData, 2);
    } catch (const CDBException& e) {
        // The count is brought up to date before the error is shown, so the window behind the
        // message agrees with the list.
        ShowFoundWhenRead();
        ShowDbError(e);
        return;
    }
    ShowFoundWhenRead();
}

// Writes every cell, both for a new row and for one read again, so nothing of the earlier values
// remains. The amounts use the decimals read by the last search, or 2 when none has run.
void CRicercaArticoloPartitaDoppiaView::ScriviRiga(int row, const CArticoloPDCompletoSet& rs,
                                                   bool inserisci) {
    if (inserisci)
        m_List.InsertItem(row, QStringLiteral(" "), -1);
    QString data;
    CDomainClass::From_COleDateTime_To_StringDate(rs.m_DATA, data);
    m_List.SetItemText(row, eColTipo, QStringLiteral("C"));
    m_List.SetItemText(row, eColNumero, QString::number(rs.m_NUMERO));
    m_List.SetItemText(row, eColData, data);
    // The key lives in the item data of the date column, and IdRiga reads it from that same
    // column; moving one without the other would break modify, show and delete.
    m_List.SetItemData(row, eColData, DWORD(rs.m_ID));
    m_List.SetItemText(row, eColCausale, rs.m_CAUSALE_CONTABILITA_DESCRIZIONE);
    m_List.SetItemText(row, eColDescrizione, rs.m_DESCRIZIONE);
    m_List.SetItemText(row, eColImporto, Importo(rs.m_IMPORTO, m_nPrecisione));
    m_List.SetItemText(row, eColDare, Importo(rs.m_IMPORTO_DARE, m_nPrecisione));
    m_List.SetItemText(row, eColAvere, Importo(rs.m_IMPORTO_AVERE, m_nPrecisione));
    // The plain colour is set explicitly because a row is also rewritten after a change: a
    // registration that has become balanced must lose the mark.
    m_List.SetItemBkColor(row, eColTipo, rs.m_QUADRATURA == 0 ? kNonQuadrata : CLR_NONE);
}

// Reads by key and not through the search's filter, so a registration just saved is shown even
// when it no longer meets the conditions on screen.
void CRicercaArticoloPartitaDoppiaView::AggiornaRiga(int row, long id, bool inserisci) {
    ReadRowAgain<CArticoloPDCompletoSet>(row, id, inserisci, "ID",
                                         [this](auto& rs, int r, bool nuova) { ScriviRiga(r, rs, nuova); });
}

// Without a row the key is -1, the same value that stands for no choice in the selectors.
long CRicercaArticoloPartitaDoppiaView::IdRiga(int row) const {
    return row < 0 ? -1 : long(m_List.GetItemData(row, eColData));
}

void CRicercaArticoloPartitaDoppiaView::OnEventNew() {
    m_beanSocieta->Memorizza();
    CDlgArticoloPartitaDoppia dialog(this, GetDatabase());
    // The new registration starts from the company, chart and causal on screen; with all causals
    // chosen the dialog receives -1.
    dialog.SetIdSocieta(m_beanSocieta->GetID());
    dialog.SetIdPianoDeiConti(m_pPianoDeiConti->GetID());
    dialog.SetIdCausale(m_pCausale->GetID());
    dialog.SetOperation(eOperationInsert);
    if (dialog.DoModal() != IDOK)
        return;
    // The new row goes to the top whatever the sort order, where the user sees it at once.
    AggiornaRiga(0, dialog.GetId(), true);
    // Row 0 is selected only if it really holds the new registration; had the reading not inserted
    // it, the first row would be another one.
    if (m_List.GetItemCount() > 0 && IdRiga(0) == dialog.GetId())
        SelectOnly(0);
}

void CRicercaArticoloPartitaDoppiaView::OnEventUpdate() {
    const int row = GetListSelectedItem();
    // The key is taken before the dialog opens and used again afterwards, so the row is read again
    // for the registration that was edited.
    const long id = IdRiga(row);
    CDlgArticoloPartitaDoppia dialog(this, GetDatabase());
    dialog.SetId(id);
    dialog.SetOperation(eOperationModify);
    if (dialog.DoModal() != IDOK)
        return;
    AggiornaRiga(row, id, false);
    SelectOnly(row);
}

void CRicercaArticoloPartitaDoppiaView::OnEventView() {
    CDlgArticoloPartitaDoppia dialog(this, GetDatabase());
    dialog.SetId(IdRiga(GetListSelectedItem()));
    dialog.SetOperation(eOperationView);
    // The result is ignored: the dialog was opened only to show, so the row needs no new reading.
    dialog.DoModal();
}

void CRicercaArticoloPartitaDoppiaView::OnEventDelete() {
    // The second button, No, is the default, so pressing Enter by habit deletes nothing.
    if (CMessageBoxUtility::AfxMessageBox(
            this, QStringLiteral("Sicuri di voler eliminare gli elementi selezionati?"),
            MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES)
        return;
    // Each registration with its lines, in a transaction of its own; one that is refused stays
    // unselected and the others go on.
    for (int row = GetListSelectedItem(); row >= 0; row = GetListSelectedItem()) {
        // The key is read while the row still exists. The next selected row is searched for anew
        // at each turn because deletions shift the rows: with 2 and 5 selected, deleting 2 moves
        // the other to 4, and that is where it is found.
        const long id = IdRiga(row);
        // Done before the deletion is tried, so each turn uses up one selected row. If a refused
        // row stayed selected, the loop would find it again and never end.
        m_List.UnselectItem(row, false);
        try {
            CDomainArticoloPartitaDoppia registrazione(GetDatabase());
            registrazione.Set_ID(id);
            // The row leaves the list only when the deletion reports success; a false result keeps
            // it, without a message from here.
            if (registrazione.DB_Delete())
                m_List.DeleteItem(row);
        } catch (const CDBException& e) {
            // Caught inside the loop, so an error on one registration is shown and the next is
            // still tried.
            ShowDbError(e);
        }
    }
}
