/*
 * Frees the groups a data set owns and chooses its stored statement; a parameter of blanks counts
 * as empty, and without a report m_strQuery is used.
 */
#include "reporting/IRecordset.h"

#include "reporting/CDREGroup.h"
#include "reporting/CDorvoReportEx.h"

IRecordset::~IRecordset() {
    for (CDREGroup* group : m_arrGroups)
        delete group;
    m_arrGroups.clear();
}

QString IRecordset::StoredQuery() const {
    if (!m_strIfEmptyParam.isEmpty() && m_pReport &&
        m_pReport->GetParams().value(m_strIfEmptyParam).trimmed().isEmpty())
        return m_strQueryIfEmpty;
    return m_strQuery;
}
