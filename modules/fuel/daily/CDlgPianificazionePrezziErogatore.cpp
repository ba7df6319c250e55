/*
 * Shows and edits the planned fuel prices of one company, depot and fuel in a grid with a row per
 * day and a column per dispenser. Loading builds the columns, then the days, then drops each
 * stored price into its cell. An edit marks its cell as changed; the save gathers the marked
 * cells, hands them over in one write and clears the marks. The members for company, depot, fuel
 * and start date describe what the grid holds, while the controls may already show a newer choice.
 * Every change of those, and a refresh, therefore asks about marked cells before the members move
 * and the grid is rebuilt.
 */
#include "fuel/daily/CDlgPianificazionePrezziErogatore.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDorvoHeaderCtrl.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "dblib/CAllOrNothingWrite.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/messages/DbErrorBox.h"
#include "data/fuel/CDomainPrezziErogatori.h"
#include "fuel/CErogatoreCompletoSet.h"
#include "fuel/CPrezzoCarburanteErogatoreSet.h"
#include "fuel/daily/FuelDaily.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CAcceleratorTable.h"
#include "platform/widgets/CDialogItem.h"
#include "warehouse/CArticoloSet.h"
#include "warehouse/articles/IDlgListaArticoli.h"
#include "warehouse/documents/CProcessMagazzino.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgPianificazionePrezziErogatore, CDorvoDialog)

namespace {

// The ID_TIPO_ARTICOLO value used both to fill the fuel combo and to lock the article picker; the
// two must agree, or a picked article might not be found in the combo.
constexpr long kTipoCarburante = 4;
// Data word of a price cell edited since the last load or save; an unchanged cell holds 0.
constexpr DWORD kCellaModificata = 1;
// Indexed by QDate::dayOfWeek() - 1, Monday first: a Wednesday is 3 and gives entry 2, the second
// "M".
const char* const kGiorniSettimana[] = {"L", "M", "M", "G", "V", "S", "D"};

// A price cell's value: an empty cell and 0 both mean no plan.
bool Pianificato(const QString& text, Decimal* value) {
    // Unreadable text also answers "no plan", so a caller that must tell it from an empty cell
    // calls LeggiNumero itself, as OnListEndLabelEdit does.
    if (!FuelDaily::LeggiNumero(text, value))
        return false;
    // The value is filled in even when the answer is false because it is 0.
    return *value != Decimal(0L);
}

} // namespace

