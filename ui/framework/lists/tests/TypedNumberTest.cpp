// One rule for typed numbers, whatever the field: the same texts typed with real keys into
// every entry path (the decimal edits through the data exchange, a plain edit's data exchange,
// the editable list's number cells of each column kind on a filled cell, an empty cell and a
// new row, the parameter dialog's number rows, the formula prompt, the thumbnail quantity
// box) give the same value, or the same refusal with a message and nothing written.
#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDecimalNumEdit.h"
#include "controls/CDecimalPercentageEdit.h"
#include "controls/CDorvoThumbListCtrl2.h"
#include "controls/CDorvoThumbListCtrl2NumlEditBox.h"
#include "controls/tests/EditableListTestSupport.h"
#include "dblib/FormulaVariablePrompt.h"
#include "dblib/TypedNumber.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/autowindows/DDX_Controls.h"
#include "framework/autowindows/DDX_Decimal.h"
#include "framework/lists/CDlgStandardParser.h"
#include "framework/messages/CFormulaVariableDialog.h"
#include "framework/tests/SettingsFixture.h"
#include "platform/LocaleService.h"
#include "platform/MessageBoxResponder.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CPropertyGrid.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QScopeGuard>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

using T = CDorvoListColumnInfo;

// Refused by each kind of field, even the one that takes any number of decimals: here the length
// is at fault, not the characters.
const char* const k30Digits = "123456789012345678901234567890";

// A typed text and what a field taking 2, 0 or any decimals makes of it (nullptr: refused).
struct Case {
    // The expected values are in invariant form, with a full stop for the decimals, while the
    // typed text follows the Italian one.
    const char* typed;
    const char* two;
    const char* none;
    const char* any;
};
// The full stop has two readings: before a group of three digits it separates thousands ("1.234"
// is 1234), otherwise it marks decimals ("1.5" is 1.5). Zeros at the end don't count as decimals
// in excess, so "0,250" fits a field with two, while "1,234" does not.
const Case kCases[] = {
    {"12,50", "12.5", nullptr, "12.5"},
    {"1.234,56", "1234.56", nullptr, "1234.56"},
    {"1.234", "1234", "1234", "1234"},
    {"2,5", "2.5", nullptr, "2.5"},
    {"-0,5", "-0.5", nullptr, "-0.5"},
    {"0,250", "0.25", nullptr, "0.25"},
    {"1.5", "1.5", nullptr, "1.5"},
    {"1,2,3", nullptr, nullptr, nullptr},
    {"1.2.3", nullptr, nullptr, nullptr},
    {"12abc", nullptr, nullptr, nullptr},
    {"abc", nullptr, nullptr, nullptr},
    {"1e5", nullptr, nullptr, nullptr},
    {k30Digits, nullptr, nullptr, nullptr},
    {"1,234", nullptr, nullptr, "1.234"}, // more decimals than two
};

enum class Decimals { Two, None, Any };

// A null result is an expected refusal, so callers test it before using it as text.
const char* expected(const Case& c, Decimals d) {
    return d == Decimals::Two ? c.two : d == Decimals::None ? c.none : c.any;
}

// What a path made of a text: the value written, or a refusal (a message shown, nothing written).
struct Outcome {
    // Empty after a refusal. An outcome with neither value nor message fails check() whatever was
    // expected, which is how a path reports that it could not even open its editor.
    std::optional<Decimal> value;
    QString message;
};

// Reads the full stop as the decimal sign whatever the locale of the test, so that expected and
// stored texts are compared as numbers: "12.50" equals "12.5".
Decimal inv(const QString& text) {
    return Decimal(text, LOCALE_INVARIANT);
}

// The messages that use got.value are built only when their check fails, so the refused branch
// reads the value just when there is one.
void check(const char* path, const Case& c, Decimals d, const Outcome& got) {
    SCOPED_TRACE(std::string(path) + " <- \"" + c.typed + "\"");
    const char* want = expected(c, d);
    if (!want) {
        EXPECT_FALSE(got.value.has_value()) << "refused, not " << S(got.value->ToString(LOCALE_INVARIANT));
        EXPECT_FALSE(got.message.isEmpty()) << "with a message";
        return;
    }
    // Has to stop here rather than go on, since the next line reads the optional.
    ASSERT_TRUE(got.value.has_value()) << "refused: " << S(got.message);
    EXPECT_EQ(*got.value, inv(QString::fromLatin1(want))) << S(got.value->ToString(LOCALE_INVARIANT));
}

// Sends key events instead of setting the text, so the field's own key handling takes part. What
// is selected gets replaced; otherwise the text is added at the cursor.
void typeInto(QWidget* field, const char* text) {
    QTest::keyClicks(field, QString::fromLatin1(text));
}

