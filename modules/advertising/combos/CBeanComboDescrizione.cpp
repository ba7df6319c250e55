/*
 * Walks an open set row by row and turns each row into a combo item, for whichever table the
 * template in the header hands over.
 */
#include "advertising/combos/CBeanComboDescrizione.h"

#include "platform/CDBException.h"
#include "platform/CRecordset.h"

CBeanComboDescrizione::CBeanComboDescrizione(CDatabase* database) : CBeanComboLongData(database) {}

CBeanComboDescrizione::~CBeanComboDescrizione() = default;

// Both references point at the set's own bound members, so they read the new row after each
// MoveNext.
void CBeanComboDescrizione::CaricaDescrizioni(CRecordset& set, const long& id, const QString& descrizione) {
    try {
        set.m_strSort = QStringLiteral("DESCRIZIONE");
        // Read as it comes: an error halfway keeps the items before it.
        set.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !set.IsEOF(); set.MoveNext())
            AggiungiElemento(descrizione, id);
        set.Close();
    } catch (const CDBException& e) {
        CBeanClass::AfxMessageBox(e);
    }
}
