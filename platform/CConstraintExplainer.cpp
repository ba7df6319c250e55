/*
 * Turns a database refusal held in a CDBException into an Italian sentence for the user. Classify
 * works from the return code and the text alone and sets the kind and the constraint name; Explain
 * depends on both, so it has to come after. It looks the constraint up in the system tables,
 * parses the key value out of the engine's text and builds the sentence with the grammar helpers.
 * A non-empty m_strEngineError marks an exception as told, and both entry points then leave it
 * alone. Constraints once read stay in m_constraints until Reset.
 */
#include "platform/CConstraintExplainer.h"
#include "platform/CDBException.h"
#include "platform/CErrorLog.h"
#include <QList>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

// The engine's codes of these refusals: SQL codes, and the status codes where a caller has them.
constexpr long kSqlDuplicate = -803;
constexpr long kSqlForeignKey = -530;
constexpr long kIscUniqueKeyViolation = 335544665;
constexpr long kIscNoDup = 335544349;
constexpr long kIscForeignKey = 335544466;
constexpr long kSqlDeadlock = -913;
constexpr long kIscDeadlock = 335544336;
constexpr long kIscLockConflict = 335544345;
constexpr long kIscUpdateConflict = 335544451;

// One column of the key value the engine reports: ("SIGLA" = 'MI', "ID" = 3).
struct KeyValue {
    QString column;
    QString value;
    // Set when the value stood in single quotes; valueText then shows it as «MI», while a number
    // stays bare.
    bool text = false;
    bool null = false;
};

// The key value after "Problematic key value is (" in the engine's text; empty when there is
// none or it cannot be read.
QList<KeyValue> keyValues(const QString& engine) {
    static const QLatin1String marker("Problematic key value is (");
    qsizetype p = engine.indexOf(marker);
    if (p < 0)
        return {};
    // Past the marker, p stands on the opening quote of the first column's name.
    p += marker.size();
    QList<KeyValue> values;
    const qsizetype n = engine.size();
    // A column's name in double quotes (engine[p] is the opening one; a doubled one stands
    // for one).
    auto nameAt = [&](QString& out) {
        ++p;
        while (p < n) {
            if (engine[p] == u'"') {
                if (p + 1 < n && engine[p + 1] == u'"') {
                    out += u'"';
                    p += 2;
                    continue;
                }
                ++p;
                return true;
            }
            out += engine[p++];
        }
        // The text ended before the closing quote, so the caller gives up the list.
        return false;
    };
    // Each turn reads one pair and stops on the comma or the closing parenthesis. Any other shape
    // drops the pairs already read too, because explain compares the number of values with the
    // number of columns; with an empty list it words the message without values.
    while (p < n) {
        KeyValue kv;
        if (engine[p] != u'"' || !nameAt(kv.column))
            return {};
        while (p < n && engine[p] == u' ')
            ++p;
        if (p >= n || engine[p] != u'=')
            return {};
        ++p;
        while (p < n && engine[p] == u' ')
            ++p;
        if (p < n && engine[p] == u'\'') {
            // The engine writes a text as it is, quotes inside and all: it ends at the quote
            // before the list's end or the next column.
            kv.text = true;
            // In 'D'Este') the quote after D is followed by E and belongs to the value; the next
            // one is followed by the parenthesis and ends it, giving D'Este. Past the end of the
            // text mid returns an empty string, which matches neither ending.
            qsizetype end = p + 1;
            while (end < n && !(engine[end] == u'\'' && (engine.mid(end + 1, 1) == QLatin1String(")") ||
                                                         engine.mid(end + 1, 3) == QLatin1String(", \""))))
                ++end;
            if (end >= n)
                return {};
            kv.value = engine.mid(p + 1, end - p - 1);
            p = end + 1;
        } else {
            // An unquoted value runs to the comma or parenthesis. Only here can NULL mean a null:
            // a quoted 'NULL' is a text with those letters.
            while (p < n && engine[p] != u',' && engine[p] != u')')
                kv.value += engine[p++];
            kv.value = kv.value.trimmed();
            kv.null = kv.value.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0;
        }
        values << kv;
        if (p < n && engine[p] == u')')
            return values;
        if (p >= n || engine[p] != u',')
            return {};
        ++p;
        while (p < n && engine[p] == u' ')
            ++p;
    }
    return {};
}

// ---- Identifiers as Italian words ----

