#pragma once
// A four-part version number (major.minor.build.revision) with its text "%hu.%hu.%hu.%hu".
#include <QString>

class CStringVersion {
public:
    CStringVersion() = default;
    CStringVersion(const CStringVersion&) = default;
    // From the two words: major/minor (high/low 16 bits of ms), build/revision (of ls).
    CStringVersion(unsigned long ms, unsigned long ls);
    CStringVersion(unsigned short major, unsigned short minor, unsigned short build, unsigned short revision);
    // Up to four groups of digits separated by any other characters; leading characters
    // that are not digits ("v1.2") are skipped.
    CStringVersion(const QString& text);
    CStringVersion(const char* text);
    // Parts split at `separator` (runs count as one), read as numbers; an empty part ends the reading.
    CStringVersion(const QString& text, char separator);
    // Four fixed-width fields of `width` characters each.
    CStringVersion(const QString& text, unsigned int width);
    virtual ~CStringVersion();

    CStringVersion& operator=(const CStringVersion&) = default;
    CStringVersion& operator=(const QString& text);
    CStringVersion& operator=(const char* text) { return *this = QString::fromUtf8(text); }

    bool IsValid() const { return m_ms != 0 || m_ls != 0; }

    bool operator==(const CStringVersion& other) const { return m_ms == other.m_ms && m_ls == other.m_ls; }
    bool operator!=(const CStringVersion& other) const { return !(*this == other); }
    bool operator<(const CStringVersion& other) const;
    bool operator<=(const CStringVersion& other) const { return !(other < *this); }
    bool operator>(const CStringVersion& other) const { return other < *this; }
    bool operator>=(const CStringVersion& other) const { return !(*this < other); }

    unsigned short GetMajor() const { return static_cast<unsigned short>(m_ms >> 16); }
    unsigned short GetMinor() const { return static_cast<unsigned short>(m_ms & 0xFFFF); }
    unsigned short GetBuild() const { return static_cast<unsigned short>(m_ls >> 16); }
    unsigned short GetRevision() const { return static_cast<unsigned short>(m_ls & 0xFFFF); }

    // "%hu.%hu" of major and minor; of build and revision.
    QString GetStrMajorVersion() const;
    QString GetStrMinorVersion() const;
    const QString& GetStrVersion() const { return m_text; }
    operator QString() const { return m_text; }

private:
    void Set(unsigned short major, unsigned short minor, unsigned short build, unsigned short revision);
    void Parse(const QString& text);

    quint32 m_ms = 0;
    quint32 m_ls = 0;
    QString m_text;
};
