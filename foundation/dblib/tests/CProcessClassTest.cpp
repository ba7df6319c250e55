// The process base: its starting state, copies, and where its errors are reported.
#include "dblib/CProcessClass.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/CTestDatabase.h"
#include <gtest/gtest.h>

namespace {

// A process with nothing to do in Run, so the tests can look at what the base class does by
// itself.
class CEmptyProcess : public CProcessClass {
public:
    CEmptyProcess(QWidget* owner, CDatabase* db) : CProcessClass(owner, db) {}
    bool Run() override { return true; }
};

// The engine keeps the owner window only as the owner of its messages (this test program
// links no widgets): any distinct address stands for one.
QWidget* windowHandle() {
    // Static, so each call gives the same address and the tests can compare it. Nothing may
    // dereference the pointer, as no widget stands behind it.
    static char window;
    return reinterpret_cast<QWidget*>(&window);
}

} // namespace

TEST(CProcessClass, StartsAsControllerAndCopiesEveryMember) {
    QWidget* owner = windowHandle();
    CEmptyProcess p(owner, nullptr);
    EXPECT_EQ(p.GetWnd(), owner);
    EXPECT_EQ(p.GetDatabase(), nullptr);
    EXPECT_TRUE(p.IsTransController());
    EXPECT_FALSE(p.GetConsoleMode());
    EXPECT_EQ(p.GetLastError(), QString());
    // Doubles each single quote, so the value can stand inside a quoted SQL text.
    EXPECT_EQ(CProcessClass::SetFilterParam("dell'Orso"), "dell''Orso");

    // Each member is moved away from its starting value before the copy; otherwise an assignment
    // that skipped one would go unnoticed.
    p.SetTransController(false);
    p.SetConsoleMode(true);
    // In console mode the error is written to stderr. The capture keeps it out of the test output
    // and must be ended before another one begins.
    testing::internal::CaptureStderr();
    p.ReportError(QStringLiteral("primo errore"));
    testing::internal::GetCapturedStderr();
    // Built without an owner, so the owner found afterwards can only come from the assignment.
    CEmptyProcess copy(nullptr, nullptr);
    copy = p;
    EXPECT_EQ(copy.GetWnd(), owner);
    EXPECT_FALSE(copy.IsTransController());
    EXPECT_TRUE(copy.GetConsoleMode());
    EXPECT_EQ(copy.GetLastError(), "primo errore");
}

TEST(CProcessClass, ErrorsGoToAWarningBoxOrToTheConsole) {
    QWidget* owner = windowHandle();
    CEmptyProcess p(owner, nullptr);
    {
        // The responder takes the message boxes while it lives. The block ends it before the
        // second part creates its own, whose count then starts from zero.
        CMessageBoxResponder responder;
        p.ReportError(CDBException(-803, QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint")));
        // Must hold before the first request is taken, since an empty list has none.
        ASSERT_EQ(responder.Count(), 1);
        const MessageBoxRequest& shown = responder.Requests().first();
        EXPECT_EQ(shown.text, "violation of PRIMARY or UNIQUE KEY constraint");
        // The type also carries bits for the buttons; the mask leaves only the icon.
        EXPECT_EQ(shown.type & MB_ICONMASK, MB_ICONWARNING);
        EXPECT_EQ(shown.parent, owner);
        EXPECT_EQ(p.GetLastError(), "violation of PRIMARY or UNIQUE KEY constraint");
    }
    {
        CMessageBoxResponder responder;
        p.SetConsoleMode(true);
        testing::internal::CaptureStderr();
        p.ReportError(QStringLiteral("Impossibile salvare il preconto della comanda"));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Impossibile salvare il preconto della comanda\n");
        // Console mode replaces the box and does not add to it, while the last error is kept
        // either way.
        EXPECT_EQ(responder.Count(), 0);
        EXPECT_EQ(p.GetLastError(), "Impossibile salvare il preconto della comanda");
    }
}

// This test program links no widgets: a process that meets a real database error reaches the
// user through the message function's handler alone.
TEST(CProcessClass, ADatabaseErrorReachesTheUserThroughTheHandler) {
    class CDuplicateUser : public CProcessClass {
    public:
        using CProcessClass::CProcessClass;
        // The two inserts differ in ID, 900 and 901, but share the user name, so the second one
        // breaks the uniqueness of the name and not of the key. The exception is reported and
        // turned into false, so it does not leave Run.
        bool Run() override {
            try {
                for (int i = 0; i < 2; ++i)
                    GetDatabase()->ExecuteSQL("INSERT INTO CC_USER (ID, USERNAME) VALUES (?, 'mario')", {900 + i});
                return true;
            } catch (const CDBException& e) {
                ReportError(e);
                return false;
            }
        }
    };
    CTestDatabase t;
    CMessageBoxResponder responder;
    CDuplicateUser process(windowHandle(), &t.db());
    EXPECT_FALSE(process.Run());
    ASSERT_EQ(responder.Count(), 1);
    // The user reads a sentence naming the table, the column and the value, not the engine's
    // constraint message.
    EXPECT_EQ(responder.LastText().toStdString(), "Esiste già un cc user con username «mario».");
    EXPECT_EQ(responder.Requests().at(0).parent, windowHandle());
    EXPECT_EQ(process.GetLastError(), responder.LastText());
}
