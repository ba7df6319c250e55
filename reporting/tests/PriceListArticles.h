#pragma once
// Articles of the price-list tests, saved as the article card and the fuel form save them: the
// price typed with VAT, the net price derived at the article's rate.
#include "data/warehouse/CDomainArticolo.h"
#include "dblib/Decimal.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/LocaleService.h"
#include <QString>
#include <gtest/gtest.h>

namespace price_list_articles {

inline void SaveArticle(CDatabase& database, const char* code, const char* description, long type,
                        const char* vat, const char* priceWithVat) {
    CDomainArticolo articolo(&database);
    articolo.Set_ID(QString::fromLatin1(code));
    articolo.Set_ID_TIPO_ARTICOLO(type);
    articolo.Ref_DESCRIZIONE() = QString::fromLatin1(description);
    articolo.Ref_ID_IVA() = QString::fromLatin1(vat);
    ASSERT_TRUE(articolo.DB_Load_IVA());
    articolo.Set_PREZZO_PZ_EURO_IVATO(Decimal(QString::fromLatin1(priceWithVat), LOCALE_INVARIANT), true);
    ASSERT_TRUE(articolo.DB_AddNew());
}

// A fuel at 1,899 a litre (22 %) and a coffee at 1,20 (10 %).
inline void SaveFuelAndCoffee(CDatabase& database) {
    SaveArticle(database, "BENZ", "Benzina", CDomainArticolo::kTipoCarburante, "22", "1.899");
    SaveArticle(database, "CAFFE", "Caffe espresso", 1, "10", "1.20");
}

// The fuel's net price as the list prints it.
inline QString NetFuel(CDatabase& database) {
    return Decimal(CSqlStatement::Scalar(&database, "SELECT PREZZO_PZ_EURO FROM ARTICOLO WHERE ID = 'BENZ'")
                       .toString(),
                   LOCALE_INVARIANT)
        .ToString2(LOCALE_SYSTEM, true);
}

} // namespace price_list_articles
