#pragma once
// Passwords of the system's users as stored in CC_USER.PASSWD: a salted
// PBKDF2-HMAC-SHA256 hash written as "pbkdf2-sha256$<iterations>$<salt>$<hash>" (base64),
// so that the iterations can be raised later without breaking stored values.
#include <QString>

class CPasswordHash {
public:
    static constexpr int kIterations = 600000;
    // The longest password any field takes (the login, the initial configuration, the users).
    static constexpr int kMaxLength = 128;

    // A new hash of the password with a fresh random salt.
    static QString Make(const QString& password, int iterations = kIterations);
    // True when the password matches the stored hash (compared in constant time).
    static bool Verify(const QString& password, const QString& stored);
    // True when the text has the form of a stored hash.
    static bool IsHash(const QString& stored);
};
