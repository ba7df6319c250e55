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
    static const QLocale& For(long lcid);
    static QChar DecimalSeparator(long lcid);
    static QChar GroupSeparator(long lcid);
    static QString CurrencySymbol(long lcid);
};