// --- The form edits through their data exchange --------------------------------------------

struct EditForm {
    // Adding the edit to the layout makes it a child of this window, which deletes it: the edit
    // must come from new and can't be used once the form is gone.
    QWidget window;
    QLineEdit* other;
    explicit EditForm(QWidget* edit) {
        auto* layout = new QHBoxLayout(&window);
        layout->addWidget(edit);
        // Somewhere for the focus to go, so that the edit under test really loses it.
        other = new QLineEdit(&window);
        layout->addWidget(other);
        window.show();
        // Focus changes reach the widgets only in an active window, so the form waits for it
        // before anything is typed.
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

// Types into the focused edit (its text selected), leaves it, saves through the exchange.
template <class Edit, class Value>
Outcome throughEdit(Edit* edit, const char* typed, Value value, const std::function<Decimal(const Value&)>& asDecimal) {
    // Declared first, so that the edit lives until the outcome has been filled; the outcome holds
    // copies and survives the form.
    EditForm form(edit);
    CMessageBoxResponder messages;
    // Focus by Tab makes a line edit select its text, so the typed keys replace the starting 7
    // instead of following it.
    edit->setFocus(Qt::TabFocusReason);
    typeInto(edit, typed);
    form.other->setFocus(Qt::TabFocusReason);
    // Taken after the focus has left, since leaving can rewrite the text. The later comparison
    // then concerns the exchange alone.
    const QString left = edit->text();
    Outcome out;
    // With true the exchange goes from the control to the variable. A false result means that it
    // was refused, and the message is then the only thing reported.
    if (CDataExchange::Run(&form.window, true, [&](CDataExchange* pDX) { DDX_DecimalNumEditControl(pDX, edit, value); }))
        out.value = asDecimal(value);
    else
        out.message = messages.LastText();
    if (!out.value) {
        EXPECT_EQ(S(edit->text()), S(left)) << "the refused text stays as typed";
    }
    return out;
}

Outcome decimalEdit(CDecimalNumEdit* edit, int precision, const char* typed) {
    // Starts from 7, which no case expects: a path that dropped the typed text and kept the old
    // value would be noticed.
    edit->Init(Decimal(7), precision, true);
    // Without decimals the exchange is run on a long, so the integer variant is tested too, and
    // its result is turned into a Decimal for the common check.
    if (precision == 0)
        return throughEdit<CDecimalNumEdit, long>(edit, typed, 0L, [](const long& v) { return Decimal(v); });
    return throughEdit<CDecimalNumEdit, Decimal>(edit, typed, Decimal(0), [](const Decimal& v) { return v; });
}

Outcome plainEdit(const char* typed) {
    // A bare line edit has no rule of its own for numbers, so here the exchange alone decides; the
    // form takes ownership of the edit.
    auto* edit = new QLineEdit;
    EditForm form(edit);
    CMessageBoxResponder messages;
    edit->setFocus(Qt::TabFocusReason);
    typeInto(edit, typed);
    Decimal value;
    Outcome out;
    if (CDataExchange::Run(&form.window, true, [&](CDataExchange* pDX) { DDX_Text(pDX, edit, value); }))
        out.value = value;
    else
        out.message = messages.LastText();
    return out;
}

// --- The editable list's number cells ------------------------------------------------------

enum class Cell { Filled, Empty, NewRow };

// The same text goes into a cell with a value, an empty one and one of a row just added, since the
// three start editing from different states.
Outcome listCell(T::EType type, Cell cell, const char* typed) {
    OwnerDialog owner;
    AddEditColumn(*owner.list, QStringLiteral("Valore"), type, T::eEditText, 150);
    // A new row starts from an empty list, so in all three cases the cell under test is in the
    // last row.
    if (cell != Cell::NewRow)
        AddRow(*owner.list, {cell == Cell::Filled ? QStringLiteral("7") : QString()});
    EXPECT_TRUE(owner.Show());
    CMessageBoxResponder messages;
    QWidget* editor = nullptr;
    // Adding a row opens its editor by itself, so it is looked up among the open ones; for an
    // existing row it is opened by hand.
    if (cell == Cell::NewRow) {
        owner.list->AddNewRow();
        const auto open = OpenEditors(*owner.list);
        editor = open.empty() ? nullptr : open.front();
    } else {
        editor = owner.list->EditLabel(0, 0);
    }
    EXPECT_NE(editor, nullptr);
    // The check above reports but does not stop, and a function that returns a value can't use the
    // ASSERT form; the empty outcome then fails in check() as well.
    if (!editor)
        return {};
    const int row = owner.list->GetItemCount() - 1;
    // Read while the editor is open and before typing, as the text to find again after a refusal.
    const QString before = owner.list->GetItemText(row, 0);
    typeInto(editor, typed);
    QTest::keyClick(editor, Qt::Key_Return);
    Settle();
    Outcome out;
    // A message is the sign of a refusal; without one the cell is taken as written and its text is
    // read back.
    if (messages.Count() > 0) {
        out.message = messages.LastText();
        EXPECT_EQ(OpenEditors(*owner.list).size(), 1u) << "the box stays open on the refused text";
        // Abandons the refused text, so that the cell can be compared with what it held before.
        QTest::keyClick(editor, Qt::Key_Escape);
        Settle();
        EXPECT_EQ(S(owner.list->GetItemText(row, 0)), S(before)) << "nothing written";
    } else {
        out.value = inv(owner.list->GetItemText(row, 0));
    }
    return out;
}

// --- The thumbnail quantity box ------------------------------------------------------------

struct Thumbs : CDorvoThumbListCtrl2 {
    using CDorvoThumbListCtrl2::DrawNumEditBox;
    void OnButton2Pressed(int) override {}
};

Outcome thumbnailBox(const char* typed) {
    Thumbs list;
    list.resize(600, 450);
    list.InsertColumn(0, QStringLiteral("Articolo"));
    list.InsertColumn(1, QStringLiteral("Qta"), LVCFMT_RIGHT);
    list.SetEditableSubitem(1);
    list.InsertItem(0, QStringLiteral("Articolo"), QString());
    // The starting quantity, which a refusal followed by Escape has to leave in place.
    list.SetItemText(0, 1, QStringLiteral("1.5"));
    list.show();
    QApplication::setActiveWindow(&list);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&list));
    CMessageBoxResponder messages;
    // Opened directly on row 0, column 1, at a rectangle of the test's choice, so no mouse click
    // is needed to reach the box.
    CDorvoThumbListCtrl2NumlEditBox* box = list.DrawNumEditBox(QRect(10, 10, 80, 20), 0, 1, false);
    typeInto(box, typed);
    QTest::keyClick(box, Qt::Key_Return);
    QApplication::processEvents();
    Outcome out;
    if (messages.Count() > 0) {
        out.message = messages.LastText();
        // The comparison takes up to 40 characters; the longest text typed here has 30, so each
        // one is compared whole.
        EXPECT_EQ(S(box->text()), S(QString::fromLatin1(typed).left(40))) << "the box keeps the text";
        QTest::keyClick(box, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(S(list.GetItemText(0, 1)), "1.5");
    } else {
        out.value = inv(list.GetItemText(0, 1));
    }
    return out;
}

// --- The formula prompt --------------------------------------------------------------------

Outcome formulaPrompt(const char* typed) {
    // The prompt has to appear as a real dialog, so console mode is turned off for this call. The
    // guard puts back the earlier setting on every way out of the function.
    const bool console = CMessageBoxService::ConsoleMode();
    CMessageBoxService::SetConsoleMode(false);
    const auto restore = qScopeGuard([console] { CMessageBoxService::SetConsoleMode(console); });
    CMessageBoxResponder messages;
    int asked = 0;
    // Ask does not return while its dialog is open, so the typing is done from a timer that fires
    // inside the dialog's own event loop.
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // The timer can fire before the dialog is up or while another window is modal; that tick
        // is skipped without counting.
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto* line = dialog->findChild<QLineEdit*>();
        // The first time the text is typed and confirmed. Finding the dialog again means that the
        // text was refused and asked for anew, so it is rejected; otherwise Ask would never
        // return.
        if (++asked == 1 && line) {
            line->selectAll();
            typeInto(line, typed);
            QTest::keyClick(line, Qt::Key_Return);
        } else {
            dialog->reject(); // asked again after a refusal
        }
    });
    timer.start(10);
    // The name already has a value, so the prompt starts from 7 and a text that was ignored would
    // come back as 7.
    QMap<QString, Decimal> values{{QStringLiteral("QTA"), Decimal(7)}};
    Outcome out;
    if (CFormulaVariableDialog::Ask(QStringLiteral("QTA"), values))
        out.value = values.value(QStringLiteral("QTA"));
    else
        out.message = messages.LastText();
    return out;
}

