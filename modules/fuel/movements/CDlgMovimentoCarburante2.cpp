/*
 * Edits one fuel movement: its company, depot, causale and date, and one quantity for each tank.
 * OnEventPreLoad sets up the controls for the operation, OnEventLoad fills the combos, the
 * movement and the rows, and DoDataExchange shows the header values. Choices in the combos go into
 * m_movimento at once, but typed quantities live only in the list cells until Registra collects
 * them, checks them and stores the movement. m_codici holds the tank and fuel codes of the rows by
 * position, and m_bAggiornando keeps the selection handlers quiet while code fills the controls.
 */
#include "fuel/movements/CDlgMovimentoCarburante2.h"
#include "dblib/DecimalRounding.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "data/core/CConfigReader.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/CDorvoWindowSupport.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/messages/DbErrorBox.h"
#include "fuel/CCausaleMovimentoCarburanteSet.h"
#include "data/fuel/CDomainMovimentoCarburante.h"
#include "fuel/daily/FuelDaily.h"
#include "fuel/tables/CDlgListaCausaleMovimentoCarburante.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/COleDateTime.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgMovimentoCarburante2, CDorvoFormDialog)

namespace {

// Unlike the plain AfxMessageBox calls below, this lets the caller set the caption; the result is
// the ID of the button pressed.
int BoxMovimento(QWidget* parent, const QString& text, UINT type, const QString& caption) {
    MessageBoxRequest request;
    request.text = text;
    request.caption = caption;
    request.type = type;
    request.parent = parent;
    return CMessageBoxService::Show(request);
}

} // namespace

CDlgMovimentoCarburante2::CDlgMovimentoCarburante2(QWidget* parent, CDatabase* database,
                                                   CDomainMovimentoCarburante& movimento)
    : CDorvoFormDialog(IDD, parent, database), m_movimento(movimento), m_comboSocieta(new QComboBox(this)),
      m_comboDeposito(new QComboBox(this)), m_comboCausale(new QComboBox(this)),
      m_btnCausale(new QPushButton(QStringLiteral("..."), this)), m_numeroCtrl(new QLineEdit(this)),
      m_dataCtrl(new QDateTimeEdit(this)),
      m_List(new CDorvoListEditableCtrl(true, false, false, true, true, true, true, this)),
      m_totaleCtrl(new QLineEdit(this)),
      m_selectors(m_comboSocieta, m_comboDeposito, CFuelSiteSelectors::eProvinceOrder), m_data(CClock::Now()),
      m_nPrecisioneQuantita(CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/quantita"))) {
    setWindowTitle(QStringLiteral("movimento carburante"));
    CDialogItem::SetID(m_comboSocieta, IDC_MOVCARB_SOCIETA);
    CDialogItem::SetID(m_comboDeposito, IDC_MOVCARB_DEPOSITO);
    CDialogItem::SetID(m_comboCausale, IDC_MOVCARB_CAUSALE);
    CDialogItem::SetID(m_btnCausale, IDC_MOVCARB_CAUSALE_LISTA);
    CDialogItem::SetID(m_numeroCtrl, IDC_MOVCARB_NUMERO);
    CDialogItem::SetID(m_dataCtrl, IDC_MOVCARB_DATA);
    CDialogItem::SetID(m_List, IDC_MOVCARB_LISTA);
    CDialogItem::SetID(m_totaleCtrl, IDC_MOVCARB_TOTALE);
    m_List->SetOwner(this);
    // never typed: they look read-only
    CDorvoWindowSupport::SetEditReadOnly(m_numeroCtrl, true, false);
    CDorvoWindowSupport::SetEditReadOnly(m_totaleCtrl, true, false);
    m_totaleCtrl->setAlignment(Qt::AlignRight);
    // These start disabled and are opened by OnEventPreLoad only when a movement is being
    // inserted.
    m_comboSocieta->setEnabled(false);
    m_comboCausale->setEnabled(false);
    m_btnCausale->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Società"), m_comboSocieta);
    form->addRow(QStringLiteral("Deposito"), m_comboDeposito);
    auto* causale = new QHBoxLayout;
    causale->addWidget(m_comboCausale, 1);
    causale->addWidget(m_btnCausale);
    form->addRow(QStringLiteral("Causale"), causale);
    form->addRow(QStringLiteral("Numero"), m_numeroCtrl);
    form->addRow(QStringLiteral("Data"), m_dataCtrl);
    layout->addLayout(form);
    layout->addWidget(m_List, 1);
    auto* totale = new QFormLayout;
    totale->addRow(QStringLiteral("Totale Litri"), m_totaleCtrl);
    layout->addLayout(totale);
    ButtonRows::AddOkCancel(this, layout);
    resize(560, 480);

    // activated comes only from a choice made by the user, not from setCurrentIndex, so filling
    // the combos does not set off these handlers.
    connect(m_comboSocieta, &QComboBox::activated, this, [this] { OnSelchangeSocieta(); });
    connect(m_comboDeposito, &QComboBox::activated, this, [this] { OnSelchangeDeposito(); });
    connect(m_comboCausale, &QComboBox::activated, this, [this] { OnSelchangeCausale(); });
    connect(m_btnCausale, &QPushButton::clicked, this, [this] { OnCausaleLista(); });
}

