/*
 * Shows the article's VAT code, description and rate with its sale price before and after VAT, all
 * for reading only. The constructor builds the fields and reads the precisions, the pre-load step
 * prepares the number fields with them, and the data exchange copies the article's current values
 * to the screen. Nothing is copied back to the article, which must be set before the page is
 * loaded.
 */
#include "warehouse/pricing/CChildListino.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDecimalPercentageEdit.h"
#include "data/core/CConfigReader.h"
#include "partners/partners/PartnerFormUi.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "data/warehouse/CDomainArticolo.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

IMPLEMENT_DYNAMIC(CChildListino, CDorvoChildDialog)

CChildListino::CChildListino(QWidget* parent, CDatabase* database) : CDorvoChildDialog(8078, parent, database) {
    // Prices and the VAT rate have separate precisions, read once when the page is built.
    const QHash<QString, QString> settings =
        CConfigReader::GetParams(database, {QStringLiteral("precisione/prezzi"), QStringLiteral("precisione/iva")});
    m_nPrecisionePrezzi = CConfigReader::ToInt(settings.value(QStringLiteral("precisione/prezzi")));
    m_nPrecisioneIva = CConfigReader::ToInt(settings.value(QStringLiteral("precisione/iva")));

    m_editCodiceIva = new QLineEdit(this);
    // The same three characters DoDataExchange cuts the code to; change the two together.
    m_editCodiceIva->setMaxLength(3);
    CDialogItem::SetID(m_editCodiceIva, 9951);
    m_editDescrizioneIva = new QLineEdit(this);
    CDialogItem::SetID(m_editDescrizioneIva, 9950);
    m_editAliquota = new CDecimalPercentageEdit(this);
    CDialogItem::SetID(m_editAliquota, 9946);
    m_editPrezzo = new CDecimalCurrencyEdit(this);
    CDialogItem::SetID(m_editPrezzo, 9952);
    m_editPrezzoIvato = new CDecimalCurrencyEdit(this);
    CDialogItem::SetID(m_editPrezzoIvato, 9953);
    m_btnIva = PartnerFormUi::NewSmallButton(QStringLiteral("..."), this);
    CDialogItem::SetID(m_btnIva, 9949);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Codice"), this), 0, 0);
    layout->addWidget(m_editCodiceIva, 0, 1);
    layout->addWidget(m_btnIva, 0, 2);
    layout->addWidget(new QLabel(QStringLiteral("Descrizione"), this), 0, 3);
    layout->addWidget(m_editDescrizioneIva, 0, 4);
    layout->addWidget(new QLabel(QStringLiteral("Aliquota"), this), 1, 0);
    layout->addWidget(m_editAliquota, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("Prezzo vendita (i.e.)"), this), 2, 0);
    layout->addWidget(m_editPrezzo, 2, 1);
    layout->addWidget(new QLabel(QStringLiteral("Prezzo vendita (i.i.)"), this), 2, 3);
    layout->addWidget(m_editPrezzoIvato, 2, 4);
    // The empty row below the fields takes the spare height, so the fields stay together at the
    // top.
    layout->setRowStretch(3, 1);

    // The list's type is spelled out because the fields are of different classes, and a plain
    // braced list of them would not compile.
    for (QLineEdit* edit : std::initializer_list<QLineEdit*>{m_editCodiceIva, m_editDescrizioneIva, m_editAliquota,
                                                             m_editPrezzo, m_editPrezzoIvato})
        edit->setReadOnly(true);
    // The button that stands beside the VAT code is off, in keeping with the read-only fields.
    m_btnIva->setEnabled(false);
}

CChildListino::~CChildListino() = default;

// Gives false without an article, since the number fields are set up from its values.
bool CChildListino::OnEventPreLoad() {
    if (!m_pArticolo)
        return false;
    m_editAliquota->Init(m_pArticolo->Get_ALIQUOTA_IVA(), m_nPrecisioneIva, false);
    m_editPrezzo->Init(m_pArticolo->Get_PREZZO_PZ_EURO(), m_nPrecisionePrezzi, true);
    m_editPrezzoIvato->Init(m_pArticolo->Get_PREZZO_PZ_EURO_IVATO(), m_nPrecisionePrezzi, true);
    return true;
}

// Runs in both directions, but only the one towards the screen does anything after the base class.
// Each pass reads the article again, so changes made to it elsewhere show at the next exchange.
void CChildListino::DoDataExchange(CDataExchange* pDX) {
    CDorvoChildDialog::DoDataExchange(pDX);
    // Read-only: the page only shows the article.
    if (!m_pArticolo || pDX->m_bSaveAndValidate)
        return;
    const CDomainArticolo& a = *m_pArticolo;
    // Cut by hand because the field's maximum length is meant for typing; a code of four
    // characters shows its first three.
    m_editCodiceIva->setText(a.Get_ID_IVA().left(3));
    m_editDescrizioneIva->setText(a.Get_DESCRIZIONE_IVA());
    m_editAliquota->Set_Number(a.Get_ALIQUOTA_IVA());
    m_editPrezzo->Set_Number(a.Get_PREZZO_PZ_EURO());
    m_editPrezzoIvato->Set_Number(a.Get_PREZZO_PZ_EURO_IVATO());
}
