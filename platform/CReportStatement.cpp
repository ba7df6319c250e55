#include "platform/CReportStatement.h"

#include "platform/CDatabase.h"
#include "platform/CSqlTranslator.h"
#include <QList>
#include <QRegularExpression>
#include <QStringList>

namespace {

// A token of an SQL text: a word (a name, a keyword or a number, in upper case), a quoted name,
// a string literal or one other character. Comments and blanks separate tokens.
struct ReportSqlToken {
    enum Kind { Word, QuotedName, String, Other } kind;
    QString text;
};

bool isReportWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// The tokens of the text as the engine will run it.
QList<ReportSqlToken> reportSqlTokens(const QString& written) {
    const QString sql = CSqlTranslator::Translate(written);
    QList<ReportSqlToken> tokens;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        bool comment = false;
        const qsizetype literal = CSqlTranslator::SkipLiteral(sql, i, &comment);
        if (literal > i) {
            if (!comment) {
                if (c == QLatin1Char('"'))
                    tokens.append({ReportSqlToken::QuotedName, sql.mid(i, literal - i)});
                else
                    tokens.append({ReportSqlToken::String, QString()});
            }
            i = literal;
        } else if (c.isSpace()) {
            ++i;
        } else if (isReportWordChar(c)) {
            // A number ends where the engine ends it: a name may follow it unseparated.
            qsizetype end = c.isDigit() ? CSqlTranslator::NumberEnd(sql, i) : i;
            while (!c.isDigit() && end < n && isReportWordChar(sql[end]))
                ++end;
            tokens.append({ReportSqlToken::Word, sql.mid(i, end - i).toUpper()});
            i = end;
        } else {
            tokens.append({ReportSqlToken::Other, QString(c)});
            ++i;
        }
    }
    return tokens;
}

const QString& notAQuery() {
    static const QString text = QStringLiteral(
        "Istruzione rifiutata: un documento di stampa può contenere solo interrogazioni SELECT o WITH, una per "
        "istruzione.");
    return text;
}

} // namespace

bool CReportStatement::IsQuery(const QString& sql) {
    const QList<ReportSqlToken> tokens = reportSqlTokens(sql);
    if (tokens.isEmpty() || tokens.first().kind != ReportSqlToken::Word ||
        (tokens.first().text != QLatin1String("SELECT") && tokens.first().text != QLatin1String("WITH")))
        return false;
    // One statement: a ";" outside literals and comments ends it, so only the last token may be one.
    for (qsizetype k = 0; k < tokens.size(); ++k)
        if (tokens[k].kind == ReportSqlToken::Other && tokens[k].text == QLatin1String(";") &&
            k + 1 < tokens.size())
            return false;
    return true;
}

QStringList CReportStatement::SearchForms(const QString& sql) {
    const QString upper = sql.toUpper();
    // The blanks between each pair of double quotes dropped, the quotes paired as they come:
    // a quote inside a string literal pairs them otherwise, which only finds more.
    QString joined;
    joined.reserve(upper.size());
    bool quoted = false;
    for (const QChar c : upper) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (!quoted || !c.isSpace())
            joined += c;
    }
    return joined == upper ? QStringList{upper} : QStringList{upper, joined};
}

bool CReportStatement::MovesSequence(const QString& sql) {
    // Blanks and comments may stand between the words of NEXT VALUE FOR.
    static const QRegularExpression nextValueFor(
        QStringLiteral(
            "NEXT(?:\\s|/\\*.*?\\*/|--[^\\n]*(?:\\n|$))*VALUE(?:\\s|/\\*.*?\\*/|--[^\\n]*(?:\\n|$))*FOR"),
        QRegularExpression::DotMatchesEverythingOption);
    for (const QString& text : {sql, CSqlTranslator::Translate(sql)})
        for (const QString& form : SearchForms(text))
            if (form.contains(QLatin1String("GEN_ID")) || nextValueFor.match(form).hasMatch())
                return true;
    return false;
}

QString CReportStatement::Refusal(const QString& sql) {
    if (!IsQuery(sql))
        return notAQuery();
    if (MovesSequence(sql))
        return QStringLiteral("Istruzione rifiutata: un documento di stampa non può far avanzare le sequenze.");
    return QString();
}

QString CReportStatement::Refusal(CDatabase& database, const QString& sql) {
    const QString text = database.TranslateSQL(sql);
    QString refusal = Refusal(text);
    if (refusal.isEmpty() && MovesSequence(sql))
        refusal = Refusal(sql);
    if (refusal.isEmpty() && (database.MayWrite(text) || database.MayWrite(sql)))
        refusal = QStringLiteral("Istruzione rifiutata: un documento di stampa non può chiamare procedure o funzioni "
                                 "che possono modificare i dati o far avanzare le sequenze.");
    return refusal;
}
