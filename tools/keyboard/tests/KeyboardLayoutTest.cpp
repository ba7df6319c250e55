// The layouts as tables, their geometry at the window's size and resized, and the hit test
// with the integer arithmetic of the keyboard: no display needed.
#include "keyboard/CKeyboardGeometry.h"
#include "keyboard/CKeyboardLayouts.h"
#include <gtest/gtest.h>

namespace keyboard_layout_test {

using L = CKeyboardLayouts;

// The index of the n-th key (from 0) labelled `label`.
int find(const QList<CKeyDefinition>& keys, const QString& label, int n = 0) {
    for (int i = 0; i < keys.size(); ++i)
        if (!keys[i].IsSeparator() && keys[i].m_strLabel == label && n-- == 0)
            return i;
    return -1;
}

// The labels of each row.
QList<QStringList> rows(const QList<CKeyDefinition>& keys) {
    QList<QStringList> result;
    for (const CKeyDefinition& k : keys) {
        if (k.IsSeparator())
            result << QStringList();
        else
            result.last() << k.m_strLabel;
    }
    return result;
}

TEST(KeyboardLayouts, EveryLayoutStartsWithTheCommandsRowAndHasItsSize) {
    struct {
        L::eLayout layout;
        QSize size;
        int rows;
        int widest;
        QString secondRow;
    } cases[] = {
        {L::eNormale, {500, 200}, 7, 195, "Esc F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 F11 F12"},
        {L::eEstesa, {650, 250}, 7, 238, "Esc F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 F11 F12"},
        {L::ePad, {220, 220}, 5, 180, "7 8 9 /"},
    };
    for (const auto& c : cases) {
        const QList<CKeyDefinition> keys = L::Keys(c.layout);
        ASSERT_TRUE(keys.first().IsSeparator());
        EXPECT_EQ(L::WindowSize(c.layout), c.size);
        const QList<QStringList> r = rows(keys);
        ASSERT_EQ(r.size(), c.rows);
        EXPECT_EQ(r[0], QStringList({"Normale", "Estesa", "Pad"}));
        EXPECT_EQ(keys[1].m_nKeyCode, 22);
        EXPECT_EQ(keys[2].m_nKeyCode, 23);
        EXPECT_EQ(keys[3].m_nKeyCode, 24);
        EXPECT_EQ(keys[3].m_nWidth, -60);
        EXPECT_EQ(r[1].join(' '), c.secondRow);
        EXPECT_EQ(CKeyboardGeometry(keys, c.size).WidestRow(), c.widest) << c.layout;
    }
}

TEST(KeyboardLayouts, TheNormalRowsAsListed) {
    const QList<QStringList> r = rows(L::Keys(L::eNormale));
    EXPECT_EQ(r[2].join(' '), "\\ 1 2 3 4 5 6 7 8 9 0 ' ^ <- Ins Canc");
    EXPECT_EQ(r[3].join(' '), "Tab Q W E R T Y U I O P è + [ PgUp PgDn");
    EXPECT_EQ(r[4].join(' '), "Caps A S D F G H J K L ò à ù ] Invio Ins");
    EXPECT_EQ(r[5].join(' '), "Shift < Z X C V B N M , . - @ € Shift Fine");
    EXPECT_EQ(r[6].join(' '), "Ctrl Wnd Alt   Left Up Down Right Wnd Ctrl");
    const QList<QStringList> e = rows(L::Keys(L::eEstesa));
    EXPECT_EQ(e[3].mid(16).join(' '), "7 8 9 /");
    EXPECT_EQ(e[4].mid(16).join(' '), "4 5 6 * <-");
    EXPECT_EQ(e[5].mid(16).join(' '), "1 2 3 - Canc");
    EXPECT_EQ(e[6].mid(10).join(' '), "0 . + Invio");
}

// What each key sends and how it is drawn, where the table says more than the label.
TEST(KeyboardLayouts, KeysSendTheirCodesAndCharacters) {
    const QList<CKeyDefinition> n = L::Keys(L::eNormale);
    const QList<CKeyDefinition> e = L::Keys(L::eEstesa);
    // Both "Ins" keys send Insert (45), not Home.
    EXPECT_EQ(n[find(n, "Ins", 0)].m_nKeyCode, 45);
    EXPECT_EQ(n[find(n, "Ins", 1)].m_nKeyCode, 45);
    EXPECT_EQ(n[find(n, "Ins", 1)].m_nWidth, -20);
    EXPECT_EQ(e[find(e, "Ins", 1)].m_nWidth, 20);
    // The key after "+" is labelled with the character it types.
    const CKeyDefinition& bracket = n[find(n, "[")];
    EXPECT_EQ(bracket.m_cCharacter, u'[');
    EXPECT_EQ(bracket.m_strUpperLabel, "{");
    const CKeyDefinition& plus = n[find(n, "+")];
    EXPECT_FALSE(plus.IsCharacter());
    EXPECT_EQ(plus.m_nKeyCode, 107);
    EXPECT_EQ(plus.m_strUpperLabel, "*");
    // Letters type the small letter; "2" carries the double quote above.
    EXPECT_EQ(n[find(n, "Q")].m_cCharacter, u'q');
    EXPECT_EQ(n[find(n, "2")].m_strUpperLabel, "\"");
    EXPECT_EQ(n[find(n, "€")].m_cCharacter, QChar(0x20AC));
    EXPECT_EQ(n[find(n, " ")].m_nWidth, 77);
    EXPECT_EQ(e[find(e, " ")].m_nWidth, 74);
    struct {
        const char* label;
        int n;
        int code;
        int width;
    } codes[] = {{"Esc", 0, 27, 15},  {"F1", 0, 112, 15},   {"F12", 0, 123, -15}, {"<-", 0, 8, 20},
                 {"Canc", 0, 46, -20}, {"Tab", 0, 9, 18},    {"PgUp", 0, 33, 20},  {"PgDn", 0, 34, -20},
                 {"Caps", 0, 20, 18},  {"Invio", 0, 13, 20}, {"Shift", 0, 16, 18}, {"Shift", 1, 16, 20},
                 {"Fine", 0, 35, -20}, {"Ctrl", 0, 162, 12}, {"Wnd", 0, 91, 15},   {"Alt", 0, 18, 12},
                 {"Left", 0, 37, 12},  {"Up", 0, 38, 12},    {"Down", 0, 40, 12},  {"Right", 0, 39, 12},
                 {"Wnd", 1, 92, 15},   {"Ctrl", 1, 163, -12}};
    for (const auto& c : codes) {
        const int i = find(n, c.label, c.n);
        ASSERT_GE(i, 0) << c.label;
        EXPECT_FALSE(n[i].IsCharacter()) << c.label;
        EXPECT_EQ(n[i].m_nKeyCode, c.code) << c.label;
        EXPECT_EQ(n[i].m_nWidth, c.width) << c.label;
    }
    const QList<CKeyDefinition> p = L::Keys(L::ePad);
    const QList<int> pad{103, 104, 105, 111, 100, 101, 102, 106, 8, 97, 98, 99, 109, 46, 96, 110, 107, 13};
    QList<int> sent;
    for (int i = 4; i < p.size(); ++i)
        if (!p[i].IsSeparator())
            sent << p[i].m_nKeyCode;
    EXPECT_EQ(sent, pad);
}

// Units and row heights at the layout's own size and resized; in every row a stretched key
// ends at the right edge, and every other key lies where the integer arithmetic puts it.
TEST(KeyboardGeometry, RowsAndUnitsAtTheLayoutsSizeAndResized) {
    struct {
        L::eLayout layout;
        QSize client;
        int unit;
        int rowHeight;
    } cases[] = {
        {L::eNormale, {500, 200}, 25, 28}, {L::eNormale, {800, 350}, 41, 50}, {L::eEstesa, {650, 250}, 27, 35},
        {L::eEstesa, {400, 130}, 16, 18},  {L::ePad, {220, 220}, 12, 44},     {L::ePad, {333, 101}, 18, 20},
    };
    for (const auto& c : cases) {
        const QList<CKeyDefinition> keys = L::Keys(c.layout);
        const CKeyboardGeometry g(keys, c.client);
        EXPECT_EQ(g.UnitWidth(), c.unit) << c.layout << " " << c.client.width();
        EXPECT_EQ(g.RowHeight(), c.rowHeight);
        int row = -1;
        int x = 0;
        for (int i = 0; i < keys.size(); ++i) {
            if (keys[i].IsSeparator()) {
                ++row;
                x = 0;
                continue;
            }
            const QRect r = g.KeyRect(i);
            EXPECT_EQ(r.top(), row * c.rowHeight);
            EXPECT_EQ(r.height(), c.rowHeight);
            EXPECT_EQ(r.left(), x);
            const int width = std::abs(keys[i].m_nWidth) * c.unit / 10;
            if (keys[i].m_nWidth < 0)
                EXPECT_EQ(r.left() + r.width(), c.client.width()) << keys[i].m_strLabel.toStdString();
            else
                EXPECT_EQ(r.width(), width);
            x += width;
        }
    }
}

TEST(KeyboardGeometry, APointFindsItsKeyOrNothing) {
    const QList<CKeyDefinition> pad = L::Keys(L::ePad);
    const CKeyboardGeometry p(pad, {220, 220}); // unit 12, rows 44 high, keys of 30 are 36 wide
    const QList<CKeyDefinition> normal = L::Keys(L::eNormale);
    const CKeyboardGeometry n(normal, {500, 200}); // unit 25, rows 28 high
    struct {
        const CKeyboardGeometry& g;
        const QList<CKeyDefinition>& keys;
        QPoint point;
        const char* label; // nullptr: no key
    } cases[] = {
        {p, pad, {0, 0}, "Normale"},
        {p, pad, {72, 43}, "Estesa"},    // the left border of the second key, the row's last line
        {p, pad, {71, 44}, "8"},         // the last pixel of "8"
        {p, pad, {35, 44}, "7"},         // the right border belongs to the key, the next pixel to the next
        {p, pad, {36, 50}, "8"},
        {p, pad, {143, 60}, "/"},
        {p, pad, {144, 60}, nullptr},    // the gap after "/": its row has no stretched key
        {p, pad, {219, 87}, nullptr},
        {p, pad, {219, 88}, "<-"},       // the stretched key reaches the right edge
        {p, pad, {219, 219}, "Invio"},
        {p, pad, {0, 220}, nullptr},     // below the last row
        {p, pad, {-1, 10}, nullptr},
        {n, normal, {0, 28}, "Esc"},
        {n, normal, {499, 28}, "F12"},
        {n, normal, {45 + 9 * 25, 112}, "ò"},  // after "Caps" (45) and nine letters, the row's first line
        {n, normal, {499, 168}, "Ctrl"},
        {n, normal, {499, 199}, nullptr}, // the 4 pixels below the seven rows
    };
    for (const auto& c : cases) {
        const int i = c.g.HitTest(c.point);
        if (!c.label)
            EXPECT_EQ(i, -1) << c.point.x() << "," << c.point.y();
        else
            EXPECT_EQ(c.keys.value(i).m_strLabel.toStdString(), c.label) << c.point.x() << "," << c.point.y();
    }
}

} // namespace keyboard_layout_test
