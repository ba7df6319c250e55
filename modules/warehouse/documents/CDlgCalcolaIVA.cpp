/*
 * Keeps a net amount, a VAT rate, the VAT and the total in step while the user types in one of
 * them. OnEventPreLoad reads the rate of the configured VAT code, then OnEventLoad computes from
 * the net amount the caller has set. From there on the changed signals of three edits drive the
 * handlers, which read the typed values into the members and write only the edits that depend on
 * them. Writes made by the code run under a CImpostazioneInCorso on m_nImpostazione, the counter
 * that the signal handler tests before it recomputes.
 */
#include "warehouse/documents/CDlgCalcolaIVA.h"
#include "warehouse/documents/PulsantiOkAnnulla.h"
#include "warehouse/documents/CImpostazioneInCorso.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDecimalPercentageEdit.h"
#include "data/core/CConfigReader.h"
#include "framework/autowindows/DDX_Controls.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/CExceptionReport.h"
#include "platform/LocaleService.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "warehouse/CIvaSet.h"
#include "data/warehouse/DomainRows.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgCalcolaIVA, CDorvoDialog)

CDlgCalcolaIVA::CDlgCalcolaIVA(QWidget* parent, CDatabase* database) : CDorvoDialog(IDD, parent, database) {
    setWindowTitle(QStringLiteral("Calcola IVA"));
    // Without a connection both precisions stay at 0, their initial value.
    if (database) {
        m_nPrecisioneTotali = CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/totali"));
        // This precision is for the rate edit; the VAT amount is shown with the precision of the
        // totals.
        m_nPrecisioneIva = CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/iva"));
        m_strCodiceIva = CConfigReader::GetParam(database, QStringLiteral("default/documento/iva"));
    }
    m_editImportoNetto = new CDecimalCurrencyEdit(this);
    CDialogItem::SetID(m_editImportoNetto, 8562);
    m_editAliquota = new CDecimalPercentageEdit(this);
    CDialogItem::SetID(m_editAliquota, 8565);
    m_editImportoIva = new CDecimalCurrencyEdit(this);
    CDialogItem::SetID(m_editImportoIva, 8563);
    m_editTotale = new CDecimalCurrencyEdit(this);
    CDialogItem::SetID(m_editTotale, 8564);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("IMPORTO NETTO"), m_editImportoNetto);
    form->addRow(QStringLiteral("IVA %"), m_editAliquota);
    form->addRow(QStringLiteral("IMPORTO IVA"), m_editImportoIva);
    form->addRow(QStringLiteral("TOTALE"), m_editTotale);

    auto* riporta = new QGroupBox(QStringLiteral("Riporta"), this);
    m_btnImponibile = new QPushButton(QStringLiteral("IMP"), riporta);
    CDialogItem::SetID(m_btnImponibile, 8566);
    m_btnIva = new QPushButton(QStringLiteral("IVA"), riporta);
    CDialogItem::SetID(m_btnIva, 8567);
    m_btnEntrambi = new QPushButton(QStringLiteral("IMP e IVA"), riporta);
    CDialogItem::SetID(m_btnEntrambi, 8568);
    auto* riportaLayout = new QHBoxLayout(riporta);
    riportaLayout->addWidget(m_btnImponibile);
    riportaLayout->addWidget(m_btnIva);
    riportaLayout->addWidget(m_btnEntrambi);

    auto* buttons = PulsantiOkAnnulla(this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(riporta);
    layout->addLayout(buttons);

    auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    // Only what the user types: a change of an edit that has not the focus is the dialog's.
    auto typed = [this, guard](CDecimalNumEdit* edit, void (CDlgCalcolaIVA::*handler)()) {
        connect(edit, &CDecimalNumEdit::changed, this, guard([this, edit, handler] {
                    // Focus alone is not enough: a data exchange may write to the very edit the
                    // user is in, and the counter keeps that write from starting a calculation.
                    if (m_nImpostazione == 0 && edit->hasFocus())
                        (this->*handler)();
                }));
    };
    // The VAT amount has no handler, so typing in it recomputes nothing.
    typed(m_editImportoNetto, &CDlgCalcolaIVA::OnChangeImportoNetto);
    typed(m_editAliquota, &CDlgCalcolaIVA::OnChangeAliquotaIva);
    typed(m_editTotale, &CDlgCalcolaIVA::OnChangeTotale);
    connect(m_btnIva, &QPushButton::clicked, this, guard([this] { OnRiporta(eRiportaIva); }));
    connect(m_btnImponibile, &QPushButton::clicked, this, guard([this] { OnRiporta(eRiportaImponibile); }));
    connect(m_btnEntrambi, &QPushButton::clicked, this, guard([this] { OnRiporta(eRiportaEntrambi); }));
}

CDlgCalcolaIVA::~CDlgCalcolaIVA() = default;

