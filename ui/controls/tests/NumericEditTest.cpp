// The number edits in the Italian locale: display and typing forms, the character filter,
// the caret after a click, change notices, pasted and dropped text, exact decimals, and
// the whole-amount edit.
#include "ListTestSupport.h"

#include "controls/CCurrencyEdit.h"
#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDecimalNumEdit.h"
#include "controls/CDecimalPercentageEdit.h"
#include "controls/CNumEdit.h"
#include "controls/CPercentageEdit.h"
#include "controls/CValutaCtrl.h"
#include "platform/LocaleService.h"
#include "platform/MessageBoxResponder.h"

#include <QClipboard>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QMimeData>
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The text is read in the invariant locale, so table values use a full stop for decimals even
// though the edits show a comma. The result of FromString is not looked at, so a table must hold
// well-formed numbers.
Decimal Dec(const char* text) {
    Decimal d;
    d.FromString(QString::fromLatin1(text), LOCALE_INVARIANT);
    return d;
}

// A window with the edit under test and a second edit that takes the focus away.
struct Form {
    QWidget window;
    QLineEdit* other = nullptr;
    CNumericEditBase* edit = nullptr;

    // Adding the widgets to the window's layout makes them its children, so an edit passed in must
    // come from new, and it dies with the form. Nothing may touch the pointer after that.
    explicit Form(CNumericEditBase* e) : edit(e) {
        auto* layout = new QHBoxLayout(&window);
        layout->addWidget(e);
        other = new QLineEdit(&window);
        layout->addWidget(other);
    }
    // Shown without the focus on the edit.
    bool Show() {
        // Activating the window can give the focus to the edit, so Leave runs afterwards; the edit
        // then starts in its display form.
        const bool active = ShowActive(window, 400, 60);
        Leave();
        return active;
    }
    // The tab reason matters: a line edit selects its whole text on it, and the tests count on
    // that selection for typing to replace what was there.
    void Focus() { edit->setFocus(Qt::TabFocusReason); }
    void Leave() { other->setFocus(Qt::TabFocusReason); }
};

// The edit with its protected caret rectangle, to click at a character.
template <class Edit> struct Probe : Edit { using Edit::cursorRect; };

enum class Kind { Num, Currency, Percentage, Decimal, DecimalCurrency, DecimalPercentage };

// The caller gets a bare pointer and must hand it to a Form, which becomes its owner. Floating
// kinds receive the value as a double, decimal kinds through Dec, so their digits never pass
// through binary floating point. Each edit is built as a Probe, which the click test relies on for
// its casts.
CNumericEditBase* makeEdit(Kind kind, const char* value, int decimals, bool negative = true) {
    const double v = QString::fromLatin1(value).toDouble();
    switch (kind) {
    case Kind::Num: {
        auto* e = new Probe<CNumEdit>;
        e->Init(v, decimals, negative);
        return e;
    }
    case Kind::Currency: {
        auto* e = new Probe<CCurrencyEdit>;
        e->Init(v, decimals, negative, QChar());
        return e;
    }
    case Kind::Percentage: {
        auto* e = new Probe<CPercentageEdit>;
        e->Init(v, decimals, negative);
        return e;
    }
    case Kind::Decimal: {
        auto* e = new Probe<CDecimalNumEdit>;
        e->Init(Dec(value), decimals, negative);
        return e;
    }
    case Kind::DecimalCurrency: {
        auto* e = new Probe<CDecimalCurrencyEdit>;
        e->Init(Dec(value), decimals, negative);
        return e;
    }
    case Kind::DecimalPercentage: {
        auto* e = new Probe<CDecimalPercentageEdit>;
        e->Init(Dec(value), decimals, negative);
        return e;
    }
    }
    // Each enumerator has returned above, so this is reached only by a value outside the enum.
    return nullptr;
}

} // namespace

