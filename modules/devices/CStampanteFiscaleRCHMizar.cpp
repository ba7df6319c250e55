/*
 * Registers, under its class name, a driver that inherits all its operations from
 * CStampanteFiscaleRCHG2000 and differs only in what its constructor sets.
 */
#include "devices/CStampanteFiscaleRCHMizar.h"
#include "devices/CStampanteFiscaleFactory.h"

namespace {
IStampanteFiscale* makeMizar(CDatabase* database) {
    return new CStampanteFiscaleRCHMizar(database);
}
const bool registeredMizar =
    (CStampanteFiscaleFactory::RegisterDriver(QStringLiteral("CStampanteFiscaleRCHMizar"), &makeMizar), true);
} // namespace

CStampanteFiscaleRCHMizar::CStampanteFiscaleRCHMizar(CDatabase* database)
    : CStampanteFiscaleRCHG2000(database) {
    m_features[eFeatureSendPromozioni] = 0;
    m_features[eFeatureDeletePromozioni] = 0;
    // The values fill Tastiera by position, from inizio to per.
    SetTastiera({"1040", "1046", "1058", "1035", "1001", "1016", "1053"});
}

CStampanteFiscaleRCHMizar::~CStampanteFiscaleRCHMizar() = default;
