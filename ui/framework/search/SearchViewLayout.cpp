/*
 * Creates the widgets the search views share, marks them with their dialog ids and puts them in
 * layouts the caller supplies. No state is kept between calls, and the new widgets are children of
 * the view or of a group box in it, so Qt deletes them with the view. AddGridCommandsAndList
 * closes a view's layout and uses NewCommandRow and AddFound for the row in the middle.
 */
#include "framework/search/SearchViewLayout.h"

#include "controls/CDateEdit.h"
#include "framework/search/CDorvoSearchListFormView.h"
#include "platform/widgets/CDialogItem.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace SearchViewLayout {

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

QHBoxLayout* NewCommandRow(QWidget* view) {
    using V = CDorvoSearchFormView;
    auto* buttons = new QHBoxLayout;
    // The order of the ids is the order of the buttons from left to right.
    for (int id : {V::IDC_NEW, V::IDC_UPDATE, V::IDC_VIEW, V::IDC_DELETE, V::IDC_REFRESH, V::IDC_PRINT,
                   V::IDC_EMPTY}) {
        auto* button = new QPushButton(view);
        CDialogItem::SetID(button, id);
        buttons->addWidget(button);
    }
    // The stretch holds the buttons at the left, so whatever is added afterwards, such as the
    // found count, goes to the right edge.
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
    // A caption and its field take two columns: pairs placed at columns 0 and 2 have their fields
    // in 1 and 3, the ones AddGridCommandsAndList stretches.
    grid->addWidget(field, row, column + 1);
    return label;
}

// Both pointers are overwritten with new widgets that are in no layout yet; AddPeriod places them.
void NewPeriodDate(QWidget* view, int id, CDateEdit*& date, QCheckBox*& check) {
    date = new CDateEdit(view);
    CDialogItem::SetID(date, id);
    date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    date->setCalendarPopup(true);
    check = new QCheckBox(view);
    QObject::connect(check, &QCheckBox::toggled, date, &QWidget::setEnabled);
}

void AddPeriod(QWidget* view, QGridLayout* grid, int row, int column, int span, const QString& title,
               QCheckBox* checkDal, CDateEdit* dal, QCheckBox* checkAl, CDateEdit* al) {
    auto* periodo = new QGroupBox(title, view);
    // Built on the group box, this becomes its layout, so the checks and dates added to it turn
    // from children of the view into children of the group.
    auto* righe = new QHBoxLayout(periodo);
    righe->addWidget(new QLabel(QStringLiteral("dal"), periodo));
    righe->addWidget(checkDal);
    righe->addWidget(dal);
    righe->addWidget(new QLabel(QStringLiteral("al"), periodo));
    righe->addWidget(checkAl);
    righe->addWidget(al);
    grid->addWidget(periodo, row, column, 1, span);
}

void AddGridCommandsAndList(QWidget* view, QBoxLayout* layout, QGridLayout* grid, QLabel* found, QWidget* list) {
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);
    QHBoxLayout* buttons = NewCommandRow(view);
    AddFound(view, buttons, found);
    layout->addLayout(buttons);
    // Only the list has a stretch factor, so extra height goes to it.
    layout->addWidget(list, 1);
}

} // namespace SearchViewLayout
