/*
 * Converts an entity to and from text: its type, then left, top, right and bottom, separated by
 * semicolons.
 */
#include "restaurant/diagram/CDiagramEntity.h"

#include <QLocale>
#include <QStringList>
#include <cmath>

namespace {

QString Invariant(double value) {
    // QString::number ignores the user's locale, so 12.5 is written with a point, as the C locale
    // in FromString expects.
    return QString::number(value, 'g', 15);
}

} // namespace

QString CDiagramEntity::GetString() const {
    return QStringList{GetType(), Invariant(m_left), Invariant(m_top), Invariant(m_right), Invariant(m_bottom)}.join(
        QLatin1Char(';'));
}

void CDiagramEntity::SetRect(double left, double top, double right, double bottom) {
    m_left = left;
    m_top = top;
    m_right = right;
    m_bottom = bottom;
}

bool CDiagramEntity::FromString(const QString& text, const QString& type, CDiagramEntity& entity) {
    const QStringList parts = text.split(QLatin1Char(';'));
    if (parts.first() != type)
        return false;
    // The type alone is accepted and gives an empty rectangle at the origin.
    if (parts.size() == 1) {
        entity.SetRect(0, 0, 0, 0);
        return true;
    }
    if (parts.size() != 5)
        return false;
    // Values are gathered here first, so a refused text leaves the entity unchanged.
    double v[4];
    const QLocale c = QLocale::c();
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = c.toDouble(parts.at(i + 1), &ok);
        if (!ok || !std::isfinite(v[i]) || v[i] < 0 || v[i] > kMassimo)
            return false;
    }
    // Equal edges pass, so flat entities can be read.
    if (v[2] < v[0] || v[3] < v[1])
        return false;
    entity.SetRect(v[0], v[1], v[2], v[3]);
    return true;
}
