#include "framework/dialogs/FormFields.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"

#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

namespace {

// Turns what is typed into capitals.
class CUpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

} // namespace

namespace FormFields {

QLineEdit* NewEdit(QWidget* parent, int maxLength, bool upper, bool readOnly) {
    auto* edit = new QLineEdit(parent);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    if (upper)
        edit->setValidator(new CUpperCaseValidator(edit));
    edit->setReadOnly(readOnly);
    return edit;
}

QLineEdit* NewEditWithId(QWidget* parent, int id, int maxLength, bool upper, bool readOnly) {
    QLineEdit* edit = NewEdit(parent, maxLength, upper, readOnly);
    CDialogItem::SetID(edit, id);
    return edit;
}

bool IsCodeShown(const QString& shown, const QString& code) {
    return shown == code.toUpper();
}

void DDX_UpperCaseCode(CDataExchange* pDX, QLineEdit* edit, QString& code) {
    QString text = code;
    DDX_Text(pDX, edit, text);
    if (pDX->m_bSaveAndValidate && !IsCodeShown(text, code))
        code = text;
}

void PaintMandatoryChoice(QLineEdit* edit, bool on) {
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

} // namespace FormFields