// --- The parameter dialog ------------------------------------------------------------------

class TypedNumbers : public SettingsFixture {
protected:
    void TearDown() override {
        // Deleted before the base class takes down the settings, so that the administrator does
        // not outlive them.
        CApplicationAdministrator::GetInstance()->Delete();
        SettingsFixture::TearDown();
    }

    // The row starts with "7" and the caller's parameter is checked too, since the dialog may
    // write to it only when it is confirmed.
    Outcome parameterRow(const char* type, const char* typed) {
        CDlgStandardParser::CParam param(QString::fromLatin1(type), QStringLiteral("p"), QStringLiteral("Valore"),
                                         false, QStringLiteral("7"), true);
        // The dialog is given a pointer to a local parameter, which is declared earlier and so
        // outlives it.
        QList<CDlgStandardParser::CParam*> params{&param};
        CDlgStandardParser dialog(nullptr, params);
        dialog.show();
        CMessageBoxResponder messages;
        auto* line = qobject_cast<QLineEdit*>(dialog.GetGrid()->GetEditor(0));
        EXPECT_NE(line, nullptr);
        if (!line)
            return {};
        line->setFocus();
        line->selectAll();
        typeInto(line, typed);
        qobject_cast<QAbstractButton*>(CDialogItem::Find(&dialog, IDOK))->click();
        Outcome out;
        // Both conditions count: a dialog with the right result that is still on screen is treated
        // as a refusal.
        if (dialog.result() == IDOK && !dialog.isVisible()) {
            out.value = inv(param.GetValue());
        } else {
            out.message = messages.LastText();
            EXPECT_EQ(param.GetValue(), QStringLiteral("7")) << "the caller's value is untouched";
        }
        return out;
    }
};

