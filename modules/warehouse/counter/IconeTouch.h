#pragma once
// The images of the touch keypad's sections and buttons, as their set-up dialogs show and
// choose them.
#include "controls/ListViewTypes.h"

class CColorSelect;
class CDatabase;
class QCheckBox;
class QFormLayout;
class QPushButton;
class QSpinBox;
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

// The position spin (1 to 9999).
QSpinBox* NuovaPosizione(QWidget* parent, int id);
// The rows of an own colour: the check "Utilizza colore del pulsante personalizzato" and the
// colour button below it, enabled while the check is on.
void AggiungiColoreProprio(QWidget* parent, QFormLayout* form, int idCheck, int idColore, QCheckBox*& check,
                           CColorSelect*& colore);
// A stored colour (-1: none) into the colour button and the own-colour flag.
void MostraColoreProprio(long stored, CColorSelect* colore, int& proprio);
// The colour to store: the button's when the own colour is on, else -1.
long ColoreDaSalvare(bool proprio, COLORREF colore);
// Chooses an image for `pulsante`: false when cancelled, else `icona` is the chosen one, shown.
bool ScegliEMostraIcona(QWidget* parent, CDatabase* database, QPushButton* pulsante, long& icona);

} // namespace touch_icone
