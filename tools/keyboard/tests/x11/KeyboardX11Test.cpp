// The keyboard typing into another program's window on an X server: a line edit that holds the
// focus (corvaKeyboardTarget), the keyboard pressed with the pointer as a user presses it, the
// result read from the target and from the server's key state and keymap.
#include "CXServer.h"
#include "keyboard/CDlgDorvoKeyboard.h"
#include "keyboard/CDorvoKeyboardApp.h"
#include "keyboard/CKeyboardGeometry.h"
#include "keyboard/CKeyboardLayouts.h"
#include "keyboard/CX11KeyboardOutput.h"
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>

#include <X11/keysym.h>
#include <cstdio>
#include <cstring>
#include <linux/capability.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace keyboard_x11_test {

// What a step may take on a loaded machine before it counts as never.
constexpr int kLoadedMachineMs = 60000;

QProcessEnvironment x11Environment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", CXServer::Name());
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.remove("DBUS_SESSION_BUS_ADDRESS");
    return env;
}

int indexOf(const QList<CKeyDefinition>& keys, const QString& label, int n = 0) {
    for (int i = 0; i < keys.size(); ++i)
        if (!keys[i].IsSeparator() && keys[i].m_strLabel == label && n-- == 0)
            return i;
    return -1;
}

class KeyboardX11 : public ::testing::Test {
protected:
    void TearDown() override {
        m_dialog.reset();
        m_output.reset();
        if (m_target.state() != QProcess::NotRunning) {
            m_target.kill();
            m_target.waitForFinished(kLoadedMachineMs);
        }
        CXServer::ResetKeys();
    }

    // The target window on the layout, holding the focus.
    void startTarget(const QString& layout) {
        ASSERT_TRUE(CXServer::SetLayout(layout));
        CXServer::ResetKeys();
        m_target.setProcessEnvironment(x11Environment());
        QObject::connect(&m_target, &QProcess::readyReadStandardOutput, [this] {
            while (m_target.canReadLine())
                m_lines << QString::fromUtf8(m_target.readLine()).trimmed();
        });
        m_target.start(CORVA_KEYBOARD_TARGET, {});
        ASSERT_TRUE(m_target.waitForStarted(kLoadedMachineMs));
        ASSERT_TRUE(waitForLine("FOCUS 1"));
        const QString window = m_lines.filter(QRegularExpression("^WINDOW ")).value(0).section(' ', 1);
        m_targetWindow = window.toULong();
        ASSERT_NE(m_targetWindow, 0u);
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return CXServer::FocusWindow() == m_targetWindow; }, kLoadedMachineMs));
    }
    // The keyboard, away from the target.
    void startKeyboard(CKeyboardLayouts::eLayout layout) {
        m_output = std::make_unique<CX11KeyboardOutput>(CX11KeyboardOutput::QtDisplay());
        m_dialog = std::make_unique<CDlgDorvoKeyboard>(*m_output);
        m_dialog->move(300, 400);
        m_dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dialog.get()));
        if (layout != CKeyboardLayouts::ePad)
            press(layout == CKeyboardLayouts::eNormale ? "Normale" : "Estesa");
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_dialog->Layout() == layout; }, kLoadedMachineMs));
        // The window has its new size on the server before the next press.
        const QSize size = CKeyboardLayouts::WindowSize(layout);
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_dialog->size() == size; }, kLoadedMachineMs));
    }
    // A click on the key, as a user's finger.
    void press(const QString& label, int n = 0) {
        const int i = indexOf(m_dialog->Keys(), label, n);
        ASSERT_GE(i, 0) << label.toStdString();
        const QPoint origin = CXServer::Origin(m_dialog->winId());
        const QPoint p = origin + m_dialog->KeyRect(i).center();
        CXServer::Click(p.x(), p.y());
    }
    bool waitForLine(const QString& line) {
        return QTest::qWaitFor([&] { return m_lines.contains(line); }, kLoadedMachineMs);
    }
    bool waitForText(const QString& text, int cursor) {
        const QString line =
            QStringLiteral("TEXT %1 %2").arg(QString::fromLatin1(QUrl::toPercentEncoding(text))).arg(cursor);
        return QTest::qWaitFor(
            [&] {
                return !m_lines.isEmpty() &&
                       m_lines.filter(QRegularExpression("^TEXT "))
                               .value(m_lines.filter(QRegularExpression("^TEXT ")).size() - 1) == line;
            },
            kLoadedMachineMs);
    }
    QString lastText() const {
        return m_lines.filter(QRegularExpression("^TEXT "))
            .value(m_lines.filter(QRegularExpression("^TEXT ")).size() - 1);
    }
    void clearTarget() {
        m_target.write("clear\n");
        ASSERT_TRUE(waitForText({}, 0));
    }

    QProcess m_target;
    QStringList m_lines;
    unsigned long m_targetWindow = 0;
    std::unique_ptr<CX11KeyboardOutput> m_output;
    std::unique_ptr<CDlgDorvoKeyboard> m_dialog;
};