// Creates and wires the controls; combos and grid get their data later, in OnEventPreLoad and
// OnEventLoad. The number of price decimals is fetched once here and shared by the multiple-entry
// field, the columns and the rounding of cell text.
CDlgPianificazionePrezziErogatore::CDlgPianificazionePrezziErogatore(QWidget* parent, CDatabase* database)
    : CDorvoDialog(IDD, parent, database), m_comboSocieta(new QComboBox(this)),
      m_comboDeposito(new QComboBox(this)), m_comboCarburante(new QComboBox(this)),
      m_btnCarburante(FormFields::NewPickButton(this)), m_dataCtrl(new QDateEdit(this)),
      m_editValore(new CDecimalCurrencyEdit(this)), m_btnImposta(new QPushButton(QStringLiteral("->"), this)),
      m_btnAggiorna(new QPushButton(QStringLiteral("Aggiorna [F5]"), this)),
      m_btnStampa(new QPushButton(QStringLiteral("Stampa [F7]"), this)),
      m_btnSalva(new QPushButton(QStringLiteral("Salva [F8]"), this)),
      m_List(new CDorvoListEditableCtrl(false, false, true, true, true, true, true, this)),
      m_selectors(m_comboSocieta, m_comboDeposito, CFuelSiteSelectors::eStreetOrder),
      m_lIdSocieta(CFuelSiteSelectors::UserCompany()), m_lIdDeposito(CFuelSiteSelectors::UserSite()),
      m_dataInizio(CClock::Now().date()),
      m_nDecimaliPrezzo(FuelDaily::DecimaliPrezzoCarburante(database)) {
    setWindowTitle(QStringLiteral("prezzi agli erogatori"));
    CDialogItem::SetID(m_comboSocieta, IDC_PPE_SOCIETA);
    CDialogItem::SetID(m_comboDeposito, IDC_PPE_DEPOSITO);
    CDialogItem::SetID(m_comboCarburante, IDC_PPE_CARBURANTE);
    CDialogItem::SetID(m_btnCarburante, IDC_PPE_CARBURANTE_LISTA);
    CDialogItem::SetID(m_dataCtrl, IDC_PPE_DATA);
    CDialogItem::SetID(m_List, IDC_PPE_LISTA);
    CDialogItem::SetID(m_btnAggiorna, IDC_PPE_AGGIORNA);
    CDialogItem::SetID(m_btnStampa, IDC_PPE_STAMPA);
    CDialogItem::SetID(m_btnSalva, IDC_PPE_SALVA);
    CDialogItem::SetID(m_editValore, IDC_PPE_VALORE);
    CDialogItem::SetID(m_btnImposta, IDC_PPE_IMPOSTA);
    m_List->SetOwner(this);
    // The row number is also the index into m_giorni, so a sorted list would save prices under the
    // wrong days.
    m_List->SetSortable(false);
    m_dataCtrl->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_dataCtrl->setCalendarPopup(true);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Società"), this), 0, 0);
    top->addWidget(m_comboSocieta, 0, 1, 1, 2);
    top->addWidget(new QLabel(QStringLiteral("Deposito"), this), 1, 0);
    top->addWidget(m_comboDeposito, 1, 1, 1, 2);
    top->addWidget(new QLabel(QStringLiteral("Carburante"), this), 2, 0);
    top->addWidget(m_comboCarburante, 2, 1);
    top->addWidget(m_btnCarburante, 2, 2);
    top->addWidget(new QLabel(QStringLiteral("Comincia dalla data"), this), 0, 3);
    top->addWidget(m_dataCtrl, 0, 4, 1, 2);
    top->addWidget(new QLabel(QStringLiteral("Impostazione multipla"), this), 1, 3);
    top->addWidget(m_editValore, 1, 4);
    top->addWidget(m_btnImposta, 1, 5);
    layout->addLayout(top);
    auto* commands = new QHBoxLayout;
    for (QPushButton* b : {m_btnAggiorna, m_btnStampa, m_btnSalva})
        commands->addWidget(b);
    commands->addStretch();
    layout->addLayout(commands);
    layout->addWidget(m_List, 1);
    ButtonRows::AddOkCancel(this, layout);
    resize(900, 600);

    // The table is registered under its id for the whole program, so a second opening of the
    // dialog finds it there and skips this.
    if (!CAcceleratorTable::Contains(IDR_ACCELERATORI))
        CAcceleratorTable::Register(IDR_ACCELERATORI, {{QKeySequence(Qt::Key_F5), IDC_PPE_AGGIORNA},
                                                       {QKeySequence(Qt::Key_F7), IDC_PPE_STAMPA},
                                                       {QKeySequence(Qt::Key_F8), IDC_PPE_SALVA}});
    // QComboBox::activated fires on a user's choice, not on setCurrentIndex, whereas
    // QDateEdit::dateChanged also fires when the code sets the date. The handlers share the
    // m_bAggiornando guard against such calls.
    connect(m_comboSocieta, &QComboBox::activated, this, [this] { OnSelchangeSocieta(); });
    connect(m_comboDeposito, &QComboBox::activated, this, [this] { OnSelchangeDeposito(); });
    connect(m_comboCarburante, &QComboBox::activated, this, [this] { OnSelchangeCarburante(); });
    connect(m_btnCarburante, &QPushButton::clicked, this, [this] { OnCarburanteLista(); });
    connect(m_dataCtrl, &QDateEdit::dateChanged, this, [this] { OnDatachange(); });
    // The buttons go through OnCommand with the same ids as the accelerators, so click and key
    // take one path.
    connect(m_btnAggiorna, &QPushButton::clicked, this, [this] { OnCommand(IDC_PPE_AGGIORNA); });
    connect(m_btnStampa, &QPushButton::clicked, this, [this] { OnCommand(IDC_PPE_STAMPA); });
    connect(m_btnSalva, &QPushButton::clicked, this, [this] { OnCommand(IDC_PPE_SALVA); });
    connect(m_btnImposta, &QPushButton::clicked, this, [this] {
        // Built afresh at each click because its entries follow the dispensers now in the grid.
        // exec blocks until the menu closes, so the chosen action has run before the menu is
        // released.
        QMenu* menu = CreaMenuImpostazione(this);
        menu->exec(m_btnImposta->mapToGlobal(m_btnImposta->rect().topRight()));
        menu->deleteLater();
    });
}

