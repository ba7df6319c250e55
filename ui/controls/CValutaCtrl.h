#pragma once
// The edit of whole amounts of the old currency: without the focus the digits are shown
// grouped with "." behind the currency mark "£" and a blank ("£ 1.234.567", an empty text
// "£ 0"); with the focus, and to the program, the text is plain ("1234567").
#include <QLineEdit>
#include <QString>

class CValutaCtrl : public QLineEdit {
    Q_OBJECT

public:
    explicit CValutaCtrl(QWidget* parent = nullptr);
    ~CValutaCtrl() override;

    // Shows the grouped form of the text.
    void SetWindowText(const QString& text);
    // The window text without the grouping.
    void GetWindowText(QString& text) const;
    // The same copied into the caller's buffer of `size` bytes, cut to fit and always
    // terminated; the number of characters copied (0 for no buffer).
    int GetWindowText(char* buffer, int size) const;
    // The last unformatted text of the window.
    const QString& GetString() const { return m_string; }

    static QString Group(const QString& text);
    static QString Ungroup(const QString& text);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString m_string;
};
