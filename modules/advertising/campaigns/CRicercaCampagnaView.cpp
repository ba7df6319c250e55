/*
 * Searches campaigns by the typed filters, lists the matches and runs commands on the selected
 * row. OnEventLoad turns the fields into bound conditions, and ScriviRiga writes each record with
 * its campaign id as item data of the first cell; IdRiga reads that id back for the forms,
 * deletion, copies and prints. After a form is saved, AggiornaRiga reads that one record again
 * instead of repeating the search. Both menus carry command numbers as action data and end in
 * OnComando. The customer number drives the name beside it through its change signal.
 */
#include "advertising/campaigns/CRicercaCampagnaView.h"

#include "advertising/CCampagnaSoggettoSet.h"
#include "data/advertising/CDomainCampagna.h"
#include "advertising/campaigns/CDlgCampagna.h"
#include "advertising/campaigns/CDlgDistribuzione.h"
#include "advertising/campaigns/CProcessInserisciCampagna.h"
#include "controls/CDateEdit.h"
#include "core/CAziendaSet.h"
#include "dblib/CDomainClass.h"
#include "framework/application/CDorvoRequest.h"
#include "framework/application/CDorvoRequestEvent.h"
#include "framework/dialogs/CDorvoButtons.h"
#include "framework/dialogs/EDorvoWindowOperation.h"
#include "framework/lists/ListColumns.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "framework/search/CSearchFilter.h"
#include "framework/search/SearchViewLayout.h"
#include "framework/search/SearchViewSupport.h"
#include "partners/partners/CDlgSelezioneAzienda.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWaitCursor.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <memory>

IMPLEMENT_DYNCREATE(CRicercaCampagnaView, CDorvoSearchListFormView)

namespace campaign_search_view {

using EField = SearchViewSupport::EFieldClass;

const QString kSelezionare = QStringLiteral("Selezionare prima un elemento dalla lista");

// The campaign reports of the print menu: command, caption, print number; a heading (command
// 0) comes before each group.
struct SStampa {
    int command;
    const char* caption;
    int numero;
};
// The array order is the menu order. Command numbers must differ from each other and from 42, 51
// and 52, because OnComando receives them all and tests those three first. Example: command 35
// gives print number 136.
const SStampa kStampe[] = {
    {0, "****** INFO CAMPAGNA ******", 0},
    {31, "Stampa località campagna", 64},
    {35, "Stampa zone campagna", 136},
    {0, "****** ITINERARI ******", 0},
    {32, "Stampa itinerari campagna", 139},
    {33, "Stampa zone non assegnate", 140},
    {34, "Stampa zone non completate", 141},
    {0, "****** MODULI ******", 0},
    {36, "Stampa moduli campagna", 60},
    {37, "Stampa moduli campagna (in continuo)", 61},
    {38, "Stampa moduli vuoti campagna", 104},
    {39, "Stampa moduli vuoti campagna (in continuo)", 105},
    {0, "****** RAPPORTI ******", 0},
    {40, "Stampa rapporti campagna", 62},
    {41, "Stampa rapporti campagna (in continuo)", 63},
};

// The parent owns the field and Qt deletes it with the parent, so the view keeps plain pointers.
QLineEdit* Testo(QWidget* parent, int id, EField kind) {
    auto* edit = new QLineEdit(parent);
    CDialogItem::SetID(edit, id);
    SearchViewSupport::PaintField(edit, kind);
    return edit;
}

QPushButton* Bottone(QWidget* parent, int id, const QString& text, const QString& tip) {
    auto* button = new QPushButton(text, parent);
    CDialogItem::SetID(button, id);
    button->setToolTip(tip);
    // In a dialog Qt lets Enter press an auto-default button; turning this off keeps Enter in a
    // filter field from doing so.
    button->setAutoDefault(false);
    return button;
}

} // namespace campaign_search_view

using namespace campaign_search_view;

