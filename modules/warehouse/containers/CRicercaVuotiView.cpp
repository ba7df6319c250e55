/*
 * Builds a search form over the container movements, reads the matches into a list and opens,
 * prints or deletes the selected one. The filter fields are built in the constructor and filled by
 * OnEventInitFilters, companies first because the deposits depend on the chosen one. OnEventLoad
 * turns the fields into bound conditions and writes each match through ScriviRiga, which also
 * stores the movement's ID in the row. The row commands take that ID back through IdRiga, so the
 * list itself is the only link between a row and its movement. New and modified movements are read
 * again one at a time, without repeating the search.
 */
#include "warehouse/containers/CRicercaVuotiView.h"

#include "controls/CDateEdit.h"
#include "core/CAziendaSet.h"
#include "core/CSedeSocietaCompletaSet.h"
#include "core/CSocietaSet.h"
#include "dblib/CDomainClass.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CDorvoRequest.h"
#include "framework/application/CDorvoRequestEvent.h"
#include "framework/application/CUserAdministrator.h"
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
#include "warehouse/CCausaleVuotoSet.h"
#include "warehouse/CRicercaDocumentoVuotiSet.h"
#include "warehouse/containers/CDlgDocumentoVuoto.h"
#include "warehouse/containers/CProcessInserisciMovimentoVuoti.h"
#include "warehouse/containers/ContainerMovementDelete.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <memory>

IMPLEMENT_DYNCREATE(CRicercaVuotiView, CDorvoSearchListFormView)

namespace container_search_view {

using EField = SearchViewSupport::EFieldClass;

// A digits-only field. The limit of 9 used for codes and numbers keeps the largest entry at
// 999999999, which still fits a 32-bit integer; a length of 0 or less sets no limit of its own.
QLineEdit* Cifre(QWidget* parent, int id, int length, EField kind) {
    auto* edit = new QLineEdit(parent);
    CDialogItem::SetID(edit, id);
    if (length > 0)
        edit->setMaxLength(length);
    // The pattern has to match the whole text and accepts an empty one, so the user can clear the
    // field. The edit is the validator's parent and deletes it.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    SearchViewSupport::PaintField(edit, kind);
    return edit;
}

QComboBox* Combo(QWidget* parent, int id, EField kind) {
    auto* combo = new QComboBox(parent);
    CDialogItem::SetID(combo, id);
    SearchViewSupport::PaintField(combo, kind);
    return combo;
}

QPushButton* Bottone(QWidget* parent, int id, const QString& text, const QString& tip) {
    auto* button = new QPushButton(text, parent);
    CDialogItem::SetID(button, id);
    button->setToolTip(tip);
    // In a dialog, an auto-default button would take the Enter key when focused; these buttons
    // answer only to being pressed themselves.
    button->setAutoDefault(false);
    return button;
}

// Read-only because the name follows from the code beside it: NomeAzienda writes it, and the
// search never reads it.
QLineEdit* Nome(QWidget* parent, int id) {
    auto* edit = new QLineEdit(parent);
    CDialogItem::SetID(edit, id);
    edit->setReadOnly(true);
    return edit;
}

} // namespace container_search_view

using namespace container_search_view;

