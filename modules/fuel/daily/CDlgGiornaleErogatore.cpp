/*
 * Edits one dispenser journal: company, depot, date and rows of dispensers with readings and
 * price. A new journal gets its rows in OnEventPostLoad, from the depot's dispensers with the
 * day's planned prices laid over them; an existing one is read in OnEventLoad, which locks both
 * combos. m_lIdSocieta, m_lIdDeposito and m_dataOra say what the rows belong to and can lag behind
 * the controls until a handler or LeggiMaschera copies them. Registra saves from these members.
 * m_bDigitato marks typed cells not yet saved, and m_bAggiornando silences the handlers while code
 * sets the controls.
 */
#include "fuel/daily/CDlgGiornaleErogatore.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "data/core/CConfigReader.h"
#include "dblib/CAllOrNothingWrite.h"
#include "dblib/CProcedureId.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/messages/DbErrorBox.h"
#include "data/fuel/CDomainGiornaleErogatori.h"
#include "fuel/CErogatoreCompletoSet.h"
#include "fuel/CGiornaleErogatoriSet.h"
#include "fuel/CPrezzoCarburanteErogatoreSet.h"
#include "fuel/CVoceGiornaleErogatoriCompSet.h"
#include "fuel/daily/FuelDaily.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/TIMESTAMP_STRUCT.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgGiornaleErogatore, CDorvoFormDialog)

