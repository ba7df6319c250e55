/*
 * Asks the user what to do with a document and gives the answer back only as the modal result. The
 * constructor builds the widgets and ties each button to a command id, OnEventInitButtons hands
 * two of the buttons to the base dialog, and OnEventLoad fills the read-only fields from the
 * document. No registration is created here: the caller compares the value returned by DoModal and
 * acts on it.
 */
#include "accounting/registrations/CDlgRegistrazioneDocumentoContabilita.h"

#include "data/accounting/ContAmounts.h"
#include "platform/widgets/CDialogItem.h"
#include "data/warehouse/CDomainDocumento.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgRegistrazioneDocumentoContabilita, CDorvoDialog)

namespace registrazione_documento_dialog {

// Word wrap lets the long instruction sentences break over several lines instead of stretching the
// dialog to their full width.
QLabel* Testo(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// An amount rounded to the totals' precision, grouped as the user reads it ("1.234,50").
QString Importo(const Decimal& value, int decimals) {
    // Rounding works on a copy, so the document keeps its full precision and only the displayed
    // text is shortened.
    const Decimal rounded = cont_amounts::Rounded(value, decimals);
    return rounded.ToString2(LOCALE_USER_DEFAULT, true);
}

} // namespace registrazione_documento_dialog

using namespace registrazione_documento_dialog;

// The document is kept as a pointer and not copied, so it must outlive the dialog.
CDlgRegistrazioneDocumentoContabilita::CDlgRegistrazioneDocumentoContabilita(
    QWidget* parent, CDatabase* database, const CDomainDocumento* documento)
    : CDorvoDialog(IDD, parent, database), m_pDocumento(documento) {
    setWindowTitle(QStringLiteral("Registrazione documento in contabilità"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        Testo(this, QStringLiteral("È possibile registrare in contabilità il documento appena inserito:")));
    layout->addWidget(
        Testo(this, QStringLiteral("se si desidera effettuare tale operazione in automatico, cliccare "
                                   "sul bottone \"Registra in automatico\";")));
    layout->addWidget(
        Testo(this, QStringLiteral("se si desidera registrare il documento a mano, cliccare sul bottone "
                                   "\"Registra manualmente\";")));
    layout->addWidget(
        Testo(this, QStringLiteral("se non si desidera registrare tale documento, cliccare sul bottone "
                                   "\"Non registrare il documento\".")));
    m_editSoggetto = new QLineEdit(this);
    m_editDocumento = new QLineEdit(this);
    m_editTotali = new QPlainTextEdit(this);
    m_editSoggetto->setReadOnly(true);
    m_editDocumento->setReadOnly(true);
    m_editTotali->setReadOnly(true);
    // The totals are one long string that wraps, so the box is capped at about four text lines of
    // the current font.
    m_editTotali->setMaximumHeight(m_editTotali->fontMetrics().lineSpacing() * 4);
    auto* campi = new QFormLayout;
    campi->addRow(QStringLiteral("Soggetto:"), m_editSoggetto);
    campi->addRow(QStringLiteral("Documento:"), m_editDocumento);
    campi->addRow(QStringLiteral("Totali:"), m_editTotali);
    layout->addLayout(campi);
    m_btnAutomatico = new QPushButton(QStringLiteral("Registra in automatico"), this);
    m_btnManuale = new QPushButton(QStringLiteral("Registra manualmente"), this);
    m_btnNonRegistrare = new QPushButton(QStringLiteral("Non registrare il documento"), this);
    // The three ids must stay distinct, because they are how the caller tells the choices apart.
    CDialogItem::SetID(m_btnAutomatico, IDOK);
    CDialogItem::SetID(m_btnManuale, IDC_REGISTRA_MANUALMENTE);
    CDialogItem::SetID(m_btnNonRegistrare, IDCANCEL);
    auto* bottoni = new QHBoxLayout;
    bottoni->addWidget(m_btnAutomatico);
    bottoni->addStretch(1);
    bottoni->addWidget(m_btnManuale);
    bottoni->addStretch(1);
    bottoni->addWidget(m_btnNonRegistrare);
    layout->addLayout(bottoni);
    // Only the manual button is connected here; the other two reach the base class through m_btnOK
    // and m_btnCancel.
    connect(m_btnManuale, &QPushButton::clicked, this, [this] { OnBnClickedRegistraManualmente(); });
}

CDlgRegistrazioneDocumentoContabilita::~CDlgRegistrazioneDocumentoContabilita() = default;

void CDlgRegistrazioneDocumentoContabilita::OnEventInitButtons() {
    // The three buttons keep their own captions.
    m_btnAutomatico->setDefault(true);
    m_btnOK = m_btnAutomatico;
    m_btnCancel = m_btnNonRegistrare;
}

bool CDlgRegistrazioneDocumentoContabilita::OnEventLoad() {
    // Without a document the load fails before anything is dereferenced.
    if (!m_pDocumento)
        return false;
    const CDomainDocumento& d = *m_pDocumento;
    const CDomainCausaleMagazzino& causale = d.Get_CAUSALE();
    // The customer flag is tested first, so a causal with both flags shows the invoiced customer;
    // with neither flag the field stays empty.
    if (causale.Get_F_CLIENTE() == 1)
        m_editSoggetto->setText(d.Get_CLI_FAT_RAGIONE_SOCIALE());
    else if (causale.Get_F_FORNITORE() == 1)
        m_editSoggetto->setText(d.Get_FORN_RAGIONE_SOCIALE());
    QString data;
    d.Get_DATA_DOCUMENTO(data);
    m_editDocumento->setText(causale.Get_TIPO_DOCUMENTO() + QStringLiteral(" n. ") + d.Get_SERIE_E_NUMERO() +
                             QStringLiteral(" del ") + data);
    // One precision serves all three amounts, but each is rounded by itself. With two decimals,
    // 10.004 net and 2.204 VAT show as 10.00 and 2.20, while their total 12.208 shows as 12.21.
    const int decimali = cont_amounts::PrecisioneTotali(GetDatabase());
    m_editTotali->setPlainText(QStringLiteral("IMPORTO NETTO: ") +
                               Importo(d.Get_TOTALE_NETTO_DOCUMENTO(), decimali) +
                               QStringLiteral(" - IVA: ") + Importo(d.Get_TOTALE_IVA(), decimali) +
                               QStringLiteral(" - DOCUMENTO: ") + Importo(d.Get_TOTALE(), decimali));
    return true;
}

void CDlgRegistrazioneDocumentoContabilita::OnBnClickedRegistraManualmente() {
    // The dialog closes only if the data exchange succeeds; otherwise it stays open and no choice
    // is returned.
    if (UpdateData(TRUE))
        EndDialog(IDC_REGISTRA_MANUALMENTE);
}