CRicercaCampagnaView::CRicercaCampagnaView() : CDorvoSearchListFormView(IDD) {
    m_strTitle = QStringLiteral("Gestione campagne");
    m_bCopyEnabled = true;
    m_editDescrizione = Testo(this, IDC_DESCRIZIONE, EField::OptionalEdit);
    m_editNomeCommerciale = Testo(this, IDC_NOME_COMMERCIALE, EField::OptionalEdit);
    m_editIdCliente = Testo(this, IDC_ID_CLIENTE, EField::OptionalSelection);
    m_editIdCliente->setAlignment(Qt::AlignRight);
    // Restricts typing to digits but not their number, so the text still has to be parsed and
    // checked where it is used.
    m_editIdCliente->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_editIdCliente));
    // Read-only because the name is derived: OnChangeIdCliente looks it up from the customer
    // number, and the search itself does not use it.
    m_editNomeCliente = Testo(this, IDC_NOME_CLIENTE, EField::None);
    m_editNomeCliente->setReadOnly(true);
    SearchViewLayout::NewPeriodDate(this, IDC_INIZIO_DAL, m_dateInizioDal, m_checkInizioDal);
    SearchViewLayout::NewPeriodDate(this, IDC_INIZIO_AL, m_dateInizioAl, m_checkInizioAl);
    SearchViewLayout::NewPeriodDate(this, IDC_FINE_DAL, m_dateFineDal, m_checkFineDal);
    SearchViewLayout::NewPeriodDate(this, IDC_FINE_AL, m_dateFineAl, m_checkFineAl);
    QPushButton* seleziona =
        Bottone(this, IDC_SELEZIONA_CLIENTE, QStringLiteral("..."), QStringLiteral("Seleziona cliente"));
    QPushButton* deseleziona =
        Bottone(this, IDC_DESELEZIONA_CLIENTE, QStringLiteral("X"), QStringLiteral("Deseleziona cliente"));
    m_btnRapporti = Bottone(this, IDC_RAPPORTI, QStringLiteral("Rapporti"), QStringLiteral("Gestione rapporti"));

    auto* layout = new QVBoxLayout(this);
    SearchViewLayout::AddTitle(this, layout);
    auto* grid = new QGridLayout;
    SearchViewLayout::AddLabelled(this, grid, 0, 0, QStringLiteral("Descrizione"), m_editDescrizione);
    SearchViewLayout::AddLabelled(this, grid, 0, 2, QStringLiteral("Nome commerciale"),
                                  m_editNomeCommerciale);
    auto* cliente = new QHBoxLayout;
    cliente->addWidget(m_editIdCliente);
    cliente->addWidget(m_editNomeCliente, 1);
    cliente->addWidget(seleziona);
    cliente->addWidget(deseleziona);
    grid->addWidget(new QLabel(QStringLiteral("Per cliente"), this), 1, 0);
    grid->addLayout(cliente, 1, 1);
    grid->addWidget(m_btnRapporti, 1, 3, Qt::AlignRight);
    SearchViewLayout::AddPeriod(this, grid, 2, 0, 2, QStringLiteral("Periodo inizio"), m_checkInizioDal,
                                m_dateInizioDal, m_checkInizioAl, m_dateInizioAl);
    SearchViewLayout::AddPeriod(this, grid, 2, 2, 2, QStringLiteral("Periodo fine"), m_checkFineDal,
                                m_dateFineDal, m_checkFineAl, m_dateFineAl);
    SearchViewLayout::AddGridCommandsAndList(this, layout, grid, &m_lblFound, &m_List);

    // Wraps a handler in CExceptionReport::Guarded, since these handlers open dialogs or query the
    // database and an exception should not escape into Qt's signal delivery.
    const auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    connect(seleziona, &QPushButton::clicked, this, guard([this] { OnSelezionaCliente(); }));
    // Connected without the guard: the handler only clears two fields, and the lookup set off by
    // clearing the number runs through its own guarded connection below.
    connect(deseleziona, &QPushButton::clicked, this, [this] { OnDeselezionaCliente(); });
    connect(m_btnRapporti, &QPushButton::clicked, this, guard([this] { OnRapporti(); }));
    connect(m_editIdCliente, &QLineEdit::textChanged, this, guard([this] { OnChangeIdCliente(); }));
}

