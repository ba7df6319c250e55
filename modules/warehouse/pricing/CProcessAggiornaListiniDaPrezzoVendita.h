#pragma once
// Brings the official prices and price lists into line with the sale prices of a sales
// document: the lines whose price differs from their current price list's (a line on a list)
// or whose price or discounts differ from the article's official ones (a line without one)
// are collected, each gets an operation (from "documento/variazioneprezzi", or asked in the
// price variation dialog when that mode says so or interaction is forced), then the
// operations are applied line by line in one transaction: the official price, the current
// list's price (a manual list from then on), or both.
#include "dblib/CProcessClass.h"
#include "dblib/Decimal.h"
#include "warehouse/pricing/CInfoVariazionePrezzi.h"
#include <QString>

class CProcessAggiornaListiniDaPrezzoVendita : public CProcessClass {
public:
    CProcessAggiornaListiniDaPrezzoVendita(QWidget* parent, CDatabase* database);
    CProcessAggiornaListiniDaPrezzoVendita(const CProcessAggiornaListiniDaPrezzoVendita& other) = default;
    CProcessAggiornaListiniDaPrezzoVendita&
    operator=(const CProcessAggiornaListiniDaPrezzoVendita& other) = default;
    ~CProcessAggiornaListiniDaPrezzoVendita() override;

    void SetDocumento(long idDocumento) { m_lIdDocumento = idDocumento; }
    void SetForceInteractive(bool force) { m_bForceInteractive = force; }
    int GetNumeroArticoliModificati() const { return m_nNumeroArticoli; }
    long GetModalita() const { return m_lModalita; }

    // True when nothing had to be done or every change was stored; false when the dialog was
    // cancelled or a step failed (shown, nothing changed).
    bool Run() override;

    // The differing lines of the document, in line order, each with the operation the mode
    // gives. Database errors pass to the caller.
    CInfoVariazionePrezziArray RaccogliVariazioni();
    // Applies each line's operation in order, in one transaction when this process is the
    // controller; a failure is shown and undoes them all (false).
    bool ApplicaVariazioni(const CInfoVariazionePrezziArray& variazioni);

protected:
    virtual bool ChiediOperazioni(CInfoVariazionePrezziArray& variazioni);

    void SetArticolo(const QString& code, const QString& description, const Decimal& referencePrice,
                     const Decimal& linePrice, const Decimal& officialPrice);
    void SetSconti(const Decimal& reference1, const Decimal& line1, const Decimal& reference2,
                   const Decimal& line2, const Decimal& reference3, const Decimal& line3,
                   const Decimal& reference4, const Decimal& line4);
    void ModificaPrezzoListinoUfficiale();
    void ModificaPrezzoListinoCorrente();

private:
    void Applica(const CInfoVariazionePrezzi& variazione);

    long m_lModalita = 0;
    QString m_strIdListino;
    QString m_strIdArticolo;
    QString m_strDescrizione;
    Decimal m_prezzoRiferimento = Decimal(0);
    Decimal m_prezzoVoce = Decimal(0);
    Decimal m_prezzoUfficiale = Decimal(0);
    Decimal m_scontiRiferimento[4] = {Decimal(0), Decimal(0), Decimal(0), Decimal(0)};
    Decimal m_scontiVoce[4] = {Decimal(0), Decimal(0), Decimal(0), Decimal(0)};
    long m_lIdDocumento = -1;
    int m_nNumeroArticoli = 0;
    QString m_strErrore;
    bool m_bForceInteractive = false;
};