// "ZONA_POSTALE" -> "zona postale".
QString readable(const QString& identifier) {
    // The grammar helpers below compare lower-case letters, so identifiers must pass through here
    // first.
    return identifier.trimmed().toLower().replace(u'_', u' ').simplified();
}

QStringList readable(const QStringList& identifiers) {
    QStringList words;
    for (const QString& i : identifiers)
        words << readable(i);
    return words;
}

bool isVowel(QChar c) {
    // Plain lower-case vowels only; an accented letter counts as a consonant.
    return QStringLiteral("aeiou").contains(c);
}

QString firstWord(const QString& name) {
    return name.section(u' ', 0, 0);
}

// Nouns in -a and -ione are feminine, and the few others in -e that name tables.
bool feminine(const QString& name) {
    static const QStringList others{QStringLiteral("sede"),   QStringLiteral("causale"),
                                    QStringLiteral("chiave"), QStringLiteral("classe"),
                                    QStringLiteral("fase"),   QStringLiteral("parte")};
    // The first word decides the gender of a compound name: "zona postale" is judged by "zona".
    const QString w = firstWord(name);
    return w.endsWith(u'a') || w.endsWith(QLatin1String("ione")) || others.contains(w);
}

// A masculine noun that takes "lo" and "uno" (s and a consonant, z, x, y, gn, ps, pn).
bool takesLo(const QString& name) {
    const QString w = firstWord(name);
    if (w.isEmpty())
        return false;
    if (w.startsWith(u'z') || w.startsWith(u'x') || w.startsWith(u'y') || w.startsWith(QLatin1String("gn")) ||
        w.startsWith(QLatin1String("ps")) || w.startsWith(QLatin1String("pn")))
        return true;
    // "sconto" has s and c and takes "lo"; "sede" has s and e and does not. The size test keeps a
    // one-letter word from being read past its end.
    return w.size() > 1 && w[0] == u's' && !isVowel(w[1]);
}

bool startsWithVowel(const QString& name) {
    return !name.isEmpty() && isVowel(name[0]);
}

// "la regione", "l'unita misura", "il documento", "lo sconto".
QString definite(const QString& name) {
    // The vowel is tested before the gender because "l'" serves both.
    if (startsWithVowel(name))
        return QStringLiteral("l'") + name;
    if (feminine(name))
        return QStringLiteral("la ") + name;
    return (takesLo(name) ? QStringLiteral("lo ") : QStringLiteral("il ")) + name;
}

// "una provincia", "un'unita misura", "un articolo", "uno sconto".
QString indefinite(const QString& name) {
    // Here the gender comes first, since only a feminine noun takes the apostrophe: "articolo"
    // begins with a vowel but goes on to the masculine line and gets "un ".
    if (feminine(name))
        return (startsWithVowel(name) ? QStringLiteral("un'") : QStringLiteral("una ")) + name;
    return (takesLo(name) ? QStringLiteral("uno ") : QStringLiteral("un ")) + name;
}

QString capitalized(QString text) {
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

// The plural of one noun: -ca/-ga -> -che/-ghe, -cia/-gia after a consonant -> -ce/-ge,
// -io -> -i, -a -> -e, -o and -e -> -i; any other ending stays.
QString pluralWord(const QString& w) {
    // The longer endings must be tried before the plain -a and -o, which would also match. "banca"
    // loses its a and gains "he": "banche".
    if (w.endsWith(QLatin1String("ca")) || w.endsWith(QLatin1String("ga")))
        return w.chopped(1) + QStringLiteral("he");
    // "provincia" has n before "cia", so two letters go and e is added: "province". "camicia" has
    // a vowel there and falls through to the -a rule: "camicie". The size test keeps the index
    // from going below zero.
    if ((w.endsWith(QLatin1String("cia")) || w.endsWith(QLatin1String("gia"))) && w.size() > 3 &&
        !isVowel(w[w.size() - 4]))
        return w.chopped(2) + u'e';
    if (w.endsWith(QLatin1String("io")))
        return w.chopped(1);
    if (w.endsWith(u'a'))
        return w.chopped(1) + u'e';
    if (w.endsWith(u'o') || w.endsWith(u'e'))
        return w.chopped(1) + u'i';
    return w;
}

// Rows of a table: "12 province", "1 provincia"; a name of more words as "3 righe di zona
// postale". A count below 1 (not known) gives the rows without it: "province".
QString rowsOf(long long count, const QString& table) {
    const bool compound = table.contains(u' ');
    // A count of 0 is treated like the -1 of a count that failed, so the message never says that a
    // row is used by 0 others.
    if (count < 1)
        return compound ? QStringLiteral("righe di ") + table : pluralWord(table);
    if (compound)
        return QStringLiteral("%1 %2 di %3")
            .arg(count)
            .arg(count == 1 ? QStringLiteral("riga") : QStringLiteral("righe"), table);
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? table : pluralWord(table));
}

