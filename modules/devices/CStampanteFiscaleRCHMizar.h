#pragma once
// The RCH Mizar: the G2000's driver with the Mizar's keyboard codes and without promotions.
#include "devices/CStampanteFiscaleRCHG2000.h"

class CStampanteFiscaleRCHMizar : public CStampanteFiscaleRCHG2000 {
public:
    explicit CStampanteFiscaleRCHMizar(CDatabase* database);
    ~CStampanteFiscaleRCHMizar() override;
};