// Shift is held until the next key: "Shift", "1" types "!" and lets Shift go; pressing Shift
// twice holds it once. The target keeps the focus throughout, and the keyboard's window says it
// takes no input.
TEST_F(KeyboardX11, ShiftThenOneTypesTheExclamationMarkAndLetsShiftGo) {
    startTarget("it");
    startKeyboard(CKeyboardLayouts::eNormale);
    EXPECT_FALSE(CXServer::AcceptsInput(m_dialog->winId()));
    press("Shift");
    ASSERT_TRUE(QTest::qWaitFor([] { return CXServer::IsDown(XK_Shift_L); }, kLoadedMachineMs));
    press("Shift", 1);
    press("1");
    ASSERT_TRUE(waitForText("!", 1)) << lastText().toStdString();
    EXPECT_FALSE(CXServer::IsDown(XK_Shift_L));
    EXPECT_FALSE(CXServer::IsDown(XK_Shift_R));
    EXPECT_EQ(m_lines.filter("KEY ").filter(QRegularExpression("^KEY 21 ")).size(), 1); // one "!"
    press("1");
    ASSERT_TRUE(waitForText("!1", 2)) << lastText().toStdString();
    EXPECT_EQ(CXServer::FocusWindow(), m_targetWindow);
}

// On the Italian map the characters are on their own keys, at the level they need (Shift for
// "°", AltGr for "@" and "€"); the keymap is left as it was.
TEST_F(KeyboardX11, CharactersOnTheItalianMap) {
    startTarget("it");
    startKeyboard(CKeyboardLayouts::eNormale);
    const QString keymap = CXServer::Keymap();
    for (const char* key : {"è", "@", "€", "à", "[", "Q"})
        press(QString::fromUtf8(key));
    ASSERT_TRUE(waitForText(QString::fromUtf8("è@€à[q"), 6)) << lastText().toStdString();
    press("Shift");
    press("à");
    press("Caps");
    press("Q");
    ASSERT_TRUE(waitForText(QString::fromUtf8("è@€à[q°Q"), 8)) << lastText().toStdString();
    EXPECT_TRUE(CXServer::CapsLockOn());
    EXPECT_FALSE(CXServer::IsDown(XK_ISO_Level3_Shift));
    EXPECT_FALSE(CXServer::IsDown(XK_Shift_L));
    EXPECT_EQ(CXServer::Keymap(), keymap);
}

// A US map has no "è" and no "€": a spare key code carries each for the moment, then has no
// symbol again.
TEST_F(KeyboardX11, CharactersTheUSMapLacksGoThroughASpareKeyRestoredAfter) {
    startTarget("us");
    startKeyboard(CKeyboardLayouts::eNormale);
    const QString keymap = CXServer::Keymap();
    ASSERT_TRUE(CXServer::KeycodesOf(XK_egrave).isEmpty());
    press("è");
    press("€");
    press("A");
    ASSERT_TRUE(waitForText(QString::fromUtf8("è€a"), 3)) << lastText().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return CXServer::Keymap() == keymap; }, kLoadedMachineMs))
        << CXServer::Keymap().toStdString();
    EXPECT_TRUE(CXServer::KeycodesOf(XK_egrave).isEmpty());
    EXPECT_TRUE(CXServer::KeycodesOf(XK_EuroSign).isEmpty());
}

