// Amounts shown in the lists of bills, schedules and documents round half away from zero, as
// every amount of the system: a tie goes up in size (0.125 is 0.13, -0.125 is -0.13), never to
// the even digit.
#include "dblib/Decimal.h"
#include "platform/LocaleService.h"
#include "warehouse/documents/ListaDocumentiUi.h"
#include "warehouse/payments/schedules/ScadenzarioUi.h"
#include <gtest/gtest.h>

namespace rounding_ties_test {

Decimal valoreTesto(const char* text) {
    return Decimal(QString::fromLatin1(text), LOCALE_INVARIANT);
}

TEST(RoundingTies, AmountsShownInTheListsRoundHalfAwayFromZero) {
    const struct {
        const char* luogo;
        QString testo;
        const char* atteso;
    } casi[] = {
        // a bill's or a schedule's instalment cell
        {"instalment cell", ScadenzarioUi::TestoCella(valoreTesto("10.125"), 2), "10.13"},
        {"instalment cell, negative", ScadenzarioUi::TestoCella(valoreTesto("-10.125"), 2), "-10.13"},
        {"instalment cell, no tie", ScadenzarioUi::TestoCella(valoreTesto("10.124"), 2), "10.12"},
        {"instalment cell, fewer decimals", ScadenzarioUi::TestoCella(valoreTesto("10.5"), 2), "10.5"},
        // a document list's amount, a stored extra discount of 2.6415 or a tie, with its sign
        {"document list", ListaDocumentiUi::ImportoConSegno(QStringLiteral("0.125"), 1, 2), "0.13"},
        {"document list, sign", ListaDocumentiUi::ImportoConSegno(QStringLiteral("0.125"), -1, 2), "-0.13"},
        {"document list, 2.6415", ListaDocumentiUi::ImportoConSegno(QStringLiteral("2.6415"), 1, 2), "2.64"},
        {"document list, 2.645", ListaDocumentiUi::ImportoConSegno(QStringLiteral("2.645"), 1, 2), "2.65"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(c.testo, QString::fromLatin1(c.atteso)) << c.luogo;
}

} // namespace rounding_ties_test
