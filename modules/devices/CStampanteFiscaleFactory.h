#pragma once
// Turns a workstation's fiscal-printer model key (POSTAZIONE.ID_STAMPANTE_FISCALE) into a new
// driver. Keys are compared exactly, with case; an empty or unknown key gives null, and so
// does a known key whose driver is not registered (each driver registers its constructor
// under its class name, see RegisterDriver).
#include <QString>
#include <QStringList>

class CDatabase;
class IStampanteFiscale;

class CStampanteFiscaleFactory {
public:
    using Creator = IStampanteFiscale* (*)(CDatabase*);

    CStampanteFiscaleFactory() = default;
    CStampanteFiscaleFactory(const CStampanteFiscaleFactory&) = default;
    CStampanteFiscaleFactory& operator=(const CStampanteFiscaleFactory&) = default;
    virtual ~CStampanteFiscaleFactory();

    // A new driver on the database, owned by the caller (released with Delete), or null.
    static IStampanteFiscale* GetInterfaccia(CDatabase* database, const QString& key);

    // The driver class that serves a key, empty for a key the factory does not know.
    static QString DriverClass(const QString& key);
    // Every key, in the factory's order.
    static QStringList Keys();
    // Makes `creator` the constructor of the driver class `className`.
    static void RegisterDriver(const QString& className, Creator creator);
    // The constructor registered for `className`, null for none.
    static Creator RegisteredDriver(const QString& className);
};
