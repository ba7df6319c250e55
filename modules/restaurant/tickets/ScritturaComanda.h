#pragma once
// One write of a ticket's save: inside the connection's transaction through the statement kept
// prepared for the text in it (a save that writes a row per table or order prepares each text
// once), else on its own. The rows it touched; database errors go through.
#include <QString>
#include <QVariantList>

class CDatabase;

namespace ScritturaComanda {

int Esegui(CDatabase* database, const QString& sql, const QVariantList& valori);

} // namespace ScritturaComanda
