#pragma once
// The rows of a statement for the catalogue editors' lists: every cell as text (NULL as
// empty), values bound; a failure throws CDBException.
#include <QList>
#include <QStringList>
#include <QVariantList>

class CDatabase;
class CDorvoListCtrl;

namespace CatalogueRows {
QList<QStringList> Read(CDatabase* database, const QString& sql, const QVariantList& values = {});
// Replaces the list's rows with those of the statement (wait cursor, painting off), then
// marks column 0 sorted ascending.
void Fill(CDorvoListCtrl* list, CDatabase* database, const QString& sql, const QVariantList& values = {});
} // namespace CatalogueRows
