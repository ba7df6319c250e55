/*
 * Edits one promotion: its period, its type with the values belonging to it, and the articles it
 * covers. OnEventLoad reads the record into m_promozione, DalDominio copies it to the members, and
 * DoDataExchange moves these to and from the controls; a save goes back through CheckFields and
 * AlDominio. The article list is itself the working copy: adding and deleting change only its
 * rows, and the save writes the code of each row to ARTICOLO_PROMOZIONE in the same transaction as
 * the promotion. The caller sets operation, company and, for an existing promotion, the ID before
 * DoModal, and after OK can read the result from the domain object.
 */
#include "warehouse/pricing/CDlgPromozione.h"

#include "controls/CDateTimeCtrlVuoto.h"
#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDecimalNumEdit.h"
#include "controls/CDecimalPercentageEdit.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListCtrl.h"
#include "controls/ListViewTypes.h"
#include "data/core/CConfigReader.h"
#include "data/core/CLoggedUser.h"
#include "framework/autowindows/DDX_Controls.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWaitCursor.h"
#include "warehouse/CArticoloListSet.h"
#include "warehouse/CArticoloPromozioneListSet.h"
#include "warehouse/articles/ApriSchedaArticolo.h"
#include "warehouse/articles/ScegliArticoli.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgPromozione, CDorvoFormDialog)

namespace promozione_dlg {

// Background of an article without an EAN code. The question in CheckFields speaks of the
// highlighted articles and means these rows.
constexpr COLORREF kSenzaEan = RGB(255, 255, 117);
// The codes one statement reads (each followed by the character 1, which no code holds).
constexpr int kCaratteriPerLettura = 8000;

// One article as text, in the order in which the statement in AggiungiArticoli returns its
// columns. Both places that build it do so by position, so a field added or moved here must be
// added or moved there as well.
struct SArticolo {
    QString id;
    QString descrizione;
    QString prezzo;
    QString aliquota;
    QString ean;
};

SArticolo DaArticoloList(const CArticoloListSet& rs) {
    return {rs.m_ID, rs.m_DESCRIZIONE, rs.m_PREZZO_PZ_EURO, rs.m_ALIQUOTA_IVA, rs.m_CODICE_EAN};
}

QDateTimeEdit* Data(QWidget* parent, int id) {
    auto* picker = new QDateTimeEdit(parent);
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    picker->setCalendarPopup(true);
    CDialogItem::SetID(picker, id);
    return picker;
}

// The end date may be none: the promotion then has no end.
CDateTimeCtrlVuoto* DataVuota(QWidget* parent, int id) {
    auto* control = new CDateTimeCtrlVuoto(parent);
    control->SetFormat(QStringLiteral("dd/MM/yyyy"));
    // The format shows no time, so the hidden time part is set to midnight.
    control->Picker()->setTime(QTime(0, 0));
    control->CheckBox()->setToolTip(QStringLiteral("Deselezionare per una promozione senza data di fine"));
    CDialogItem::SetID(control, id);
    return control;
}

// Gives the widget its control ID and returns it with its own type, so that creation, ID and
// assignment fit in one expression.
template <class T> T* Conid(T* widget, int id) {
    CDialogItem::SetID(widget, id);
    return widget;
}

} // namespace promozione_dlg