CDlgPianificazionePrezziErogatore::~CDlgPianificazionePrezziErogatore() = default;

void CDlgPianificazionePrezziErogatore::ShowError(const CDBException& e) {
    DbErrorBox::ShowText(this, e);
}

// The outcome of the save is not needed here: a failed one has already shown its message and
// leaves the marks in place.
BOOL CDlgPianificazionePrezziErogatore::OnCommand(UINT nID) {
    switch (nID) {
    case IDC_PPE_AGGIORNA:
        OnAggiorna();
        return TRUE;
    case IDC_PPE_STAMPA:
        m_List->Print(1);
        return TRUE;
    case IDC_PPE_SALVA:
        OnEventUpdate();
        return TRUE;
    default:
        return CDorvoDialog::OnCommand(nID);
    }
}

// Fills the selectors from the members, company before depot because the depot list depends on the
// company. A database error is shown and the dialog still opens. The grid itself is left to
// OnEventLoad.
bool CDlgPianificazionePrezziErogatore::OnEventPreLoad() {
    LoadAcceleratorsA(IDR_ACCELERATORI);
    m_comboSocieta->setEnabled(true);
    m_editValore->Init(Decimal(0L), m_nDecimaliPrezzo, false);
    // Keeps the change handlers quiet while the controls are set from the members, above all for
    // the setDate below.
    m_bAggiornando = true;
    try {
        m_selectors.FillCompanies(GetDatabase());
        m_selectors.SelectCompany(m_lIdSocieta);
        m_selectors.FillDepots(GetDatabase(), m_lIdSocieta);
        m_selectors.SelectDepot(m_lIdDeposito);
    } catch (const CDBException& e) {
        ShowError(e);
    }
    CaricaCarburanti();
    SelezionaCarburante();
    m_dataCtrl->setDate(m_dataInizio);
    m_bAggiornando = false;
    return true;
}

void CDlgPianificazionePrezziErogatore::CaricaCarburanti() {
    m_comboCarburante->clear();
    // The prompt carries an empty id, the same state as an empty m_strIdCarburante, so choosing it
    // means no fuel.
    m_comboCarburante->addItem(QStringLiteral("*** Seleziona un carburante ***"), QString());
    try {
        CArticoloSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID_TIPO_ARTICOLO = ?");
        rs.setFilterParams({qlonglong(kTipoCarburante)});
        rs.m_strSort = QStringLiteral("DESCRIZIONE");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext())
            m_comboCarburante->addItem(rs.m_DESCRIZIONE, rs.m_ID);
        rs.Close();
    } catch (const CDBException& e) {
        ShowError(e);
    }
}

void CDlgPianificazionePrezziErogatore::SelezionaCarburante() {
    // findData gives -1 for a fuel that is not in the list; the combo then falls back to the
    // prompt at index 0, and m_strIdCarburante is left as it is.
    const int index = m_strIdCarburante.isEmpty() ? 0 : m_comboCarburante->findData(m_strIdCarburante);
    m_comboCarburante->setCurrentIndex(index < 0 ? 0 : index);
}