namespace {

// Item data of a price cell: the price was typed by hand.
constexpr DWORD kPrezzoDigitato = 1;

// The cell text of a number: its stored form without the trailing zeros beyond `decimals` (a
// reading of 10000.000 is "10000" beside the typed "10500"); no digit of the value is dropped.
QString TestoCella(const Decimal& value, int decimals) {
    QString text = value.ToStoredString();
    const qsizetype point = text.indexOf(u'.');
    // Zeros are cut only behind a decimal point, so a whole "100" is never shortened. With two
    // decimals "1.8500" becomes "1.85", while "1.8537" stays as it is, since its last digit is not
    // a zero.
    if (point >= 0) {
        while (text.size() - point - 1 > decimals && text.endsWith(u'0'))
            text.chop(1);
        // With `decimals` at 0 all the zeros can go, as from "10000.000", and the bare point left
        // at the end goes too.
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text;
}

// A stored text that cannot be read as a number shows as "0", so the numeric cells filled through
// here are not left blank.
QString TestoNumero(const QString& stored, int decimals) {
    Decimal value(0L);
    return FuelDaily::LeggiNumero(stored, &value) ? TestoCella(value, decimals) : QStringLiteral("0");
}

} // namespace

// The moment is taken from the clock at construction and reaches the picker later, through
// DoDataExchange. Both precisions are read from the database here, because OnEventPreLoad and the
// cell texts need them.
CDlgGiornaleErogatore::CDlgGiornaleErogatore(QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(IDD, parent, database), m_comboSocieta(new QComboBox(this)),
      m_comboDeposito(new QComboBox(this)), m_dataOraCtrl(new QDateTimeEdit(this)),
      m_List(new CDorvoListEditableCtrl(false, false, false, true, true, true, true, this)),
      m_selectors(m_comboSocieta, m_comboDeposito, CFuelSiteSelectors::eProvinceOrder),
      m_lIdSocieta(CFuelSiteSelectors::UserCompany()), m_lIdDeposito(CFuelSiteSelectors::UserSite()),
      m_dataOra(CClock::Now()),
      m_nDecimaliPrezzo(FuelDaily::DecimaliPrezzoCarburante(database)),
      m_nPrecisioneIva(CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/iva"))) {
    setWindowTitle(QStringLiteral("giornale erogatore"));
    CDialogItem::SetID(m_comboSocieta, IDC_GIOERO_SOCIETA);
    CDialogItem::SetID(m_comboDeposito, IDC_GIOERO_DEPOSITO);
    CDialogItem::SetID(m_dataOraCtrl, IDC_GIOERO_DATA);
    CDialogItem::SetID(m_List, IDC_GIOERO_LISTA);
    m_List->SetOwner(this);
    // Disabled only until OnEventPreLoad enables it; OnEventLoad disables it again when an
    // existing journal is opened.
    m_comboSocieta->setEnabled(false);
    CFuelSiteSelectors::PaintMandatory(m_comboSocieta);
    CFuelSiteSelectors::PaintMandatory(m_comboDeposito);

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Società"), m_comboSocieta);
    form->addRow(QStringLiteral("Deposito"), m_comboDeposito);
    form->addRow(QStringLiteral("Data"), m_dataOraCtrl);
    layout->addLayout(form);
    layout->addWidget(m_List, 1);
    ButtonRows::AddOkCancel(this, layout);
    resize(900, 480);

    connect(m_comboSocieta, &QComboBox::activated, this, [this] { OnSelchangeSocieta(); });
    connect(m_comboDeposito, &QComboBox::activated, this, [this] { OnSelchangeDeposito(); });
    // dateTimeChanged is also sent when code sets the picker, while activated of the two combos
    // comes from the user alone. That is why DoDataExchange raises m_bAggiornando around
    // setDateTime().
    connect(m_dataOraCtrl, &QDateTimeEdit::dateTimeChanged, this, [this] { OnDatetimechange(); });
}

CDlgGiornaleErogatore::~CDlgGiornaleErogatore() = default;

void CDlgGiornaleErogatore::ShowError(const CDBException& e) {
    DbErrorBox::ShowText(this, e);
}

void CDlgGiornaleErogatore::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    if (pDX->m_bSaveAndValidate) {
        m_lIdSocieta = m_selectors.Company();
        m_lIdDeposito = m_selectors.Depot();
        m_dataOra = m_dataOraCtrl->dateTime();
    } else {
        // The former value of the flag is restored, not simply false: an exchange that runs inside
        // another guarded step must not switch the handlers back on too early.
        const bool was = m_bAggiornando;
        m_bAggiornando = true;
        m_selectors.SelectCompany(m_lIdSocieta);
        m_selectors.SelectDepot(m_lIdDeposito);
        m_dataOraCtrl->setDateTime(m_dataOra);
        m_bAggiornando = was;
    }
}

// Runs before the journal is read: a failure to read the companies is shown, and the columns are
// still built, because the load steps that follow write into them.
bool CDlgGiornaleErogatore::OnEventPreLoad() {
    m_comboSocieta->setEnabled(true);
    try {
        m_selectors.FillCompanies(GetDatabase());
    } catch (const CDBException& e) {
        ShowError(e);
    }
    using T = CDorvoListColumnInfo;
    const bool view = GetOperation() == eOperationView;
    CDorvoListWindowSupport::InsertColumn(*m_List, eColErogatore, QStringLiteral("Erog."), 80, LVCFMT_LEFT,
                                          T::eText);
    CDorvoListWindowSupport::InsertColumn(*m_List, eColDescrizione, QStringLiteral("Desc. Erog."), 150,
                                          LVCFMT_LEFT, T::eText);
    CDorvoListWindowSupport::InsertColumn(*m_List, eColLetturaPrecedente, QStringLiteral("Lett. precedente"),
                                          85, LVCFMT_RIGHT, T::eDecimal, T::eEditText,
                                          Decimal::kStoredDecimals);
    CDorvoListWindowSupport::InsertColumn(*m_List, eColLetturaCorrente, QStringLiteral("Lett. corrente"), 85,
                                          LVCFMT_RIGHT, T::eDecimal, T::eEditText, Decimal::kStoredDecimals);
    CDorvoListWindowSupport::InsertColumn(*m_List, eColCarburante, QStringLiteral("Carburante"), 80,
                                          LVCFMT_LEFT, T::eText);
    CDorvoListWindowSupport::InsertColumn(*m_List, eColPrezzo, QStringLiteral("Prezzo"), 80, LVCFMT_RIGHT,
                                          T::eDecimal, T::eEditText, m_nDecimaliPrezzo);
    CDorvoListWindowSupport::InsertColumn(*m_List, eColIva, QStringLiteral("IVA"), 40, LVCFMT_LEFT, T::eText);
    CDorvoListWindowSupport::InsertColumn(*m_List, eColAliquota, QStringLiteral("IVA%"), 40, LVCFMT_RIGHT,
                                          T::eDecimal);
    CDorvoListWindowSupport::InsertColumn(*m_List, eColCisterna, QStringLiteral("Cisterna"), 80, LVCFMT_LEFT,
                                          T::eText);
    if (view)
        m_List->SetEdit(false);
    m_dataOraCtrl->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    return true;
}

bool CDlgGiornaleErogatore::OnEventLoad() {
    const bool was = m_bAggiornando;
    m_bAggiornando = true;
    // A new journal needs just the depots of the company here. Its rows are left to
    // OnEventPostLoad.
    if (GetOperation() == eOperationInsert || GetOperation() == eOperationNew) {
        try {
            m_selectors.FillDepots(GetDatabase(), m_lIdSocieta);
        } catch (const CDBException& e) {
            ShowError(e);
        }
        // Each way out of this method has to put the flag back; a return that forgets it would
        // leave the combos and the date without effect.
        m_bAggiornando = was;
        return true;
    }
    m_List->DeleteAllItems();
    m_comboSocieta->setEnabled(false);
    m_comboDeposito->setEnabled(false);
    try {
        CGiornaleErogatoriSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.setFilterParams({qlonglong(m_lId)});
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!rs.IsEOF()) {
            m_lIdSocieta = rs.m_ID_SOCIETA;
            m_lIdDeposito = rs.m_ID_DEPOSITO;
            // The journal keeps day and time in two columns, joined here: 5 March from DATA and
            // 14:30 from ORA give 5 March 14:30.
            m_dataOra = QDateTime(ToQDateTime(rs.m_DATA).date(), ToQDateTime(rs.m_ORA).time());
        } else {
            // Deleted meanwhile from another workstation: the form never opens.
            m_bAggiornando = was;
            return false;
        }
        rs.Close();
        CVoceGiornaleErogatoriCompSet voci(GetDatabase());
        voci.m_strFilter = QStringLiteral("ID_GIORNALE_EROGATORI = ?");
        voci.setFilterParams({qlonglong(m_lId)});
        voci.m_strSort = QStringLiteral("ID");
        voci.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !voci.IsEOF(); voci.MoveNext()) {
            const int row = m_List->InsertItem(m_List->GetItemCount(), voci.m_EROG_ID, 0);
            m_List->SetItemText(row, eColDescrizione, voci.m_EROG_DESCRIZIONE);
            m_List->SetItemText(row, eColLetturaPrecedente, TestoNumero(voci.m_LETTURA_INIZIALE, 0));
            m_List->SetItemText(row, eColLetturaCorrente, TestoNumero(voci.m_LETTURA_CORRENTE, 0));
            m_List->SetItemText(row, eColCarburante, voci.m_CARB_ID);
            m_List->SetItemImage(row, eColCarburante, 1);
            m_List->SetItemText(row, eColPrezzo, TestoNumero(voci.m_CARB_PREZZO, m_nDecimaliPrezzo));
            // A recorded price is marked as typed by hand, so ApplicaPrezziPianificati would leave
            // it alone.
            m_List->SetItemData(row, eColPrezzo, kPrezzoDigitato);
            m_List->SetItemText(row, eColIva, voci.m_CARB_ID_IVA);
            m_List->SetItemText(row, eColAliquota, TestoNumero(voci.m_CARB_ALIQUOTA_IVA, m_nPrecisioneIva));
            m_List->SetItemText(row, eColCisterna, voci.m_CIST_ID);
            m_List->SetItemImage(row, eColCisterna, 2);
        }
        voci.Close();
        // The depots are filled after the header has been read, since m_lIdSocieta now holds the
        // journal's company and no longer the user's. DoDataExchange then selects the depot from
        // m_lIdDeposito.
        m_selectors.FillDepots(GetDatabase(), m_lIdSocieta);
    } catch (const CDBException& e) {
        // A database error is shown and the load still returns true, with whatever had been read;
        // a missing journal is the one case that returns false.
        ShowError(e);
    }
    m_bAggiornando = was;
    return true;
}

