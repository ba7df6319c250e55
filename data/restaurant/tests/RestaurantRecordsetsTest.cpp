// Every recordset class of the restaurant, with the number of columns, the default SQL and
// the connect text each class is defined with: it opens on a new database with that many
// columns; a set over a table writes, reads back, updates, nulls and deletes one row.
#include "platform/testing/CTestDatabase.h"
#include "restaurant/CComandaCompletaSet.h"
#include "restaurant/CComandaOrdineCompletoSet.h"
#include "restaurant/CComandaOrdineSet.h"
#include "restaurant/CComandaSet.h"
#include "restaurant/CComandaTavoloCompletoSet.h"
#include "restaurant/CComandaTavoloSet.h"
#include "restaurant/CCOMANDA_CONTO.h"
#include "restaurant/CCOMANDA_CONTO_COMPLETO.h"
#include "restaurant/COggettoGraficoSet.h"
#include "restaurant/CRicercaComandaSet.h"
#include "restaurant/CSalaSet.h"
#include "restaurant/CStatoComandaSet.h"
#include "restaurant/CStatoTavoloSet.h"
#include "restaurant/CTavoloComandaCompletaSet.h"
#include "restaurant/CTavoloCompletoSet.h"
#include "restaurant/CTavoloSet.h"
#include "data/testing/RecordsetCheck.h"
#include <gtest/gtest.h>

namespace {

// Each row gives the class, its default SQL, the column count and a string with one letter per
// column. The string's length equals the count: CTavoloSet has 5 and LLLLT. When a set gains or
// loses a column, change both together.
const RecordsetCase kCases[] = {
    Case<CSalaSet>("CSalaSet", "[SALA]", 2, "LT"),
    Case<CTavoloSet>("CTavoloSet", "[TAVOLO]", 5, "LLLLT"),
    Case<CTavoloCompletoSet>("CTavoloCompletoSet", "[TAVOLO_COMPLETO]", 9, "LTLLTLTLL"),
    Case<CStatoTavoloSet>("CStatoTavoloSet", "[STATO_TAVOLO]", 4, "LTLL"),
    Case<COggettoGraficoSet>("COggettoGraficoSet", "[OGGETTO_GRAFICO]", 3, "LTL"),
    Case<CComandaSet>("CComandaSet", "[COMANDA]", 12, "LOOLLLLLLTTL"),
    Case<CStatoComandaSet>("CStatoComandaSet", "[STATO_COMANDA]", 2, "LT"),
    Case<CComandaCompletaSet>("CComandaCompletaSet", "[COMANDA_COMPLETA]", 13, "LLLOOLLLLTTLT"),
    Case<CRicercaComandaSet>("CRicercaComandaSet", "[RICERCA_COMANDA]", 15, "LTLTLOOLLLLTTLT"),
    Case<CComandaTavoloSet>("CComandaTavoloSet", "[COMANDA_TAVOLO]", 3, "LLL"),
    Case<CComandaTavoloCompletoSet>("CComandaTavoloCompletoSet", "[COMANDA_TAVOLO_COMPLETO]", 8, "LLTLLLTL"),
    Case<CTavoloComandaCompletaSet>("CTavoloComandaCompletaSet", "[TAVOLO_COMANDA_COMPLETA]", 15, "LLLLLOOLLLLTTLT"),
    Case<CComandaOrdineSet>("CComandaOrdineSet", "[COMANDA_ORDINE]", 2, "LL"),
    Case<CComandaOrdineCompletoSet>("CComandaOrdineCompletoSet", "[COMANDA_ORDINE_COMPLETO]", 11, "LLLTOOLTTTL"),
    Case<CCOMANDA_CONTO>("CCOMANDA_CONTO", "[COMANDA_CONTO]", 2, "LL"),
    Case<CCOMANDA_CONTO_COMPLETO>("CCOMANDA_CONTO_COMPLETO", "[COMANDA_CONTO_COMPLETO]", 11, "LLLTOOLTTTL"),
};

// The fixture holds nothing; it only carries the case as the test parameter.
class RestaurantRecordsets : public ::testing::TestWithParam<RecordsetCase> {};

TEST_P(RestaurantRecordsets, OpensWithItsColumnsAndWritesOneRow) {
    // Every case gets its own database, so the row one recordset writes cannot disturb the next
    // case.
    CTestDatabase test;
    CheckRecordset(test.db(), GetParam());
    // A second set, made only to ask for its connect text and never opened here. It is declared
    // after the database and is therefore destroyed before it.
    const std::unique_ptr<CRecordset> rs = GetParam().make(&test.db());
    // The comparison is case sensitive, so it picks CCOMANDA_CONTO and CCOMANDA_CONTO_COMPLETO but
    // not CComandaSet. Those two expect a connect text with a closing semicolon.
    const bool bill = QString(GetParam().cls).startsWith("CCOMANDA_CONTO");
    EXPECT_EQ(rs->GetDefaultConnect(), bill ? QString("DSN=;") : QString("DSN="));
}

// Names each test after its class instead of its index, so a failure shows which set broke.
// GoogleTest needs these names to be unique, so a class can be listed only once.
INSTANTIATE_TEST_SUITE_P(All, RestaurantRecordsets, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RecordsetCase>& info) { return std::string(info.param.cls); });

} // namespace
