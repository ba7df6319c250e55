/*
 * Gives the three classification levels one set of helpers, driven by a static table of names that
 * Level looks up. NextCode and CodeTaken take the SQL table name from it and read through Rows,
 * which turns cells into text. Values are bound, while table names and patterns are spliced into
 * the SQL from constants here. NextCode turns a database error into a message, whereas Rows and
 * CodeTaken let it reach the caller.
 */
#include "warehouse/classification/ClassificationUi.h"

#include "dblib/CBase36Numeric.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"


namespace ClassificationUi {

const SLevel& Level(ELevel level) {
    // The entries must stay in the order of ELevel, whose value is used as the index without a
    // range check.
    static const SLevel levels[] = {
        {"CATEGORIA", "ID_REPARTO", "REPARTO", "categoria", "default/categoria/associareparto",
         "CategoriaMostraFoto", "cat", "della categoria"},
        {"FAMIGLIA", "ID_CATEGORIA", "CATEGORIA", "famiglia", "default/famiglia/associacategoria",
         "FamigliaMostraFoto", "fam", "della famiglia"},
        {"GRUPPO", "ID_FAMIGLIA", "FAMIGLIA", "gruppo", "default/gruppo/associafamiglia", "GruppoMostraFoto",
         "gru", "del gruppo"},
    };
    return levels[level];
}

QString PhotoFolder() {
    QString folder;
    if (CRegistryAdministrator* registry = CApplicationAdministrator::GetInstance()->GetRegistry())
        registry->GetApplicationStringValue(QStringLiteral("Foto Dir"), folder);
    return folder;
}

QString PhotoPath(const QString& folder, const QString& name) {
    // A rejected name gives an empty path, just like an unset folder, so callers have one case to
    // test. For example "foto" and "a.jpg" give "foto/a.jpg", while "../a.jpg" gives nothing.
    if (folder.isEmpty() || name.isEmpty() || name.contains(QLatin1Char('/')) ||
        name.contains(QLatin1Char('\\')) || name.contains(QLatin1String("..")))
        return QString();
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

QList<QStringList> Rows(CDatabase* database, const QString& sql, const QVariantList& binds) {
    QList<QStringList> out;
    for (const QVariantList& values : CSqlStatement::Rows(database, sql, binds)) {
        QStringList row;
        row.reserve(values.size());
        for (const QVariant& value : values)
            row << value.toString();
        out << row;
    }
    return out;
}

QVariant NullText() {
    // The variant holds no value but keeps the string type, so it is null and still typed as text.
    return QVariant(QMetaType::fromType<QString>());
}

bool NextCode(CDatabase* database, ELevel level, int mode, int digits, QString& code, QString& message) {
    code.clear();
    message.clear();
    if (mode != 1 && mode != 2)
        return true;
    const QString table = QString::fromLatin1(Level(level).table);
    const QString pattern = mode == 1 ? QStringLiteral("[0-9]+") : QStringLiteral("[0-9A-Z]+");
    // Without a fixed length, text order would put "9" after "10", so all matching codes are read
    // and the loop below finds the highest by value.
    QString sql =
        QStringLiteral("SELECT TRIM(ID) FROM %1 WHERE TRIM(ID) SIMILAR TO '%2'").arg(table, pattern);
    QVariantList binds;
    if (digits > 0) {
        // Codes of one length compare as numbers in text order: the highest is the last.
        sql = QStringLiteral(
                  "SELECT MAX(TRIM(ID)) FROM %1 WHERE CHAR_LENGTH(TRIM(ID)) = ? AND TRIM(ID) SIMILAR TO '%2'")
                  .arg(table, pattern);
        binds << digits;
    }
    qint64 highest = 0;
    try {
        for (const QStringList& row : Rows(database, sql, binds)) {
            // MAX over no matching rows still returns one row holding NULL, read here as empty
            // text; highest then stays 0 and the first code is 1.
            if (row.value(0).isEmpty())
                continue;
            qint64 value = 0;
            if (mode == 1) {
                value = row.value(0).toLongLong();
            } else {
                CBase36Numeric n;
                n = row.value(0);
                value = n;
            }
            highest = qMax(highest, value);
        }
    } catch (const CDBException& e) {
        message = e.m_strError;
        return false;
    }
    QString next;
    if (mode == 1) {
        next = QString::number(highest + 1);
    } else {
        CBase36Numeric n;
        n = highest + 1;
        next = n.GetText();
    }
    // With 4 digits, "0041" leads to "0042", but "9999" leads to 10000, which has five characters
    // and is refused instead of widening the code.
    if (digits > 0 && next.size() > digits) {
        message =
            QStringLiteral("ATTENZIONE!\n\nI codici automatici di %1 caratteri sono esauriti: indicare il "
                           "codice.")
                .arg(digits);
        return false;
    }
    // Padding to a width of 0 leaves the text as it is, so digits = 0 gives an unpadded code.
    code = next.rightJustified(digits, QLatin1Char('0'));
    return true;
}

QString CodeTakenMessage(const QString& code) {
    return QStringLiteral("ATTENZIONE!\n\nIl codice %1 è già presente.").arg(code);
}

bool CodeTaken(CDatabase* database, ELevel level, const QString& code) {
    return !Rows(database,
                 QStringLiteral("SELECT 1 FROM %1 WHERE ID = ?").arg(QLatin1String(Level(level).table)),
                 {code})
                .isEmpty();
}

} // namespace ClassificationUi
