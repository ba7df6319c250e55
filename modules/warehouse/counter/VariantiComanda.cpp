/*
 * Builds the filters that select article variants and hands them, with their bound values, to one
 * shared reader. The filter text and the value list grow together, since each "?" takes the next
 * value in order.
 */
#include "warehouse/counter/VariantiComanda.h"

#include "warehouse/CArticoloVarianteSet.h"
#include "data/warehouse/DomainRows.h"

namespace VariantiComanda {

namespace {
// Turns each recordset row into a domain object of its own and returns them in the order read, by
// DESCRIZIONE. Nothing is caught here.
std::vector<CDomainArticoloVariante> leggiVarianti(CDatabase* database, const QString& filtro,
                                                   const QVariantList& valori) {
    std::vector<CDomainArticoloVariante> varianti;
    domain_rows::ReadRows<CArticoloVarianteSet>(database, filtro, valori, QStringLiteral("DESCRIZIONE"),
                                                false, [&](CArticoloVarianteSet& rs) {
                                                    CDomainArticoloVariante v(database);
                                                    v.FromRecordset(rs);
                                                    varianti.push_back(v);
                                                });
    return varianti;
}
} // namespace

std::vector<CDomainArticoloVariante> PerArticolo(CDatabase* database, const QString& idArticolo,
                                                 const QString& idCategoria) {
    // A variant with neither article nor category applies everywhere; the other conditions widen
    // the selection through OR.
    QString filtro = QStringLiteral(" ( ( ID_ARTICOLO IS NULL ) AND ( ID_CATEGORIA IS NULL ) ) OR "
                                    " ( ID_ARTICOLO = ? ) ");
    QVariantList valori{idArticolo};
    // Without a category the condition is left out together with its value, so placeholders and
    // values stay equal in number.
    if (!idCategoria.isEmpty()) {
        filtro += QStringLiteral(" OR ( ID_CATEGORIA = ? ) ");
        valori << idCategoria;
    }
    return leggiVarianti(database, filtro, valori);
}

std::vector<CDomainArticoloVariante> PerId(CDatabase* database, const QList<long>& ids) {
    // An empty list would give "ID IN ()", which is not valid SQL.
    if (ids.isEmpty())
        return {};
    QStringList segnaposto;
    QVariantList valori;
    for (long id : ids) {
        segnaposto << QStringLiteral("?");
        valori << qlonglong(id);
    }
    // Keys 4 and 9 give "ID IN (?,?)". A repeated key does not repeat its variant, and the result
    // does not follow the order of `ids`.
    return leggiVarianti(database, QStringLiteral("ID IN (%1)").arg(segnaposto.join(u',')), valori);
}

} // namespace VariantiComanda
