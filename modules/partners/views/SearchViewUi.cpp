/*
 * Builds the pieces of layout that search windows have in common. Widgets created here are
 * children of the view passed in, and those with an id are tagged through CDialogItem::SetID, so
 * later code can reach them by id without keeping pointers.
 */
#include "partners/views/SearchViewUi.h"

#include "framework/search/CDorvoSearchListFormView.h"
#include "platform/widgets/CDialogItem.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace SearchViewUi {

void AddTitle(QWidget* view, QBoxLayout* layout) {
    auto* title = new QHBoxLayout;
    auto* icon = new QLabel(view);
    CDialogItem::SetID(icon, CDorvoSearchFormView::IDC_TITLE_ICON);
    auto* titleText = new QLabel(view);
    CDialogItem::SetID(titleText, CDorvoSearchFormView::IDC_TITLE);
    title->addWidget(icon);
    title->addWidget(titleText, 1);
    layout->addLayout(title);
}

// The row comes back without a parent layout, so the caller must add it to one; until then the
// buttons belong to the view but are placed nowhere.
QHBoxLayout* NewCommandRow(QWidget* view) {
    using V = CDorvoSearchFormView;
    auto* buttons = new QHBoxLayout;
    for (int id : {V::IDC_NEW, V::IDC_UPDATE, V::IDC_VIEW, V::IDC_DELETE, V::IDC_REFRESH, V::IDC_PRINT,
                   V::IDC_EMPTY}) {
        // No text and no click handler are set here: the button carries just its id.
        auto* button = new QPushButton(view);
        CDialogItem::SetID(button, id);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    return buttons;
}

void AddFound(QWidget* view, QBoxLayout* row, QLabel* found) {
    auto* foundCaption = new QLabel(QStringLiteral("Trovati:"), view);
    CDialogItem::SetID(foundCaption, CDorvoSearchListFormView::IDC_FOUND_CAPTION);
    row->addWidget(foundCaption);
    row->addWidget(found);
}

QLabel* AddLabelled(QWidget* view, QGridLayout* grid, int row, int column, const QString& text,
                    QWidget* field, int labelId) {
    auto* label = new QLabel(text, view);
    if (labelId)
        CDialogItem::SetID(label, labelId);
    grid->addWidget(label, row, column);
    grid->addWidget(field, row, column + 1);
    return label;
}

} // namespace SearchViewUi
