#pragma once
// The locales behind the system's locale ids: the invariant one, and Italian for
// every other id, whatever the machine's own locale is.
#include <QChar>
#include <QString>

class QLocale;

constexpr long LOCALE_INVARIANT = 127;
constexpr long LOCALE_SYSTEM = -1;
constexpr long LOCALE_SYSTEM_DEFAULT = 0x0800;
constexpr long LOCALE_USER_DEFAULT = 0x0400;

class CLocaleService {
public:
    // Once at the start of every program of the system (and of every test program), after its
    // application object exists: Italian (Italy) as Qt's default locale, whatever the machine's;
    // Qt's own Italian translations for the texts of its standard widgets and dialogs; DejaVu
    // Sans as the application font, so that text metrics are the same on every machine.
    static void SetupApplication();

    // A number as an Italian user types it, in the invariant form ("1234.5"); false when the
    // text is no number. Blanks around are ignored; a sign may lead. "," is the decimal
    // separator and "." groups thousands ("1.234" is 1234, "1.234,50" is 1234.5); a text
    // without "," whose "." cannot be grouping (not exactly three digits after each, or a
    // leading 0) takes its one "." as the decimal separator ("12.5", "0.250"). Anything else
    // ("1,2,3", "1.2.3", "1.23,4", "12a") is refused.
    static bool ParseTypedNumber(const QString& typed, QString* invariant);

    static const QLocale& For(long lcid);
    static QChar DecimalSeparator(long lcid);
    static QChar GroupSeparator(long lcid);
    static QString CurrencySymbol(long lcid);
};
