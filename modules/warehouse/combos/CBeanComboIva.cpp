/*
 * Loads VAT codes into a multi-column combo and reads the selected rate back from its text. The
 * constructor fixes the precision and cell width that loading uses, and GetAliquota parses the
 * rate cell that loading wrote, so its result carries the displayed rounding.
 */
#include "warehouse/combos/CBeanComboIva.h"
#include "controls/CDorvoComboBox.h"
#include "data/core/CConfigReader.h"
#include "dblib/Decimal.h"
#include "partners/partners/BeanComboLoad.h"
#include "warehouse/CIvaSet.h"

#include <QBrush>
#include <QColor>

CBeanComboIva::CBeanComboIva(CDatabase* database) : CBeanComboStringData(database) {
    m_nPrecisione =
        GetDatabase() ? CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("precisione/iva")) : 2;
    // Leaves room for three integer digits, plus a separator when there are decimals: precision 2
    // gives 6 characters, precision 0 gives 3.
    m_nRateWidth = m_nPrecisione + (m_nPrecisione < 1 ? 3 : 4);
}

CBeanComboIva::~CBeanComboIva() = default;

int CBeanComboIva::GetColumnWidth(int column) const {
    switch (column) {
    case 0:
        return 30;
    case 1:
        return 10 * m_nRateWidth;
    case 2:
        return 60;
    default:
        return 0;
    }
}

void CBeanComboIva::CaricaElementi() {
    // The cells and colours below are written straight to the combo, so nothing can load without
    // one.
    if (!m_pCombo)
        return;
    // A box that draws columns gets the three of them once.
    if (auto* columns = qobject_cast<CDorvoComboBox*>(m_pCombo.data());
        columns && columns->GetColumnCount() == 0) {
        columns->InsertColumn(GetColumnWidth(0), CDorvoComboBox::alignLeft);
        columns->InsertColumn(GetColumnWidth(1), CDorvoComboBox::alignRight);
        columns->InsertColumn(GetColumnWidth(2), CDorvoComboBox::alignLeft);
    }
    // Read once per load: enabling or disabling the combo later does not recolour the rows already
    // added.
    const bool red = m_pCombo->isEnabled();
    LoadBeanComboRows<CIvaSet>(
        GetDatabase(), QString(), {}, QStringLiteral("CODICE"), [this, red](CIvaSet& set) {
            const int item = AggiungiElemento(set.m_CODICE, set.m_CODICE);
            // A negative index means there is no row to write the other cells to.
            if (item < 0)
                return;
            const QString rate = Decimal(set.m_ALIQUOTA, 127).ToRoundedString(m_nPrecisione, -1, false);
            m_pCombo->SetItemText(item, 1, rate.rightJustified(m_nRateWidth, QLatin1Char(' ')));
            m_pCombo->SetItemText(item, 2, set.m_DESCRIZIONE);
            if (auto* columns = qobject_cast<CDorvoComboBox*>(m_pCombo.data())) {
                columns->SetItemText(item, 1, rate.rightJustified(m_nRateWidth, QLatin1Char(' ')));
                columns->SetItemText(item, 2, set.m_DESCRIZIONE);
            }
            if (red)
                m_pCombo->setItemData(item, QBrush(QColor(255, 0, 0)), Qt::ForegroundRole);
        });
}

Decimal CBeanComboIva::GetAliquota() const {
    if (!m_pCombo)
        return Decimal(0);
    const int item = m_pCombo->GetCurSel();
    // The rate is cell 1, so a row with fewer than two cells has none to read.
    if (item < 0 || m_pCombo->GetItemCellCount(item) < 2)
        return Decimal(0);
    const QString cell = m_pCombo->GetItemText(item, 1).trimmed();
    int end = 0;
    // Keeps the leading run of digits and separators, dropping whatever follows; a comma then
    // becomes a point, so "22,00" is parsed as "22.00".
    while (end < cell.size() && QStringLiteral("0123456789.,").contains(cell.at(end)))
        ++end;
    QString number = cell.left(end);
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    return Decimal(number, 127);
}