// Creates the fields first, then places them, then connects them, since the layout and the
// handlers both use the member pointers. No data is read here; the combos stay empty until
// OnEventInitFilters.
CRicercaVuotiView::CRicercaVuotiView() : CDorvoSearchListFormView(IDD) {
    m_strTitle = QStringLiteral("Gestione movimenti vuoti");
    m_comboSocieta = Combo(this, IDC_SOCIETA, EField::MandatorySelection);
    // Disabled until OnEventInitForm enables it.
    m_comboSocieta->setEnabled(false);
    m_comboDeposito = Combo(this, IDC_DEPOSITO, EField::OptionalSelection);
    m_comboCausale = Combo(this, IDC_CAUSALE, EField::OptionalSelection);
    m_editAnno = Cifre(this, IDC_ANNO, 4, EField::OptionalEdit);
    m_editNumero = Cifre(this, IDC_NUMERO, 9, EField::OptionalEdit);
    m_editCliente = Cifre(this, IDC_CLIENTE, 9, EField::OptionalSelection);
    m_editFornitore = Cifre(this, IDC_FORNITORE, 9, EField::OptionalSelection);
    m_editNomeCliente = Nome(this, IDC_NOME_CLIENTE);
    m_editNomeFornitore = Nome(this, IDC_NOME_FORNITORE);
    SearchViewLayout::NewPeriodDate(this, IDC_DAL, m_dateDal, m_checkDal);
    SearchViewLayout::NewPeriodDate(this, IDC_AL, m_dateAl, m_checkAl);
    QPushButton* clienteLista = Bottone(this, IDC_SELEZIONA_CLIENTE, QStringLiteral("..."),
                                        QStringLiteral("Imposta il filtro di ricerca per cliente"));
    QPushButton* clienteCancella = Bottone(this, IDC_CANCELLA_CLIENTE, QStringLiteral("X"),
                                           QStringLiteral("Reimposta il filtro di ricerca per cliente"));
    QPushButton* fornitoreLista = Bottone(this, IDC_SELEZIONA_FORNITORE, QStringLiteral("..."),
                                          QStringLiteral("Imposta il filtro di ricerca per fornitore"));
    QPushButton* fornitoreCancella = Bottone(this, IDC_CANCELLA_FORNITORE, QStringLiteral("X"),
                                             QStringLiteral("Reimposta il filtro di ricerca per fornitore"));

    auto* layout = new QVBoxLayout(this);
    SearchViewLayout::AddTitle(this, layout);
    auto* grid = new QGridLayout;
    const auto labelled = [&](int row, int column, const QString& text, QWidget* field) {
        SearchViewLayout::AddLabelled(this, grid, row, column, text, field);
    };
    labelled(0, 0, QStringLiteral("Società"), m_comboSocieta);
    labelled(0, 2, QStringLiteral("Deposito"), m_comboDeposito);
    labelled(1, 0, QStringLiteral("Anno"), m_editAnno);
    labelled(1, 2, QStringLiteral("Numero"), m_editNumero);
    labelled(2, 0, QStringLiteral("Causale"), m_comboCausale);
    SearchViewLayout::AddPeriod(this, grid, 2, 2, 2, QStringLiteral("Periodo movimento"), m_checkDal,
                                m_dateDal, m_checkAl, m_dateAl);
    // Puts code, name and the two buttons into one box beside the label, so a partner takes two
    // grid columns like the other fields. The name has the stretch factor and takes the spare
    // width.
    const auto soggetto = [&](int row, int column, const QString& text, QLineEdit* code, QLineEdit* name,
                              QPushButton* pick, QPushButton* clear) {
        auto* box = new QHBoxLayout;
        box->addWidget(code);
        box->addWidget(name, 1);
        box->addWidget(pick);
        box->addWidget(clear);
        grid->addWidget(new QLabel(text, this), row, column);
        grid->addLayout(box, row, column + 1);
    };
    soggetto(3, 0, QStringLiteral("Per cliente"), m_editCliente, m_editNomeCliente, clienteLista,
             clienteCancella);
    soggetto(3, 2, QStringLiteral("Per fornitore"), m_editFornitore, m_editNomeFornitore, fornitoreLista,
             fornitoreCancella);
    SearchViewLayout::AddGridCommandsAndList(this, layout, grid, &m_lblFound, &m_List);

    // Qt does not support exceptions that leave a slot, so the handlers that open dialogs or query
    // the database are wrapped. The two clear buttons are connected directly, but the textChanged
    // they cause still runs through a wrapped handler.
    const auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    // The relation tells the selection dialog which partners are wanted: 1 for the customer field,
    // 2 for the supplier field.
    connect(clienteLista, &QPushButton::clicked, this, guard([this] { SceltaAzienda(1, m_editCliente); }));
    connect(fornitoreLista, &QPushButton::clicked, this,
            guard([this] { SceltaAzienda(2, m_editFornitore); }));
    connect(clienteCancella, &QPushButton::clicked, this, [this] {
        m_editCliente->clear();
        m_editNomeCliente->clear();
    });
    connect(fornitoreCancella, &QPushButton::clicked, this, [this] {
        m_editFornitore->clear();
        m_editNomeFornitore->clear();
    });
    // textChanged is also emitted for texts set by the program, so a code picked in SceltaAzienda
    // gets its name by the same path as a typed one. The lookup therefore runs at every typed
    // digit.
    connect(m_editCliente, &QLineEdit::textChanged, this,
            guard([this] { NomeAzienda(m_editCliente, m_editNomeCliente); }));
    connect(m_editFornitore, &QLineEdit::textChanged, this,
            guard([this] { NomeAzienda(m_editFornitore, m_editNomeFornitore); }));
    // Another company has other deposits.
    connect(m_comboSocieta, &QComboBox::activated, this, guard([this] { OnSelchangeSocieta(); }));
}

