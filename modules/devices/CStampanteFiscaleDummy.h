#pragma once
// The null driver, for workstations that sell without a fiscal printer: every operation
// answers true at once and touches nothing (no device, file, database, flag or logger).
// Create and Open leave it not created and not open.
#include "devices/IStampanteFiscale.h"

class CStampanteFiscaleDummy : public IStampanteFiscale {
public:
    explicit CStampanteFiscaleDummy(CDatabase* database);
    ~CStampanteFiscaleDummy() override;

    bool SendArticoli(bool soloModificati) override;
    bool DeleteArticoli() override;
    bool SendReparti() override;
    bool SendIVA() override;
    bool SendPromozioni() override;
    bool DeletePromozioni() override;
    bool SendCommand(const QString& command) override;
    bool SendChiusura() override;
    bool ReadVendite() override;
    bool DeleteVendite() override;
    bool ReadVenditeReparti() override;
    bool SendMsgHallo(const QStringList& rows) override;
    bool SendMsgHead(const QStringList& rows) override;
    bool StampaScontrino(long idDocumento, Decimal pagato) override;
    bool StampaScontrinoGenerico(long idDocumento, Decimal dovuto, Decimal lordo) override;
    bool PrintDocumentoNonFiscale(long idDocumento, Decimal pagato) override;
    bool PrintBuonoSconto(const Decimal& importo, const CDomainEmissioneBuono& buono) override;
    bool FiscalOpen() override;
    bool FiscalClose(long idDocumento, Decimal scontoSubtotale) override;
    bool FiscalSale(const QString& descrizione, Decimal quantita, Decimal prezzo, Decimal sconto, long idIva,
                    long idReparto, const QString& messaggio) override;
    bool FiscalCancel() override;
    bool NoFiscalOpen() override;
    bool NoFiscalRow(const QString& row) override;
    bool NoFiscalClose() override;
    bool DisplayMessage(const QString& riga1, const QString& riga2, bool beep) override;
    bool PrelievoCassa(const CDomainPrelievoBanco& prelievo) override;
    bool PrintEcrReport() override;
    bool Create(QObject* parent) override;
    bool Destroy() override;
    bool Close() override;
    bool Open() override;
};
