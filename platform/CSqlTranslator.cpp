/*
 * Rewrites a statement in one pass from left to right, copying what needs no change and replacing
 * bracketed names and brace escapes. At each position SkipLiteral is asked first, so brackets and
 * braces inside quotes or comments are copied as text. An escape goes to translateEscape, which
 * runs its body through Translate again before looking at its keyword, so escapes nest. The
 * scanners share one convention: they take an index and return the one just after what they read,
 * and SkipLiteral returns the same index when no literal starts there.
 */
#include "platform/CSqlTranslator.h"

namespace {

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == '_' || c == '$';
}

// True when a token starts at sql[i] as the engine reads the text: nothing of a name or a
// keyword stands right before it ("1q'x'" is the number 1 and a text; "T1q" is a name).
bool startsToken(const QString& sql, qsizetype i) {
    // Walks back to the start of the run of word characters, then accepts i only if nothing
    // precedes it or if a number read from there ends exactly at i. For "1q'x'" the run starts at
    // 0 and NumberEnd gives 1, which is i; for "1aq'x'" it gives 1 while i is 2, so the q belongs
    // to a name.
    qsizetype start = i;
    while (start > 0 && isWordChar(sql[start - 1]))
        --start;
    return start == i || (sql[start].isDigit() && CSqlTranslator::NumberEnd(sql, start) == i);
}

// Finds the brace closing the escape that opens at 'open', skipping quoted texts and comments.
qsizetype findClosingBrace(const QString& sql, qsizetype open) {
    // The brace at 'open' is counted too, so depth is 1 after the first step and returns to 0 at
    // its own partner. The result is -1 when the text ends first.
    int depth = 0;
    for (qsizetype i = open; i < sql.size();) {
        const qsizetype after = CSqlTranslator::SkipLiteral(sql, i);
        if (after > i) {
            i = after;
            continue;
        }
        const QChar c = sql[i];
        if (c == '{')
            ++depth;
        else if (c == '}' && --depth == 0)
            return i;
        ++i;
    }
    return -1;
}

QString translateEscape(const QString& body, const CSqlTranslator::SelectableLookup& selectable) {
    QString b = body.trimmed();
    // The body is translated before its keyword is read, so names and inner escapes are already in
    // their final form: "call P({d '2024-01-05'})" is seen below as "call P(DATE '2024-01-05')".
    const QString inner = CSqlTranslator::Translate(b, selectable);
    // Matches a whole word only: "ts" does not pass for "t", while "d'2024-01-05'" passes for "d"
    // because a quote follows.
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
        // The lookup wants the name as the engine stores it: without quotes, or in upper case when
        // unquoted. The call itself keeps the name as written.
        QString lookupName = name;
        if (lookupName.startsWith('"'))
            lookupName = lookupName.mid(1, lookupName.size() - 2);
        else
            lookupName = lookupName.toUpper();
        // With no lookup given, each call becomes EXECUTE PROCEDURE.
        const bool rows = selectable && selectable(lookupName);
        QString call = rows ? QStringLiteral("SELECT * FROM ") + name : QStringLiteral("EXECUTE PROCEDURE ") + name;
        if (!args.isEmpty()) {
            // An empty argument list "()" is written without parentheses.
            QString stripped = args;
            // Blanks are removed only for the comparison, so "( )" counts as empty too; the
            // arguments written out keep theirs.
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
    // An escape with another keyword is written translated, without its braces.
    return t;
}

} // namespace

// Reads the same opening as translateEscape, with its optional "?=". The brace must come first
// after blanks: a comment before it makes the answer false.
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
        const qsizetype literal = SkipLiteral(sql, i);
        if (literal > i) {
            // quoted texts, quoted names and comments pass as they are
            out += QStringView(sql).mid(i, literal - i);
            i = literal;
        } else if (c == '[') {
            const qsizetype close = sql.indexOf(']', i + 1);
            // A bracket that is never closed is copied alone, and the text after it is still
            // translated.
            if (close < 0) {
                out += c;
                ++i;
                continue;
            }
            out += '"';
            // A double quote inside the name is doubled so that it cannot end the identifier:
            // [a"b] becomes "A""B".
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

qsizetype CSqlTranslator::NumberEnd(const QString& sql, qsizetype i) {
    const qsizetype n = sql.size();
    const auto isHex = [](QChar c) {
        return c.isDigit() || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    };
    // At least one hexadecimal digit must follow the x; otherwise "0x" is the number 0 and then a
    // name.
    if (i + 2 < n && sql[i] == '0' && (sql[i + 1] == 'x' || sql[i + 1] == 'X') && isHex(sql[i + 2])) {
        qsizetype j = i + 2;
        while (j < n && isHex(sql[j]))
            ++j;
        return j;
    }
    qsizetype j = i;
    while (j < n && sql[j].isDigit())
        ++j;
    if (j < n && sql[j] == '.') {
        ++j;
        while (j < n && sql[j].isDigit())
            ++j;
    }
    // The exponent counts only when a digit follows, after an optional sign: "1e5" ends at 3, but
    // "1em" and "1e+" end at 1.
    if (j < n && (sql[j] == 'e' || sql[j] == 'E')) {
        qsizetype k = j + 1;
        if (k < n && (sql[k] == '+' || sql[k] == '-'))
            ++k;
        if (k < n && sql[k].isDigit()) {
            while (k < n && sql[k].isDigit())
                ++k;
            j = k;
        }
    }
    return j;
}

qsizetype CSqlTranslator::SkipLiteral(const QString& sql, qsizetype i, bool* comment) {
    const qsizetype n = sql.size();
    if (comment)
        *comment = false;
    if (i >= n)
        return i;
    const QChar c = sql[i];
    // The q opens a literal only where a token starts; otherwise a name ending in q right before a
    // quote would be read as one.
    if ((c == 'q' || c == 'Q') && i + 2 < n && sql[i + 1] == '\'' && startsToken(sql, i)) {
        // q'<...>': up to the closing of the character after the quote, then a quote
        const QChar open = sql[i + 2];
        // The four opening brackets close with their partners, any other character with itself. In
        // q'[it's]' the inner quote is passed over, because only "]" followed by a quote ends the
        // text.
        const qsizetype pair = QStringView(u"([{<").indexOf(open);
        const QChar close = pair >= 0 ? QStringView(u")]}>")[pair] : open;
        for (qsizetype j = i + 3; j + 1 < n; ++j)
            if (sql[j] == close && sql[j + 1] == '\'')
                return j + 2;
        return n;
    }
    if (c == '\'' || c == '"') {
        for (qsizetype j = i + 1; j < n; ++j)
            if (sql[j] == c) {
                // A doubled quote is part of the text, so both characters are stepped over:
                // 'it''s' is one literal.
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
        // The line break is left outside the comment and copied as an ordinary character, which
        // keeps the next line out of the comment.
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
