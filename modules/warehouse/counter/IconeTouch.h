#pragma once
// The images of the touch keypad's sections and buttons, as their set-up dialogs show and
// choose them.
#include "controls/ListViewTypes.h"

class CDatabase;
class QPushButton;
class QWidget;

namespace touch_icone {

// The image button: the chosen image, none for -1.
void MostraIconaTouch(QPushButton* pulsante, long icona);
// A "..." button that shows an image, not flat.
QPushButton* NuovoPulsanteIcona(QWidget* parent, int id);
// The icon chooser on the touch images: the chosen index, -1 when cancelled.
long ScegliIconaTouch(QWidget* parent, CDatabase* database);
// The system's colour of a button face.
COLORREF ColoreFacciaPulsante();

} // namespace touch_icone