CRicercaVuotiView::~CRicercaVuotiView() = default;

// Both dates become today but are switched off, so the search has no period until a box is ticked.
// The date fields are disabled explicitly because setChecked(false) emits no toggled signal on a
// box that is already off.
void CRicercaVuotiView::PeriodoIniziale() {
    const QDate oggi = CClock::Now().date();
    m_dateDal->setDate(oggi);
    m_dateAl->setDate(oggi);
    m_checkDal->setChecked(false);
    m_checkAl->setChecked(false);
    m_dateDal->setEnabled(false);
    m_dateAl->setEnabled(false);
}

void CRicercaVuotiView::OnEventInitForm() {
    m_comboSocieta->setEnabled(true);
    m_List.setSelectionMode(QAbstractItemView::SingleSelection);
}

// The order matters: companies are loaded and one is selected before CaricaDepositi reads the
// selection. The combo's activated signal comes only from the user, so selecting a company here
// would not load the deposits by itself.
void CRicercaVuotiView::OnEventInitFilters() {
    m_editAnno->setText(QString::number(CClock::Now().date().year()));
    PeriodoIniziale();
    try {
        m_comboSocieta->clear();
        CSocietaSet rs(GetDatabase());
        rs.m_strSort = QStringLiteral("NOME");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        // The ID is stored as qlonglong, the same type that findData searches for below and
        // CaricaDepositi reads back.
        for (; !rs.IsEOF(); rs.MoveNext())
            m_comboSocieta->addItem(rs.m_NOME, qlonglong(rs.m_ID));
        rs.Close();
    } catch (const CDBException& e) {
        // A failed read is reported and the setup goes on; the combo keeps the companies read so
        // far, possibly none.
        CMessageBoxUtility::AfxMessageBox(this, e.m_strError, MB_ICONEXCLAMATION);
    }
    const int utente = m_comboSocieta->findData(
        qlonglong(CApplicationAdministrator::GetInstance()->GetUser()->GetIDSOCIETA()));
    // The user's own company if it is in the list, otherwise the first one; with an empty list the
    // index is -1, meaning no selection.
    m_comboSocieta->setCurrentIndex(utente >= 0 ? utente : (m_comboSocieta->count() > 0 ? 0 : -1));
    CaricaDepositi();
    CaricaCausali();
}

void CRicercaVuotiView::OnSelchangeSocieta() {
    CaricaDepositi();
}

// Refills the deposits for the selected company and goes back to the first entry. An earlier
// choice is dropped on purpose of the refill, as its ID belongs to the previous company's list.
void CRicercaVuotiView::CaricaDepositi() {
    m_comboDeposito->clear();
    // This entry must stay at index 0: OnEventLoad adds a deposit condition only for an index
    // above 0, so the stored 0 is never searched for.
    m_comboDeposito->addItem(QStringLiteral(" ** Tutti ** "), qlonglong(0));
    // Without a selected company the query runs with -1 in place of a company ID.
    const qlonglong societa =
        m_comboSocieta->currentIndex() >= 0 ? m_comboSocieta->currentData().toLongLong() : -1;
    try {
        CSedeSocietaCompletaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("IDSOCIETA = ?");
        rs.setFilterParams({societa});
        rs.m_strSort = QStringLiteral("VIA");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext())
            m_comboDeposito->addItem(rs.m_VIA + QStringLiteral(" ") + rs.m_CAP + QStringLiteral(" - ") +
                                         rs.m_NOMEZONAPOSTALE + QStringLiteral(" (") + rs.m_SIGLAPROVINCIA +
                                         QStringLiteral(")"),
                                     qlonglong(rs.m_ID));
        rs.Close();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e.m_strError, MB_ICONEXCLAMATION);
    }
    // Outside the try block, so the entry for all deposits is selected even when the read failed.
    m_comboDeposito->setCurrentIndex(0);
}

