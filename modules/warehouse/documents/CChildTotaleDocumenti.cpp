/*
 * Shows eight read-only amounts in two groups of four, and one index from 0 to 7 ties together the
 * field table, the labels, the edits and the stored values. The constructor builds the widgets and
 * reads the settings, OnEventPreLoad gives the edits their font, precision and first value, and
 * OnEventLoad decides whether commission is seen. The public setters differ only in the index they
 * pass to Imposta, which keeps the value even when the edits are not ready for it.
 */
#include "warehouse/documents/CChildTotaleDocumenti.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "data/core/CConfigReader.h"
#include "platform/widgets/CDialogItem.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

IMPLEMENT_DYNAMIC(CChildTotaleDocumenti, CDorvoDialog)

namespace totals_bar {

// `edit` is the control ID given to the amount field; `label` is its caption in UTF-8. The order
// of the table fixes the meaning of each index.
struct SCampo {
    int edit;
    const char* label;
};
// All rows, then the selected ones; each group: total, net document, VAT, commission.
constexpr SCampo kCampi[8] = {
    {9758, "Totale"}, {9386, "Netto documento"}, {9757, "Totale IVA"}, {8769, "Totale provvigione"},
    {9756, "Totale"}, {9763, "Netto documento"}, {9755, "Totale IVA"}, {8767, "Totale provvigione"},
};

} // namespace totals_bar

CChildTotaleDocumenti::CChildTotaleDocumenti(QWidget* parent, CDatabase* database)
    : CDorvoDialog(IDD, parent, database) {
    setWindowTitle(QStringLiteral("Totali"));
    // Without a database the defaults stay: precision 0 and commission hidden.
    if (database) {
        m_nPrecisione = CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/totali"));
        m_bProvvigione = CConfigReader::GetParamAsInt(database, QStringLiteral("magazzino/provvigione")) != 0;
    }
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (int group = 0; group < 2; ++group) {
        auto* box = new QGroupBox(group == 0 ? QStringLiteral("Tutti") : QStringLiteral("Selezionati"), this);
        auto* grid = new QGridLayout(box);
        for (int i = 0; i < 4; ++i) {
            // Group 1 with i 2 gives 6, the VAT of the selected documents.
            const int n = group * 4 + i;
            m_label[n] = new QLabel(QString::fromUtf8(totals_bar::kCampi[n].label), box);
            m_edit[n] = new CDecimalCurrencyEdit(box);
            CDialogItem::SetID(m_edit[n], totals_bar::kCampi[n].edit);
            m_edit[n]->setReadOnly(true);
            m_edit[n]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_label[n]->setBuddy(m_edit[n]);
            grid->addWidget(m_label[n], 0, i);
            grid->addWidget(m_edit[n], 1, i);
        }
        layout->addWidget(box);
    }
}

CChildTotaleDocumenti::~CChildTotaleDocumenti() = default;

bool CChildTotaleDocumenti::OnEventPreLoad() {
    // Starts from the dialog's own font, so only the weight differs.
    m_pFontBold = std::make_unique<QFont>(font());
    m_pFontBold->setWeight(QFont::Bold);
    for (int n = 0; n < 8; ++n) {
        m_edit[n]->setFont(*m_pFontBold);
        m_label[n]->setFont(*m_pFontBold);
        m_edit[n]->Init(m_valori[n], m_nPrecisione, true, QChar(0x80));
    }
    return true;
}

bool CChildTotaleDocumenti::OnEventLoad() {
    // 3 and 7 are the commission of the two groups; each label is hidden with its edit so that no
    // caption is left alone.
    for (int n : {3, 7}) {
        m_edit[n]->setVisible(m_bProvvigione);
        m_label[n]->setVisible(m_bProvvigione);
    }
    return true;
}

// Stores first and shows only once the dialog is initialized. A total set earlier is not lost:
// OnEventPreLoad passes the stored value to Init.
void CChildTotaleDocumenti::Imposta(int index, const Decimal& value) {
    m_valori[index] = value;
    if (IsInitialized())
        m_edit[index]->Set_Number(value);
}

void CChildTotaleDocumenti::ResetAll() {
    for (int n = 0; n < 8; ++n) {
        m_valori[n] = Decimal(0);
        m_edit[n]->Set_Number(Decimal(0));
    }
}

void CChildTotaleDocumenti::SetTotale(const Decimal& value) {
    Imposta(0, value);
}

void CChildTotaleDocumenti::SetTotaleNettoDocumento(const Decimal& value) {
    Imposta(1, value);
}

void CChildTotaleDocumenti::SetTotaleIva(const Decimal& value) {
    Imposta(2, value);
}

void CChildTotaleDocumenti::SetTotaleProvvigione(const Decimal& value) {
    Imposta(3, value);
}

// The setters for the selected rows use the index of their counterpart above plus 4, here 0 + 4.
void CChildTotaleDocumenti::SetTotaleSel(const Decimal& value) {
    Imposta(4, value);
}

void CChildTotaleDocumenti::SetTotaleNettoDocumentoSel(const Decimal& value) {
    Imposta(5, value);
}

void CChildTotaleDocumenti::SetTotaleIvaSel(const Decimal& value) {
    Imposta(6, value);
}

void CChildTotaleDocumenti::SetTotaleProvvigioneSel(const Decimal& value) {
    Imposta(7, value);
}