// An existing journal already has its rows from OnEventLoad; calling CaricaErogatori for it would
// replace the recorded readings with the dispensers' present ones.
bool CDlgGiornaleErogatore::OnEventPostLoad() {
    if (GetOperation() == eOperationInsert || GetOperation() == eOperationNew)
        CaricaErogatori();
    return true;
}

// Rebuilds the rows from the dispensers of the current company and depot. Typed cells are thrown
// away and m_bDigitato is cleared without asking, so a handler that replaces the rows has to go
// through ConfermaCambio first.
void CDlgGiornaleErogatore::CaricaErogatori() {
    m_List->DeleteAllItems();
    m_bDigitato = false;
    // Without a valid depot in the member, the one the combo shows is taken.
    if (m_lIdDeposito < 1)
        m_lIdDeposito = m_selectors.Depot();
    try {
        CErogatoreCompletoSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("SOC_ID = ? AND DEP_ID = ?");
        rs.setFilterParams({qlonglong(m_lIdSocieta), qlonglong(m_lIdDeposito)});
        rs.m_strSort = QStringLiteral("EROG_ID");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const int row = m_List->InsertItem(m_List->GetItemCount(), rs.m_EROG_ID, 0);
            m_List->SetItemText(row, eColDescrizione, rs.m_EROG_DESCRIZIONE);
            // The dispenser's current reading becomes the previous one of the new journal. The new
            // current reading starts at 0, which ControllaCampi lets pass as not yet entered.
            m_List->SetItemText(row, eColLetturaPrecedente, TestoNumero(rs.m_EROG_LETTURA_CORRENTE, 0));
            m_List->SetItemText(row, eColLetturaCorrente, QStringLiteral("0"));
            m_List->SetItemText(row, eColCarburante, rs.m_CARB_ID);
            m_List->SetItemImage(row, eColCarburante, 1);
            // the fuel's price, kept to go back to when a plan of another day does not apply
            m_List->SetItemText(row, eColPrezzo,
                                TestoNumero(rs.m_CARB_PREZZO_PZ_EURO_IVATO, m_nDecimaliPrezzo));
            m_List->SetItemText(row, eColIva, rs.m_CARB_ID_IVA);
            m_List->SetItemText(row, eColAliquota, TestoNumero(rs.m_CARB_ALIQUOTA_IVA, m_nPrecisioneIva));
            m_List->SetItemText(row, eColCisterna, rs.m_CIST_ID);
            m_List->SetItemImage(row, eColCisterna, 2);
        }
        rs.Close();
    } catch (const CDBException& e) {
        ShowError(e);
        return;
    }
    // Entry i holds the fuel's price of row i, copied before any plan is laid over it.
    // ApplicaPrezziPianificati pairs the two by position, so the list has to be rebuilt whenever
    // the rows are.
    m_prezziArticolo.clear();
    for (int row = 0; row < m_List->GetItemCount(); ++row)
        m_prezziArticolo << m_List->GetItemText(row, eColPrezzo);
    ApplicaPrezziPianificati();
}

