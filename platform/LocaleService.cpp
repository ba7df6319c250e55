/*
 * Sets the program's Italian defaults, answers for separators and currency by locale id, and reads
 * numbers typed by hand. ParseTypedNumber splits the text at the comma, resolves the full stops
 * with isGrouped, and checks what remains with allDigits before joining it again.
 */
#include "platform/LocaleService.h"

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Takes only 0 to 9, not the digits of other scripts, and refuses an empty text.
bool allDigits(QStringView s) {
    if (s.isEmpty())
        return false;
    for (QChar c : s) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// "1.234.567": groups of three digits after a first group of one to three without a leading 0.
bool isGrouped(QStringView s) {
    const QList<QStringView> groups = s.split(u'.');
    if (groups.size() < 2)
        return false;
    // A first group of "0" or with a leading 0 is no grouping, which is what leaves "0.250" to be
    // read as a decimal.
    const QStringView first = groups.first();
    if (!allDigits(first) || first.size() > 3 || (first.size() > 1 && first.startsWith(u'0')) ||
        first == u"0")
        return false;
    for (qsizetype i = 1; i < groups.size(); ++i) {
        if (groups.at(i).size() != 3 || !allDigits(groups.at(i)))
            return false;
    }
    return true;
}

} // namespace

void CLocaleService::SetupApplication() {
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    auto* translator = new QTranslator(app);
    if (translator->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
    // A program with only a QCoreApplication has no font to set.
    if (qobject_cast<QGuiApplication*>(app)) {
        QFont font = QGuiApplication::font();
        font.setFamily(QStringLiteral("DejaVu Sans"));
        QGuiApplication::setFont(font);
    }
}

bool CLocaleService::ParseTypedNumber(const QString& typed, QString* invariant) {
    QString t = typed.trimmed();
    QString sign;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        if (t.startsWith(u'-'))
            sign = QStringLiteral("-");
        // Only one sign is removed, and blanks after it are not: "--5" and "- 5" fail the digit
        // check below.
        t.remove(0, 1);
    }
    QString integer = t;
    QString fraction;
    // Splits at the first comma; a second one ends up in the fraction and is refused there.
    const qsizetype comma = t.indexOf(u',');
    if (comma >= 0) {
        integer = t.left(comma);
        fraction = t.mid(comma + 1);
        if (!allDigits(fraction))
            return false; // "1,2,3", "1,", "1,5a"
    }
    if (integer.contains(u'.')) {
        // Grouping is tried before the decimal reading, so "1.234" is 1234 while "12.5" goes on to
        // the next branch.
        if (isGrouped(integer)) {
            integer.remove(u'.');
        } else if (comma < 0 && integer.count(u'.') == 1) {
            // The full stop typed as the decimal separator.
            const qsizetype dot = integer.indexOf(u'.');
            fraction = integer.mid(dot + 1);
            integer = integer.left(dot);
            if (!allDigits(fraction))
                return false;
            if (integer.isEmpty())
                integer = QStringLiteral("0");
        } else {
            return false;
        }
    }
    if (integer.isEmpty() && !fraction.isEmpty())
        integer = QStringLiteral("0"); // ",5"
    // Also refuses an empty text and a sign alone.
    if (!allDigits(integer))
        return false;
    // Written only on success, so a refused text leaves the caller's value as it was. "-1.234,50"
    // gives "-1234.50"; a leading "+" is dropped.
    if (invariant)
        *invariant = sign + integer + (fraction.isEmpty() ? QString() : QStringLiteral(".") + fraction);
    return true;
}

// Both locales are static, so the reference stays valid after the call.
const QLocale& CLocaleService::For(long lcid) {
    static const QLocale invariant = QLocale::c();
    static const QLocale italian(QLocale::Italian, QLocale::Italy);
    return lcid == LOCALE_INVARIANT ? invariant : italian;
}

QChar CLocaleService::DecimalSeparator(long lcid) {
    return lcid == LOCALE_INVARIANT ? QChar(u'.') : QChar(u',');
}

QChar CLocaleService::GroupSeparator(long lcid) {
    return lcid == LOCALE_INVARIANT ? QChar(u',') : QChar(u'.');
}

QString CLocaleService::CurrencySymbol(long lcid) {
    // The invariant locale has no currency of its own: the generic currency sign.
    return lcid == LOCALE_INVARIANT ? QStringLiteral("\u00A4") : QStringLiteral("\u20AC");
}
