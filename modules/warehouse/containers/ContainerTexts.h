#pragma once
// What the container windows share: number texts read as the database stores them, the
// precisions they round to, their command buttons, the colours of their edits and the checks
// of what still uses a container or a causal.
#include "dblib/Decimal.h"

#include <QString>

class CDatabase;
class QColor;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ContainerTexts {

// A stored number text ('.' decimals, no grouping) as a Decimal; 0 for an empty or bad text.
Decimal Numero(const QString& text);
// The number rounded to `decimals`, as invariant text ("12.50").
QString Testo(const Decimal& value, int decimals);
// The price and VAT precisions of the configuration, each read in turn; after a database error
// (shown over owner) the ones not read keep their value.
void LeggiPrecisioni(QWidget* owner, CDatabase* database, int& prezzi, int& iva);
// A command button of a form (container windows, voucher issue): the icon of the table, 16-pixel,
// never the default.
QPushButton* Bottone(QWidget* parent, int id, const QString& text, unsigned int icon);
// The edit's background: mandatory edits white, optional ones RGB(193, 253, 157).
void Colora(QLineEdit* edit, bool mandatory);
// Why the container cannot be deleted (an article holds it, a movement line moves it), empty
// when nothing uses it.
QString UsoVuoto(CDatabase* database, const QString& code);
// Why the causal cannot be deleted (movements of it are stored), empty when none are.
QString UsoCausaleVuoto(CDatabase* database, long id);

} // namespace ContainerTexts
