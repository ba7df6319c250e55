#pragma once
// The system's settings (table CONFIGURAZIONE, key CHIAVE, value VALORE) as the domain
// objects read them: straight from their own connection, so that they need no application
// around them and see what the settings dialogs stored.
#include <QHash>
#include <QString>
#include <QStringList>

class CDatabase;

class CConfigReader {
public:
    // The value of the key; empty when the key is missing or there is no open connection.
    // Database errors are thrown as CDBException.
    static QString GetParam(CDatabase* database, const QString& key);
    // The value's leading integer (blanks skipped, optional sign), as the application's
    // configuration reads it; 0 when there is none.
    static int GetParamAsInt(CDatabase* database, const QString& key);
    // Several keys in one query: the values of the keys found (a missing key is absent).
    static QHash<QString, QString> GetParams(CDatabase* database, const QStringList& keys);
    // A value's leading integer, as GetParamAsInt reads it.
    static int ToInt(const QString& value);

    // The same on the application's connection, for the computations that are given none
    // (the article's price statics). The program sets it once connected; tests set their
    // own. With none set, every key reads as missing.
    static QString GetParam(const QString& key);
    static int GetParamAsInt(const QString& key);
    static void SetApplicationDatabase(CDatabase* database);
    static CDatabase* GetApplicationDatabase();

    // While one lives, the reads of its thread take each key of a connection from the
    // database once and then from memory: a run over many rows, whose computations read the
    // same settings for every row (the precisions), reads them once. Scopes nest; the
    // outermost one forgets what was read. Keep it to work that stores no setting itself.
    class CReadOnce {
    public:
        CReadOnce();
        ~CReadOnce();
        CReadOnce(const CReadOnce&) = delete;
        CReadOnce& operator=(const CReadOnce&) = delete;
    };
};