// Can be called again for each new day because it first goes back to the fuel's price. With a fuel
// price of 1.85 and a plan of 1.80 for 5 March, the row shows 1.80 on that day and 1.85 again on 6
// March if that day has no plan; a price typed by hand stays on both days.
void CDlgGiornaleErogatore::ApplicaPrezziPianificati() {
    // first the fuel's price on every row not typed by hand, then the day's plans over it
    for (int row = 0; row < m_List->GetItemCount() && row < m_prezziArticolo.size(); ++row)
        if (m_List->GetItemData(row, eColPrezzo) != kPrezzoDigitato)
            m_List->SetItemText(row, eColPrezzo, m_prezziArticolo.at(row));
    try {
        const QDate day = m_dataOra.date();
        CPrezzoCarburanteErogatoreSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("( ID_SOCIETA = ? ) AND ( ID_DEPOSITO = ? ) AND ( DATA >= ? ) AND ( DATA < ? )");
        // The day runs from its midnight up to the next one, excluded, so a plan stored with a
        // time of day is found as well.
        rs.setFilterParams({qlonglong(m_lIdSocieta), qlonglong(m_lIdDeposito), QDateTime(day, QTime(0, 0)),
                            QDateTime(day.addDays(1), QTime(0, 0))});
        rs.m_strSort = QStringLiteral("ID_EROGATORE");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            Decimal prezzo(0L);
            // A plan whose price is blank or unreadable is passed over: the fuel's price stays in
            // the cell instead of a 0.
            if (!FuelDaily::LeggiNumero(rs.m_PREZZO, &prezzo) || rs.m_PREZZO.trimmed().isEmpty())
                continue;
            for (int row = 0; row < m_List->GetItemCount(); ++row)
                if (m_List->GetItemText(row, eColErogatore) == rs.m_ID_EROGATORE &&
                    m_List->GetItemData(row, eColPrezzo) != kPrezzoDigitato)
                    m_List->SetItemText(row, eColPrezzo, TestoCella(prezzo, m_nDecimaliPrezzo));
        }
        rs.Close();
    } catch (const CDBException& e) {
        ShowError(e);
    }
}

