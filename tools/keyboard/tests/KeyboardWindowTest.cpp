// The keyboard's window on the offscreen platform, its keys sent to a stand-in of the input
// queue: layouts switched from the commands row, the keys drawn, closing without a tray; and
// the program started where there is no X11.
#include "CRecordingOutput.h"
#include "keyboard/CDlgDorvoKeyboard.h"
#include "keyboard/CKeyboardLayouts.h"
#include <QMenu>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace keyboard_window_test {

int indexOf(const CDlgDorvoKeyboard& dlg, const QString& label) {
    for (int i = 0; i < dlg.Keys().size(); ++i)
        if (!dlg.Keys()[i].IsSeparator() && dlg.Keys()[i].m_strLabel == label)
            return i;
    return -1;
}

void press(CDlgDorvoKeyboard& dlg, const QString& label) {
    const int i = indexOf(dlg, label);
    ASSERT_GE(i, 0) << label.toStdString();
    QTest::mouseClick(&dlg, Qt::LeftButton, {}, dlg.KeyRect(i).center());
}

TEST(KeyboardWindow, TheCommandsRowSwitchesLayoutsInPlace) {
    CRecordingOutput out;
    CDlgDorvoKeyboard dlg(out);
    EXPECT_EQ(dlg.windowTitle(), "corvaKeyboard");
    EXPECT_TRUE(dlg.windowFlags() & Qt::WindowDoesNotAcceptFocus);
    EXPECT_TRUE(dlg.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(dlg.Layout(), CKeyboardLayouts::ePad);
    dlg.move(140, 90);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_EQ(dlg.size(), QSize(220, 220));
    const QPoint where = dlg.pos();
    struct {
        const char* key;
        CKeyboardLayouts::eLayout layout;
        QSize size;
        int unit;
        int row;
    } steps[] = {{"Normale", CKeyboardLayouts::eNormale, {500, 200}, 25, 28},
                 {"Estesa", CKeyboardLayouts::eEstesa, {650, 250}, 27, 35},
                 {"Pad", CKeyboardLayouts::ePad, {220, 220}, 12, 44}};
    for (const auto& s : steps) {
        press(dlg, s.key);
        EXPECT_EQ(dlg.Layout(), s.layout) << s.key;
        EXPECT_EQ(dlg.size(), s.size) << s.key;
        EXPECT_EQ(dlg.pos(), where) << s.key;
        EXPECT_EQ(dlg.UnitWidth(), s.unit) << s.key;
        EXPECT_EQ(dlg.RowHeight(), s.row) << s.key;
    }
    EXPECT_TRUE(out.events.isEmpty()) << out.events.join(", ").toStdString();
    // Resized by the user: the metrics follow.
    dlg.resize(440, 110);
    EXPECT_EQ(dlg.UnitWidth(), 24);
    EXPECT_EQ(dlg.RowHeight(), 22);
    // A press in the gap after "/" sends nothing; one on "7" its key.
    QTest::mouseClick(&dlg, Qt::LeftButton, {}, QPoint(439, 30));
    EXPECT_TRUE(out.events.isEmpty());
    press(dlg, "7");
    EXPECT_EQ(out.events, QStringList({"down 103", "up 103"}));
}

// Keys up are white; Shift held, Caps Lock on and the Ctrl keys held look pressed; the gap is
// orange.
TEST(KeyboardWindow, HeldModifiersAreDrawnPressed) {
    CRecordingOutput out;
    CDlgDorvoKeyboard dlg(out);
    dlg.BuildLayout(CKeyboardLayouts::eNormale);
    out.down = {CKeyDefinition::VK_SHIFT, CKeyDefinition::VK_RCONTROL};
    out.caps = true;
    const QImage image = dlg.grab().toImage();
    EXPECT_EQ(dlg.PaintedModifierState(), IKeyboardOutput::eShift | IKeyboardOutput::eCtrl | IKeyboardOutput::eCapsLock);
    const auto face = [&](const QString& label, int n = 0) {
        int found = -1;
        for (int i = 0; i < dlg.Keys().size(); ++i)
            if (!dlg.Keys()[i].IsSeparator() && dlg.Keys()[i].m_strLabel == label && n-- == 0)
                found = i;
        const QRect r = dlg.KeyRect(found);
        return image.pixelColor(r.left() + 4, r.top() + 4);
    };
    const QColor pressed(227, 227, 227);
    const QColor up(255, 255, 255);
    EXPECT_EQ(face("Shift"), pressed);
    EXPECT_EQ(face("Shift", 1), pressed);
    EXPECT_EQ(face("Caps"), pressed);
    EXPECT_EQ(face("Ctrl"), pressed);
    EXPECT_EQ(face("Alt"), up);
    EXPECT_EQ(face("Esc"), up);
    EXPECT_EQ(image.pixelColor(499, 199), QColor(255, 127, 0));
}

// Without a system tray (the offscreen platform has none) the window cannot hide: closing it,
// Escape and Enter end it after letting go of the held keys.
TEST(KeyboardWindow, WithoutATrayClosingEndsAndLetsGoOfTheKeys) {
    const std::function<void(CDlgDorvoKeyboard&)> ways[] = {
        [](CDlgDorvoKeyboard& d) { d.close(); },
        [](CDlgDorvoKeyboard& d) { QTest::keyClick(&d, Qt::Key_Escape); },
        [](CDlgDorvoKeyboard& d) { QTest::keyClick(&d, Qt::Key_Return); },
    };
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
    for (const auto& way : ways) {
        CRecordingOutput out;
        CDlgDorvoKeyboard dlg(out);
        dlg.show();
        dlg.BuildLayout(CKeyboardLayouts::eNormale);
        press(dlg, "Shift");
        press(dlg, "Alt");
        QSignalSpy finished(&dlg, &QDialog::finished);
        way(dlg);
        EXPECT_EQ(finished.size(), 1);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_TRUE(out.down.isEmpty());
        EXPECT_EQ(out.events.mid(2), QStringList({"up 16", "up 18"}));
    }
}

TEST(KeyboardWindow, TheTrayMenuFollowsShownAndHidden) {
    CRecordingOutput out;
    CDlgDorvoKeyboard dlg(out);
    const QList<QAction*> items = dlg.TrayMenu()->actions();
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0]->text(), "&Nascondi Tastiera");
    EXPECT_EQ(items[1]->text(), "&Mostra Tastiera");
    EXPECT_TRUE(items[2]->isSeparator());
    EXPECT_EQ(items[3]->text(), "&Esci");
    EXPECT_EQ(dlg.TrayIcon()->toolTip(), "corvaKeyboard");
    for (bool shown : {true, false, true}) {
        if (shown)
            dlg.TrayAction(CDlgDorvoKeyboard::ID_MOSTRA)->trigger();
        else
            dlg.TrayAction(CDlgDorvoKeyboard::ID_NASCONDI)->trigger();
        EXPECT_EQ(dlg.isVisible(), shown);
        EXPECT_EQ(dlg.TrayAction(CDlgDorvoKeyboard::ID_MOSTRA)->isEnabled(), !shown);
        EXPECT_EQ(dlg.TrayAction(CDlgDorvoKeyboard::ID_NASCONDI)->isEnabled(), shown);
        EXPECT_EQ(dlg.TrayMenu()->defaultAction(), dlg.TrayAction(shown ? CDlgDorvoKeyboard::ID_NASCONDI : CDlgDorvoKeyboard::ID_MOSTRA));
    }
    // A double click on the icon runs the default item.
    dlg.OnTrayActivated(QSystemTrayIcon::DoubleClick);
    EXPECT_FALSE(dlg.isVisible());
    dlg.OnTrayActivated(QSystemTrayIcon::DoubleClick);
    EXPECT_TRUE(dlg.isVisible());
}

// A session without X11 (here the offscreen platform): the program says so and ends.
TEST(KeyboardProgram, WithoutX11ItSaysSoAndEnds) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(CORVA_KEYBOARD_PROGRAM, {});
    ASSERT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(QString::fromLocal8Bit(p.readAllStandardError())
                    .contains("La tastiera a video richiede il sistema grafico X11: non è disponibile in questa sessione."));
}

} // namespace keyboard_window_test