// Takes each value through display, typing and display form again. The typing form loses grouping,
// currency mark and percent sign but keeps the decimals. The row "-123.5" checks that the sign is
// not counted as a digit when grouping, and 0.125 at two decimals must round its half upwards to
// 0,13, where rounding to even would give 0,12.
TEST(NumericEdit, DisplayAndTypingFormsInTheItalianLocale) {
    const struct {
        Kind kind;
        const char* value;
        int decimals;
        const char* shown;
        const char* typing;
    } cases[] = {
        {Kind::Num, "1234567.891", 2, "1.234.567,89", "1234567,89"},
        {Kind::Num, "-1234.5", 2, "-1.234,50", "-1234,50"},
        {Kind::Num, "-123.5", 2, "-123,50", "-123,50"},
        {Kind::Num, "1234", 0, "1.234", "1234"},
        {Kind::Currency, "1234.5", 2, "\u20AC 1.234,50", "1234,50"},
        {Kind::Currency, "-1234.5", 2, "-\u20AC 1.234,50", "-1234,50"},
        {Kind::Percentage, "12.5", 2, "12,50%", "12,50"},
        {Kind::Decimal, "1234567.891", 2, "1.234.567,89", "1234567,89"},
        {Kind::Decimal, "-1234.5", 2, "-1.234,50", "-1234,50"},
        {Kind::Decimal, "-123.5", 2, "-123,50", "-123,50"},
        {Kind::Decimal, "1234", 3, "1.234,000", "1234,000"},
        {Kind::Decimal, "0.125", 2, "0,13", "0,13"},
        {Kind::DecimalCurrency, "1234.5", 2, "\u20AC 1.234,50", "1234,50"},
        {Kind::DecimalCurrency, "-1234.5", 2, "-\u20AC 1.234,50", "-1234,50"},
        {Kind::DecimalPercentage, "12.5", 2, "12,50%", "12,50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // A new window for each row, so no focus or text is carried over from the row before.
        Form form(makeEdit(c.kind, c.value, c.decimals));
        ASSERT_TRUE(form.Show());
        EXPECT_EQ(form.edit->text(), QString::fromUtf8(c.shown));
        form.Focus();
        EXPECT_EQ(form.edit->text(), QString::fromUtf8(c.typing));
        EXPECT_EQ(form.edit->selectedText(), form.edit->text()) << "the focus from the keyboard selects all";
        form.Leave();
        EXPECT_EQ(form.edit->text(), QString::fromUtf8(c.shown));
    }

    // A read-only decimal edit keeps its display form with the focus.
    Form form(makeEdit(Kind::Decimal, "1234.5", 2));
    // Set before the window is shown, so the edit is already read-only when it first gets the
    // focus.
    form.edit->setReadOnly(true);
    ASSERT_TRUE(form.Show());
    form.Focus();
    EXPECT_EQ(form.edit->text(), QStringLiteral("1.234,50"));
}

// The floating edits filter every key; the decimal edits keep what is typed as typed (the one
// rule for typed numbers reads it whole: TypedNumberTest).
TEST(NumericEdit, TypedCharactersPassTheFilter) {
    // Equal selStart and selEnd place a caret, a larger selEnd selects a range that the key would
    // replace. The floating edit refuses a separator when there are no decimals, a minus anywhere
    // but at the front or when negatives are not allowed, and a digit that gives too many
    // decimals. It also refuses 9 over the selected 3 of "12,34", although the result would still
    // have two decimals; the decimal edit accepts it as "12,94".
    const struct {
        Kind kind;
        const char* text; // typing form, set while focused
        int decimals;
        bool negative;
        int selStart, selEnd;
        QChar typed;
        const char* after;
    } cases[] = {
        {Kind::Num, "12", 0, true, 2, 2, u',', "12"},
        {Kind::Num, "12", 0, true, 2, 2, u'.', "12"},
        {Kind::Decimal, "12", 0, true, 2, 2, u'.', "12."},
        {Kind::Num, "12", 2, false, 0, 0, u'-', "12"},
        {Kind::Num, "12", 2, true, 1, 1, u'-', "12"},
        {Kind::Num, "12", 2, true, 0, 0, u'-', "-12"},
        {Kind::Decimal, "-12", 2, true, 0, 0, u'-', "--12"},
        {Kind::Decimal, "12,34", 2, true, 5, 5, u'5', "12,345"},
        {Kind::Decimal, "12,34", 2, true, 2, 2, u'5', "125,34"},
        {Kind::Decimal, "12,3", 2, true, 4, 4, u'4', "12,34"},
        {Kind::Decimal, "12,34", 2, true, 0, 5, u',', ","},
        {Kind::Num, "12,34", 2, true, 0, 5, u',', "12,34"},
        {Kind::Decimal, "12,34", 2, true, 3, 4, u'9', "12,94"},
        {Kind::Num, "12,34", 2, true, 3, 4, u'9', "12,34"},
        {Kind::Decimal, "12", 2, true, 2, 2, u'.', "12."},
        {Kind::Num, "12", 2, true, 0, 0, u',', "12"},
        {Kind::Decimal, "12", 2, true, 0, 0, u',', ",12"},
        {Kind::Decimal, "12", 2, true, 2, 2, u'a', "12a"},
        {Kind::Num, "1,234", 3, true, 2, 2, u'5', "1,234"},
        {Kind::Decimal, "", 2, true, 0, 0, u'7', "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " + " + QString(c.typed).toStdString());
        Form form(makeEdit(c.kind, "0", c.decimals, c.negative));
        ASSERT_TRUE(form.Show());
        form.Focus();
        // The text is set after the focus has arrived, because gaining the focus rewrites the text
        // into the typing form of the value 0.
        form.edit->setText(QString::fromUtf8(c.text));
        if (c.selEnd > c.selStart)
            form.edit->setSelection(c.selStart, c.selEnd - c.selStart);
        else
            form.edit->setCursorPosition(c.selStart);
        // keyClick takes a plain char, so the typed characters of the table must be within
        // Latin-1.
        QTest::keyClick(form.edit, c.typed.toLatin1());
        EXPECT_EQ(form.edit->text(), QString::fromUtf8(c.after));
    }
}

// The caret must stay behind the same digit although the text changes form under it. The expected
// position is the clicked one less the marks to its left that the typing form drops: in the last
// row 9 less two full stops is 7, in the currency row 7 less the euro sign, the space and one full
// stop is 4.
TEST(NumericEdit, AClickGivingTheFocusKeepsTheCaretAtTheDigitClicked) {
    const struct {
        Kind kind;
        const char* value;
        int clickedAt; // position in the text shown without the focus
        int caret;     // position in the typing text
    } cases[] = {
        {Kind::Decimal, "1234.5", 3, 2},         // "1.2|34,50" -> "12|34,50"
        {Kind::DecimalCurrency, "1234.5", 7, 4}, // "€ 1.234|,50" -> "1234|,50"
        {Kind::Num, "-1234567.25", 9, 7},        // "-1.234.56|7,25" -> "-123456|7,25"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        CNumericEditBase* edit = makeEdit(c.kind, c.value, 2);
        Form form(edit);
        ASSERT_TRUE(form.Show());
        // The caret is moved only to learn where that character lies on the screen; the edit has
        // no focus yet, so the position refers to the display form.
        edit->setCursorPosition(c.clickedAt);
        QRect r;
        // Each cast must name the very type makeEdit created for the kind. A new kind in the table
        // needs a branch of its own, or it would fall into the one for CNumEdit.
        if (c.kind == Kind::Decimal)
            r = static_cast<Probe<CDecimalNumEdit>*>(edit)->cursorRect();
        else if (c.kind == Kind::DecimalCurrency)
            r = static_cast<Probe<CDecimalCurrencyEdit>*>(edit)->cursorRect();
        else
            r = static_cast<Probe<CNumEdit>*>(edit)->cursorRect();
        QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(r.center().x(), edit->height() / 2));
        ASSERT_TRUE(edit->hasFocus());
        EXPECT_FALSE(edit->text().contains(u'.')) << "typing form";
        EXPECT_EQ(edit->cursorPosition(), c.caret);
        EXPECT_FALSE(edit->hasSelectedText()) << "a click selects nothing";
    }
}

// The decimal edit compares values, the floating edit texts: the same Backspace from "12,30" to
// "12,3" gives no notice in the first and one in the second.
TEST(NumericEdit, TheDecimalEditTellsItsParentOnlyOfRealChanges) {
    auto* edit = new CDecimalNumEdit;
    Form form(edit);
    edit->Init(Dec("12.3"), 2, true);
    ASSERT_TRUE(form.Show());
    // Listening starts before the focus arrives, so a notice sent by the mere change to the typing
    // form would be counted too.
    QSignalSpy changes(edit, &CNumericEditBase::changed);
    form.Focus();
    EXPECT_EQ(edit->text(), QStringLiteral("12,30"));
    // Position 5 is the end of "12,30", so Backspace removes the last zero.
    edit->setCursorPosition(5);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("12,3"));
    EXPECT_EQ(changes.count(), 0) << "12,30 -> 12,3 is the same value";
    QTest::keyClick(edit, '4');
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(edit->Get_Number(), Dec("12.34"));
    form.Leave();
    EXPECT_EQ(edit->text(), QStringLiteral("12,34"));
    EXPECT_EQ(changes.count(), 1) << "changing form is no change";

    // The floating edit notifies every change of its text.
    auto* num = new CNumEdit;
    Form floating(num);
    num->Init(12.3, 2, true);
    ASSERT_TRUE(floating.Show());
    floating.Focus();
    // Here listening starts after the focus, so only the Backspace is counted and not the change
    // of form.
    QSignalSpy numChanges(num, &CNumericEditBase::changed);
    num->setCursorPosition(5);
    QTest::keyClick(num, Qt::Key_Backspace);
    EXPECT_EQ(numChanges.count(), 1);
}