CDlgMovimentoCarburante2::~CDlgMovimentoCarburante2() = default;

void CDlgMovimentoCarburante2::SetIdSocieta(long id) {
    m_movimento.Set_ID_SOCIETA(id);
}

// Has to be set before OnEventLoad when a stored movement is opened, since DB_Load runs on the
// movement as it stands then.
void CDlgMovimentoCarburante2::SetId(long id) {
    m_movimento.Set_ID(id);
}

// A CDBException from SetCausale is not caught here, unlike in the handlers below, so it reaches
// the caller.
void CDlgMovimentoCarburante2::SetIdCausale(long id) {
    m_movimento.SetCausale(id);
}

void CDlgMovimentoCarburante2::SetMovimentoCarburante(const CDomainMovimentoCarburante& movimento) {
    m_movimento = movimento;
}

long CDlgMovimentoCarburante2::GetId() const {
    return m_movimento.Get_ID();
}

// Empties only the rows on screen; the movement's own detail stays until Registra replaces it.
// Saving after this finds no rows and asks whether to go on.
void CDlgMovimentoCarburante2::DeleteCarrello() {
    m_List->DeleteAllItems();
    AggiornaTotale();
}

bool CDlgMovimentoCarburante2::IsCarrelloEmpty() const {
    return m_List->GetItemCount() == 0;
}

// This is the text as last formatted by AggiornaTotale, meant for display and not for calculation.
QString CDlgMovimentoCarburante2::GetTotaleLitri() const {
    return m_totaleCtrl->text();
}

void CDlgMovimentoCarburante2::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    if (pDX->m_bSaveAndValidate) {
        // Only the date is taken over here. Registra builds the movement's date and time from
        // m_data, so the exchange must have run in this direction before it, or the old moment is
        // stored.
        m_data = m_dataCtrl->dateTime();
        return;
    }
    // The former value is kept and put back, so that a call made while another method already
    // holds the flag does not release it too early.
    const bool was = m_bAggiornando;
    m_bAggiornando = true;
    // The selections find something only once OnEventLoad has filled the combos, because each fill
    // ends with nothing chosen.
    m_selectors.SelectCompany(m_movimento.Get_ID_SOCIETA());
    m_selectors.SelectDepot(m_movimento.Get_ID_DEPOSITO());
    SelezionaCausale();
    m_numeroCtrl->setText(m_strNumero);
    m_dataCtrl->setDateTime(m_data);
    m_bAggiornando = was;
}

bool CDlgMovimentoCarburante2::OnEventPreLoad() {
    m_dataCtrl->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    const int operation = GetOperation();
    // Both operations count as a new movement. Only then can company and causale be chosen; for a
    // stored one they are fixed.
    const bool insert = operation == eOperationInsert || operation == eOperationNew;
    m_comboSocieta->setEnabled(insert);
    m_comboCausale->setEnabled(insert);
    m_btnCausale->setEnabled(insert);
    m_comboDeposito->setEnabled(operation != eOperationModify);
    if (operation == eOperationView) {
        m_List->SetEdit(false);
        m_List->SetAddable(false);
        m_List->SetDeletable(false);
    } else {
        // The mandatory colour marks fields to be filled in, so a movement that is only viewed
        // does not get it.
        for (QWidget* control : {static_cast<QWidget*>(m_comboCausale), static_cast<QWidget*>(m_dataCtrl),
                                 static_cast<QWidget*>(m_comboDeposito), static_cast<QWidget*>(m_comboSocieta)})
            CFuelSiteSelectors::PaintMandatory(control);
    }
    using T = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(*m_List, eColCisterna, QStringLiteral("Cisterna"), 150, LVCFMT_LEFT,
                                          T::eText);
    CDorvoListWindowSupport::InsertColumn(*m_List, eColCarburante, QStringLiteral("Carburante"), 150,
                                          LVCFMT_LEFT, T::eText);
    // The quantity is the only column given an edit type; its decimals follow the configured
    // precision, the same one used for the total and for storing.
    CDorvoListWindowSupport::InsertColumn(*m_List, eColQuantita, QStringLiteral("Quantità"), 80, LVCFMT_RIGHT,
                                          T::eDecimal, T::eEditText, m_nPrecisioneQuantita);
    AggiornaTotale();
    return true;
}