// Each text goes through every path, with new widgets each time, so nothing typed earlier can help
// or spoil a later result. The seven column kinds in three cell states alone make 21 runs for each
// text.
TEST_F(TypedNumbers, EveryPathReadsTheSameTextTheSameWay) {
    for (const Case& c : kCases) {
        // The edits are made with new and not deleted here, because the form inside the helper
        // owns them.
        check("CDecimalNumEdit", c, Decimals::Two, decimalEdit(new CDecimalNumEdit, 2, c.typed));
        check("CDecimalCurrencyEdit", c, Decimals::Two, decimalEdit(new CDecimalCurrencyEdit, 2, c.typed));
        check("CDecimalPercentageEdit", c, Decimals::Two, decimalEdit(new CDecimalPercentageEdit, 2, c.typed));
        check("CDecimalNumEdit integer", c, Decimals::None, decimalEdit(new CDecimalNumEdit, 0, c.typed));
        check("DDX_Text", c, Decimals::Any, plainEdit(c.typed));

        // Pairs each column kind with the decimals it takes, and so with the column of expected
        // results: "2,5" is refused by eInteger, and is 2.5 for eEuro and eDecimal.
        const struct {
            const char* name;
            T::EType type;
            Decimals decimals;
        } columns[] = {
            {"eInteger", T::eInteger, Decimals::None}, {"eLire", T::eLire, Decimals::None},
            {"eEuro", T::eEuro, Decimals::Two},        {"eCurrency", T::eCurrency, Decimals::Two},
            {"ePercent", T::ePercent, Decimals::Two},  {"eDecimal", T::eDecimal, Decimals::Any},
            {"eNumber", T::eNumber, Decimals::Any},
        };
        for (const auto& column : columns) {
            for (Cell cell : {Cell::Filled, Cell::Empty, Cell::NewRow}) {
                const std::string path = std::string("cell ") + column.name +
                                         (cell == Cell::Filled  ? " filled"
                                          : cell == Cell::Empty ? " empty"
                                                                : " new row");
                check(path.c_str(), c, column.decimals, listCell(column.type, cell, c.typed));
            }
        }

        check("parameter number", c, Decimals::Any, parameterRow("number", c.typed));
        check("parameter percentage", c, Decimals::Two, parameterRow("percentage", c.typed));
        check("parameter integer", c, Decimals::None, parameterRow("integer", c.typed));
        check("formula prompt", c, Decimals::Any, formulaPrompt(c.typed));
        check("thumbnail quantity", c, Decimals::Any, thumbnailBox(c.typed));
    }
}

// The two full stops differ: the one on the main keys stays a thousands separator, the one on the
// keypad becomes a comma. "1.234", the keypad stop and "5" therefore give "1.234,5".
TEST_F(TypedNumbers, TheKeypadFullStopTypesTheDecimalComma) {
    auto* edit = new CDecimalNumEdit;
    edit->Init(Decimal(0), 2, true);
    EditForm form(edit);
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(edit, QStringLiteral("1.234"));
    QTest::keyClick(edit, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClicks(edit, QStringLiteral("5"));
    EXPECT_EQ(S(edit->text()), "1.234,5");
    // Leaving the field completes the decimals to two: the text becomes "1.234,50" while the
    // number stays 1234.5.
    form.other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(edit->Get_Number(), inv(QStringLiteral("1234.5")));
    EXPECT_EQ(S(edit->text()), "1.234,50");
}

} // namespace
