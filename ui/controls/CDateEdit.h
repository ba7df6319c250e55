#pragma once
// A date field that shows its whole date at any font and style, also while it is disabled:
// its width is measured from the font and from the room the style leaves to the text beside
// its arrow (a calendar popup's arrow is a combo box's, wider than a spin box's buttons).
#include <QDateEdit>

class CDateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit CDateEdit(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    // The width that shows the widest date of the display format whole.
    int WholeWidth() const;
};
