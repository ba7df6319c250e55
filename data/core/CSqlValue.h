#pragma once
// One value read by a statement of our own, with its values bound.
#include <QString>
#include <QVariant>
#include <QVariantList>

class CDatabase;

class CSqlValue {
public:
    // The first column of the first row, typed as Qt's driver gives it; an invalid value when
    // there is no row. The text is kept prepared by the connection; outside a transaction it
    // runs in a read-only one of its own (nothing written), seeing what was last committed.
    // Database errors are thrown as CDBException.
    static QVariant First(CDatabase* database, const QString& sql, const QVariantList& binds = {});
};
