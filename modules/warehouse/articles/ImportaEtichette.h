#pragma once
// The imports of the label queues: the lines of stored documents (article, fashion and lot
// queues) and the articles marked as modified. Each runs inside the caller's transaction and
// throws CDBException on any failure, so that the caller undoes the whole import.
#include <QList>

class CDatabase;
class QWidget;

namespace ImportaEtichette {

enum ECoda { eArticoli, eModa, eLotti };

// The lines of the documents: a line whose label is queued adds its quantity to it; another
// gets a new label numbered after the highest stored. Articles and fashion articles are found
// by the lookup processes and priced by the line generated for them; lots take lines with a
// lot (module 27: the packages as quantity).
void DaDocumenti(QWidget* owner, CDatabase* database, const QList<long>& documenti, ECoda coda, int idModulo);

// The articles marked as modified, by description: a queued article gets one more copy,
// another a new label with its stored prices.
void ArticoliModificati(CDatabase* database);

} // namespace ImportaEtichette
