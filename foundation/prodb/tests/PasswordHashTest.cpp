// The stored password hash checked against published PBKDF2-HMAC-SHA256 values, against
// Crypto++'s own PBKDF2 and against a hash stored by an earlier version of the program.
#include "prodb/CPasswordHash.h"
#include <QByteArray>
#include <QString>
#include <cryptopp/pwdbased.h>
#include <cryptopp/sha.h>
#include <gtest/gtest.h>

namespace {

// Builds the text form that Verify reads, four fields split by dollar signs with salt and hash in
// base64. One iteration and the salt "salt" give pbkdf2-sha256$1$c2FsdA==$ followed by the hash.
QString storedHash(const QByteArray& salt, int iterations, const QByteArray& hash) {
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(hash.toBase64()));
}

// The check accepts exactly the given bytes: the same hash with one bit changed is refused.
void expectHash(const QString& password, const QByteArray& salt, int iterations, const QByteArray& hash) {
    // The index 31 used below needs the full 32 bytes; a failure here leaves only this helper, not
    // the calling test.
    ASSERT_EQ(hash.size(), 32);
    EXPECT_TRUE(CPasswordHash::Verify(password, storedHash(salt, iterations, hash)));
    QByteArray changed = hash;
    // The lowest bit of the last byte is flipped, so a comparison that stopped before the end
    // would be caught.
    changed[31] = static_cast<char>(changed[31] ^ 1);
    EXPECT_FALSE(CPasswordHash::Verify(password, storedHash(salt, iterations, changed)));
}

// Derives the reference value with a second implementation. The 32 bytes match one SHA-256 digest,
// so a single PBKDF2 block is enough.
QByteArray cryptoppPbkdf2(const QByteArray& secret, const QByteArray& salt, int iterations) {
    QByteArray out(32, '\0');
    CryptoPP::PKCS5_PBKDF2_HMAC<CryptoPP::SHA256> kdf;
    kdf.DeriveKey(reinterpret_cast<CryptoPP::byte*>(out.data()), out.size(), 0,
                  reinterpret_cast<const CryptoPP::byte*>(secret.constData()), secret.size(),
                  reinterpret_cast<const CryptoPP::byte*>(salt.constData()), salt.size(),
                  static_cast<unsigned int>(iterations));
    return out;
}

// RFC 7914, section 11 (the first 32 of the 64 bytes).
TEST(PasswordHash, MatchesPublishedValues) {
    struct Case {
        const char* password;
        const char* salt;
        int iterations;
        const char* hex;
    };
    for (const Case& c : {
             Case{"passwd", "salt", 1, "55a1fa4ae808556f7f2768adb58865222bdc39ffaea92a38ec66276b6d81d7a5"},
             Case{"Password", "NaCl", 80000,
                  "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"},
         }) {
        SCOPED_TRACE(c.password);
        expectHash(QString::fromLatin1(c.password), c.salt, c.iterations, QByteArray::fromHex(c.hex));
    }
}

// Keys up to a block are padded, longer ones hashed first; the salt goes through as it is.
TEST(PasswordHash, MatchesCryptoppPbkdf2) {
    // Three characters here take 2 + 3 + 2 = 7 bytes in UTF-8, so the longest password has more
    // than twice as many bytes as characters. The loop can overshoot the limit, hence the
    // truncation.
    QString longPassword;
    while (longPassword.size() < CPasswordHash::kMaxLength)
        longPassword += QString::fromUtf8("è€ß");
    longPassword.truncate(CPasswordHash::kMaxLength);
    // SHA-256 works on blocks of 64 bytes: 64 is the last key length used directly, 65 the first
    // that is hashed.
    const QString passwords[] = {QString(), QStringLiteral("a"), QString(64, QLatin1Char('k')),
                                 QString(65, QLatin1Char('k')), longPassword};
    // PBKDF2 appends a 4-byte counter to the salt. With 55 bytes the message is 59 and its padding
    // spills into another block; with 63 it is 67 and the counter itself straddles two blocks.
    // Zero bytes show that the salt is not cut like a C string.
    const QByteArray salts[] = {"s", QByteArray(13, '\x5c'), QByteArray(55, '\0'), QByteArray(63, 'x'),
                                QByteArray::fromHex("00ff36365c5c01")};
    for (const QString& password : passwords)
        for (const QByteArray& salt : salts)
            for (const int iterations : {1, 2, 3, 1000}) {
                SCOPED_TRACE(testing::Message() << password.size() << " characters, salt of " << salt.size()
                                                << " bytes, " << iterations << " iterations");
                expectHash(password, salt, iterations, cryptoppPbkdf2(password.toUtf8(), salt, iterations));
            }
}

// The text is fixed on purpose: a change to the format, the base64 or the password's encoding
// would make hashes already stored unusable, and this test would fail.
TEST(PasswordHash, HashStoredByEarlierVersionsStillVerifies) {
    const QString stored = QStringLiteral(
        "pbkdf2-sha256$1000$WRZyuJDg+oj7KxhRmx73fA==$pQAb0uAcgGGDazVQbUYsPH3MMvi+xmScwZT8cdAo1SA=");
    EXPECT_TRUE(CPasswordHash::Verify(QString::fromUtf8("Città-Perù €1"), stored));
    // Another last digit, missing accents, a trailing space and an empty password are all refused,
    // so nothing is trimmed or folded before hashing.
    for (const char* wrong : {"Città-Perù €2", "Citta-Peru €1", "Città-Perù €1 ", ""})
        EXPECT_FALSE(CPasswordHash::Verify(QString::fromUtf8(wrong), stored)) << wrong;
}

} // namespace
