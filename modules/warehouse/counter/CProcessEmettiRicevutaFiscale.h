#pragma once
// Prints the receipt form ("ricevuta fiscale") of a saved sale on the receipt printer of this
// machine's workstation, with the template "@ricevuta_fiscale.xml". On false GetErrore says why.
#include "dblib/CProcessClass.h"
#include <QString>

class CProcessEmettiRicevutaFiscale : public CProcessClass {
public:
    static const QString kModello;

    CProcessEmettiRicevutaFiscale(QWidget* owner, CDatabase* database, long idDocumento);
    CProcessEmettiRicevutaFiscale(const CProcessEmettiRicevutaFiscale& other) = default;
    CProcessEmettiRicevutaFiscale& operator=(const CProcessEmettiRicevutaFiscale& other) = default;

    bool Run() override;
    const QString& GetErrore() const { return m_strErrore; }

private:
    long m_lIdDocumento;
    QString m_strErrore;
};