CDlgPromozione::CDlgPromozione(QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(IDD, parent, database), m_promozione(database),
      m_lIdSocieta(CLoggedUser::Current().GetIDSOCIETA()) {
    setWindowTitle(QStringLiteral("promozione"));
    // These values are needed after construction: the precisions by the Init calls in
    // OnEventPreLoad and by the list rows, the number of discounts by AggiornaTipoPromozione and
    // CheckFields.
    m_nPrecisioneQuantita = CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/quantita"));
    m_nPrecisionePrezzi = CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/prezzi"));
    m_nPrecisioneSconti = CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/sconti"));
    m_nNumeroSconti = CConfigReader::GetParamAsInt(database, QStringLiteral("default/sconti/numero"));
    m_nPrecisioneIva = CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/iva"));

    auto* layout = new QVBoxLayout(this);
    auto* testa = new QFormLayout;
    m_editDescrizione = promozione_dlg::Conid(FormFields::NewEdit(this, 100, false), IDC_PROMO_DESCRIZIONE);
    m_dataInizio = promozione_dlg::Data(this, IDC_PROMO_DATA_INIZIO);
    m_dataFine = promozione_dlg::DataVuota(this, IDC_PROMO_DATA_FINE);
    testa->addRow(QStringLiteral("Descrizione"), m_editDescrizione);
    testa->addRow(QStringLiteral("Data inizio"), m_dataInizio);
    testa->addRow(QStringLiteral("Data fine"), m_dataFine);
    layout->addLayout(testa);

    auto* tipi = new QGroupBox(QStringLiteral("Tipo di promozione"), this);
    auto* grid = new QGridLayout(tipi);
    // The position in this array is the value of the type: OnTipoCliccato stores the index of the
    // checked button in m_nTipo, which is compared with the TIPO_ constants and saved as the type.
    // The order must therefore follow ETipoPromozione, and so must the grid rows below, which put
    // the fields of each type beside its button.
    const struct {
        int id;
        const char* testo;
    } radio[] = {{IDC_PROMO_TIPO_PREZZO_FISSO, "Promozione in abbattimento prezzo (prezzo di 1 pz)"},
                 {IDC_PROMO_TIPO_SCONTO, "Promozione a prezzo scontato (percentuale sconto)"},
                 {IDC_PROMO_TIPO_MXN, "Promozione M x N"},
                 {IDC_PROMO_TIPO_SCONTO_EURO, "Promozione a prezzo scontato (valore assoluto sconto)"}};
    for (const auto& r : radio) {
        auto* button = promozione_dlg::Conid(new QRadioButton(QString::fromUtf8(r.testo), tipi), r.id);
        m_tipi << button;
        connect(button, &QRadioButton::clicked, this,
                CExceptionReport::Guarded(this, [this] { OnTipoCliccato(); }));
    }
    m_editPrezzo = promozione_dlg::Conid(new CDecimalCurrencyEdit(tipi), IDC_PROMO_PREZZO);
    m_comboTipoPrezzo = promozione_dlg::Conid(new QComboBox(tipi), IDC_PROMO_TIPO_PREZZO);
    // The IDs are counted up from the first one, so the four discount IDs must be consecutive: the
    // last edit gets IDC_PROMO_SCONTO_1 + 3.
    for (int i = 0; i < 4; ++i)
        m_editSconti[i] = promozione_dlg::Conid(new CDecimalPercentageEdit(tipi), IDC_PROMO_SCONTO_1 + i);
    m_editCompri = promozione_dlg::Conid(new CDecimalNumEdit(tipi), IDC_PROMO_COMPRI);
    m_editPaghi = promozione_dlg::Conid(new CDecimalNumEdit(tipi), IDC_PROMO_PAGHI);
    m_editScontoEuro = promozione_dlg::Conid(new CDecimalCurrencyEdit(tipi), IDC_PROMO_SCONTO_EURO);
    m_comboTipoSconto = promozione_dlg::Conid(new QComboBox(tipi), IDC_PROMO_TIPO_SCONTO_IVA);
    grid->addWidget(m_tipi[0], 0, 0);
    grid->addWidget(m_editPrezzo, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Tipo di prezzo"), tipi), 0, 2);
    grid->addWidget(m_comboTipoPrezzo, 0, 3);
    grid->addWidget(m_tipi[1], 1, 0);
    auto* sconti = new QHBoxLayout;
    for (CDecimalPercentageEdit* edit : m_editSconti)
        sconti->addWidget(edit);
    grid->addLayout(sconti, 1, 1, 1, 3);
    grid->addWidget(m_tipi[2], 2, 0);
    auto* mxn = new QHBoxLayout;
    mxn->addWidget(new QLabel(QStringLiteral("Compri"), tipi));
    mxn->addWidget(m_editCompri);
    mxn->addWidget(new QLabel(QStringLiteral("Paghi"), tipi));
    mxn->addWidget(m_editPaghi);
    grid->addLayout(mxn, 2, 1, 1, 3);
    grid->addWidget(m_tipi[3], 3, 0);
    grid->addWidget(m_editScontoEuro, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Tipo di sconto"), tipi), 3, 2);
    grid->addWidget(m_comboTipoSconto, 3, 3);
    layout->addWidget(tipi);

    auto* piede = new QHBoxLayout;
    // The order counts here too: the first button stands for m_nSubtotale 0 and the second for 1,
    // the two values DalDominio produces.
    m_subtotale << promozione_dlg::Conid(new QRadioButton(QStringLiteral("Su articolo"), this),
                                         IDC_PROMO_SU_ARTICOLO)
                << promozione_dlg::Conid(
                       new QRadioButton(QStringLiteral("Su subtotale\n(solo in Vendita al banco)"), this),
                       IDC_PROMO_SU_SUBTOTALE);
    for (QAbstractButton* b : m_subtotale)
        piede->addWidget(b);
    piede->addStretch();
    piede->addWidget(new QLabel(QStringLiteral("Qta promozione"), this));
    m_editQta = promozione_dlg::Conid(new CDecimalNumEdit(this), IDC_PROMO_QTA);
    piede->addWidget(m_editQta);
    layout->addLayout(piede);

    m_listArticoli = promozione_dlg::Conid(new CDorvoListCtrl(this), IDC_PROMO_ARTICOLI);
    layout->addWidget(m_listArticoli, 1);
    auto* comandi = new QHBoxLayout;
    m_btnAggiungi =
        promozione_dlg::Conid(new QPushButton(QStringLiteral("Aggiungi"), this), IDC_PROMO_AGGIUNGI);
    m_btnElimina = promozione_dlg::Conid(new QPushButton(QStringLiteral("Elimina"), this), IDC_PROMO_ELIMINA);
    m_btnModifica =
        promozione_dlg::Conid(new QPushButton(QStringLiteral("Modifica"), this), IDC_PROMO_MODIFICA);
    for (QPushButton* b : {m_btnAggiungi, m_btnElimina, m_btnModifica}) {
        // Push buttons in a Qt dialog are auto-default unless told otherwise, and Enter in a field
        // could then press one of these instead of OK.
        b->setAutoDefault(false);
        comandi->addWidget(b);
    }
    comandi->addStretch();
    layout->addLayout(comandi);
    ButtonRows::AddOkCancel(this, layout);

    // Qt does not support exceptions that leave a slot, so each handler is wrapped before it is
    // connected.
    auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    connect(m_btnAggiungi, &QPushButton::clicked, this, guard([this] { OnAggiungi(); }));
    connect(m_btnElimina, &QPushButton::clicked, this, guard([this] { OnElimina(); }));
    connect(m_btnModifica, &QPushButton::clicked, this, guard([this] { OnModifica(); }));
    // The promotion quantity is also the "buy" part of an M x N offer.
    connect(m_editQta, &QLineEdit::textEdited, this, guard([this] {
                // textEdited is sent for typing only, not for setText, so loading the dialog does
                // not run this. The copy goes one way: typing in the "buy" field leaves the
                // promotion quantity as it is.
                m_editCompri->setText(m_editQta->text());
                m_editCompri->Update(true);
                m_editCompri->Update(false);
            }));

    // Until a type is chosen none of its fields is open.
    for (QWidget* w : std::initializer_list<QWidget*>{m_editPrezzo, m_comboTipoPrezzo, m_editCompri,
                                                      m_editPaghi, m_editScontoEuro, m_comboTipoSconto})
        w->setEnabled(false);
    for (CDecimalPercentageEdit* edit : m_editSconti)
        edit->setEnabled(false);
}

CDlgPromozione::~CDlgPromozione() = default;

// Prepares the fields and the list before there are values to show: prices, discounts and
// quantities each get their own number of decimals. Combos are cleared before they are filled, so
// their indexes stay 0 and 1 if this runs again.
bool CDlgPromozione::OnEventPreLoad() {
    for (CDecimalNumEdit* edit :
         {static_cast<CDecimalNumEdit*>(m_editPrezzo), static_cast<CDecimalNumEdit*>(m_editScontoEuro)})
        edit->Init(Decimal(0), m_nPrecisionePrezzi, false);
    for (CDecimalPercentageEdit* edit : m_editSconti)
        edit->Init(Decimal(0), m_nPrecisioneSconti, false);
    for (CDecimalNumEdit* edit : {m_editCompri, m_editPaghi, m_editQta})
        edit->Init(Decimal(0), m_nPrecisioneQuantita, false);

    // Two of these columns are also read back as data: column 0, the article code, by the save,
    // the duplicate check and OnModifica, and column 5, the EAN code, by CheckFields. Changing the
    // order means changing those places and the methods that write the rows.
    const struct {
        const char* titolo;
        int formato;
        int larghezza;
        int tipo;
    } colonne[] = {{"Cod. Articolo", LVCFMT_LEFT, 100, 1},       {"Descrizione", LVCFMT_LEFT, 200, 1},
                   {"Pr. vendita (i.e.)", LVCFMT_RIGHT, 80, 11}, {"Aliq. IVA", LVCFMT_RIGHT, 40, 12},
                   {"Pr. vendita (i.i.)", LVCFMT_RIGHT, 80, 11}, {"Cod. EAN", LVCFMT_LEFT, 100, 1}};
    for (int c = 0; c < 6; ++c)
        CDorvoListWindowSupport::InsertColumn(*m_listArticoli, c, QString::fromUtf8(colonne[c].titolo),
                                              colonne[c].larghezza, colonne[c].formato, colonne[c].tipo);

    m_comboTipoPrezzo->clear();
    // The index of the entry is the stored value, 0 for VAT included and 1 for VAT excluded. The
    // discount combo below works the same way.
    m_comboTipoPrezzo->addItems({QStringLiteral("Prezzo IVA INCLUSA"), QStringLiteral("Prezzo IVA ESCLUSA")});
    m_comboTipoSconto->clear();
    m_comboTipoSconto->addItems({QStringLiteral("Sconto IVA INCLUSA"), QStringLiteral("Sconto IVA ESCLUSA")});
    return true;
}

// Copies the record to the members only; the controls get the values through DoDataExchange.
void CDlgPromozione::DalDominio() {
    m_nTipo = m_promozione.Get_TIPO_PROMOZIONE();
    m_nSubtotale = m_promozione.Get_F_SUBTOTALE() ? 1 : 0;
    // Anything other than 1 becomes 0, so the combo always gets an index it has. The discount type
    // on the next line is treated alike.
    m_nTipoPrezzo = m_promozione.Get_F_TIPO_PREZZO_PROMOZIONE() == 1 ? 1 : 0;
    m_nTipoSconto = m_promozione.Get_F_TIPO_SCONTO_EURO() == 1 ? 1 : 0;
    m_strDescrizione = m_promozione.Get_DESCRIZIONE();
    m_inizio = m_promozione.Get_DATA_INIZIO();
    m_fine = m_promozione.Get_DATA_FINE();
    m_prezzo = m_promozione.Get_PREZZO_PROMOZIONE();
    m_sconti[0] = m_promozione.Get_SCONTO_1_PROMOZIONE();
    m_sconti[1] = m_promozione.Get_SCONTO_2_PROMOZIONE();
    m_sconti[2] = m_promozione.Get_SCONTO_3_PROMOZIONE();
    m_sconti[3] = m_promozione.Get_SCONTO_4_PROMOZIONE();
    m_quantitaM = m_promozione.Get_MXN_PARTE_M();
    m_quantitaN = m_promozione.Get_MXN_PARTE_N();
    m_scontoEuro = m_promozione.Get_SCONTO_EURO();
}

// The way back from DalDominio, run after CheckFields because that may still correct the end date.
// The values of all four types are stored, also those of the types not chosen. The ID is not
// touched: it stays with m_promozione.
void CDlgPromozione::AlDominio() {
    m_promozione.Set_ID_SOCIETA(m_lIdSocieta);
    m_promozione.Set_TIPO_PROMOZIONE(CDomainPromozione::ETipoPromozione(m_nTipo));
    m_promozione.Set_F_SUBTOTALE(m_nSubtotale);
    m_promozione.Set_F_TIPO_PREZZO_PROMOZIONE(m_nTipoPrezzo);
    m_promozione.Set_F_TIPO_SCONTO_EURO(m_nTipoSconto);
    m_promozione.Set_DESCRIZIONE(m_strDescrizione);
    m_promozione.Set_DATA_INIZIO(m_inizio);
    m_promozione.Set_DATA_FINE(m_fine);
    m_promozione.Set_PREZZO_PROMOZIONE(m_prezzo);
    m_promozione.Set_SCONTO_1_PROMOZIONE(m_sconti[0]);
    m_promozione.Set_SCONTO_2_PROMOZIONE(m_sconti[1]);
    m_promozione.Set_SCONTO_3_PROMOZIONE(m_sconti[2]);
    m_promozione.Set_SCONTO_4_PROMOZIONE(m_sconti[3]);
    m_promozione.Set_MXN_PARTE_M(m_quantitaM);
    m_promozione.Set_MXN_PARTE_N(m_quantitaN);
    m_promozione.Set_SCONTO_EURO(m_scontoEuro);
}

bool CDlgPromozione::OnEventLoad() {
    // The company is set before the read, as the promotion list also does before its own DB_Load.
    m_promozione.Set_ID_SOCIETA(m_lIdSocieta);
    bool ok = true;
    // A new promotion has no record to read, so the members take the values of the fresh domain
    // object.
    if (GetOperation() != eOperationInsert && GetOperation() != eOperationNew)
        ok = m_promozione.DB_Load();
    // Comes before AggiornaTipoPromozione, which opens the fields according to m_nTipo.
    DalDominio();
    if (ok)
        AggiornaTipoPromozione();

    CWaitCursor wait;
    // Painting is off while the rows go in. It is switched on again after the catch block, so a
    // database error does not leave the list frozen.
    m_listArticoli->setUpdatesEnabled(false);
    m_listArticoli->DeleteAllItems();
    try {
        CArticoloPromozioneListSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.setFilterParams({qlonglong(m_promozione.Get_ID())});
        rs.m_strSort = QStringLiteral("ARTICOLO_ID ASC");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (int i = 0; !rs.IsEOF(); rs.MoveNext(), ++i)
            GestisciElementoLista(i, rs, true);
        rs.Close();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
    // The query already returns the rows by ARTICOLO_ID, the content of column 0, and that is the
    // column named here.
    m_listArticoli->SetSortedColumn(0, 1);
    m_listArticoli->setUpdatesEnabled(true);
    return ok;
}

// Runs in both directions, depending on pDX. CheckFields and AlDominio work on the members and not
// on the controls, so the exchange must have read the controls before OnEventNew or OnEventUpdate
// runs.
void CDlgPromozione::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editDescrizione, m_strDescrizione);
    DDX_DateTimeCtrl(pDX, m_dataInizio, m_inizio);
    DDX_DateTimeCtrl(pDX, m_dataFine, m_fine);
    DDX_Radio(pDX, m_tipi, m_nTipo);
    DDX_Radio(pDX, m_subtotale, m_nSubtotale);
    DDX_CBIndex(pDX, m_comboTipoPrezzo, m_nTipoPrezzo);
    DDX_CBIndex(pDX, m_comboTipoSconto, m_nTipoSconto);
    DDX_DecimalNumEditControl(pDX, m_editPrezzo, m_prezzo);
    for (int i = 0; i < 4; ++i)
        DDX_DecimalNumEditControl(pDX, m_editSconti[i], m_sconti[i]);
    DDX_DecimalNumEditControl(pDX, m_editPaghi, m_quantitaN);
    DDX_DecimalNumEditControl(pDX, m_editScontoEuro, m_scontoEuro);
    // Both hold quantity M: "Qta promozione", read last, is the one kept.
    DDX_DecimalNumEditControl(pDX, m_editCompri, m_quantitaM);
    DDX_DecimalNumEditControl(pDX, m_editQta, m_quantitaM);
}

// Takes the type straight from the buttons, without an exchange of the whole dialog, so the other
// fields being typed are left alone. With no button checked the type is -1, which
// AggiornaTipoPromozione ignores.
void CDlgPromozione::OnTipoCliccato() {
    m_nTipo = -1;
    for (int i = 0; i < m_tipi.size(); ++i)
        if (m_tipi.at(i)->isChecked())
            m_nTipo = i;
    AggiornaTipoPromozione();
}

// Opens the fields of the chosen type and closes those of the other three; their contents stay.
// With a type out of range nothing changes, so a new dialog keeps all of them closed, as the
// constructor left them.
void CDlgPromozione::AggiornaTipoPromozione() {
    if (m_nTipo < CDomainPromozione::TIPO_PREZZO_FISSO || m_nTipo > CDomainPromozione::TIPO_SCONTO_EURO)
        return;
    const bool prezzo = m_nTipo == CDomainPromozione::TIPO_PREZZO_FISSO;
    const bool sconti = m_nTipo == CDomainPromozione::TIPO_SCONTO_PERCENTUALE;
    const bool mxn = m_nTipo == CDomainPromozione::TIPO_M_X_N;
    const bool euro = m_nTipo == CDomainPromozione::TIPO_SCONTO_EURO;
    m_editPrezzo->setEnabled(prezzo);
    m_comboTipoPrezzo->setEnabled(prezzo);
    // A configured number from 1 to 4 opens that many discounts, any other number none: with 2 the
    // first and second can be edited, with 0 or 7 not even the first.
    const int aperti = m_nNumeroSconti >= 1 && m_nNumeroSconti <= 4 ? m_nNumeroSconti : 0;
    for (int i = 0; i < 4; ++i)
        m_editSconti[i]->setEnabled(sconti && i < aperti);
    // Only the "buy" field depends on the type. The promotion quantity, which holds the same
    // value, is not closed here, since CheckFields asks for it with every type.
    m_editCompri->setEnabled(mxn);
    m_editPaghi->setEnabled(mxn);
    m_editScontoEuro->setEnabled(euro);
    m_comboTipoSconto->setEnabled(euro);
}

// Checks the members in a fixed order and stops at the first refusal. A missing type, quantity or
// article list ends the save at once; the other cases are questions, and the save goes on if the
// user agrees.
bool CDlgPromozione::CheckFields() {
    if (m_nTipo < CDomainPromozione::TIPO_PREZZO_FISSO || m_nTipo > CDomainPromozione::TIPO_SCONTO_EURO) {
        // Without a type the promotion would change no price: the search would skip it.
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSelezionare il tipo di promozione"), MB_ICONEXCLAMATION);
        m_tipi.first()->setFocus();
        return false;
    }
    // Applies to every type, not only to M x N. Zero is refused as well as a negative quantity.
    if (!(m_quantitaM > Decimal(0))) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nIl campo Qta promozione deve essere maggiore di 0"),
                      MB_ICONEXCLAMATION);
        m_editQta->setFocus();
        return false;
    }
    // A promotion without an end date skips this check, and an end equal to the start passes.
    if (m_fine.GetStatus() == COleDateTime::valid && m_fine < m_inizio) {
        if (AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nLa data di FINE promozione è anteriore alla data "
                                         "d'INIZIO.\n\nSi vuole che la data di FINE sia uguale alla data "
                                         "d'INIZIO?"),
                          MB_YESNO) != IDYES)
            return false;
        // Both the member and the control are changed: AlDominio stores the member, while the
        // control would bring the old date back at the next exchange.
        m_fine = m_inizio;
        m_dataFine->SetTime(m_fine);
    }
    if (m_listArticoli->GetItemCount() == 0) {
        AfxMessageBox(
            QStringLiteral("ATTENZIONE!\n\nLa promozione non ha articoli.\nRivedere i parametri inseriti."),
            MB_OK);
        return false;
    }
    // Looks for the first row without an EAN code and asks once for all of them; the break after
    // the answer keeps the question from coming back for each further row.
    for (int row = 0; row < m_listArticoli->GetItemCount(); ++row) {
        if (!m_listArticoli->GetItemText(row, 5).isEmpty())
            continue;
        if (AfxMessageBox(
                QStringLiteral("ATTENZIONE!\n\nGli articoli della promozione evidenziati non hanno un "
                               "codice EAN assegnato.\nTali articoli saranno IGNORATI durante l'invio "
                               "della promozione alla cassa.\n\nSi vuole continuare?"),
                MB_YESNO | MB_DEFBUTTON2) != IDYES)
            return false;
        break;
    }
    if (m_nTipo == CDomainPromozione::TIPO_SCONTO_PERCENTUALE && m_nNumeroSconti >= 1 &&
        m_nNumeroSconti <= 4) {
        // Only the discounts that can be edited are checked, from the last to the first. With 2
        // configured, m_sconti[1] comes before m_sconti[0]; 0 and 100 pass, 120 brings the
        // question, and a "no" puts the focus on that discount.
        for (int n = m_nNumeroSconti; n >= 1; --n) {
            const Decimal& sconto = m_sconti[n - 1];
            if (!(sconto < Decimal(0)) && !(sconto > Decimal(100)))
                continue;
            const QString testo =
                QStringLiteral(
                    "ATTENZIONE!\n\nLo sconto %1 (%2%) non ha un valore compreso tra 0% e 100%.\n\n"
                    "Sicuri di voler continuare?")
                    .arg(n)
                    .arg(sconto.ToRoundedString(m_nPrecisioneSconti, -1, true));
            if (AfxMessageBox(testo, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES) {
                m_editSconti[n - 1]->setFocus();
                return false;
            }
        }
    }
    return true;
}

