#include "platform/CSqlTranslator.h"

namespace {

// Copies a quoted section starting at sql[i] (quote char q) to out; returns the index after it.
qsizetype copyQuoted(const QString& sql, qsizetype i, QString& out) {
    const QChar q = sql[i];
    out += q;
    ++i;
    while (i < sql.size()) {
        out += sql[i];
        if (sql[i] == q) {
            if (i + 1 < sql.size() && sql[i + 1] == q) { // doubled quote
                out += sql[i + 1];
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return i;
}

// Finds the brace closing the escape that opens at 'open', skipping quoted texts.
qsizetype findClosingBrace(const QString& sql, qsizetype open) {
    int depth = 0;
    for (qsizetype i = open; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == '\'' || c == '"') {
            const QChar q = c;
            for (++i; i < sql.size(); ++i) {
                if (sql[i] == q) {
                    if (i + 1 < sql.size() && sql[i + 1] == q) {
                        ++i;
                        continue;
                    }
                    break;
                }
            }
            continue;
        }
        if (c == '{')
            ++depth;
        else if (c == '}' && --depth == 0)
            return i;
    }
    return -1;
}

QString translateEscape(const QString& body, const CSqlTranslator::SelectableLookup& selectable) {
    QString b = body.trimmed();
    const QString inner = CSqlTranslator::Translate(b, selectable);
    auto startsWithWord = [&](const QString& s, const char* word) {
        const QString w = QString::fromLatin1(word);
        if (!s.startsWith(w, Qt::CaseInsensitive))
            return false;
        return s.size() == w.size() || !(s[w.size()].isLetterOrNumber() || s[w.size()] == '_');
    };
    QString t = inner;
    if (t.startsWith("?")) { // {?= call P} : the return value comes back as the row
        t = t.mid(1).trimmed();
        if (t.startsWith('='))
            t = t.mid(1).trimmed();
    }
    if (startsWithWord(t, "call")) {
        QString rest = t.mid(4).trimmed();
        qsizetype nameEnd = 0;
        while (nameEnd < rest.size() && (rest[nameEnd].isLetterOrNumber() || rest[nameEnd] == '_' ||
                                         rest[nameEnd] == '$' || rest[nameEnd] == '"'))
            ++nameEnd;
        QString name = rest.left(nameEnd);
        QString args = rest.mid(nameEnd).trimmed();
        QString lookupName = name;
        if (lookupName.startsWith('"'))
            lookupName = lookupName.mid(1, lookupName.size() - 2);
        else
            lookupName = lookupName.toUpper();
        const bool rows = selectable && selectable(lookupName);
        QString call = rows ? QStringLiteral("SELECT * FROM ") + name : QStringLiteral("EXECUTE PROCEDURE ") + name;
        if (!args.isEmpty()) {
            // An empty argument list "()" is written without parentheses.
            QString stripped = args;
            stripped.remove(' ');
            if (stripped != "()")
                call += args.startsWith('(') ? args : QStringLiteral(" ") + args;
        }
        return call;
    }
    if (startsWithWord(t, "ts"))
        return QStringLiteral("TIMESTAMP ") + t.mid(2).trimmed();
    if (startsWithWord(t, "d"))
        return QStringLiteral("DATE ") + t.mid(1).trimmed();
    if (startsWithWord(t, "t"))
        return QStringLiteral("TIME ") + t.mid(1).trimmed();
    if (startsWithWord(t, "fn"))
        return t.mid(2).trimmed();
    if (startsWithWord(t, "oj"))
        return t.mid(2).trimmed();
    return t;
}

} // namespace

bool CSqlTranslator::IsProcedureCall(const QString& sql) {
    QString t = sql.trimmed();
    if (!t.startsWith('{'))
        return false;
    t = t.mid(1).trimmed();
    if (t.startsWith('?')) {
        t = t.mid(1).trimmed();
        if (t.startsWith('='))
            t = t.mid(1).trimmed();
    }
    return t.startsWith("call", Qt::CaseInsensitive) && (t.size() == 4 || !t[4].isLetterOrNumber());
}

QString CSqlTranslator::Translate(const QString& sql, const SelectableLookup& selectable) {
    QString out;
    out.reserve(sql.size() + 16);
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        const QChar c = sql[i];
        if (c == '\'' || c == '"') {
            i = copyQuoted(sql, i, out);
        } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            const qsizetype end = sql.indexOf('\n', i);
            const qsizetype stop = end < 0 ? n : end;
            out += QStringView(sql).mid(i, stop - i);
            i = stop;
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            const qsizetype end = sql.indexOf("*/", i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            out += QStringView(sql).mid(i, stop - i);
            i = stop;
        } else if (c == '[') {
            const qsizetype close = sql.indexOf(']', i + 1);
            if (close < 0) {
                out += c;
                ++i;
                continue;
            }
            out += '"';
            out += sql.mid(i + 1, close - i - 1).toUpper().replace('"', QStringLiteral("\"\""));
            out += '"';
            i = close + 1;
        } else if (c == '{') {
            const qsizetype close = findClosingBrace(sql, i);
            if (close < 0) {
                out += c;
                ++i;
                continue;
            }
            out += translateEscape(sql.mid(i + 1, close - i - 1), selectable);
            i = close + 1;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

qsizetype CSqlTranslator::SkipLiteral(const QString& sql, qsizetype i, bool* comment) {
    const qsizetype n = sql.size();
    if (comment)
        *comment = false;
    if (i >= n)
        return i;
    const QChar c = sql[i];
    if (c == '\'' || c == '"') {
        for (qsizetype j = i + 1; j < n; ++j)
            if (sql[j] == c) {
                if (j + 1 < n && sql[j + 1] == c) {
                    ++j;
                    continue;
                }
                return j + 1;
            }
        return n;
    }
    if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
        if (comment)
            *comment = true;
        const qsizetype end = sql.indexOf('\n', i);
        return end < 0 ? n : end;
    }
    if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
        if (comment)
            *comment = true;
        const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
        return end < 0 ? n : end + 2;
    }
    return i;
}
