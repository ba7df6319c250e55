#pragma once
// One value read by a statement of our own, with its values bound.
#include <QString>
#include <QVariant>
#include <QVariantList>

class CDatabase;

class CSqlValue {
public:
    // The first column of the first row; an invalid value when there is no row. Database
    // errors are thrown as CDBException.
    static QVariant First(CDatabase* database, const QString& sql, const QVariantList& binds = {});
};