// Rebuilds the grid from scratch and drops any changed marks without asking, so callers run
// QueryForDataSaving first. The order matters: prices are placed by looking up m_giorni and
// m_erogatori, which the two earlier steps fill. A read error is shown and the load carries on
// with what it has.
bool CDlgPianificazionePrezziErogatore::OnEventLoad() {
    m_List->DeleteAllItems();
    m_List->DeleteAllColumns();
    m_giorni.clear();
    m_erogatori.clear();
    // Without a fuel there are no dispensers to show, and the grid stays without columns and rows.
    if (m_strIdCarburante.isEmpty())
        return true;
    using T = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(*m_List, eColData, QStringLiteral("Data"), 80, LVCFMT_LEFT,
                                          T::eText);
    CDorvoListWindowSupport::InsertColumn(*m_List, eColGiorno, QStringLiteral("G"), 25, LVCFMT_CENTER,
                                          T::eText);
    try {
        CErogatoreCompletoSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("SOC_ID = ? AND DEP_ID = ? AND CARB_ID = ?");
        rs.setFilterParams({qlonglong(m_lIdSocieta), qlonglong(m_lIdDeposito), m_strIdCarburante});
        rs.m_strSort = QStringLiteral("EROG_ID");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            // Taken before the dispenser is appended, so column and list position stay in step:
            // the third dispenser finds size 2 and gets eColPrimoErogatore + 2.
            const int column = eColPrimoErogatore + int(m_erogatori.size());
            CDorvoListWindowSupport::InsertColumn(*m_List, column, rs.m_EROG_ID, 80, LVCFMT_RIGHT,
                                                  T::eDecimal, T::eEditText, m_nDecimaliPrezzo);
            // an empty cell is a day without a planned price
            m_List->GetHeaderCtrl()->GetColumnInfo(column)->m_keepEmpty = true;
            m_erogatori << rs.m_EROG_ID;
        }
        rs.Close();
    } catch (const CDBException& e) {
        ShowError(e);
    }
    // Row i is the start date plus i days; m_giorni grows with it and keeps the real date, so that
    // saving need not parse the cell text.
    for (int i = 0; i < kGiorni; ++i) {
        const QDate day = m_dataInizio.addDays(i);
        const int row = m_List->InsertItem(i, day.toString(QStringLiteral("dd/MM/yyyy")), 0);
        m_List->SetItemText(row, eColGiorno, QString::fromLatin1(kGiorniSettimana[day.dayOfWeek() - 1]));
        m_giorni.push_back(day);
    }
    try {
        CPrezzoCarburanteErogatoreSet rs(GetDatabase());
        // A half-open range from midnight of the first day up to, but not including, midnight
        // after the last one, so a price stamped at any hour of the last day is read. If kGiorni
        // were 7, a start on 1 March would take in 1 to 7 March.
        rs.m_strFilter = QStringLiteral("( ID_SOCIETA = ? ) AND ( ID_DEPOSITO = ? ) AND ( DATA >= ? ) AND ( DATA < ? )");
        rs.setFilterParams({qlonglong(m_lIdSocieta), qlonglong(m_lIdDeposito), QDateTime(m_dataInizio, QTime(0, 0)),
                            QDateTime(m_dataInizio.addDays(kGiorni), QTime(0, 0))});
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const int row = GetRigaData(ToQDateTime(rs.m_DATA).date());
            const int column = GetColonnaErogatore(rs.m_ID_EROGATORE);
            Decimal prezzo(0L);
            // The query does not filter by fuel, so prices of the depot's other dispensers arrive
            // too and are dropped here for want of a column. A stored 0 leaves its cell empty.
            if (row < 0 || column < 0 || !Pianificato(rs.m_PREZZO, &prezzo))
                continue;
            m_List->SetItemText(row, column, prezzo.ToRoundedString(m_nDecimaliPrezzo, 127, false));
        }
        rs.Close();
    } catch (const CDBException& e) {
        ShowError(e);
    }
    return true;
}

int CDlgPianificazionePrezziErogatore::GetRigaData(const QDate& day) const {
    for (size_t i = 0; i < m_giorni.size(); ++i)
        if (m_giorni[i] == day)
            return int(i);
    return -1;
}

// The -1 of a dispenser not in the grid must be caught before the offset is added, or it would
// point at the column just before the first dispenser.
int CDlgPianificazionePrezziErogatore::GetColonnaErogatore(const QString& dispenser) const {
    const int i = int(m_erogatori.indexOf(dispenser));
    return i < 0 ? -1 : eColPrimoErogatore + i;
}

