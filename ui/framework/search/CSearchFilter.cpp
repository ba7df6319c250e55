#include "framework/search/CSearchFilter.h"

#include <QStringList>

void CSearchFilter::Add(const QString& fragment, const QVariantList& values) {
    if (!m_strCondition.isEmpty())
        m_strCondition += QStringLiteral(" AND ");
    m_strCondition += QStringLiteral("( ") + fragment + QStringLiteral(" )");
    m_values += values;
}

QString CSearchFilter::Where() const {
    return m_strCondition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + m_strCondition;
}

QString CSearchFilter::Markers(int n) {
    QStringList markers;
    for (int i = 0; i < n; ++i)
        markers << QStringLiteral("?");
    return markers.join(QStringLiteral(", "));
}
