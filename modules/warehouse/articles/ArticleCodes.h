#pragma once
// The article codes the processes and pages of the article card share: the next in-store
// EAN-13 code and the lookups that tell whether a code is taken by another article.
#include <QString>

class CDatabase;
class QWidget;

namespace ArticleCodes {

// The next in-store EAN-13: "21", the next value of GET_CODICE_EAN with ten digits, the check
// digit. Once the numbers have ten digits no more, the user is told and the result is empty.
// A database failure raises CDBException.
QString NextInStoreEAN(CDatabase* database);

// Whether the selectable procedure `procedure` (IS_CODICEEAN_EXIST or IS_CODICE_EXIST) says
// that `code` is taken by an article other than `article`; values bound. A database failure
// raises CDBException.
bool IsCodeTaken(CDatabase* database, const char* procedure, const QString& article, const QString& code);

// The message shown when the in-store numbers have run out.
QString EANExhaustedMessage();

// The width of a list's EAN column: a whole EAN-13 in the list's font, and at least `minimum`.
int EANColumnWidth(const QWidget& list, int minimum = 100);

} // namespace ArticleCodes
