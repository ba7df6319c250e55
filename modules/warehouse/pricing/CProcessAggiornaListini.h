#pragma once
// Brings the articles of a purchase document into line with the document's costs: the lines
// whose price or discounts differ from the article's list purchase price and purchase
// discounts are collected, each gets an operation (from "documento/variazionecosti", or asked
// in the cost variation dialog when that mode says so or interaction is forced), then the
// operations are applied line by line in one transaction: the costs only, the costs with the
// sale price from the kept mark-up, and with that the article's price lists, each keeping its
// discount from the sale price or its mark-up over the net cost.
#include "dblib/CProcessClass.h"
#include "dblib/Decimal.h"
#include "data/warehouse/CDomainArticolo.h"
#include "warehouse/pricing/CInfoVariazioneCosto.h"
#include <QString>

class CProcessAggiornaListini : public CProcessClass {
public:
    CProcessAggiornaListini(QWidget* parent, CDatabase* database);
    CProcessAggiornaListini(const CProcessAggiornaListini& other) = default;
    CProcessAggiornaListini& operator=(const CProcessAggiornaListini& other) = default;
    ~CProcessAggiornaListini() override;

    void SetDocumento(long idDocumento) { m_lIdDocumento = idDocumento; }
    void SetForceInteractive(bool force) { m_bForceInteractive = force; }
    // The differing lines the last Run found (0 when it ended before reading them).
    int GetNumeroArticoliModificati() const { return m_nNumeroArticoli; }
    long GetModalita() const { return m_lModalita; }

    // True when nothing had to be done or every change was stored; false when the dialog was
    // cancelled or a step failed (shown, nothing changed).
    bool Run() override;

    // The differing lines of the document, in line order, each with the operation the mode
    // gives. Database errors pass to the caller.
    CInfoVariazioneCostoArray RaccogliVariazioni();
    // Applies each line's operation in order, in one transaction when this process is the
    // controller; a failure is shown and undoes them all (false).
    bool ApplicaVariazioni(const CInfoVariazioneCostoArray& variazioni);

protected:
    // Asks the user for each line's operation; false when the dialog is not confirmed.
    virtual bool ChiediOperazioni(CInfoVariazioneCostoArray& variazioni);

    void SetArticolo(const QString& code, const QString& description, const Decimal& currentCost,
                     const Decimal& newCost);
    void SetSconti(const Decimal& current1, const Decimal& new1, const Decimal& current2, const Decimal& new2,
                   const Decimal& current3, const Decimal& new3, const Decimal& current4,
                   const Decimal& new4);
    // One step each; a failure throws (CDBException, or the step's own error) and aborts the run.
    void ModificaCosti();
    void ModificaCostiEPrezzi();
    void ModificaListiniDaSconto();
    void ModificaListiniDaRicarico();

private:
    void Applica(const CInfoVariazioneCosto& variazione);
    // Rewrites each of the article's list rows with the price `nuovoPrezzo` gives for its
    // old price.
    template <class F> void RiscriviListini(F nuovoPrezzo);

    QString m_strIdArticolo;
    QString m_strDescrizione;
    Decimal m_costoListinoAttuale = Decimal(0);
    Decimal m_costoListinoNuovo = Decimal(0);
    Decimal m_scontiAttuali[4] = {Decimal(0), Decimal(0), Decimal(0), Decimal(0)};
    Decimal m_scontiNuovi[4] = {Decimal(0), Decimal(0), Decimal(0), Decimal(0)};
    long m_lModalita = 0;
    Decimal m_vecchioCostoListino = Decimal(0);
    Decimal m_vecchioCostoNetto = Decimal(0);
    Decimal m_vecchioPrezzoVendita = Decimal(0);
    QString m_strListiniModificati;
    CDomainArticolo m_articolo;
    long m_lIdDocumento = -1;
    int m_nNumeroArticoli = 0;
    QString m_strErrore;
    bool m_bForceInteractive = false;
};
