#pragma once
// What every in-place editor of the editable list is besides its control: the cell it
// edits and the way the edit ends. Escape cancels, Enter and Tab give the focus back to
// the list (never to the dialog's default button, cancel or tab order); when the editor
// loses the focus (but not to its own calendar or drop-down) it reads its result, the
// view closes it (it is deleted later, never by the list) and the list reports the end
// to its owner and writes the accepted value.
#include "platform/WinTypes.h"
#include <QPointer>
#include <QString>

class CDorvoListEditableCtrl;
class QEvent;
class QFocusEvent;
class QKeyEvent;
class QWidget;

class CDorvoListEditableChildCtrl {
public:
    virtual ~CDorvoListEditableChildCtrl();

    int GetRow() const { return m_row; }
    int GetColumn() const { return m_column; }
    BOOL IsCancelled() const { return m_cancelled; }
    // The editor as a window.
    QWidget* GetWindow() const { return m_window; }
    CDorvoListEditableCtrl* GetListCtrl() const;

    int m_row;
    int m_column;
    BOOL m_cancelled = FALSE;
    QWidget* m_window;

protected:
    CDorvoListEditableChildCtrl(QWidget* window, CDorvoListEditableCtrl* list, int row, int column);

    // The editor's result, read before its own handling of the focus loss; false when it
    // has none (no item chosen), which counts as cancelled.
    virtual bool ReadResult(QString& text, DWORD& data) = 0;
    // Enter or Tab: true when the editor refuses what it holds (it showed why with
    // ShowRefusal) and the edit goes on.
    virtual bool RefusesResult() { return false; }
    // The refusal's message, while the edit stays open behind it.
    void ShowRefusal(const QString& message);
    // The result's data word goes into the cell too (the combo editors).
    virtual bool WritesData() const { return false; }
    // The focus went to a part of the editor (its calendar or drop-down): the edit goes on.
    virtual bool KeepsEdit(QFocusEvent* event) const;
    // The edit ends: a drop-down or calendar still open closes, without a notice.
    virtual void ClosePopup() {}

    // The editor classes' handlers: Tab and the shortcut check of Enter, Escape and Tab;
    // the keys themselves; the focus loss (before and after the control's own handling).
    bool HandleEvent(QEvent* event);
    bool HandleKeyPress(QKeyEvent* event);
    bool BeginFinish(QFocusEvent* event);
    void Finish();
    // The focus back to the list, which ends the edit.
    void ReturnFocus();
    // Ends the edit now, as on losing the focus.
    void EndEdit();

private:
    QPointer<CDorvoListEditableCtrl> m_list;
    bool m_finished = false;
    bool m_hasResult = false;
    bool m_refusing = false;
    QString m_text;
    DWORD m_data = 0;
};

// An editor: its control joined with the mix-in.
template <class Control> class CDorvoListEditableChild : public Control, public CDorvoListEditableChildCtrl {
public:
    CDorvoListEditableChild(QWidget* parent, CDorvoListEditableCtrl* list, int row, int column)
        : Control(parent), CDorvoListEditableChildCtrl(this, list, row, column) {}

protected:
    bool event(QEvent* event) override { return HandleEvent(event) || Control::event(event); }
    void keyPressEvent(QKeyEvent* event) override {
        if (!HandleKeyPress(event))
            Control::keyPressEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override {
        const bool ends = BeginFinish(event);
        Control::focusOutEvent(event);
        if (ends)
            Finish();
    }
};
