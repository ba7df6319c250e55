/*
 * Encrypts and decrypts stored passwords with AES-GCM under a key kept as hex text in the data
 * folder. Encrypt makes the key when there is none; Decrypt only reads it. Both go through
 * installationKey, which a mutex guards between threads and an exclusive file creation between
 * processes. A stored value is the prefix followed by the base64 of IV, ciphertext and tag, so the
 * sizes below are part of the format.
 */
#include "exchange/core/CExchangeSecret.h"
#include "platform/CDataFolder.h"
#include <QDir>
#include <QFile>
#include <QMutex>
#include <cryptopp/aes.h>
#include <cryptopp/filters.h>
#include <cryptopp/gcm.h>
#include <cryptopp/osrng.h>
#include <stdexcept>

const QString CExchangeSecret::s_strPrefix = QStringLiteral("{aes-gcm}");

namespace {

// Sizes in bytes; changing one makes the values and key files already stored unreadable.
constexpr int kKeySize = 32;
constexpr int kIvSize = 12;
constexpr int kTagSize = 16;

QMutex g_keyMutex;

// The file holds 64 hex digits and a newline. A content that does not give exactly 32 bytes reads
// as no key, just like a missing file.
QByteArray readKey(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray key = QByteArray::fromHex(f.read(4 * kKeySize).trimmed());
    return key.size() == kKeySize ? key : QByteArray();
}

// The installation's key; made when `make` and there is none.
QByteArray installationKey(bool make) {
    QMutexLocker lock(&g_keyMutex);
    const QString path = CExchangeSecret::KeyFile();
    QByteArray key = readKey(path);
    if (!key.isEmpty() || !make)
        return key;
    if (!CDataFolder::Ensure())
        return {};
    QByteArray made(kKeySize, '\0');
    CryptoPP::AutoSeededRandomPool rng;
    rng.GenerateBlock(reinterpret_cast<CryptoPP::byte*>(made.data()), size_t(made.size()));
    // NewOnly fails on a file that exists, so a key file that is there but unreadable is not
    // replaced: the caller gets an empty key.
    QFile f(path);
    // Another process that made it first wins: its key is read back.
    if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        const QByteArray text = made.toHex() + '\n';
        const bool written = f.write(text) == text.size() && f.flush();
        f.close();
        // A half-written file would block every later NewOnly creation, so it is removed.
        if (!written) {
            QFile::remove(path);
            return {};
        }
    }
    // Read back even after writing it here, so that whoever created the file, the key in use is
    // the one on disk.
    return readKey(path);
}

} // namespace

QString CExchangeSecret::KeyFile() {
    return QDir(CDataFolder::Path()).filePath(QStringLiteral("exchange.key"));
}

QString CExchangeSecret::Encrypt(const QString& clear) {
    if (clear.isEmpty())
        return clear;
    const QByteArray key = installationKey(true);
    if (key.isEmpty())
        throw std::runtime_error(
            "Impossibile leggere o creare la chiave di cifratura dei trasferimenti dati (" +
            KeyFile().toStdString() + ").");
    // GCM must not use an IV twice with one key, so each call draws a new one; the same password
    // therefore encrypts differently each time.
    QByteArray iv(kIvSize, '\0');
    CryptoPP::AutoSeededRandomPool rng;
    rng.GenerateBlock(reinterpret_cast<CryptoPP::byte*>(iv.data()), size_t(iv.size()));
    CryptoPP::GCM<CryptoPP::AES>::Encryption enc;
    enc.SetKeyWithIV(reinterpret_cast<const CryptoPP::byte*>(key.constData()), size_t(key.size()),
                     reinterpret_cast<const CryptoPP::byte*>(iv.constData()), size_t(iv.size()));
    const QByteArray plain = clear.toUtf8();
    std::string sealed;
    CryptoPP::StringSource(
        reinterpret_cast<const CryptoPP::byte*>(plain.constData()), size_t(plain.size()), true,
        new CryptoPP::AuthenticatedEncryptionFilter(enc, new CryptoPP::StringSink(sealed), false, kTagSize));
    // An 8-byte password gives 12 + 8 + 16 = 36 bytes, which is 48 base64 characters after the
    // prefix.
    return s_strPrefix +
           QString::fromLatin1((iv + QByteArray(sealed.data(), qsizetype(sealed.size()))).toBase64());
}

QString CExchangeSecret::Decrypt(const QString& stored) {
    if (!stored.startsWith(s_strPrefix))
        return stored;
    // No key is made here: a new one could not open a value sealed with another.
    const QByteArray key = installationKey(false);
    const QByteArray data = QByteArray::fromBase64(stored.mid(s_strPrefix.size()).toLatin1());
    // Shorter than 28 bytes there is no room for IV and tag, and the size passed to the filter
    // below would go wrong.
    if (key.isEmpty() || data.size() < kIvSize + kTagSize)
        return QString();
    try {
        CryptoPP::GCM<CryptoPP::AES>::Decryption dec;
        dec.SetKeyWithIV(reinterpret_cast<const CryptoPP::byte*>(key.constData()), size_t(key.size()),
                         reinterpret_cast<const CryptoPP::byte*>(data.constData()), size_t(kIvSize));
        std::string plain;
        // The filter checks the tag and throws when the key is another or the data was changed.
        CryptoPP::StringSource(reinterpret_cast<const CryptoPP::byte*>(data.constData()) + kIvSize,
                               size_t(data.size() - kIvSize), true,
                               new CryptoPP::AuthenticatedDecryptionFilter(
                                   dec, new CryptoPP::StringSink(plain),
                                   CryptoPP::AuthenticatedDecryptionFilter::DEFAULT_FLAGS, kTagSize));
        return QString::fromUtf8(plain.data(), qsizetype(plain.size()));
    } catch (const CryptoPP::Exception&) {
        return QString();
    }
}
