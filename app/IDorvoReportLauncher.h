#pragma once
// The report launchers the request dispatcher calls for the requests that print. The shell's
// launchers implement it and hand themselves to the application object
// (CDorvoMDIApp::SetReportLauncher); while none is there a print request says the function is
// not in this version.
#include <QString>

class IDorvoReportLauncher {
public:
    virtual ~IDorvoReportLauncher() = default;

    virtual void StampaSchedaSoggetto(long idAzienda) = 0;
    virtual void StampaPianoDeiConti(long idPianoDeiConti) = 0;
    virtual void StampaSchedaContatti(long idAzienda) = 0;
    virtual void StampaGiornaleErogatori(long idGiornale) = 0;
    virtual void StampaMovimentoCarburante(long idMovimento) = 0;
    virtual void StampaDocumentoMagazzino(const QString& modello, long idDocumento) = 0;
    // tipo 1: the schedule; 2: its receipts.
    virtual void StampaScadenzario(long idScadenzario, int tipo) = 0;
    virtual void StampaReport(long numeroStampa) = 0;
    // idStampa: the print run the caller prepared (the model reads its rows), 0 for none.
    virtual void StampaModello(long numeroStampa, long idStampa = 0) = 0;
    virtual void StampaModelloClienteAnno(long idCliente, long anno) = 0;
    virtual void StampaReportCampagna(long idCampagna, long numeroStampa) = 0;
    virtual void StampaMovimentoVuoti(long idMovimento) = 0;
    virtual void StampaVoceGiornaleCassa(long idVoce) = 0;
};