bool CDlgCalcolaIVA::OnEventPreLoad() {
    // Zero is the fallback: if no row has the code, or the read fails, the dialog still opens,
    // with a rate of 0.
    m_aliquotaIva = Decimal(0);
    try {
        domain_rows::ReadRows<CIvaSet>(GetDatabase(), QStringLiteral("CODICE = ?"), {m_strCodiceIva}, {}, true,
                                       [this](const CIvaSet& rs) {
                                           // The column is text in the invariant format, not the
                                           // user's, and a blank one counts as 0.
                                           m_aliquotaIva = rs.m_ALIQUOTA.trimmed().isEmpty()
                                                               ? Decimal(0)
                                                               : Decimal(rs.m_ALIQUOTA, LOCALE_INVARIANT);
                                       });
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
    // Lives to the end of the method, so it covers all four Init calls.
    CImpostazioneInCorso impostazione(m_nImpostazione);
    m_editImportoNetto->Init(m_importoNetto, m_nPrecisioneTotali, true, QChar(0x80));
    m_editImportoIva->Init(Decimal(0), m_nPrecisioneTotali, true, QChar(0x80));
    m_editTotale->Init(Decimal(0), m_nPrecisioneTotali, true, QChar(0x80));
    m_editAliquota->Init(m_aliquotaIva, m_nPrecisioneIva, true);
    return true;
}

bool CDlgCalcolaIVA::OnEventLoad() {
    // Init has shown VAT and total as 0; this fills them in from the net amount and the rate just
    // read.
    CalcolaDaNetto();
    return true;
}

void CDlgCalcolaIVA::DoDataExchange(CDataExchange* pDX) {
    CDorvoDialog::DoDataExchange(pDX);
    // Needed when members go to the edits, because each write there can raise the changed signal.
    CImpostazioneInCorso impostazione(m_nImpostazione);
    DDX_DecimalNumEditControl(pDX, m_editImportoNetto, m_importoNetto);
    DDX_DecimalNumEditControl(pDX, m_editAliquota, m_aliquotaIva);
    DDX_DecimalNumEditControl(pDX, m_editImportoIva, m_importoIva);
    DDX_DecimalNumEditControl(pDX, m_editTotale, m_totale);
}

void CDlgCalcolaIVA::CalcolaDaNetto() {
    // A net amount of 100 at 22 % gives a VAT of 22 and a total of 122.
    m_importoIva = m_importoNetto * m_aliquotaIva / Decimal(100);
    m_totale = m_importoNetto + m_importoIva;
    Mostra();
}

void CDlgCalcolaIVA::Mostra() {
    // The rate is not written here because CalcolaDaNetto uses it without changing it.
    CImpostazioneInCorso impostazione(m_nImpostazione);
    m_editImportoNetto->Set_Number(m_importoNetto);
    m_editImportoIva->Set_Number(m_importoIva);
    m_editTotale->Set_Number(m_totale);
}

void CDlgCalcolaIVA::OnChangeImportoNetto() {
    m_importoNetto = m_editImportoNetto->Get_Number();
    // The rate is read again as well, which lets OnChangeAliquotaIva share this method.
    m_aliquotaIva = m_editAliquota->Get_Number();
    m_importoIva = m_importoNetto * m_aliquotaIva / Decimal(100);
    m_totale = m_importoNetto + m_importoIva;
    CImpostazioneInCorso impostazione(m_nImpostazione);
    // The net edit is left alone: rewriting it would disturb the text the user is still typing.
    m_editImportoIva->Set_Number(m_importoIva);
    m_editTotale->Set_Number(m_totale);
}

void CDlgCalcolaIVA::OnChangeAliquotaIva() {
    // The net amount stays fixed when the rate changes, even if it came from a typed total. A
    // total of 122 at 22 % gives a net of 100; changing the rate to 10 then gives a total of 110,
    // not a new net.
    OnChangeImportoNetto();
}

void CDlgCalcolaIVA::OnChangeTotale() {
    m_totale = m_editTotale->Get_Number();
    m_aliquotaIva = m_editAliquota->Get_Number();
    // The total is the net times this factor. At 22 % the factor is 1.22, so a total of 122 gives
    // a net of 100 and a VAT of 22.
    const Decimal divisore = Decimal(1) + m_aliquotaIva / Decimal(100);
    // A rate of -100 % leaves nothing to divide by: no net amount comes from a total.
    if (divisore.IsZero()) {
        CMessageBoxUtility::AfxMessageBox(this,
                                          QStringLiteral("ATTENZIONE!\n\nCon un'aliquota IVA del -100% non è possibile "
                                                         "ricavare l'importo netto dal totale."),
                                          MB_ICONEXCLAMATION | MB_OK);
        // Leaves before any edit is written; net and VAT keep their last values.
        return;
    }
    m_importoNetto = m_totale / divisore;
    m_importoIva = m_importoNetto * m_aliquotaIva / Decimal(100);
    CImpostazioneInCorso impostazione(m_nImpostazione);
    m_editImportoNetto->Set_Number(m_importoNetto);
    m_editImportoIva->Set_Number(m_importoIva);
}

void CDlgCalcolaIVA::OnRiporta(int scelta) {
    // Set before OnOK, since the caller reads the choice once the dialog has closed. The plain OK
    // button does not pass here and leaves the initial value.
    m_nRiporta = scelta;
    OnOK();
}
