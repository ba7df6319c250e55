/*
 * Shows real QMessageBox windows through the message box service and answers them from a timer.
 * WindowHandler installs the window version for the length of a test; whenBoxShows must be called
 * before the box is opened, because the call that shows it returns only after an answer. The
 * callback then reads the box and presses a button or Escape, and the test compares the returned
 * id.
 */
#include "platform/MessageBox.h"
#include "platform/widgets/CMessageBoxWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The plain boxes in place of the test program's console answers, for one test.
class WindowHandler {
public:
    // SetHandler returns the handler it replaces; it is kept so that the destructor can put it
    // back even when an assertion leaves the test early.
    WindowHandler() : m_previous(CMessageBoxService::SetHandler(&CMessageBoxWindow::Show)) {}
    ~WindowHandler() { CMessageBoxService::SetHandler(m_previous); }
    // A copy would restore the handler a second time, at the wrong moment.
    WindowHandler(const WindowHandler&) = delete;
    WindowHandler& operator=(const WindowHandler&) = delete;

private:
    MessageBoxHandler m_previous;
};

// Waits for the message box the handler shows, then lets `act` answer it.
template <typename Act> void whenBoxShows(Act act) {
    // The timer ticks inside the event loop of the modal box, which is how the answer gets in
    // while the caller is blocked.
    auto* poll = new QTimer;
    auto waited = std::make_shared<QElapsedTimer>();
    waited->start();
    QObject::connect(poll, &QTimer::timeout, [poll, act, waited] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // After 5 seconds the wait ends and act receives null, so the callback must check the
        // pointer first.
        if (!box && waited->elapsed() < 5000)
            return;
        // Stopped before act runs, so the box is answered once; deleteLater because the timer is
        // still sending its signal.
        poll->stop();
        poll->deleteLater();
        act(box);
    });
    poll->start(10);
}

QAbstractButton* buttonWithText(QMessageBox* box, const QString& text) {
    for (QAbstractButton* b : box->buttons()) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

// The captions in the order the box shows them.
QStringList shownOrder(QMessageBox* box) {
    QList<QAbstractButton*> buttons = box->buttons();
    // Sorted by horizontal position in the window, since the list from buttons() need not follow
    // the order on screen.
    std::sort(buttons.begin(), buttons.end(), [](QAbstractButton* a, QAbstractButton* b) {
        return a->mapTo(a->window(), QPoint()).x() < b->mapTo(b->window(), QPoint()).x();
    });
    QStringList texts;
    for (QAbstractButton* b : buttons)
        texts << b->text();
    return texts;
}

} // namespace

TEST(MessageBoxTest, WindowHasItalianButtonsIconAndDefault) {
    const WindowHandler windows;
    QString title, text;
    QStringList buttons;
    QString defaultText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The properties are copied out here because the box is not available once Show has returned.
    whenBoxShows([&](QMessageBox* box) {
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = shownOrder(box);
        if (box->defaultButton())
            defaultText = box->defaultButton()->text();
        buttonWithText(box, QStringLiteral("Annulla"))->click();
    });
    MessageBoxRequest r;
    r.text = QStringLiteral("Salvare le modifiche a <b>Rossi</b>?\nI dati non salvati andranno persi.");
    r.caption = QStringLiteral("Anagrafica");
    // The second button of Sì, No, Annulla is the default, so "No" is expected below.
    r.type = MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2;
    EXPECT_EQ(CMessageBoxService::Show(r), IDCANCEL);

    EXPECT_EQ(title, "Anagrafica");
    // The tags stay as they are and the newline becomes <br>, since rich text would show a plain
    // newline as a blank.
    EXPECT_EQ(text, "Salvare le modifiche a <b>Rossi</b>?<br>I dati non salvati andranno persi.");
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_EQ(buttons, QStringList({QString::fromUtf8("Sì"), "No", "Annulla"}));
    EXPECT_EQ(defaultText, "No");
}

TEST(MessageBoxTest, WindowReturnsTheButtonPressed) {
    const WindowHandler windows;
    // Escape gives the cancel button where there is one, and IDOK for a box with OK alone.
    const struct {
        UINT type;
        const char* press; // nullptr: Escape
        int expected;
        QMessageBox::Icon icon;
    } cases[] = {
        {MB_OK | MB_ICONERROR, "OK", IDOK, QMessageBox::Critical},
        {MB_OK | MB_ICONINFORMATION, nullptr, IDOK, QMessageBox::Information},
        {MB_OKCANCEL | MB_ICONWARNING, nullptr, IDCANCEL, QMessageBox::Warning},
        {MB_YESNO, "Sì", IDYES, QMessageBox::NoIcon},
        {MB_ABORTRETRYIGNORE, "Termina", IDABORT, QMessageBox::NoIcon},
        {MB_ABORTRETRYIGNORE, "Riprova", IDRETRY, QMessageBox::NoIcon},
        {MB_ABORTRETRYIGNORE, "Ignora", IDIGNORE, QMessageBox::NoIcon},
        {MB_RETRYCANCEL, "Riprova", IDRETRY, QMessageBox::NoIcon},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << (c.press ? c.press : "Esc"));
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        bool pressed = false;
        whenBoxShows([&](QMessageBox* box) {
            ASSERT_NE(box, nullptr);
            icon = box->icon();
            if (c.press) {
                QAbstractButton* b = buttonWithText(box, QString::fromUtf8(c.press));
                ASSERT_NE(b, nullptr);
                b->click();
            } else {
                QTest::keyClick(box, Qt::Key_Escape);
            }
            // Reached only when the callback's assertions held; a failed ASSERT leaves just the
            // lambda, so the test checks this flag afterwards.
            pressed = true;
        });
        EXPECT_EQ(AfxMessageBox(QStringLiteral("Messaggio"), c.type), c.expected);
        EXPECT_TRUE(pressed);
        EXPECT_EQ(icon, c.icon);
    }
}
