/*
 * Reads one postal zone by key and composes its display text, letting a CDBException pass to the
 * caller.
 */
#include "advertising/zones/ZoneUi.h"

#include "core/CZonaPostaleCompletaSet.h"

namespace ZoneUi {

bool TestoLocalita(CDatabase* database, long idZonaPostale, QString* testo) {
    CZonaPostaleCompletaSet set(database);
    set.m_strFilter = QStringLiteral("ID = ?");
    set.setFilterParams({qlonglong(idZonaPostale)});
    set.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    const bool trovata = !set.IsEOF();
    // When no row matches, the caller's text keeps its old content.
    if (trovata)
        *testo = set.m_NOMEZONAPOSTALE + QStringLiteral(" (") + set.m_SIGLAPROVINCIA + QStringLiteral(") - ") +
                 set.m_CAP;
    set.Close();
    return trovata;
}

} // namespace ZoneUi
