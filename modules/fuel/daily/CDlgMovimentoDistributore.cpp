/*
 * Edits in a list the dispenser movements of one causal for one company, depot and day. The
 * causal's flags decide which columns show, so SetTipoMovimento must run before OnEventPreLoad
 * builds them. Each row hides its own data in its cells: the movement id under the time, the
 * status under the note, the key into m_righe under the amount. Edits and deletions only change
 * cells and statuses; OnEventOK checks the rows, has Salva write them in one transaction, then
 * settles the statuses. A change of causal, company, depot or date first passes
 * QueryForDataSaving, then reloads the list.
 */
#include "fuel/daily/CDlgMovimentoDistributore.h"
#include "dblib/DecimalRounding.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDorvoHeaderCtrl.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListCtrlEditData.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CExtComboBox.h"
#include "data/core/CConfigReader.h"
#include "dblib/CAllOrNothingWrite.h"
#include "dblib/CProcedureId.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/CDorvoWindowSupport.h"
#include "framework/dialogs/FormFields.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/messages/DbErrorBox.h"
#include "fuel/CCausaleMovimentoDistributoreSet.h"
#include "fuel/CMovimentoDistributoreCompletoSet.h"
#include "fuel/daily/FuelDaily.h"
#include "fuel/tables/CDlgListaBuonoCarburante.h"
#include "partners/partners/CDlgSelezioneAzienda.h"
#include "partners/people/CDlgListaSedeSocieta.h"
#include "partners/people/CDlgListaSocieta.h"
#include "partners/people/CDlgPezziMoneta.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CAcceleratorTable.h"
#include "platform/widgets/CDialogItem.h"
#include "warehouse/tables/CDlgListaCartaCredito.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgMovimentoDistributore, CDorvoDialog)

namespace {

// The window and connection the client picker opens on (the cell's callback takes neither).
QWidget* g_pickerParent = nullptr;
// Both are set by OnListBeginLabelEdit each time a client cell opens, just before the callback can
// need them. They are shared by every instance of the form, so they must be set again at each edit
// and not once in the constructor.
CDatabase* g_pickerDatabase = nullptr;

// A time typed or stored: "HH:mm:ss" or "HH:mm".
QTime LeggiOra(const QString& text) {
    // Tries the strict form first, then looser ones: "9:05:30" is read by the second format and
    // "9:05" by the third, as 09:05:00. Empty text or an hour such as 25 matches none of them and
    // gives an invalid QTime, so a caller that needs a real time must test isValid().
    QTime t = QTime::fromString(text.trimmed(), QStringLiteral("HH:mm:ss"));
    if (!t.isValid())
        t = QTime::fromString(text.trimmed(), QStringLiteral("H:mm:ss"));
    if (!t.isValid())
        t = QTime::fromString(text.trimmed(), QStringLiteral("H:mm"));
    return t;
}

} // namespace

