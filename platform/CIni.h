#pragma once
// A plain ini file ("corvaBiz.ini"): sections of key=value lines. Sections and keys keep
// their order in the file, keys with blanks ("Foto Dir") are kept as written, comments and
// blank lines survive a rewrite. Names are compared ignoring case, as the Windows profile
// functions did; the first of two equal sections or keys counts. Every call reads the file
// again (several programs share it); every write rewrites it whole through a temporary
// file, readable and writable by its owner only (it may hold the database password), and
// returns whether the file was really written.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class CIni {
public:
    using KeyValue = QPair<QString, QString>;

    CIni() = default;
    explicit CIni(const QString& path) : m_path(path) {}

    void SetPathName(const QString& path) { m_path = path; }
    const QString& GetPathName() const { return m_path; }

    bool IsSectionExist(const QString& section) const;
    bool IsKeyExist(const QString& section, const QString& key) const;
    // The key's text; `def` when the section or the key is missing.
    QString GetString(const QString& section, const QString& key, const QString& def = QString()) const;
    // The section names (first spelling of each) and a section's key names, in file order.
    QStringList GetSectionNames() const;
    QStringList GetKeyNames(const QString& section) const;
    // The section's keys and values in file order (empty when the section is missing).
    QList<KeyValue> GetSection(const QString& section) const;

    // Writes the key, making the section and the key when they are missing. A value with
    // blanks at either end or framed by double quotes is written between double quotes,
    // so that it reads back as it was. Refused (false): an empty key, a key with "=", a
    // line break in any name or value, a section name with "]".
    bool WriteString(const QString& section, const QString& key, const QString& value);
    // Replaces the section's whole content with these keys (the section is made, at the
    // end of the file, when it is missing).
    bool WriteSection(const QString& section, const QList<KeyValue>& keys);
    // Removes the section with its keys; false when it is missing or the file was not written.
    bool DeleteSection(const QString& section);
    bool DeleteKey(const QString& section, const QString& key);

private:
    QString m_path;
};
