#include "partners/partners/PartnerFormUi.h"

#include <QPalette>
#include <QPushButton>
#include <QWidget>

namespace {

void Paint(QWidget* field, const QColor& colour, bool on) {
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, on ? colour : QPalette().color(QPalette::Base));
    field->setPalette(palette);
}

} // namespace

namespace PartnerFormUi {

void PaintOptional(QWidget* field, bool on) {
    Paint(field, QColor(193, 253, 157), on);
}

void PaintMandatoryChoice(QWidget* field, bool on) {
    Paint(field, QColor(235, 231, 254), on);
}

void PaintOptionalChoice(QWidget* field, bool on) {
    Paint(field, QColor(230, 247, 179), on);
}

QPushButton* NewSmallButton(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setFixedWidth(28);
    return button;
}

QString IndirizzoMancante() {
    return QStringLiteral("ATTENZIONE!\n\nSpecificare l'indirizzo della sede");
}

} // namespace PartnerFormUi