// Works like CaricaDepositi but does not depend on the company, so it is loaded once with the
// filters and not again when the company changes. Index 0 again means no condition.
void CRicercaVuotiView::CaricaCausali() {
    m_comboCausale->clear();
    m_comboCausale->addItem(QStringLiteral(" ** Tutte ** "), qlonglong(0));
    try {
        CCausaleVuotoSet rs(GetDatabase());
        rs.m_strSort = QStringLiteral("DESCRIZIONE");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext())
            m_comboCausale->addItem(rs.m_DESCRIZIONE, qlonglong(rs.m_ID));
        rs.Close();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e.m_strError, MB_ICONEXCLAMATION);
    }
    m_comboCausale->setCurrentIndex(0);
}

// Returns the fields to their starting values without reading the combos again. The company is
// left as chosen, so the deposits already listed still belong to it and only their selection goes
// back to the first entry.
void CRicercaVuotiView::OnEventResetFilters() {
    for (QLineEdit* edit :
         {m_editCliente, m_editNomeCliente, m_editFornitore, m_editNomeFornitore, m_editNumero})
        edit->clear();
    m_editAnno->setText(QString::asprintf("%04d", CClock::Now().date().year()));
    m_comboCausale->setCurrentIndex(m_comboCausale->count() > 0 ? 0 : -1);
    m_comboDeposito->setCurrentIndex(m_comboDeposito->count() > 0 ? 0 : -1);
    PeriodoIniziale();
}

// The order must match the eCol values, which ScriviRiga uses as column indexes: "Società" is 0
// and "Sede società" is 7. A column added in the middle needs its enum value at the same place.
void CRicercaVuotiView::OnEventInsertColumns() {
    const SListColumn colonne[] = {
        {"Società", LVCFMT_LEFT, 80, 1},   {"Numero", LVCFMT_RIGHT, 70, 1},
        {"Causale", LVCFMT_LEFT, 150, 1},  {"Data mov.", LVCFMT_CENTER, 80, 6},
        {"Cliente", LVCFMT_LEFT, 130, 1},  {"Fornitore", LVCFMT_LEFT, 130, 1},
        {"Deposito", LVCFMT_LEFT, 130, 1}, {"Sede società", LVCFMT_LEFT, 130, 1},
    };
    ListColumns::Insert(m_List, colonne);
}

// Collects the conditions, then reads the matching movements into the emptied list. The company is
// not a condition of its own; it only decides which deposits can be chosen.
void CRicercaVuotiView::OnEventLoad() {
    const CWaitCursor wait;
    // Emptied before the fields are checked, so a refused number leaves an empty list rather than
    // the rows of an earlier search.
    m_List.DeleteAllItems();
    // Every typed value bound, numbers read as numbers; an empty year: every year.
    CSearchFilter filter;
    // Database column, field to read and the name under which the filter reports a value it
    // refuses.
    const struct {
        const char* column;
        QLineEdit* edit;
        const char* field;
    } numeri[] = {{"ANNO", m_editAnno, "Anno"},
                  {"CLI_FAT_ID", m_editCliente, "Per cliente"},
                  {"FORN_ID", m_editFornitore, "Per fornitore"},
                  {"NUMERO", m_editNumero, "Numero"}};
    for (const auto& n : numeri) {
        if (!filter.AddNumber(QString::fromLatin1(n.column), n.edit->text(), QString::fromUtf8(n.field))) {
            CMessageBoxUtility::AfxMessageBox(this, filter.Error(), MB_ICONEXCLAMATION);
            return;
        }
        // The combos and dates are added once, right after the year. The conditions thus go in as
        // year, causal, deposit, period, customer, supplier, number.
        if (n.edit == m_editAnno) {
            if (m_comboCausale->currentIndex() > 0)
                filter.AddEquals(QStringLiteral("ID_CAUSALE"), m_comboCausale->currentData().toLongLong());
            if (m_comboDeposito->currentIndex() > 0)
                filter.AddEquals(QStringLiteral("ID_DEPOSITO"), m_comboDeposito->currentData().toLongLong());
            if (m_checkDal->isChecked())
                filter.AddDayFrom(QStringLiteral("DATA_MOVIMENTO"), m_dateDal->date());
            if (m_checkAl->isChecked())
                filter.AddDayUntil(QStringLiteral("DATA_MOVIMENTO"), m_dateAl->date());
        }
    }
    try {
        auto rs = std::make_shared<CRicercaDocumentoVuotiSet>(GetDatabase());
        // Condition and values come from the same filter and belong together: the values fill the
        // placeholders by position, so neither may be changed alone.
        rs->m_strFilter = filter.Condition();
        rs->setFilterParams(filter.Values());
        rs->m_strSort = QStringLiteral("ANNO DESC, NUMERO DESC");
        // What the rows show and keep.
        rs->SetReadColumns({QStringLiteral("ID_DOCUMENTO"), QStringLiteral("SOC_NOME"),
                            QStringLiteral("NUMERO"), QStringLiteral("DESC_CAUSALE"),
                            QStringLiteral("DATA_MOVIMENTO"), QStringLiteral("CLI_FAT_RAGIONESOCIALE"),
                            QStringLiteral("FOR_RAGIONESOCIALE"), QStringLiteral("VIA_DEPOSITO"),
                            QStringLiteral("SEDE_SOCIETA")});
        ReadFoundRows(rs, [this](auto& set, int row) { ScriviRiga(set, row, true); });
    } catch (const CDBException& e) {
        // Called on the failure path too, and before the message, so the form is brought up to
        // date while the user reads the error.
        ShowFoundWhenRead();
        CMessageBoxUtility::AfxMessageBox(this, e.m_strError, MB_ICONEXCLAMATION);
        return;
    }
    ShowFoundWhenRead();
    m_List.SetSortedColumn(eColNumero, 2);
}

