#pragma once
// What the container windows share: number texts read as the database stores them, the
// colours of their edits and the checks of what still uses a container or a causal.
#include "dblib/Decimal.h"

#include <QString>

class CDatabase;
class QColor;
class QLineEdit;

namespace ContainerTexts {

// A stored number text ('.' decimals, no grouping) as a Decimal; 0 for an empty or bad text.
Decimal Numero(const QString& text);
// The number rounded to `decimals`, as invariant text ("12.50").
QString Testo(const Decimal& value, int decimals);
// The edit's background: mandatory edits white, optional ones RGB(193, 253, 157).
void Colora(QLineEdit* edit, bool mandatory);
// Why the container cannot be deleted (an article holds it, a movement line moves it), empty
// when nothing uses it.
QString UsoVuoto(CDatabase* database, const QString& code);
// Why the causal cannot be deleted (movements of it are stored), empty when none are.
QString UsoCausaleVuoto(CDatabase* database, long id);

} // namespace ContainerTexts