QString valueText(const KeyValue& v) {
    if (v.null)
        return QStringLiteral("nullo");
    return v.text ? QStringLiteral("«%1»").arg(v.value) : v.value;
}

// "sigla «MI»", "anno 2024 e numero 5".
QString fieldsAndValues(const QStringList& fields, const QList<KeyValue>& values) {
    QStringList parts;
    // Fields and values pair up by position, both in key order; the shorter list sets the limit.
    for (qsizetype i = 0; i < fields.size() && i < values.size(); ++i)
        parts << fields[i] + u' ' + valueText(values[i]);
    if (parts.size() < 2)
        return parts.value(0);
    const QString last = parts.takeLast();
    return parts.join(QStringLiteral(", ")) + QStringLiteral(" e ") + last;
}

QString fieldList(const QStringList& fields) {
    // value(0) gives an empty string for an empty list, where an index would be out of range.
    if (fields.size() < 2)
        return fields.value(0);
    QStringList first = fields;
    const QString last = first.takeLast();
    return first.join(QStringLiteral(", ")) + QStringLiteral(" e ") + last;
}

QString quotedIdentifier(const QString& name) {
    // Table and column names cannot be bound as parameters, so they go into the statement quoted.
    // Quoting keeps their exact case, and an inner quote is doubled so that it does not end the
    // name.
    return u'"' + QString(name).replace(u'"', QLatin1String("\"\"")) + u'"';
}

// The columns of an index in key order; false when they cannot be read.
bool indexColumns(QSqlDatabase& db, const QString& index, QStringList& columns) {
    // Appends to columns, so the caller passes an empty list. The order by position matters: the
    // reported key values are matched to these columns by index.
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(
            QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME = ? "
                           "ORDER BY RDB$FIELD_POSITION")))
        return false;
    q.addBindValue(index);
    if (!q.exec())
        return false;
    while (q.next())
        columns << q.value(0).toString();
    // An index without segment rows counts as unreadable, since no message could name its fields.
    return !columns.isEmpty();
}

QString generalMessage(CDBException::Kind kind) {
    switch (kind) {
    case CDBException::Kind::DuplicateKey:
        return QStringLiteral("Il dato non può essere salvato: esiste già un dato con gli stessi valori.");
    case CDBException::Kind::MissingReference:
        return QStringLiteral("Il dato non può essere salvato: fa riferimento a un dato che non esiste.");
    // Explain lets only the three refusal kinds through, so this is the text for ReferenceInUse.
    default:
        return QStringLiteral("Il dato non può essere salvato: è usato da altri dati.");
    }
}

bool isRefusal(CDBException::Kind kind) {
    return kind == CDBException::Kind::DuplicateKey || kind == CDBException::Kind::MissingReference ||
           kind == CDBException::Kind::ReferenceInUse;
}

} // namespace