// Writes one movement into a row, for the search as well as for a single row read again. With
// inserisci a new row is first made at that index; without it the existing row is overwritten, ID
// included.
void CRicercaVuotiView::ScriviRiga(const CRicercaDocumentoVuotiSet& rs, int row, bool inserisci) {
    if (inserisci)
        m_List.InsertItem(row, QStringLiteral(" "), -1);
    QString data;
    CDomainClass::From_TIMESTAMP_STRUCT_To_StringDate(rs.m_DATA_MOVIMENTO, data);
    m_List.SetItemText(row, eColSocieta, rs.m_SOC_NOME);
    // The ID that IdRiga returns later; modify, view, delete and print all depend on it being in
    // this column.
    m_List.SetItemData(row, eColSocieta, DWORD(rs.m_ID_DOCUMENTO));
    // At least four digits, padded with zeros: 7 becomes "0007", while 12345 stays "12345".
    m_List.SetItemText(row, eColNumero, QString::asprintf("%04ld", long(rs.m_NUMERO)));
    m_List.SetItemText(row, eColCausale, rs.m_DESC_CAUSALE);
    m_List.SetItemText(row, eColData, data);
    m_List.SetItemText(row, eColCliente, rs.m_CLI_FAT_RAGIONESOCIALE);
    m_List.SetItemText(row, eColFornitore, rs.m_FOR_RAGIONESOCIALE);
    m_List.SetItemText(row, eColDeposito, rs.m_VIA_DEPOSITO);
    m_List.SetItemText(row, eColSede, rs.m_SEDE_SOCIETA);
}

// Reads a single movement by its ID and hands it to ScriviRiga. The result tells OnEventNew
// whether there is a row to select.
bool CRicercaVuotiView::AggiornaRiga(int row, long id, bool inserisci) {
    return ReadRowAgain<CRicercaDocumentoVuotiSet>(row, id, inserisci, "ID_DOCUMENTO",
                            [this](auto& rs, int r, bool nuova) { ScriviRiga(rs, r, nuova); });
}

// Gives -1 for a negative row, so having no selection never reaches the list as an index.
long CRicercaVuotiView::IdRiga(int row) const {
    return row < 0 ? -1 : long(m_List.GetItemData(row, eColSocieta));
}

// The new movement goes to row 0, above the rows found. AggiornaRiga receives its ID but none of
// the search fields, so it is shown even if it does not match them.
void CRicercaVuotiView::OnEventNew() {
    CProcessInserisciMovimentoVuoti process(this, GetDatabase());
    process.SetIdCausale(-1);
    if (!process.Run())
        return;
    if (AggiornaRiga(0, process.GetIdMovimentoVuoti(), true))
        SelectOnly(0);
}

