/*
 * Builds a zip archive on disk through minizip, one member at a time. OpenZip comes first, then
 * OpenMember, WriteMember and CloseMember, which AddFileToZip runs for a whole file, and CloseZip
 * finishes the archive. A plain member is compressed by minizip itself. A parallel one is cut into
 * blocks that are deflated on other threads and written in order as raw data, while the checksum
 * and size are added up here. CloseZip ends by patching the directory on disk.
 */
#include "prodb/CZipper.h"
#include "prodb/CZipRecords.h"
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <zip.h>

CZipper::CZipper() = default;

CZipper::~CZipper() {
    // The result is lost here, so a caller that must know whether the archive was completed calls
    // CloseZip itself.
    CloseZip();
}

bool CZipper::OpenZip(const QString& path) {
    // An archive still open is finished first, while m_zip and m_path still belong to it.
    CloseZip();
    m_path = path;
    QFile::remove(path);
    m_zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    return m_zip != nullptr;
}

namespace {

// 1,048,576 bytes of input for each deflate task.
constexpr qsizetype kBlock = 1 << 20;

// minizip writes a member past 4 GB as made by MS-DOS ("version made by" 45 alone), so
// readers ignore the Unix mode kept in its attributes and an unzip makes the file readable
// by all. The archive's directory, written with no comment, gets the Unix mark back.
bool markMadeOnUnix(const QString& path) {
    QFile f(path);
    CZipRecords::Directory where;
    if (!f.open(QIODevice::ReadWrite) || !CZipRecords::ReadDirectory(f, where))
        return false;
    // The directory is held in memory whole, so one above 1 GB is refused, as is one reaching past
    // the end of the file.
    if (where.offset + where.size > quint64(f.size()) || where.size > (1u << 30) || !f.seek(qint64(where.offset)))
        return false;
    QByteArray directory = f.read(qint64(where.size));
    if (quint64(directory.size()) != where.size)
        return false;
    bool changed = false;
    // The loop goes on only while the fixed part of an entry fits; each step skips the whole
    // entry, variable fields included.
    for (qsizetype at = 0; at + CZipRecords::kEntrySize <= directory.size();) {
        CZipRecords::Entry entry;
        if (!CZipRecords::ParseEntry(directory.constData() + at, entry))
            return false;
        if (entry.madeBy == 45) {
            // The field is two bytes, low byte first, at offset 4 of the entry. Setting its high
            // byte to 3 (Unix) turns 45 into 3 * 256 + 45 = 813.
            directory[at + 5] = 3;
            changed = true;
        }
        at += entry.Length();
    }
    // The patch keeps the length, so the directory is rewritten in place and no offset changes.
    return !changed ||
           (f.seek(qint64(where.offset)) && f.write(directory) == directory.size() && f.flush());
}

} // namespace

bool CZipper::OpenMember(const QString& name, int level, bool parallel) {
    // minizip has one current member, so a second is refused until CloseMember.
    if (!m_zip || m_memberOpen)
        return false;
    // Only levels above 0 go parallel: a stored member has no deflate stream to build, and
    // Z_DEFAULT_COMPRESSION is -1.
    m_parallel = parallel && level > 0;
    m_level = level;
    m_failed = false;
    m_block.clear();
    m_pending.clear();
    m_crc = static_cast<quint32>(crc32(0, nullptr, 0));
    m_size = 0;
    zip_fileinfo info{};
    const QDateTime now = QDateTime::currentDateTime();
    info.tmz_date.tm_sec = static_cast<uInt>(now.time().second());
    info.tmz_date.tm_min = static_cast<uInt>(now.time().minute());
    info.tmz_date.tm_hour = static_cast<uInt>(now.time().hour());
    info.tmz_date.tm_mday = static_cast<uInt>(now.date().day());
    // tm_mon counts from 0, QDate from 1: January is 0.
    info.tmz_date.tm_mon = static_cast<uInt>(now.date().month() - 1);
    info.tmz_date.tm_year = static_cast<uInt>(now.date().year());
    // A regular file readable and writable by its owner, made on Unix.
    info.external_fa = (0100600u << 16);
    const QByteArray n = name.toUtf8();
    // The raw argument is 1 for a parallel member, as its bytes arrive already deflated. Negative
    // window bits mean deflate without a zlib header, as zip requires. Bit 11 marks the name as
    // UTF-8, and the final 1 asks for zip64 sizes.
    const int rc = zipOpenNewFileInZip4_64(m_zip, n.constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                           level == 0 ? 0 : Z_DEFLATED, level, m_parallel ? 1 : 0, -MAX_WBITS,
                                           DEF_MEM_LEVEL,
                                           Z_DEFAULT_STRATEGY, nullptr, 0, (3 << 8) | 45, 1u << 11, 1);
    m_memberOpen = rc == ZIP_OK;
    return m_memberOpen;
}

