#include "CDateEdit.h"

#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionSpinBox>

#include <algorithm>

CDateEdit::CDateEdit(QWidget* parent) : QDateEdit(parent) {}

QSize CDateEdit::sizeHint() const {
    QSize hint = QDateEdit::sizeHint();
    hint.setWidth(std::max(hint.width(), WholeWidth()));
    return hint;
}

QSize CDateEdit::minimumSizeHint() const {
    QSize hint = QDateEdit::minimumSizeHint();
    hint.setWidth(std::max(hint.width(), WholeWidth()));
    return hint;
}

int CDateEdit::WholeWidth() const {
    ensurePolished();
    const QFontMetrics metrics(font());
    // The date of the format with each digit in turn: the widest digit decides.
    const QString sample = textFromDateTime(QDateTime(QDate(2026, 12, 15), QTime(23, 59, 59)));
    int text = 0;
    for (char digit = '0'; digit <= '9'; ++digit) {
        QString s = sample;
        for (QChar& c : s)
            if (c.isDigit())
                c = QLatin1Char(digit);
        text = std::max(text, metrics.horizontalAdvance(s));
    }
    // The field beside the arrow in a wide frame; the frame is wider than the field by as much
    // at any width. The text field draws 2 px in from each side and its cursor after the text.
    const int frame = 1000;
    const int height = QDateEdit::sizeHint().height();
    QRect field;
    if (calendarPopup()) {
        QStyleOptionComboBox option;
        option.initFrom(this);
        option.editable = true;
        option.rect = QRect(0, 0, frame, height);
        option.subControls = QStyle::SC_ComboBoxEditField;
        field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    } else {
        QStyleOptionSpinBox option;
        initStyleOption(&option);
        option.rect = QRect(0, 0, frame, height);
        field = style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, this);
    }
    return frame - field.width() + text + 8;
}
