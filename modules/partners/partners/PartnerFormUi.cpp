/*
 * Maps an on/off switch to a field class of SearchViewSupport and leaves the painting to it, so no
 * colour is named here. Switching off paints the class None and does not restore an earlier class.
 */
#include "partners/partners/PartnerFormUi.h"

#include "framework/search/SearchViewSupport.h"

#include <QPalette>
#include <QPushButton>
#include <QWidget>

namespace PartnerFormUi {

void PaintOptional(QWidget* field, bool on) {
    SearchViewSupport::PaintField(field, on ? SearchViewSupport::EFieldClass::OptionalEdit : SearchViewSupport::EFieldClass::None);
}

void PaintMandatoryChoice(QWidget* field, bool on) {
    SearchViewSupport::PaintField(field, on ? SearchViewSupport::EFieldClass::MandatorySelection : SearchViewSupport::EFieldClass::None);
}

void PaintOptionalChoice(QWidget* field, bool on) {
    SearchViewSupport::PaintField(field, on ? SearchViewSupport::EFieldClass::OptionalSelection : SearchViewSupport::EFieldClass::None);
}

QPushButton* NewSmallButton(const QString& text, QWidget* parent) {
    // The button is deleted with its parent. The caller still has to place it and connect it.
    auto* button = new QPushButton(text, parent);
    button->setFixedWidth(28);
    return button;
}

QString IndirizzoMancante() {
    return QStringLiteral("ATTENZIONE!\n\nSpecificare l'indirizzo della sede");
}

} // namespace PartnerFormUi
