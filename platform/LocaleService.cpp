#include "platform/LocaleService.h"

#include <QLocale>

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