// The mark lives in the cell's own data word, so it disappears with the row on a reload. Calls for
// the date and weekday columns are ignored.
void CDlgPianificazionePrezziErogatore::SetCellStatus(int row, int column, bool changed) {
    if (row >= 0 && column >= eColPrimoErogatore)
        m_List->SetItemData(row, column, changed ? kCellaModificata : 0);
}

bool CDlgPianificazionePrezziErogatore::GetCellStatus(int row, int column) const {
    return row >= 0 && column >= eColPrimoErogatore && m_List->GetItemData(row, column) == kCellaModificata;
}

// As in the Windows list notification, a nonzero answer refuses the edit: the date and weekday
// columns are read-only.
int CDlgPianificazionePrezziErogatore::OnListBeginLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    return info.item.iSubItem >= eColPrimoErogatore ? 0 : 1;
}

// Checks the typed price, marks the cell if the plan really changes and writes the text itself in
// rounded form. A refused entry leaves both the cell and its mark as they were.
int CDlgPianificazionePrezziErogatore::OnListEndLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    // No text means the edit was cancelled.
    if (!info.item.pszText)
        return 0;
    const int row = info.item.iItem;
    const int column = info.item.iSubItem;
    Decimal nuovo(0L);
    if (!FuelDaily::LeggiNumero(*info.item.pszText, &nuovo)) {
        AfxMessageBox(QStringLiteral("Il prezzo dell'erogatore %1 del %2 non è un numero.")
                          .arg(m_erogatori.value(column - eColPrimoErogatore), m_List->GetItemText(row, eColData)),
                      MB_ICONEXCLAMATION);
        return 0;
    }
    if (nuovo < Decimal(0L)) {
        AfxMessageBox(QStringLiteral("Il prezzo dell'erogatore %1 del %2 non può essere negativo.")
                          .arg(m_erogatori.value(column - eColPrimoErogatore), m_List->GetItemText(row, eColData)),
                      MB_ICONEXCLAMATION);
        return 0;
    }
    // Stays 0 when the cell was empty, so typing 0 into an empty cell compares equal and marks
    // nothing.
    Decimal vecchio(0L);
    const bool eraPianificato = Pianificato(m_List->GetItemText(row, column), &vecchio);
    const bool pianificato = nuovo != Decimal(0L);
    // Numbers are compared, not text: 1.5 typed over 1.500 is no change. Once set, the mark stays
    // until a save or reload, even if the old price is typed back.
    if (!GetCellStatus(row, column) && (eraPianificato != pianificato || vecchio != nuovo))
        SetCellStatus(row, column, true);
    // A price of 0 is shown as an empty cell. OnEventUpdate reads this text back, so the rounded
    // price is the one saved.
    m_List->SetItemText(row, column,
                        pianificato ? nuovo.ToRoundedString(m_nDecimaliPrezzo, 127, false) : QString());
    return 0;
}

// Returns true when no cell is marked. Otherwise it selects the first row with a marked cell and
// scrolls to it, so the user sees what is pending when the question appears.
bool CDlgPianificazionePrezziErogatore::CheckDataSaved() {
    m_List->UnselectAllItems();
    for (int row = 0; row < m_List->GetItemCount(); ++row)
        for (int column = eColPrimoErogatore; column < m_List->GetColumnCount(); ++column)
            if (GetCellStatus(row, column)) {
                m_List->SelectItem(row, true);
                m_List->EnsureVisible(row, false);
                return false;
            }
    return true;
}

// True means the caller may go on: nothing was pending, the save succeeded, or the user gave the
// changes up. After a "no" the marks are still set, and it is the caller's reload that removes
// them. A failed save counts as a refusal, so no edits are lost.
bool CDlgPianificazionePrezziErogatore::QueryForDataSaving() {
    if (CheckDataSaved())
        return true;
    switch (FuelDaily::ChiediSalvataggio()) {
    case IDYES:
        return OnEventUpdate();
    case IDNO:
        return true;
    default:
        return false;
    }
}

