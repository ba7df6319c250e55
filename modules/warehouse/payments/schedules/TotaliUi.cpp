/*
 * Builds the bold labels and read-only amount edits of the totals bars; each widget belongs to the
 * parent passed in, and the returned pointer only gives access to it.
 */
#include "warehouse/payments/schedules/TotaliUi.h"

#include "controls/CDecimalCurrencyEdit.h"

#include <QLabel>

namespace TotaliUi {

namespace {
// Changes a copy of the widget's own font, so family and size stay as they are.
QFont Grassetto(const QWidget* w) {
    QFont f = w->font();
    f.setWeight(QFont::Bold);
    return f;
}
} // namespace

QLabel* Etichetta(QWidget* parent, const QString& testo) {
    auto* l = new QLabel(testo, parent);
    l->setFont(Grassetto(l));
    return l;
}

CDecimalCurrencyEdit* Importo(QWidget* parent, const Decimal& valore, int precisione) {
    auto* e = new CDecimalCurrencyEdit(parent);
    e->Init(valore, precisione, true);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setFont(Grassetto(e));
    return e;
}

} // namespace TotaliUi
