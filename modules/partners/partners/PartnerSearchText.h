#pragma once
// Typed search criteria on their way to SQL. A criterion is always a bound value, never part
// of the statement, so an apostrophe is just a letter. The patterns keep each search's rule:
//   Contains / StartsWith: the text matches itself anywhere / at the start; a typed '%', '_'
//     or '\' is escaped and matches itself (use with LIKE ? ESCAPE '\').
//   Typed: the user writes the LIKE wildcards himself; they stay wildcards, now inside the
//     bound value (use with a plain LIKE ?).
// A typed code is a number: ParseCode refuses anything but digits.
#include <QString>

namespace PartnerSearchText {

// The condition that goes with Contains and StartsWith: "column LIKE ? ESCAPE '\'".
QString LikeEscaped(const QString& column);
QString Contains(const QString& text);
QString StartsWith(const QString& text);
QString Typed(const QString& text);
// Digits only (blanks around them allowed), a value from 1 to 2147483647: true and the id.
bool ParseCode(const QString& text, long& id);

} // namespace PartnerSearchText
