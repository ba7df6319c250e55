#pragma once
// The one way to pick several articles from any window: the codes of the articles chosen in
// the article search, in the order of the choice; empty when the user chose none.
#include <QString>
#include <QStringList>

class CDatabase;
class QWidget;

QStringList ScegliArticoli(QWidget* owner, CDatabase* database);
// One article picked in the article search (select one): its code and description; false
// when the user chose none.
bool ScegliArticolo(QWidget* owner, CDatabase* database, QString* codice, QString* descrizione);
