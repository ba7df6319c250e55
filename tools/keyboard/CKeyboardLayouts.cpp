/*
 * Builds the key list, the window size and the command lookup for the layouts. A list is made
 * afresh on each call: the row of layout commands comes first, then the layout's own rows. Widths
 * are in tenths of a unit, and a minus sign on the last key of a row makes the geometry stretch it
 * to the right edge, so the sums of the rows need not agree.
 */
#include "keyboard/CKeyboardLayouts.h"

namespace {

using K = CKeyDefinition;

// A character key whose label is the character itself.
K ch(QChar c, int width, const QString& upper = {}) {
    return K::Character(c, QString(c), width, upper);
}

// A letter key: labelled in upper case, it types the small letter.
K letter(char c) {
    return K::Character(QChar::fromLatin1(c).toLower(), QString(QChar::fromLatin1(c)), 10);
}

// Every layout starts with this row, so each can switch to the others. The widths add up to 180,
// which makes it the widest row of the pad.
void commands(QList<K>& keys) {
    keys << K::Separator(0) << K::Key(K::ID_LAYOUT_NORMALE, QStringLiteral("Normale"), 60)
         << K::Key(K::ID_LAYOUT_ESTESA, QStringLiteral("Estesa"), 60) << K::Key(K::ID_LAYOUT_PAD, QStringLiteral("Pad"), -60);
}

// The rows both the normal and the extended layout share; `extended` gives the differences of
// the second, its numeric block at the right.
QList<K> typewriter(bool extended) {
    // Multiplies the width of the last shared key in a row. At -1 that key ends at the right edge;
    // at 1 it keeps its own width, because a numeric block can follow and bring its own negative
    // key.
    const int stretch = extended ? 1 : -1;
    QList<K> keys;
    commands(keys);

    keys << K::Separator(1) << K::Key(K::VK_ESCAPE, QStringLiteral("Esc"), 15);
    // Esc and the function keys make 13 × 15 = 195, the widest row of the normal layout. In the
    // extended one the row stops there, short of the 238 of rows 4 to 6.
    for (int f = 1; f <= 12; ++f)
        keys << K::Key(static_cast<qint16>(K::VK_F1 + f - 1), QStringLiteral("F%1").arg(f), f == 12 ? 15 * stretch : 15);

    keys << K::Separator(2) << ch(u'\\', 10, QStringLiteral("|")) << ch(u'1', 10, QStringLiteral("!"))
         << ch(u'2', 10, QStringLiteral("\"")) << ch(u'3', 10, QStringLiteral("£")) << ch(u'4', 10, QStringLiteral("$"))
         << ch(u'5', 10, QStringLiteral("%")) << ch(u'6', 10, QStringLiteral("&")) << ch(u'7', 10, QStringLiteral("/"))
         << ch(u'8', 10, QStringLiteral("(")) << ch(u'9', 10, QStringLiteral(")")) << ch(u'0', 10, QStringLiteral("="))
         << ch(u'\'', 10, QStringLiteral("?")) << ch(u'^', 10, QStringLiteral("^"))
         << K::Key(K::VK_BACK, QStringLiteral("<-"), 20) << K::Key(K::VK_INSERT, QStringLiteral("Ins"), 20)
         << K::Key(K::VK_DELETE, QStringLiteral("Canc"), 20 * stretch);

    keys << K::Separator(3) << K::Key(K::VK_TAB, QStringLiteral("Tab"), 18);
    for (char c : {'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P'})
        keys << letter(c);
    // The plus is a virtual key, unlike the characters beside it, and shares its code with the
    // plus of the numeric block.
    keys << ch(u'è', 10, QStringLiteral("é")) << K::Key(K::VK_ADD, QStringLiteral("+"), 10, QStringLiteral("*"))
         << ch(u'[', 10, QStringLiteral("{")) << K::Key(K::VK_PRIOR, QStringLiteral("PgUp"), 20)
         << K::Key(K::VK_NEXT, QStringLiteral("PgDn"), 20 * stretch);
    // The digits of the block have the codes 96 + digit, so 7 is 103. The shared keys of this row
    // add up to 188, which is where the block starts.
    if (extended)
        keys << K::Key(103, QStringLiteral("7"), 10) << K::Key(104, QStringLiteral("8"), 10)
             << K::Key(105, QStringLiteral("9"), 10) << K::Key(K::VK_DIVIDE, QStringLiteral("/"), -10);

    keys << K::Separator(4) << K::Key(K::VK_CAPITAL, QStringLiteral("Caps"), 18);
    for (char c : {'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L'})
        keys << letter(c);
    // Insert stands here and in row 2, so a code does not identify a key; its index in the list
    // does.
    keys << ch(u'ò', 10, QStringLiteral("ç")) << ch(u'à', 10, QStringLiteral("°")) << ch(u'ù', 10, QStringLiteral("§"))
         << ch(u']', 10, QStringLiteral("}")) << K::Key(K::VK_RETURN, QStringLiteral("Invio"), 20)
         << K::Key(K::VK_INSERT, QStringLiteral("Ins"), 20 * stretch);
    if (extended)
        keys << K::Key(100, QStringLiteral("4"), 10) << K::Key(101, QStringLiteral("5"), 10)
             << K::Key(102, QStringLiteral("6"), 10) << K::Key(K::VK_MULTIPLY, QStringLiteral("*"), 10)
             << K::Key(K::VK_BACK, QStringLiteral("<-"), -10);

    keys << K::Separator(5) << K::Key(K::VK_SHIFT, QStringLiteral("Shift"), 18) << ch(u'<', 10, QStringLiteral(">"));
    for (char c : {'Z', 'X', 'C', 'V', 'B', 'N', 'M'})
        keys << letter(c);
    keys << ch(u',', 10, QStringLiteral(";")) << ch(u'.', 10, QStringLiteral(":")) << ch(u'-', 10, QStringLiteral("_"))
         << ch(u'@', 10, QStringLiteral("#")) << ch(u'€', 10) << K::Key(K::VK_SHIFT, QStringLiteral("Shift"), 20)
         << K::Key(K::VK_END, QStringLiteral("Fine"), 20 * stretch);
    if (extended)
        keys << K::Key(97, QStringLiteral("1"), 10) << K::Key(98, QStringLiteral("2"), 10)
             << K::Key(99, QStringLiteral("3"), 10) << K::Key(K::VK_SUBTRACT, QStringLiteral("-"), 10)
             << K::Key(K::VK_DELETE, QStringLiteral("Canc"), -10);

    // In the extended layout a space of 74 brings the shared keys to 12 + 15 + 12 + 74 + 48 + 15 +
    // 12 = 188, so the block starts at the same sum as in the rows above. The normal layout has no
    // block to line up and gives the space 77.
    keys << K::Separator(6) << K::Key(K::VK_LCONTROL, QStringLiteral("Ctrl"), 12)
         << K::Key(K::VK_LWIN, QStringLiteral("Wnd"), 15) << K::Key(K::VK_MENU, QStringLiteral("Alt"), 12)
         << ch(u' ', extended ? 74 : 77) << K::Key(K::VK_LEFT, QStringLiteral("Left"), 12)
         << K::Key(K::VK_UP, QStringLiteral("Up"), 12) << K::Key(K::VK_DOWN, QStringLiteral("Down"), 12)
         << K::Key(K::VK_RIGHT, QStringLiteral("Right"), 12) << K::Key(K::VK_RWIN, QStringLiteral("Wnd"), 15)
         << K::Key(K::VK_RCONTROL, QStringLiteral("Ctrl"), 12 * stretch);
    if (extended)
        keys << K::Key(96, QStringLiteral("0"), 20) << K::Key(K::VK_DECIMAL, QStringLiteral("."), 10)
             << K::Key(K::VK_ADD, QStringLiteral("+"), 10) << K::Key(K::VK_RETURN, QStringLiteral("Invio"), -10);
    return keys;
}

// At a client width of 220 the unit is 220 × 10 ÷ 180 = 12 pixels, so a key of 30 is 36 pixels
// wide.
QList<K> pad() {
    QList<K> keys;
    commands(keys);
    keys << K::Separator(1) << K::Key(103, QStringLiteral("7"), 30) << K::Key(104, QStringLiteral("8"), 30)
         << K::Key(105, QStringLiteral("9"), 30) << K::Key(K::VK_DIVIDE, QStringLiteral("/"), 30);
    keys << K::Separator(2) << K::Key(100, QStringLiteral("4"), 30) << K::Key(101, QStringLiteral("5"), 30)
         << K::Key(102, QStringLiteral("6"), 30) << K::Key(K::VK_MULTIPLY, QStringLiteral("*"), 30)
         << K::Key(K::VK_BACK, QStringLiteral("<-"), -30);
    keys << K::Separator(3) << K::Key(97, QStringLiteral("1"), 30) << K::Key(98, QStringLiteral("2"), 30)
         << K::Key(99, QStringLiteral("3"), 30) << K::Key(K::VK_SUBTRACT, QStringLiteral("-"), 30)
         << K::Key(K::VK_DELETE, QStringLiteral("Canc"), -30);
    keys << K::Separator(4) << K::Key(96, QStringLiteral("0"), 60) << K::Key(K::VK_DECIMAL, QStringLiteral("."), 30)
         << K::Key(K::VK_ADD, QStringLiteral("+"), 30) << K::Key(K::VK_RETURN, QStringLiteral("Invio"), -30);
    return keys;
}

} // namespace

