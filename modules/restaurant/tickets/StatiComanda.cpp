/*
 * Fills a combo with the ticket states and translates between its selection and state IDs, stored
 * as qlonglong.
 */
#include "restaurant/tickets/StatiComanda.h"

#include "restaurant/CStatoComandaSet.h"

#include <QComboBox>

namespace StatiComanda {

void Carica(QComboBox* combo, CDatabase* database) {
    combo->clear();
    CStatoComandaSet rs(database);
    rs.m_strSort = QStringLiteral("DESCRIZIONE");
    rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    for (; !rs.IsEOF(); rs.MoveNext())
        combo->addItem(rs.m_DESCRIZIONE, QVariant::fromValue(qlonglong(rs.m_ID)));
}

void Seleziona(QComboBox* combo, long stato) {
    // An ID not in the list makes findData return -1, which clears the selection, and Selezionato
    // then answers -1.
    combo->setCurrentIndex(combo->findData(QVariant::fromValue(qlonglong(stato))));
}

long Selezionato(const QComboBox* combo) {
    return combo->currentIndex() < 0 ? -1 : long(combo->currentData().toLongLong());
}

} // namespace StatiComanda
