/*
 * Shows, checks and saves a short set of article fields, carrying them between the widgets, the
 * members and an article object. The constructor builds the widgets and reads the default VAT rate
 * and the decimal settings; OnInitDialog then settles the type, on which the title, the price
 * decimals and the density field depend. OnEventLoad fills the members and ends with a snapshot of
 * them in m_caricato. Saving goes through ControllaCampi and FromDialogToDomain, which compares
 * the members with that snapshot to decide which prices to derive again. The snapshot must
 * therefore be taken only once the members hold what the form shows.
 */
#include "warehouse/articles/CDlgArticoloSemplice.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDecimalNumEdit.h"
#include "controls/CExtComboBox.h"
#include "data/core/CConfigReader.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "partners/partners/PartnerFormUi.h"
#include "platform/CDBException.h"
#include "platform/CExceptionReport.h"
#include "platform/CSqlStatement.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "data/warehouse/CDomainArticolo.h"
#include "warehouse/tables/CDlgListaIva.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgArticoloSemplice, CDorvoFormDialog)

namespace articolo_semplice {

// A decimal edit's value read back, or the refusal of its text.
void ScambiaNumero(CDataExchange* pDX, CDecimalNumEdit* edit, Decimal& value) {
    pDX->PrepareEditCtrl(edit);
    // Towards the form the value is only shown; text is parsed, and can be refused, only on the
    // way back.
    if (!pDX->m_bSaveAndValidate) {
        edit->Set_Number(value);
        return;
    }
    edit->Update(true);
    if (!edit->Refusal().isEmpty())
        pDX->Fail(edit->Refusal());
    value = edit->Get_Number();
}

} // namespace articolo_semplice

CDlgArticoloSemplice::CDlgArticoloSemplice(QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(IDD, parent, database), m_beanTipo(database), m_beanIva(database) {
    setWindowTitle(QStringLiteral("articolo"));
    // This default is what an insertion opens with, since OnEventLoad replaces it only when it has
    // loaded a stored article.
    m_strIva = CConfigReader::GetParam(database, QStringLiteral("default/documento/iva"));
    m_nPrecisioneQuantita = CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/quantita"));
    m_nPrecisionePrezzi = CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/prezzi"));

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_comboTipo = new CExtComboBox(this);
    CDialogItem::SetID(m_comboTipo, 9319);
    // The combo stays disabled until OnEventPreLoad, which knows whether the caller locked the
    // type.
    m_comboTipo->setEnabled(false);
    m_editCodice = FormFields::NewEdit(this, 20, false);
    CDialogItem::SetID(m_editCodice, 9939);
    m_editDescrizione = FormFields::NewEdit(this, 255, false);
    CDialogItem::SetID(m_editDescrizione, 9940);
    m_comboIva = new CExtComboBox(this);
    CDialogItem::SetID(m_comboIva, 9941);
    m_btnIva = PartnerFormUi::NewSmallButton(QStringLiteral("..."), this);
    CDialogItem::SetID(m_btnIva, 9942);
    m_editPrezzoAcquisto = new CDecimalCurrencyEdit(this);
    CDialogItem::SetID(m_editPrezzoAcquisto, 9943);
    m_editPrezzoVendita = new CDecimalCurrencyEdit(this);
    CDialogItem::SetID(m_editPrezzoVendita, 9944);
    m_editScortaMinima = new CDecimalNumEdit(this);
    CDialogItem::SetID(m_editScortaMinima, 9945);
    m_labelDensita = new QLabel(QStringLiteral("Densità"), this);
    CDialogItem::SetID(m_labelDensita, 9948);
    m_editDensita = new CDecimalNumEdit(this);
    CDialogItem::SetID(m_editDensita, 9299);
    // Label and field are hidden together here, and OnEventPreLoad shows both again for type 5
    // alone. That is why the label is a member too.
    m_labelDensita->setVisible(false);
    m_editDensita->setVisible(false);

    form->addRow(QStringLiteral("Tipo articolo"), m_comboTipo);
    form->addRow(QStringLiteral("Codice"), m_editCodice);
    form->addRow(QStringLiteral("Descrizione"), m_editDescrizione);
    auto* iva = new QHBoxLayout;
    iva->addWidget(m_comboIva, 1);
    iva->addWidget(m_btnIva);
    form->addRow(QStringLiteral("Aliquota I.V.A."), iva);
    form->addRow(QStringLiteral("Prezzo di acq. (i.e.)"), m_editPrezzoAcquisto);
    form->addRow(QStringLiteral("Prezzo di vend. (i.i.)"), m_editPrezzoVendita);
    form->addRow(QStringLiteral("Scorta minima"), m_editScortaMinima);
    form->addRow(m_labelDensita, m_editDensita);
    layout->addLayout(form);
    ButtonRows::AddOkCancel(this, layout);

    connect(m_btnIva, &QPushButton::clicked, this,
            CExceptionReport::Guarded(this, [this] { OnBnClickedArtsemIvaLista(); }));
}

CDlgArticoloSemplice::~CDlgArticoloSemplice() {
    m_beanIva.Scarica();
}

// The stored type is read before the base initialisation, so that the title and everything set up
// later see the article's type and not the caller's.
BOOL CDlgArticoloSemplice::OnInitDialog() {
    LeggiTipoArchiviato();
    if (m_lTipo == 4)
        setWindowTitle(QStringLiteral("carburante"));
    else if (m_lTipo == 5)
        setWindowTitle(QStringLiteral("lubrificante"));
    return CDorvoFormDialog::OnInitDialog();
}

void CDlgArticoloSemplice::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_BeanComboText(pDX, m_comboTipo, m_beanTipo, m_lTipo);
    DDX_Text(pDX, m_editCodice, m_strCodice);
    // Trimming happens only on the way back: " A1 " becomes "A1", and a code made of blanks
    // becomes empty, which ControllaCampi then refuses. The lookups and the save use the trimmed
    // code.
    if (pDX->m_bSaveAndValidate)
        m_strCodice = m_strCodice.trimmed();
    DDX_Text(pDX, m_editDescrizione, m_strDescrizione);
    DDX_BeanComboText(pDX, m_comboIva, m_beanIva, m_strIva);
    articolo_semplice::ScambiaNumero(pDX, m_editPrezzoAcquisto, m_prezzoAcquisto);
    articolo_semplice::ScambiaNumero(pDX, m_editPrezzoVendita, m_prezzoVendita);
    articolo_semplice::ScambiaNumero(pDX, m_editScortaMinima, m_scortaMinima);
    // The density is exchanged even while its field is hidden, so an article of another type hands
    // back the value it was loaded with, and a new one hands back zero.
    articolo_semplice::ScambiaNumero(pDX, m_editDensita, m_densita);
}