// "Ins" sends Insert (not Home), "Canc" Delete, the arrows move the cursor; the keypad's keys
// type their digits whatever Num Lock says.
TEST_F(KeyboardX11, EditingKeysAndTheKeypad) {
    startTarget("it");
    startKeyboard(CKeyboardLayouts::eEstesa);
    for (const char* key : {"A", "B", "C", "Left", "Left", "Canc"})
        press(key);
    ASSERT_TRUE(waitForText("ac", 1)) << lastText().toStdString();
    press("Right");
    ASSERT_TRUE(waitForText("ac", 2)) << lastText().toStdString();
    press("Ins");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !m_lines.filter(QRegularExpression("^KEY 1000006( |$)")).isEmpty(); }, kLoadedMachineMs))
        << m_lines.join(" | ").toStdString();
    EXPECT_TRUE(m_lines.filter(QRegularExpression("^KEY 1000010( |$)")).isEmpty()); // no Home
    press("7", 1);
    press("0", 1);
    ASSERT_TRUE(waitForText("ac70", 4)) << lastText().toStdString();
    EXPECT_EQ(CXServer::FocusWindow(), m_targetWindow);
}

// Caps Lock toggled on the physical keyboard's side: the Caps key looks pressed within the next
// tick, with nothing else happening to the keyboard's window.
TEST_F(KeyboardX11, CapsLockToggledElsewhereIsRepaintedOnTheNextTick) {
    startTarget("it");
    startKeyboard(CKeyboardLayouts::eNormale);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_dialog->PaintedModifierState() == 0; }, kLoadedMachineMs));
    CXServer::Key(XK_Caps_Lock, true);
    CXServer::Key(XK_Caps_Lock, false);
    ASSERT_TRUE(CXServer::CapsLockOn());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return m_dialog->PaintedModifierState() == IKeyboardOutput::eCapsLock; }, kLoadedMachineMs));
    CXServer::Key(XK_Control_R, true);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return m_dialog->PaintedModifierState() == (IKeyboardOutput::eCapsLock | IKeyboardOutput::eCtrl);
        },
        kLoadedMachineMs));
}

// With a system tray, closing hides the window in it; the menu follows.
TEST_F(KeyboardX11, WithATrayClosingHidesTheKeyboard) {
    {
        CXServer::CTrayStandIn tray;
        ASSERT_TRUE(
            QTest::qWaitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, kLoadedMachineMs));
        startKeyboard(CKeyboardLayouts::eNormale);
        QSignalSpy finished(m_dialog.get(), &QDialog::finished);
        EXPECT_EQ(m_dialog->TrayMenu()->defaultAction(),
                  m_dialog->TrayAction(CDlgDorvoKeyboard::ID_NASCONDI));
        m_dialog->close();
        EXPECT_FALSE(m_dialog->isVisible());
        EXPECT_TRUE(finished.isEmpty());
        EXPECT_TRUE(m_dialog->TrayAction(CDlgDorvoKeyboard::ID_MOSTRA)->isEnabled());
        EXPECT_FALSE(m_dialog->TrayAction(CDlgDorvoKeyboard::ID_NASCONDI)->isEnabled());
        EXPECT_EQ(m_dialog->TrayMenu()->defaultAction(), m_dialog->TrayAction(CDlgDorvoKeyboard::ID_MOSTRA));
        m_dialog->OnTrayActivated(QSystemTrayIcon::DoubleClick);
        EXPECT_TRUE(m_dialog->isVisible());
    }
    EXPECT_TRUE(QTest::qWaitFor([] { return !QSystemTrayIcon::isSystemTrayAvailable(); }, kLoadedMachineMs));
}

