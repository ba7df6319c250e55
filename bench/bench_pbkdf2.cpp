// One password derivation at the program's iteration count: the stored hash's check against
// Crypto++'s PBKDF2-HMAC-SHA256 deriving the same bytes, best of five runs each. The check
// must accept the hash made from Crypto++'s bytes and refuse another password. Prints
// "name: value" lines, the ratio last.
#include "BestOf.h"
#include "prodb/CPasswordHash.h"
#include <QByteArray>
#include <QString>
#include <cryptopp/pwdbased.h>
#include <cryptopp/sha.h>
#include <cstdio>

int main() {
    constexpr int kRuns = 5;
    const int iterations = CPasswordHash::kIterations;
    const QString password = QString::fromUtf8("Città-Perù €1");
    const QByteArray secret = password.toUtf8();
    const QByteArray salt = QByteArray::fromHex("591672b890e0fa88fb2b18519b1ef77c");

    QByteArray reference(32, '\0');
    const double cryptoppMs = 1000 * bench::BestSeconds(kRuns, [&] {
        CryptoPP::PKCS5_PBKDF2_HMAC<CryptoPP::SHA256> kdf;
        kdf.DeriveKey(reinterpret_cast<CryptoPP::byte*>(reference.data()), reference.size(), 0,
                      reinterpret_cast<const CryptoPP::byte*>(secret.constData()), secret.size(),
                      reinterpret_cast<const CryptoPP::byte*>(salt.constData()), salt.size(),
                      static_cast<unsigned int>(iterations));
    });
    const QString stored =
        QStringLiteral("pbkdf2-sha256$%1$%2$%3")
            .arg(iterations)
            .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(reference.toBase64()));
    bool accepted = true;
    const double ownMs =
        1000 * bench::BestSeconds(kRuns, [&] { accepted = CPasswordHash::Verify(password, stored) && accepted; });
    const bool refused = !CPasswordHash::Verify(password + QLatin1Char('x'), stored);

    std::printf("iterations: %d\n", iterations);
    std::printf("cryptopp_pbkdf2_ms: %.1f\n", cryptoppMs);
    std::printf("password_hash_ms: %.1f\n", ownMs);
    std::printf("same_bytes: %d\n", accepted ? 1 : 0);
    std::printf("other_password_refused: %d\n", refused ? 1 : 0);
    std::printf("password_hash_vs_cryptopp: %.2f\n", ownMs / cryptoppMs);
    return accepted && refused ? 0 : 1;
}
