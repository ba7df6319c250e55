/*
 * Splits an action string at its first question mark into an address and a map of parameters, and
 * joins them again. Pieces that are no pair are dropped and keys come back sorted, so GetString
 * may differ from the text parsed.
 */
#include "framework/application/CDorvoActionString.h"

#include "platform/TextNumbers.h"

CDorvoActionString::CDorvoActionString(const QString& text) {
    if (!text.isEmpty())
        Parse(text);
}

CDorvoActionString::CDorvoActionString(const CDorvoActionString& other) : m_strURL(other.m_strURL) {
    CopyParameters(other.m_mapParameters);
}

CDorvoActionString& CDorvoActionString::operator=(const CDorvoActionString& other) {
    // CopyParameters clears the map first, so assigning an object to itself would lose its
    // parameters without this test.
    if (this != &other) {
        m_strURL = other.m_strURL;
        CopyParameters(other.m_mapParameters);
    }
    return *this;
}

CDorvoActionString::~CDorvoActionString() = default;

void CDorvoActionString::Parse(const QString& text) {
    m_mapParameters.clear();
    m_strURL.clear();
    const qsizetype question = text.indexOf(QLatin1Char('?'));
    if (question < 0) {
        m_strURL = text;
        return;
    }
    m_strURL = text.left(question);
    ParseQueryString(text.mid(question + 1));
}

void CDorvoActionString::ParseQueryString(const QString& query) {
    const QStringList pieces = query.split(QLatin1Char('&'), Qt::SkipEmptyParts);
    for (const QString& piece : pieces) {
        // Only the first equals sign splits: "a=b=c" gives key "a" and value "b=c". "a=" stores an
        // empty value, while "a" alone is skipped.
        const qsizetype equal = piece.indexOf(QLatin1Char('='));
        if (equal < 0)
            continue;
        m_mapParameters.insert(piece.left(equal), piece.mid(equal + 1));
    }
}

void CDorvoActionString::CopyParameters(const QMap<QString, QString>& parameters) {
    m_mapParameters.clear();
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        m_mapParameters.insert(it.key(), it.value());
}

bool CDorvoActionString::IsParamDefined(const QString& key) const {
    return m_mapParameters.contains(key);
}

QString CDorvoActionString::GetParam(const QString& key) const {
    return m_mapParameters.value(key);
}

long CDorvoActionString::GetParamAsLong(const QString& key) const {
    const auto it = m_mapParameters.constFind(key);
    if (it == m_mapParameters.cend())
        return 0;
    return LeadingLong(it.value());
}

void CDorvoActionString::SetParam(const QString& key, const QString& value) {
    m_mapParameters.insert(key, value);
}

QString CDorvoActionString::GetQueryString() const {
    QString query;
    // Each pair ends with an ampersand, the last one too: "action=y&module=x&". Parsing skips the
    // empty piece this leaves.
    for (auto it = m_mapParameters.cbegin(); it != m_mapParameters.cend(); ++it)
        query += it.key() + QLatin1Char('=') + it.value() + QLatin1Char('&');
    return query;
}

QString CDorvoActionString::GetString() const {
    return m_strURL + QLatin1Char('?') + GetQueryString();
}
