#pragma once
// Turns site movements into one sales document for one customer: a description line ("R")
// with each movement's commercial subject, a priced line ("B") for each booking line at the
// positions placed in its planning, optionally a description line for each planned site;
// optionally the booking lines' positions blocked and the movements moved to a new state.
// Document, states, blocks and each movement's link to the document are written in one
// transaction: any refusal or error leaves the database as it was. Runs without windows: it
// speaks to the user only through the message function.
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class CDatabase;
class CDomainDocumentoMagazzino;

class CProcessGeneraDocumentoDaMovimentiImpianto {
public:
    struct Opzioni {
        long idSoggetto = -1;   // the customer invoiced
        long idSocieta = -1;    // the company issuing the document
        long idCausale = -1;    // the warehouse causal of the document
        long idNuovoStato = -1; // the movements' new state; none below 1
        bool dettaglioImpianti = false;
        bool bloccaImpianti = true;
    };

    explicit CProcessGeneraDocumentoDaMovimentiImpianto(CDatabase* database);
    ~CProcessGeneraDocumentoDaMovimentiImpianto();

    // The document of the movements, in the order given, stored with everything above; the
    // success text shown. False after the message that says why nothing was written.
    bool Esegui(const QList<long>& movimenti, const Opzioni& opzioni);
    // The document stored by the last successful run.
    const CDomainDocumentoMagazzino& Documento() const { return *m_documento; }

    // The movements among `movimenti` that a document already invoices, one text each:
    // "000012 (FATTURA n° 00003 del 05/03/2026)".
    static QStringList MovimentiFatturati(CDatabase* database, const QList<long>& movimenti);
    // The text shown when the database refuses the generation.
    static QString MessaggioErrore(const QString& errore);

private:
    // The head of the document; false after the message when the causal has no counter or
    // the customer is missing.
    bool Intestazione(const Opzioni& opzioni);
    // The lines of the movements with their blocks and states, the document stored, the
    // movements linked: inside the transaction.
    bool Scrivi(const QList<long>& movimenti, const Opzioni& opzioni, const QString& iva);

    CDatabase* m_db;
    std::unique_ptr<CDomainDocumentoMagazzino> m_documento;
};
