/*
 * Builds a search form, turns its fields into a parameterised filter and lists the tickets found.
 * The combo choices live in the two beans, the year and number in strings moved by UpdateData,
 * while the period is read straight from its widgets. Each row keeps the ticket's ID as item data
 * of the number column. The modify, show and delete commands take the ID from there and run a
 * ticket process; after a change only the affected row is read again or removed, without repeating
 * the search.
 */
#include "restaurant/tickets/CRicercaComandaView.h"

#include "controls/CDateEdit.h"
#include "controls/CExtComboBox.h"
#include "data/core/CLoggedUser.h"
#include "dblib/CDomainClass.h"
#include "framework/lists/ListColumns.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "framework/search/CSearchFilter.h"
#include "framework/search/SearchViewLayout.h"
#include "framework/search/SearchViewSupport.h"
#include "partners/partners/CBeanComboSedeSocieta.h"
#include "partners/partners/CBeanComboSocieta.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWaitCursor.h"
#include "restaurant/CRicercaComandaSet.h"
#include "restaurant/tickets/CProcessEliminaComanda.h"
#include "restaurant/tickets/CProcessInserisciComanda.h"
#include "restaurant/tickets/CProcessModificaComanda.h"
#include "restaurant/tickets/CProcessVisualizzaComanda.h"

#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CRicercaComandaView, CDorvoSearchListFormView)

namespace {

using EField = SearchViewSupport::EFieldClass;

// Makes a right-aligned box that takes digits only; the pattern also matches an empty text, which
// for the year means no restriction. A maxLength of 0 keeps Qt's own limit, so the length of a
// ticket number is not bounded here and its value is checked when the search runs.
QLineEdit* Cifre(QWidget* parent, int id, int maxLength) {
    auto* edit = new QLineEdit(parent);
    CDialogItem::SetID(edit, id);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    edit->setAlignment(Qt::AlignRight);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    SearchViewSupport::PaintField(edit, EField::OptionalEdit);
    return edit;
}

} // namespace

CRicercaComandaView::CRicercaComandaView()
    : CDorvoSearchListFormView(IDD), m_beanSocieta(std::make_unique<CBeanComboSocieta>()),
      m_beanLocale(std::make_unique<CBeanComboSedeSocieta>()) {
    m_strTitle = QStringLiteral("Gestione comande");
    m_comboSocieta = new CExtComboBox(this);
    CDialogItem::SetID(m_comboSocieta, IDC_SOCIETA);
    // Stays disabled until OnEventInitForm enables it and gives the beans their database.
    m_comboSocieta->setEnabled(false);
    SearchViewSupport::PaintField(m_comboSocieta, EField::MandatorySelection);
    m_comboLocale = new CExtComboBox(this);
    CDialogItem::SetID(m_comboLocale, IDC_LOCALE);
    SearchViewSupport::PaintField(m_comboLocale, EField::OptionalSelection);
    m_editAnno = Cifre(this, IDC_ANNO, 4);
    m_editNumero = Cifre(this, IDC_NUMERO, 0);
    SearchViewLayout::NewPeriodDate(this, IDC_DAL, m_dateDal, m_checkDal);
    SearchViewLayout::NewPeriodDate(this, IDC_AL, m_dateAl, m_checkAl);

    auto* layout = new QVBoxLayout(this);
    SearchViewLayout::AddTitle(this, layout);
    auto* grid = new QGridLayout;
    SearchViewLayout::AddLabelled(this, grid, 0, 0, QStringLiteral("Società"), m_comboSocieta);
    SearchViewLayout::AddLabelled(this, grid, 0, 2, QStringLiteral("Locale"), m_comboLocale);
    SearchViewLayout::AddLabelled(this, grid, 1, 0, QStringLiteral("Anno"), m_editAnno);
    SearchViewLayout::AddLabelled(this, grid, 1, 2, QStringLiteral("Numero"), m_editNumero);
    SearchViewLayout::AddPeriod(this, grid, 2, 0, 4, QStringLiteral("Periodo comanda"), m_checkDal, m_dateDal,
                                m_checkAl, m_dateAl);
    SearchViewLayout::AddGridCommandsAndList(this, layout, grid, &m_lblFound, &m_List);

    // Qt emits activated only when the user picks an entry, so the Seleziona calls in the code do
    // not set off these two handlers.
    connect(m_comboSocieta, &QComboBox::activated, this,
            CExceptionReport::Guarded(this, [this] { OnSelchangeSocieta(); }));
    connect(m_comboLocale, &QComboBox::activated, this,
            CExceptionReport::Guarded(this, [this] { OnSelchangeLocale(); }));
}