CRicercaCampagnaView::~CRicercaCampagnaView() = default;

void CRicercaCampagnaView::OnEventInitForm() {
    CDorvoButtons::SetIcon(m_btnRapporti, IDI_RAPPORTI, 32, 32);
    // The commands work on one campaign at a time, through a single selected row.
    m_List.setSelectionMode(QAbstractItemView::SingleSelection);
}

void CRicercaCampagnaView::OnEventInitFilters() {
    // Every picker on today, unticked.
    const QDate oggi = CClock::Now().date();
    const std::pair<CDateEdit*, QCheckBox*> date[] = {{m_dateInizioDal, m_checkInizioDal},
                                                      {m_dateInizioAl, m_checkInizioAl},
                                                      {m_dateFineDal, m_checkFineDal},
                                                      {m_dateFineAl, m_checkFineAl}};
    for (const auto& [data, spunta] : date) {
        data->setDate(oggi);
        spunta->setChecked(false);
        // Disabled directly, because setChecked(false) emits no signal when the box is already
        // unticked.
        data->setEnabled(false);
    }
}

// Resets the filters only; the rows already listed stay until the next load. Clearing the customer
// number also fires OnChangeIdCliente.
void CRicercaCampagnaView::OnEventResetFilters() {
    for (QLineEdit* edit : {m_editDescrizione, m_editIdCliente, m_editNomeCliente, m_editNomeCommerciale})
        edit->clear();
    OnEventInitFilters();
}

void CRicercaCampagnaView::OnEventInsertColumns() {
    // The order must match the eCol enum, because ScriviRiga addresses cells by those indexes:
    // "Data fine" is the fourth entry and eColDataFine is 3.
    const SListColumn colonne[] = {
        {"Descrizione", LVCFMT_LEFT, 256, 1},      {"Soggetto", LVCFMT_LEFT, 256, 1},
        {"Data inizio", LVCFMT_LEFT, 128, 6},      {"Data fine", LVCFMT_LEFT, 128, 6},
        {"Nome commerciale", LVCFMT_LEFT, 250, 1},
    };
    ListColumns::Insert(m_List, colonne);
}

void CRicercaCampagnaView::OnEventLoad() {
    const CWaitCursor wait;
    // Emptied before the filters are checked, so a rejected customer number leaves an empty list
    // and not the rows of the previous search.
    m_List.DeleteAllItems();
    // Every typed value bound; a last day is kept whole.
    CSearchFilter filter;
    // Column and text are both put in upper case, which makes the match ignore case: "estate"
    // finds "Offerta Estate".
    filter.AddContains(QStringLiteral("UPPER(DESCRIZIONE)"), m_editDescrizione->text().toUpper());
    filter.AddContains(QStringLiteral("UPPER(INFO1)"), m_editNomeCommerciale->text().toUpper());
    if (!filter.AddNumber(QStringLiteral("ID_SOGGETTO"), m_editIdCliente->text(), QStringLiteral("Per cliente"))) {
        CMessageBoxUtility::AfxMessageBox(this, filter.Error(), MB_ICONEXCLAMATION);
        return;
    }
    // Each tick adds its own condition, so a period can be open at either end: with only the first
    // box ticked, campaigns starting on that day or later are found, with no upper limit.
    if (m_checkInizioDal->isChecked())
        filter.AddDayFrom(QStringLiteral("DATA_INIZIO"), m_dateInizioDal->date());
    if (m_checkInizioAl->isChecked())
        filter.AddDayUntil(QStringLiteral("DATA_INIZIO"), m_dateInizioAl->date());
    if (m_checkFineDal->isChecked())
        filter.AddDayFrom(QStringLiteral("DATA_FINE"), m_dateFineDal->date());
    if (m_checkFineAl->isChecked())
        filter.AddDayUntil(QStringLiteral("DATA_FINE"), m_dateFineAl->date());
    try {
        auto rs = std::make_shared<CCampagnaSoggettoSet>(GetDatabase());
        // Condition and values come from the same filter object, so the placeholders and their
        // parameters stay in step.
        rs->m_strFilter = filter.Condition();
        rs->setFilterParams(filter.Values());
        // Latest start first; campaigns starting at the same moment are ordered by subject, then
        // by description.
        rs->m_strSort = QStringLiteral("DATA_INIZIO DESC, DESC_SOGGETTO ASC, DESCRIZIONE ASC");
        ReadFoundRows(rs, [this](auto& set, int row) { ScriviRiga(set, row, true); });
    } catch (const CDBException& e) {
        // Called on the error path as well as after a complete read, so the count display is
        // brought up to date before the message appears.
        ShowFoundWhenRead();
        CMessageBoxUtility::AfxMessageBox(this, e.m_strError, MB_ICONEXCLAMATION);
        return;
    }
    ShowFoundWhenRead();
    // Applied only while the list has no sorted column, so a sort already in place survives a new
    // search.
    if (!m_List.IsSorted())
        m_List.SetSortedColumn(eColSoggetto, 1);
}

