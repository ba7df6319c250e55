#pragma once
// An action string: an address, "?", then key=value pairs joined by "&"
// ("?module=sistema&action=logindialog&idDocumento=15"). No escaping, no trimming,
// keys compared exactly; a later key replaces an earlier one.
#include <QMap>
#include <QString>

class CDorvoActionString {
public:
    CDorvoActionString() = default;
    CDorvoActionString(const QString& text);
    CDorvoActionString(const char* text) : CDorvoActionString(QString::fromUtf8(text)) {}
    CDorvoActionString(const CDorvoActionString& other);
    CDorvoActionString& operator=(const CDorvoActionString& other);
    virtual ~CDorvoActionString();

    const QString& GetURL() const { return m_strURL; }
    void SetURL(const QString& url) { m_strURL = url; }

    bool IsParamDefined(const QString& key) const;
    // The value, empty when the key is absent.
    QString GetParam(const QString& key) const;
    // The value read as a decimal number the way the C library's atol does
    // ("15", " -3", "12abc" -> 12); 0 when absent or not a number.
    long GetParamAsLong(const QString& key) const;
    void SetParam(const QString& key, const QString& value);

    // key=value& for every parameter, in key order; empty without parameters.
    QString GetQueryString() const;
    // The address, "?" and the query string ("?" even without parameters).
    QString GetString() const;

    const QMap<QString, QString>& GetParameters() const { return m_mapParameters; }

private:
    void Parse(const QString& text);
    void ParseQueryString(const QString& query);
    void CopyParameters(const QMap<QString, QString>& parameters);

    QString m_strURL;
    // Kept in key order, so that what is written back never depends on hash order.
    QMap<QString, QString> m_mapParameters;
};