// Shared by insert and update, which differ only in the call on the domain object. The checks come
// first, so their questions are answered before a transaction is open.
bool CDlgPromozione::Salva(bool insert) {
    if (!CheckFields())
        return false;
    AlDominio();
    // Kept so that a failed insert can put it back, even when DB_AddNew itself went well and only
    // the articles or the commit failed.
    const long idPrima = m_promozione.Get_ID();
    // The promotion and its articles together: a failure leaves nothing of either.
    BeginControlledTrans(true);
    // The promotion goes first, because SaveArticoliInPromozione takes its ID from m_promozione.
    // If this step fails, the articles are not tried at all.
    bool ok = insert ? m_promozione.DB_AddNew() : m_promozione.DB_Edit();
    ok = ok && SaveArticoliInPromozione();
    if (ok) {
        try {
            CommitControlledTrans(true);
        } catch (const CDBException& e) {
            AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
            ok = false;
        }
    }
    if (!ok) {
        // An error of the rollback is dropped here, since the save already counts as failed and
        // returns false.
        try {
            RollbackControlledTrans(true);
        } catch (const CDBException&) {
        }
        // The next OK inserts anew.
        if (insert)
            m_promozione.Set_ID(idPrima);
    }
    return ok;
}

bool CDlgPromozione::OnEventNew() {
    return Salva(true);
}

