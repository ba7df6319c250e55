#include "devices/CStampanteFiscaleRCHMizar.h"
#include "devices/CStampanteFiscaleFactory.h"

namespace {
IStampanteFiscale* makeMizar(CDatabase* database) { return new CStampanteFiscaleRCHMizar(database); }
const bool registeredMizar = (CStampanteFiscaleFactory::RegisterDriver(QStringLiteral("CStampanteFiscaleRCHMizar"), &makeMizar),
                         true);
} // namespace

CStampanteFiscaleRCHMizar::CStampanteFiscaleRCHMizar(CDatabase* database) : CStampanteFiscaleRCHG2000(database) {
    m_features[eFeatureSendPromozioni] = 0;
    m_features[eFeatureDeletePromozioni] = 0;
    keyInizio = QStringLiteral("1040");
    keyDecimali = QStringLiteral("1046");
    keyDopoUno = QStringLiteral("1058");
    keySubtotale = QStringLiteral("1035");
    keyChiusura = QStringLiteral("1001");
    keySconto = QStringLiteral("1016");
    keyPer = QStringLiteral("1053");
}

CStampanteFiscaleRCHMizar::~CStampanteFiscaleRCHMizar() = default;
