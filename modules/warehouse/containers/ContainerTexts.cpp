/*
 * Backs the container windows with number conversions, widget set-up and the checks run before a
 * deletion. The functions share no state: callers pass in the database, the owner window or the
 * widget to work on. Each deletion check asks for one referencing row and turns it into an Italian
 * sentence naming it, so an empty string means that the check found no obstacle.
 */
#include "warehouse/containers/ContainerTexts.h"

#include "data/core/CConfigReader.h"
#include "framework/application/CIconTable.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/widgets/CDialogItem.h"

#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

namespace ContainerTexts {

Decimal Numero(const QString& text) {
    Decimal value(0);
    // A failed parse returns a fresh zero and not `value`, whatever FromString may have left in
    // it.
    if (text.trimmed().isEmpty() || !value.FromString(text.trimmed(), 127))
        return Decimal(0);
    return value;
}

// Each output is assigned only once its own read has returned, so callers should set both before
// the call. If the second read throws, prezzi is already new while iva is still the caller's.
void LeggiPrecisioni(QWidget* owner, CDatabase* database, int& prezzi, int& iva) {
    try {
        prezzi = CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/prezzi"));
        iva = CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/iva"));
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(owner, e);
    }
}

QPushButton* Bottone(QWidget* parent, int id, const QString& text, unsigned int icon) {
    auto* b = new QPushButton(CIconTable::GetIcon(icon), text, parent);
    CDialogItem::SetID(b, id);
    b->setIconSize(QSize(16, 16));
    b->setFlat(false);
    // Inside a QDialog a push button is auto-default unless told otherwise, and Enter could then
    // press it.
    b->setAutoDefault(false);
    return b;
}

QString Testo(const Decimal& value, int decimals) {
    return value.ToRoundedString(decimals, 127, false);
}

void Colora(QLineEdit* edit, bool mandatory) {
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, mandatory ? QColor(255, 255, 255) : QColor(193, 253, 157));
    edit->setPalette(palette);
}

namespace container_texts_detail {

// The first row of a one-parameter query, its columns as texts; empty when there is none.
QStringList containers_first_row(CDatabase* database, const QString& sql, const QVariant& bind) {
    // Three columns are always read, so a query with less to tell selects a filler for the third.
    // The result has either no entries or exactly three, which is why callers test isEmpty()
    // before indexing.
    CSqlStatement q(database, sql);
    q.Open({bind});
    QStringList out;
    if (q.Next())
        for (int c = 0; c < 3; ++c)
            out << q.Value(c).toString();
    return out;
}

} // namespace container_texts_detail

using container_texts_detail::containers_first_row;

QString UsoVuoto(CDatabase* database, const QString& code) {
    QStringList row = containers_first_row(
        database,
        QStringLiteral("SELECT FIRST 1 A.ID, A.DESCRIZIONE, '' FROM ARTICOLO_CONTIENE_VUOTO C "
                       "JOIN ARTICOLO A ON A.ID = C.ID_ARTICOLO WHERE C.ID_VUOTO = ? ORDER BY A.ID"),
        code);
    // The three texts go into one arg() call, which replaces the markers in a single pass: a "%2"
    // inside the code or description is not expanded again.
    if (!row.isEmpty())
        return QStringLiteral("Il vuoto %1 è contenuto nell'articolo %2 (%3): non può essere eliminato.")
            .arg(code, row[0], row[1].trimmed());
    // The newest movement is the one named: between 15/2023 and 3/2024 the message cites 3/2024.
    // The LEFT JOIN still finds movements that have no causal.
    row = containers_first_row(
        database,
        QStringLiteral("SELECT FIRST 1 D.NUMERO, D.ANNO, C.DESCRIZIONE FROM VOCI_DOCUMENTO_VUOTO V "
                       "JOIN DOCUMENTO_VUOTO D ON D.ID = V.ID_DOCUMENTO_VUOTO "
                       "LEFT JOIN CAUSALE_VUOTO C ON C.ID = D.ID_CAUSALE_VUOTO "
                       "WHERE V.ID_VUOTO = ? ORDER BY D.ANNO DESC, D.NUMERO DESC"),
        code);
    if (!row.isEmpty())
        return QStringLiteral(
                   "Il vuoto %1 è usato nel movimento vuoti n. %2/%3 (%4): non può essere eliminato.")
            .arg(code, row[0], row[1], row[2].trimmed());
    return {};
}

QString UsoCausaleVuoto(CDatabase* database, long id) {
    const QStringList row = containers_first_row(
        database,
        QStringLiteral("SELECT FIRST 1 D.NUMERO, D.ANNO, '' FROM DOCUMENTO_VUOTO D "
                       "WHERE D.ID_CAUSALE_VUOTO = ? ORDER BY D.ANNO DESC, D.NUMERO DESC"),
        qlonglong(id));
    if (!row.isEmpty())
        return QStringLiteral("La causale è usata dal movimento vuoti n. %1/%2: non può essere eliminata.")
            .arg(row[0], row[1]);
    return {};
}

} // namespace ContainerTexts
