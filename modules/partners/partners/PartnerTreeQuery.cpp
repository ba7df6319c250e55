/*
 * Assembles the SELECT statements of the trees piece by piece and runs them with bound values. A
 * search turns its criteria into such a statement, opens it on a cursor of its own and hands over
 * the ID of the first row. SearchNext moves that same cursor on without building the statement
 * again, so changed criteria take effect only with a new Search.
 */
#include "partners/partners/PartnerTreeQuery.h"

#include "dblib/CODBCRecordset.h"
#include "framework/messages/DbErrorBox.h"
#include "partners/partners/PartnerSearchText.h"
#include "platform/CDBException.h"

// Condition and values belong in one call, because the values are matched to the question marks by
// position. AddRelation with 1 and then AddAgent with 7 leave 1, 3, 7 in params.
void CPartnerTreeQuery::Add(const QString& condition, const QVariantList& values) {
    conditions << condition;
    params << values;
}

void CPartnerTreeQuery::AddRelation(int relation, ESpacing spacing) {
    if (relation != 1 && relation != 2)
        return;
    Add(spacing == ESpacing::Compact ? QStringLiteral(" ((A.F_TIPO_RAPPORTO = ?) OR (A.F_TIPO_RAPPORTO = ?))")
                                     : QStringLiteral(" ( ( A.F_TIPO_RAPPORTO = ? ) OR ( A.F_TIPO_RAPPORTO = ? ) )"),
        {relation, 3});
}

void CPartnerTreeQuery::AddAgent(long agent, ESpacing spacing) {
    if (agent <= 0)
        return;
    // The join is appended, so from must already name its table with the alias A; assigning from
    // afterwards would lose the join while the condition on AZS stayed. The condition also drops
    // partners without a matching row, although the join is a LEFT one.
    from += QStringLiteral(" LEFT JOIN AZIENDA_SCONTO AZS ON A.ID = AZS.ID_AZIENDA ");
    Add(spacing == ESpacing::Compact ? QStringLiteral(" (AZS.ID_AGENTE = ?) ") : QStringLiteral(" ( AZS.ID_AGENTE = ? ) "),
        {qlonglong(agent)});
}

QString CPartnerTreeQuery::Sql() const {
    QString sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + from;
    // An empty part drops its keyword as well, since a bare WHERE, GROUP BY or ORDER BY is not
    // valid SQL.
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    if (!group.isEmpty())
        sql += QStringLiteral(" GROUP BY ") + group;
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order;
    return sql;
}

void CPartnerTreeQuery::Open(CODBCRecordset& rs) const {
    rs.setFilterParams(params);
    rs.Open(Sql().toUtf8().constData(), CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
}

// --- Search ------------------------------------------------------------------------------------

CPartnerTreeSearch::CPartnerTreeSearch(CPartnerTreeQuery::ESpacing spacing) : m_spacing(spacing) {}

// Defined here because the unique_ptr needs the complete CODBCRecordset to delete it, and the
// header only declares that class.
CPartnerTreeSearch::~CPartnerTreeSearch() = default;

bool CPartnerTreeSearch::IsOpen() const {
    return m_cursor && m_cursor->IsOpen();
}

CPartnerTreeQuery CPartnerTreeSearch::Query() const {
    const bool compact = m_spacing == CPartnerTreeQuery::ESpacing::Compact;
    CPartnerTreeQuery q;
    q.columns = QStringLiteral("A.ID, A.RAGIONESOCIALE");
    q.from = QStringLiteral("AZIENDA A");
    q.order = QStringLiteral("A.RAGIONESOCIALE");
    q.AddRelation(m_nClienteFornitore, m_spacing);
    if (m_lId > 0)
        q.Add(compact ? QStringLiteral(" (A.ID = ?) ") : QStringLiteral(" ( A.ID = ? ) "), {qlonglong(m_lId)});
    // Each criterion matches itself anywhere in its column, whatever its case.
    const struct {
        const char* column;
        const QString& text;
    } texts[] = {{"RAGIONESOCIALE", m_strRagioneSociale},
                 {"PARTITAIVA", m_strPartitaIva},
                 {"CODICEFISCALE", m_strCodiceFiscale},
                 {"INFO1", m_strInfo1},
                 {"INFO2", m_strInfo2}};
    for (const auto& t : texts) {
        if (t.text.isEmpty())
            continue;
        const QString column = QLatin1String(t.column);
        const QString upper = compact ? QStringLiteral("UPPER(A.%1)").arg(column)
                                      : QStringLiteral("UPPER( A.%1 )").arg(column);
        // Both sides are put in capitals: a typed rossi is bound as %ROSSI% and compared with the
        // UPPER of the column.
        q.Add(compact ? QStringLiteral(" (%1) ").arg(PartnerSearchText::LikeEscaped(upper))
                      : QStringLiteral(" ( %1 ) ").arg(PartnerSearchText::LikeEscaped(upper)),
              {PartnerSearchText::Contains(t.text.toUpper())});
    }
    q.AddAgent(m_lIdAgente, m_spacing);
    return q;
}

bool CPartnerTreeSearch::Search(CDatabase* database, QWidget* owner, const std::function<void(long)>& select) {
    // Replaces the cursor of an earlier search, so the same criteria start again at the first hit.
    m_cursor = std::make_unique<CODBCRecordset>(database);
    return Step(owner, select, true);
}

bool CPartnerTreeSearch::SearchNext(CDatabase* database, QWidget* owner, const std::function<void(long)>& select) {
    if (!IsOpen())
        return Search(database, owner, select);
    return Step(owner, select, false);
}

bool CPartnerTreeSearch::Step(QWidget* owner, const std::function<void(long)>& select, bool first) {
    try {
        if (first) {
            Query().Open(*m_cursor);
        } else {
            // Past the last hit the cursor is kept and not moved again. Further calls return false
            // instead of wrapping round to the first hit.
            if (m_cursor->IsEOF())
                return false;
            m_cursor->MoveNext();
        }
        if (m_cursor->IsEOF())
            return false;
        // The callback runs inside the try block, so a CDBException it throws is shown here too
        // and gives false.
        select(m_cursor->GetLong("ID"));
        return true;
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(owner, e);
        // After a failed first step the next SearchNext starts a new search. A failed later step
        // keeps the cursor.
        if (first)
            m_cursor.reset();
        return false;
    }
}

bool CPartnerTreeSearch::SearchStop() {
    m_lId = -1;
    m_strRagioneSociale.clear();
    m_strPartitaIva.clear();
    m_strCodiceFiscale.clear();
    m_strInfo1.clear();
    m_strInfo2.clear();
    m_cursor.reset();
    return true;
}
