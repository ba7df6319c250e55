/*
 * Looks the chart up by its id and hands back its company, with -1 as the answer for an unknown
 * chart.
 */
#include "accounting/ledger/SocietaDelPiano.h"

#include "dblib/CODBCRecordset.h"

long SocietaDelPiano(CDatabase* database, long idPianoDeiConti) {
    CODBCRecordset rs(database);
    rs.setFilterParams({qlonglong(idPianoDeiConti)});
    rs.Open("SELECT ID_SOCIETA FROM PIANO_DEI_CONTI WHERE ID = ?", CRecordset::forwardOnly,
            CRecordset::readOnly | CRecordset::executeDirect);
    return rs.IsEOF() ? -1 : rs.GetLong(0);
}
