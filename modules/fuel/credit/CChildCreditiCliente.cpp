/*
 * Lists one customer's station movements for the chosen company, depot, movement type and days.
 * The owner sets the customer id first; OnEventPreLoad then prepares columns and combos, and
 * OnEventLoad empties the list and runs the query from the member ids and the two date pickers.
 * The combo handlers copy the new choice into those members before they load again, while the
 * dates are read straight from their controls. m_bAggiornando makes the handlers do nothing while
 * code fills the combos.
 */
#include "fuel/credit/CChildCreditiCliente.h"
#include "dblib/DecimalRounding.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "data/core/CConfigReader.h"
#include "dblib/Decimal.h"
#include "framework/application/CIconTable.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/messages/DbErrorBox.h"
#include "fuel/CCausaleMovimentoDistributoreSet.h"
#include "fuel/CMovimentoDistributoreCompletoSet.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CExceptionReport.h"
#include "platform/COleDateTime.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWaitCursor.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CChildCreditiCliente, CDorvoChildDialog)

namespace {

QPushButton* pulsanteCrediti(QWidget* parent, int id, const QString& text, unsigned icon) {
    auto* b = new QPushButton(CIconTable::GetIcon(icon), text, parent);
    CDialogItem::SetID(b, id);
    b->setIconSize(QSize(16, 16));
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Members are initialised in the order of their declaration, not of this list: the combos must
// stay declared before m_selectors, which takes them in its constructor.
CChildCreditiCliente::CChildCreditiCliente(QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(IDD, parent, database), m_comboSocieta(new QComboBox(this)),
      m_comboDeposito(new QComboBox(this)), m_comboTipo(new QComboBox(this)), m_dal(new QDateEdit(this)),
      m_al(new QDateEdit(this)),
      m_List(new CDorvoListEditableCtrl(true, false, true, false, true, false, true, this)),
      m_selectors(m_comboSocieta, m_comboDeposito, CFuelSiteSelectors::eStreetOrder),
      m_lIdSocieta(CFuelSiteSelectors::UserCompany()), m_lIdDeposito(CFuelSiteSelectors::UserSite()) {
    SetOperation(eOperationModify);
    CDialogItem::SetID(m_List, IDC_CREDITI_LISTA);
    CDialogItem::SetID(m_comboSocieta, IDC_CREDITI_SOCIETA);
    CDialogItem::SetID(m_comboDeposito, IDC_CREDITI_DEPOSITO);
    CDialogItem::SetID(m_comboTipo, IDC_CREDITI_TIPO);
    CDialogItem::SetID(m_dal, IDC_CREDITI_DAL);
    CDialogItem::SetID(m_al, IDC_CREDITI_AL);
    // While the combo is disabled the user cannot choose in it, so the company stays the one
    // UserCompany() gave to m_lIdSocieta.
    m_comboSocieta->setEnabled(false);
    // Both pickers start on the same day, read once from the clock, so the two cannot differ when
    // midnight passes in between. Their dates are set before the signals are connected below;
    // otherwise each setDate() could start a query before the list has its columns.
    const QDate oggi = CClock::Now().date();
    for (QDateEdit* picker : {m_dal, m_al}) {
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        picker->setDate(oggi);
    }
    m_btnInserisci = pulsanteCrediti(this, IDC_CREDITI_INSERISCI, QStringLiteral("Inserisci"), 11366);
    m_btnModifica = pulsanteCrediti(this, IDC_CREDITI_MODIFICA, QStringLiteral("Modifica"), 11364);
    m_btnMostra = pulsanteCrediti(this, IDC_CREDITI_MOSTRA, QStringLiteral("Mostra"), 11377);
    m_btnElimina = pulsanteCrediti(this, IDC_CREDITI_ELIMINA, QStringLiteral("Elimina"), 11360);
    m_btnAggiorna = pulsanteCrediti(this, IDC_CREDITI_AGGIORNA, QStringLiteral("Aggiorna"), 11355);
    m_btnStampa = pulsanteCrediti(this, IDC_CREDITI_STAMPA, QStringLiteral("Stampa"), 11372);
    // nothing to insert, change, show or delete from here: the buttons say so
    for (QPushButton* b : {m_btnInserisci, m_btnModifica, m_btnMostra, m_btnElimina})
        b->setEnabled(false);

    auto* layout = new QHBoxLayout(this);
    auto* sinistra = new QVBoxLayout;
    auto* filtri = new QGridLayout;
    filtri->addWidget(new QLabel(QStringLiteral("Società"), this), 0, 0);
    filtri->addWidget(m_comboSocieta, 0, 1);
    filtri->addWidget(new QLabel(QStringLiteral("Deposito"), this), 0, 2);
    filtri->addWidget(m_comboDeposito, 0, 3);
    filtri->addWidget(new QLabel(QStringLiteral("Tipo"), this), 1, 0);
    filtri->addWidget(m_comboTipo, 1, 1);
    auto* date = new QHBoxLayout;
    date->addWidget(new QLabel(QStringLiteral("Dalla data"), this));
    date->addWidget(m_dal);
    date->addWidget(new QLabel(QStringLiteral("Alla data"), this));
    date->addWidget(m_al);
    filtri->addLayout(date, 1, 2, 1, 2);
    filtri->setColumnStretch(1, 1);
    filtri->setColumnStretch(3, 1);
    sinistra->addLayout(filtri);
    sinistra->addWidget(m_List, 1);
    layout->addLayout(sinistra, 1);
    auto* pulsanti = new QVBoxLayout;
    for (QPushButton* b : {m_btnInserisci, m_btnModifica, m_btnMostra, m_btnElimina, m_btnAggiorna, m_btnStampa})
        pulsanti->addWidget(b);
    pulsanti->addStretch(1);
    layout->addLayout(pulsanti);

    auto guarded = [this](auto f) { return CExceptionReport::Guarded(this, f); };
    // QComboBox::activated comes from the user's choice alone, even when the same entry is picked
    // again; filling a combo or setting its index from code does not send it.
    connect(m_comboSocieta, &QComboBox::activated, this, guarded([this] { OnSelchangeSocieta(); }));
    connect(m_comboDeposito, &QComboBox::activated, this, guarded([this] { OnSelchangeDeposito(); }));
    connect(m_comboTipo, &QComboBox::activated, this, guarded([this] { OnSelchangeTipo(); }));
    // Unlike activated, dateChanged also comes when code sets a date, so any code that moves a
    // picker starts a load unless m_bAggiornando is set.
    connect(m_dal, &QDateEdit::dateChanged, this, guarded([this] { OnDateChanged(); }));
    connect(m_al, &QDateEdit::dateChanged, this, guarded([this] { OnDateChanged(); }));
    connect(m_btnAggiorna, &QPushButton::clicked, this, guarded([this] { OnEventLoad(); }));
    connect(m_btnStampa, &QPushButton::clicked, this, guarded([this] { m_List->Print(1); }));
}

CChildCreditiCliente::~CChildCreditiCliente() = default;

// The value must point to a long: it is read through the pointer at once and the pointer is not
// kept. Null and other names are ignored. The list is not loaded again here, so a new customer
// shows after the next OnEventLoad.
void CChildCreditiCliente::SetVirtualProperty(const QString& name, void* value) {
    if (value && name == QLatin1String("idAzienda"))
        SetIdAzienda(*static_cast<long*>(value));
}

// Hands out the address of the member itself, not a copy: writing through it changes the customer,
// and it is valid only as long as this dialog lives. Any other name gives null.
void* CChildCreditiCliente::GetVirtualProperty(const QString& name) {
    return name == QLatin1String("idAzienda") ? &m_lIdCliente : nullptr;
}

// Fills the type combo with the causals flagged for a customer, by description, and keeps each
// causal's id as item data, from which OnSelchangeTipo reads it. A database error goes up to the
// caller, with the combo already cleared.
void CChildCreditiCliente::CaricaTipi() {
    m_comboTipo->clear();
    CCausaleMovimentoDistributoreSet rs(GetDatabase());
    rs.m_strFilter = QStringLiteral("F_CLIENTE = 1");
    rs.m_strSort = QStringLiteral("DESCRIZIONE");
    rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    for (; !rs.IsEOF(); rs.MoveNext())
        m_comboTipo->addItem(rs.m_DESCRIZIONE, qlonglong(rs.m_ID));
    rs.Close();
}

bool CChildCreditiCliente::OnEventPreLoad() {
    m_nPrecisioneTotali = CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("precisione/totali"));
    // Columns are added just once, so a second call does not double them. The amount column
    // therefore keeps the decimals of the first call, while m_nPrecisioneTotali is read anew each
    // time.
    if (m_List->GetColumnCount() == 0) {
        using T = CDorvoListColumnInfo;
        CDorvoListWindowSupport::InsertColumn(*m_List, eColDataOra, QStringLiteral("Data/Ora"), 150,
                                              LVCFMT_CENTER, T::eText);
        CDorvoListWindowSupport::InsertColumn(*m_List, eColDescrizione, QStringLiteral("Descrizione/Note"),
                                              200, LVCFMT_LEFT, T::eText);
        CDorvoListWindowSupport::InsertColumn(*m_List, eColImporto, QStringLiteral("Importo"), 120,
                                              LVCFMT_RIGHT, T::eDecimal, T::eEditNone, m_nPrecisioneTotali);
    }
    // The former value is put back at the end instead of a plain false, so a caller that had
    // already set the flag keeps its protection.
    const bool was = m_bAggiornando;
    m_bAggiornando = true;
    try {
        m_selectors.FillCompanies(GetDatabase());
        m_selectors.SelectCompany(m_lIdSocieta);
        m_selectors.FillDepots(GetDatabase(), m_lIdSocieta);
        m_selectors.SelectDepot(m_lIdDeposito);
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
    }
    // A separate try block: when the companies or depots cannot be read, the error is shown and
    // the types are still loaded.
    try {
        CaricaTipi();
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
    }
    // A combo that gets its first item selects it by itself. With m_lTipo at -1 findData() finds
    // nothing and returns -1, which clears that selection, so the combo shows no type until the
    // user picks one.
    m_comboTipo->setCurrentIndex(m_comboTipo->findData(qlonglong(m_lTipo)));
    m_bAggiornando = was;
    return true;
}

// Returns true even after a database error: the message is shown and the rows read up to then stay
// in the list.
bool CChildCreditiCliente::OnEventLoad() {
    CWaitCursor attesa;
    m_List->DeleteAllItems();
    const QDate dal = m_dal->date(), al = m_al->date();
    try {
        CMovimentoDistributoreCompletoSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral(" ( ID_SOCIETA = ? ) AND ( ID_DEPOSITO = ? ) AND ( ID_CAUSALE = ? ) AND "
                                        "( CLIENTE_ID = ? ) AND ( DATA >= ? ) AND ( DATA < ? ) ");
        // The values follow the order of the question marks in the filter. The end is the midnight
        // after the last day, and excluded: from 1 to 31 March asks for DATA from 1 March 00:00 up
        // to, but without, 1 April 00:00, so times within the 31st are included.
        rs.setFilterParams({qlonglong(m_lIdSocieta), qlonglong(m_lIdDeposito), qlonglong(m_lTipo),
                            qlonglong(m_lIdCliente), QDateTime(dal, QTime(0, 0)),
                            QDateTime(al.addDays(1), QTime(0, 0))});
        rs.m_strSort = QStringLiteral("DATA, ORA, ID");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            // Day and time are stored in two columns: only the date part of DATA and the time part
            // of ORA are shown.
            const QDateTime data = rs.m_DATA.ToQDateTime();
            const QDateTime ora = rs.m_ORA.ToQDateTime();
            const int row = m_List->InsertItem(m_List->GetItemCount(),
                                               data.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') +
                                                   ora.toString(QStringLiteral("HH:mm:ss")));
            m_List->SetItemData(row, eColDataOra, DWORD(rs.m_ID));
            m_List->SetItemText(row, eColDescrizione, rs.m_DESCRIZIONE);
            const QString testo = rs.m_IMPORTO.trimmed();
            // A blank amount counts as 0. The stored text is parsed with the invariant locale,
            // whatever the user's settings, and then rounded half away from zero: with two
            // decimals 12.345 becomes 12.35.
            const Decimal importo(testo.isEmpty() ? QStringLiteral("0") : testo, LOCALE_INVARIANT);
            m_List->SetItemText(row, eColImporto, RoundHalfAway(importo, m_nPrecisioneTotali).ToStoredString());
        }
        rs.Close();
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
    }
    return true;
}

void CChildCreditiCliente::OnSelchangeSocieta() {
    if (m_bAggiornando)
        return;
    const long scelta = m_selectors.Company();
    // Picking the same company again must not drop the chosen depot or run the query anew.
    if (scelta == m_lIdSocieta)
        return;
    m_lIdSocieta = scelta;
    // A depot belongs to its company, so the old id cannot be kept under the new one.
    m_lIdDeposito = -1;
    try {
        m_selectors.FillDepots(GetDatabase(), m_lIdSocieta);
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
    }
    OnEventLoad();
}

void CChildCreditiCliente::OnSelchangeDeposito() {
    if (m_bAggiornando)
        return;
    const long scelta = m_selectors.Depot();
    if (scelta == m_lIdDeposito)
        return;
    m_lIdDeposito = scelta;
    OnEventLoad();
}

// There is no comparison with the old type here, so picking the same one again reloads the list.
// An empty selection gives -1, the same value m_lTipo starts with.
void CChildCreditiCliente::OnSelchangeTipo() {
    if (m_bAggiornando)
        return;
    m_lTipo = m_comboTipo->currentIndex() < 0 ? -1 : long(m_comboTipo->currentData().toLongLong());
    OnEventLoad();
}

void CChildCreditiCliente::OnDateChanged() {
    if (!m_bAggiornando)
        OnEventLoad();
}
