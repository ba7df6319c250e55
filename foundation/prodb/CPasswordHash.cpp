#include "prodb/CPasswordHash.h"
#include <QByteArray>
#include <QStringList>
#include <cryptopp/misc.h>
#include <cryptopp/osrng.h>
#include <cryptopp/pwdbased.h>
#include <cryptopp/sha.h>

namespace {

constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

QByteArray derive(const QString& password, const QByteArray& salt, int iterations) {
    const QByteArray secret = password.toUtf8();
    QByteArray out(kHashBytes, '\0');
    CryptoPP::PKCS5_PBKDF2_HMAC<CryptoPP::SHA256> kdf;
    kdf.DeriveKey(reinterpret_cast<CryptoPP::byte*>(out.data()), out.size(), 0,
                  reinterpret_cast<const CryptoPP::byte*>(secret.constData()), secret.size(),
                  reinterpret_cast<const CryptoPP::byte*>(salt.constData()), salt.size(),
                  static_cast<unsigned int>(iterations));
    return out;
}

} // namespace

QString CPasswordHash::Make(const QString& password, int iterations) {
    QByteArray salt(kSaltBytes, '\0');
    CryptoPP::AutoSeededRandomPool rng;
    rng.GenerateBlock(reinterpret_cast<CryptoPP::byte*>(salt.data()), salt.size());
    const QByteArray hash = derive(password, salt, iterations);
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(hash.toBase64()));
}

bool CPasswordHash::IsHash(const QString& stored) {
    const QStringList parts = stored.split('$');
    return parts.size() == 4 && parts[0] == QLatin1String("pbkdf2-sha256") && parts[1].toInt() > 0;
}

bool CPasswordHash::Verify(const QString& password, const QString& stored) {
    if (!IsHash(stored))
        return false;
    const QStringList parts = stored.split('$');
    const int iterations = parts[1].toInt();
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    if (salt.isEmpty() || expected.size() != kHashBytes)
        return false;
    const QByteArray actual = derive(password, salt, iterations);
    return CryptoPP::VerifyBufsEqual(reinterpret_cast<const CryptoPP::byte*>(actual.constData()),
                                     reinterpret_cast<const CryptoPP::byte*>(expected.constData()), kHashBytes);
}
