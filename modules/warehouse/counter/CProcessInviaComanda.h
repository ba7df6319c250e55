#pragma once
// The kitchen tickets of an order document: one ticket a department, on the department's
// printer, through the report engine. Only the lines still waiting for the kitchen are printed,
// and a department's lines stop waiting once its ticket printed. A department that cannot
// print (no printer, printer or template missing) keeps its lines waiting and is reported:
// Run is then false.
#include "dblib/CProcessClass.h"
#include <QString>

class CProcessInviaComanda : public CProcessClass {
public:
    CProcessInviaComanda(QWidget* owner, CDatabase* database);
    CProcessInviaComanda(const CProcessInviaComanda& other) = default;
    CProcessInviaComanda& operator=(const CProcessInviaComanda& other) = default;

    void SetOrdineBanco(bool ordineBanco) { m_bOrdineBanco = ordineBanco; }
    void SetDocumento(long idDocumento) { m_lIdDocumento = idDocumento; }
    void SetComanda(long idComanda) { m_lIdComanda = idComanda; }

    bool Run() override;

protected:
    // The ticket template (relative to the report folder) and the report title's prefix.
    virtual QString Modello() const;
    virtual QString Titolo() const { return QString(); }

    bool m_bOrdineBanco = false;
    long m_lIdDocumento = -1;
    long m_lIdComanda = -1;
};

// The reversal tickets of a reversal document, the same way.
class CProcessInviaStorno : public CProcessInviaComanda {
public:
    using CProcessInviaComanda::CProcessInviaComanda;

protected:
    QString Modello() const override { return QStringLiteral("ristorazione/storna_comanda.xml"); }
    QString Titolo() const override { return QStringLiteral("Storno_"); }
};
