#pragma once
// The processes that insert, modify, delete and view one warehouse or sales document. Insert
// and modify open the document dialog on the process's document; the fulfilment of the
// orders it draws on commits in the dialog's own save (both or neither: a fulfilment that
// fails leaves the document unsaved and the dialog open). Once the dialog has saved it, the
// records that depend on it follow one after the other (price lists, containers, bill of
// materials, payment schedule, double entry, fuel-dispenser movement); a generation that
// fails is told and the next one still runs. Delete undoes the order fulfilment, deletes the
// document and its container movements in one transaction.
#include "dblib/CProcessClass.h"
#include <QList>
#include <QString>
#include <functional>

class CDomainDocumento;

// The payment schedules of a document, built by the payment-schedule windows, which register
// them here. Without a registration generating or modifying a schedule fails and the list
// tells the user that the function is not available yet. The generation gets the payment type
// to preselect (-1 none: the document processes; the counter passes its closing type).
struct SScadenzariDocumento {
    std::function<bool(QWidget* parent, CDatabase* database, CDomainDocumento& documento, long idTipoPagamento)>
        genera;
    std::function<bool(QWidget* parent, CDatabase* database, long idScadenzario)> modifica;
    std::function<void(QWidget* parent, CDatabase* database, long idDocumento, const QString& descrizione)> lista;
};

class CProcessGestisciDocumento : public CProcessClass {
public:
    CProcessGestisciDocumento(QWidget* parent, CDatabase* database, int idModulo);
    ~CProcessGestisciDocumento() override;
    CProcessGestisciDocumento(const CProcessGestisciDocumento&) = delete;
    CProcessGestisciDocumento& operator=(const CProcessGestisciDocumento&) = delete;

    CDomainDocumento* GetDocumento() const { return m_pDocumento; }
    int GetIdModulo() const { return m_nIdModulo; }
    // The modules the installation runs; the application's by default.
    void ImpostaModuli(const QList<int>& moduli) { m_moduli = moduli; }

    static void RegisterScadenzari(SScadenzariDocumento scadenzari);
    static const SScadenzariDocumento& GetScadenzari();
    // The creators of the modify and view processes the open actions run, and the catalogue's
    // order saved through the insert process.
    static void Registra();
    static void Rimuovi();

    // The causal's document type, with " VENDITA" or " ACQUISTO" after it.
    static QString DescrizioneTipo(const CDomainDocumento& documento);

protected:
    bool IsModuleActive(int code) const { return m_moduli.contains(code); }
    // The warning of a module code not set; false when the code is negative.
    bool ControllaModulo();
    // The document dialog in the operation (1 insert, 2 modify, 3 view): true on OK. The step
    // commits with the dialog's save (false: nothing saved, the dialog stays open).
    bool ApriDialogo(int operazione, std::function<bool()> passoNelSalvataggio = {});
    void AggiornaListini();
    // "{call NAME(id, causal)}": true when it ran; an exception rolls back (when controller)
    // and is reported.
    bool EseguiProcedura(const char* nome, long idCausale);
    void GeneraMovimentoDistributore();
    // Module code 19, 21, 22 or 29: no containers and no bill of materials.
    bool SaltaVuotiEDistinta() const;
    // The modify and view checks: module code, id, load.
    bool CaricaDocumento();

    CDomainDocumento* m_pDocumento = nullptr;

private:
    int m_nIdModulo;
    QList<int> m_moduli;
};

class CProcessInserisciDocumento : public CProcessGestisciDocumento {
public:
    CProcessInserisciDocumento(QWidget* parent, CDatabase* database, int idModulo);
    ~CProcessInserisciDocumento() override;
    bool Run() override;

protected:
    bool GestisciVuoti();
    bool GestisciDistinta();
};

class CProcessModificaDocumento : public CProcessGestisciDocumento {
public:
    CProcessModificaDocumento(QWidget* parent, CDatabase* database, int idModulo);
    ~CProcessModificaDocumento() override;
    bool Run() override;

private:
    void RivediScadenzari();
    CDomainDocumento* m_pPrecedente = nullptr;
};

class CProcessEliminaDocumento : public CProcessGestisciDocumento {
public:
    CProcessEliminaDocumento(QWidget* parent, CDatabase* database, int idModulo);
    ~CProcessEliminaDocumento() override;
    bool Run() override;
};

class CProcessVisualizzaDocumento : public CProcessGestisciDocumento {
public:
    CProcessVisualizzaDocumento(QWidget* parent, CDatabase* database, int idModulo);
    ~CProcessVisualizzaDocumento() override;
    bool Run() override;
};