// The form starts on the user's own company and depot and on today's date. The three precisions
// are read from the configuration once, here, so a changed parameter takes effect only in a form
// built afterwards.
CDlgMovimentoDistributore::CDlgMovimentoDistributore(QWidget* parent, CDatabase* database)
    : CDorvoDialog(IDD, parent, database), m_causale(database),
      m_lIdSocieta(CFuelSiteSelectors::UserCompany()), m_lIdDeposito(CFuelSiteSelectors::UserSite()),
      m_data(CClock::Now().date()),
      m_nPrecisioneQuantita(CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/quantita"))),
      m_nPrecisionePrezzi(CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/prezzi"))),
      m_nPrecisioneTotali(CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/totali"))),
      m_comboSocieta(new QComboBox(this)), m_btnSocieta(FormFields::NewPickButton(this)),
      m_comboDeposito(new QComboBox(this)), m_btnDeposito(FormFields::NewPickButton(this)),
      m_dataCtrl(new QDateEdit(this)),
      m_labelFiltro(new QLabel(QStringLiteral("Etichetta filtro combo"), this)),
      m_comboFiltro(new QComboBox(this)), m_btnFiltro(FormFields::NewPickButton(this)),
      m_btnPezziMoneta(new QPushButton(QStringLiteral("Pezzi moneta [F4]"), this)),
      m_btnModalita(new QPushButton(QStringLiteral("Modalità [F9]"), this)),
      m_btnAggiungi(new QPushButton(QStringLiteral("Aggiungi [F2]"), this)),
      m_btnElimina(new QPushButton(QStringLiteral("Elimina [F6]"), this)),
      m_btnAggiorna(new QPushButton(QStringLiteral("Aggiorna [F5]"), this)),
      m_btnStampa(new QPushButton(QStringLiteral("Stampa [F7]"), this)),
      m_btnSalva(new QPushButton(QStringLiteral("Salva [F8]"), this)), m_editNumero(new QLineEdit(this)),
      m_editTotale(new CDecimalCurrencyEdit(this)),
      m_List(new CDorvoListEditableCtrl(false, false, true, true, true, true, true, this)),
      m_selectors(m_comboSocieta, m_comboDeposito, CFuelSiteSelectors::eStreetOrder) {
    const std::pair<QWidget*, int> ids[] = {
        {m_List, IDC_MD_LISTA},           {m_comboSocieta, IDC_MD_SOCIETA},  {m_btnSocieta, IDC_MD_SOCIETA_LISTA},
        {m_comboDeposito, IDC_MD_DEPOSITO}, {m_btnDeposito, IDC_MD_DEPOSITO_LISTA}, {m_dataCtrl, IDC_MD_DATA},
        {m_comboFiltro, IDC_MD_FILTRO},   {m_btnFiltro, IDC_MD_FILTRO_LISTA}, {m_btnPezziMoneta, IDC_MD_PEZZI_MONETA},
        {m_btnModalita, IDC_MD_MODALITA}, {m_btnAggiungi, IDC_MD_AGGIUNGI},  {m_btnElimina, IDC_MD_ELIMINA},
        {m_btnAggiorna, IDC_MD_AGGIORNA}, {m_btnStampa, IDC_MD_STAMPA},      {m_btnSalva, IDC_MD_SALVA},
        {m_editNumero, IDC_MD_NUMERO},    {m_editTotale, IDC_MD_TOTALE},
    };
    for (const auto& [widget, id] : ids)
        CDialogItem::SetID(widget, id);
    m_List->SetOwner(this);
    // The company stays locked until OnEventPreLoad has filled both selectors, so that no choice
    // can be made on an empty combo.
    m_comboSocieta->setEnabled(false);
    m_btnSocieta->setEnabled(false);
    // never typed: they look read-only
    CDorvoWindowSupport::SetEditReadOnly(m_editNumero, true, false);
    CDorvoWindowSupport::SetEditReadOnly(m_editTotale, true, false);
    m_dataCtrl->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_dataCtrl->setCalendarPopup(true);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Società"), this), 0, 0);
    top->addWidget(m_comboSocieta, 0, 1);
    top->addWidget(m_btnSocieta, 0, 2);
    top->addWidget(new QLabel(QStringLiteral("Deposito"), this), 1, 0);
    top->addWidget(m_comboDeposito, 1, 1);
    top->addWidget(m_btnDeposito, 1, 2);
    top->addWidget(new QLabel(QStringLiteral("Data"), this), 0, 3);
    top->addWidget(m_dataCtrl, 0, 4, 1, 2);
    top->addWidget(m_labelFiltro, 1, 3);
    top->addWidget(m_comboFiltro, 1, 4);
    top->addWidget(m_btnFiltro, 1, 5);
    layout->addLayout(top);
    auto* commands = new QHBoxLayout;
    for (QPushButton* b :
         {m_btnAggiungi, m_btnElimina, m_btnPezziMoneta, m_btnModalita, m_btnAggiorna, m_btnStampa, m_btnSalva})
        commands->addWidget(b);
    commands->addStretch();
    layout->addLayout(commands);
    layout->addWidget(m_List, 1);
    auto* totals = new QHBoxLayout;
    totals->addStretch();
    totals->addWidget(new QLabel(QStringLiteral("N° movimenti"), this));
    totals->addWidget(m_editNumero);
    totals->addWidget(new QLabel(QStringLiteral("Totale movimenti"), this));
    totals->addWidget(m_editTotale);
    layout->addLayout(totals);
    ButtonRows::AddOkCancel(this, layout);
    resize(980, 600);
    setSizeGripEnabled(true);

    // The table is kept outside the form under its resource id, so a second instance finds it
    // already there and doesn't register it again.
    if (!CAcceleratorTable::Contains(IDR_ACCELERATORI))
        CAcceleratorTable::Register(IDR_ACCELERATORI, {{QKeySequence(Qt::Key_F5), IDC_MD_AGGIORNA},
                                                       {QKeySequence(Qt::Key_F2), IDC_MD_AGGIUNGI},
                                                       {QKeySequence(Qt::Key_F6), IDC_MD_ELIMINA},
                                                       {QKeySequence(Qt::Key_F9), IDC_MD_MODALITA},
                                                       {QKeySequence(Qt::Key_F8), IDC_MD_SALVA},
                                                       {QKeySequence(Qt::Key_F7), IDC_MD_STAMPA},
                                                       {QKeySequence(Qt::Key_F4), IDC_MD_PEZZI_MONETA}});
    // The buttons send the same command ids as the keys of the table above, so that one switch in
    // OnCommand serves both. The id is copied to a plain variable because a lambda could not
    // capture a structured binding before C++20.
    for (const auto& [button, id] : {std::pair{m_btnAggiungi, int(IDC_MD_AGGIUNGI)}, {m_btnElimina, IDC_MD_ELIMINA},
                                     {m_btnPezziMoneta, IDC_MD_PEZZI_MONETA}, {m_btnModalita, IDC_MD_MODALITA},
                                     {m_btnAggiorna, IDC_MD_AGGIORNA}, {m_btnStampa, IDC_MD_STAMPA},
                                     {m_btnSalva, IDC_MD_SALVA}}) {
        const UINT command = UINT(id);
        connect(button, &QPushButton::clicked, this, [this, command] { OnCommand(command); });
    }
    // QComboBox emits activated only for a choice made by the user, not when the code selects an
    // entry.
    connect(m_comboSocieta, &QComboBox::activated, this, [this] { OnSelchangeSocieta(); });
    connect(m_comboDeposito, &QComboBox::activated, this, [this] { OnSelchangeDeposito(); });
    connect(m_btnSocieta, &QPushButton::clicked, this, [this] { OnSocietaLista(); });
    connect(m_btnDeposito, &QPushButton::clicked, this, [this] { OnDepositoLista(); });
    connect(m_btnFiltro, &QPushButton::clicked, this, [this] { OnFiltroLista(); });
    // Unlike activated, dateChanged is emitted for a setDate made by the code too. Each setDate in
    // this form is therefore wrapped in m_bAggiornando, which OnDatachange tests first.
    connect(m_dataCtrl, &QDateEdit::dateChanged, this, [this] { OnDatachange(); });
}

CDlgMovimentoDistributore::~CDlgMovimentoDistributore() = default;

void CDlgMovimentoDistributore::ShowError(const CDBException& e) {
    DbErrorBox::ShowText(this, e);
}

// The causal is loaded into a local object and copied only on success, so an id that is not found
// leaves an empty causal and not the flags of the previous one. Columns and rows are not touched:
// a caller with the list already built must rebuild them, as CambiaCausale does.
void CDlgMovimentoDistributore::SetTipoMovimento(long id) {
    m_lIdCausale = id;
    CDomainCausaleMovimentoDistributore causale(GetDatabase());
    causale.Set_ID(id);
    if (causale.DB_Load())
        m_causale = causale;
    else
        m_causale = CDomainCausaleMovimentoDistributore(GetDatabase());
}

BOOL CDlgMovimentoDistributore::OnCommand(UINT nID) {
    switch (nID) {
    case IDC_MD_AGGIUNGI:
        OnAggiungi();
        return TRUE;
    case IDC_MD_ELIMINA:
        OnElimina();
        return TRUE;
    case IDC_MD_PEZZI_MONETA:
        // The command id is also bound to F4, and a key takes no notice of a disabled button. The
        // test keeps the breakdown closed for causals without F_PEZZI_MONETA.
        if (m_btnPezziMoneta->isEnabled())
            OnPezziMoneta();
        return TRUE;
    case IDC_MD_MODALITA: {
        QMenu* menu = CreaMenuCausali(this);
        m_btnModalita->setDown(true);
        // The menu hangs from the bottom right corner of the button, with its right edge on the
        // button's. With a button 90 wide at x 400 and a menu 150 wide, the menu starts at 400 +
        // 90 - 150 = 340.
        QAction* chosen = menu->exec(m_btnModalita->mapToGlobal(QPoint(m_btnModalita->width(), m_btnModalita->height())) -
                                     QPoint(menu->sizeHint().width(), 0));
        m_btnModalita->setDown(false);
        // Leaving the menu without a choice and picking its closing entry, whose data is 0, both
        // give 0 and change nothing. The id is read before the menu, which owns the action, is
        // released.
        const long id = chosen ? chosen->data().toLongLong() : 0;
        menu->deleteLater();
        if (id > 0)
            CambiaCausale(id);
        return TRUE;
    }
    case IDC_MD_AGGIORNA:
        OnAggiorna();
        return TRUE;
    case IDC_MD_STAMPA:
        m_List->Print(1);
        return TRUE;
    // Saves and keeps the form open; on success the rows are left settled, ready for further
    // edits.
    case IDC_MD_SALVA:
        OnEventOK();
        return TRUE;
    default:
        return CDorvoDialog::OnCommand(nID);
    }
}

// --- Rows' own data ----------------------------------------------------------------------------

CDlgMovimentoDistributore::SRiga& CDlgMovimentoDistributore::Riga(int row) {
    // Finds the row's extra data through a key kept in the amount cell, because a row's index
    // changes with every sort or deletion. Key 0, or a key no longer in m_righe, means the row has
    // none yet: it takes the next number and an empty entry is created. Calling this therefore
    // changes the row; const code uses RigaSe.
    DWORD key = m_List->GetItemData(row, eColImporto);
    if (key == 0 || m_righe.find(key) == m_righe.end()) {
        key = m_nProssimaRiga++;
        m_List->SetItemData(row, eColImporto, key);
    }
    return m_righe[key];
}

// Looks up the same key as Riga but creates nothing: a row without an entry gives null, and the
// caller must allow for it.
const CDlgMovimentoDistributore::SRiga* CDlgMovimentoDistributore::RigaSe(int row) const {
    const auto it = m_righe.find(m_List->GetItemData(row, eColImporto));
    return it == m_righe.end() ? nullptr : &it->second;
}

// Null means the breakdown was never read or entered in this form, which is not the same as a
// breakdown that was read and has no pieces.
const CDomainArrayPezzoMoneta* CDlgMovimentoDistributore::GetPezziMoneta(int row) const {
    const SRiga* riga = RigaSe(row);
    return riga && riga->monete ? &riga->pezzi : nullptr;
}

// Compares the movement id under the time cell with the set OnEventLoad gathered. Such rows belong
// to a document, so editing, deleting and changing the breakdown are all refused through this
// test.
bool CDlgMovimentoDistributore::RigaDaDocumento(int row) const {
    return m_daDocumento.contains(long(m_List->GetItemData(row, eColOra)));
}

int CDlgMovimentoDistributore::GetRowStatus(int row) const {
    // The status sits in the item data of the note cell, so it moves with its row when the list is
    // sorted. That cell must exist even for causals that don't show notes.
    return row < 0 ? 0 : int(m_List->GetItemData(row, eColNote));
}

void CDlgMovimentoDistributore::SetRowStatus(int row, int status) {
    if (row >= 0)
        m_List->SetItemData(row, eColNote, DWORD(status));
}

void CDlgMovimentoDistributore::RimuoviElementiLista() {
    // Rows, their extra data and the ids of document movements are dropped together. The last two
    // are keyed by values held in the rows, so they would be stale after a reload.
    m_List->DeleteAllItems();
    m_righe.clear();
    m_daDocumento.clear();
}

Decimal CDlgMovimentoDistributore::Importo(int row) const {
    // The cell's text is the only store of the amount, so each call parses it again. Code that
    // writes the cell must use the m_nPrecisioneTotali format, and what is summed, checked and
    // saved is the rounded value on show.
    Decimal value(0L);
    FuelDaily::LeggiNumero(m_List->GetItemText(row, eColImporto), &value);
    return value;
}

void CDlgMovimentoDistributore::ModificaCella(int row, int column) {
    // The cell is recorded even when no editor opens, that is with the form hidden or
    // m_bEditorInCella off.
    m_cellaInModifica = {row, column};
    if (m_bEditorInCella && isVisible())
        m_List->EditLabel(row, column);
}

// --- Loading -----------------------------------------------------------------------------------

void CDlgMovimentoDistributore::CaricaSocieta() {
    // The flag makes OnSelchangeSocieta and OnSelchangeDeposito return at once while the code
    // fills the combo. The exception is caught inside the guarded stretch, so a failed query shows
    // its message and the flag is still cleared; left set, it would make the form ignore later
    // choices.
    m_bAggiornando = true;
    try {
        m_selectors.FillCompanies(GetDatabase());
    } catch (const CDBException& e) {
        ShowError(e);
    }
    m_selectors.SelectCompany(m_lIdSocieta);
    m_bAggiornando = false;
}

void CDlgMovimentoDistributore::CaricaDepositi() {
    // Lists only the depots of m_lIdSocieta, so the company must be set before this is called.
    m_bAggiornando = true;
    try {
        m_selectors.FillDepots(GetDatabase(), m_lIdSocieta);
    } catch (const CDBException& e) {
        ShowError(e);
    }
    m_selectors.SelectDepot(m_lIdDeposito);
    m_bAggiornando = false;
}

bool CDlgMovimentoDistributore::OnEventPreLoad() {
    m_editNumero->setText(QStringLiteral("0"));
    m_editTotale->Init(Decimal(0L), m_nPrecisioneTotali, true);
    CaricaSocieta();
    CaricaDepositi();
    m_comboSocieta->setEnabled(true);
    m_btnSocieta->setEnabled(true);
    LoadAcceleratorsA(IDR_ACCELERATORI);
    // setDate emits dateChanged; the flag keeps OnDatachange from taking it for a choice of the
    // user.
    m_bAggiornando = true;
    m_dataCtrl->setDate(m_data);
    m_bAggiornando = false;
    OnEventInsertColumns();
    return true;
}

void CDlgMovimentoDistributore::OnEventInsertColumns() {
    // Rebuilds the list for the current causal. All the columns are inserted whatever the flags,
    // and the unneeded ones only hidden, because code addresses cells by fixed column number and
    // hidden cells still carry data, such as the status under the note. The rows go first, as
    // their cells vanish with the columns, so a caller must load them again afterwards.
    RimuoviElementiLista();
    m_List->DeleteAllColumns();
    using T = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(*m_List, eColOra, QStringLiteral("Ora"), 80, LVCFMT_CENTER,
                                          T::eTime, T::eEditTime);
    CDorvoListWindowSupport::InsertColumn(*m_List, eColCodiceCliente, QStringLiteral("Cod. cliente"), 50,
                                          LVCFMT_RIGHT, T::eInteger, T::eEditText, 0);
    CDorvoListWindowSupport::InsertColumn(*m_List, eColCliente, QStringLiteral("Cliente"), 150, LVCFMT_LEFT,
                                          T::eText, T::eEditCallback);
    // The client cell has no text editor: the list calls this function, which opens the company
    // picker. It is a plain function without the form, hence the two g_picker variables.
    m_List->GetHeaderCtrl()->GetColumnInfo(eColCliente)->m_editCallback =
        &CDlgMovimentoDistributore::EditClienteRagioneSocialeProc;
    CDorvoListWindowSupport::InsertColumn(*m_List, eColCarta, QStringLiteral("Carta"), 150, LVCFMT_LEFT,
                                          T::eText, T::eEditCombo);
    CDorvoListWindowSupport::InsertColumn(*m_List, eColBuono, QStringLiteral("Buono"), 150, LVCFMT_LEFT,
                                          T::eText, T::eEditCombo);
    CDorvoListWindowSupport::InsertColumn(*m_List, eColImporto, QStringLiteral("Importo"), 120, LVCFMT_RIGHT,
                                          T::eDecimal, T::eEditText, m_nPrecisioneTotali);
    m_List->GetHeaderCtrl()->GetColumnInfo(eColImporto)->m_keepEmpty = true;
    CDorvoListWindowSupport::InsertColumn(*m_List, eColNote, QStringLiteral("Note"), 200, LVCFMT_LEFT,
                                          T::eText, T::eEditText);
    for (int column : {eColCodiceCliente, eColCliente, eColNote, eColBuono, eColCarta})
        m_List->SetColumnVisible(column, FALSE);
    if (m_causale.Get_F_CLIENTE()) {
        m_List->SetColumnVisible(eColCodiceCliente, TRUE);
        m_List->SetColumnVisible(eColCliente, TRUE);
    }
    if (m_causale.Get_F_NOTE())
        m_List->SetColumnVisible(eColNote, TRUE);
    if (m_causale.Get_F_BUONO()) {
        m_List->SetColumnVisible(eColBuono, TRUE);
        m_labelFiltro->setText(QStringLiteral("Buoni carburante"));
    }
    // Tested after the voucher flag, so with both flags set the card label stays. CaricaFiltro and
    // OnFiltroLista give cards the same precedence.
    if (m_causale.Get_F_CARTA()) {
        m_List->SetColumnVisible(eColCarta, TRUE);
        m_labelFiltro->setText(QStringLiteral("Carte di credito"));
    }
    CaricaFiltro();
    m_btnPezziMoneta->setEnabled(m_causale.Get_F_PEZZI_MONETA() != 0);
    const bool filtro = m_causale.Get_F_BUONO() || m_causale.Get_F_CARTA();
    m_labelFiltro->setVisible(filtro);
    m_comboFiltro->setVisible(filtro);
    m_btnFiltro->setVisible(filtro);
    update();
}

void CDlgMovimentoDistributore::CaricaFiltro() {
    // Cleared before the early return, so a causal without cards or vouchers is left with an empty
    // combo and not with the entries of the previous one.
    m_comboFiltro->clear();
    const bool carte = m_causale.Get_F_CARTA() != 0;
    if (!carte && !m_causale.Get_F_BUONO())
        return;
    // Entry 0 must stay the "all" entry with id -1. The cell editors take their choices from this
    // combo: OnListBeginLabelEdit turns index 0 into a blank choice, and OnListEndLabelEdit
    // refuses typed text found at index 0.
    m_comboFiltro->addItem(carte ? QStringLiteral("*** Tutte ***") : QStringLiteral("*** Tutti ***"), qlonglong(-1));
    try {
        CSqlStatement q(GetDatabase(), carte ? QStringLiteral("SELECT ID, DESCRIZIONE FROM CARTA_CREDITO ORDER BY DESCRIZIONE")
                                             : QStringLiteral("SELECT ID, DESCRIZIONE FROM BUONO_CARBURANTE ORDER BY DESCRIZIONE"));
        q.Open();
        while (q.Next())
            m_comboFiltro->addItem(q.Value(1).toString(), q.Value(0).toLongLong());
    } catch (const CDBException& e) {
        ShowError(e);
    }
    m_comboFiltro->setCurrentIndex(0);
}

bool CDlgMovimentoDistributore::OnEventLoad() {
    RimuoviElementiLista();
    m_List->SetRedraw(false);
    try {
        // The day is a half-open range, so a movement dated at any time of the day is found: for 5
        // March, from 5 March 00:00 up to but not including 6 March 00:00. Both queries below take
        // these five values in this order, so their conditions must keep the same sequence.
        const QVariantList params = {qlonglong(m_lIdSocieta), qlonglong(m_lIdDeposito), qlonglong(m_lIdCausale),
                                     QDateTime(m_data, QTime(0, 0)), QDateTime(m_data.addDays(1), QTime(0, 0))};
        {
            // The ids of movements made by a document are gathered before the rows are read,
            // because the loop below needs them to grey those rows. The braces end this statement
            // before the recordset opens on the same connection.
            CSqlStatement q(GetDatabase(),
                            QStringLiteral("SELECT ID FROM MOVIMENTO_DISTRIBUTORE WHERE ID_SOCIETA = ? AND ID_DEPOSITO = ? "
                                           "AND ID_CAUSALE = ? AND DATA >= ? AND DATA < ? AND ID_DOCUMENTO IS NOT NULL"));
            q.Open(params);
            while (q.Next())
                m_daDocumento.insert(long(q.Value(0).toLongLong()));
        }
        CMovimentoDistributoreCompletoSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral(" ( ID_SOCIETA = ? ) AND  ( ID_DEPOSITO = ? ) AND  ( ID_CAUSALE = ? ) AND  "
                                        "( DATA >= ? ) AND ( DATA < ? ) ");
        rs.setFilterParams(params);
        rs.m_strSort = QStringLiteral("ORA, ID");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            // A movement stored without a valid time is shown at 00:00:00.
            const QTime ora = rs.m_ORA.GetStatus() == COleDateTime::valid
                                  ? QTime(rs.m_ORA.GetHour(), rs.m_ORA.GetMinute(), rs.m_ORA.GetSecond())
                                  : QTime(0, 0);
            const int row = m_List->InsertItem(m_List->GetItemCount(), ora.toString(QStringLiteral("HH:mm:ss")), 10);
            // The movement id travels under the time cell; OnAggiungi puts 0 there, which stands
            // for a row not yet stored. Saving, deleting and loading the breakdown all read it
            // from here.
            m_List->SetItemData(row, eColOra, DWORD(rs.m_ID));
            Decimal importo(0L);
            FuelDaily::LeggiNumero(rs.m_IMPORTO, &importo);
            m_List->SetItemText(row, eColImporto, importo.ToRoundedString(m_nPrecisioneTotali, 127, false));
            const bool cliente = !rs.IsFieldNull(&rs.m_CLIENTE_ID) && rs.m_CLIENTE_ID > 0;
            m_List->SetItemText(row, eColCodiceCliente, cliente ? QString::number(rs.m_CLIENTE_ID) : QStringLiteral("0"));
            m_List->SetItemText(row, eColCliente, rs.m_CLIENTE_RAGIONE_SOCIALE);
            m_List->SetItemImage(row, eColCliente, 9);
            m_List->SetItemText(row, eColBuono, rs.m_BUONO_DESCRIZIONE);
            // A null id becomes 0, the value for "no voucher" that the mandatory check in
            // CheckFields and the comparison in OnListEndLabelEdit expect. The card below follows
            // the same rule.
            m_List->SetItemData(row, eColBuono, rs.IsFieldNull(&rs.m_BUONO_ID) ? 0 : DWORD(rs.m_BUONO_ID));
            m_List->SetItemImage(row, eColBuono, 4);
            m_List->SetItemText(row, eColCarta, rs.m_CARTA_DESCRIZIONE);
            m_List->SetItemData(row, eColCarta, rs.IsFieldNull(&rs.m_CARTA_ID) ? 0 : DWORD(rs.m_CARTA_ID));
            m_List->SetItemImage(row, eColCarta, 3);
            m_List->SetItemText(row, eColNote, rs.m_DESCRIZIONE);
            SetRowStatus(row, eInvariato);
            // The time is kept as a QTime beside the text, so that an edit can be compared by
            // value: "8:30" typed over 08:30:00 is no change.
            Riga(row).ora = ora;
            if (m_daDocumento.contains(rs.m_ID))
                for (int c = 0; c <= eColNote; ++c)
                    m_List->SetItemBkColor(row, c, RGB(230, 230, 230));
        }
        rs.Close();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
    // Placed after the catch so that a failed read, too, turns drawing back on and brings the
    // totals in line with the rows read up to the error.
    m_List->SetRedraw(true);
    AggiornaTotali();
    // A reload keeps the order the user had chosen; only a list not yet sorted is put in order of
    // time.
    if (m_List->IsSorted())
        m_List->ReSort();
    else
        m_List->SetSortedColumn(eColOra, 1);
    return true;
}

void CDlgMovimentoDistributore::ImpostaTitolo() {
    setWindowTitle(QStringLiteral("Gestione <") + m_causale.Get_DESCRIZIONE() + QStringLiteral(">"));
}

bool CDlgMovimentoDistributore::OnEventPostLoad() {
    ImpostaTitolo();
    m_bAggiornando = true;
    m_selectors.SelectCompany(m_lIdSocieta);
    m_selectors.SelectDepot(m_lIdDeposito);
    m_bAggiornando = false;
    return true;
}

void CDlgMovimentoDistributore::AggiornaTotali() {
    // Counts only unchanged, new and modified rows. A deleted row stays in the list, struck out,
    // until the save but no longer counts: with 50.00, 30.00 and a deleted 20.00 the form shows 2
    // movements and 80.00.
    long numero = 0;
    Decimal totale(0L);
    for (int row = 0; row < m_List->GetItemCount(); ++row) {
        const int status = GetRowStatus(row);
        if (status != eInvariato && status != eNuovo && status != eModificato)
            continue;
        ++numero;
        totale += Importo(row);
    }
    m_editNumero->setText(QString::number(numero));
    m_editTotale->Set_Number(totale);
}

QString CDlgMovimentoDistributore::GetNumeroTesto() const {
    return m_editNumero->text();
}

QString CDlgMovimentoDistributore::GetTotaleTesto() const {
    return m_editTotale->Get_Number().ToRoundedString(m_nPrecisioneTotali, 127, false);
}

// --- Rows --------------------------------------------------------------------------------------

void CDlgMovimentoDistributore::OnAggiungi() {
    // The milliseconds are cut off because the cell shows whole seconds: the kept time would
    // otherwise differ from the same time read back from the cell, and OnListEndLabelEdit would
    // see a change where there is none.
    const QTime ora = CClock::Now().time();
    const QTime secondi(ora.hour(), ora.minute(), ora.second());
    const int row = m_List->InsertItem(m_List->GetItemCount(), secondi.toString(QStringLiteral("HH:mm:ss")), 10);
    m_List->SetItemData(row, eColOra, 0);
    m_List->SetItemText(row, eColImporto, Decimal(0L).ToRoundedString(m_nPrecisioneTotali, 127, false));
    m_List->SetItemText(row, eColCodiceCliente, QStringLiteral("0"));
    // The status and id 0 together make Salva insert the row. It stays new through later edits,
    // and deleting it before a save leaves nothing to write.
    SetRowStatus(row, eNuovo);
    Riga(row).ora = secondi;
    m_List->UnselectAllItems();
    m_List->EnsureVisible(row, false);
    m_List->SelectItem(row, true);
    if (m_causale.Get_F_CLIENTE())
        m_List->SetItemImage(row, eColCliente, 9);
    if (m_causale.Get_F_BUONO())
        m_List->SetItemImage(row, eColBuono, 4);
    if (m_causale.Get_F_CARTA())
        m_List->SetItemImage(row, eColCarta, 3);
    // Editing starts at the first cell the causal needs, in the order card, voucher, client code,
    // amount. A causal with voucher and client opens the voucher; one with none of the three goes
    // straight to the amount.
    const int column = m_causale.Get_F_CARTA()     ? eColCarta
                       : m_causale.Get_F_BUONO()   ? eColBuono
                       : m_causale.Get_F_CLIENTE() ? eColCodiceCliente
                                                   : eColImporto;
    ModificaCella(row, column);
    AggiornaTotali();
}

// A double click adds a row only when no row is selected.
void CDlgMovimentoDistributore::OnListDblClick(CDorvoListCtrl*, int, int) {
    if (m_List->GetSelectedCount() == 0)
        OnAggiungi();
}

void CDlgMovimentoDistributore::OnElimina() {
    if (m_List->GetSelectedCount() == 0) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSelezionare prima la riga da eliminare"), MB_ICONINFORMATION);
        return;
    }
    // Deletes nothing yet: the selected rows are struck out and marked, and the database changes
    // only at the save. Rows already marked are passed over, and a row made by a document is
    // refused with its own message while the loop goes on with the others.
    for (int row = 0; row < m_List->GetItemCount(); ++row) {
        if (!m_List->IsItemSelected(row) || GetRowStatus(row) == eEliminato)
            continue;
        if (RigaDaDocumento(row)) {
            AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nIl movimento delle %1 è stato generato da un documento: "
                                         "si elimina o si modifica dal documento.")
                              .arg(m_List->GetItemText(row, eColOra)),
                          MB_ICONINFORMATION);
            continue;
        }
        m_List->SetItemStrikeOut(row, true);
        SetRowStatus(row, eEliminato);
    }
    AggiornaTotali();
}