CRicercaComandaView::~CRicercaComandaView() = default;

void CRicercaComandaView::DoDataExchange(CDataExchange* pDX) {
    CDorvoSearchListFormView::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_comboSocieta, *m_beanSocieta);
    DDX_BeanComboControl(pDX, m_comboLocale, *m_beanLocale);
    DDX_Text(pDX, m_editAnno, m_strAnno);
    DDX_Text(pDX, m_editNumero, m_strNumero);
}

void CRicercaComandaView::OnEventInitForm() {
    m_comboSocieta->setEnabled(true);
    m_beanSocieta->SetDatabase(GetDatabase());
    m_beanLocale->SetDatabase(GetDatabase());
    // The extra entry has ID -1, the value the init, reset and company-change code selects. With
    // it chosen OnEventLoad adds no LOCALE_ID condition, so all branches of the company are
    // searched.
    m_beanLocale->AggiungiElementoNull(true, QStringLiteral(" ** Tutti ** "), -1);
}

void CRicercaComandaView::OnEventInitFilters() {
    m_strAnno = QString::number(CClock::Now().date().year());
    for (CDateEdit* date : {m_dateDal, m_dateAl}) {
        date->setDate(CClock::Now().date());
        // The dates start disabled to match the cleared ticks. OnEventLoad goes by the ticks
        // alone, so a date without its tick has no effect.
        date->setEnabled(false);
    }
    m_checkDal->setChecked(false);
    m_checkAl->setChecked(false);
    // The combos attach to their boxes at the first exchange.
    UpdateData(FALSE);
    // The company comes first because the branch list depends on it: its ID is set from the
    // logged-in user, loaded and selected, and only then handed to the branch bean.
    m_beanSocieta->SetID(CLoggedUser::Current().GetIDSOCIETA());
    m_beanSocieta->Carica();
    m_beanSocieta->Seleziona();
    m_beanLocale->SetSocieta(m_beanSocieta->GetID());
    m_beanLocale->SetID(-1);
    m_beanLocale->Carica();
    m_beanLocale->Seleziona();
}

// Keeps the chosen company, and with it the loaded branch list, so the branch only goes back to
// the -1 entry without a reload. The two period dates also keep their values; clearing the ticks
// is enough to take them out of the filter. The strings reach their boxes at the next
// UpdateData(FALSE).
void CRicercaComandaView::OnEventResetFilters() {
    m_strNumero.clear();
    m_strAnno = QString::number(CClock::Now().date().year());
    m_beanLocale->SetID(-1);
    m_beanLocale->Seleziona();
    m_checkDal->setChecked(false);
    m_checkAl->setChecked(false);
}

void CRicercaComandaView::OnSelchangeSocieta() {
    // The new choice must be stored in the bean first, since GetID on the next line would
    // otherwise still give the previous company.
    m_beanSocieta->Memorizza();
    m_beanLocale->SetSocieta(m_beanSocieta->GetID());
    // A branch belongs to one company, so the old choice is dropped before the new company's
    // branches are loaded. The tickets already listed stay until the next search.
    m_beanLocale->SetID(-1);
    m_beanLocale->Carica();
    m_beanLocale->Seleziona();
}

void CRicercaComandaView::OnSelchangeLocale() {
    m_beanLocale->Memorizza();
}

void CRicercaComandaView::OnEventInsertColumns() {
    // The order must match the eCol enumeration, because ScriviRiga addresses the columns by those
    // indexes. A column added or moved here needs the same change there.
    const SListColumn colonne[] = {
        {"Numero", LVCFMT_RIGHT, 70, CDorvoListColumnInfo::eInteger, false},
        {"Data", LVCFMT_CENTER, 80, CDorvoListColumnInfo::EType(6), false},
        {"Coperti", LVCFMT_RIGHT, 80, CDorvoListColumnInfo::eInteger, false},
        {"Stato", LVCFMT_LEFT, 120, CDorvoListColumnInfo::eText, true},
        {"Preconto", LVCFMT_CENTER, 80, CDorvoListColumnInfo::eText, false},
        {"Conto", LVCFMT_CENTER, 80, CDorvoListColumnInfo::eText, false},
        {"Locale", LVCFMT_LEFT, 130, CDorvoListColumnInfo::eText, false},
        {"Società", LVCFMT_LEFT, 80, CDorvoListColumnInfo::eText, false},
    };
    ListColumns::Insert(m_List, colonne);
}

