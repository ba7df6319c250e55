#pragma once
// The deletion of a container movement that the movement list and the movement search share:
// the question (causal and number of the row, No preset), then the movement deleted by its ID.
// True when the row is to go: the movement is gone (also when it was gone already); false
// after No or a database error (shown in Italian), the row then stays.
#include <QString>

class CDatabase;
class QWidget;

namespace ContainerMovementDelete {

bool Elimina(QWidget* owner, CDatabase* database, long id, const QString& causale, const QString& numero);

} // namespace ContainerMovementDelete
