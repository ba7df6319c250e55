/*
 * Edits one container movement line in memory: code, quantity and unit price. The constructor
 * builds the controls, DoDataExchange carries values between them and the members, and Cerca turns
 * the code into description, VAT rate and price. A typed code and one picked in CDlgListaVuoto
 * take the same path, because both end as a change of the code edit, which starts the lookup. New
 * and Update run the same checks and store nothing, so the accepted line is what the members hold.
 * SetScarico and LockSelezCodVuoto have to be called before loading, when their values are first
 * read.
 */
#include "warehouse/containers/CDlgOrdineVuoto.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDecimalPercentageEdit.h"
#include "data/core/CConfigReader.h"
#include "framework/autowindows/DDX_Controls.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "warehouse/CVuotoSet.h"
#include "warehouse/containers/CDlgListaVuoto.h"
#include "warehouse/containers/ContainerTexts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgOrdineVuoto, CDorvoFormDialog)

CDlgOrdineVuoto::CDlgOrdineVuoto(QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(IDD, parent, database), m_aliquotaIva(0), m_prezzo(0) {
    setWindowTitle(QStringLiteral("riga movimento vuoti"));
    // The precisions obtained here are the ones OnEventPreLoad gives to the price and VAT edits.
    ContainerTexts::LeggiPrecisioni(this, database, m_nPrecisionePrezzi, m_nPrecisioneIva);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto* riga = new QHBoxLayout;
    m_editCodice = FormFields::NewEdit(this, 13, false);
    m_btnLista = FormFields::NewPickButton(this);
    CDialogItem::SetID(m_editCodice, IDC_ORDVT_CODICE_VUOTO);
    CDialogItem::SetID(m_btnLista, IDC_ORDVT_SELEZ_COD_VUOTO);
    riga->addWidget(m_editCodice, 1);
    riga->addWidget(m_btnLista);
    form->addRow(QStringLiteral("Codice Vuoto"), riga);
    m_editDescrizione = FormFields::NewEdit(this, 511, false, true);
    CDialogItem::SetID(m_editDescrizione, IDC_ORDVT_DESCRIZIONE);
    form->addRow(QStringLiteral("Descrizione"), m_editDescrizione);
    m_editIva = new CDecimalPercentageEdit(this);
    m_editIva->setReadOnly(true);
    CDialogItem::SetID(m_editIva, IDC_ORDVT_IVA);
    form->addRow(QStringLiteral("IVA"), m_editIva);
    m_editEsistenza = FormFields::NewEdit(this, 0, false, true);
    CDialogItem::SetID(m_editEsistenza, IDC_ORDVT_ESISTENZA);
    form->addRow(QStringLiteral("Esistenza"), m_editEsistenza);
    m_editQuantita = FormFields::NewEdit(this, 9, false);
    // Digits only, so no sign or decimal separator can be typed. Empty text and 0 still match the
    // pattern, which is why ControllaCampiInseriti tests for at least one.
    m_editQuantita->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_editQuantita));
    CDialogItem::SetID(m_editQuantita, IDC_ORDVT_QUANTITA);
    form->addRow(QStringLiteral("Quantità"), m_editQuantita);
    m_editPrezzo = new CDecimalCurrencyEdit(this);
    CDialogItem::SetID(m_editPrezzo, IDC_ORDVT_PREZZO);
    form->addRow(QStringLiteral("Prezzo al pz"), m_editPrezzo);
    layout->addLayout(form);
    ButtonRows::AddOkCancel(this, layout);
    // textChanged also fires when the text is set by code, so OnOrdvtSelezCodVuoto gets its lookup
    // just by filling this edit; textEdited would miss that.
    connect(m_editCodice, &QLineEdit::textChanged, this, [this] { OnChangeOrdartCodiceVuoto(); });
    connect(m_btnLista, &QPushButton::clicked, this, [this] { OnOrdvtSelezCodVuoto(); });
}

void CDlgOrdineVuoto::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editDescrizione, m_strDescrizione);
    DDX_Text(pDX, m_editCodice, m_strCodiceVuoto);
    DDX_Text(pDX, m_editQuantita, m_nQuantita);
    DDX_DecimalNumEditControl(pDX, m_editIva, m_aliquotaIva);
    DDX_DecimalNumEditControl(pDX, m_editPrezzo, m_prezzo);
    DDX_Text(pDX, m_editEsistenza, m_strEsistenza);
}

