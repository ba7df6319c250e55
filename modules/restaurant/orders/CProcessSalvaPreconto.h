#pragma once
// The pre-bill of a ticket saved: every order of the ticket merged into one document of the
// pre-bill causal, with the service and cover lines whenever their kind is not 0 (the dialog,
// the pre-bill and the bill all charge them then), numbered and added, linked to the ticket as
// its pre-bill (the previous pre-bill document deleted) and the ticket's tables set to state 3.
// All of it or nothing: in a transaction of its own, or behind a savepoint in the caller's.
#include "dblib/CProcessClass.h"

class CProcessSalvaPreconto : public CProcessClass {
public:
    static const QString kErroreCaricamento;
    static const QString kErroreSalvataggio;
    static const QString kErrorePreconto;
    static const QString kErroreStatoTavoli;

    CProcessSalvaPreconto(QWidget* owner, CDatabase* database, long idComanda);
    CProcessSalvaPreconto(const CProcessSalvaPreconto& other) = default;
    CProcessSalvaPreconto& operator=(const CProcessSalvaPreconto& other) = default;
    ~CProcessSalvaPreconto() override;

    bool Run() override;
    // The saved pre-bill document; -1 until a run succeeded.
    long GetIdDocumento() const { return m_lIdDocumento; }

private:
    long m_lIdComanda;
    long m_lIdDocumento = -1;
    int m_nTipoCoperto = 0;
    int m_nTipoServizio = 0;
};