void CRicercaVuotiView::OnEventUpdate() {
    const int row = GetListSelectedItem();
    CDlgDocumentoVuoto dialog(this, GetDatabase());
    dialog.SetOperation(eOperationModify);
    dialog.SetId(IdRiga(row));
    if (dialog.DoModal() != IDOK)
        return;
    // The dialog may have changed what the cells show, so the same row is written again from the
    // database; the other rows and their order stay as they are.
    AggiornaRiga(row, IdRiga(row), false);
    SelectOnly(row);
}

void CRicercaVuotiView::OnEventView() {
    CDlgDocumentoVuoto dialog(this, GetDatabase());
    dialog.SetOperation(eOperationView);
    dialog.SetId(IdRiga(GetListSelectedItem()));
    dialog.DoModal();
}

// Causal and number are taken from the cells, so the question names the movement just as the user
// sees it.
void CRicercaVuotiView::OnEventDelete() {
    const int row = GetListSelectedItem();
    if (ContainerMovementDelete::Elimina(this, GetDatabase(), IdRiga(row),
                                         m_List.GetItemText(row, eColCausale),
                                         m_List.GetItemText(row, eColNumero))) {
        // Deselected first, while the index still means this row; after the deletion the same
        // index belongs to the row that followed.
        m_List.UnselectItem(row, false);
        m_List.DeleteItem(row);
    }
}

// Each action carries its command as data, which OnEventPrint passes to OnStampa. The closing
// entry carries 0, which OnStampa ignores.
QMenu* CRicercaVuotiView::NuovoMenuStampa(QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->addAction(QStringLiteral("Stampa la lista"))->setData(int(ID_STAMPA_LISTA));
    QAction* movimento = menu->addAction(QStringLiteral("Stampa il movimento"));
    movimento->setData(int(ID_STAMPA_MOVIMENTO));
    movimento->setEnabled(GetListSelectedItem() >= 0);
    menu->addSeparator();
    menu->addAction(QStringLiteral("Chiudi menù"))->setData(0);
    return menu;
}

void CRicercaVuotiView::OnEventPrint() {
    // The menu also has this view as parent; deleting a Qt child removes it from its parent, so it
    // is not deleted twice. The chosen action belongs to the menu, which must therefore live until
    // its data is read.
    std::unique_ptr<QMenu> menu(NuovoMenuStampa(this));
    const QAction* chosen = SearchViewSupport::PopupUnderButton(menu.get(), m_btnPrint);
    if (chosen)
        OnStampa(chosen->data().toInt());
}

void CRicercaVuotiView::OnStampa(int command) {
    if (command == ID_STAMPA_LISTA) {
        m_List.Print(1);
        return;
    }
    const int row = GetListSelectedItem();
    // The selection is checked again although the menu greys the entry, because OnStampa is public
    // and can be called without the menu.
    if (command != ID_STAMPA_MOVIMENTO || row < 0)
        return;
    const CDorvoRequest request(static_cast<CDorvoRequest::eSection>(17),
                                static_cast<CDorvoRequest::eOperation>(157), DWORD(IdRiga(row)), 0,
                                QString());
    CDorvoRequestEvent::Post(&request);
}

void CRicercaVuotiView::SceltaAzienda(int relation, QLineEdit* code) {
    CDlgSelezioneAzienda dialog(this, GetDatabase());
    dialog.SetClienteFornitore(relation);
    // Setting the text triggers NomeAzienda through textChanged, so the name is not written here.
    // Cancelling, or an ID of 0 or less, leaves the current code alone.
    if (dialog.DoModal() == IDOK && dialog.GetId() > 0)
        code->setText(QString::number(dialog.GetId()));
}

// Clears the name first, so a code that cannot be parsed, is unknown or fails to be read never
// keeps the name of the previous one.
void CRicercaVuotiView::NomeAzienda(QLineEdit* code, QLineEdit* name) {
    name->clear();
    qlonglong id = 0;
    if (!CSearchFilter::ParseNumber(code->text(), id))
        return;
    try {
        CAziendaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.setFilterParams({id});
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!rs.IsEOF())
            name->setText(rs.m_RAGIONESOCIALE);
        rs.Close();
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e.m_strError, MB_ICONEXCLAMATION);
    }
}
