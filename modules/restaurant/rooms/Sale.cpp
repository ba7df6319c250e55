/*
 * Fills, sets and reads the room and table-state combos, whose items carry database IDs as data,
 * and looks up tables held by open tickets. Changing a combo here runs none of the slots connected
 * to its signals. Database exceptions are not caught and reach the caller.
 */
#include "restaurant/rooms/Sale.h"

#include "dblib/CODBCRecordset.h"
#include "platform/CRecordset.h"
#include "restaurant/CSalaSet.h"
#include "restaurant/CStatoTavoloSet.h"

#include <QComboBox>

namespace Sale {

void CaricaSale(QComboBox* combo, CDatabase* database) {
    // The blocker gives the signals back when it goes out of scope, also when Open throws.
    const QSignalBlocker block(combo);
    combo->clear();
    CSalaSet rs(database);
    rs.m_strSort = QStringLiteral("DESCRIZIONE");
    rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    for (; !rs.IsEOF(); rs.MoveNext())
        combo->addItem(rs.m_DESCRIZIONE, qlonglong(rs.m_ID));
    rs.Close();
}

void CaricaStatiTavolo(QComboBox* combo, CDatabase* database) {
    const QSignalBlocker block(combo);
    combo->clear();
    // IdSelezionato returns -1 for this item and for no selection alike, so a caller cannot tell
    // the two apart and need not.
    combo->addItem(QStringLiteral(" *** Tutti *** "), qlonglong(-1));
    CStatoTavoloSet rs(database);
    rs.m_strSort = QStringLiteral("DESCRIZIONE");
    rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    for (; !rs.IsEOF(); rs.MoveNext())
        combo->addItem(rs.m_DESCRIZIONE, qlonglong(rs.m_ID));
    rs.Close();
}

void Seleziona(QComboBox* combo, long id) {
    const QSignalBlocker block(combo);
    // findData gives -1 for an unknown ID, and index -1 clears the selection.
    combo->setCurrentIndex(combo->findData(qlonglong(id)));
}

long IdSelezionato(const QComboBox* combo) {
    return combo->currentIndex() < 0 ? -1 : long(combo->currentData().toLongLong());
}

long TavoloConComandaAperta(CDatabase* database, long sala, long numero) {
    CODBCRecordset rs(database);
    QVariantList params{qlonglong(sala)};
    QString sql = QStringLiteral("SELECT FIRST 1 CT.NUMERO_TAVOLO FROM COMANDA_TAVOLO CT "
                                 "JOIN COMANDA C ON C.ID = CT.ID_COMANDA "
                                 "WHERE CT.ID_SALA = ? AND C.ID_STATO_COMANDA = 1");
    // The condition and its parameter are added together, since the placeholders are filled in
    // order: first the room, then the number.
    if (numero > 0) {
        sql += QStringLiteral(" AND CT.NUMERO_TAVOLO = ?");
        params << qlonglong(numero);
    }
    // With FIRST 1 the order makes the result the lowest number: if open tickets hold tables 4 and
    // 9, the answer is 4.
    sql += QStringLiteral(" ORDER BY CT.NUMERO_TAVOLO");
    rs.setFilterParams(params);
    rs.Open(sql.toUtf8().constData(), CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
    return rs.IsEOF() ? 0 : rs.Field(0).AsLong();
}

} // namespace Sale