// Appends the stored pieces to the array without emptying it, so callers clear it first. A row not
// yet stored (id 0) succeeds and adds nothing; false means a database error, already shown to the
// user.
bool CDlgMovimentoDistributore::LoadDomArray(long id, CDomainArrayPezzoMoneta& array) {
    if (id <= 0)
        return true;
    try {
        CDomainMovimentoDistributore movimento(GetDatabase());
        movimento.Set_ID(id);
        movimento.Load_PEZZI_MONETA();
        for (int i = 0; i < movimento.Get_PEZZI_MONETA().GetSize(); ++i)
            array.Add(movimento.Get_PEZZI_MONETA().GetAt(i));
    } catch (const CDBException& e) {
        ShowError(e);
        return false;
    }
    return true;
}

void CDlgMovimentoDistributore::OnPezziMoneta() {
    const int row = m_List->GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSelezionare prima la riga su cui si devono specificare\ni pezzi "
                                     "delle monete/banconote dell'importo"),
                      MB_ICONINFORMATION);
        return;
    }
    SRiga& riga = Riga(row);
    // The stored breakdown is read once, the first time it is needed. If the read fails, monete
    // stays false, so the next attempt reads again and Movimento doesn't pass on a breakdown that
    // was never loaded.
    if (!riga.monete) {
        riga.pezzi.RemoveAll();
        riga.monete = LoadDomArray(long(m_List->GetItemData(row, eColOra)), riga.pezzi);
        if (!riga.monete)
            return;
    }
    CDlgPezziMoneta dialog(this, GetDatabase());
    dialog.SetEntry(riga.pezzi);
    if (dialog.DoModal() != IDOK)
        return;
    // Tested only after the dialog, so the breakdown of a document's movement can be looked at,
    // while confirming it is refused and changes neither pieces nor amount.
    if (RigaDaDocumento(row)) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nIl movimento delle %1 è stato generato da un documento: "
                                     "si elimina o si modifica dal documento.")
                          .arg(m_List->GetItemText(row, eColOra)),
                      MB_ICONINFORMATION);
        return;
    }
    // Only an unchanged row becomes modified: a new one must stay new, or Salva would try to
    // update a movement that doesn't exist.
    if (GetRowStatus(row) == eInvariato)
        SetRowStatus(row, eModificato);
    riga.pezzi.RemoveAll();
    riga.pezzi.Copy(dialog.GetEntry());
    // The amount is overwritten with the total of the pieces, which keeps the two equal for the
    // check in CheckFields.
    m_List->SetItemText(row, eColImporto, dialog.GetTotale().ToRoundedString(m_nPrecisioneTotali, 127, false));
    AggiornaTotali();
}