void CDlgArticoloSemplice::LeggiTipoArchiviato() {
    // For the other operations, insertion among them, the type set by the caller stands.
    if (GetOperation() != eOperationModify && GetOperation() != eOperationView)
        return;
    // The article's own type: a fuel opened from any list keeps its three decimals, its title
    // and its place among the fuels. A code no longer stored keeps the caller's type; the load
    // then says so.
    const QVector<QVariantList> righe = CSqlStatement::Rows(
        GetDatabase(), QStringLiteral("SELECT ID_TIPO_ARTICOLO FROM ARTICOLO WHERE ID = ?"), {m_strCodice});
    if (!righe.isEmpty()) {
        const QVariant tipo = righe.first().value(0);
        // A NULL type becomes -1, the same value m_lTipo has when nobody sets it.
        m_lTipo = tipo.isNull() ? -1 : tipo.toLongLong();
    }
}

int CDlgArticoloSemplice::DecimaliPrezzi() const {
    // A fuel's prices keep three decimals (1,899 a litre), as its price plan and journal do.
    return m_lTipo == CDomainArticolo::kTipoCarburante
               ? CDomainArticolo::DecimaliPrezzoCarburante(m_nPrecisionePrezzi)
               : m_nPrecisionePrezzi;
}

// Prepares the fields for the type settled in OnInitDialog: the number edits get their decimals
// here, before OnEventLoad supplies the values to show.
bool CDlgArticoloSemplice::OnEventPreLoad() {
    if (GetOperation() == eOperationModify) {
        // The code is the key with which OnEventUpdate finds the article again, so it can be
        // neither typed over nor reached with the keyboard while modifying.
        m_editCodice->setReadOnly(true);
        m_editCodice->setFocusPolicy(Qt::NoFocus);
    }
    m_editScortaMinima->Init(Decimal(0), m_nPrecisioneQuantita, true);
    // Both prices share one number of decimals, which follows the type. The minimum stock uses the
    // quantity setting instead, and the density has a fixed five.
    const int decimaliPrezzi = DecimaliPrezzi();
    m_editPrezzoAcquisto->Init(Decimal(0), decimaliPrezzi, true);
    m_editPrezzoVendita->Init(Decimal(0), decimaliPrezzi, true);
    m_editDensita->Init(Decimal(0), 5, true);
    // The bean is tied to its combo before it is filled; OnEventLoad does the same for the type
    // combo.
    CDataExchange::Run(this, false,
                       [this](CDataExchange* pDX) { DDX_BeanComboControl(pDX, m_comboIva, m_beanIva); });
    m_beanIva.Scarica();
    m_beanIva.Carica();
    if (m_lTipo == 5) {
        m_labelDensita->setVisible(true);
        m_editDensita->setVisible(true);
    }
    m_comboTipo->setEnabled(!m_bLockTipo);
    return true;
}