// Serves both the search and the refresh of a single row: with inserisci a new row is made at that
// index first, without it the cells of the existing row are overwritten.
void CRicercaCampagnaView::ScriviRiga(const CCampagnaSoggettoSet& rs, int row, bool inserisci) {
    if (inserisci)
        m_List.InsertItem(row, QStringLiteral(" "), -1);
    // ts must stay a reference: IsFieldNull is given the address of the record's own member, and a
    // copy would have a different one. A null date gives an empty cell.
    const auto data = [&rs](const TIMESTAMP_STRUCT& ts) {
        QString text;
        if (!rs.IsFieldNull(&ts))
            CDomainClass::From_TIMESTAMP_STRUCT_To_StringDate(ts, text);
        return text;
    };
    m_List.SetItemText(row, eColDescrizione, rs.m_DESCRIZIONE);
    // The only place where the campaign id is put into the list; IdRiga must read the same column.
    m_List.SetItemData(row, eColDescrizione, DWORD(rs.m_ID));
    m_List.SetItemText(row, eColSoggetto, rs.m_DESC_SOGGETTO);
    m_List.SetItemText(row, eColDataInizio, data(rs.m_DATA_INIZIO));
    m_List.SetItemText(row, eColDataFine, data(rs.m_DATA_FINE));
    m_List.SetItemText(row, eColNomeCommerciale, rs.m_INFO1);
}

// Reads the campaign by its ID alone, without the search filters, so a row can be written even
// when it does not match them.
bool CRicercaCampagnaView::AggiornaRiga(int row, long id, bool inserisci) {
    return ReadRowAgain<CCampagnaSoggettoSet>(row, id, inserisci, "ID",
                            [this](auto& rs, int r, bool nuova) { ScriviRiga(rs, r, nuova); });
}

// A negative row, meaning no selection, gives -1 instead of asking the list for data.
long CRicercaCampagnaView::IdRiga(int row) const {
    return row < 0 ? -1 : long(m_List.GetItemData(row, eColDescrizione));
}

// Shared check of the commands that need a row; callers stop on a negative result because the user
// has already been told.
int CRicercaCampagnaView::RigaScelta() {
    const int row = GetListSelectedItem();
    if (row < 0)
        CMessageBoxUtility::AfxMessageBox(this, kSelezionare, MB_ICONINFORMATION);
    return row;
}

// --- Customer filter -------------------------------------------------------------------

void CRicercaCampagnaView::OnChangeIdCliente() {
    // Cleared first, so that an unreadable number, an unknown customer or a failed query never
    // leaves the previous customer's name beside the new number.
    m_editNomeCliente->clear();
    qlonglong id = 0;
    if (!CSearchFilter::ParseNumber(m_editIdCliente->text(), id))
        return;
    try {
        CAziendaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.setFilterParams({id});
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        // An id with no matching customer is not reported; the name simply stays empty.
        if (!rs.IsEOF())
            m_editNomeCliente->setText(rs.m_RAGIONESOCIALE);
        rs.Close();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e.m_strError, MB_ICONEXCLAMATION);
    }
}