// --- In-cell editing ---------------------------------------------------------------------------

int CDlgMovimentoDistributore::EditClienteRagioneSocialeProc(CDorvoListCtrlEditData& data) {
    // Emptied first, so that a cancelled picker leaves id 0, which OnListEndLabelEdit takes as no
    // choice and leaves the cell alone.
    data.m_data = 0;
    data.m_text.clear();
    CDlgSelezioneAzienda dialog(g_pickerParent, g_pickerDatabase);
    if (dialog.DoModal() != IDOK || dialog.GetId() <= 0)
        return 0;
    data.m_data = DWORD(dialog.GetId());
    data.m_text = dialog.GetRagioneSociale();
    return 1;
}

int CDlgMovimentoDistributore::OnListBeginLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    const int row = info.item.iItem;
    // Returning 1 refuses the editor, 0 lets it open. Rows made by a document and rows marked as
    // deleted can't be edited.
    if (RigaDaDocumento(row) || GetRowStatus(row) == eEliminato)
        return 1;
    QWidget* editor = reinterpret_cast<QWidget*>(info.item.lParam);
    switch (info.item.iSubItem) {
    case eColCliente:
        g_pickerParent = this;
        g_pickerDatabase = GetDatabase();
        return 0;
    case eColCarta:
    case eColBuono:
        if (auto* combo = dynamic_cast<CExtComboBox*>(editor)) {
            // The cell's combo is filled afresh from the filter combo at each edit. Its first
            // entry, "all" in the filter, becomes a blank one with id -1, so that the user can
            // clear the cell.
            combo->ResetContent();
            for (int i = 0; i < m_comboFiltro->count(); ++i)
                combo->SetItemData(combo->AddString(i == 0 ? QString() : m_comboFiltro->itemText(i)),
                                   i == 0 ? DWORD(-1) : DWORD(m_comboFiltro->itemData(i).toLongLong()));
        }
        return 0;
    default:
        return 0;
    }
}

