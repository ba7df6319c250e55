#pragma once
// The one way the windows hand an address to the desktop (dialling, e-mail, web pages, map
// searches): the address is built here from the value the user keeps, and only tel:, mailto:,
// http: and https: addresses reach the opener. A value that would make another scheme, or
// that carries a line break, is refused with "Recapito non valido". Tests install an opener
// that records the addresses instead of opening them.
#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

namespace CUrlOpener {

using Opener = std::function<bool(const QUrl&)>;

// Replaces the opener (QDesktopServices::openUrl); an empty function puts it back.
void Install(Opener opener);

// "tel:" and the value's digits; empty when it has none.
QString TelUrl(const QString& value);
// "mailto:" and the address (blanks around it dropped); empty when there is none or when it
// would be another kind of address.
QString MailUrl(const QString& value);
// The value as a web address: "http://" before it unless it is an http or https address
// already; empty when it is none or names another scheme.
QString WebUrl(const QString& value);
// The map search `base` with the address as its percent-encoded "q" value ("(" and ")"
// dropped, blanks as "+"); empty for an empty address.
QString MapUrl(const QString& base, const QString& address);

// Hands the address to the opener when it is a tel:, mailto:, http: or https: address without
// line breaks; otherwise says "Recapito non valido" (information icon, owner `parent`) and
// gives false.
bool Open(const QString& url, QWidget* parent = nullptr);

} // namespace CUrlOpener
