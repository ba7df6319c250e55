#pragma once
// What the branch, shipping-address and channel forms share: their field colours and the
// warning a form gives when its address is incomplete.
#include <QString>

class QPushButton;
class QWidget;

namespace PartnerFormUi {

// Optional edit: RGB(193, 253, 157); mandatory choice: RGB(235, 231, 254); off: the default.
void PaintOptional(QWidget* field, bool on = true);
void PaintMandatoryChoice(QWidget* field, bool on = true);
// Optional choice: RGB(230, 247, 179).
void PaintOptionalChoice(QWidget* field, bool on = true);
// A narrow button beside a field ("...", "X").
QPushButton* NewSmallButton(const QString& text, QWidget* parent);
// "ATTENZIONE!\n\nSpecificare l'indirizzo della sede"
QString IndirizzoMancante();

} // namespace PartnerFormUi
