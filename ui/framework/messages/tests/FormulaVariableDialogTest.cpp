/*
 * Tests the prompt that asks for the value of a formula variable the caller has not supplied. Each
 * test installs CFormulaVariableDialog::Ask as the prompt handler and turns console mode off, then
 * evaluates a formula whose QTA is unknown. Evaluation blocks inside a modal input dialog, so a
 * repeating timer finds that dialog and types the answers. The handler and the console mode are
 * shared by the whole program, and scope guards put both back.
 */
#include "dblib/CFormulaContext.h"
#include "dblib/FormulaVariablePrompt.h"
#include "framework/messages/CFormulaVariableDialog.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "platform/MessageBoxResponder.h"

#include <QApplication>
#include <QInputDialog>
#include <QScopeGuard>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

Decimal inv(const char* text) {
    return Decimal(QString::fromLatin1(text), LOCALE_INVARIANT);
}
QString text(const Decimal& d) {
    return d.ToString2(LOCALE_INVARIANT, false);
}

TEST(FormulaVariableDialogTest, AsksWithAnInputDialogAndRepeatsAWrongValue) {
    const FormulaPromptHandler previous = FormulaVariablePrompt::SetHandler(&CFormulaVariableDialog::Ask);
    const auto restoreHandler = qScopeGuard([&] { FormulaVariablePrompt::SetHandler(previous); });
    // The test programs run in console mode, where the default prompt cannot ask.
    const bool console = CMessageBoxService::ConsoleMode();
    CMessageBoxService::SetConsoleMode(false);
    const auto restore = qScopeGuard([console] { CMessageBoxService::SetConsoleMode(console); });

    // The user types a wrong value first (told so by a message), then "2.5".
    CMessageBoxResponder messages;
    QStringList typed{"abc", "2.5"};
    QStringList labels;
    // The timer repeats because the refused "abc" is followed by a second dialog. Its ticks are
    // delivered by the dialog's own event loop while EvalWithPrompt is still waiting.
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
            labels << dialog->labelText();
            // Each dialog uses up one answer, so the list must hold as many entries as there are
            // dialogs.
            dialog->setTextValue(typed.takeFirst());
            dialog->accept();
        }
    });
    timer.start(10);

    CFormulaContext f;
    f.AddVariable("PREZZO", inv("10.00"));
    f.SetFormula("PREZZO*QTA");
    // The second answer is used: 10.00 * 2.5 = 25.00. PREZZO is already known, so only QTA is
    // asked for, which the two recorded labels confirm.
    EXPECT_EQ(text(f.EvalWithPrompt()), "25.00");
    EXPECT_EQ(f.GetStatus(), 1);
    ASSERT_EQ(labels.size(), 2);
    EXPECT_TRUE(labels[0].endsWith("Valore di QTA:"));
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.LastText(), "Valore non valido: abc<br>Immettere un numero.");

    // In console mode nobody can answer: the prompt counts as cancelled.
    CMessageBoxService::SetConsoleMode(true);
    CFormulaContext g;
    g.SetFormula("QTA");
    EXPECT_EQ(text(g.EvalWithPrompt()), "0.00");
    EXPECT_EQ(g.GetStatus(), -1);
}

TEST(FormulaVariableDialogTest, TypedValuesAreReadTheItalianWay) {
    const FormulaPromptHandler previous = FormulaVariablePrompt::SetHandler(&CFormulaVariableDialog::Ask);
    const auto restoreHandler = qScopeGuard([&] { FormulaVariablePrompt::SetHandler(previous); });
    const bool console = CMessageBoxService::ConsoleMode();
    CMessageBoxService::SetConsoleMode(false);
    const auto restore = qScopeGuard([console] { CMessageBoxService::SetConsoleMode(console); });
    // A point followed by groups of three digits separates thousands, so "1.000" is one thousand,
    // while the point in "12.5" counts as a decimal one.
    const struct {
        const char* typed;
        const char* value; // the answer; nullptr: refused, then "1" is typed
    } cases[] = {
        {"1.000", "1000.00"}, {"1.234,56", "1234.56"}, {"2,5", "2.50"}, {"-0,5", "-0.50"},
        {"12.5", "12.50"},    {"1,2,3", nullptr},      {"1.2.3", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        CMessageBoxResponder messages;
        QStringList typed{QString::fromLatin1(c.typed), "1"};
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
                dialog->setTextValue(typed.takeFirst());
                dialog->accept();
            }
        });
        timer.start(10);
        CFormulaContext f;
        f.SetFormula("QTA");
        // A refused entry such as "1,2,3" costs one message and a second dialog, which receives
        // "1" and gives "1.00". An accepted entry leaves that "1" unused.
        EXPECT_EQ(text(f.EvalWithPrompt()), c.value ? QString::fromLatin1(c.value) : "1.00");
        EXPECT_EQ(messages.Count(), c.value ? 0 : 1);
    }
}

} // namespace