// OnListEndLabelEdit sets the flag when a cell really changes; CaricaErogatori and a successful
// Registra clear it. A change of the date alone does not count as typed data.
bool CDlgGiornaleErogatore::HaDatiDigitati() const {
    return m_bDigitato;
}

// True means the caller may replace the rows. After a yes this holds only if the save succeeds: a
// failed check or write returns false, and the caller goes back to the old choice with the typed
// cells still there. After a no the cells are lost in the following CaricaErogatori.
bool CDlgGiornaleErogatore::ConfermaCambio() {
    if (!HaDatiDigitati())
        return true;
    switch (FuelDaily::ChiediSalvataggio()) {
    case IDYES:
        // the readings belong to the company and depot they were typed for: the members still
        // hold those, the combos already show the new choice
        return Registra(true);
    case IDNO:
        return true;
    default:
        return false;
    }
}

void CDlgGiornaleErogatore::OnSelchangeSocieta() {
    if (m_bAggiornando)
        return;
    const long scelta = m_selectors.Company();
    if (scelta == m_lIdSocieta)
        return;
    // The combo already shows the new company; when the change is refused it is set back to the
    // one the rows belong to.
    if (!ConfermaCambio()) {
        const bool was = m_bAggiornando;
        m_bAggiornando = true;
        m_selectors.SelectCompany(m_lIdSocieta);
        m_bAggiornando = was;
        return;
    }
    m_lIdSocieta = scelta;
    try {
        m_selectors.FillDepots(GetDatabase(), m_lIdSocieta);
    } catch (const CDBException& e) {
        ShowError(e);
    }
    // The user's own depot is proposed only under the user's own company. For another company, or
    // when that depot cannot be selected, the first of the list is taken.
    const long sede = m_lIdSocieta == CFuelSiteSelectors::UserCompany() ? CFuelSiteSelectors::UserSite() : -1;
    if (!m_selectors.SelectDepot(sede))
        m_selectors.SelectFirstDepot();
    m_lIdDeposito = m_selectors.Depot();
    // The rows to come are a different journal: an id left by a save in ConfermaCambio must not
    // stay with them.
    m_lId = -1;
    CaricaErogatori();
}

