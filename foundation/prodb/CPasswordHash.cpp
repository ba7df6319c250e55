#include "prodb/CPasswordHash.h"
#include <QByteArray>
#include <QStringList>
#include <cryptopp/hmac.h>
#include <cryptopp/misc.h>
#include <cryptopp/osrng.h>
#include <cryptopp/sha.h>
#include <cstring>

namespace {

using CryptoPP::byte;
using CryptoPP::SHA256;
using CryptoPP::word32;

constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

// SHA-256's state after its first block: the HMAC key (padded to the block) xored with pad.
void padState(word32* state, const byte* key, byte pad) {
    alignas(16) word32 block[16];
    for (int i = 0; i < 16; ++i)
        block[i] =
            CryptoPP::GetWord<word32>(false, CryptoPP::BIG_ENDIAN_ORDER, key + 4 * i) ^ (pad * 0x01010101u);
    SHA256::InitState(state);
    SHA256::Transform(state, block);
    CryptoPP::SecureWipeArray(block, 16);
}

// PBKDF2-HMAC-SHA256, first 32-byte block. The HMAC's inner and outer pad states are hashed
// once; every iteration after the first then hashes its 32 bytes as exactly one padded block
// from each state (two compressions), through Crypto++'s block function.
QByteArray derive(const QString& password, const QByteArray& salt, int iterations) {
    const QByteArray secret = password.toUtf8();
    const auto* p = reinterpret_cast<const byte*>(secret.constData());

    // U1 = HMAC(password, salt || 1).
    CryptoPP::HMAC<SHA256> hmac(p, secret.size());
    hmac.Update(reinterpret_cast<const byte*>(salt.constData()), salt.size());
    const byte blockIndex[4] = {0, 0, 0, 1};
    hmac.Update(blockIndex, sizeof blockIndex);
    byte u1[kHashBytes];
    hmac.Final(u1);

    // The key as HMAC takes it: hashed when longer than a block, then padded with zeros.
    byte key[SHA256::BLOCKSIZE] = {};
    if (secret.size() > SHA256::BLOCKSIZE)
        SHA256().CalculateDigest(key, p, secret.size());
    else
        std::memcpy(key, p, secret.size());
    alignas(16) word32 inner[8], outer[8];
    padState(inner, key, 0x36);
    padState(outer, key, 0x5c);

    // Ui = HMAC(password, Ui-1): after the pad block each hash reads 32 bytes, so its last
    // block is Ui-1, the 0x80 end mark and the length of 96 bytes in bits.
    alignas(16) word32 block[16] = {};
    alignas(16) word32 state[8];
    word32 sum[8];
    for (int i = 0; i < 8; ++i)
        sum[i] = block[i] = CryptoPP::GetWord<word32>(false, CryptoPP::BIG_ENDIAN_ORDER, u1 + 4 * i);
    block[8] = 0x80000000u;
    block[15] = (SHA256::BLOCKSIZE + kHashBytes) * 8;
    for (int n = 1; n < iterations; ++n) {
        std::memcpy(state, inner, sizeof state);
        SHA256::Transform(state, block);
        std::memcpy(block, state, sizeof state);
        std::memcpy(state, outer, sizeof state);
        SHA256::Transform(state, block);
        std::memcpy(block, state, sizeof state);
        for (int i = 0; i < 8; ++i)
            sum[i] ^= state[i];
    }

    QByteArray out(kHashBytes, '\0');
    auto* bytes = reinterpret_cast<byte*>(out.data());
    for (int i = 0; i < 8; ++i)
        CryptoPP::PutWord(false, CryptoPP::BIG_ENDIAN_ORDER, bytes + 4 * i, sum[i]);
    // The key and its pad states are as good as the password.
    CryptoPP::SecureWipeArray(key, sizeof key);
    CryptoPP::SecureWipeArray(inner, 8);
    CryptoPP::SecureWipeArray(outer, 8);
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
