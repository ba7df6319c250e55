#pragma once
// What the partner tree panes share (the alphabetical, geography and geography-and-sector
// panes): their filter combos, tool buttons and images.
#include <QList>

class CDatabase;
class QBoxLayout;
class QComboBox;
class QPushButton;
class QWidget;

namespace PartnerTreeDialogs {

// A drop-down list painted as an optional choice, RGB(230, 247, 179).
QComboBox* NewCombo(QWidget* parent, int id);
QPushButton* NewToolButton(QWidget* parent, int id, QBoxLayout* layout);
// "*** Tutti gli agenti ***" (-1), then the collaborators by surname and name; a database
// error is shown and the items so far stay.
void CaricaAgente(QWidget* owner, CDatabase* database, QComboBox* combo);
// "Ricerca solo i CLIENTI" (1), "Ricerca solo i FORNITORI" (2), "Ricerca TUTTI" (0).
void CaricaClienteFornitore(QComboBox* combo);
// The selected item's value; -1 without a selection.
int Valore(const QComboBox* combo);
// Asks the main program to open the partner: request section 1, operation 1, the id first.
void ApriAzienda(unsigned long id);
// The images of the tool-button strip (11317) on the buttons.
void SetButtonImages(const QList<QPushButton*>& buttons, const QList<int>& images);

} // namespace PartnerTreeDialogs