// Stops at the first missing choice and opens its combo. Ids below 1 count as not chosen, which
// covers the -1 that OnSelchangeSocieta gives the depot.
bool CDlgPianificazionePrezziErogatore::CheckFields() {
    const auto fail = [this](const char* text, QComboBox* combo) {
        AfxMessageBox(QString::fromUtf8(text), MB_ICONEXCLAMATION);
        combo->setFocus();
        combo->showPopup();
        return false;
    };
    if (m_lIdSocieta < 1)
        return fail("ATTENZIONE!!\nSelezionare la società", m_comboSocieta);
    if (m_lIdDeposito < 1)
        return fail("ATTENZIONE!!\nSelezionare il deposito", m_comboDeposito);
    if (m_strIdCarburante.isEmpty())
        return fail("ATTENZIONE!!\nSelezionare il tipo di carburante", m_comboCarburante);
    return true;
}

// Saves under the company and depot held in the members, not those shown in the combos. That is
// why the change handlers ask before they take over a new choice.
bool CDlgPianificazionePrezziErogatore::OnEventUpdate() {
    if (!CheckFields())
        return false;
    try {
        CDomainPrezziErogatori prezzi(GetDatabase());
        prezzi.Set_ID_SOCIETA(m_lIdSocieta);
        prezzi.Set_ID_DEPOSITO(m_lIdDeposito);
        QList<CDomainPrezziErogatori::SPrezzo> cambiati;
        for (int row = 0; row < m_List->GetItemCount(); ++row)
            for (int column = eColPrimoErogatore; column < m_List->GetColumnCount(); ++column) {
                if (!GetCellStatus(row, column))
                    continue;
                CDomainPrezziErogatori::SPrezzo prezzo;
                prezzo.giorno = m_giorni[size_t(row)];
                prezzo.erogatore = m_erogatori.value(column - eColPrimoErogatore);
                // A marked cell that is now empty goes along with pianificato false, so a plan
                // taken away is passed on just like a new price.
                prezzo.pianificato = Pianificato(m_List->GetItemText(row, column), &prezzo.prezzo);
                cambiati.append(prezzo);
            }
        prezzi.Set_PREZZI(cambiati);
        prezzi.DB_Edit();
    } catch (const CDBException& e) {
        ShowError(e);
        return false;
    }
    // Reached only when the write raised no error; after a failure the marks survive and the same
    // cells go out with the next save.
    for (int row = 0; row < m_List->GetItemCount(); ++row)
        for (int column = eColPrimoErogatore; column < m_List->GetColumnCount(); ++column)
            SetCellStatus(row, column, false);
    return true;
}

// The save's result is the answer, so OK also needs company, depot and fuel to be chosen, even if
// no price was touched.
bool CDlgPianificazionePrezziErogatore::OnEventOK() {
    return OnEventUpdate();
}

bool CDlgPianificazionePrezziErogatore::OnEventCancel() {
    return QueryForDataSaving();
}

// Puts the multiple-entry value in every day of one dispenser, or of all of them when column is
// negative. No mark is set here: it relies on EditItemText passing the text through
// OnListEndLabelEdit, which a plain SetItemText would not promise.
void CDlgPianificazionePrezziErogatore::ImpostaValore(int column) {
    const QString valore = m_editValore->Get_Number().ToStoredString();
    for (int c = eColPrimoErogatore; c < m_List->GetColumnCount(); ++c) {
        if (column >= 0 && c != column)
            continue;
        for (int row = 0; row < m_List->GetItemCount(); ++row)
            m_List->EditItemText(row, c, valore);
    }
}

QMenu* CDlgPianificazionePrezziErogatore::CreaMenuImpostazione(QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->addAction(QStringLiteral("Imposta tutto"), this, [this] { ImpostaValore(-1); });
    // Each action captures its own copy of i, the position in m_erogatori, so the menu must not
    // outlive the grid it was built for.
    for (int i = 0; i < m_erogatori.size(); ++i)
        menu->addAction(QStringLiteral("Imposta tutto sull'erogatore ") + m_erogatori.at(i), this,
                        [this, i] { ImpostaValore(eColPrimoErogatore + i); });
    return menu;
}