int CDlgMovimentoDistributore::OnListEndLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    // No text means the edit was abandoned. From here on each case checks the input and writes the
    // cell itself; a refused value returns before anything is marked, and every path returns 0 so
    // that the list doesn't write the raw text over the formatted one.
    if (!info.item.pszText)
        return 0;
    const int row = info.item.iItem;
    const QString& text = *info.item.pszText;
    const QString old = m_List->GetItemText(row, info.item.iSubItem);
    bool changed = false;
    switch (info.item.iSubItem) {
    case eColOra: {
        const QTime ora = LeggiOra(text);
        if (!ora.isValid()) {
            AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nL'ora indicata non è valida."), MB_ICONEXCLAMATION);
            ModificaCella(row, eColOra);
            return 0;
        }
        // Compared before the kept time is replaced; in the opposite order no change would ever be
        // seen.
        changed = ora != Riga(row).ora;
        Riga(row).ora = ora;
        m_List->SetItemText(row, eColOra, ora.toString(QStringLiteral("HH:mm:ss")));
        break;
    }
    case eColCodiceCliente: {
        bool ok = false;
        // Empty text counts as code 0, no client. "12a" fails the conversion and "-3" is negative,
        // so both are refused and the cell keeps its former code.
        const long codice = text.trimmed().isEmpty() ? 0 : text.trimmed().toLong(&ok);
        if (!text.trimmed().isEmpty() && (!ok || codice < 0)) {
            AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nIl codice cliente è un numero intero."), MB_ICONEXCLAMATION);
            return 0;
        }
        // The name is looked up only when the code changes. A code without a company leaves the
        // name empty, and CheckFields stops such a row if the causal makes the client mandatory.
        if (codice != old.toLong()) {
            QString nome;
            try {
                CSqlStatement q(GetDatabase(), QStringLiteral("SELECT RAGIONESOCIALE FROM AZIENDA WHERE ID = ?"));
                q.Open({qlonglong(codice)});
                if (q.Next())
                    nome = q.Value(0).toString();
            } catch (const CDBException& e) {
                AfxMessageBox(e.m_strError, MB_ICONINFORMATION);
                m_List->SetItemText(row, eColCliente, QString());
                return 0;
            }
            m_List->SetItemText(row, eColCliente, nome);
            changed = true;
        }
        m_List->SetItemText(row, eColCodiceCliente, QString::number(codice));
        break;
    }
    case eColCliente: {
        // A choice from the picker arrives as a pointer in lParam, valid only when the mask says
        // so. Without it, or with id 0 from a cancelled picker, code and name stay as they were.
        if (!(info.item.mask & LVIF_PARAM) || info.item.lParam == 0)
            return 0;
        auto* data = reinterpret_cast<CDorvoListCtrlEditData*>(info.item.lParam);
        if (data->m_data == 0)
            return 0;
        changed = QString::number(data->m_data) != m_List->GetItemText(row, eColCodiceCliente);
        m_List->SetItemText(row, eColCodiceCliente, QString::number(data->m_data));
        m_List->SetItemText(row, eColCliente, data->m_text);
        break;
    }
    case eColCarta:
    case eColBuono: {
        long id = -1;
        // The cast through int restores the sign: the blank entry's DWORD(-1) arrives as
        // 4294967295 and becomes -1 again. Without it that value would pass for a real id.
        if (info.item.mask & LVIF_PARAM)
            id = long(int(info.item.lParam));
        else if (!text.isEmpty()) {
            // Text without an id is matched against the filter combo. -1 means no such entry and 0
            // is the "all" entry, so both are refused.
            const int index = m_comboFiltro->findText(text);
            if (index <= 0) {
                AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nL'elemento indicato non esiste."), MB_ICONEXCLAMATION);
                return 0;
            }
            id = long(m_comboFiltro->itemData(index).toLongLong());
        }
        // "None" is always stored as 0, as the load does, so clearing a cell that was already
        // empty doesn't count as a change.
        if (id <= 0)
            id = 0;
        changed = DWORD(id) != m_List->GetItemData(row, info.item.iSubItem);
        m_List->SetItemData(row, info.item.iSubItem, DWORD(id));
        m_List->SetItemText(row, info.item.iSubItem, id > 0 ? text : QString());
        break;
    }
    case eColImporto: {
        Decimal nuovo(0L);
        if (!FuelDaily::LeggiNumero(text, &nuovo)) {
            AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nL'importo delle %1 non è un numero.")
                              .arg(m_List->GetItemText(row, eColOra)),
                          MB_ICONEXCLAMATION);
            ModificaCella(row, eColImporto);
            return 0;
        }
        changed = nuovo != Importo(row);
        // Noted apart from the status because a stored breakdown may not have been read yet:
        // CheckFields uses it to load the pieces and compare them with the new amount.
        if (changed)
            Riga(row).importoCambiato = true;
        m_List->SetItemText(row, eColImporto, nuovo.ToRoundedString(m_nPrecisioneTotali, 127, false));
        break;
    }
    case eColNote:
        changed = text != old;
        m_List->SetItemText(row, eColNote, text);
        break;
    default:
        return 0;
    }
    // New rows keep their status, so that the save still inserts them.
    if (changed && GetRowStatus(row) == eInvariato)
        SetRowStatus(row, eModificato);
    AggiornaTotali();
    // the cell was written here, in its stored form
    return 0;
}

