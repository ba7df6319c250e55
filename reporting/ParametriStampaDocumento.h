#pragma once
// What a warehouse document's print receives, the same for the shell's preview and for the
// document print processes: the connection (without credentials), the document, the photo
// folder, the precisions, the number of discounts and the labels of the additional fields.
// And the template a document's model names, refused when it leads outside the report folder.
#include <QList>
#include <QPair>
#include <QString>

namespace ParametriStampaDocumento {

using Parametri = QList<QPair<QString, QString>>;

Parametri Magazzino(long idDocumento);
// The template file `calcolato` (the model as the document computes it under `cartella`)
// when it stays inside the report folder; empty otherwise.
QString Modello(const QString& cartella, const QString& calcolato);
// The message of a model that is missing or outside the report folder.
QString TestoStampaInesistente();

} // namespace ParametriStampaDocumento
