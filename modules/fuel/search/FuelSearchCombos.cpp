/*
 * Refills two combos from the database, with the row ID as each item's data, and reads the chosen
 * ID back. Both fills clear the combo first and make their choice before a database error leaves
 * them, so the combo stays usable. FillDepots gets its labels from the caller's text function.
 */
#include "fuel/search/FuelSearchCombos.h"

#include "dblib/CODBCRecordset.h"
#include "platform/CDBException.h"

#include <QComboBox>

namespace FuelSearchCombos {

void FillCompanies(QComboBox* combo, CDatabase* database, long selected) {
    combo->clear();
    try {
        CODBCRecordset rs(database);
        rs.Open("SELECT ID, NOME FROM SOCIETA ORDER BY NOME, ID", CRecordset::forwardOnly,
                CRecordset::executeDirect);
        for (; !rs.IsEOF(); rs.MoveNext())
            combo->addItem(rs.Field(1).AsString(), qlonglong(rs.Field(0).AsLong()));
        rs.Close();
    } catch (const CDBException&) {
        // Companies read before the error stay in the list, so one of them is still chosen before
        // the error goes on.
        const int index = combo->findData(qlonglong(selected));
        combo->setCurrentIndex(index >= 0 ? index : (combo->count() > 0 ? 0 : -1));
        throw;
    }
    // findData gives -1 for an ID not in the list: the first company is taken then, or nothing
    // when the list is empty.
    const int index = combo->findData(qlonglong(selected));
    combo->setCurrentIndex(index >= 0 ? index : (combo->count() > 0 ? 0 : -1));
}

void FillDepots(QComboBox* combo, CDatabase* database, long company, const DepotText& text) {
    combo->clear();
    combo->addItem(QStringLiteral(" ** Tutti ** "), qlonglong(0));
    // Chosen before the query runs, so a throw from Open or the loop leaves data 0 selected.
    combo->setCurrentIndex(0);
    CODBCRecordset rs(database);
    rs.addFilterParam(qlonglong(company));
    rs.Open("SELECT ID, VIA, CAP, NOMEZONAPOSTALE, SIGLAPROVINCIA FROM SEDE_SOCIETA_COMPLETA "
            "WHERE IDSOCIETA = ? ORDER BY VIA, ID",
            CRecordset::forwardOnly, CRecordset::executeDirect);
    for (; !rs.IsEOF(); rs.MoveNext())
        combo->addItem(text(rs.Field(1).AsString(), rs.Field(2).AsString(), rs.Field(3).AsString(),
                            rs.Field(4).AsString()),
                       qlonglong(rs.Field(0).AsLong()));
    rs.Close();
    combo->setCurrentIndex(0);
}

// -1 keeps "nothing chosen" apart from 0, the data of " ** Tutti ** ".
long Data(const QComboBox* combo) {
    return combo->currentIndex() < 0 ? -1 : long(combo->currentData().toLongLong());
}

} // namespace FuelSearchCombos
