/*
 * Builds the three kinds of entry in a layout's list, told apart later by their codes and
 * m_cCharacter alone.
 */
#include "keyboard/CKeyDefinition.h"

CKeyDefinition CKeyDefinition::Key(qint16 code, const QString& label, int width, const QString& upper) {
    CKeyDefinition k;
    k.m_nKeyCode = code;
    k.m_strLabel = label;
    k.m_strUpperLabel = upper;
    // Only the first character counts: "!" gives 33.
    k.m_nSecondCode = upper.isEmpty() ? 0 : static_cast<qint16>(upper.at(0).unicode());
    k.m_nWidth = width;
    return k;
}

CKeyDefinition CKeyDefinition::Character(QChar character, const QString& label, int width, const QString& upper) {
    CKeyDefinition k = Key(static_cast<qint16>(character.unicode()), label, width, upper);
    k.m_cCharacter = character;
    // A letter needs no upper label: "a" gets 65, while "1" has no capital and keeps 0. The label
    // stays empty, so one label is drawn.
    if (upper.isEmpty() && character.toUpper() != character)
        k.m_nSecondCode = static_cast<qint16>(character.toUpper().unicode());
    return k;
}

CKeyDefinition CKeyDefinition::Separator(int row) {
    CKeyDefinition k;
    // Both codes stay 0, which is what marks a separator.
    k.m_nWidth = row;
    return k;
}