void CRicercaCampagnaView::OnSelezionaCliente() {
    CDlgSelezioneAzienda dialog(this, GetDatabase());
    dialog.SetClienteFornitore(1);
    // Setting the number is enough: its change signal runs OnChangeIdCliente, which fills in the
    // name.
    if (dialog.DoModal() == IDOK)
        m_editIdCliente->setText(QString::number(dialog.GetId()));
}

void CRicercaCampagnaView::OnDeselezionaCliente() {
    m_editIdCliente->clear();
    m_editNomeCliente->clear();
}

// --- Commands ----------------------------------------------------------------------------

QMenu* CRicercaCampagnaView::NuovoMenuNuovo(QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->addAction(QStringLiteral("Nuova campagna &vuota"))->setData(int(ID_NUOVA_CAMPAGNA_VUOTA));
    menu->addAction(QStringLiteral("Duplica campagna da elemento selezionato"))->setData(int(ID_DUPLICA_CAMPAGNA));
    menu->addSeparator();
    menu->addAction(QStringLiteral("Chiudi menù"))->setData(0);
    return menu;
}

void CRicercaCampagnaView::OnEventNew() {
    std::unique_ptr<QMenu> menu(NuovoMenuNuovo(this));
    QAbstractButton* nuovo = m_btnNew;
    // The menu opens at the button's lower left corner, or at the view's top left corner when
    // there is no button.
    const QPoint sotto = nuovo ? nuovo->mapToGlobal(QPoint(0, nuovo->height())) : mapToGlobal(QPoint());
    // exec returns null when the menu is dismissed. The chosen action belongs to the menu, so its
    // data is read while the unique_ptr still holds it.
    if (const QAction* chosen = menu->exec(sotto))
        OnComando(chosen->data().toInt());
}

QMenu* CRicercaCampagnaView::NuovoMenuStampa(QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->addAction(QStringLiteral("Stampa lista campagne"))->setData(int(ID_STAMPA_LISTA));
    for (const SStampa& s : kStampe) {
        // Decoded as UTF-8 because the captions are plain char strings and some contain accented
        // letters, as in "località".
        QAction* voce = menu->addAction(QString::fromUtf8(s.caption));
        voce->setData(s.command);
        // Headings have command 0 and are disabled, so they can be read but not chosen.
        voce->setEnabled(s.command != 0);
    }
    menu->addSeparator();
    menu->addAction(QStringLiteral("Chiudi menù"))->setData(0);
    return menu;
}

void CRicercaCampagnaView::OnEventPrint() {
    std::unique_ptr<QMenu> menu(NuovoMenuStampa(this));
    if (const QAction* chosen = SearchViewSupport::PopupUnderButton(menu.get(), m_btnPrint))
        OnComando(chosen->data().toInt());
}

int CRicercaCampagnaView::NumeroStampa(int command) {
    for (const SStampa& s : kStampe)
        if (s.command != 0 && s.command == command)
            return s.numero;
    return 0;
}

// Tests the fixed commands first and then looks the number up among the reports. "Chiudi menù"
// carries 0, which matches nothing and so ends without action.
void CRicercaCampagnaView::OnComando(int command) {
    if (command == ID_NUOVA_CAMPAGNA_VUOTA)
        OnNuovaCampagnaVuota();
    else if (command == ID_DUPLICA_CAMPAGNA)
        OnDuplicaCampagna();
    else if (command == ID_STAMPA_LISTA)
        m_List.Print(1);
    else if (NumeroStampa(command) != 0)
        OnStampaCampagna(command);
}

void CRicercaCampagnaView::OnStampaCampagna(int command) {
    const int row = RigaScelta();
    if (row < 0)
        return;
    // The report is not printed here: a request with the campaign id and the print number is
    // posted. For command 31 on campaign 7 it carries 7 and 64.
    const CDorvoRequest request(static_cast<CDorvoRequest::eSection>(16),
                                static_cast<CDorvoRequest::eOperation>(153), DWORD(IdRiga(row)),
                                DWORD(NumeroStampa(command)), QString());
    CDorvoRequestEvent::Post(&request);
}

