#pragma once
// The passwords of the transfers' settings (FTP and HTTP) as they are kept in the database:
// encrypted (AES-256-GCM) with the installation's key, behind a prefix that marks them. The
// key is made on first use, in a file of the data folder readable by its owner only
// ("exchange.key"); workstations that share a database copy it as they copy corvaBiz.ini.
#include <QString>

class CExchangeSecret {
public:
    // The mark of an encrypted value.
    static const QString s_strPrefix;

    // The settings (ESPORTAZIONE_PARAMETRO.ID_PARAMETRO) that hold a password: 5 FTP, 9 HTTP.
    static bool IsSecretParameter(long idParametro) { return idParametro == 5 || idParametro == 9; }

    // The value to store: empty stays empty. Throws std::runtime_error when the key cannot be
    // read nor made (nothing is stored then).
    static QString Encrypt(const QString& clear);
    // The value read: a value without the prefix is a password stored in clear before and is
    // returned as it is; one that does not decrypt with this installation's key (another
    // station's) reads empty.
    static QString Decrypt(const QString& stored);

    // The key file.
    static QString KeyFile();
};
