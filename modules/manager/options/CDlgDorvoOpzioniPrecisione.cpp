/*
 * Lets the user choose numbers of decimals, the number of discounts, a default VAT entry and one
 * flag. OnEventLoad fills the number lists with digits, preselects 0 and then selects the stored
 * value; the VAT list is filled separately and handled by code. Write puts the selected texts and
 * the code back under the same keys. The number lists work by text in both directions, so loading
 * and saving need no conversion.
 */
#include "manager/options/CDlgDorvoOpzioniPrecisione.h"

#include "controls/CExtComboBox.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConfigAdministrator.h"
#include "platform/CDBException.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace opz_gen {
const QString kPrezzi = QStringLiteral("precisione/prezzi");
const QString kQuantita = QStringLiteral("precisione/quantita");
const QString kSconti = QStringLiteral("precisione/sconti");
const QString kIva = QStringLiteral("precisione/iva");
const QString kTotali = QStringLiteral("precisione/totali");
const QString kNumeroSconti = QStringLiteral("default/sconti/numero");
const QString kIvaPredefinita = QStringLiteral("default/documento/iva");
const QString kSemplificato = QStringLiteral("default/societa/inserimento_semplificato");

// Includes last itself: a last of 2 gives the entries 0, 1 and 2. It leaves 0 selected, which is
// what remains when no key is stored.
void fillDigits(CExtComboBox* list, int last) {
    list->ResetContent();
    for (int n = 0; n <= last; ++n)
        list->AddString(QString::number(n));
    list->SetCurSel(0);
}
} // namespace opz_gen

CDlgDorvoOpzioniPrecisione::CDlgDorvoOpzioniPrecisione(QWidget* parent, CDatabase* database)
    : COptionsPage(IDD, parent, database) {
    auto* layout = new QVBoxLayout(Body());
    auto* intro =
        new QLabel(QStringLiteral("In questa sezione è possibile configurare il numero di cifre decimali dei "
                                  "valori numerici presenti nell'applicazione e nelle stampe."),
                   this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* group = new QGroupBox(QStringLiteral("Precisioni"), this);
    auto* form = new QFormLayout(group);
    m_cbPrezzi = MakeList(10446);
    m_cbQuantita = MakeList(10442);
    m_cbSconti = MakeList(10440);
    m_cbIva = MakeList(10444);
    m_cbTotali = MakeList(10448);
    form->addRow(QStringLiteral("Precisione prezzi unitari"), m_cbPrezzi);
    form->addRow(QStringLiteral("Precisione quantità"), m_cbQuantita);
    form->addRow(QStringLiteral("Precisione sconti"), m_cbSconti);
    form->addRow(QStringLiteral("Precisione aliquote IVA"), m_cbIva);
    form->addRow(QStringLiteral("Precisione subtotali e totali"), m_cbTotali);
    layout->addWidget(group);
    auto* other = new QFormLayout;
    m_cbNumeroSconti = MakeList(10439);
    m_cbIvaPredefinita = MakeList(10370);
    other->addRow(QStringLiteral("Numero di sconti"), m_cbNumeroSconti);
    other->addRow(QStringLiteral("IVA predefinita"), m_cbIvaPredefinita);
    layout->addLayout(other);
    layout->addWidget(
        MakeFlag(opz_gen::kSemplificato, 10516, QStringLiteral("Inserimento semplificato delle società"), 1));
    layout->addStretch(1);
}

CDlgDorvoOpzioniPrecisione::~CDlgDorvoOpzioniPrecisione() = default;

QStringList CDlgDorvoOpzioniPrecisione::Keys() const {
    return {opz_gen::kPrezzi, opz_gen::kQuantita,     opz_gen::kSconti,         opz_gen::kIva,
            opz_gen::kTotali, opz_gen::kNumeroSconti, opz_gen::kIvaPredefinita, opz_gen::kSemplificato};
}

bool CDlgDorvoOpzioniPrecisione::OnEventLoad() {
    // Each number is the highest entry offered: up to six decimals for prices and totals, four for
    // quantities, two for discounts and VAT rates. The last list counts discounts, from 0 to 4.
    const std::pair<CExtComboBox*, int> lists[] = {{m_cbPrezzi, 6}, {m_cbQuantita, 4}, {m_cbSconti, 2},
                                                   {m_cbIva, 2},    {m_cbTotali, 6},   {m_cbNumeroSconti, 4}};
    for (const auto& [list, last] : lists)
        opz_gen::fillDigits(list, last);
    const std::pair<CExtComboBox*, QString> keys[] = {
        {m_cbPrezzi, opz_gen::kPrezzi}, {m_cbQuantita, opz_gen::kQuantita},
        {m_cbSconti, opz_gen::kSconti}, {m_cbIva, opz_gen::kIva},
        {m_cbTotali, opz_gen::kTotali}, {m_cbNumeroSconti, opz_gen::kNumeroSconti}};
    // Runs after the lists are filled, because fillDigits resets a list to 0 and would undo a
    // selection made earlier.
    for (const auto& [list, key] : keys)
        if (Has(key))
            SelectByText(list, Value(key));
    try {
        // The VAT precision comes from the running application's configuration and not from
        // m_cbIva, so another choice made on this page does not refill this list.
        FillVatList(m_cbIvaPredefinita,
                    CApplicationAdministrator::GetInstance()->GetConfig()->GetParamAsInt(opz_gen::kIva));
    } catch (const CDBException& e) {
        ReadingFailed(e);
        return false;
    }
    // The first entry serves as default only if the list has entries; a stored code is then looked
    // up on top of it.
    if (m_cbIvaPredefinita->GetCount() > 0)
        m_cbIvaPredefinita->SetCurSel(0);
    if (Has(opz_gen::kIvaPredefinita))
        SelectByCode(m_cbIvaPredefinita, Value(opz_gen::kIvaPredefinita));
    ReadFlags();
    return true;
}

bool CDlgDorvoOpzioniPrecisione::Write() {
    const std::pair<CExtComboBox*, QString> keys[] = {
        {m_cbPrezzi, opz_gen::kPrezzi}, {m_cbSconti, opz_gen::kSconti},
        {m_cbIva, opz_gen::kIva},       {m_cbQuantita, opz_gen::kQuantita},
        {m_cbTotali, opz_gen::kTotali}, {m_cbNumeroSconti, opz_gen::kNumeroSconti}};
    // A list with nothing selected is skipped, so its key gets no new value here. The visible text
    // is what gets stored, for example 2 for two decimals.
    for (const auto& [list, key] : keys)
        if (list->GetCurSel() >= 0)
            Put(key, list->currentText());
    if (m_cbIvaPredefinita->GetCurSel() >= 0)
        Put(opz_gen::kIvaPredefinita, SelectedCode(m_cbIvaPredefinita));
    WriteFlags();
    return true;
}
