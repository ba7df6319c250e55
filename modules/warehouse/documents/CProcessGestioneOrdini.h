#pragma once
// The base of the order fulfilment: the orders among a document's associated documents, and
// the quantities of the document's article lines taken from (or given back to) their open
// lines, oldest movement date first, then line key; each order's state recomputed after. A
// line whose quantity is not above 0 (a return) neither takes nor gives back anything.
// The order lines are read once per run and only the lines that changed are written back,
// by key; stock follows through the lines' own triggers.
#include "dblib/CProcessClass.h"
#include "dblib/Decimal.h"
#include "data/warehouse/CDomainDocumentoAssociato.h"
#include <QList>
#include <functional>

class CDomainDocumento;

class CProcessGestioneOrdini : public CProcessClass {
public:
    CProcessGestioneOrdini(QWidget* parent, CDatabase* database, CDomainDocumento* documento);
    ~CProcessGestioneOrdini() override;

    void SetIdModulo(int idModulo) { m_nIdModulo = idModulo; }
    int GetIdModulo() const { return m_nIdModulo; }
    // Whether the confirmation may be asked ("default/ordini/confermaevasione" not 0).
    void SetChiedi(bool chiedi) { m_bChiedi = chiedi; }
    bool GetChiedi() const { return m_bChiedi; }

    using ListaOrdini = QList<CDomainDocumentoAssociato>;

    // The customer and supplier orders among the document's associated documents, in the
    // document's order; false (told) on a database error.
    bool CaricaOrdiniAssociati(const CDomainDocumento& documento, ListaOrdini& ordini);
    // "causal series/number del date\n" per order.
    static QString DescriviOrdini(const ListaOrdini& ordini);
    // The document's quantities taken from the orders' lines; false (told) on a database error.
    bool EvadiQuantita(const ListaOrdini& ordini);
    // The document's quantities given back to the orders' lines, oldest first.
    bool AnnullaEvasioneQuantita(const ListaOrdini& ordini);
    // EVADI_ORDINE for each order; false (told) at the first failure: the caller rolls back,
    // so that no quantity stays with a stale state.
    bool AggiornaStatoOrdini(const ListaOrdini& ordini);

protected:
    CDomainDocumento* Documento() const { return m_pDocumento; }
    int GetConfermaEvasione() const { return m_nConfermaEvasione; }
    // Asks (yes/no) when the setting and the ask flag say so; true to go on.
    bool Conferma(const QString& testo, unsigned int icona);
    // Whether the causal moves quantities (F_QUANTITA 1 or -1).
    static bool MuoveQuantita(const CDomainDocumento& documento);
    // BeginTrans (when controller) and the step, rolled back on false or an error.
    bool Transazione(const std::function<bool()>& passo);
    // The run over the orders associated with the document: nothing without a document that
    // moves quantities or without orders; otherwise the list of orders and `domanda` are
    // confirmed, then the quantities taken from the orders (evadi) or given back to them and
    // the orders' states updated, in one transaction. False only when a step failed.
    bool SuOrdiniAssociati(const QString& domanda, bool evadi);

private:
    bool Sposta(const ListaOrdini& ordini, bool evadi);

    int m_nIdModulo = -1;
    CDomainDocumento* m_pDocumento = nullptr;
    int m_nPrecisioneQuantita = 0;
    bool m_bChiedi = true;
    int m_nConfermaEvasione = 0;
};
