/*
 * Lists the units of measure that suit an article and gives the conversion coefficient of the
 * selected one. Both jobs start from m_strArticolo, which has to be set before loading; changing
 * it later leaves the listed items as they were, while GetCoefficiente uses the new article at
 * once.
 */
#include "warehouse/combos/CBeanComboUnitaMisura.h"
#include "dblib/DecimalRounding.h"
#include "controls/CExtComboBox.h"
#include "dblib/Decimal.h"
#include "partners/partners/BeanComboLoad.h"
#include "warehouse/CArticoloSet.h"
#include "warehouse/CArticoloUmAlternativaSet.h"
#include "warehouse/CUnitaMisuraSet.h"

CBeanComboUnitaMisura::CBeanComboUnitaMisura(CDatabase* database) : CBeanComboStringData(database) {}

CBeanComboUnitaMisura::~CBeanComboUnitaMisura() = default;

void CBeanComboUnitaMisura::CaricaElementi() {
    if (!m_strArticolo.isEmpty()) {
        int alternative = 0;
        bool failed = false;
        LoadBeanComboRows<CArticoloUmAlternativaSet>(
            GetDatabase(), QStringLiteral("ID_ARTICOLO = ?"), {m_strArticolo},
            QStringLiteral("ID_UNITA_MISURA"),
            [this, &alternative](CArticoloUmAlternativaSet& set) {
                AggiungiElemento(set.m_ID_UNITA_MISURA, set.m_ID_UNITA_MISURA);
                ++alternative;
            },
            [&failed](const CDBException& e) {
                failed = true;
                CBeanClass::AfxMessageBox(e);
            });
        // After an error the list keeps only the rows already added; going on would offer units
        // unrelated to the article.
        if (failed)
            return;
        if (alternative > 0) {
            // The article's own unit is not among the rows counted above, so it is read from the
            // article itself and skipped when null or blank.
            LoadBeanComboRows<CArticoloSet>(GetDatabase(), QStringLiteral("ID = ?"), {m_strArticolo},
                                            QString(), [this](CArticoloSet& set) {
                                                if (!set.IsFieldNull(&set.m_UM) && !set.m_UM.isEmpty())
                                                    AggiungiElemento(set.m_UM, set.m_UM);
                                            });
            return;
        }
    }
    LoadBeanComboRows<CUnitaMisuraSet>(
        GetDatabase(), QString(), {}, QStringLiteral("ID"),
        [this](CUnitaMisuraSet& set) { AggiungiElemento(set.m_ID, set.m_ID); });
}

Decimal CBeanComboUnitaMisura::GetCoefficiente() {
    QString unit = m_strID;
    // The row selected in the window wins over m_strID, which serves when there is no window or no
    // selection.
    if (m_pCombo) {
        const int item = m_pCombo->GetCurSel();
        if (item >= 0)
            GetItemKey(item, unit);
    }
    if (m_strArticolo.isEmpty() || unit.isEmpty())
        return Decimal(1);
    // Stays 1 when no alternative row matches, which is how the article's own unit gets its
    // coefficient.
    Decimal coefficient(1);
    LoadBeanComboRows<CArticoloUmAlternativaSet>(
        GetDatabase(), QStringLiteral(" ( ID_ARTICOLO = ? ) AND ( ID_UNITA_MISURA = ? )"),
        {m_strArticolo, unit}, QString(),
        [&coefficient](CArticoloUmAlternativaSet& set) {
            coefficient = Decimal(set.m_COEFFICIENTE, 127);
            // Halves round away from zero: 0.33335 becomes 0.3334.
            coefficient = RoundHalfAway(coefficient, 4);
        },
        [&coefficient](const CDBException& e) {
            coefficient = Decimal(1);
            CBeanClass::AfxMessageBox(e);
        });
    return coefficient;
}