void CDlgMovimentoCarburante2::CaricaCausali() {
    m_comboCausale->clear();
    CCausaleMovimentoCarburanteSet rs(GetDatabase());
    const int operation = GetOperation();
    // A new movement is offered only the causali with F_NUOVO = 1. The other operations list them
    // all, so that a stored movement still finds its causale when that is no longer offered for
    // new ones.
    if (operation == eOperationInsert || operation == eOperationNew)
        rs.m_strFilter = QStringLiteral(" ( F_NUOVO = 1 ) ");
    rs.m_strSort = QStringLiteral("DESCRIZIONE");
    rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    for (; !rs.IsEOF(); rs.MoveNext())
        m_comboCausale->addItem(rs.m_DESCRIZIONE, qlonglong(rs.m_ID));
    rs.Close();
    m_comboCausale->setCurrentIndex(-1);
}

void CDlgMovimentoCarburante2::SelezionaCausale() {
    // Unlike the company and depot selectors, a causale missing from the combo leaves the current
    // choice as it is. After CaricaCausali that means nothing is chosen.
    const int index = m_comboCausale->findData(qlonglong(m_movimento.Get_CAUSALE().Get_ID()));
    if (index >= 0)
        m_comboCausale->setCurrentIndex(index);
}

bool CDlgMovimentoCarburante2::OnEventLoad() {
    const bool was = m_bAggiornando;
    // Held through the whole load, so that the combos can be filled and emptied without a handler
    // changing the movement. Each return below puts the former value back first.
    m_bAggiornando = true;
    const int operation = GetOperation();
    const bool insert = operation == eOperationInsert || operation == eOperationNew;
    try {
        m_selectors.FillCompanies(GetDatabase());
        m_selectors.FillDepots(GetDatabase(), m_movimento.Get_ID_SOCIETA());
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e, QStringLiteral("ERRORE"));
    }
    // Kept apart from the companies and depots, so that an error there does not also leave the
    // causali empty.
    try {
        CaricaCausali();
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e, QStringLiteral("ERRORE"));
    }
    if (!insert) {
        bool loaded = false;
        try {
            loaded = m_movimento.DB_Load();
        } catch (const CDBException& e) {
            DbErrorBox::ShowText(this, e);
        }
        // A record not found and a database error end alike: the load reports false, and the list
        // is not filled.
        if (!loaded) {
            m_bAggiornando = was;
            return false;
        }
        // The number shown is the ID padded with zeros to six digits: 42 becomes 000042, while
        // 1234567 stays whole.
        m_strNumero = QStringLiteral("%1").arg(m_movimento.Get_ID(), 6, 10, QLatin1Char('0'));
        // Loading may have brought another company than the one the depots were first read for, so
        // they are read again.
        try {
            m_selectors.FillDepots(GetDatabase(), m_movimento.Get_ID_SOCIETA());
        } catch (const CDBException& e) {
            DbErrorBox::ShowText(this, e);
        }
    }
    COleDateTime dataOra;
    // Read after DB_Load, so a stored movement shows its own moment in place of the current time
    // set by the constructor.
    m_data = m_movimento.Get_DATA_E_ORA(dataOra).ToQDateTime();
    // A causale set by the opener beforehand wins; the configured default is used only when the ID
    // is below 1.
    if (insert && m_movimento.Get_CAUSALE().Get_ID() < 1) {
        const long causale = CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("default/movimentocarburante/causale"));
        try {
            m_movimento.SetCausale(causale);
        } catch (const CDBException& e) {
            DbErrorBox::ShowText(this, e);
        }
    }
    // A new movement gets its rows from the tanks; a stored one shows the detail it holds after
    // DB_Load.
    if (insert)
        m_movimento.Load_CISTERNE();
    RiempiLista();
    m_bAggiornando = was;
    return true;
}

