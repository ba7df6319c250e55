#pragma once
// The one way to open an article's card from any window: the card of the article with the
// given code, over the given database. True when the user saved it.
class CDatabase;
class QString;
class QWidget;

bool ApriSchedaArticolo(QWidget* owner, CDatabase* database, const QString& code);

// The card in the operation (1 insert, 2 modify, 3 view, 4 insert from a copy of `code`) for
// the module (-1: none), as the article lists open it. True when the user saved it (or closed
// a view with OK); `saved` then receives the stored code.
bool ApriSchedaArticolo(QWidget* owner, CDatabase* database, const QString& code, int operation, int idModulo,
                        QString* saved = nullptr);
