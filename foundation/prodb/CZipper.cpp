#include "prodb/CZipper.h"
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <zip.h>

CZipper::CZipper() = default;

CZipper::~CZipper() {
    CloseZip();
}

bool CZipper::OpenZip(const QString& path) {
    CloseZip();
    QFile::remove(path);
    m_zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    return m_zip != nullptr;
}

bool CZipper::OpenMember(const QString& name, int level) {
    if (!m_zip || m_memberOpen)
        return false;
    zip_fileinfo info{};
    const QDateTime now = QDateTime::currentDateTime();
    info.tmz_date.tm_sec = static_cast<uInt>(now.time().second());
    info.tmz_date.tm_min = static_cast<uInt>(now.time().minute());
    info.tmz_date.tm_hour = static_cast<uInt>(now.time().hour());
    info.tmz_date.tm_mday = static_cast<uInt>(now.date().day());
    info.tmz_date.tm_mon = static_cast<uInt>(now.date().month() - 1);
    info.tmz_date.tm_year = static_cast<uInt>(now.date().year());
    // A regular file readable and writable by its owner, made on Unix.
    info.external_fa = (0100600u << 16);
    const QByteArray n = name.toUtf8();
    const int rc = zipOpenNewFileInZip4_64(m_zip, n.constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                           level == 0 ? 0 : Z_DEFLATED, level, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                           Z_DEFAULT_STRATEGY, nullptr, 0, (3 << 8) | 45, 1u << 11, 1);
    m_memberOpen = rc == ZIP_OK;
    return m_memberOpen;
}

bool CZipper::WriteMember(const char* data, qint64 size) {
    if (!m_memberOpen)
        return false;
    while (size > 0) {
        const unsigned chunk = static_cast<unsigned>(qMin<qint64>(size, 1 << 30));
        if (zipWriteInFileInZip(m_zip, data, chunk) != ZIP_OK)
            return false;
        data += chunk;
        size -= chunk;
    }
    return true;
}

bool CZipper::CloseMember() {
    if (!m_memberOpen)
        return false;
    m_memberOpen = false;
    return zipCloseFileInZip(m_zip) == ZIP_OK;
}

bool CZipper::AddFileToZip(const QString& path, bool ignorePath) {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QString name = ignorePath ? QFileInfo(path).fileName() : path;
    if (!OpenMember(name, Z_DEFAULT_COMPRESSION))
        return false;
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    bool ok = true;
    for (;;) {
        const qint64 n = in.read(buffer.data(), buffer.size());
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0)
            break;
        if (!WriteMember(buffer.constData(), n)) {
            ok = false;
            break;
        }
    }
    return CloseMember() && ok;
}

bool CZipper::CloseZip() {
    if (!m_zip)
        return true;
    bool ok = true;
    if (m_memberOpen)
        ok = CloseMember() && ok;
    ok = zipClose(m_zip, nullptr) == ZIP_OK && ok;
    m_zip = nullptr;
    return ok;
}