// The built program, started as the counter starts it. What each start printed is kept and
// told with any failure, so that a case that fails on a loaded machine says why.
class KeyboardProgram : public ::testing::Test {
protected:
    void TearDown() override {
        if (HasFailure())
            std::fprintf(stderr, "%s", qPrintable(programs()));
        for (auto& p : m_programs)
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(kLoadedMachineMs);
            }
        CXServer::ResetKeys();
    }
    QProcess& start() {
        m_programs.push_back(std::make_unique<QProcess>());
        m_output.push_back(std::make_shared<QByteArray>());
        QProcess& p = *m_programs.back();
        p.setProcessChannelMode(QProcess::MergedChannels);
        QObject::connect(&p, &QProcess::readyReadStandardOutput,
                         [&p, out = m_output.back()] { *out += p.readAll(); });
        p.setProcessEnvironment(x11Environment());
        p.start(CORVA_KEYBOARD_PROGRAM, {});
        EXPECT_TRUE(p.waitForStarted(kLoadedMachineMs)) << qPrintable(p.errorString());
        return p;
    }
    // The keyboard's window once it is mapped; 0 (a failure, with what the programs printed) when
    // the program ended first or none came in the time a loaded machine needs.
    unsigned long window() {
        unsigned long w = 0;
        QProcess& last = *m_programs.back();
        const bool shown = QTest::qWaitFor(
            [&] {
                return ((w = CXServer::FindWindow("corvaKeyboard")) && CXServer::IsMapped(w)) ||
                       last.state() == QProcess::NotRunning;
            },
            kLoadedMachineMs);
        if (!shown || !w) {
            ADD_FAILURE() << "no keyboard window" << (shown ? ": the program ended" : " in the time allowed");
            return 0;
        }
        return w;
    }
    // Each start's state, exit and output.
    QString programs() {
        QString text;
        for (size_t i = 0; i < m_programs.size(); ++i) {
            QProcess& p = *m_programs[i];
            p.waitForReadyRead(0);
            *m_output[i] += p.readAll();
            text += QStringLiteral("corvaKeyboard start %1: %2")
                        .arg(i + 1)
                        .arg(p.state() == QProcess::NotRunning
                                 ? QStringLiteral("ended (%1, code %2)")
                                       .arg(p.exitStatus() == QProcess::NormalExit ? "normal" : "crashed")
                                       .arg(p.exitCode())
                                 : QStringLiteral("running"));
            text += QStringLiteral("\n%1\n").arg(QString::fromLocal8Bit(*m_output[i]));
        }
        return text;
    }
    std::vector<std::unique_ptr<QProcess>> m_programs;
    std::vector<std::shared_ptr<QByteArray>> m_output;
};

// A second start shows the hidden keyboard of the first and ends with status 0.
TEST_F(KeyboardProgram, ASecondStartShowsTheFirstAndEnds) {
    CXServer::CTrayStandIn tray;
    QProcess& first = start();
    const unsigned long w = window();
    ASSERT_NE(w, 0u);
    CXServer::Close(w);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !CXServer::IsMapped(w); }, kLoadedMachineMs));
    EXPECT_EQ(first.state(), QProcess::Running);
    QProcess& second = start();
    ASSERT_TRUE(second.waitForFinished(kLoadedMachineMs));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return CXServer::IsMapped(w); }, kLoadedMachineMs));
    EXPECT_EQ(CXServer::FindWindow("corvaKeyboard"), w);
    // SIGTERM ends it through its event loop.
    first.terminate();
    ASSERT_TRUE(first.waitForFinished(kLoadedMachineMs));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
}

// What a process that asks the running keyboard to show itself got.
enum class Asked { Answered = 10, Refused = 11, NoConnection = 12, NoOtherUser = 13, NoAnswer = 14 };

