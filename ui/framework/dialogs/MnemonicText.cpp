#include "framework/dialogs/MnemonicText.h"

namespace MnemonicText {

QString Escaped(const QString& text) {
    QString escaped = text;
    escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return escaped;
}

} // namespace MnemonicText