// Hands m_block to a task that owns its copy of everything it uses, so it shares no member with
// the caller. The order of m_pending is the order of the stream.
void CZipper::SubmitBlock(bool last) {
    QByteArray input = std::move(m_block);
    m_block = QByteArray();
    const int level = m_level;
    m_pending.push_back(std::async(std::launch::async, [input = std::move(input), level, last] {
        Block b;
        b.size = input.size();
        b.crc = static_cast<quint32>(
            crc32(0, reinterpret_cast<const Bytef*>(input.constData()), static_cast<uInt>(input.size())));
        z_stream z{};
        if (deflateInit2(&z, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            return b;
        // The 64 spare bytes leave room for the marker a sync flush adds.
        b.deflated.resize(static_cast<qsizetype>(deflateBound(&z, static_cast<uLong>(input.size()))) + 64);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.constData()));
        z.avail_in = static_cast<uInt>(input.size());
        z.next_out = reinterpret_cast<Bytef*>(b.deflated.data());
        z.avail_out = static_cast<uInt>(b.deflated.size());
        // Every block but the last ends on a byte boundary and does not end the stream.
        const int rc = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
        // Anything else means that input or output was left over, and the block would break the
        // joined stream.
        b.ok = last ? rc == Z_STREAM_END : (rc == Z_OK && z.avail_in == 0);
        b.deflated.truncate(b.deflated.size() - static_cast<qsizetype>(z.avail_out));
        deflateEnd(&z);
        return b;
    }));
}

// Waits for the oldest blocks and writes them until only keep remain. After a failure the queue is
// still emptied down to keep, but m_failed stays set and the member is reported as failed.
bool CZipper::WriteReadyBlocks(size_t keep) {
    while (m_pending.size() > keep) {
        Block b = m_pending.front().get();
        m_pending.pop_front();
        if (!b.ok || zipWriteInFileInZip(m_zip, b.deflated.constData(), static_cast<unsigned>(b.deflated.size())) !=
                         ZIP_OK) {
            m_failed = true;
            continue;
        }
        // Joins the two checksums without rereading data; it needs the uncompressed length of the
        // second piece, and the pieces in stream order.
        m_crc = static_cast<quint32>(crc32_combine(m_crc, b.crc, static_cast<z_off_t>(b.size)));
        m_size += b.size;
    }
    return !m_failed;
}

bool CZipper::WriteMember(const char* data, qint64 size) {
    if (!m_memberOpen)
        return false;
    if (m_parallel) {
        while (size > 0) {
            // Fills the current block only up to kBlock: 2.5 MB written to an empty block submits
            // two blocks and leaves 0.5 MB in m_block for the next call.
            const qint64 n = qMin<qint64>(size, kBlock - m_block.size());
            m_block.append(data, n);
            data += n;
            size -= n;
            if (m_block.size() == kBlock) {
                SubmitBlock(false);
                // A few blocks in flight at once; the oldest is written first.
                if (!WriteReadyBlocks(4))
                    return false;
            }
        }
        return !m_failed;
    }
    while (size > 0) {
        // minizip takes an unsigned length, so 2.5 GB goes out as 1, 1 and 0.5 GB.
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
    if (m_parallel) {
        // Submitted even when m_block is empty, because only the last block ends the deflate
        // stream.
        SubmitBlock(true);
        const bool ok = WriteReadyBlocks(0);
        // minizip saw only deflated bytes, so it must be told the real size and checksum. The
        // member is closed even if a block failed.
        return zipCloseFileInZipRaw64(m_zip, static_cast<ZPOS64_T>(m_size), m_crc) == ZIP_OK && ok;
    }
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
    // CloseMember stands first so that it runs after a failed read too.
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
    // The directory exists on disk only after zipClose, so the patch comes last.
    return ok && markMadeOnUnix(m_path);
}