// Asks the keyboard listening on `path` to show itself from a child process, running as `uid`
// when it is not negative: a user who reaches the socket past its folder (he keeps the right to
// pass any folder's permissions, as a process of another user that the folder let through).
Asked askToShow(const QByteArray& path, int uid) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= int(sizeof address.sun_path))
        return Asked::NoConnection;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const pid_t child = ::fork();
    if (child < 0)
        return Asked::NoOtherUser;
    if (child == 0) {
        // (system calls only: the parent has threads)
        if (uid >= 0) {
            __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
            __user_cap_data_struct caps[2]{};
            if (::syscall(SYS_capget, &header, caps) != 0 || ::syscall(SYS_setresuid, -1, uid, -1) != 0)
                ::_exit(int(Asked::NoOtherUser));
            // The effective user changed: its capabilities are gone, but for passing folders.
            caps[0].effective = 1u << CAP_DAC_OVERRIDE;
            caps[1].effective = 0;
            if (::syscall(SYS_capset, &header, caps) != 0 || ::geteuid() != uid_t(uid))
                ::_exit(int(Asked::NoOtherUser));
        }
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            ::_exit(int(Asked::NoConnection));
        // (a peer closed at once is a refusal, not a broken pipe)
        if (::send(fd, "show\n", 5, MSG_NOSIGNAL) != 5)
            ::_exit(int(Asked::Refused));
        char answer[16]{};
        size_t got = 0;
        while (got < sizeof answer - 1) {
            pollfd wait{fd, POLLIN, 0};
            if (::poll(&wait, 1, kLoadedMachineMs) <= 0)
                ::_exit(int(Asked::NoAnswer));
            const ssize_t n = ::read(fd, answer + got, sizeof answer - 1 - got);
            if (n <= 0)
                break;
            got += size_t(n);
        }
        ::_exit(int(std::strncmp(answer, "ok\n", 3) == 0 ? Asked::Answered : Asked::Refused));
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return Asked::NoAnswer;
    return Asked(WEXITSTATUS(status));
}

// The cases that need root (a process of another user) are left out of the suite (CTest runs
// this program without them) and run by hand, as root:
//   sudo build/bin/CorvaKeyboardX11Tests --gtest_filter='KeyboardProgramAsRoot.*'
// The decision they rest on, the peer's user against this one, is tested in the suite
// (LocalPeer).
class KeyboardProgramAsRoot : public KeyboardProgram {};

// A process of another user that reaches the socket gets no answer and the keyboard stays
// hidden; a process of the same user is answered.
TEST_F(KeyboardProgramAsRoot, APeerOfAnotherUserIsRefused) {
    ASSERT_EQ(::getuid(), 0u) << "a process of another user can be made by root only";
    CXServer::CTrayStandIn tray;
    start();
    const unsigned long w = window();
    ASSERT_NE(w, 0u);
    CXServer::Close(w);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !CXServer::IsMapped(w); }, kLoadedMachineMs));
    const QByteArray path =
        QFile::encodeName(QDir(qEnvironmentVariable("XDG_RUNTIME_DIR"))
                              .filePath("corvaBiz/" + QString::fromLatin1(CDorvoKeyboardApp::kInstanceName)));
    const int nobody = 65534;
    EXPECT_EQ(askToShow(path, nobody), Asked::Refused);
    EXPECT_FALSE(CXServer::IsMapped(w));
    EXPECT_EQ(askToShow(path, -1), Asked::Answered);
    EXPECT_TRUE(QTest::qWaitFor([&] { return CXServer::IsMapped(w); }, kLoadedMachineMs));
}

// Without a tray, closing ends the program, and nothing it held stays held.
TEST_F(KeyboardProgram, WithoutATrayClosingEndsWithNoKeyHeld) {
    ASSERT_TRUE(CXServer::SetLayout("it"));
    QProcess& program = start();
    const unsigned long w = window();
    ASSERT_NE(w, 0u);
    const auto click = [&](CKeyboardLayouts::eLayout layout, const QString& label) {
        const QList<CKeyDefinition> keys = CKeyboardLayouts::Keys(layout);
        const QPoint p = CXServer::Origin(w) + CKeyboardGeometry(keys, CKeyboardLayouts::WindowSize(layout))
                                                   .KeyRect(indexOf(keys, label))
                                                   .center();
        CXServer::Click(p.x(), p.y());
    };
    click(CKeyboardLayouts::ePad, "Normale");
    // The window has the normal layout's size before the next press.
    ASSERT_TRUE(QTest::qWaitFor([&] { return CXServer::Size(w) == QSize(500, 200); }, kLoadedMachineMs));
    click(CKeyboardLayouts::eNormale, "Shift");
    ASSERT_TRUE(QTest::qWaitFor([] { return CXServer::IsDown(XK_Shift_L); }, kLoadedMachineMs));
    CXServer::Close(w);
    ASSERT_TRUE(program.waitForFinished(kLoadedMachineMs));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_FALSE(CXServer::IsDown(XK_Shift_L));
}

} // namespace keyboard_x11_test