// Rebuilds the rows from the movement's detail. Quantities typed but not yet saved are lost, since
// they exist only in the cells.
void CDlgMovimentoCarburante2::RiempiLista() {
    m_List->DeleteAllItems();
    const CDomainDettaglioMovimentoCarburante& dettaglio = m_movimento.Get_DETTAGLIO();
    for (int i = 0; i < dettaglio.GetSize(); ++i) {
        const CDomainVoceMovimentoCarburante* voce = dettaglio.GetAt(i);
        const int row = m_List->InsertItem(m_List->GetItemCount(),
                                           voce->Get_ID_CISTERNA() + QStringLiteral(" - ") + voce->Get_DESCRIZIONE_CISTERNA(), 2);
        m_List->SetItemText(row, eColCarburante,
                            voce->Get_ID_CARBURANTE() + QStringLiteral(" - ") + voce->Get_DESCRIZIONE_CARBURANTE());
        m_List->SetItemImage(row, eColCarburante, 1);
        m_List->SetItemText(row, eColQuantita, voce->Get_QUANTITA().ToStoredString());
    }
    // Entry n must describe the same tank as row n, because the row text joins code and
    // description and Registra takes the bare codes from here. Code that adds, removes or reorders
    // rows has to keep both in step.
    m_codici.clear();
    for (int i = 0; i < dettaglio.GetSize(); ++i)
        m_codici.append({dettaglio.GetAt(i)->Get_ID_CISTERNA(), dettaglio.GetAt(i)->Get_ID_CARBURANTE()});
    AggiornaTotale();
}

// Sums the cell texts and not the movement's detail, so the total follows edits not yet saved. A
// cell that cannot be read as a number is left out: 100, 20 and an unreadable one give 120.
void CDlgMovimentoCarburante2::AggiornaTotale() {
    Decimal totale(0L);
    for (int row = 0; row < m_List->GetItemCount(); ++row) {
        Decimal value(0L);
        if (FuelDaily::LeggiNumero(m_List->GetItemText(row, eColQuantita), &value))
            totale = totale + value;
    }
    m_totaleCtrl->setText(totale.ToRoundedString(m_nPrecisioneQuantita, LOCALE_SYSTEM_DEFAULT, true));
}

void CDlgMovimentoCarburante2::RicaricaCisterne() {
    // The old lines go first, so that the tanks just loaded do not join those of the previous
    // choice.
    m_movimento.Fwd_DETTAGLIO_RemoveAll();
    m_movimento.Load_CISTERNE();
    RiempiLista();
}

void CDlgMovimentoCarburante2::OnSelchangeSocieta() {
    if (m_bAggiornando)
        return;
    m_movimento.Set_ID_SOCIETA(m_selectors.Company());
    try {
        m_selectors.FillDepots(GetDatabase(), m_movimento.Get_ID_SOCIETA());
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
    }
    // The fill leaves no depot chosen, and -1 brings the movement in line with that, so the
    // previous company's depot does not stay in it.
    m_movimento.Set_ID_DEPOSITO(-1);
}

void CDlgMovimentoCarburante2::OnSelchangeDeposito() {
    if (m_bAggiornando)
        return;
    // The depot has to be in the movement before the tanks are loaded again. Quantities typed for
    // the old depot are dropped with its rows.
    m_movimento.Set_ID_DEPOSITO(m_selectors.Depot());
    RicaricaCisterne();
}

void CDlgMovimentoCarburante2::OnSelchangeCausale() {
    if (m_bAggiornando || m_comboCausale->currentIndex() < 0)
        return;
    try {
        m_movimento.SetCausale(long(m_comboCausale->currentData().toLongLong()));
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
    }
    // Runs even when SetCausale failed: the error is shown, and the rows are rebuilt for whatever
    // causale the movement then holds.
    RicaricaCisterne();
}

void CDlgMovimentoCarburante2::OnCausaleLista() {
    CDlgListaCausaleMovimentoCarburante lista(this, GetDatabase());
    lista.SetOperation(eOperationSelect);
    // Cancelling, or confirming without a valid ID, changes nothing, so the typed quantities
    // survive.
    if (lista.DoModal() != IDOK || lista.GetId() < 1)
        return;
    try {
        m_movimento.SetCausale(lista.GetId());
        const bool was = m_bAggiornando;
        m_bAggiornando = true;
        // The combo is read again before the selection, so that a causale added since the last
        // fill can be found in it.
        CaricaCausali();
        SelezionaCausale();
        m_bAggiornando = was;
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
    }
    RicaricaCisterne();
}

