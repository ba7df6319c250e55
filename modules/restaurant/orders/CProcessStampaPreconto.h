#pragma once
// A saved pre-bill printed on this workstation's receipt printer (STAMPANTE_RICEVUTE of the
// workstation row whose PRODOTTO is this machine's station key). A workstation without one
// prints nothing and succeeds; a printer that cannot be opened is reported.
#include "dblib/CProcessClass.h"

class CProcessStampaPreconto : public CProcessClass {
public:
    static const QString kStampanteNonDisponibile; // appended to the printer's name

    CProcessStampaPreconto(QWidget* owner, CDatabase* database, long idDocumento);
    CProcessStampaPreconto(const CProcessStampaPreconto& other) = default;
    CProcessStampaPreconto& operator=(const CProcessStampaPreconto& other) = default;
    ~CProcessStampaPreconto() override;

    bool Run() override;

private:
    long m_lIdDocumento;
};
