#include "framework/print/CReportStatement.h"

#include <QList>

namespace {

// A token of an SQL text: a word (a name, a keyword or a number, in upper case), a quoted name,
// a string literal or one other character. Comments and blanks separate tokens.
struct SqlToken {
    enum Kind { Word, QuotedName, String, Other } kind;
    QString text;
};

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

QList<SqlToken> sqlTokens(const QString& sql) {
    QList<SqlToken> tokens;
    const qsizetype n = sql.size();
    // The end of a quoted run opened at `i` by `quote` (a doubled quote stays inside).
    const auto quotedEnd = [&](qsizetype i, QChar quote) {
        for (++i; i < n; ++i) {
            if (sql[i] != quote)
                continue;
            if (i + 1 < n && sql[i + 1] == quote)
                ++i;
            else
                return i + 1;
        }
        return n;
    };
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == QLatin1Char('\'')) {
            i = quotedEnd(i, c);
            tokens.append({SqlToken::String, QString()});
        } else if (c == QLatin1Char('"')) {
            const qsizetype end = quotedEnd(i, c);
            tokens.append({SqlToken::QuotedName, sql.mid(i, end - i)});
            i = end;
        } else if (isWordChar(c)) {
            qsizetype end = i;
            while (end < n && isWordChar(sql[end]))
                ++end;
            const QString word = sql.mid(i, end - i).toUpper();
            if (word == QLatin1String("Q") && end + 1 < n && sql[end] == QLatin1Char('\'')) {
                // q'<...>': up to the closing of the character after the quote, then a quote
                const QChar open = sql[end + 1];
                const int pair = QStringLiteral("([{<").indexOf(open);
                const QChar close = pair >= 0 ? QStringLiteral(")]}>").at(pair) : open;
                qsizetype k = end + 2;
                while (k + 1 < n && !(sql[k] == close && sql[k + 1] == QLatin1Char('\'')))
                    ++k;
                i = k + 1 < n ? k + 2 : n;
                tokens.append({SqlToken::String, QString()});
            } else {
                tokens.append({SqlToken::Word, word});
                i = end;
            }
        } else {
            tokens.append({SqlToken::Other, QString(c)});
            ++i;
        }
    }
    return tokens;
}

} // namespace

bool CReportStatement::IsQuery(const QString& sql) {
    const QList<SqlToken> tokens = sqlTokens(sql);
    if (tokens.isEmpty() || tokens.first().kind != SqlToken::Word ||
        (tokens.first().text != QLatin1String("SELECT") && tokens.first().text != QLatin1String("WITH")))
        return false;
    // One statement: a ";" outside literals and comments would end it.
    for (const SqlToken& t : tokens)
        if (t.kind == SqlToken::Other && t.text == QLatin1String(";"))
            return false;
    return true;
}

bool CReportStatement::MovesSequence(const QString& sql) {
    const QList<SqlToken> tokens = sqlTokens(sql);
    const auto is = [&tokens](qsizetype k, SqlToken::Kind kind, const char* text = nullptr) {
        return k < tokens.size() && tokens[k].kind == kind &&
               (!text || tokens[k].text == QLatin1String(text));
    };
    for (qsizetype k = 0; k < tokens.size(); ++k) {
        if (is(k, SqlToken::Word, "GEN_ID")) {
            // GEN_ID(name, 0) only reads the sequence's value.
            const bool reads = is(k + 1, SqlToken::Other, "(") &&
                               (is(k + 2, SqlToken::Word) || is(k + 2, SqlToken::QuotedName)) &&
                               is(k + 3, SqlToken::Other, ",") && is(k + 4, SqlToken::Word, "0") &&
                               is(k + 5, SqlToken::Other, ")");
            if (!reads)
                return true;
        }
        if (is(k, SqlToken::Word, "NEXT") && is(k + 1, SqlToken::Word, "VALUE") &&
            is(k + 2, SqlToken::Word, "FOR"))
            return true;
    }
    return false;
}

QString CReportStatement::Refusal(const QString& sql) {
    if (!IsQuery(sql))
        return QStringLiteral("Istruzione rifiutata: un documento di stampa può contenere solo interrogazioni "
                              "SELECT o WITH, una per istruzione.");
    if (MovesSequence(sql))
        return QStringLiteral("Istruzione rifiutata: un documento di stampa non può far avanzare le sequenze.");
    return QString();
}
