#pragma once
// A text of the user's (a partner's or an article's name) put where Qt reads "&" as the mark of
// a keyboard shortcut: tabs, buttons, menu items, group titles, labels with a buddy. Doubled,
// "&" shows as itself ("ROSSI GIOVANNI & C. S.N.C." stays whole) instead of underlining the
// character after it and disappearing.
#include <QString>

namespace MnemonicText {

QString Escaped(const QString& text);

} // namespace MnemonicText