void CDlgMovimentoDistributore::OnListItemChanged(CDorvoListCtrl*, const NMLISTVIEW& info) {
    if (info.iSubItem == eColImporto)
        AggiornaTotali();
}

// --- Checks and save ---------------------------------------------------------------------------

bool CDlgMovimentoDistributore::CheckDataSaved() {
    // Returns true when nothing waits to be saved; otherwise it selects the first pending row, so
    // that the user sees what the question is about. A row added and then deleted without a save
    // is not pending, as it never reached the database.
    m_List->UnselectAllItems();
    for (int row = 0; row < m_List->GetItemCount(); ++row) {
        const int status = GetRowStatus(row);
        const long id = long(m_List->GetItemData(row, eColOra));
        if (status == eInvariato || (status == eEliminato && id <= 0))
            continue;
        m_List->SelectItem(row, true);
        return false;
    }
    return true;
}

bool CDlgMovimentoDistributore::QueryForDataSaving() {
    // True means the caller may go on and drop the rows. Yes goes on only if the save succeeds; No
    // goes on without saving and leaves the rows as they are, so the caller must reload or close;
    // any other answer stops the change.
    if (CheckDataSaved())
        return true;
    switch (FuelDaily::ChiediSalvataggio()) {
    case IDYES:
        return OnEventOK();
    case IDNO:
        return true;
    default:
        return false;
    }
}