void CConstraintExplainer::Classify(CDBException& e) {
    if (!e.m_strDbException.isEmpty() || !e.m_strEngineError.isEmpty())
        return; // raised by a trigger or a procedure (its own message says what happened), or told
    // A reference, not a copy: it follows m_strError, so the engine's text has to be saved before
    // m_strError is assigned below.
    const QString& text = e.m_strError;
    const long code = e.m_nRetCode;
    if (code == kSqlDeadlock || code == kIscDeadlock || code == kIscLockConflict || code == kIscUpdateConflict ||
        text.contains(QLatin1String("update conflicts with concurrent update"), Qt::CaseInsensitive) ||
        text.contains(QLatin1String("lock conflict on no wait transaction"), Qt::CaseInsensitive) ||
        text.startsWith(QLatin1String("deadlock"), Qt::CaseInsensitive)) {
        // Another user changed the same rows meanwhile: the user reads it once, in Italian.
        e.m_strEngineError = text;
        e.m_strError = QStringLiteral("Un altro utente sta modificando gli stessi dati. Riprovare.");
        CErrorLog::Write(QStringLiteral("Errore del database: %1 (all'utente: %2)")
                             .arg(e.m_strEngineError, e.m_strError));
        return;
    }
    // Either the code or the text is enough, because the return code may be a general one that
    // does not tell the refusal.
    const bool duplicate = code == kSqlDuplicate || code == kIscUniqueKeyViolation || code == kIscNoDup ||
                           text.contains(QLatin1String("violation of PRIMARY or UNIQUE KEY constraint")) ||
                           text.contains(QLatin1String("attempt to store duplicate value"));
    const bool foreign = !duplicate && (code == kSqlForeignKey || code == kIscForeignKey ||
                                        text.contains(QLatin1String("violation of FOREIGN KEY constraint")));
    if (!duplicate && !foreign)
        return;
    // The foreign key codes do not say which side was refused. The text does: "Foreign key
    // references are present" means other rows still point at this key; without it the referenced
    // row is taken as missing.
    if (duplicate)
        e.m_kind = CDBException::Kind::DuplicateKey;
    else if (text.contains(QLatin1String("Foreign key references are present")))
        e.m_kind = CDBException::Kind::ReferenceInUse;
    else
        e.m_kind = CDBException::Kind::MissingReference;
    // Takes the quoted name after "constraint" or "unique index", the first one in the text. A
    // doubled quote inside it is turned back into one, so that the name equals the one in the
    // system tables. Without a match the name stays as it was.
    static const QRegularExpression name(
        QStringLiteral("(?:constraint|unique index)\\s+\"((?:[^\"]|\"\")+)\""));
    const QRegularExpressionMatch m = name.match(text);
    if (m.hasMatch())
        e.m_strConstraint = m.captured(1).replace(QLatin1String("\"\""), QLatin1String("\""));
}

void CConstraintExplainer::Explain(QSqlDatabase& db, CDBException& e, Operation op) noexcept {
    if (!isRefusal(e.m_kind) || !e.m_strEngineError.isEmpty())
        return;
    try {
        QString message;
        // The inner try covers only the metadata work: a failure there still leaves the user a
        // general Italian text instead of the engine's.
        try {
            message = explain(db, e, op);
        } catch (...) {
            message.clear();
        }
        if (message.isEmpty())
            message = generalMessage(e.m_kind);
        // The engine's text is saved before it is replaced. Until this point m_strError must still
        // hold it, because explain parses the key value from there.
        e.m_strEngineError = e.m_strError;
        e.m_strError = message;
        CErrorLog::Write(
            QStringLiteral("Errore del database: %1 (all'utente: %2)").arg(e.m_strEngineError, message));
    } catch (...) {
        // The exception keeps what it had: explaining must not fail the caller.
    }
}

QString CConstraintExplainer::explain(QSqlDatabase& db, const CDBException& e, Operation op) {
    // The pointer leads into m_constraints and holds only until the hash is changed; nothing below
    // inserts into it or clears it.
    const Constraint* c = lookup(db, e.m_strConstraint);
    // A foreign key refusal cannot be worded without the referenced table. The empty result makes
    // Explain use the general text.
    if (!c || (e.m_kind != CDBException::Kind::DuplicateKey && c->parentTable.isEmpty()))
        return {};
    const QList<KeyValue> key = keyValues(e.m_strError);
    switch (e.m_kind) {
    case CDBException::Kind::DuplicateKey: {
        const QString table = indefinite(readable(c->table));
        const QStringList fields = readable(c->columns);
        // With PROVINCIA, SIGLA and the value 'MI' this gives "Esiste già una provincia con sigla
        // «MI».". Both texts go into one arg call, so a "%2" inside a value is not taken for a
        // place marker.
        if (key.size() == fields.size())
            return QStringLiteral("Esiste già %1 con %2.").arg(table, fieldsAndValues(fields, key));
        return QStringLiteral("Esiste già %1 con %2 %3.")
            .arg(table,
                 fields.size() == 1 ? QStringLiteral("questo valore di") : QStringLiteral("questi valori di"),
                 fieldList(fields));
    }
    case CDBException::Kind::MissingReference: {
        const QString parent = readable(c->parentTable);
        // A single value needs no field name: "Il riferimento a provincia «XX» non esiste.". A key
        // of more columns names each field, with the referenced table's column names.
        if (key.size() == 1)
            return QStringLiteral("Il riferimento a %1 %2 non esiste.").arg(parent, valueText(key[0]));
        if (!key.isEmpty() && key.size() == c->parentColumns.size())
            return QStringLiteral("Il riferimento a %1 con %2 non esiste.")
                .arg(parent, fieldsAndValues(readable(c->parentColumns), key));
        return QStringLiteral("Il riferimento a %1 non esiste.").arg(parent);
    }
    case CDBException::Kind::ReferenceInUse: {
        const QString parent = readable(c->parentTable);
        // The rows that refer to the key, counted with the key's values bound.
        long long count = -1;
        // The reported values are those of the referenced key, and the referring columns stand in
        // the same order, so they can be compared one to one. If the sizes differ or the query
        // fails, count stays -1 and the message gives no number.
        if (!key.isEmpty() && key.size() == c->columns.size()) {
            QStringList conditions;
            for (const QString& column : c->columns)
                conditions << quotedIdentifier(column) + QStringLiteral(" = ?");
            QSqlQuery q(db);
            q.setForwardOnly(true);
            if (q.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
                              .arg(quotedIdentifier(c->table), conditions.join(QStringLiteral(" AND "))))) {
                // Bound in the order in which the conditions were built; each placeholder takes
                // the value at its position.
                for (const KeyValue& v : key)
                    q.addBindValue(v.value);
                if (q.exec() && q.next())
                    count = q.value(0).toLongLong();
            }
        }
        // The participles agree with the referenced table's noun. For PROVINCIA with 12 rows in
        // CLIENTE: "La provincia è usata da 12 clienti: non può essere eliminata.".
        // Operation::Other is worded like a delete.
        const bool f = feminine(parent);
        const QString done = op == Operation::Update
                                 ? (f ? QStringLiteral("modificata") : QStringLiteral("modificato"))
                                 : (f ? QStringLiteral("eliminata") : QStringLiteral("eliminato"));
        return QStringLiteral("%1 è %2 da %3: non può essere %4.")
            .arg(capitalized(definite(parent)), f ? QStringLiteral("usata") : QStringLiteral("usato"),
                 rowsOf(count, readable(c->table)), done);
    }
    default:
        return {};
    }
}