bool CDlgArticoloSemplice::OnEventLoad() {
    CDataExchange::Run(this, false,
                       [this](CDataExchange* pDX) { DDX_BeanComboControl(pDX, m_comboTipo, m_beanTipo); });
    m_beanTipo.Scarica();
    m_beanTipo.Carica();
    // Every operation but insertion tries to load the article. A missing one stops only modifying
    // and viewing; any other operation goes on with the members as they are.
    if (GetOperation() != eOperationInsert) {
        CDomainArticolo articolo(GetDatabase());
        articolo.Set_ID(m_strCodice);
        if (articolo.DB_Load()) {
            m_strDescrizione = articolo.Get_DESCRIZIONE();
            m_strIva = articolo.Get_ID_IVA();
            m_prezzoAcquisto = articolo.Get_PREZZO_ACQ_PZ_EURO();
            m_prezzoVendita = articolo.Get_PREZZO_PZ_EURO_IVATO();
            m_scortaMinima = articolo.Get_SCORTA_MINIMA();
            m_densita = articolo.Get_DENSITA();
        } else if (GetOperation() == eOperationModify || GetOperation() == eOperationView) {
            // Deleted meanwhile from another workstation: the form never opens.
            return false;
        }
    }
    // Selection comes after both combos are filled and after the load, when m_strIva holds either
    // the article's rate or the default one.
    m_beanIva.SetID(m_strIva);
    m_beanIva.Seleziona();
    m_beanTipo.SetID(m_lTipo);
    m_beanTipo.Seleziona();
    // Last step on purpose: a member changed after this point would count as a change made by the
    // user.
    m_caricato = Correnti();
    return true;
}

// The values are matched to SCaricato by position. The last four are all Decimal, so swapping two
// of them, or reordering the struct, would still compile and would compare the wrong fields.
CDlgArticoloSemplice::SCaricato CDlgArticoloSemplice::Correnti() const {
    return {m_lTipo,         m_strDescrizione, m_strIva, m_prezzoAcquisto,
            m_prezzoVendita, m_scortaMinima,   m_densita};
}

// Stops at the first missing field, in the order code, description, VAT rate, and moves the focus
// there. It tests the members and not the widgets, so the fields must have been read back first.
bool CDlgArticoloSemplice::ControllaCampi() {
    if (m_strCodice.isEmpty()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!!\n\nInserire il valore per il campo codice"),
                      MB_ICONEXCLAMATION);
        m_editCodice->setFocus();
        return false;
    }
    if (m_strDescrizione.isEmpty()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!!\n\nInserire il valore per il campo la descrizione"),
                      MB_ICONEXCLAMATION);
        m_editDescrizione->setFocus();
        return false;
    }
    if (m_strIva.isEmpty()) {
        AfxMessageBox(QStringLiteral("Selezionare l'aliquota IVA"), MB_ICONEXCLAMATION);
        m_comboIva->setFocus();
        m_beanIva.ShowDropDown(TRUE);
        return false;
    }
    return true;
}