bool CDlgMovimentoDistributore::CheckFields() {
    const auto combo = [this](const char* text, QComboBox* box) {
        AfxMessageBox(QString::fromUtf8(text), MB_ICONEXCLAMATION);
        box->setFocus();
        box->showPopup();
        return false;
    };
    // Stops at the first problem, takes the user to it and returns false. Company and depot come
    // first, since every row is written under them; the depot is -1 after a change of company
    // until one is chosen.
    if (m_lIdSocieta <= 0)
        return combo("ATTENZIONE!!\nSelezionare la società", m_comboSocieta);
    if (m_lIdDeposito <= 0)
        return combo("ATTENZIONE!!\nSelezionare il deposito", m_comboDeposito);
    m_List->UnselectAllItems();
    for (int row = 0; row < m_List->GetItemCount(); ++row) {
        const int status = GetRowStatus(row);
        if (status == eEliminato)
            continue;
        const auto fail = [&](const QString& text, int column) {
            m_List->SelectItem(row, true);
            m_List->EnsureVisible(row, false);
            AfxMessageBox(text, MB_ICONEXCLAMATION);
            ModificaCella(row, column);
            return false;
        };
        if (m_causale.Get_F_BUONO() && m_causale.Get_F_BUONO_OBBLIGATORIO() && long(m_List->GetItemData(row, eColBuono)) < 1)
            return fail(QStringLiteral("ATTENZIONE!\n\nInserire il tipo di buono carburante.\n"), eColBuono);
        if (m_causale.Get_F_CARTA() && m_causale.Get_F_CARTA_OBBLIGATORIO() && long(m_List->GetItemData(row, eColCarta)) < 1)
            return fail(QStringLiteral("ATTENZIONE!\n\nInserire il tipo di carta di credito/bancomat.\n"), eColCarta);
        // The client is judged by the name and not by the code, so a code that found no company
        // counts as missing too.
        if (m_causale.Get_F_CLIENTE() && m_causale.Get_F_CLIENTE_OBBLIGATORIO() &&
            m_List->GetItemText(row, eColCliente).trimmed().isEmpty())
            return fail(QStringLiteral("ATTENZIONE!\n\nInserire il cliente.\n"), eColCodiceCliente);
        // The mandatory fields above are checked on unchanged rows as well, while the breakdown is
        // compared only for rows about to be written.
        if (status != eNuovo && status != eModificato)
            continue;
        // a breakdown written with the row, or stored and its amount changed, must give the amount
        SRiga& riga = Riga(row);
        // A stored movement whose amount was retyped without opening its breakdown has its pieces
        // read now. With stored pieces worth 50.00 and an amount changed to 60.00, the comparison
        // below then refuses the save. An empty breakdown sets no condition.
        if (!riga.monete && riga.importoCambiato && long(m_List->GetItemData(row, eColOra)) > 0) {
            riga.pezzi.RemoveAll();
            if (!LoadDomArray(long(m_List->GetItemData(row, eColOra)), riga.pezzi))
                return false;
            riga.monete = true;
        }
        if (riga.monete && riga.pezzi.GetSize() > 0) {
            Decimal totale(0L);
            for (int i = 0; i < riga.pezzi.GetSize(); ++i)
                totale += riga.pezzi.GetAt(i).Get_TOTALE_VALORE();
            // Both sides are rounded to the decimals of the totals, so digits beyond those on show
            // can't cause a refusal.
            if (RoundHalfAway(totale, m_nPrecisioneTotali) != RoundHalfAway(Importo(row), m_nPrecisioneTotali))
                return fail(QStringLiteral("ATTENZIONE!\n\nI pezzi moneta del movimento delle %1 danno %2, non "
                                           "l'importo %3.\nCorreggere l'importo o i pezzi moneta.")
                                .arg(m_List->GetItemText(row, eColOra),
                                     totale.ToRoundedString(m_nPrecisioneTotali, -1, true),
                                     Importo(row).ToRoundedString(m_nPrecisioneTotali, -1, true)),
                            eColImporto);
        }
    }
    return true;
}

// Builds the movement from the row's cells and the form's current company, depot, date and causal.
// Those members must therefore still hold the old values when a save is offered before changing
// one of them.
CDomainMovimentoDistributore CDlgMovimentoDistributore::Movimento(int row) const {
    CDomainMovimentoDistributore movimento(GetDatabase());
    movimento.Set_ID(long(m_List->GetItemData(row, eColOra)));
    const SRiga* riga = RigaSe(row);
    movimento.Set_DATA(m_data);
    movimento.Set_ORA(riga && riga->ora.isValid() ? riga->ora : LeggiOra(m_List->GetItemText(row, eColOra)));
    movimento.Set_DESCRIZIONE(m_List->GetItemText(row, eColNote));
    movimento.Set_IMPORTO(Importo(row));
    // Client, voucher and card are handed over only if the causal uses them, so a leftover value
    // in a hidden cell is not passed on.
    if (m_causale.Get_F_CLIENTE())
        movimento.Set_ID_CLIENTE(m_List->GetItemText(row, eColCodiceCliente).toLong());
    if (m_causale.Get_F_BUONO())
        movimento.Set_ID_BUONO_CARBURANTE(long(m_List->GetItemData(row, eColBuono)));
    if (m_causale.Get_F_CARTA())
        movimento.Set_ID_CARTA_CREDITO(long(m_List->GetItemData(row, eColCarta)));
    movimento.Set_ID_SOCIETA(m_lIdSocieta);
    movimento.Set_ID_DEPOSITO(m_lIdDeposito);
    movimento.Set_ID_CAUSALE(m_lIdCausale);
    // Set only when the breakdown was read or entered here; otherwise an empty one would be passed
    // for pieces that were simply never loaded.
    if (riga && riga->monete)
        movimento.Set_PEZZI_MONETA(riga->pezzi);
    return movimento;
}

bool CDlgMovimentoDistributore::Salva() {
    QString scomparsa;
    // All pending rows are written in one transaction: a false return or an exception on any row
    // gives up the whole save. The statuses are left alone here, since they may change only after
    // every row has gone through; OnEventOK does that.
    const bool ok = CAllOrNothingWrite::Run(GetDatabase(), [&]() -> bool {
        for (int row = 0; row < m_List->GetItemCount(); ++row) {
            const int status = GetRowStatus(row);
            const long id = long(m_List->GetItemData(row, eColOra));
            if (status == eInvariato || (status == eEliminato && id <= 0))
                continue;
            m_List->UnselectAllItems();
            m_List->SelectItem(row, false);
            CDomainMovimentoDistributore movimento = Movimento(row);
            // a new key is kept in the row at once: a save that fails keeps it for the next one
            const auto chiave = [&] {
                if (status == eNuovo)
                    m_List->SetItemData(row, eColOra, DWORD(movimento.Get_ID()));
            };
            bool scritto = false;
            try {
                scritto = status == eEliminato ? movimento.DB_Delete()
                          : status == eNuovo   ? movimento.DB_AddNew()
                                               : movimento.DB_Edit();
            } catch (const CDBException&) {
                chiave();
                throw;
            }
            chiave();
            // False means the movement was no longer there to change or delete. Its time is kept
            // for the message, which is shown after the transaction has ended so that no
            // transaction waits on the user.
            if (!scritto) {
                scomparsa = m_List->GetItemText(row, eColOra);
                return false;
            }
        }
        return true;
    });
    if (!ok && !scomparsa.isEmpty())
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nIl movimento delle %1 non è più presente nella base dati.\n"
                                     "Nessuna modifica è stata salvata.")
                          .arg(scomparsa),
                      MB_ICONEXCLAMATION);
    return ok;
}

