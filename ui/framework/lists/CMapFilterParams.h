#pragma once
// Filter parameters by name: texts, and numbers kept as their decimal text.
#include <QMap>
#include <QString>

class CMapFilterParams {
public:
    CMapFilterParams() = default;
    CMapFilterParams(const CMapFilterParams&) = default;
    CMapFilterParams& operator=(const CMapFilterParams&) = default;
    virtual ~CMapFilterParams();

    void SetAt(const QString& name, const QString& value);
    void SetAt(const QString& name, const char* value) { SetAt(name, QString::fromUtf8(value)); }
    void SetAt(const QString& name, long value);
    void SetAt(const QString& name, int value);
    // True with the value when the name is present; otherwise the value is left as it was.
    bool GetAt(const QString& name, QString& value) const;
    bool GetAt(const QString& name, long& value) const;
    bool GetAt(const QString& name, int& value) const;
    bool IsDefined(const QString& name) const;
    bool UnsetAt(const QString& name);
    void UnsetAll();

private:
    QMap<QString, QString> m_map;
};
