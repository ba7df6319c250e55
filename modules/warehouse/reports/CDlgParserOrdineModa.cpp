/*
 * Extends the order filter with two choice fields whose codes end up as further AND conditions.
 * The base dialog goes first in construction, loading and OK, and this class then adds its own
 * part to the form, the enable mask and the condition. The parser's enable bits rule both ends:
 * they switch the buttons at load and are tested again on OK.
 */
#include "warehouse/reports/CDlgParserOrdineModa.h"

#include "warehouse/reports/CParserCampoScelta.h"

#include <QFormLayout>
#include <QLineEdit>

IMPLEMENT_DYNCREATE(CDlgParserOrdineModa, CDlgParserOrdine)

CDlgParserOrdineModa::CDlgParserOrdineModa(QWidget* parent, CDatabase* database)
    : CDlgParserOrdine(7982, parent, database),
      m_linea(new CParserCampoScelta(this, true, CParserCampoScelta::ListaLinee(this))),
      m_stagione(new CParserCampoScelta(this, true, CParserCampoScelta::ListaStagioni(this))) {
    setWindowTitle(QStringLiteral("Ordini moda"));
    m_linea->Abilita(false);
    m_stagione->Abilita(false);
    // Beside the classification.
    Form()->insertRow(8, QStringLiteral("Seleziona linea"), m_linea);
    // Row 9 exists only once the line has gone in at row 8, so the two insertions keep this order.
    Form()->insertRow(9, QStringLiteral("Seleziona stagione"), m_stagione);
}

CDlgParserOrdineModa::~CDlgParserOrdineModa() = default;

bool CDlgParserOrdineModa::OnEventLoad() {
    CDlgParserOrdine::OnEventLoad();
    m_linea->Abilita(ParserHasEnabled(9));
    m_stagione->Abilita(ParserHasEnabled(10));
    for (CParserCampoScelta* field : {m_linea, m_stagione}) {
        ColoraCampo(field->Codice(), false);
        ColoraCampo(field->Descrizione(), false);
    }
    return true;
}

// Both fragments open with AND, so they must follow the conditions of the base; when it refuses,
// nothing is added here.
bool CDlgParserOrdineModa::OnEventOK() {
    if (!CDlgParserOrdine::OnEventOK())
        return false;
    // The chosen line and season reach the report too.
    if (ParserHasEnabled(9) && !m_linea->GetCodice().isEmpty())
        AddConditionText(QStringLiteral("id_linea"), m_linea->GetCodice(), QStringLiteral(" AND (ID_LINEA = ?) "));
    if (ParserHasEnabled(10) && !m_stagione->GetCodice().isEmpty())
        AddConditionText(QStringLiteral("id_stagione"), m_stagione->GetCodice(), QStringLiteral(" AND (ID_STAGIONE = ?) "));
    return true;
}