void CDlgPianificazionePrezziErogatore::OnSelchangeSocieta() {
    if (m_bAggiornando)
        return;
    const long scelta = m_selectors.Company();
    if (scelta == m_lIdSocieta)
        return;
    // Asked while the members still hold the old company, so a "yes" saves the prices where they
    // belong. On refusal the combo is put back to match the grid.
    if (!QueryForDataSaving()) {
        m_bAggiornando = true;
        m_selectors.SelectCompany(m_lIdSocieta);
        m_bAggiornando = false;
        return;
    }
    m_lIdSocieta = scelta;
    // Depots belong to a company, so the old one cannot be kept; until another is chosen,
    // CheckFields refuses to save.
    m_lIdDeposito = -1;
    try {
        m_selectors.FillDepots(GetDatabase(), m_lIdSocieta);
    } catch (const CDBException& e) {
        ShowError(e);
    }
    OnEventLoad();
}

// Same sequence as for the company: ask, restore on refusal, otherwise take the new depot and
// reload.
void CDlgPianificazionePrezziErogatore::OnSelchangeDeposito() {
    if (m_bAggiornando)
        return;
    const long scelta = m_selectors.Depot();
    if (scelta == m_lIdDeposito)
        return;
    if (!QueryForDataSaving()) {
        m_bAggiornando = true;
        m_selectors.SelectDepot(m_lIdDeposito);
        m_bAggiornando = false;
        return;
    }
    m_lIdDeposito = scelta;
    OnEventLoad();
}

void CDlgPianificazionePrezziErogatore::OnSelchangeCarburante() {
    if (m_bAggiornando)
        return;
    const QString scelta = m_comboCarburante->currentData().toString();
    if (scelta == m_strIdCarburante)
        return;
    if (!QueryForDataSaving()) {
        m_bAggiornando = true;
        // m_strIdCarburante still holds the old fuel here, so this call puts the combo back.
        SelezionaCarburante();
        m_bAggiornando = false;
        return;
    }
    m_strIdCarburante = scelta;
    OnEventLoad();
}

// Lets the user pick the fuel from the article list instead of the combo. Cancelling, or
// confirming without an article, leaves the current fuel in force.
void CDlgPianificazionePrezziErogatore::OnCarburanteLista() {
    IDlgListaArticoli* lista = CProcessMagazzino::GetListaArticoli(this, GetDatabase(), -1);
    if (!lista) {
        AfxMessageBox(QStringLiteral("Funzione non ancora disponibile in questa versione."), MB_ICONINFORMATION);
        return;
    }
    lista->SetOperation(eOperationSelect);
    lista->SetTipoArticolo(kTipoCarburante);
    lista->LockSelezioneTipoArticolo(true);
    const bool scelto = lista->DoModal() == IDOK && !lista->GetID().isEmpty();
    // Copied before the list is released, since the dialog must not be used afterwards.
    const QString id = scelto ? lista->GetID() : QString();
    CProcessMagazzino::ReleaseListaArticoli(lista);
    m_bAggiornando = true;
    // Refilled after every visit to the list, so that a fuel the combo did not hold before can be
    // found by its id. The old fuel is selected again first and stays if the question below is
    // refused.
    CaricaCarburanti();
    SelezionaCarburante();
    m_bAggiornando = false;
    // The question comes last in the condition, so it is put only when a different fuel was really
    // picked.
    if (scelto && id != m_strIdCarburante && QueryForDataSaving()) {
        m_strIdCarburante = id;
        m_bAggiornando = true;
        SelezionaCarburante();
        m_bAggiornando = false;
        OnEventLoad();
    }
}

void CDlgPianificazionePrezziErogatore::OnDatachange() {
    if (m_bAggiornando)
        return;
    const QDate scelta = m_dataCtrl->date();
    if (scelta == m_dataInizio)
        return;
    if (!QueryForDataSaving()) {
        // setDate fires dateChanged again, and the flag makes that nested call return at once.
        m_bAggiornando = true;
        m_dataCtrl->setDate(m_dataInizio);
        m_bAggiornando = false;
        return;
    }
    m_dataInizio = scelta;
    OnEventLoad();
}

// Rereads the same selection. After a "no" the reload discards the pending edits; after a "yes" it
// shows the prices as stored.
void CDlgPianificazionePrezziErogatore::OnAggiorna() {
    if (QueryForDataSaving())
        OnEventLoad();
}
