#pragma once
// The condition "the causal belongs to the warehouse module", shared by the causal combo and
// the causal list: `idColumn` names the causal's id in the query; the module is the one
// value the caller binds to the "?".
#include <QString>

inline QString CausaleModuloCondition(const QString& idColumn) {
    return QStringLiteral(
               "EXISTS (SELECT 1 FROM CAUSALE_MODULO CM WHERE CM.ID_CAUSALE = %1 AND CM.ID_MODULO = ?)")
        .arg(idColumn);
}