void CDlgGiornaleErogatore::OnSelchangeDeposito() {
    if (m_bAggiornando)
        return;
    const long scelta = m_selectors.Depot();
    if (scelta == m_lIdDeposito)
        return;
    // The check comes before m_lIdDeposito changes, because Registra saves under the depot held in
    // the member.
    if (!ConfermaCambio()) {
        const bool was = m_bAggiornando;
        m_bAggiornando = true;
        m_selectors.SelectDepot(m_lIdDeposito);
        m_bAggiornando = was;
        return;
    }
    m_lIdDeposito = scelta;
    m_dataOra = m_dataOraCtrl->dateTime();
    m_lId = -1;
    CaricaErogatori();
}

void CDlgGiornaleErogatore::OnDatetimechange() {
    if (m_bAggiornando)
        return;
    // The old day must be taken before the member is overwritten. Changing just the time keeps the
    // same plans, so no query is made, and an existing journal keeps its recorded prices whatever
    // the date.
    const QDate prima = m_dataOra.date();
    m_dataOra = m_dataOraCtrl->dateTime();
    if (m_dataOra.date() != prima && (GetOperation() == eOperationInsert || GetOperation() == eOperationNew))
        ApplicaPrezziPianificati();
}

// 0 lets the edit start and 1 refuses it: the two readings and the price can be typed, the other
// columns come from the dispenser's data.
int CDlgGiornaleErogatore::OnListBeginLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    const int column = info.item.iSubItem;
    return column == eColLetturaPrecedente || column == eColLetturaCorrente || column == eColPrezzo ? 0 : 1;
}

// Checks and stores one typed cell. A null text means the edit was cancelled. A refused value
// leaves the old text in place; an accepted one is written here with SetItemText, and the result
// is 0 in either case.
int CDlgGiornaleErogatore::OnListEndLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    if (!info.item.pszText)
        return 0;
    const int row = info.item.iItem;
    const int column = info.item.iSubItem;
    const QString erogatore = m_List->GetItemText(row, eColErogatore);
    const QString cosa = column == eColPrezzo ? QStringLiteral("Il prezzo") : QStringLiteral("La lettura");
    Decimal value(0L);
    if (!FuelDaily::LeggiNumero(*info.item.pszText, &value)) {
        AfxMessageBox(QStringLiteral("%1 dell'erogatore %2 non è un numero.").arg(cosa, erogatore), MB_ICONEXCLAMATION);
        return 0;
    }
    if (value < Decimal(0L)) {
        AfxMessageBox(column == eColPrezzo
                          ? QStringLiteral("Il prezzo dell'erogatore %1 non può essere negativo.").arg(erogatore)
                          : QStringLiteral("La lettura dell'erogatore %1 non può essere negativa.").arg(erogatore),
                      MB_ICONEXCLAMATION);
        return 0;
    }
    // The comparison uses the tidied text, so typing 10000.000 over a reading of 10000 is no
    // change and raises no question later. A price that does change is also marked by hand, which
    // shields it from the planned prices.
    const QString testo = TestoCella(value, column == eColPrezzo ? m_nDecimaliPrezzo : 0);
    if (testo != m_List->GetItemText(row, column)) {
        m_bDigitato = true;
        if (column == eColPrezzo)
            m_List->SetItemData(row, eColPrezzo, kPrezzoDigitato);
    }
    // the cell keeps the number as stored, whole
    m_List->SetItemText(row, column, testo);
    return 0;
}