// A pasted number loses its grouping, outer spaces, currency mark or percent sign. In the decimal
// edits other text lands unchanged, even with too many decimals or a minus that is not allowed,
// and is judged later as a whole; the floating edit inserts nothing for "dieci".
TEST(NumericEdit, PastedAndDroppedTextPassesTheRulesOfTypedCharacters) {
    const struct {
        Kind kind;
        int decimals;
        bool negative;
        const char* pasted;
        const char* after; // from an empty, focused edit
    } cases[] = {
        {Kind::Decimal, 2, true, "abc", "abc"},
        {Kind::Decimal, 2, true, "12a", "12a"},
        {Kind::Decimal, 2, true, "1.234,50", "1234,50"},
        {Kind::Decimal, 2, true, "1.234", "1234"},
        {Kind::Decimal, 2, true, "12.5", "12.5"},
        {Kind::Decimal, 2, true, " 7 ", "7"},
        {Kind::Decimal, 2, true, "1,2,3", "1,2,3"},
        {Kind::Decimal, 2, true, "1,234", "1,234"},
        {Kind::Decimal, 2, false, "-5", "-5"},
        {Kind::Decimal, 0, true, "12,5", "12,5"},
        {Kind::DecimalCurrency, 2, true, "\u20AC 1.234,50", "1234,50"},
        {Kind::DecimalPercentage, 2, true, "12,5%", "12,5"},
        {Kind::Num, 2, true, "1.234", "1234"},
        {Kind::Num, 2, true, "dieci", ""},
        {Kind::Decimal, 0, true, "123456789012345678901234567890", "123456789012345678901234567890"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        Form form(makeEdit(c.kind, "0", c.decimals, c.negative));
        ASSERT_TRUE(form.Show());
        form.Focus();
        // Cleared before the spy exists, so that emptying the field does not count as a notice.
        form.edit->clear();
        QSignalSpy changes(form.edit, &CNumericEditBase::changed);
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        QTest::keyClick(form.edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(form.edit->text(), QString::fromUtf8(c.after));
        // Only a paste that inserted nothing has a fixed number of notices; for the others the
        // count is left open.
        if (QString::fromUtf8(c.after).isEmpty()) {
            EXPECT_EQ(changes.count(), 0);
        }
    }

    // A drop is a paste at the drop position.
    auto* edit = new Probe<CDecimalNumEdit>;
    Form form(edit);
    edit->Init(Dec("12"), 2, true);
    ASSERT_TRUE(form.Show());
    form.Focus();
    // Turns a character position into a point and drops there. The caret is put back to 0 before
    // the events, so the text can land at the right place only if the edit uses the point of the
    // drop and not its caret.
    auto drop = [&](const QString& text, int position) {
        edit->setCursorPosition(position);
        const QPoint at = edit->cursorRect().center();
        edit->setCursorPosition(0);
        QMimeData mime;
        mime.setText(text);
        // A real drag enters the widget before it drops, so the edit gets both events in that
        // order.
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &enter);
        QDropEvent event(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &event);
        return event.isAccepted();
    };
    EXPECT_TRUE(drop(QStringLiteral("3"), 2));
    // The 3 goes between the 2 and the comma of the typing text "12,00".
    EXPECT_EQ(edit->text(), QStringLiteral("123,00"));
    EXPECT_EQ(edit->Get_Number(), Dec("123"));
    // A text that is no number lands as dropped and is refused whole: the value is the one
    // the edit held before the typing began, never one read from a part of the text.
    EXPECT_TRUE(drop(QStringLiteral("zero"), 2));
    EXPECT_EQ(edit->text(), QStringLiteral("12zero3,00"));
    // The value is 12 and not 123: the focus has not left since the first drop, so both drops
    // belong to the same typing.
    EXPECT_EQ(edit->Get_Number(), Dec("12"));
    EXPECT_EQ(edit->Refusal(), QStringLiteral("Immettere un numero."));
}

// With precision 2 the shown text needs 30 digits for a value of 28, so neither formatting nor
// reading back may be limited by what a Decimal can hold. The check by startsWith leaves room for
// the decimals that follow in that case.
TEST(NumericEdit, A28DigitValueIsKeptExactly) {
    const char* digits = "1234567890123456789012345678";
    for (int precision : {0, 2}) {
        SCOPED_TRACE(precision);
        auto* edit = new CDecimalNumEdit;
        Form form(edit);
        ASSERT_NO_THROW(edit->Init(Dec(digits), precision, true));
        ASSERT_TRUE(form.Show());
        EXPECT_EQ(edit->Get_Number().ToString(LOCALE_INVARIANT), QString::fromLatin1(digits));
        EXPECT_TRUE(edit->text().startsWith(QStringLiteral("1.234.567.890.123.456.789.012.345.678")));
        // Gaining and losing the focus takes the text to the typing form and back, the step at
        // which digits could be lost.
        form.Focus();
        form.Leave();
        EXPECT_EQ(edit->Get_Number().ToString(LOCALE_INVARIANT), QString::fromLatin1(digits))
            << "reading back the shown text loses nothing";
    }

    // Typed in full; a number beyond what a Decimal holds is refused, never cut or read as 0.
    auto* edit = new CDecimalNumEdit;
    Form form(edit);
    edit->Init(Decimal(0), 0, true);
    ASSERT_TRUE(form.Show());
    form.Focus();
    // The focus selected the 0, so the first digit replaces it.
    QTest::keyClicks(edit, QString::fromLatin1(digits));
    EXPECT_EQ(edit->Get_Number().ToString(LOCALE_INVARIANT), QString::fromLatin1(digits));
    // Two more digits make 30, too many for a Decimal. The value falls back to the 0 held before
    // the typing, while the text keeps all 30 characters.
    QTest::keyClicks(edit, QStringLiteral("99"));
    EXPECT_EQ(edit->Get_Number(), Decimal(0)) << "never the first 29 digits";
    EXPECT_EQ(edit->text().size(), 30);
    EXPECT_EQ(edit->Refusal(), QString::fromUtf8("Il numero è troppo lungo."));
}

TEST(NumericEdit, ATypedTextIsItsNumberUnderTheRuleOrRefusedWithItsMessageAndKept) {
    // Typed over a field holding 7,00; "K" is the keypad's full stop. What a caller reads
    // while typing, and once the focus has left, is the rule's value or the 7 the field held.
    const struct {
        const char* keys;
        const char* text;    // in the window once the focus has left
        const char* value;   // Get_Number()
        const char* refusal; // the message shown on leaving; empty: none
    } cases[] = {
        {"1,2,3", "1,2,3", "7", "Immettere un numero."},
        {"123456789012345678901234567890", "123456789012345678901234567890", "7", "Il numero è troppo lungo."},
        {"12,50", "12,50", "12.5", ""},
        {"1.234,56", "1.234,56", "1234.56", ""},
        {"3K25", "3,25", "3.25", ""},
        {"1,234", "1,234", "7", "Il numero ha troppi decimali: al massimo 2."},
    };
    for (Kind kind : {Kind::Decimal, Kind::DecimalCurrency}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.keys) + (kind == Kind::Decimal ? " number" : " amount"));
            // The cast relies on the amount edit being a CDecimalNumEdit too; a kind outside that
            // family must not join the loop.
            auto* edit = static_cast<CDecimalNumEdit*>(makeEdit(kind, "7", 2));
            Form form(edit);
            ASSERT_TRUE(form.Show());
            // Must exist before the focus leaves, since leaving with a refused text brings up a
            // message box.
            CMessageBoxResponder boxes;
            form.Focus(); // the whole text selected: typing replaces it
            for (const char key : std::string(c.keys)) {
                // The keypad's full stop must arrive as a decimal comma: "3K25" becomes "3,25".
                if (key == 'K')
                    QTest::keyClick(edit, Qt::Key_Period, Qt::KeypadModifier);
                else
                    QTest::keyClick(edit, key);
                // Read after each key, because a caller may ask at any moment. For "1,2,3" the
                // value may be 1 or 1.2 on the way, but once the second comma is in, the text is
                // no number and only 7 is right.
                const Decimal seen = edit->Get_Number();
                QString invariant;
                const bool number = CLocaleService::ParseTypedNumber(edit->text(), &invariant);
                EXPECT_TRUE(seen == Dec("7") || (number && seen == Decimal(invariant, LOCALE_INVARIANT)))
                    << "after '" << key << "' the edit reads " << seen.ToString(LOCALE_INVARIANT).toStdString();
            }
            form.Leave();
            // Pending events run first, so a message put off to the event loop is counted as well.
            QCoreApplication::processEvents();
            const QString refusal = QString::fromUtf8(c.refusal);
            const bool refused = !refusal.isEmpty();
            EXPECT_EQ(edit->Get_Number(), Dec(c.value));
            EXPECT_EQ(edit->Refusal(), refusal);
            ASSERT_EQ(boxes.Count(), refused ? 1 : 0);
            if (refused) {
                EXPECT_EQ(boxes.LastText(), refusal);
                EXPECT_EQ(edit->text(), QString::fromUtf8(c.text)) << "the text stays to be mended";
            }
        }
    }
}