void CRicercaComandaView::Rifiuta(const QString& message, QLineEdit* edit) {
    CMessageBoxUtility::AfxMessageBox(this, message, MB_ICONEXCLAMATION);
    edit->setFocus();
}

// Validates every field before the list is emptied, so a refused year or number leaves the earlier
// results on screen. The conditions add up: company always, the others only where filled in or
// ticked.
void CRicercaComandaView::OnEventLoad() {
    const CWaitCursor wait;
    if (!UpdateData(TRUE))
        return;
    CSearchFilter filter;
    m_beanSocieta->Memorizza();
    filter.AddEquals(QStringLiteral("SOC_ID"), qlonglong(m_beanSocieta->GetID()));
    if (!m_strAnno.trimmed().isEmpty()) {
        // The year as a range of the start, so that the start's index serves it.
        qlonglong anno = 0;
        // A year that parses but falls outside 1 to 9998, such as 0, gets the same refusal as one
        // that does not parse. An accepted 2024 becomes the days from 1 January 2024 to 31
        // December 2024.
        if (!CSearchFilter::ParseNumber(m_strAnno, anno) || anno < 1 || anno > 9998) {
            Rifiuta(CSearchFilter::NotANumber(QStringLiteral("Anno")), m_editAnno);
            return;
        }
        filter.AddDayFrom(QStringLiteral("DATA_INIZIO"), QDate(int(anno), 1, 1));
        filter.AddDayUntil(QStringLiteral("DATA_INIZIO"), QDate(int(anno), 12, 31));
    }
    m_beanLocale->Memorizza();
    if (!m_beanLocale->IsNullID())
        filter.AddEquals(QStringLiteral("LOCALE_ID"), qlonglong(m_beanLocale->GetID()));
    // The period narrows the year and does not replace it: with year 2024 and a start of 15
    // December 2024, only 15 to 31 December remain. To search across a year's end the year box
    // must be emptied.
    if (m_checkDal->isChecked())
        filter.AddDayFrom(QStringLiteral("DATA_INIZIO"), m_dateDal->date());
    if (m_checkAl->isChecked())
        filter.AddDayUntil(QStringLiteral("DATA_INIZIO"), m_dateAl->date());
    if (!filter.AddNumber(QStringLiteral("ID"), m_strNumero, QStringLiteral("Numero"))) {
        Rifiuta(filter.Error(), m_editNumero);
        return;
    }
    m_List.DeleteAllItems();
    m_List.SetSortedColumn(eColNumero, 2);
    try {
        auto rs = std::make_shared<CRicercaComandaSet>(GetDatabase());
        rs->m_strFilter = filter.Condition();
        rs->setFilterParams(filter.Values());
        // Latest start first; tickets with the same start are ordered by the higher ID, which
        // keeps their order stable.
        rs->m_strSort = QStringLiteral("DATA_INIZIO DESC, ID DESC");
        // What the rows show and keep: the waiter is neither read nor sent.
        rs->SetReadColumns({QStringLiteral("ID"), QStringLiteral("DATA_INIZIO"),
                            QStringLiteral("NUMERO_COPERTI"), QStringLiteral("STATO_COMANDA_ID"),
                            QStringLiteral("STATO_COMANDA_DESCRIZIONE"), QStringLiteral("ID_PRECONTO"),
                            QStringLiteral("F_RICEVUTA"), QStringLiteral("LOCALE_VIA"),
                            QStringLiteral("SOC_NOME")});
        ReadFoundRows(rs, [this](auto& set, int row) { ScriviRiga(set, row, true); });
    } catch (const CDBException& e) {
        ShowFoundWhenRead();
        CMessageBoxUtility::AfxMessageBox(this, e);
        return;
    }
    ShowFoundWhenRead();
}

