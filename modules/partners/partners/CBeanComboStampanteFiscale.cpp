#include "CBeanComboStampanteFiscale.h"
#include "dblib/CODBCRecordset.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"

CBeanComboStampanteFiscale::CBeanComboStampanteFiscale(CDatabase* database) : CBeanComboStringData(database) {}

void CBeanComboStampanteFiscale::CaricaElementi() {
    try {
        CODBCRecordset set(GetDatabase());
        set.Open("SELECT ID, DESCRIZIONE FROM STAMPANTE_FISCALE ORDER BY DESCRIZIONE", CRecordset::forwardOnly,
                 CRecordset::readOnly);
        for (; !set.IsEOF(); set.MoveNext())
            AggiungiElemento(set.GetString(1), set.GetString(0));
    } catch (const CDBException& e) {
        // The items read so far stay.
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
}
