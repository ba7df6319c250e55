#pragma once
// What the number edits share: the Italian separators, the filter that every typed,
// pasted or dropped character passes, the caret kept where a click put it, and the
// change of the window text between its typing form (with the focus) and its display
// form (without it). The edits derive from it; it is no control of its own.
#include <QChar>
#include <QLineEdit>

class CNumericEditBase : public QLineEdit {
    Q_OBJECT

public:
    ~CNumericEditBase() override;

    QChar GetDecimalSeparator() const { return m_decimalSeparator; }
    QChar GetThousandsSeparator() const { return m_thousandsSeparator; }

    // The character filter over the window's text and selection: false refuses c; an
    // accepted c may come back replaced ("." becomes the decimal separator).
    bool Validate_Char(QChar& c) const;

signals:
    // The change notice the parent hears: the floating edits give it on every change of
    // the text, the decimal edits only when the value changed.
    void changed();

protected:
    explicit CNumericEditBase(QWidget* parent);

    // The focus came (not read-only): the typing form; the focus left: the value read
    // from the window and the display form; the text changed.
    virtual void OnSetFocus() = 0;
    virtual void OnKillFocus() = 0;
    virtual void OnTextChange() = 0;
    // The decimal edits check what remains when the selection is removed; the floating
    // ones the whole text (and refuse the decimal separator at the start).
    virtual bool ChecksRemainingText() const = 0;
    // Pasted text without the marks the edit itself shows (currency sign, "%").
    virtual QString StripMarks(const QString& text) const;
    // A whole text the edit can hold.
    virtual bool AcceptsText(const QString& text) const;
    // The decimal edits take the text as typed and read it whole by the one rule for typed
    // numbers: nothing typed is dropped or moved on the way (a dropped letter or digit would
    // silently change the number meant), so that a text that is no number, or does not fit
    // the field, is refused with its message. The floating edits filter as they go.
    virtual bool TypesFreely() const { return false; }

    // The filter on a given text and selection.
    bool ValidateChar(QChar& c, const QString& text, int selStart, int selEnd) const;
    // Inserts pasted or dropped text at the selection when each of its characters passes
    // the filter as if typed (an Italian grouped number, "1.234,50", is read ungrouped);
    // otherwise beeps and changes nothing.
    bool PasteText(const QString& text);
    // Thousands separators put into a plain number text ("-1234,5" -> "-1.234,5").
    QString InsertThousands(QString text) const;
    // The text without the currency symbol and blanks (the currency edits' marks).
    static QString WithoutCurrency(QString text, QChar symbol) {
        text.remove(symbol);
        text.remove(u' ');
        return text;
    }
    // A currency character as the system passes it: 0x80 (the euro of code page 1252) is "€".
    static QChar SymbolFromCharacter(QChar c) { return c.unicode() == 0x80 ? QChar(0x20AC) : c; }
    // The typing form shown while focused and editable.
    bool HasTypingFocus() const { return hasFocus() && !isReadOnly(); }

    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

    bool m_mouseFocus = false;
    QChar m_thousandsSeparator;
    QChar m_decimalSeparator;
    int m_decimals = 2;
    bool m_negative = true;

private:
    void selection(int* start, int* end) const;
    void flushSetFocus();

    bool m_pendingSetFocus = false;
};
