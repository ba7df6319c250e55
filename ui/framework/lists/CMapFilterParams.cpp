/*
 * Every parameter lives as text in one map: the numeric setters store decimal text, and the
 * numeric getters fetch it through the QString overload and parse it, so a value set as a number
 * can be read as text and the other way round.
 */
#include "framework/lists/CMapFilterParams.h"
#include "platform/TextNumbers.h"
#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {
long toLong(const QString& text) {
    return LeadingLong(text);
}
} // namespace

CMapFilterParams::~CMapFilterParams() = default;

void CMapFilterParams::SetAt(const QString& name, const QString& value) {
    m_map.insert(name, value);
}

void CMapFilterParams::SetAt(const QString& name, long value) {
    m_map.insert(name, QString::number(value));
}

void CMapFilterParams::SetAt(const QString& name, int value) {
    m_map.insert(name, QString::number(value));
}

bool CMapFilterParams::GetAt(const QString& name, QString& value) const {
    const auto it = m_map.constFind(name);
    if (it == m_map.cend())
        return false;
    value = *it;
    return true;
}

bool CMapFilterParams::GetAt(const QString& name, long& value) const {
    QString text;
    if (!GetAt(name, text))
        return false;
    // True says only that the name is present, not that its text is a number.
    value = toLong(text);
    return true;
}

bool CMapFilterParams::GetAt(const QString& name, int& value) const {
    QString text;
    if (!GetAt(name, text))
        return false;
    // Clamped before narrowing: where long has 64 bits, "3000000000" gives 2147483647 instead of a
    // wrapped negative number.
    value = static_cast<int>(std::clamp<long>(toLong(text), INT_MIN, INT_MAX));
    return true;
}

bool CMapFilterParams::IsDefined(const QString& name) const {
    return m_map.contains(name);
}

bool CMapFilterParams::UnsetAt(const QString& name) {
    return m_map.remove(name) > 0;
}

void CMapFilterParams::UnsetAll() {
    m_map.clear();
}
