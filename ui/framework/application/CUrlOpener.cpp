/*
 * Turns what a user typed into a tel:, mailto:, web or map address and hands it to the desktop.
 * The builders return an empty text for a value they refuse, and Open answers an empty text with
 * the message box, so a caller can pass a builder's result straight on. Open checks scheme and
 * line breaks again by itself, because it also takes addresses that no builder made. The installed
 * opener is one process-wide function without a lock.
 */
#include "framework/application/CUrlOpener.h"

#include "platform/MessageBox.h"

#include <QDesktopServices>
#include <QRegularExpression>

namespace CUrlOpener {

namespace {

Opener& Installed() {
    static Opener opener;
    return opener;
}

bool HasLineBreak(const QString& text) {
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

// A leading "name:" that makes the text an address of its own kind.
QString SchemeOf(const QString& text) {
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
    const QRegularExpressionMatch m = scheme.match(text);
    return m.hasMatch() ? m.captured(1).toLower() : QString();
}

} // namespace

void Install(Opener opener) {
    Installed() = std::move(opener);
}

QString TelUrl(const QString& value) {
    QString digits;
    // Only the digits 0 to 9 are kept: "06/123-45" gives "tel:0612345".
    for (QChar c : value)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    return digits.isEmpty() ? QString() : QStringLiteral("tel:") + digits;
}

QString MailUrl(const QString& value) {
    const QString address = value.trimmed();
    if (address.isEmpty() || HasLineBreak(address) || !SchemeOf(address).isEmpty())
        return {};
    return QStringLiteral("mailto:") + address;
}

QString WebUrl(const QString& value) {
    const QString address = value.trimmed();
    if (address.isEmpty() || HasLineBreak(address))
        return {};
    const QString scheme = SchemeOf(address);
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return address;
    // Another scheme is refused; "host:8080" is a host with its port, not a scheme.
    const QString rest = address.mid(scheme.size() + 1);
    if (!scheme.isEmpty() && (rest.isEmpty() || !rest.at(0).isDigit()))
        return {};
    return QStringLiteral("http://") + address;
}

QString MapUrl(const QString& base, const QString& address) {
    QString text = address;
    text.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    text = text.simplified();
    // The line break is looked for in the untouched address, since simplified() has already turned
    // breaks into blanks.
    if (text.isEmpty() || HasLineBreak(address))
        return {};
    // Blanks are left out of the encoding so that they can become "+"; a "+" of the address is
    // already "%2B" by then.
    QString query = QString::fromLatin1(QUrl::toPercentEncoding(text, " "));
    query.replace(QLatin1Char(' '), QLatin1Char('+'));
    if (base.endsWith(QLatin1Char('=')))
        return base + query;
    return base + (base.contains(QLatin1Char('?')) ? QStringLiteral("&q=") : QStringLiteral("?q=")) + query;
}

bool Open(const QString& url, QWidget* parent) {
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    const bool allowed = scheme == QLatin1String("tel") || scheme == QLatin1String("mailto") ||
                         scheme == QLatin1String("http") || scheme == QLatin1String("https");
    if (url.isEmpty() || HasLineBreak(url) || !parsed.isValid() || !allowed ||
        ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) && parsed.host().isEmpty())) {
        MessageBoxRequest request;
        request.text = QStringLiteral("Recapito non valido");
        request.type = MB_OK | MB_ICONINFORMATION;
        request.parent = parent;
        CMessageBoxService::Show(request);
        return false;
    }
    if (Installed())
        return Installed()(parsed);
    return QDesktopServices::openUrl(parsed);
}

} // namespace CUrlOpener
