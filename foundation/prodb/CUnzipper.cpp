/*
 * Reads zip members through two views of one archive: minizip's handle walks the central
 * directory, while m_file supplies the raw records and data. Members fills m_positions in one
 * walk, and opening a member by index starts that walk if it has not been done. OpenMember then
 * checks the entry and sets up a Stream, Read copies or inflates from it piece by piece, and
 * EndMember gives the verdict on size and checksum. ReadMember and ExtractMember are loops over
 * that path. Only one member is open at a time, and opening another, listing the members or
 * closing the archive ends it.
 */
#include "prodb/CUnzipper.h"
#include "prodb/CZipRecords.h"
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


// The member being read: its place in the archive and the inflating state.
struct CUnzipper::Stream {
    Position member;
    quint64 dataOffset = 0;     // where the next stored or compressed byte is read
    quint64 compressedLeft = 0; // bytes of the member's data not yet read from the file
    quint64 produced = 0;
    quint32 crc = 0;
    // Set only once inflateInit2 has succeeded, so the destructor never ends a state that was not
    // begun.
    bool inflating = false;
    // The deflate stream has reported its end; the next Read gives the verdict.
    bool ended = false;
    z_stream z{};
    QByteArray input;
    ~Stream() {
        if (inflating)
            inflateEnd(&z);
    }
};

CUnzipper::CUnzipper() = default;

CUnzipper::~CUnzipper() {
    CloseZip();
}

bool CUnzipper::OpenZip(const QString& path) {
    // Closing first means that a failed open leaves no trace of the previous archive.
    CloseZip();
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly))
        return false;
    m_zip = unzOpen64(QFile::encodeName(path).constData());
    if (!m_zip) {
        // minizip refuses an archive with no member at all: its end record alone.
        QFile f(path);
        // An empty archive is just the 22-byte end record: its signature, then zeros for the disk
        // numbers and entry counts. It counts as open although m_zip stays null.
        m_empty = f.open(QIODevice::ReadOnly) && f.size() == 22 && f.read(12) == QByteArray("PK\x05\x06\0\0\0\0\0\0\0\0", 12);
    }
    if (!m_zip && !m_empty)
        m_file.close();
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
    m_file.close();
}

bool CUnzipper::ReadEntry(quint64 directoryOffset, Position& position) {
    // The fixed part of a central-directory entry and, when it keeps values there, its zip64 field.
    char fixed[CZipRecords::kEntrySize];
    CZipRecords::Entry entry;
    if (!CZipRecords::ReadAt(m_file, directoryOffset, fixed, sizeof(fixed)) || !CZipRecords::ParseEntry(fixed, entry))
        return false;
    if (entry.UsesZip64()) {
        QByteArray extra(entry.extraLength, Qt::Uninitialized);
        // The extra field follows the name, so a 5-byte name puts it 46 + 5 = 51 bytes after the
        // entry's start.
        if (!CZipRecords::ReadAt(m_file, directoryOffset + sizeof(fixed) + entry.nameLength, extra.data(), extra.size()) ||
            !CZipRecords::ApplyZip64(extra, entry))
            return false;
    }
    position.flag = entry.flag;
    position.method = entry.method;
    position.crc = entry.crc;
    position.compressedSize = entry.compressedSize;
    position.size = entry.size;
    position.localOffset = entry.localOffset;
    return true;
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
    // The old index is dropped before the new walk. If the walk fails midway, m_indexed stays
    // false and the next use by index starts again instead of trusting a partial list.
    CloseMember();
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
        Position p;
        if (!ReadEntry(position.pos_in_zip_directory, p))
            return false;
        m_positions << p;
        Member m;
        // Bit 11 of the flag marks a UTF-8 name; otherwise each byte becomes one Latin-1
        // character.
        m.name = (info.flag & (1u << 11)) ? QString::fromUtf8(name) : QString::fromLatin1(name);
        // A size beyond the signed range (a forged directory) reads as the largest.
        m.size = static_cast<qint64>(qMin<quint64>(p.size, quint64(std::numeric_limits<qint64>::max())));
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
    // Only a walk that reached the end of the list counts; any other stop is an error.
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
    // The cheap tests come before Index, so a negative index starts no walk. The upper bound can
    // be tested only after it, once m_positions is filled.
    if (!m_zip || index < 0 || !Index() || index >= m_positions.size())
        return false;
    ++m_entriesRead;
    return true;
}

// The sink gets each piece before the checksum is known, so a caller must discard what it received
// when this returns false.
bool CUnzipper::ReadMember(int index, const std::function<bool(const char*, qint64)>& sink) {
    if (!OpenMember(index))
        return false;
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 n = Read(buffer.data(), buffer.size());
        // At the end or on a failure Read has already closed the member; only a refusal by the
        // sink has to close it here.
        if (n <= 0)
            return n == 0;
        if (!sink(buffer.constData(), n)) {
            CloseMember();
            return false;
        }
    }
}

bool CUnzipper::ExtractMember(int index, const QString& path, bool syncToDisk) {
    const auto write = [&](QFileDevice& out) {
        return ReadMember(index, [&](const char* data, qint64 n) { return out.write(data, n) == n; });
    };
    if (syncToDisk) {
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly))
            return false;
        // QSaveFile cannot know that the member failed its check. Leaving before commit keeps the
        // file at `path` as it was.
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
        // O_EXCL makes the call fail if the name is taken, so no existing file is opened. Only
        // that case is worth another random name; any other error would repeat.
        fd = ::open(QFile::encodeName(temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;
    QFile out;
    bool ok = out.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle) && write(out) && out.flush();
    out.close();
    // The rename stays within one directory, so `path` goes from the old file to the whole new one
    // in a single step. It runs only after the member was verified and flushed.
    ok = ok && ::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) == 0;
    if (!ok)
        ::unlink(QFile::encodeName(temporary).constData());
    return ok;
}