// The article passed in must be new and empty when inserting, or just loaded when modifying: a
// price that is not set again here keeps the value the object came with.
void CDlgArticoloSemplice::FromDialogToDomain(CDomainArticolo& articolo) {
    // Inserting, every field is new; modifying, the prices go through their derivations only
    // when they or what they derive from changed: a price recomputed from an untouched one
    // could move the purchase list price or the mark-up by a rounding.
    const bool nuovo = GetOperation() != eOperationModify;
    const SCaricato& prima = m_caricato;
    articolo.Set_ID(m_strCodice);
    // The type before the prices, whose decimals it decides.
    articolo.Set_ID_TIPO_ARTICOLO(m_lTipo);
    articolo.Ref_DESCRIZIONE() = m_strDescrizione;
    const bool ivaCambiata = nuovo || m_strIva != prima.iva;
    const bool acquistoCambiato = nuovo || m_prezzoAcquisto != prima.prezzoAcquisto;
    articolo.Ref_ID_IVA() = m_strIva;
    // A changed rate is loaded before any price is set, because the sale price including VAT is
    // then set again below.
    if (ivaCambiata)
        articolo.DB_Load_IVA();
    if (acquistoCambiato)
        articolo.Set_PREZZO_ACQ_PZ_EURO(m_prezzoAcquisto, true, true);
    // The sale price is set after the purchase price and repeated when that one changes. Say the
    // purchase price goes from 10 to 12 while the sale price stays at 20: both setters run, and
    // the 20 on the form is applied last. If only the description changes, neither runs.
    if (acquistoCambiato || ivaCambiata || m_prezzoVendita != prima.prezzoVendita || m_lTipo != prima.tipo)
        articolo.Set_PREZZO_PZ_EURO_IVATO(m_prezzoVendita, true);
    articolo.Ref_SCORTA_MINIMA() = m_scortaMinima;
    // A lubricant keeps its density: the article stores one only when it manages it.
    if (m_lTipo == 5)
        articolo.Set_GESTISCI_DENSITA(1);
    articolo.Set_DENSITA(m_densita);
    articolo.Set_ID_TIPO_ARTICOLO(m_lTipo);
}

bool CDlgArticoloSemplice::OnEventNew() {
    if (!ControllaCampi())
        return false;
    CDomainArticolo articolo(GetDatabase());
    FromDialogToDomain(articolo);
    return articolo.DB_AddNew();
}

// Reads the article again before writing, so that what the form does not carry comes from the
// database as it is now and not as it was when the form opened.
bool CDlgArticoloSemplice::OnEventUpdate() {
    if (!ControllaCampi())
        return false;
    CDomainArticolo articolo(GetDatabase());
    articolo.Set_ID(m_strCodice);
    bool trovato = false;
    try {
        trovato = articolo.DB_Load();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    // The article can disappear between the load and the save; the update is then refused instead
    // of adding it again.
    if (!trovato) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nL'articolo non esiste più."), MB_ICONEXCLAMATION);
        return false;
    }
    const SCaricato ora = Correnti();
    // The comparison is with what the form showed, not with the article just read, so a change
    // stored meanwhile by someone else is not mistaken for one made here.
    const SCaricato& prima = m_caricato;
    if (ora.tipo == prima.tipo && ora.descrizione == prima.descrizione && ora.iva == prima.iva &&
        ora.prezzoAcquisto == prima.prezzoAcquisto && ora.prezzoVendita == prima.prezzoVendita &&
        ora.scortaMinima == prima.scortaMinima && ora.densita == prima.densita)
        return true; // nothing changed: the stored article stays as it is
    FromDialogToDomain(articolo);
    return articolo.DB_Edit();
}

void CDlgArticoloSemplice::OnBnClickedArtsemIvaLista() {
    CDlgListaIva lista(this, GetDatabase());
    const int risultato = int(lista.DoModal());
    // The combo is filled again whatever the outcome, since the rates may have been edited in the
    // list; the chosen id is flagged as a choice only after OK.
    m_beanIva.CaricaESeleziona(risultato == IDOK ? 1 : 0, lista.GetId());
    m_beanIva.Memorizza();
    // The member follows the combo at once, without waiting for the next exchange.
    m_strIva = m_beanIva.GetID();
}

// The VAT bean is unloaded before the base class closes the form. The destructor does it again for
// a dialog destroyed without passing here, so Scarica has to bear repeated calls.
void CDlgArticoloSemplice::done(int result) {
    m_beanIva.Scarica();
    CDorvoFormDialog::done(result);
}
