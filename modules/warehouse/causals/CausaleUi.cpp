/*
 * Small widget helpers: a titled radio group, the conversion between a three-way flag and a radio
 * index, and a field's background colour.
 */
#include "warehouse/causals/CausaleUi.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace CausaleUi {

QList<QAbstractButton*> GruppoRadio(QWidget* parent, QBoxLayout* layout, const QString& title,
                                    const QStringList& captions) {
    auto* group = new QGroupBox(title, parent);
    auto* inner = new QVBoxLayout(group);
    QList<QAbstractButton*> buttons;
    for (const QString& caption : captions) {
        // Sharing the group box as parent makes the buttons mutually exclusive.
        auto* button = new QRadioButton(caption, group);
        inner->addWidget(button);
        buttons << button;
    }
    layout->addWidget(group);
    return buttons;
}

// Flags 1, -1 and 0 survive the round trip through FlagDaIndice; any other flag, such as 5, gives
// index 2 and comes back as 0.
int IndiceDaFlag(long flag) {
    if (flag == 1)
        return 0;
    if (flag == -1)
        return 1;
    return 2;
}

long FlagDaIndice(int index) {
    if (index == 0)
        return 1;
    if (index == 1)
        return -1;
    return 0;
}

void Colora(QWidget* widget, const QColor& colour) {
    // Works on a copy of the widget's own palette, so its other colour roles stay as they were.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, colour);
    widget->setPalette(palette);
}

} // namespace CausaleUi
