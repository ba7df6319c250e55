#pragma once
// The single-line edit that the header's filter row opens over a column. Enter, Tab and
// Escape (which cancels) give the focus back to the header; on losing the focus the edit
// reports the typed text (null when cancelled) to the header once, stores it as the
// column's filter text when the answer is non-zero, and deletes itself.
#include <QLineEdit>
#include <QPointer>

class CDorvoHeaderCtrl;

class CDorvoHeaderFilterEdit : public QLineEdit {
    Q_OBJECT

public:
    CDorvoHeaderFilterEdit(CDorvoHeaderCtrl* header, int column);

    int GetColumn() const { return m_column; }
    bool IsCancelled() const { return m_cancelled; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void finish();

    QPointer<CDorvoHeaderCtrl> m_header;
    int m_column;
    bool m_cancelled = false;
    bool m_reported = false;
};