bool CUnzipper::OpenMember(int index) {
    CloseMember();
    if (!GoTo(index))
        return false;
    auto stream = std::make_unique<Stream>();
    Stream& s = *stream;
    s.member = m_positions.at(index);
    // Neither an encrypted member nor a method other than stored and deflated is read; a
    // stored member's data is as long as the member.
    if ((s.member.flag & 1u) || (s.member.method != 0 && s.member.method != Z_DEFLATED) ||
        (s.member.method == 0 && s.member.compressedSize != s.member.size))
        return false;
    char local[CZipRecords::kLocalSize];
    quint64 start = 0;
    if (!CZipRecords::ReadAt(m_file, s.member.localOffset, local, sizeof(local)) || !CZipRecords::LocalDataStart(local, start))
        return false;
    s.dataOffset = s.member.localOffset + start;
    // The offset is compared first so that the subtraction cannot wrap below zero. With a file of
    // 1000 bytes and data at 900, a compressed size over 100 is refused.
    if (s.dataOffset > quint64(m_file.size()) || s.member.compressedSize > quint64(m_file.size()) - s.dataOffset)
        return false;
    s.compressedLeft = s.member.compressedSize;
    s.crc = static_cast<quint32>(crc32(0, nullptr, 0));
    if (s.member.method == Z_DEFLATED) {
        // Negative window bits select raw deflate, as zip members carry no zlib header.
        if (inflateInit2(&s.z, -MAX_WBITS) != Z_OK)
            return false;
        s.inflating = true;
        s.input.resize(1 << 16);
    }
    // Only the pointer moves. The z_stream must keep its address after inflateInit2, because
    // zlib's state points back to it.
    m_stream = std::move(stream);
    m_memberOpen = true;
    return true;
}

qint64 CUnzipper::EndMember(bool whole) {
    // The comparison must come before CloseMember, which frees the stream.
    const bool ok = whole && m_stream->produced == m_stream->member.size && m_stream->crc == m_stream->member.crc;
    CloseMember();
    return ok ? 0 : -1;
}

qint64 CUnzipper::Read(char* data, qint64 size) {
    if (!m_memberOpen)
        return -1;
    // Returning a plain 0 here would look like the end of a whole member, so the member is closed
    // as failed.
    if (size <= 0)
        return EndMember(false);
    // EndMember destroys what s refers to, so each call to it below is returned at once.
    Stream& s = *m_stream;
    // Never more than the directory promises: past that only the end of the stream may follow.
    const quint64 left = s.member.size - s.produced;
    const auto produced = [&](const char* out, qint64 n) {
        s.crc = static_cast<quint32>(crc32(s.crc, reinterpret_cast<const Bytef*>(out), static_cast<uInt>(n)));
        s.produced += quint64(n);
        return n;
    };
    // The cap of 1 << 30 keeps the count within zlib's uInt. A stored member of 100000 bytes read
    // with a 65536-byte buffer gives 65536, then 34464, then 0.
    const qint64 want = static_cast<qint64>(qMin<quint64>(qMin<quint64>(quint64(size), left), 1u << 30));
    if (!s.inflating) {
        if (left == 0)
            return EndMember(true);
        if (!CZipRecords::ReadAt(m_file, s.dataOffset, data, want))
            return EndMember(false);
        s.dataOffset += quint64(want);
        return produced(data, want);
    }
    char beyond;
    for (;;) {
        if (s.ended)
            return EndMember(true);
        // Input is refilled only when zlib has used it all, since next_in points into the same
        // buffer.
        if (s.z.avail_in == 0 && s.compressedLeft > 0) {
            const qint64 n = static_cast<qint64>(qMin<quint64>(s.compressedLeft, quint64(s.input.size())));
            if (!CZipRecords::ReadAt(m_file, s.dataOffset, s.input.data(), n))
                return EndMember(false);
            s.dataOffset += quint64(n);
            s.compressedLeft -= quint64(n);
            s.z.next_in = reinterpret_cast<Bytef*>(s.input.data());
            s.z.avail_in = static_cast<uInt>(n);
        }
        // With all promised bytes delivered, the stream must still report its end. It gets one
        // spare byte of room, and a byte written there means the member is longer than the
        // directory says.
        char* out = left == 0 ? &beyond : data;
        s.z.next_out = reinterpret_cast<Bytef*>(out);
        s.z.avail_out = left == 0 ? 1u : static_cast<uInt>(want);
        const uInt room = s.z.avail_out;
        const int rc = inflate(&s.z, Z_NO_FLUSH);
        const qint64 n = qint64(room - s.z.avail_out);
        if ((rc != Z_OK && rc != Z_STREAM_END) || (left == 0 && n > 0))
            return EndMember(false);
        s.ended = rc == Z_STREAM_END;
        if (n > 0)
            return produced(out, n);
        // No byte out and nothing more to give the stream: it is cut short.
        if (!s.ended && s.z.avail_in == 0 && s.compressedLeft == 0)
            return EndMember(false);
    }
}

void CUnzipper::CloseMember() {
    m_stream.reset();
    m_memberOpen = false;
}