int CDlgMovimentoCarburante2::OnListBeginLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    // As in the Win32 list-view notification, 0 lets the edit start and 1 refuses it.
    return info.item.iSubItem == eColQuantita && GetOperation() != eOperationView ? 0 : 1;
}

int CDlgMovimentoCarburante2::OnListEndLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    // No text means that the edit was cancelled, so the cell keeps its value.
    if (!info.item.pszText)
        return 0;
    const int row = info.item.iItem;
    Decimal value(0L);
    if (!FuelDaily::LeggiNumero(*info.item.pszText, &value)) {
        AfxMessageBox(QStringLiteral("La quantità della cisterna %1 non è un numero.")
                          .arg(row < m_codici.size() ? m_codici.at(row).first : QString()),
                      MB_ICONEXCLAMATION);
        // The cell is not written, so the last accepted quantity and the total stay as they were.
        return 0;
    }
    // The handler writes the cell itself, rounded to the configured decimals: with a precision of
    // 2, a typed 10.126 becomes 10.13. The total is computed after this, because it reads the
    // cells.
    m_List->SetItemText(row, eColQuantita, RoundHalfAway(value, m_nPrecisioneQuantita).ToStoredString());
    AggiornaTotale();
    return 0;
}

// Gathers the controls into the movement and stores it as new or as a change. False means that
// nothing was confirmed as stored: a bad quantity, an empty detail declined, no valid company or
// depot, or a database error.
bool CDlgMovimentoCarburante2::Registra(bool nuovo) {
    // the form into the movement
    COleDateTime dataOra(m_data);
    // The same moment goes into both date and time, which the movement takes separately.
    m_movimento.Set_DATA(dataOra);
    m_movimento.Set_ORA(dataOra);
    // Set before the loop, since each line copies company and depot from the movement. With no
    // depot chosen this is -1.
    m_movimento.Set_ID_DEPOSITO(m_selectors.Depot());
    // The lines are gathered in a separate detail, so that a failed check further down leaves the
    // movement's own detail untouched.
    CDomainDettaglioMovimentoCarburante dettaglio(GetDatabase());
    for (int row = 0; row < m_List->GetItemCount() && row < m_codici.size(); ++row) {
        Decimal quantita(0L);
        if (!FuelDaily::LeggiNumero(m_List->GetItemText(row, eColQuantita), &quantita)) {
            AfxMessageBox(QStringLiteral("La quantità della cisterna %1 non è un numero.").arg(m_codici.at(row).first),
                          MB_ICONEXCLAMATION);
            return false;
        }
        CDomainVoceMovimentoCarburante voce(GetDatabase());
        voce.Set_ID_CISTERNA(m_codici.at(row).first);
        voce.Set_ID_CARBURANTE(m_codici.at(row).second);
        // Rounded here as well as on edit, because cells the user never touched still hold the
        // quantity as it was loaded.
        voce.Set_QUANTITA(RoundHalfAway(quantita, m_nPrecisioneQuantita));
        voce.Set_ID_SOCIETA(m_movimento.Get_ID_SOCIETA());
        voce.Set_ID_DEPOSITO(m_movimento.Get_ID_DEPOSITO());
        dettaglio.Add(&voce);
    }
    // An empty detail is allowed, but only after an explicit yes; No is the default button.
    if (dettaglio.GetSize() == 0 &&
        BoxMovimento(this, QStringLiteral("ATTENZIONE!!!\n\nIl movimento non contiene voci di dettaglio.\n\nContinuare?"),
                      MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2, QStringLiteral("Dettaglio movimento")) != IDYES)
        return false;
    if (!m_movimento.IsValid_ID_SOCIETA()) {
        BoxMovimento(this, QStringLiteral("Inserire la società"), MB_ICONEXCLAMATION, QStringLiteral("Società"));
        return false;
    }
    if (!m_movimento.IsValid_ID_DEPOSITO()) {
        BoxMovimento(this, QStringLiteral("Inserire il Deposito della società"), MB_ICONEXCLAMATION,
                      QStringLiteral("Deposito Società"));
        return false;
    }
    // Only now, with every check passed, does the gathered detail replace the old one.
    m_movimento.Set_DETTAGLIO(dettaglio);
    try {
        // the movement stores itself and its lines all or none
        return nuovo ? m_movimento.DB_AddNew() : m_movimento.DB_Edit();
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
        return false;
    }
}

bool CDlgMovimentoCarburante2::OnEventNew() {
    return Registra(true);
}

bool CDlgMovimentoCarburante2::OnEventUpdate() {
    return Registra(false);
}
