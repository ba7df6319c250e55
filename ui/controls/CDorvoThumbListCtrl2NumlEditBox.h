#pragma once
// The quantity editor of a thumbnail cell. Its value is the cell's invariant text read
// straight into a Decimal, at as many decimals as the text has; what is typed is read by the
// one rule for typed numbers ("1,5", "1.234"; the keypad's full stop types the comma), and a
// refused text is never written: Enter shows the message and keeps the box open. When it loses the focus it writes
// the value back in invariant form (unless Escape cancelled it) and closes; Enter, after
// writing, acts as the cell's add button. Tab, Enter, Escape and releasing Up or Down give
// the focus back to the list.
#include "dblib/Decimal.h"
#include <QLineEdit>
#include <QPointer>

class CDorvoThumbListCtrl2;

class CDorvoThumbListCtrl2NumlEditBox : public QLineEdit {
    Q_OBJECT

public:
    CDorvoThumbListCtrl2NumlEditBox(CDorvoThumbListCtrl2* list, int item, int subItem, bool keepEmpty);
    ~CDorvoThumbListCtrl2NumlEditBox() override;

    const Decimal& GetValue() const { return m_value; }
    int GetPrecision() const { return m_precision; }
    bool IsConfirmed() const { return m_confirmed; }
    bool IsCancelled() const { return m_cancelled; }
    // The list goes away: close without writing or calling it.
    void Abandon();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void ReturnFocus();
    // The typed text as a value; false when it cannot be one.
    bool ReadValue(Decimal& value, QString* message) const;
    void Close();

    QPointer<CDorvoThumbListCtrl2> m_list;
    int m_item;
    int m_subItem;
    bool m_keepEmpty;
    bool m_confirmed = false;
    bool m_cancelled = false;
    bool m_closing = false;
    bool m_holding = false;
    QString m_refusal;
    Decimal m_value;
    int m_precision = 0;
};
