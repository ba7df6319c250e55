/*
 * Maps a model key to a driver class name through a fixed table, then to a constructor through a
 * map that drivers fill at start-up. GetInterfaccia chains the two lookups and gives null when
 * either finds nothing, so a key can be listed while its driver is not linked in. Several keys may
 * share one class. The dummy driver is in the map from the start and needs no registration.
 */
#include "devices/CStampanteFiscaleFactory.h"
#include "devices/CStampanteFiscaleDummy.h"
#include <QMap>
#include <new>

namespace {

struct KeyRow {
    const char* key;
    const char* driver;
};

// In the order they are compared.
const KeyRow kKeys[] = {
    {"dummy", "CStampanteFiscaleDummy"},
    {"rchnucleo", "CStampanteFiscaleRCHNucleo"},
    {"rchonda", "CStampanteFiscaleRCHNucleo"},
    {"rchg2000", "CStampanteFiscaleRCHG2000"},
    {"rchg2000s", "CStampanteFiscaleRCHG2000"},
    {"rchg3000", "CStampanteFiscaleRCHG2000"},
    {"rchg3000s", "CStampanteFiscaleRCHG2000"},
    {"rchmizar", "CStampanteFiscaleRCHMizar"},
    {"supremaregina", "CStampanteFiscaleSupremaRegina"},
    {"supremacr38", "CStampanteFiscaleSupremaRegina"},
    {"ditronzip", "CStampanteFiscaleDitronZip"},
    {"epsonfp90", "CStampanteFiscaleEpsonFP90"},
    {"saremaextra", "CStampanteFiscaleSaremaLanguage"},
    {"sicoclub", "CStampanteFiscaleSaremaLanguage"},
    {"sicouniverso", "CStampanteFiscaleSaremaLanguage"},
    {"saremarecord", "CStampanteFiscaleSaremaLanguage"},
    {"saremafronterasx3", "CStampanteFiscaleSaremaLanguage"},
    {"elsiretailr1000", "CStampanteFiscaleSaremaLanguage"},
    {"elsiretailr800", "CStampanteFiscaleSaremaLanguage"},
    {"saremalanguage", "CStampanteFiscaleSaremaLanguage"},
    {"edipos", "CStampanteFiscaleEDIPOS"},
};

IStampanteFiscale* makeDummy(CDatabase* database) { return new CStampanteFiscaleDummy(database); }

// The map lives inside the function so that it is built at the first call: drivers register from
// static initialisers in other source files, whose order against this one is not fixed. A map at
// namespace scope could be used before it exists.
QMap<QString, CStampanteFiscaleFactory::Creator>& creators() {
    static QMap<QString, CStampanteFiscaleFactory::Creator> map{
        {QStringLiteral("CStampanteFiscaleDummy"), &makeDummy}};
    return map;
}

} // namespace

CStampanteFiscaleFactory::~CStampanteFiscaleFactory() = default;

QString CStampanteFiscaleFactory::DriverClass(const QString& key) {
    for (const KeyRow& row : kKeys)
        if (key == QLatin1String(row.key))
            return QString::fromLatin1(row.driver);
    return {};
}

QStringList CStampanteFiscaleFactory::Keys() {
    QStringList keys;
    for (const KeyRow& row : kKeys)
        keys << QString::fromLatin1(row.key);
    return keys;
}

void CStampanteFiscaleFactory::RegisterDriver(const QString& className, Creator creator) {
    creators().insert(className, creator);
}

CStampanteFiscaleFactory::Creator CStampanteFiscaleFactory::RegisteredDriver(const QString& className) {
    return creators().value(className);
}

IStampanteFiscale* CStampanteFiscaleFactory::GetInterfaccia(CDatabase* database, const QString& key) {
    const QString driver = DriverClass(key);
    if (driver.isEmpty())
        return nullptr;
    const Creator creator = creators().value(driver);
    if (!creator)
        return nullptr;
    // Only running out of memory becomes null here; another exception from a driver's constructor
    // goes on to the caller.
    try {
        return creator(database);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
