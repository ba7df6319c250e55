#pragma once
// Whether an EAN code is free for an article: no other article has it as its EAN code, as a
// barcode among its alternative codes or as the EAN code of a garment.
#include "dblib/CProcessClass.h"

class CProcessCheckCodiceEANUnico : public CProcessClass {
public:
    CProcessCheckCodiceEANUnico(QWidget* owner, CDatabase* database);

    void SetCodice(const QString& codice) { m_strCodice = codice; }
    void SetCodiceEAN(const QString& codiceEAN) { m_strCodiceEAN = codiceEAN; }

    // True when the code is free; a database failure raises CDBException.
    bool Run() override;

private:
    QString m_strCodice;
    QString m_strCodiceEAN;
};
