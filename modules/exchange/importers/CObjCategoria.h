#pragma once
// One entry of a code table of the Varnel catalogue (categories, families, groups, VAT
// rates): the code as read, its description and, for a VAT rate, the rate.
#include "platform/CObject.h"
#include <QString>

class CObjCategoria : public CObject {
public:
    ~CObjCategoria() override;

    QString m_strCodice;
    QString m_strDescrizione;
    QString m_strValore;
};
