#pragma once
// The pre-bill of a ticket: every line ordered, merged, with prices and totals; the covers,
// cover price and service percentage confirmed or changed. OK stores them in the ticket and
// saves the pre-bill (one transaction), then, once committed, prints it on this workstation's
// receipt printer or through the command-server program. A print that fails is reported and
// leaves the saved pre-bill; OK again saves a new one in its place and prints it.
#include "dblib/Decimal.h"
#include "framework/dialogs/CDorvoDialog.h"
#include "data/restaurant/CDomainComanda.h"
#include "data/restaurant/CDomainTavolo.h"
#include "restaurant/tickets/CImpostazioniComanda.h"
#include <memory>

class CDecimalCurrencyEdit;
class CDecimalNumEdit;
class CDecimalPercentageEdit;
class CDomainDocumentoComanda;
class CDorvoListCtrl;

class CDlgComandaPreconto : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgComandaPreconto)
public:
    enum { IDD = 12025 };
    static const QString kStampaNonRiuscita;

    explicit CDlgComandaPreconto(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgComandaPreconto() override;

    void SetComanda(long comanda) { m_lIdComanda = comanda; }
    long GetComanda() const { return m_lIdComanda; }
    void SetTavolo(long sala, long tavolo) {
        m_lIdSala = sala;
        m_lNumeroTavolo = tavolo;
    }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventOK() override;

    void OnEnChangeComandaCoperti();
    const CDomainComanda::STotali& GetTotali() const { return m_totali; }

    CDorvoListCtrl* m_listPreConto;
    CDecimalNumEdit* m_editCoperti;
    CDecimalCurrencyEdit* m_editCoperto;
    CDecimalCurrencyEdit* m_editTotaleCoperti;
    CDecimalPercentageEdit* m_editServizio;
    CDecimalCurrencyEdit* m_editTotaleServizio;
    CDecimalCurrencyEdit* m_editTotaleOrdinazioni;
    CDecimalCurrencyEdit* m_editTotaleConto;

protected:
    void InserisciColonneListaPreConto();
    void CaricaPreConto();
    void AggiornaTotali();
    bool CheckFields() { return true; }
    bool ImpostaStatoTavoli(CDomainTavolo::EStato stato);

private:
    long m_lIdComanda = -1;
    long m_lIdSala = -1;
    long m_lNumeroTavolo = -1;
    CImpostazioniComanda m_impostazioni;
    Decimal m_coperti = Decimal(0);
    Decimal m_prezzoCoperto = Decimal(0);
    Decimal m_percentualeServizio = Decimal(0);
    CDomainComanda::STotali m_totali;
    bool m_bCaricamento = false; // the values being loaded: the totals wait for the lines
    std::unique_ptr<CDomainDocumentoComanda> m_documento;
};
