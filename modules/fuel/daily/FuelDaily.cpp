/*
 * Stateless helpers: a message box whose answer the caller must act on, a strict text-to-Decimal
 * parser, and a configured precision passed through the warehouse domain's own rule.
 */
#include "fuel/daily/FuelDaily.h"

#include "data/core/CConfigReader.h"
#include "data/warehouse/CDomainArticolo.h"
#include "platform/MessageBox.h"

#include <QRegularExpression>

namespace FuelDaily {

int ChiediSalvataggio() {
    return AfxMessageBox(
        QStringLiteral("ATTENZIONE!!\nAlcune modifiche apportate non sono state ancora salvate.\nCambiando le opzioni "
                       "della maschera tali modifiche\npotrebbero andare perse.\n\nSalvare le modifiche "
                       "apportare?\n\nCliccare su Si per salvare le modifiche.\nCliccare su No per NON salvare le "
                       "modifiche.\nCliccare su Annulla per annullare il cambiamento dell'opzione.\n"),
        MB_YESNOCANCEL | MB_ICONQUESTION);
}

bool LeggiNumero(const QString& text, Decimal* value) {
    // At most 12 integer and 6 decimal digits, with a dot as separator: "1234.567" passes, while
    // "1,5", ".5" and "5." are refused.
    static const QRegularExpression kNumero(QStringLiteral("^-?[0-9]{1,12}(\\.[0-9]{1,6})?$"));
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        *value = Decimal(0L);
        return true;
    }
    if (!kNumero.match(t).hasMatch())
        return false;
    // Parsing goes into a local first, so a refused text leaves the caller's value as it was.
    Decimal parsed(0L);
    if (!parsed.FromString(t, 127))
        return false;
    *value = parsed;
    return true;
}

int DecimaliPrezzoCarburante(CDatabase* database) {
    return CDomainArticolo::DecimaliPrezzoCarburante(
        CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/prezzi")));
}

} // namespace FuelDaily