// Inserts at row 0 whatever the sort or the filters, and selects the row only if the campaign
// could be read back.
void CRicercaCampagnaView::MostraNuova(long id) {
    if (AggiornaRiga(0, id, true))
        SelectOnly(0);
}

void CRicercaCampagnaView::OnNuovaCampagnaVuota() {
    // The customer of the filter (0 without one) with the name shown beside it.
    qlonglong cliente = 0;
    if (!CSearchFilter::ParseNumber(m_editIdCliente->text(), cliente))
        cliente = 0;
    CProcessInserisciCampagna process(this, GetDatabase());
    // No campaign id is set, so the process keeps its -1 and the form starts empty.
    process.SetIdSoggetto(long(cliente));
    process.SetDescSoggetto(m_editNomeCliente->text());
    if (process.Run())
        MostraNuova(process.GetIdCampagna());
}

void CRicercaCampagnaView::OnDuplicaCampagna() {
    const int row = RigaScelta();
    if (row < 0)
        return;
    CProcessInserisciCampagna process(this, GetDatabase());
    // Before Run this is the id of the campaign to copy; after a successful Run GetIdCampagna
    // returns the new one. The subject is not preset here.
    process.SetIdCampagna(IdRiga(row));
    if (process.Run())
        MostraNuova(process.GetIdCampagna());
}

void CRicercaCampagnaView::OnEventCopy() {
    OnDuplicaCampagna();
}

void CRicercaCampagnaView::OnRapporti() {
    const int row = RigaScelta();
    if (row < 0)
        return;
    CDlgDistribuzione dialog(this, GetDatabase());
    dialog.SetIdCampagna(IdRiga(row));
    dialog.DoModal();
}

void CRicercaCampagnaView::OnEventUpdate() {
    // Row and id are taken before the form opens, and the same pair is used afterwards to refresh
    // the row in place.
    const int row = GetListSelectedItem();
    const long id = IdRiga(row);
    CDlgCampagna dialog(this, GetDatabase());
    dialog.SetId(id);
    dialog.SetOperation(eOperationModify);
    if (dialog.DoModal() != IDOK)
        return;
    AggiornaRiga(row, id, false);
    SelectOnly(row);
}

void CRicercaCampagnaView::OnEventView() {
    CDlgCampagna dialog(this, GetDatabase());
    dialog.SetId(IdRiga(GetListSelectedItem()));
    dialog.SetOperation(eOperationView);
    dialog.DoModal();
}

void CRicercaCampagnaView::OnEventDelete() {
    // "No" is the default button, so pressing Enter at once deletes nothing.
    if (CMessageBoxUtility::AfxMessageBox(this, QStringLiteral("Eliminare l'elemento selezionato?"),
                                          MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    const int row = GetListSelectedItem();
    try {
        CDomainCampagna campagna(GetDatabase());
        campagna.Set_ID(IdRiga(row));
        // False means that no such campaign was found; the row then stays in the list, as it does
        // after a database error.
        if (!campagna.DB_Delete()) {
            CMessageBoxUtility::AfxMessageBox(
                this, QStringLiteral("Impossibile eseguire l'eliminazione: elemento non trovato"), MB_OK);
            return;
        }
    } catch (CDBException& e) {
        // Must run before the message: it receives the exception, caught as non-const, and
        // m_strError is shown afterwards.
        GetDatabase()->ExplainConstraint(e, CConstraintExplainer::Operation::Delete);
        CMessageBoxUtility::AfxMessageBox(this, e.m_strError, MB_ICONEXCLAMATION);
        return;
    }
    // Reached only after the database deletion succeeded, so the list does not lose a campaign
    // that still exists. The row is unselected while its index is still valid.
    m_List.UnselectItem(row, false);
    m_List.DeleteItem(row);
}
