#pragma once
// Reading the priced variants of an order line (table ARTICOLO_VARIANTE), values always bound.
#include "data/warehouse/CDomainArticoloVariante.h"
#include <QList>
#include <vector>

class CDatabase;

namespace VariantiComanda {

// The variants an article may take: those for every article, the article's own and, when
// it has one, its category's; sorted by description. Database errors pass.
std::vector<CDomainArticoloVariante> PerArticolo(CDatabase* database, const QString& idArticolo,
                                                 const QString& idCategoria);
// The variants of the given keys, sorted by description (no keys: none). Database errors pass.
std::vector<CDomainArticoloVariante> PerId(CDatabase* database, const QList<long>& ids);

} // namespace VariantiComanda
