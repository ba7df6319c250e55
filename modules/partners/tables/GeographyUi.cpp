/*
 * Builds the small widgets that forms and lists are assembled from and passes rows of buttons,
 * columns and error boxes on to the list support and message box services. Widgets get their
 * parent when they are created, so Qt deletes them with it and callers keep plain pointers. No
 * state is held here: each function works only on what it is given.
 */
#include "partners/tables/GeographyUi.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListCtrl.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

namespace {

// Turns what is typed into capitals.
class CUpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Rewrites the text in place and accepts it whatever it holds, so typing is never blocked:
    // "ab1" becomes "AB1".
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

} // namespace

namespace GeographyUi {

QLineEdit* NewEdit(QWidget* parent, int maxLength, bool upper, bool readOnly) {
    auto* edit = new QLineEdit(parent);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    // The edit is the validator's parent, because setValidator does not take ownership.
    if (upper)
        edit->setValidator(new CUpperCaseValidator(edit));
    edit->setReadOnly(readOnly);
    return edit;
}

void PaintMandatoryChoice(QLineEdit* edit, bool on) {
    // Works on a copy of the edit's palette, so its other colours stay as they were.
    QPalette palette = edit->palette();
    // Off (the form in view mode): the look of every other read-only field, the window's colour.
    palette.setColor(QPalette::Base, on ? QColor(235, 231, 254) : palette.color(QPalette::Window));
    edit->setPalette(palette);
}

QPushButton* NewPickButton(QWidget* parent) {
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setMaximumWidth(32);
    return button;
}

void AddOkCancel(QWidget* dialog, QBoxLayout* layout) {
    QHBoxLayout* row = CDorvoListWindowSupport::NewOkCancelRow(dialog);
    // Item 1 of the row has to be a push button, since the cast is unchecked; it becomes the one
    // Enter presses.
    static_cast<QPushButton*>(row->itemAt(1)->widget())->setDefault(true);
    layout->addLayout(row);
}


void AddListCommands(QWidget* dialog, QBoxLayout* layout) {
    layout->addLayout(CDorvoListWindowSupport::NewCommandRow(dialog));
}

void InsertColumn(CDorvoListCtrl& list, int column, const QString& title, int width, int format, int type,
                  int editType, int decimals) {
    CDorvoListWindowSupport::InsertColumn(list, column, title, width, format, type, editType, decimals);
}

void ShowError(QWidget* owner, const CDBException& e, const QString& caption) {
    MessageBoxRequest request;
    request.text = e.m_strError;
    request.caption = caption;
    request.type = MB_OK | MB_ICONWARNING;
    request.parent = owner;
    CMessageBoxService::Show(request);
}

} // namespace GeographyUi