// A value outside the enum ends at the pad too, as it does in WindowSize, so keys and size still
// match.
QList<CKeyDefinition> CKeyboardLayouts::Keys(eLayout layout) {
    switch (layout) {
    case eNormale:
        return typewriter(false);
    case eEstesa:
        return typewriter(true);
    case ePad:
        break;
    }
    return pad();
}

// With a client area of this size the rows, commands included, are 200 ÷ 7 = 28, 250 ÷ 7 = 35 and
// 220 ÷ 5 = 44 pixels high. A row added to a table lowers all the rows of that layout.
QSize CKeyboardLayouts::WindowSize(eLayout layout) {
    switch (layout) {
    case eNormale:
        return {500, 200};
    case eEstesa:
        return {650, 250};
    case ePad:
        break;
    }
    return {220, 220};
}

// The result is an int because -1 is no layout. Compare it with -1 and do not test it for zero:
// eNormale is 0.
int CKeyboardLayouts::ForCommand(qint16 code) {
    switch (code) {
    case CKeyDefinition::ID_LAYOUT_NORMALE:
        return eNormale;
    case CKeyDefinition::ID_LAYOUT_ESTESA:
        return eEstesa;
    case CKeyDefinition::ID_LAYOUT_PAD:
        return ePad;
    default:
        return -1;
    }
}