const CConstraintExplainer::Constraint* CConstraintExplainer::lookup(QSqlDatabase& db, const QString& name) {
    if (name.isEmpty() || !db.isOpen())
        return nullptr;
    // Only complete entries get into the hash: every failure below returns before the insert, so
    // such a name is queried again the next time.
    const auto known = m_constraints.constFind(name);
    if (known != m_constraints.constEnd())
        return &*known;
    Constraint c;
    QString index;
    QString type;
    {
        // The block ends this query before another is prepared on the same connection.
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.prepare(QStringLiteral(
                "SELECT TRIM(RDB$RELATION_NAME), TRIM(RDB$INDEX_NAME), TRIM(RDB$CONSTRAINT_TYPE) "
                "FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = ?")))
            return nullptr;
        q.addBindValue(name);
        if (!q.exec())
            return nullptr;
        if (q.next()) {
            c.table = q.value(0).toString();
            index = q.value(1).toString();
            type = q.value(2).toString();
        }
    }
    // Also reached by a constraint that has no index of its own; the search by index name then
    // decides.
    if (index.isEmpty()) {
        // A unique index that is no constraint: the engine names the index.
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.prepare(
                QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$INDICES WHERE RDB$INDEX_NAME = ?")))
            return nullptr;
        q.addBindValue(name);
        if (!q.exec() || !q.next())
            return nullptr;
        c.table = q.value(0).toString();
        index = name;
    }
    if (c.table.isEmpty() || !indexColumns(db, index, c.columns))
        return nullptr;
    // For any other type parentTable stays empty, and explain relies on that to tell a foreign
    // key.
    if (type == QLatin1String("FOREIGN KEY")) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // The reference row leads from the foreign key to the unique or primary key constraint it
        // points at, and that one gives the parent table and its index.
        if (!q.prepare(QStringLiteral("SELECT TRIM(U.RDB$RELATION_NAME), TRIM(U.RDB$INDEX_NAME) "
                                      "FROM RDB$REF_CONSTRAINTS R JOIN RDB$RELATION_CONSTRAINTS U "
                                      "ON U.RDB$CONSTRAINT_NAME = R.RDB$CONST_NAME_UQ "
                                      "WHERE R.RDB$CONSTRAINT_NAME = ?")))
            return nullptr;
        q.addBindValue(name);
        if (!q.exec() || !q.next())
            return nullptr;
        c.parentTable = q.value(0).toString();
        const QString parentIndex = q.value(1).toString();
        // The values were copied out above; finishing releases the result before indexColumns runs
        // its own query.
        q.finish();
        if (c.parentTable.isEmpty() || !indexColumns(db, parentIndex, c.parentColumns))
            return nullptr;
    }
    return &*m_constraints.insert(name, c);
}