bool CDlgOrdineVuoto::OnEventPreLoad() {
    m_editPrezzo->Init(m_prezzo, m_nPrecisionePrezzi, false, QChar(0x20AC));
    m_editIva->Init(m_aliquotaIva, m_nPrecisioneIva, false);
    // Locking needs the button disabled as well, since setText after a choice in the list would
    // still change a read-only edit. Without a focus policy the code is also skipped by Tab.
    if (m_nLock) {
        m_btnLista->setEnabled(false);
        m_editCodice->setReadOnly(true);
        m_editCodice->setFocusPolicy(Qt::NoFocus);
    }
    return true;
}

// Collects into locals and copies them to the members only at the end, so a CDBException leaves
// the previous description, rate and price in place, while an empty or unknown code resets all
// three. Any nonzero m_nScarico takes PREZZO_PZ_EURO, 0 takes PREZZO_ACQ_PZ_EURO.
bool CDlgOrdineVuoto::Cerca() {
    bool trovato = false;
    QString descrizione;
    Decimal iva(0), prezzo(0);
    if (!m_strCodiceVuoto.isEmpty()) {
        CVuotoSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.setFilterParams({m_strCodiceVuoto});
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!rs.IsEOF()) {
            trovato = true;
            descrizione = rs.m_DESCRIZIONE;
            iva = ContainerTexts::Numero(rs.m_ALIQUOTA_IVA);
            prezzo = ContainerTexts::Numero(m_nScarico ? rs.m_PREZZO_PZ_EURO : rs.m_PREZZO_ACQ_PZ_EURO);
        }
        rs.Close();
    }
    m_strDescrizione = descrizione;
    m_aliquotaIva = iva;
    m_prezzo = prezzo;
    return trovato;
}

bool CDlgOrdineVuoto::OnEventLoad() {
    try {
        Cerca();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
    return true;
}

bool CDlgOrdineVuoto::OnEventPostLoad() {
    if (GetOperation() == eOperationView)
        return true;
    if (GetOperation() == eOperationInsert)
        ContainerTexts::Colora(m_editCodice, true);
    ContainerTexts::Colora(m_editQuantita, true);
    ContainerTexts::Colora(m_editPrezzo, true);
    return true;
}

// Runs on each change: typing "A12" looks up "A", "A1" and "A12" in turn, and each result replaces
// the price, even one typed by hand. m_bInCerca stops a nested call while a lookup or its message
// box is under way, and IsInitialized keeps out changes made while the form is still being set up.
void CDlgOrdineVuoto::OnChangeOrdartCodiceVuoto() {
    if (m_bInCerca || !IsInitialized())
        return;
    m_bInCerca = true;
    // Cerca reads the member, not the edit, so the text has to be copied first.
    m_strCodiceVuoto = m_editCodice->text();
    try {
        Cerca();
        m_editDescrizione->setText(m_strDescrizione);
        m_editIva->Set_Number(m_aliquotaIva);
        m_editPrezzo->Set_Number(m_prezzo);
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
    m_bInCerca = false;
}

void CDlgOrdineVuoto::OnOrdvtSelezCodVuoto() {
    CDlgListaVuoto lista(this, GetDatabase());
    lista.SetOperation(eOperationSelect);
    if (lista.DoModal() != IDOK || lista.GetCodiceVuoto().isEmpty())
        return;
    // Only the code is passed on; the change handler reads the rest. Choosing the code already
    // shown changes no text, so no lookup runs and a typed price stays.
    m_editCodice->setText(lista.GetCodiceVuoto());
    m_editQuantita->setFocus();
}

bool CDlgOrdineVuoto::ControllaCampiInseriti() {
    if (m_strCodiceVuoto.isEmpty()) {
        AfxMessageBox(QStringLiteral("Inserire il vuoto da movimentare"), MB_ICONINFORMATION);
        m_editCodice->setFocus();
        return false;
    }
    // A code naming no container would become a line the movement cannot store.
    bool esiste = false;
    // Asked again instead of relying on the last lookup, because the container can be deleted
    // meanwhile. A failing query refuses the line too.
    try {
        CVuotoSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.setFilterParams({m_strCodiceVuoto});
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        esiste = !rs.IsEOF();
        rs.Close();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
        return false;
    }
    if (!esiste) {
        AfxMessageBox(QStringLiteral("Vuoto inesistente"), MB_ICONINFORMATION);
        m_editCodice->setFocus();
        return false;
    }
    // m_nQuantita gets the typed text only through DoDataExchange, so the exchange has to come
    // before this check.
    if (m_nQuantita < 1) {
        AfxMessageBox(QStringLiteral("Quantità minore di uno."), MB_ICONINFORMATION);
        m_editQuantita->setFocus();
        return false;
    }
    return true;
}

bool CDlgOrdineVuoto::OnEventNew() {
    return ControllaCampiInseriti();
}

bool CDlgOrdineVuoto::OnEventUpdate() {
    return ControllaCampiInseriti();
}
