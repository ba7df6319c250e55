#pragma once
// The one way to pick several articles from any window: the codes of the articles chosen in
// the article search, in the order of the choice; empty when the user chose none.
#include <QStringList>

class CDatabase;
class QWidget;

QStringList ScegliArticoli(QWidget* owner, CDatabase* database);
