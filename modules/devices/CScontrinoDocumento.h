#pragma once
// What the receipt drivers read of a sales document: its DOCUMENTO row, its receipt lines
// (VOCI_DOCUMENTO_SCONTRINO), its counter payments (PAGAMENTO_BANCO_COMPLETO, VALORE >= 0, by
// payment type descending) and the register codes of the VAT table. Values from the database
// raise CDBException.
#include "dblib/Decimal.h"
#include <QList>
#include <QMap>
#include <QString>

class CDatabase;

class CScontrinoDocumento {
public:
    struct CRiga {
        long id = 0;
        QString idArticolo;
        QString descrizione;
        QString idIva;
        QString idReparto; // the register department of the line's VAT rate, empty when none
        QString um;
        QString codiceEan;
        Decimal prezzo;
        Decimal prezzoIvato;
        Decimal quantita;
        Decimal sconto1;
        Decimal aliquotaIva;
        long ivaReparto = -1;  // CODICE_CASSA_IVA_REPARTO, -1 when null
        long ivaArticolo = -1; // CODICE_CASSA_IVA_ARTICOLO, -1 when null
    };
    struct CPagamento {
        Decimal valore;
        QString descrizioneRidotta;
        long codiceCassa = -1; // -1 when null
    };

    static bool Esiste(CDatabase* database, long idDocumento);
    // Sorted by ID, descending or ascending.
    static QList<CRiga> Righe(CDatabase* database, long idDocumento, bool discendente);
    static QList<CPagamento> Pagamenti(CDatabase* database, long idDocumento);
    // VAT code -> CODICE_CASSA for the codes from 1 to `massimo`.
    static QMap<QString, long> CodiciCassaIva(CDatabase* database, int massimo);
    // round2(PREZZO_IVATO x QUANTITA x (1 - SCONTO_1 / 100)).
    static Decimal Importo(const CRiga& riga);
    // The receipt's discount: round2(round2(sum of the lines) - total), 0 when negative.
    static Decimal Sconto(const Decimal& somma, const Decimal& totale);
    // A text column as an exact number, 0 when empty or null.
    static Decimal Numero(const QString& text);
    // The department number at the start of a department code; 1 when there is none or it is
    // below 1.
    static int NumeroReparto(const QString& idReparto);
    // A line sold on the register needs a department bound to its VAT rate, so that the register
    // books it at that rate: the message that refuses the receipt of a sale line (a price not
    // below 0) without one, naming its article; empty when every such line has one.
    static QString RigheSenzaReparto(const QList<CRiga>& righe);
    // A department code that begins with a number above 0 ("01", "2"): one a register sells on.
    static bool RepartoNumerato(const QString& idReparto);
    static QString SenzaReparto(const QString& descrizione, const QString& articolo, const QString& aliquota);
    // A line of a fractional quantity goes as one unit: its description begins with the
    // quantity ("0,5x PANE"), cut to 20 characters.
    static bool Frazionaria(const Decimal& quantita) { return quantita != quantita.Fixed(); }
    static QString ConQuantita(const Decimal& quantita, const QString& descrizione);
};
