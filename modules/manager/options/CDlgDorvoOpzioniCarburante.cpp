/*
 * Offers the default causal for new fuel movements. The list itself holds the page's value:
 * OnEventLoad fills it and selects the stored id, and Write reads the id back from the selected
 * item, with no member in between.
 */
#include "manager/options/CDlgDorvoOpzioniCarburante.h"

#include "controls/CExtComboBox.h"
#include "platform/CDBException.h"
#include "platform/CSqlStatement.h"

#include <QAbstractItemModel>
#include <QFormLayout>

namespace opz_car {
const QString kCausale = QStringLiteral("default/movimentocarburante/causale");
}

CDlgDorvoOpzioniCarburante::CDlgDorvoOpzioniCarburante(QWidget* parent, CDatabase* database)
    : COptionsPage(IDD, parent, database) {
    auto* form = new QFormLayout(Body());
    m_cbCausale = MakeList(10382);
    form->addRow(QStringLiteral("Causale predefinita per nuovo movimento carburante"), m_cbCausale);
}

CDlgDorvoOpzioniCarburante::~CDlgDorvoOpzioniCarburante() = default;

QStringList CDlgDorvoOpzioniCarburante::Keys() const {
    return {opz_car::kCausale};
}

bool CDlgDorvoOpzioniCarburante::OnEventLoad() {
    try {
        FillList(
            m_cbCausale, {{QStringLiteral("*** Nessun elemento selezionato ***"), 0, QString()}},
            QStringLiteral("SELECT ID, DESCRIZIONE FROM CAUSALE_MOVIMENTO_CARBURANTE WHERE ( F_NUOVO = 1 ) "
                           "ORDER BY ID"),
            [](CSqlStatement& q) {
                const long id = static_cast<long>(q.Value(0).toLongLong());
                // The description is inserted last, so a percent sign followed by a digit inside
                // it is not taken for a placeholder.
                return CItem{QStringLiteral("%1 - %2").arg(id).arg(q.Value(1).toString()), id, QString()};
            });
    } catch (const CDBException& e) {
        ReadingFailed(e);
        return false;
    }
    // A sorted list: the none item, which begins with symbols, comes first.
    m_cbCausale->model()->sort(0);
    // The none item, whose number is 0, stays selected unless a causal is stored.
    m_cbCausale->SetCurSel(0);
    if (Has(opz_car::kCausale))
        SelectByData(m_cbCausale, IntValue(opz_car::kCausale, 0));
    return true;
}

// Choosing the none item stores 0, while a list without a selection leaves the key unwritten. Ids
// are cut to 32 bits here and must fit.
bool CDlgDorvoOpzioniCarburante::Write() {
    if (m_cbCausale->GetCurSel() >= 0)
        PutInt(opz_car::kCausale, static_cast<int32_t>(m_cbCausale->GetItemData(m_cbCausale->GetCurSel())));
    return true;
}
