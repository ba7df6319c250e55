#pragma once
// The texts of a message to the departments: its destination, a list of department IDs
// separated by commas, and its body, in which C-style escapes are allowed.
#include <QString>
#include <QStringList>

// The department IDs of a destination: the pieces between commas, empty pieces skipped, each
// kept as written (a blank in front is part of the ID); an empty destination gives none. Each
// ID is bound on its own in the IN list that reads the departments.
QStringList NormalizzaStrDestinazione(const QString& destinazione);

// The text with its C-style escapes replaced: \n \t \r \a \v \b \f and \\; \x with one or two
// hexadecimal digits; one to three octal digits (kept in 8 bits); a backslash before any other
// character gives that character, a backslash at the end stays. The text ends at the first
// zero character an escape gives.
QString StripCSlashes(const QString& testo);
