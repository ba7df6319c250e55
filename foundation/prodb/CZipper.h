#pragma once
// Writes a zip archive (minizip): whole files under their bare names, or one member
// streamed in pieces. Members larger than 4 GB are written in the zip64 form.
#include <QByteArray>
#include <QString>

class CZipper {
public:
    CZipper();
    ~CZipper();
    CZipper(const CZipper&) = delete;
    CZipper& operator=(const CZipper&) = delete;

    // Creates (replaces) the archive; false when it cannot be opened.
    bool OpenZip(const QString& path);
    // Adds a file under its bare name; false when it cannot be read or written.
    bool AddFileToZip(const QString& path, bool ignorePath = true);
    // A member written piece by piece: open it, write, close it. level: zlib's 0-9.
    bool OpenMember(const QString& name, int level = 1);
    bool WriteMember(const char* data, qint64 size);
    bool CloseMember();
    // Closes the archive; false when its end could not be written.
    bool CloseZip();
    bool IsOpen() const { return m_zip != nullptr; }

private:
    void* m_zip = nullptr;
    bool m_memberOpen = false;
};
