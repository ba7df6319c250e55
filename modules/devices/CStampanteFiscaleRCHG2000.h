#pragma once
// The RCH registers of the G2000 family ("rchg2000", "rchg2000s", "rchg3000", "rchg3000s").
// They are programmed with records of exactly 50 characters, on one of two channels chosen
// by the port:
// - port 1 or more, the control channel: the device link (CDeviceLink); each record is one
//   request "200|" + record + "|01", the reply's data is the register's result, "1001"
//   meaning accepted;
// - port 0 or less, the file channel: the records go to "Dati.tx" in the workstation's
//   folder and the maker's transfer program sends them; it is the program named by the
//   machine setting SOFTWARE\Helmark\Dispositivi "RCHTrasferimento" (an absolute path to
//   an executable nobody but its owner may change), run with the command code as its one
//   argument in the workstation's folder. Replies come back in "Dati.rx"; the program
//   leaves "cmd900.err" when it failed.
// Receipts are typed on the register's keyboard: "Dati.tx" then holds one keyboard code a
// line, sent with the code 100.
#include "devices/IStampanteFiscale.h"
#include <QStringList>

class CDeviceLink;
class CPromozioneCompletaSet;
class CArticoloPromozioneListSet;
class QProcess;

class CStampanteFiscaleRCHG2000 : public IStampanteFiscale {
public:
    explicit CStampanteFiscaleRCHG2000(CDatabase* database);
    ~CStampanteFiscaleRCHG2000() override;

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

    // Where the transfer program is named.
    static QString SettingKey() { return QStringLiteral("SOFTWARE\\Helmark\\Dispositivi"); }
    static QString SettingName() { return QStringLiteral("RCHTrasferimento"); }
    // How long one run of the transfer program may take (20 minutes unless set).
    void SetTempoMassimoTrasferimento(int ms) { m_nTempoMassimo = ms; }

    // The record encodings.
    // A text field: CR, LF and what is not printable ASCII left out (accented letters lose
    // their accent), cut or padded with blanks to n; in a description "#" becomes a blank.
    static QString Testo(const QString& text, int n, bool descrizione = false);
    // The value rounded to 2 decimals, written with two decimals and the point removed.
    static QString CifreImporto(const Decimal& value);
    // The amount digits in a numeric field of width n; CStampanteFiscaleException when they do
    // not fit (a cut amount would be a wrong one).
    static QString CampoImporto(const Decimal& value, int n);
    // The 12-character code of an article (the register's PLU).
    static QString CodiceArticolo(const QString& ean);
    // The records; CStampanteFiscaleException for an amount too large for its field.
    static QString RecordArticolo(const QString& ean, const QString& descrizione, const Decimal& prezzoIvato,
                                  long codiceCassaIva, const QString& idReparto, bool repartoNull);
    static QString RecordIva(long codiceCassa, const Decimal& aliquota);
    static QString RecordReparto(const QString& id, const QString& descrizione, const Decimal& prezzoUno,
                                 const Decimal& prezzoDue, const Decimal& massimo, const Decimal& minimo,
                                 long codiceCassaIva);
    static QStringList RecordsMsgHallo(const QStringList& rows);
    static QStringList RecordsMsgHead(const QStringList& rows);
    // A code of 1 to 4 digits: the only codes the transfer program is started with.
    static bool IsCodiceValido(const QString& code);

protected:
    // The model's keyboard codes.
    struct Tastiera {
        const char* inizio;
        const char* decimali;
        const char* dopoUno;
        const char* subtotale;
        const char* chiusura;
        const char* sconto;
        const char* per;
    };
    void SetTastiera(const Tastiera& codici);
    // Keyboard lines of a number (digits "120n", the decimal key between the parts).
    void KeyNumber(QStringList& lines, const Decimal& valore, int decimali) const;

    QString keyInizio;
    QString keyDecimali;
    QString keyDopoUno;
    QString keySubtotale;
    QString keyChiusura;
    QString keySconto;
    QString keyPer;

private:
    bool IsFileChannel() const { return m_nPort <= 0; }
    // A programming operation: the common start, the records `leggi` reads from the database
    // (false with its message when one cannot be made), each written or sent, the end.
    bool Programma(const std::function<bool(QStringList&)>& leggi);
    // Record `codice` followed by zeros, which clears a table of the register.
    bool Cancella(const char* codice);
    // The start every programming operation shares: the exchange files removed, created and
    // open, the output file opened on the file channel.
    bool Inizio();
    // One record: written to the output file, or sent (false with the message when the
    // register refused it or the link failed).
    bool Record(const QString& record);
    bool SendRecord(const QString& record);
    // The end of a programming operation: the file closed and sent, or true.
    bool Fine(bool ok);
    bool TransmitDati();
    // The transfer program of the setting, or empty with the reason.
    static QString ProgrammaTrasferimento(QString& motivo);
    bool WriteRighe(const QStringList& lines);

    // The company's promotions running today with F_SUBTOTALE `subtotale`; a promotion's articles.
    void ApriPromozioni(CPromozioneCompletaSet& promozioni, int subtotale);
    void ApriArticoli(CArticoloPromozioneListSet& articoli, long idPromozione);
    void SendPromozioniArticolo();
    void SendPromozioniMixMatch();
    void CheckArticoloPromozione(CArticoloPromozioneListSet& articolo, CPromozioneCompletaSet& promozione);
    void WriteRecordPromozione(int entry, CPromozioneCompletaSet& promozione,
                               CArticoloPromozioneListSet& articolo);
    void WriteRecordMixMatch(int entry, CArticoloPromozioneListSet& articolo);
    void WriteRecordValidita(CPromozioneCompletaSet& promozione, int entry);
    QString GetDescrizionePromozione(CPromozioneCompletaSet& promozione);
    QString GetFiltroPromozioni(QVariantList& params) const;
    // The article of a code the register read back; empty when none.
    QString CercaArticolo(const QString& codice);

    CDeviceLink* m_pLink = nullptr;
    int m_nTempoMassimo = 20 * 60 * 1000;
};