// Writes one ticket into a row, for both the search and the single-row refresh. The search reads
// only the columns it names in SetReadColumns, so a field newly used here must be added to that
// list too.
void CRicercaComandaView::ScriviRiga(const CRicercaComandaSet& rs, int row, bool inserisci) {
    if (inserisci)
        m_List.InsertItem(row, QStringLiteral(" "), -1);
    QString data;
    CDomainClass::From_COleDateTime_To_StringDate(rs.m_DATA_INIZIO, data);
    // A null key means the ticket has no pre-bill; the column then shows No with 0 as its data
    // instead of the field's value.
    const bool preconto = !rs.IsFieldNull(&rs.m_ID_PRECONTO);
    m_List.SetItemText(row, eColNumero, QString::number(rs.m_ID));
    // IdRiga reads this value back, so the row commands depend on it.
    m_List.SetItemData(row, eColNumero, DWORD(rs.m_ID));
    m_List.SetItemText(row, eColData, data);
    m_List.SetItemText(row, eColCoperti, QString::number(rs.m_NUMERO_COPERTI));
    m_List.SetItemText(row, eColStato, rs.m_STATO_COMANDA_DESCRIZIONE);
    m_List.SetItemData(row, eColStato, DWORD(rs.m_STATO_COMANDA_ID));
    m_List.SetItemText(row, eColPreconto, preconto ? QStringLiteral("Si") : QStringLiteral("No"));
    m_List.SetItemData(row, eColPreconto, preconto ? DWORD(rs.m_ID_PRECONTO) : 0);
    // Only the value 1 shows as Si; the raw value is kept as the item's data.
    m_List.SetItemText(row, eColConto, rs.m_F_RICEVUTA == 1 ? QStringLiteral("Si") : QStringLiteral("No"));
    m_List.SetItemData(row, eColConto, DWORD(rs.m_F_RICEVUTA));
    m_List.SetItemText(row, eColLocale, rs.m_LOCALE_VIA);
    m_List.SetItemText(row, eColSocieta, rs.m_SOC_NOME);
}

// Looks the ticket up by ID alone, so a new or changed ticket is shown even if it does not meet
// the current search. If it no longer exists, nothing is inserted, counted or overwritten. A
// database error is reported here and does not reach the caller, which goes on as after a success.
void CRicercaComandaView::AggiornaRiga(int row, long id, bool inserisci) {
    try {
        CRicercaComandaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.setFilterParams({qlonglong(id)});
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!rs.IsEOF()) {
            ScriviRiga(rs, row, inserisci);
            if (inserisci)
                UpdateFound(1, false);
        }
        rs.Close();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
}

// A negative row, meaning no selection, gives -1, the same value the ticket processes use for no
// ticket.
long CRicercaComandaView::IdRiga(int row) const {
    return row < 0 ? -1 : long(m_List.GetItemData(row, eColNumero));
}

// Clears any other selection first, so that the next command acts on this row, and scrolls it into
// view.
void CRicercaComandaView::SelezionaSolo(int row) {
    m_List.UnselectAllItems();
    m_List.SelectItem(row, true);
    m_List.EnsureVisible(row, false);
}

void CRicercaComandaView::OnEventNew() {
    m_beanSocieta->Memorizza();
    CProcessInserisciComanda process(this, GetDatabase());
    // Without a valid company the process keeps its own default.
    if (m_beanSocieta->GetID() > 0)
        process.SetIdSocieta(m_beanSocieta->GetID());
    if (!process.Run())
        return;
    // The new ticket goes to the top whatever the sort order, so it is in sight at once.
    AggiornaRiga(0, process.GetIdComanda(), true);
    // AggiornaRiga may have inserted nothing, and row 0 would then be another ticket or absent.
    // The count is tested first so that IdRiga(0) is read only when a row exists.
    if (m_List.GetItemCount() > 0 && IdRiga(0) == process.GetIdComanda())
        SelezionaSolo(0);
}

void CRicercaComandaView::OnEventUpdate() {
    const int row = GetListSelectedItem();
    const long id = IdRiga(row);
    CProcessModificaComanda process(this, GetDatabase());
    process.SetIdComanda(id);
    bool fatto = false;
    {
        // The block ends the wait cursor with the process, before the row is read again or an
        // error about it can be shown.
        const CWaitCursor wait;
        fatto = process.Run();
    }
    if (!fatto)
        return;
    AggiornaRiga(row, id, false);
    SelezionaSolo(row);
}

void CRicercaComandaView::OnEventView() {
    CProcessVisualizzaComanda process(this, GetDatabase());
    process.SetIdComanda(IdRiga(GetListSelectedItem()));
    const CWaitCursor wait;
    process.Run();
}

void CRicercaComandaView::OnEventDelete() {
    // A deletion asks with No as the default.
    if (CMessageBoxUtility::AfxMessageBox(this, QStringLiteral("Eliminare l'elemento selezionato?"),
                                          MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    const int row = GetListSelectedItem();
    CProcessEliminaComanda process(this, GetDatabase());
    process.SetIdComanda(IdRiga(row));
    if (!process.Run())
        return;
    // Unselected while its index still refers to this ticket; after the deletion the same index
    // would be the following row.
    m_List.UnselectItem(row, false);
    m_List.DeleteItem(row);
}
