#pragma once
// The pieces the report-parameter dialogs lay out alike: the small "..." and "X" buttons beside
// a field, the year edit, the day picker that may hold no day and the row of OK and Cancel at
// the bottom.
#include <QString>

class CDateTimeCtrlVuoto;
class QBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ParserLayout {

// A small button of a field (no default button), added to `row`.
QPushButton* PulsanteCampo(const QString& text, QWidget* parent, QBoxLayout* row);
// The year edit.
QLineEdit* Anno(QWidget* parent);
// A picker of a day ("dd MMMM yyyy") with its no-day box.
CDateTimeCtrlVuoto* Giorno(QWidget* parent);
// OK (the default) and Cancel, added to `layout`.
void OkAnnulla(QWidget* dialog, QBoxLayout* layout);

} // namespace ParserLayout
