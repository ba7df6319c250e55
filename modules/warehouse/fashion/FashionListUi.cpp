/*
 * Builds the code-picking rows shared by the fashion windows and carries out the choice and the
 * deletion of a list row. The functions keep no state: widgets, database and callbacks come from
 * the caller, and a window typically passes the row given by ChosenRow on to DeleteRow.
 */
#include "warehouse/fashion/FashionListUi.h"

#include "controls/CDorvoListCtrl.h"
#include "framework/autowindows/CBeanClass.h"
#include "framework/dialogs/FormFields.h"
#include "framework/lists/CDorvoListDialogCore.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace FashionListUi {

// Returns the edit so that the caller can show the picked value in it; being read-only, it changes
// through the two callbacks and not by typing.
QLineEdit* AddFilterRow(QWidget* dialog, QVBoxLayout* layout, const QString& label, int editId, int pickId,
                        int clearId, std::function<void()> pick, std::function<void()> clear) {
    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(label, dialog));
    QLineEdit* edit = FormFields::NewEdit(dialog, 0, false, true);
    CDialogItem::SetID(edit, editId);
    filter->addWidget(edit, 1);
    auto* pickButton = FormFields::NewPickButton(dialog);
    CDialogItem::SetID(pickButton, pickId);
    auto* clearButton = new QPushButton(QStringLiteral("X"), dialog);
    CDialogItem::SetID(clearButton, clearId);
    filter->addWidget(pickButton);
    filter->addWidget(clearButton);
    layout->addLayout(filter);
    // The dialog is the context object of both connections, so the callbacks, which usually
    // capture it, are disconnected when it is destroyed.
    QObject::connect(pickButton, &QPushButton::clicked, dialog, std::move(pick));
    QObject::connect(clearButton, &QPushButton::clicked, dialog, std::move(clear));
    return edit;
}

int ChosenRow(CDorvoListDialogCore& dialog) {
    const int row = dialog.GetListSelectedItem();
    if (row < 0)
        CMessageBoxUtility::AfxMessageBox(
            &dialog, QStringLiteral("Selezionare prima un'elemento dalla lista"), MB_ICONEXCLAMATION);
    return row;
}

void DeleteRow(QWidget* owner, CDatabase* database, CDorvoListCtrl& list, int row, const QString& question,
               const QString& sql, const QVariantList& params) {
    // No is the default button, so pressing Enter by habit deletes nothing.
    if (CMessageBoxUtility::AfxMessageBox(owner, question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) !=
        IDYES)
        return;
    try {
        database->ExecuteSQL(sql, params);
        // The row goes after the statement has succeeded; an exception skips this line and leaves
        // the list matching the table.
        list.DeleteItem(row);
    } catch (const CDBException& e) {
        CBeanClass::AfxMessageBox(e);
    }
}

// The two edits are made by the caller, which keeps its own pointers to them; the buttons are
// created here and reached later through their ids.
void AddPickedCode(QWidget* parent, QFormLayout* form, QLineEdit* code, QLineEdit* description, int pickId,
                   int clearId, std::function<void()> pick, std::function<void()> clear) {
    auto* pickButton = FormFields::NewPickButton(parent);
    CDialogItem::SetID(pickButton, pickId);
    auto* clearButton = new QPushButton(QStringLiteral("X"), parent);
    CDialogItem::SetID(clearButton, clearId);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(code, 1);
    codeRow->addWidget(pickButton);
    codeRow->addWidget(clearButton);
    form->addRow(QStringLiteral("Codice"), codeRow);
    form->addRow(QStringLiteral("Descrizione"), description);
    QObject::connect(pickButton, &QPushButton::clicked, parent, std::move(pick));
    QObject::connect(clearButton, &QPushButton::clicked, parent, std::move(clear));
}

} // namespace FashionListUi
