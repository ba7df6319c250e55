#pragma once
// One key of the screen keyboard, or the separator that starts a row.
#include <QChar>
#include <QString>
#include <QtGlobal>

class CKeyDefinition {
public:
    // Codes of the keys that are no character: the window system's virtual keys, and the
    // commands that change the layout.
    enum : qint16 {
        VK_BACK = 8,
        VK_TAB = 9,
        VK_RETURN = 13,
        VK_SHIFT = 16,
        VK_CONTROL = 17,
        VK_MENU = 18,
        VK_CAPITAL = 20,
        ID_NIENTE = 21,
        ID_LAYOUT_NORMALE = 22,
        ID_LAYOUT_ESTESA = 23,
        ID_LAYOUT_PAD = 24,
        VK_ESCAPE = 27,
        VK_PRIOR = 33,
        VK_NEXT = 34,
        VK_END = 35,
        VK_HOME = 36,
        VK_LEFT = 37,
        VK_UP = 38,
        VK_RIGHT = 39,
        VK_DOWN = 40,
        VK_INSERT = 45,
        VK_DELETE = 46,
        VK_LWIN = 91,
        VK_RWIN = 92,
        VK_NUMPAD0 = 96,
        VK_NUMPAD9 = 105,
        VK_MULTIPLY = 106,
        VK_ADD = 107,
        VK_SEPARATOR = 108,
        VK_SUBTRACT = 109,
        VK_DECIMAL = 110,
        VK_DIVIDE = 111,
        VK_F1 = 112,
        VK_F12 = 123,
        VK_LCONTROL = 162,
        VK_RCONTROL = 163,
    };

    CKeyDefinition() = default;
    // A key that sends a virtual key or a layout command.
    static CKeyDefinition Key(qint16 code, const QString& label, int width, const QString& upper = {});
    // A key that types a character; its upper label is the character its shifted press types.
    static CKeyDefinition Character(QChar character, const QString& label, int width, const QString& upper = {});
    // The separator that starts row `row`.
    static CKeyDefinition Separator(int row);

    bool IsSeparator() const { return m_nKeyCode == 0 && m_nSecondCode == 0; }
    bool IsCharacter() const { return !m_cCharacter.isNull(); }

    // The virtual key sent, a layout command, or for a character key the character's code.
    qint16 m_nKeyCode = 0;
    QString m_strLabel;
    // The code of the key's shifted character (not used for input).
    qint16 m_nSecondCode = 0;
    QString m_strUpperLabel;
    qint16 m_nThirdCode = 0;
    QString m_strThirdLabel;
    // Tenths of a unit; negative: the key reaches the right edge. In a separator: its row.
    int m_nWidth = 0;
    // The character a character key types (null for the other keys).
    QChar m_cCharacter;
};
