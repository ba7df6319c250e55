#pragma once
// What the causal windows share in their layout: groups of radio buttons, the combos of linked
// causals and the background colours of their fields.
#include <QColor>
#include <QList>
#include <QStringList>

class QAbstractButton;
class QBoxLayout;
class QWidget;

namespace CausaleUi {

// A titled group of radio buttons, one per caption, added to the layout; its buttons in order.
QList<QAbstractButton*> GruppoRadio(QWidget* parent, QBoxLayout* layout, const QString& title,
                                    const QStringList& captions);
// Radio index of a three-way flag: 1 the first button, -1 the second, anything else the third;
// and back.
int IndiceDaFlag(long flag);
long FlagDaIndice(int index);

// The background of a field outside view mode.
void Colora(QWidget* widget, const QColor& colour);
inline QColor ObbligatorioEdit() {
    return QColor(255, 255, 255);
}
inline QColor ObbligatorioSelez() {
    return QColor(235, 231, 254);
}
inline QColor FacoltativoEdit() {
    return QColor(193, 253, 157);
}
inline QColor FacoltativoSelez() {
    return QColor(230, 247, 179);
}

} // namespace CausaleUi
