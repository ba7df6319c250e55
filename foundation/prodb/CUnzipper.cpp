#include "prodb/CUnzipper.h"
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <unzip.h>

CUnzipper::CUnzipper() = default;

CUnzipper::~CUnzipper() {
    CloseZip();
}

bool CUnzipper::OpenZip(const QString& path) {
    CloseZip();
    m_zip = unzOpen64(QFile::encodeName(path).constData());
    if (!m_zip) {
        // minizip refuses an archive with no member at all: its end record alone.
        QFile f(path);
        m_empty = f.open(QIODevice::ReadOnly) && f.size() == 22 && f.read(12) == QByteArray("PK\x05\x06\0\0\0\0\0\0\0\0", 12);
    }
    return m_zip != nullptr || m_empty;
}

void CUnzipper::CloseZip() {
    CloseMember();
    m_empty = false;
    m_positions.clear();
    m_indexed = false;
    m_entriesRead = 0;
    if (m_zip)
        unzClose(m_zip);
    m_zip = nullptr;
}

bool CUnzipper::Members(QList<Member>& members) {
    members.clear();
    if (m_empty)
        return true;
    if (!m_zip)
        return false;
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(m_zip, &global) != UNZ_OK)
        return false;
    m_positions.clear();
    m_indexed = false;
    if (global.number_entry == 0) {
        m_indexed = true;
        return true;
    }
    int rc = unzGoToFirstFile(m_zip);
    while (rc == UNZ_OK) {
        ++m_entriesRead;
        unz_file_info64 info{};
        char name[4096];
        unz64_file_pos position{};
        if (unzGetCurrentFileInfo64(m_zip, &info, name, sizeof(name), nullptr, 0, nullptr, 0) != UNZ_OK ||
            unzGetFilePos64(m_zip, &position) != UNZ_OK)
            return false;
        m_positions << Position{position.pos_in_zip_directory, position.num_of_file};
        Member m;
        m.name = (info.flag & (1u << 11)) ? QString::fromUtf8(name) : QString::fromLatin1(name);
        // A size beyond the signed range (a forged directory) reads as the largest.
        m.size = static_cast<qint64>(
            qMin<quint64>(info.uncompressed_size, quint64(std::numeric_limits<qint64>::max())));
        const unsigned madeBy = (info.version >> 8) & 0xFF;
        const unsigned mode = static_cast<unsigned>(info.external_fa >> 16);
        // Host 3 is Unix (19: OS X): the upper half of the attributes is the file mode.
        if ((madeBy == 3 || madeBy == 19) && mode != 0) {
            m.isLink = S_ISLNK(mode);
            m.isFolder = S_ISDIR(mode);
        }
        m.isFolder = m.isFolder || m.name.endsWith('/');
        members << m;
        rc = unzGoToNextFile(m_zip);
    }
    m_indexed = rc == UNZ_END_OF_LIST_OF_FILE;
    return m_indexed;
}

bool CUnzipper::Index() {
    if (m_indexed)
        return true;
    QList<Member> members;
    return Members(members);
}

bool CUnzipper::GoTo(int index) {
    if (!m_zip || index < 0 || !Index() || index >= m_positions.size())
        return false;
    const unz64_file_pos position{m_positions.at(index).directoryOffset, m_positions.at(index).number};
    ++m_entriesRead;
    return unzGoToFilePos64(m_zip, &position) == UNZ_OK;
}

bool CUnzipper::ReadMember(int index, const std::function<bool(const char*, qint64)>& sink) {
    if (!GoTo(index) || unzOpenCurrentFile(m_zip) != UNZ_OK)
        return false;
    unz_file_info64 info{};
    unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0);
    qint64 total = 0;
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    bool ok = true;
    for (;;) {
        const int n = unzReadCurrentFile(m_zip, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0)
            break;
        total += n;
        // Never more than the directory promised, whatever the stream holds.
        if (quint64(total) > info.uncompressed_size || !sink(buffer.constData(), n)) {
            ok = false;
            break;
        }
    }
    // minizip compares the checksum only when every byte the directory promises came out:
    // a member that ends early is caught by its size.
    const int closed = unzCloseCurrentFile(m_zip);
    return ok && closed == UNZ_OK && quint64(total) == info.uncompressed_size;
}

bool CUnzipper::ExtractMember(int index, const QString& path, bool syncToDisk) {
    const auto write = [&](QFileDevice& out) {
        return ReadMember(index, [&](const char* data, qint64 n) { return out.write(data, n) == n; });
    };
    if (syncToDisk) {
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly))
            return false;
        if (!write(out)) {
            out.cancelWriting();
            return false;
        }
        return out.commit();
    }
    // A new file beside the target (its mode as the process makes new files), renamed over
    // the target once whole.
    QString temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = path + QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16,
                                                         QLatin1Char('0'));
        fd = ::open(QFile::encodeName(temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;
    QFile out;
    bool ok = out.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle) && write(out) && out.flush();
    out.close();
    ok = ok && ::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) == 0;
    if (!ok)
        ::unlink(QFile::encodeName(temporary).constData());
    return ok;
}

bool CUnzipper::OpenMember(int index) {
    CloseMember();
    m_memberOpen = GoTo(index) && unzOpenCurrentFile(m_zip) == UNZ_OK;
    m_memberRead = 0;
    m_memberSize = -1;
    unz_file_info64 info{};
    if (m_memberOpen && unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK)
        m_memberSize = static_cast<qint64>(info.uncompressed_size);
    return m_memberOpen;
}

qint64 CUnzipper::Read(char* data, qint64 size) {
    if (!m_memberOpen)
        return -1;
    const int n = unzReadCurrentFile(m_zip, data, static_cast<unsigned>(qMin<qint64>(size, 1 << 30)));
    if (n > 0) {
        m_memberRead += n;
        return n;
    }
    m_memberOpen = false;
    // At the end the size and the checksum are compared with the stored ones.
    const int closed = unzCloseCurrentFile(m_zip);
    return n == 0 && closed == UNZ_OK && m_memberRead == m_memberSize ? 0 : -1;
}

void CUnzipper::CloseMember() {
    if (m_memberOpen)
        unzCloseCurrentFile(m_zip);
    m_memberOpen = false;
}