// Looks at the members, not the combos, and stops at the first problem, with the focus or the
// selection moved to it.
bool CDlgGiornaleErogatore::ControllaCampi() {
    if (m_lIdSocieta < 1) {
        AfxMessageBox(QStringLiteral("Selezionare la società cui il giornale erogatori appartiene"), MB_ICONEXCLAMATION);
        m_comboSocieta->setFocus();
        return false;
    }
    if (m_lIdDeposito < 1) {
        AfxMessageBox(QStringLiteral("Selezionare il deposito in cui il giornale erogatori è posto"), MB_ICONEXCLAMATION);
        m_comboDeposito->setFocus();
        return false;
    }
    for (int row = 0; row < m_List->GetItemCount(); ++row) {
        Decimal precedente(0L), corrente(0L);
        FuelDaily::LeggiNumero(m_List->GetItemText(row, eColLetturaPrecedente), &precedente);
        FuelDaily::LeggiNumero(m_List->GetItemText(row, eColLetturaCorrente), &corrente);
        // A current reading of 0 means not entered and passes. With a previous reading of 10000, a
        // current one of 9500 is refused, while 10000 is accepted as no fuel delivered.
        if (corrente != Decimal(0L) && corrente < precedente) {
            AfxMessageBox(QStringLiteral("La lettura corrente dell'erogatore %1 è inferiore alla precedente.")
                              .arg(m_List->GetItemText(row, eColErogatore)),
                          MB_ICONEXCLAMATION);
            m_List->UnselectAllItems();
            m_List->SelectItem(row, true);
            m_List->EnsureVisible(row, false);
            return false;
        }
    }
    return true;
}

QList<CDomainGiornaleErogatori::SLettura> CDlgGiornaleErogatore::Letture() const {
    QList<CDomainGiornaleErogatori::SLettura> letture;
    for (int row = 0; row < m_List->GetItemCount(); ++row) {
        const auto testo = [&](int column) { return m_List->GetItemText(row, column); };
        // The values fill SLettura by position, and all are texts, so a swapped pair would still
        // compile. The order is not that of the columns: fuel and tank come before the readings,
        // and the VAT rate before the VAT code.
        letture.append({testo(eColErogatore), testo(eColCarburante), testo(eColCisterna),
                        testo(eColLetturaPrecedente), testo(eColLetturaCorrente), testo(eColPrezzo),
                        testo(eColAliquota), testo(eColIva)});
    }
    return letture;
}

// Called on OK, when the screen is what has to be saved. ConfermaCambio must not call it, because
// the combos then show the new choice and the rows would be saved under the wrong site.
void CDlgGiornaleErogatore::LeggiMaschera() {
    m_lIdSocieta = m_selectors.Company();
    m_lIdDeposito = m_selectors.Depot();
    m_dataOra = m_dataOraCtrl->dateTime();
}

// Saves the members and all rows, as a new journal or over the one with id m_lId. On a failed
// check, a journal no longer there or a database error it returns false and leaves m_bDigitato
// set, so the cells still count as unsaved.
bool CDlgGiornaleErogatore::Registra(bool nuovo) {
    if (!ControllaCampi())
        return false;
    CDomainGiornaleErogatori giornale(GetDatabase());
    giornale.Set_ID(m_lId);
    giornale.Set_ID_SOCIETA(m_lIdSocieta);
    giornale.Set_ID_DEPOSITO(m_lIdDeposito);
    giornale.Set_DATA_ORA(m_dataOra);
    giornale.Set_LETTURE(Letture());
    try {
        if (!(nuovo ? giornale.DB_AddNew() : giornale.DB_Edit())) {
            AfxMessageBox(QStringLiteral("L'elemento non è più presente nella base dati"),
                          MB_ICONINFORMATION);
            return false;
        }
    } catch (const CDBException& e) {
        ShowError(e);
        return false;
    }
    // Taken back after the write, so that a journal just added is known by its own id from here
    // on.
    m_lId = giornale.Get_ID();
    m_bDigitato = false;
    return true;
}

bool CDlgGiornaleErogatore::OnEventNew() {
    LeggiMaschera();
    return Registra(true);
}

bool CDlgGiornaleErogatore::OnEventUpdate() {
    LeggiMaschera();
    return Registra(false);
}

// True lets the form close. The question asked here concerns the list's cells alone.
bool CDlgGiornaleErogatore::OnEventCancel() {
    // the fields' own changes were asked about already
    if (!m_bDigitato || GetOperation() == eOperationView || HasUnsavedChanges())
        return true;
    return CUnsavedChanges::ConfirmDiscard(this);
}
