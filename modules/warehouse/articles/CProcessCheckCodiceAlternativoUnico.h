#pragma once
// Whether a plain alternative code is free for an article: no other article has it as its
// code or as a plain alternative code.
#include "dblib/CProcessClass.h"

class CProcessCheckCodiceAlternativoUnico : public CProcessClass {
public:
    CProcessCheckCodiceAlternativoUnico(QWidget* owner, CDatabase* database);

    void SetCodice(const QString& codice) { m_strCodice = codice; }
    void SetCodiceAlternativo(const QString& codice) { m_strCodiceAlternativo = codice; }

    // True when the code is free; a database failure raises CDBException.
    bool Run() override;

private:
    QString m_strCodice;
    QString m_strCodiceAlternativo;
};
