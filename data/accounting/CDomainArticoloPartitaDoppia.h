#pragma once
// A double-entry registration (table ARTICOLO_PARTITA_DOPPIA) with its lines: one journal
// entry of a company's chart, numbered within the company's year.
//
// Saving runs in a transaction: the caller's when one is open, else its own, committed on
// success and rolled back on failure, so that a failure leaves the registration's rows as they
// were. The number is checked inside the save: a number another registration of the company
// and year holds (a unique index guards it against concurrent saves) is refused with a
// message and nothing is written. Deleting a registration removes its lines with it.
#include "data/accounting/CDomainDettaglioArticoloPartitaDoppia.h"
#include "data/accounting/ContDomainField.h"
#include "dblib/CDomainClass.h"
#include "dblib/Decimal.h"
#include "platform/COleDateTime.h"
#include <QString>

class CArticoloPDCompletoSet;
class CArticoloPartitaDoppiaSet;

class CDomainArticoloPartitaDoppia : public CDomainClass {
public:
    // `societaId`: the company of a new registration; -1 takes the logged-in user's
    // (none before a login).
    explicit CDomainArticoloPartitaDoppia(CDatabase* database = nullptr, long societaId = -1);
    // Every field and copies of the lines; the amount rounded again to the precision.
    CDomainArticoloPartitaDoppia(const CDomainArticoloPartitaDoppia& other);
    CDomainArticoloPartitaDoppia& operator=(const CDomainArticoloPartitaDoppia& other);
    ~CDomainArticoloPartitaDoppia() override;

    // Reads the registration of ID as ARTICOLO_PD_COMPLETO shows it (its causal and document,
    // not the sums of its lines), then its lines. False, and the object as it was, when there
    // is no such registration. Database errors pass to the caller.
    bool DB_Load() override;
    // Replaces the lines by those of the registration, in key order. True.
    virtual bool Load_DETTAGLIO();
    // Writes the lines: an edit deletes the registration's lines first; then, for an add or an
    // edit, each line is inserted in list order. A delete writes nothing (its lines go with it).
    virtual bool Update_DETTAGLIO(EDB_Operation operation);

    void FromRecordset(CArticoloPDCompletoSet& rs);
    void ToRecordset(CArticoloPartitaDoppiaSet& rs) const;

    // ANNO = the year of DATA, and NUMERO = the highest number of the registration's company
    // and year + 1 (1 for the first). Database errors pass to the caller.
    void ImpostaNumeroRegistrazione();

    Decimal GetTotaleDare() const { return m_dettaglio.GetTotaleDare(); }
    Decimal GetTotaleAvere() const { return m_dettaglio.GetTotaleAvere(); }
    bool IsBalanced() const { return m_dettaglio.IsBalanced(); }

    // Associates the warehouse document of the key (type of its causal, series, number and
    // date). False when there is none, or after showing a database error; the registration
    // is then without document.
    bool DB_LoadDocumento(long documentId);
    // No document: id -1, number 0, texts empty, date null.
    void DisassociaDocumento();

    const CDomainDettaglioArticoloPartitaDoppia& GetDettaglio() const { return m_dettaglio; }
    CDomainDettaglioArticoloPartitaDoppia& RefDettaglio() { return m_dettaglio; }
    // Copies of the given lines in place of the registration's.
    void SetDettaglio(const CDomainDettaglioArticoloPartitaDoppia& dettaglio);

    CONT_DOMAIN_VALUE(long, ID)
    CONT_DOMAIN_VALUE(long, NUMERO)
    CONT_DOMAIN_REF(COleDateTime, DATA)
    CONT_DOMAIN_REF(QString, DESCRIZIONE)
    const Decimal& Get_IMPORTO() const { return m_IMPORTO; }
    Decimal& Ref_IMPORTO() { return m_IMPORTO; }
    // Rounded to the total precision.
    void Set_IMPORTO(const Decimal& value);
    CONT_DOMAIN_VALUE(long, ANNO)
    CONT_DOMAIN_VALUE(long, SOCIETA_ID)
    CONT_DOMAIN_VALUE(long, CAUSALE_CONTABILITA_ID)
    CONT_DOMAIN_REF(QString, CAUSALE_CONTABILITA_DESCRIZIONE)
    CONT_DOMAIN_VALUE(long, ID_PIANO_DEI_CONTI)
    CONT_DOMAIN_VALUE(long, DOCUMENTO_ID)
    CONT_DOMAIN_VALUE(long, F_TIPO_REGISTRAZIONE)
    CONT_DOMAIN_REF(QString, DOCUMENTO_TIPO)
    CONT_DOMAIN_REF(QString, DOCUMENTO_SERIE)
    CONT_DOMAIN_VALUE(long, DOCUMENTO_NUMERO)
    CONT_DOMAIN_REF(COleDateTime, DOCUMENTO_DATA)
    int GetPrecisioneTotali() const { return m_nPrecisioneTotali; }

protected:
    // ANNO from DATA, IMPORTO the larger of the two totals, then the row and its lines, in
    // one transaction. False, with a message, when the number is taken or the registration to
    // change is gone; database errors are rolled back and pass to the caller.
    bool DB_Update(EDB_Operation operation) override;

private:
    // Whether another registration of the company and year holds NUMERO.
    bool NumeroOccupato();
    void MessaggioNumeroOccupato() const;
    bool Scrivi(EDB_Operation operation);

    long m_ID = -1;
    long m_NUMERO = 0;
    COleDateTime m_DATA;
    QString m_DESCRIZIONE;
    Decimal m_IMPORTO;
    long m_ANNO = -1;
    long m_SOCIETA_ID = -1;
    long m_CAUSALE_CONTABILITA_ID = -1;
    QString m_CAUSALE_CONTABILITA_DESCRIZIONE;
    long m_ID_PIANO_DEI_CONTI = -1;
    long m_DOCUMENTO_ID = -1;
    long m_F_TIPO_REGISTRAZIONE = 1;
    QString m_DOCUMENTO_TIPO;
    QString m_DOCUMENTO_SERIE;
    long m_DOCUMENTO_NUMERO = -1;
    COleDateTime m_DOCUMENTO_DATA;
    int m_nPrecisioneTotali = 0;
    CDomainDettaglioArticoloPartitaDoppia m_dettaglio;
};
