/*
 * Lays out a small grid of amount edits and sends each change of a total through Imposta, which
 * stores the value and then refreshes its edit. The stored values also seed the edits in
 * OnEventLoad, so totals set earlier appear once it runs.
 */
#include "warehouse/payments/schedules/CChildTotaleImporto.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "data/core/CConfigReader.h"
#include "warehouse/payments/schedules/TotaliUi.h"

#include <QGridLayout>

IMPLEMENT_DYNAMIC(CChildTotaleImporto, CDorvoDialog)

CChildTotaleImporto::CChildTotaleImporto(UINT idd, QWidget* parent, CDatabase* database)
    : CDorvoDialog(idd, parent, database), m_valori{Decimal(0), Decimal(0)} {
    setWindowTitle(QStringLiteral("Totali"));
    m_nPrecisione = CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/totali"));
}

CChildTotaleImporto::~CChildTotaleImporto() = default;

bool CChildTotaleImporto::OnEventLoad() {
    auto* griglia = new QGridLayout(this);
    griglia->addWidget(TotaliUi::Etichetta(this, QStringLiteral("Importo")), 0, 1);
    griglia->addWidget(TotaliUi::Etichetta(this, QStringLiteral("Tutti")), 1, 0);
    griglia->addWidget(TotaliUi::Etichetta(this, QStringLiteral("Selezionati")), 2, 0);
    for (int i = 0; i < 2; ++i) {
        // Index 0 is the total over all rows, 1 the selected one; the heading takes grid row 0, so
        // they land in rows 1 and 2.
        m_edit[i] = TotaliUi::Importo(this, m_valori[i], m_nPrecisione);
        griglia->addWidget(m_edit[i], i + 1, 1);
    }
    return true;
}

void CChildTotaleImporto::Imposta(int indice, const Decimal& valore) {
    m_valori[indice] = valore;
    // Null until OnEventLoad has run.
    if (m_edit[indice])
        m_edit[indice]->Set_Number(valore);
}

void CChildTotaleImporto::ResetAll() {
    Imposta(0, Decimal(0));
    Imposta(1, Decimal(0));
}
