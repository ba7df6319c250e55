/*
 * Shows four amounts as columns, each with an edit for all rows and one for the selected rows.
 * Values and edits are parallel arrays indexed by EImporto, and Imposta writes both. OnEventLoad
 * creates the edits from the values accumulated so far.
 */
#include "warehouse/payments/schedules/CChildTotaleScadenzari.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "data/core/CConfigReader.h"
#include "warehouse/payments/schedules/TotaliUi.h"

#include <QGridLayout>

IMPLEMENT_DYNAMIC(CChildTotaleScadenzari, CDorvoDialog)

CChildTotaleScadenzari::CChildTotaleScadenzari(QWidget* parent, CDatabase* database)
    : CDorvoDialog(IDD, parent, database) {
    setWindowTitle(QStringLiteral("Totali"));
    m_valori.fill(Decimal(0));
    m_nPrecisione = CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/totali"));
}

CChildTotaleScadenzari::~CChildTotaleScadenzari() = default;

bool CChildTotaleScadenzari::OnEventLoad() {
    auto* griglia = new QGridLayout(this);
    // Must keep the order of the amount pairs in EImporto, because the column index picks both the
    // title and the values.
    const QString titoli[] = {QStringLiteral("Importo netto"), QStringLiteral("Importo IVA"),
                              QStringLiteral("Importo totale"), QStringLiteral("Importo residuo")};
    griglia->addWidget(TotaliUi::Etichetta(this, QStringLiteral("Tutti")), 1, 0);
    griglia->addWidget(TotaliUi::Etichetta(this, QStringLiteral("Selezionati")), 2, 0);
    for (int c = 0; c < 4; ++c) {
        griglia->addWidget(TotaliUi::Etichetta(this, titoli[c]), 0, c + 1);
        for (int sel = 0; sel < 2; ++sel) {
            // Each amount in EImporto is followed by its selected twin: c = 2 and sel = 1 give 5,
            // eTotaleSel, placed in row 2, column 3.
            const int i = c * 2 + sel;
            m_edit[i] = TotaliUi::Importo(this, m_valori[i], m_nPrecisione);
            griglia->addWidget(m_edit[i], sel + 1, c + 1);
        }
    }
    return true;
}

void CChildTotaleScadenzari::Imposta(EImporto importo, const Decimal& valore) {
    m_valori[importo] = valore;
    if (m_edit[importo])
        m_edit[importo]->Set_Number(valore);
}

void CChildTotaleScadenzari::ResetAll() {
    // eImporti closes the enum, so it equals the number of amounts.
    for (int i = 0; i < eImporti; ++i)
        Imposta(EImporto(i), Decimal(0));
}
