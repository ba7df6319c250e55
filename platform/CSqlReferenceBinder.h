#pragma once
// References in SQL text written by users (report templates, exchange drivers): an "@"
// followed by a name of letters, digits, "_" and ".". What a reference stands for comes from
// the caller's resolver; the binder makes sure a value never becomes SQL.
//
// Bind: a value outside a quoted literal becomes a "?" marker with the value bound; inside a
// literal the literal becomes a concatenation of its written pieces and bound texts; in a
// typed literal ({d '...'}, DATE '...') that concatenation is cast to the literal's type.
// Inline: for a statement that is not run here but written to a file, each value becomes a
// literal (numbers as they are, texts quoted with their quotes doubled, NULL for none;
// inside a quoted literal the text with its quotes doubled).
// Either way a fragment the program itself made (SqlText) is pasted as it is, its "?"
// markers' values following it in order. Quoted names, comments and the rest of the text
// pass unchanged.
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>

class CSqlReferenceBinder {
public:
    struct Reference {
        enum EKind { Keep, SqlText, Value };
        EKind kind = Value;
        // Value: the bound value (its type chooses the marker's, numbers as numbers).
        QVariant bound;
        // SqlText: the text pasted; Value: the value's text where a literal takes it.
        QString text;
        // SqlText: the values of the "?" markers of the pasted text, in order.
        QVariantList textValues;
    };
    using Resolver = std::function<Reference(const QString& name)>;

    // The statement with markers; `values` gets the markers' values appended in order.
    static QString Bind(const QString& sql, QVariantList& values, const Resolver& resolve);
    // The statement with every value written as a literal.
    static QString Inline(const QString& sql, const Resolver& resolve);

    // Plain text, not SQL: each reference replaced by `value(name)`, in one pass (an "@" in a
    // value is not read again).
    static QString Substitute(const QString& text, const std::function<QString(const QString& name)>& value);

    // The literal of a value as Inline writes it.
    static QString Literal(const QVariant& value);
    static bool IsNameChar(QChar c);
    // The end of the reference name that starts at `from` (just after the "@").
    static qsizetype NameEnd(const QString& text, qsizetype from);
    // Where the quoted literal that opens at `open` ends (its closing quote, or the end).
    static qsizetype LiteralEnd(const QString& sql, qsizetype open);
};
