#pragma once
// The one way to open an article's card from any window: the card of the article with the
// given code, over the given database. True when the user saved it.
class CDatabase;
class QString;
class QWidget;

bool ApriSchedaArticolo(QWidget* owner, CDatabase* database, const QString& code);
