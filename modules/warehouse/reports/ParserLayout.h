#pragma once
// The pieces the report-parameter dialogs lay out alike: the small "..." and "X" buttons beside
// a field and the row of OK and Cancel at the bottom.
#include <QString>

class QBoxLayout;
class QPushButton;
class QWidget;

namespace ParserLayout {

// A small button of a field (no default button), added to `row`.
QPushButton* PulsanteCampo(const QString& text, QWidget* parent, QBoxLayout* row);
// OK (the default) and Cancel, added to `layout`.
void OkAnnulla(QWidget* dialog, QBoxLayout* layout);

} // namespace ParserLayout
