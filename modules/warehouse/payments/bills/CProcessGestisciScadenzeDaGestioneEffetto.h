#pragma once
// What a payment does to the instalments it settles: closes them (and each schedule left with
// no open instalment) or reopens them with their schedules. Only when the payment asks for it
// (F_CHIUDI_SCADENZE). All or nothing: in a transaction of its own, or inside the caller's
// behind a savepoint; a database error is shown with the engine's text and Run answers false.
#include "dblib/CProcessClass.h"
#include <QList>
#include <functional>

class CDomainEffetto;

class CProcessGestisciScadenzeDaGestioneEffetto : public CProcessClass {
public:
    CProcessGestisciScadenzeDaGestioneEffetto(QWidget* owner, CDatabase* database, CDomainEffetto* effetto);
    bool Run() override = 0;

protected:
    // The distinct schedules of the payment's instalments, in list order.
    static QList<long> Scadenzari(const CDomainEffetto& effetto);
    // Settles every instalment of the payment that is still on file (a missing one is
    // skipped) and closes the schedules left without open instalments. Throws CDBException.
    void Chiudi(const CDomainEffetto& effetto);
    // Opens every instalment of the payment again, with its schedules. Throws CDBException.
    void Riapri(const CDomainEffetto& effetto);
    // Runs the writes all or nothing; false (the error shown) on a database error.
    bool Esegui(const std::function<void()>& scritture);

    CDomainEffetto* m_pEffetto = nullptr;
};