// Group takes out full stops already present before it sets its own, so "1.234" does not change
// its grouping, and an empty text reads as 0. The minus follows the mark here, while the currency
// edits put it in front.
TEST(CValutaCtrl, GroupsBehindTheMarkAndNeverWritesPastABuffer) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"1234567", "\u00A3 1.234.567"}, {"", "\u00A3 0"},           {"123", "\u00A3 123"},
        {"1234", "\u00A3 1.234"},        {"-1234", "\u00A3 -1.234"}, {"1.234", "\u00A3 1.234"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CValutaCtrl::Group(QString::fromLatin1(c.text)), QString::fromUtf8(c.shown)) << c.text;

    auto* valuta = new CValutaCtrl;
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    layout->addWidget(valuta);
    auto* other = new QLineEdit;
    layout->addWidget(other);
    ASSERT_TRUE(ShowActive(window, 300, 60));
    // The focus is moved away first, so that SetWindowText is seen in the grouped form.
    other->setFocus(Qt::TabFocusReason);
    valuta->SetWindowText(QStringLiteral("1234567"));
    EXPECT_EQ(valuta->text(), QStringLiteral("\u00A3 1.234.567"));
    valuta->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(valuta->text(), QStringLiteral("1234567"));
    // The 8 must be added behind the digits and not replace them, so this edit may not keep its
    // text selected on a tab focus as the number edits do.
    QTest::keyClick(valuta, '8');
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(valuta->text(), QStringLiteral("\u00A3 12.345.678"));
    QString plain;
    valuta->GetWindowText(plain);
    EXPECT_EQ(plain, QStringLiteral("12345678"));
    EXPECT_EQ(valuta->GetString(), QStringLiteral("12345678"));

    // Filled with a mark so that a write beyond the given size shows.
    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    // A size of 5 leaves room for four digits and the closing zero at index 4; index 5 must stay
    // untouched.
    EXPECT_EQ(valuta->GetWindowText(buffer, 5), 4);
    EXPECT_STREQ(buffer, "1234");
    EXPECT_EQ(buffer[5], '#') << "nothing written past the size";
    // With size 0 not even a closing zero may be written, so the 1 of the previous call is still
    // there.
    EXPECT_EQ(valuta->GetWindowText(buffer, 0), 0);
    EXPECT_EQ(buffer[0], '1');

    // Longer than any fixed buffer: every digit kept.
    const QString longText(3000, u'7');
    valuta->SetWindowText(longText);
    valuta->GetWindowText(plain);
    EXPECT_EQ(plain, longText);
}
