#pragma once
// The grid's number cell, as a delegate of a table view: the stored value (a number, or the
// invariant decimal text "1234.5") shows in the view's locale with as many decimals as it
// has, right-aligned, the whole part grouped in thousands. Derived cells change the value
// before it is written out (OnTextGetPrepareVariant) and the grouping character
// (OnQueryThousandSeparator).
#include <QStyledItemDelegate>

class CExtGridCellNumber : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CExtGridCellNumber(QObject* parent = nullptr);
    ~CExtGridCellNumber() override;

    QString displayText(const QVariant& value, const QLocale& locale) const override;
    // The text of a stored value; empty for no value or a value that is no number.
    QString GetText(const QVariant& value, const QLocale& locale = QLocale()) const;

    // Prepares the value the text is written from; false for no value.
    virtual bool OnTextGetPrepareVariant(QVariant* value) const;
    // The thousands separator: the default locale's.
    virtual void OnQueryThousandSeparator(QString& separator) const;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
