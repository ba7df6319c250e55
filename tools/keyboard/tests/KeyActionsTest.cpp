// What each key sends, against a stand-in of the input queue that keeps the held keys.
#include "CRecordingOutput.h"
#include "keyboard/CKeyActions.h"
#include "keyboard/CKeyboardLayouts.h"
#include <gtest/gtest.h>

namespace key_actions_test {

using K = CKeyDefinition;

TEST(KeyActions, EachCodeSendsWhatTheTableSays) {
    const K shift = K::Key(K::VK_SHIFT, "Shift", 18);
    const K alt = K::Key(K::VK_MENU, "Alt", 12);
    const K ctrlL = K::Key(K::VK_LCONTROL, "Ctrl", 12);
    const K ctrlR = K::Key(K::VK_RCONTROL, "Ctrl", -12);
    const K caps = K::Key(K::VK_CAPITAL, "Caps", 18);
    const K one = K::Character(u'1', "1", 10, "!");
    const K ins = K::Key(K::VK_INSERT, "Ins", 20);
    const K nothing = K::Key(K::ID_NIENTE, "", 10);
    const K kp7 = K::Key(103, "7", 30);
    // `events` is the full list in order, `held` the keys still down at the end, in ascending
    // order. Where an ordinary key lets go of everything, the right Control goes down as 163 but
    // up as 17; the recorder still drops it, since its KeyUp(17) removes both sides.
    struct {
        const char* name;
        QList<K> pressed;
        QStringList events;
        QList<int> held;
    } cases[] = {
        {"Shift goes down once and stays held", {shift, shift}, {"down 16"}, {16}},
        {"Shift then a character: the character, Shift let go", {shift, one}, {"down 16", "type 1", "up 16"}, {}},
        {"Ctrl left and right are held apart", {ctrlL, ctrlR, ctrlL}, {"down 162", "down 163"}, {162, 163}},
        {"an ordinary key lets go of Ctrl, Alt and Shift",
         {ctrlR, alt, shift, ins},
         {"down 163", "down 18", "down 16", "down 45", "up 45", "up 16", "up 17", "up 18"},
         {}},
        {"Alt held twice: one key-down", {alt, alt}, {"down 18"}, {18}},
        {"Caps Lock goes down and up", {caps}, {"down 20", "up 20"}, {}},
        {"Caps Lock keeps Shift held", {shift, caps}, {"down 16", "down 20", "up 20"}, {16}},
        {"21 sends nothing", {nothing}, {}, {}},
        {"a keypad key: its virtual key down and up", {kp7}, {"down 103", "up 103"}, {}},
    };
    for (const auto& c : cases) {
        // A new recorder for each case, so that no held key carries over to the next.
        CRecordingOutput out;
        // -1 means that the press asks for no change of layout.
        for (const K& k : c.pressed)
            EXPECT_EQ(CKeyActions::Press(k, out), -1) << c.name;
        EXPECT_EQ(out.events, c.events) << c.name << ": " << out.events.join(", ").toStdString();
        // A set has no fixed order; sorting makes it comparable with the lists in the table.
        QList<int> held = out.down.values();
        std::sort(held.begin(), held.end());
        EXPECT_EQ(held, c.held) << c.name;
    }
}

// One recorder serves all four presses, so an event from any of them would fail the last check.
TEST(KeyActions, LayoutCommandsAskForTheirLayoutAndSendNothing) {
    CRecordingOutput out;
    EXPECT_EQ(CKeyActions::Press(K::Key(K::ID_LAYOUT_NORMALE, "Normale", 60), out), CKeyboardLayouts::eNormale);
    EXPECT_EQ(CKeyActions::Press(K::Key(K::ID_LAYOUT_ESTESA, "Estesa", 60), out), CKeyboardLayouts::eEstesa);
    EXPECT_EQ(CKeyActions::Press(K::Key(K::ID_LAYOUT_PAD, "Pad", -60), out), CKeyboardLayouts::ePad);
    EXPECT_EQ(CKeyActions::Press(K::Separator(1), out), -1);
    EXPECT_TRUE(out.events.isEmpty()) << out.events.join(", ").toStdString();
}

// "Esci" lets go of everything held, and of nothing else.
TEST(KeyActions, ReleaseAllLetsGoOfWhatIsHeld) {
    CRecordingOutput out;
    for (const K& k : {K::Key(K::VK_SHIFT, "Shift", 18), K::Key(K::VK_RCONTROL, "Ctrl", 12), K::Key(K::VK_CAPITAL, "Caps", 18)})
        CKeyActions::Press(k, out);
    // Drops the presses, so that the next comparison sees only the releases.
    out.events.clear();
    CKeyActions::ReleaseAll(out);
    // Alt was not held, so there is no "up 18", and the right Control goes up under the pair's
    // code. Caps Lock had its key-up within its own press, so it stays on and sends nothing here.
    EXPECT_EQ(out.events, QStringList({"up 16", "up 17"}));
    EXPECT_TRUE(out.down.isEmpty());
    EXPECT_TRUE(out.caps);
    // With nothing held any more, a second call must stay silent.
    out.events.clear();
    CKeyActions::ReleaseAll(out);
    EXPECT_TRUE(out.events.isEmpty());
}

} // namespace key_actions_test
