#pragma once
// What the classification windows (categories, families, groups) share: the level's names,
// the photo folder and the safe path of a stored photo name, the automatic code, the reads
// of their rows with bound values.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class CDatabase;

namespace ClassificationUi {

enum ELevel { eCategoria = 0, eFamiglia = 1, eGruppo = 2 };

struct SLevel {
    const char* table;        // CATEGORIA, FAMIGLIA, GRUPPO
    const char* parentColumn; // ID_REPARTO, ID_CATEGORIA, ID_FAMIGLIA
    const char* parentTable;  // REPARTO, CATEGORIA, FAMIGLIA
    const char* config;       // "categoria": "default/<config>/foto", ...
    const char* association;  // "default/categoria/associareparto", ...
    const char* showPhotoKey; // the user's "CategoriaMostraFoto", ...
    const char* photoPrefix;  // "cat", "fam", "gru"
    const char* noun;         // "della categoria", ...
};
const SLevel& Level(ELevel level);

// The photo folder ("Foto Dir"), empty when not set.
QString PhotoFolder();
// folder/name for a stored photo name; empty when the name is empty or is no bare file name
// (a separator or "..": it would leave the folder).
QString PhotoPath(const QString& folder, const QString& name);

// Every row of a statement, each cell as text (NULL as empty); values bound. Database errors
// are thrown as CDBException.
QList<QStringList> Rows(CDatabase* database, const QString& sql, const QVariantList& binds = {});
// A NULL text to bind.
QVariant NullText();

// The next automatic code of the table. mode 1: the highest all-digit code of `digits`
// characters (of any length when 0) as a number, plus 1, zero-padded; mode 2: the highest
// base-36 code of `digits` characters plus 1, padded with "0". False with a message when the
// codes of that length are used up (or a database error); true with an empty code for other
// modes.
bool NextCode(CDatabase* database, ELevel level, int mode, int digits, QString& code, QString& message);
// "ATTENZIONE!\n\nIl codice %s è già presente."
QString CodeTakenMessage(const QString& code);
bool CodeTaken(CDatabase* database, ELevel level, const QString& code);

} // namespace ClassificationUi
