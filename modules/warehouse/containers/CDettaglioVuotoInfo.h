#pragma once
// One container line as the movement form and the containers cart pass it: container code,
// description, quantity, unit price (invariant number text) and VAT rate ("%.02f").
#include "platform/CObject.h"

#include <QString>

class CDettaglioVuotoInfo : public CObject {
public:
    CDettaglioVuotoInfo() = default;
    CDettaglioVuotoInfo(const CDettaglioVuotoInfo& other) = default;
    CDettaglioVuotoInfo& operator=(const CDettaglioVuotoInfo& other) = default;
    ~CDettaglioVuotoInfo() override = default;

    QString m_strCodiceVuoto;
    QString m_strDescrizione;
    long m_lQuantita = 0;
    QString m_strPrezzo;
    QString m_strAliquotaIva;
};
