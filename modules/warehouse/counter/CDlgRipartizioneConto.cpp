/*
 * Divides a bill's total by a number of bills and shows the resulting part as the user types. The
 * caller sets the total before showing the dialog; OnEventPostLoad then runs both change handlers
 * once, so that the amount and the complete-meal flag agree with the controls from the start.
 * After that the handlers alone keep the number, the flag and the amount current, and
 * DoDataExchange reads back just the wording. OnEventOK checks the number last.
 */
#include "warehouse/counter/CDlgRipartizioneConto.h"

#include "controls/CDecimalNumEdit.h"
#include "data/core/CConfigReader.h"
#include "framework/dialogs/ButtonRows.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "data/warehouse/DomainRounding.h"
#include "warehouse/counter/RipartizioneConto.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgRipartizioneConto, CDorvoDialog)

CDlgRipartizioneConto::CDlgRipartizioneConto(QWidget* parent, CDatabase* database)
    : CDorvoDialog(IDD, parent, database) {
    setWindowTitle(QStringLiteral("Ripartizione conto"));
    m_nPrecisione = CConfigReader::GetParamAsInt(database, kPrecisioneTotali);
    m_editTotale = new CDecimalNumEdit(this);
    m_editTotale->setReadOnly(true);
    m_editNumeroConti = new QLineEdit(this);
    // The pattern accepts digits only, but also an empty field and numbers of any length;
    // OnChangeNumeroConti deals with both.
    m_editNumeroConti->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_editNumeroConti));
    m_cmbPastoCompleto = new QComboBox(this);
    m_editDicitura = new QLineEdit(this);
    m_editImporto = new CDecimalNumEdit(this);
    m_editImporto->setReadOnly(true);
    CDialogItem::SetID(m_editTotale, IDC_RIPARTIZIONE_TOTALE);
    CDialogItem::SetID(m_editNumeroConti, IDC_RIPARTIZIONE_NUMERO);
    CDialogItem::SetID(m_cmbPastoCompleto, IDC_RIPARTIZIONE_PASTO_COMPLETO);
    CDialogItem::SetID(m_editDicitura, IDC_RIPARTIZIONE_DICITURA);
    CDialogItem::SetID(m_editImporto, IDC_RIPARTIZIONE_IMPORTO);

    auto* layout = new QVBoxLayout(this);
    auto* campi = new QFormLayout;
    campi->addRow(QStringLiteral("TOTALE CONTO"), m_editTotale);
    campi->addRow(QStringLiteral("N° CONTI"), m_editNumeroConti);
    campi->addRow(QStringLiteral("PASTO COMPLETO?"), m_cmbPastoCompleto);
    campi->addRow(QStringLiteral("Dicitura pasto completo"), m_editDicitura);
    campi->addRow(QStringLiteral("IMPORTO"), m_editImporto);
    layout->addLayout(campi);
    ButtonRows::AddOkCancel(this, layout);

    connect(m_editNumeroConti, &QLineEdit::textChanged, this,
            CExceptionReport::Guarded(this, [this] { OnChangeNumeroConti(); }));
    connect(m_cmbPastoCompleto, &QComboBox::currentIndexChanged, this,
            CExceptionReport::Guarded(this, [this] { OnSelchangePastoCompleto(); }));
}

CDlgRipartizioneConto::~CDlgRipartizioneConto() = default;

bool CDlgRipartizioneConto::OnEventPreLoad() {
    m_editTotale->Init(m_totale, m_nPrecisione, false);
    m_editImporto->Init(m_importo, m_nPrecisione, false);
    // Clearing and refilling the combo would emit currentIndexChanged on a half-built list. The
    // block lasts until the function returns, and OnEventPostLoad then calls the handler itself,
    // which turns the flag from its initial 0 to 1 for "SI".
    const QSignalBlocker blocca(m_cmbPastoCompleto);
    m_cmbPastoCompleto->clear();
    m_cmbPastoCompleto->addItem(QStringLiteral("SI"), 1);
    m_cmbPastoCompleto->addItem(QStringLiteral("NO"), 0);
    m_cmbPastoCompleto->setCurrentIndex(0);
    return true;
}

bool CDlgRipartizioneConto::OnEventPostLoad() {
    OnChangeNumeroConti();
    OnSelchangePastoCompleto();
    return true;
}

void CDlgRipartizioneConto::DoDataExchange(CDataExchange* pDX) {
    CDorvoDialog::DoDataExchange(pDX);
    if (!pDX->m_bSaveAndValidate) {
        // Without the block, setText would run OnChangeNumeroConti in the middle of the exchange;
        // here the amount is written from its own field instead.
        const QSignalBlocker blocca(m_editNumeroConti);
        m_editTotale->Set_Number(m_totale);
        m_editNumeroConti->setText(QString::number(m_nNumeroConti));
        m_editDicitura->setText(m_strDicitura);
        m_editImporto->Set_Number(m_importo);
        return;
    }
    m_strDicitura = m_editDicitura->text();
}

void CDlgRipartizioneConto::OnChangeNumeroConti() {
    bool ok = false;
    const int n = m_editNumeroConti->text().trimmed().toInt(&ok);
    // An empty text, or one too long for an int such as 99999999999, fails to convert and counts
    // as 0. The amount then stays 0, no division by zero takes place, and OK refuses the number.
    // With a total of 90 and 4 bills the part is 22.5.
    m_nNumeroConti = ok ? n : 0;
    m_importo = Decimal(0);
    if (m_nNumeroConti > 0)
        m_importo = m_totale / Decimal(m_nNumeroConti);
    m_editImporto->Set_Number(m_importo);
}

void CDlgRipartizioneConto::OnSelchangePastoCompleto() {
    const int indice = m_cmbPastoCompleto->currentIndex();
    // With no row selected the index is -1 and the last flag is kept.
    if (indice >= 0)
        m_nPastoCompleto = m_cmbPastoCompleto->itemData(indice).toInt();
    // Disabling only prevents typing: DoDataExchange still reads the wording when the answer is
    // "NO", so the caller has to look at the flag first.
    m_editDicitura->setEnabled(m_nPastoCompleto == 1);
}

bool CDlgRipartizioneConto::OnEventOK() {
    // Below one bill nothing could be saved: refused before any document is built.
    if (!RipartizioneConto::NumeroContiValido(m_nNumeroConti)) {
        ::AfxMessageBox(RipartizioneConto::TestoNumeroContiNonValido(), MB_ICONEXCLAMATION);
        m_editNumeroConti->setFocus();
        return false;
    }
    return true;
}