bool CDlgPromozione::OnEventUpdate() {
    return Salva(false);
}

// Replaces the whole set instead of looking for differences: with A and B stored and B and C
// listed, both old rows are deleted, then B and C are inserted. It relies on the transaction
// opened by Salva; without it, a failed insert would leave the promotion with only some of its
// articles. A database error is shown here and returned as false, which makes Salva roll back.
bool CDlgPromozione::SaveArticoliInPromozione() {
    CDatabase* db = GetDatabase();
    const qlonglong id = m_promozione.Get_ID();
    try {
        db->ExecuteSQL(QStringLiteral("DELETE FROM ARTICOLO_PROMOZIONE WHERE ID_PROMOZIONE = ?"), {id});
        CSqlStatement q(db, QStringLiteral("INSERT INTO ARTICOLO_PROMOZIONE (ID_ARTICOLO, ID_PROMOZIONE) VALUES (?, ?)"));
        for (int row = 0; row < m_listArticoli->GetItemCount(); ++row)
            q.Run({m_listArticoli->GetItemText(row, 0), id});
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

namespace promozione_dlg {

// Writes one row from the text values of an article and works out the price with VAT itself: a
// price of 10 at a rate of 22 gives 10 * (1 + 22 / 100) = 12.20. The calculation uses the price as
// read; rounding happens only for display, so the column can differ slightly from what the rounded
// price would give.
void ScriviRiga(CDorvoListCtrl& list, int row, const SArticolo& a, bool insert, int precisionePrezzi,
                int precisioneIva) {
    const Decimal prezzo(a.prezzo.trimmed(), 127);
    const Decimal aliquota(a.aliquota.trimmed(), 127);
    const Decimal ivato = prezzo * (Decimal(1) + aliquota / Decimal(100));
    if (insert)
        list.InsertItem(row, a.id);
    else
        list.SetItemText(row, 0, a.id);
    list.SetItemText(row, 1, a.descrizione);
    list.SetItemText(row, 2, prezzo.ToRoundedString(precisionePrezzi, 127, false));
    list.SetItemText(row, 3, aliquota.ToRoundedString(precisioneIva, 127, false));
    list.SetItemText(row, 4, ivato.ToRoundedString(precisionePrezzi, 127, false));
    list.SetItemText(row, 5, a.ean);
    // A new row has no colour to remove. A rewritten one may have one, if its article had no EAN
    // code before and has now been given one.
    if (a.ean.isEmpty())
        list.SetItemBkColor(row, 0, promozione_dlg::kSenzaEan);
    else if (!insert)
        list.SetItemBkColor(row, 0, CLR_NONE);
}

} // namespace promozione_dlg

// Used for the articles already stored with the promotion. Unlike ScriviRiga it takes the price
// with VAT as the query returns it, without calculating. It sets the highlight but does not remove
// one, which is enough for the newly inserted rows OnEventLoad asks for.
void CDlgPromozione::GestisciElementoLista(int row, CArticoloPromozioneListSet& rs, bool insert) {
    CDorvoListCtrl& list = *m_listArticoli;
    if (insert)
        list.InsertItem(row, rs.m_ARTICOLO_ID);
    else
        list.SetItemText(row, 0, rs.m_ARTICOLO_ID);
    list.SetItemText(row, 1, rs.m_ARTICOLO_DESCRIZIONE);
    list.SetItemText(row, 2,
                     Decimal(rs.m_ARTICOLO_PREZZO_VENDITA.trimmed(), 127)
                         .ToRoundedString(m_nPrecisionePrezzi, 127, false));
    list.SetItemText(row, 3,
                     Decimal(rs.m_IVA_ALIQUOTA.trimmed(), 127).ToRoundedString(m_nPrecisioneIva, 127, false));
    list.SetItemText(row, 4,
                     Decimal(rs.m_ARTICOLO_PREZZO_VENDITA_II.trimmed(), 127)
                         .ToRoundedString(m_nPrecisionePrezzi, 127, false));
    list.SetItemText(row, 5, rs.m_ARTICOLO_CODICE_EAN);
    if (rs.m_ARTICOLO_CODICE_EAN.isEmpty())
        list.SetItemBkColor(row, 0, promozione_dlg::kSenzaEan);
}

// Goes through the same ScriviRiga as AggiungiArticoli, so an article shows the same calculated
// price whether it was just added or reread after an edit.
void CDlgPromozione::GestisciElementoLista(int row, CArticoloListSet& rs, bool insert) {
    promozione_dlg::ScriviRiga(*m_listArticoli, row, promozione_dlg::DaArticoloList(rs), insert,
                               m_nPrecisionePrezzi, m_nPrecisioneIva);
}

// Reads the article again by its code and writes the row from the result. If the article is not
// found or the read fails, the row is left as it was.
void CDlgPromozione::GestisciElementoLista(int row, const QString& idArticolo, bool insert) {
    try {
        CArticoloListSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.setFilterParams({idArticolo});
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!rs.IsEOF())
            GestisciElementoLista(row, rs, insert);
        rs.Close();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
}

// Compares the codes exactly, from the top, and gives -1 when the article is not listed.
int CDlgPromozione::RigaArticolo(const QString& idArticolo) const {
    for (int row = 0; row < m_listArticoli->GetItemCount(); ++row)
        if (m_listArticoli->GetItemText(row, 0) == idArticolo)
            return row;
    return -1;
}

// Works in three steps: drop the codes that are empty or already listed, read the remaining
// articles in blocks, then append the rows. The list is touched only after all blocks have been
// read, so a database error adds nothing. A code that the query does not find is left out without
// a message.
void CDlgPromozione::AggiungiArticoli(const QStringList& codici) {
    // An article is covered once: one already listed, or picked twice, is not added again.
    QSet<QString> presenti;
    for (int row = 0; row < m_listArticoli->GetItemCount(); ++row)
        presenti.insert(m_listArticoli->GetItemText(row, 0));
    QStringList nuovi;
    for (const QString& codice : codici)
        if (!codice.isEmpty() && !presenti.contains(codice)) {
            // The set grows along with the new codes, so picking A, B, A adds only A and B.
            presenti.insert(codice);
            nuovi << codice;
        }
    if (nuovi.isEmpty())
        return;
    CWaitCursor wait;
    QHash<QString, promozione_dlg::SArticolo> letti;
    try {
        // The loop has no step of its own: the inner loop moves the position on by the codes it
        // takes.
        for (int da = 0; da < nuovi.size();) {
            QString testo;
            // The first code is taken whatever its length, so each pass uses at least one and the
            // outer loop ends. For the others the strict comparison leaves room for the separator:
            // 7990 characters plus a code of 9 make 7999, and the separator brings the text to
            // exactly 8000; a code of 10 waits for the next block.
            while (da < nuovi.size() && (testo.isEmpty() || testo.size() + nuovi.at(da).size() <
                                                                promozione_dlg::kCaratteriPerLettura))
                testo += nuovi.at(da++) + QChar(1);
            // Read by a bare query of Qt's driver: the statement helper takes no "?" values in a
            // text with ":name" variables, as this block's.
            QSqlQuery q(GetDatabase()->Connection());
            // Must be set before the query is prepared. The rows are read once from first to last,
            // so Qt need not keep them.
            q.setForwardOnly(true);
            if (!q.prepare(QStringLiteral(
                    "EXECUTE BLOCK (CODICI VARCHAR(8000) CHARACTER SET WIN1252 = ?) RETURNS (ID "
                    "VARCHAR(255), "
                    "DESCRIZIONE VARCHAR(255), PREZZO VARCHAR(255), ALIQUOTA VARCHAR(255), EAN VARCHAR(255)) "
                    "AS "
                    "DECLARE I INTEGER = 1; DECLARE J INTEGER; DECLARE K VARCHAR(255); BEGIN "
                    "WHILE (I <= CHAR_LENGTH(CODICI)) DO BEGIN J = POSITION(ASCII_CHAR(1), CODICI, I); "
                    "K = SUBSTRING(CODICI FROM I FOR J - I); I = J + 1; "
                    "FOR SELECT ID, DESCRIZIONE, PREZZO_PZ_EURO, ALIQUOTA_IVA, CODICE_EAN FROM ARTICOLO_LIST "
                    "WHERE ID = :K INTO :ID, :DESCRIZIONE, :PREZZO, :ALIQUOTA, :EAN DO SUSPEND; END END")))
                throw CDatabase::MakeException(q.lastError());
            q.addBindValue(testo);
            // QSqlQuery reports an error through its return value. It is turned into a
            // CDBException here, so that the catch below handles it like the errors of the other
            // database calls.
            if (!q.exec())
                throw CDatabase::MakeException(q.lastError());
            while (q.next())
                letti.insert(q.value(0).toString(),
                             {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                              q.value(3).toString(), q.value(4).toString()});
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
        return;
    }
    m_listArticoli->setUpdatesEnabled(false);
    // Goes through the codes and not through the hash, which has no order of its own, so the new
    // rows follow the order in which the articles were picked.
    for (const QString& codice : nuovi) {
        const auto it = letti.constFind(codice);
        if (it != letti.constEnd())
            promozione_dlg::ScriviRiga(*m_listArticoli, m_listArticoli->GetItemCount(), *it, true,
                                       m_nPrecisionePrezzi, m_nPrecisioneIva);
    }
    m_listArticoli->setUpdatesEnabled(true);
}

void CDlgPromozione::OnAggiungi() {
    AggiungiArticoli(ScegliArticoli(this, GetDatabase()));
}

void CDlgPromozione::OnElimina() {
    // With nothing selected the command applies to the whole list, and the question says which of
    // the two will happen. Only rows are removed here; the database follows at the next save.
    const bool tutti = m_listArticoli->GetSelectedCount() == 0;
    const QString domanda =
        tutti ? QStringLiteral("Si vogliono eliminare tutti gli elementi della lista?")
              : QStringLiteral("Si vogliono eliminare gli elementi selezionati della lista?");
    if (AfxMessageBox(domanda, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDNO)
        return;
    if (tutti) {
        m_listArticoli->DeleteAllItems();
        return;
    }
    // From the bottom up, because a removal moves only the rows below it, and those have been
    // checked already. Going down, removing row 1 would move row 2 into its place and the loop
    // would pass over it.
    for (int row = m_listArticoli->GetItemCount() - 1; row >= 0; --row)
        if (m_listArticoli->IsItemSelected(row))
            m_listArticoli->DeleteItem(row);
}

void CDlgPromozione::OnModifica() {
    if (m_listArticoli->GetSelectedCount() == 0) {
        AfxMessageBox(QStringLiteral("Selezionare almeno un elemento della lista."), MB_ICONINFORMATION);
        return;
    }
    // Opens the selected articles one after the other. Rows are rewritten in place and none is
    // added or removed, so the row number is still right when ApriSchedaArticolo returns.
    for (int row = 0; row < m_listArticoli->GetItemCount(); ++row) {
        if (!m_listArticoli->IsItemSelected(row))
            continue;
        CWaitCursor wait;
        const QString codice = m_listArticoli->GetItemText(row, 0);
        // The row is read again only when the call returns true; otherwise it keeps its values and
        // the loop goes on to the next selected article.
        if (ApriSchedaArticolo(this, GetDatabase(), codice))
            GestisciElementoLista(row, codice, false);
    }
}