bool CDlgMovimentoDistributore::OnEventOK() {
    if (!CheckFields())
        return false;
    try {
        if (!Salva())
            return false;
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
        return false;
    }
    // Goes from the last row to the first because DeleteItem moves the following rows up. Going
    // forward with rows 1 and 2 deleted, removing row 1 would bring the other to index 1 and the
    // loop would step over it.
    for (int row = m_List->GetItemCount() - 1; row >= 0; --row) {
        const int status = GetRowStatus(row);
        if (status == eNuovo || status == eModificato)
            SetRowStatus(row, eInvariato);
        else if (status == eEliminato) {
            // The extra data is erased first, while the cell still holds its key.
            m_righe.erase(m_List->GetItemData(row, eColImporto));
            m_List->DeleteItem(row);
        }
    }
    AggiornaTotali();
    return true;
}

bool CDlgMovimentoDistributore::OnEventCancel() {
    return QueryForDataSaving();
}

// --- Causal, company, depot, date --------------------------------------------------------------

QMenu* CDlgMovimentoDistributore::CreaMenuCausali(QWidget* parent) {
    // Offers only causals with F_AUTOMATICO at 0; the current one is ticked and can't be chosen.
    // If the query fails, the menu still has its closing entry. The caller releases the menu, as
    // OnCommand does with deleteLater.
    auto* menu = new QMenu(parent);
    try {
        CSqlStatement q(GetDatabase(), QStringLiteral("SELECT ID, DESCRIZIONE FROM CAUSALE_MOVIMENTO_DISTRIBUTORE "
                                                      "WHERE F_AUTOMATICO = 0 ORDER BY DESCRIZIONE"));
        q.Open();
        while (q.Next()) {
            QAction* action = menu->addAction(QStringLiteral("Gestione <") + q.Value(1).toString() + QStringLiteral(">"));
            action->setData(q.Value(0).toLongLong());
            if (q.Value(0).toLongLong() == m_lIdCausale) {
                action->setCheckable(true);
                action->setChecked(true);
                action->setEnabled(false);
            }
        }
    } catch (const CDBException& e) {
        ShowError(e);
    }
    menu->addSeparator();
    menu->addAction(QStringLiteral("Chiudi menù"))->setData(0);
    return menu;
}

void CDlgMovimentoDistributore::CambiaCausale(long id) {
    // The question comes first, while m_lIdCausale and the flags are still those the rows were
    // typed under. Columns are rebuilt before the rows are loaded, because rebuilding empties the
    // list.
    if (id <= 0 || id == m_lIdCausale || !QueryForDataSaving())
        return;
    SetTipoMovimento(id);
    ImpostaTitolo();
    OnEventInsertColumns();
    OnEventLoad();
}

bool CDlgMovimentoDistributore::CambiaSocieta(long id) {
    if (id == m_lIdSocieta)
        return true;
    // Asked before the members change, so that a Yes saves the rows under the company they were
    // typed for. False tells the caller that the old company stays.
    if (!QueryForDataSaving())
        return false;
    m_lIdSocieta = id;
    // The depot belonged to the former company. With -1 no depot is chosen, and CheckFields
    // refuses a save until there is one.
    m_lIdDeposito = -1;
    CaricaDepositi();
    OnEventLoad();
    return true;
}

bool CDlgMovimentoDistributore::CambiaDeposito(long id) {
    if (id == m_lIdDeposito)
        return true;
    // As for the company, a save agreed to here must still find the old depot in the member.
    if (!QueryForDataSaving())
        return false;
    m_lIdDeposito = id;
    OnEventLoad();
    return true;
}

void CDlgMovimentoDistributore::OnSelchangeSocieta() {
    if (m_bAggiornando)
        return;
    // The combo already shows the new choice, so a refusal has to put the old company back, under
    // the flag.
    if (!CambiaSocieta(m_selectors.Company())) {
        m_bAggiornando = true;
        m_selectors.SelectCompany(m_lIdSocieta);
        m_bAggiornando = false;
    }
}

void CDlgMovimentoDistributore::OnSelchangeDeposito() {
    if (m_bAggiornando)
        return;
    if (!CambiaDeposito(m_selectors.Depot())) {
        m_bAggiornando = true;
        m_selectors.SelectDepot(m_lIdDeposito);
        m_bAggiornando = false;
    }
}

void CDlgMovimentoDistributore::OnSocietaLista() {
    CDlgListaSocieta lista(this, GetDatabase());
    lista.SetOperation(eOperationSelect);
    if (lista.DoModal() == IDOK && lista.GetId() > 0)
        CambiaSocieta(lista.GetId());
    // Runs whatever the outcome: it picks up companies added or renamed in the list form and puts
    // the selection back on m_lIdSocieta, including when the change was cancelled or refused.
    CaricaSocieta();
}

void CDlgMovimentoDistributore::OnDepositoLista() {
    CDlgListaSedeSocieta lista(this, GetDatabase());
    lista.SetOperation(eOperationSelect);
    lista.SetSocieta(m_lIdSocieta);
    // Locked to the current company, so a depot of another one can't be picked under it.
    lista.LockSocieta(true);
    if (lista.DoModal() == IDOK && lista.GetId() > 0)
        CambiaDeposito(lista.GetId());
    CaricaDepositi();
}

void CDlgMovimentoDistributore::OnDatachange() {
    if (m_bAggiornando)
        return;
    const QDate scelta = m_dataCtrl->date();
    // The control already holds the new date while m_data keeps the old one until the question is
    // answered. A save made in between still writes the old day, and a refusal can restore it in
    // the control.
    if (scelta == m_data)
        return;
    if (!QueryForDataSaving()) {
        m_bAggiornando = true;
        m_dataCtrl->setDate(m_data);
        m_bAggiornando = false;
        return;
    }
    m_data = scelta;
    OnEventLoad();
}

void CDlgMovimentoDistributore::OnAggiorna() {
    if (QueryForDataSaving())
        OnEventLoad();
}

void CDlgMovimentoDistributore::OnFiltroLista() {
    // The current choice is remembered because CaricaFiltro below goes back to the first entry; an
    // element picked from the list form replaces it.
    m_lIdElementoFiltro = m_comboFiltro->currentIndex() < 0 ? -1 : long(m_comboFiltro->currentData().toLongLong());
    if (m_causale.Get_F_CARTA()) {
        CDlgListaCartaCredito lista(this, GetDatabase());
        lista.SetOperation(eOperationSelect);
        if (lista.DoModal() == IDOK && lista.GetId() > 0)
            m_lIdElementoFiltro = lista.GetId();
    } else if (m_causale.Get_F_BUONO()) {
        CDlgListaBuonoCarburante lista(this, GetDatabase());
        lista.SetOperation(eOperationSelect);
        if (lista.DoModal() == IDOK && lista.GetId() > 0)
            m_lIdElementoFiltro = lista.GetId();
    }
    CaricaFiltro();
    // An element deleted meanwhile in the list form is not found (-1), and the combo falls back on
    // the first entry.
    const int index = m_comboFiltro->findData(qlonglong(m_lIdElementoFiltro));
    m_comboFiltro->setCurrentIndex(index < 0 ? 0 : index);
}
