// The about box and the splash as the programs show them.
#include "about/CDlgAbout.h"
#include "about/CDlgAboutMain.h"
#include "about/CSplashWnd.h"
#include "framework/tabs/CDorvoTabCtrl.h"
#include "platform/MessageBoxResponder.h"
#include "prodb/ProgramVersion.h"
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {

// The page says which program runs, in which version, and whose it is.
TEST(About, TheBoxNamesTheRunningProgram) {
    const QString program = QApplication::applicationName();
    CDlgAboutMain about;
    about.show();
    EXPECT_EQ(about.windowTitle(), "Informazioni su " + program);
    ASSERT_NE(about.m_pAbout, nullptr);
    EXPECT_EQ(about.m_tabCtrl->GetItemCount(), 1);
    EXPECT_EQ(about.m_pAbout->m_labelProgramma->text(), program + " " + ProgramVersion().GetStrVersion());
    EXPECT_TRUE(about.m_pAbout->m_labelProgramma->font().bold());
    EXPECT_EQ(about.m_pAbout->m_labelProdotto->text(), "corvaBiz");
    EXPECT_FALSE(about.m_pAbout->m_labelCopyright->text().isEmpty());
    // No company logged in: the program's own user line.
    EXPECT_EQ(about.m_pAbout->m_editUtente->toPlainText(), "Utente " + program);
    EXPECT_FALSE(about.m_pAbout->m_labelIcon->pixmap().isNull());
    about.OnOK();
    EXPECT_FALSE(about.isVisible());
}

// Showing needs the program's consent and one splash at a time; the key press that closes it
// goes no further, the next one does.
TEST(Splash, ShownOnceClosedByTheFirstPress) {
    CSplashWnd::EnableSplashScreen(false);
    CSplashWnd::ShowSplashScreen(nullptr);
    EXPECT_EQ(CSplashWnd::Current(), nullptr);

    CSplashWnd::EnableSplashScreen(true);
    CSplashWnd::ShowSplashScreen(nullptr);
    CSplashWnd* splash = CSplashWnd::Current();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->size(), QSize(600, 151));
    CSplashWnd::ShowSplashScreen(nullptr);
    EXPECT_EQ(CSplashWnd::Current(), splash);
    EXPECT_EQ(CSplashWnd::VersionText(), "versione " + ProgramVersion().GetStrMajorVersion());

    QLineEdit edit;
    edit.show();
    EXPECT_EQ(CSplashWnd::Current(), splash);
    QKeyEvent first(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(&edit, &first);
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
    EXPECT_EQ(edit.text(), QString());
    QKeyEvent second(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    QApplication::sendEvent(&edit, &second);
    EXPECT_EQ(edit.text(), "b");
    CSplashWnd::EnableSplashScreen(false);
}

// A dialog (the first start's wizard, the login) is not left under the splash.
TEST(Splash, GoesWhenADialogAppears) {
    CSplashWnd::EnableSplashScreen(true);
    CSplashWnd::ShowSplashScreen(nullptr);
    ASSERT_NE(CSplashWnd::Current(), nullptr);
    QWidget window;
    window.show();
    EXPECT_NE(CSplashWnd::Current(), nullptr) << "a plain window keeps it";
    QDialog dialog;
    dialog.show();
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
    CSplashWnd::EnableSplashScreen(false);
}

} // namespace
