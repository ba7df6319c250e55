#pragma once
// The processes through which the rest of the program inserts, modifies, shows and deletes
// payment schedules and single instalments, and prints lists of schedules. The caller sets
// the public member (schedule or instalment), calls Run and reads the result from it.
#include "dblib/CProcessClass.h"
#include "warehouse/CDomainScadenza.h"
#include "warehouse/CDomainScadenzario.h"
#include <QList>

class CDomainDocumento;

class CProcessInserisciScadenzario : public CProcessClass {
public:
    CProcessInserisciScadenzario(QWidget* parent, CDatabase* database);
    bool Run() override;
    CDomainScadenzario m_scadenzario;
};

class CProcessModificaScadenzario : public CProcessClass {
public:
    CProcessModificaScadenzario(QWidget* parent, CDatabase* database);
    ~CProcessModificaScadenzario() override;
    CProcessModificaScadenzario(const CProcessModificaScadenzario&) = delete;
    CProcessModificaScadenzario& operator=(const CProcessModificaScadenzario&) = delete;
    bool Run() override;
    // Run from the document modify process: the document has just been reviewed, so the
    // offer to modify it again is not made.
    void SetSenzaRiconciliazione(bool senza) { m_bSenzaRiconciliazione = senza; }
    CDomainScadenzario m_scadenzario;

private:
    bool Riconcilia();
    long m_lIdModulo = 19;
    CDomainDocumento* m_pDocumento = nullptr;
    bool m_bSenzaRiconciliazione = false;
};

class CProcessVisualizzaScadenzario : public CProcessClass {
public:
    CProcessVisualizzaScadenzario(QWidget* parent, CDatabase* database);
    bool Run() override;
    CDomainScadenzario m_scadenzario;
};

// Deletes a schedule with its instalments and document links in one transaction; refused,
// nothing deleted, while payments settle any of its instalments.
class CProcessEliminaScadenzario : public CProcessClass {
public:
    CProcessEliminaScadenzario(QWidget* parent, CDatabase* database);
    bool Run() override;
    CDomainScadenzario m_scadenzario;
};

class CProcessModificaSingolaScadenza : public CProcessClass {
public:
    CProcessModificaSingolaScadenza(QWidget* parent, CDatabase* database);
    bool Run() override;
    CDomainScadenza m_scadenza;
};

// The schedule dialog with the instalment's delete pending; the dialog's own save is the
// transaction, so a cancel leaves the schedule and the connection as they were.
class CProcessEliminaSingolaScadenza : public CProcessClass {
public:
    CProcessEliminaSingolaScadenza(QWidget* parent, CDatabase* database);
    bool Run() override;
    CDomainScadenza m_scadenza;
};

class CProcessVisualizzaSingolaScadenza : public CProcessClass {
public:
    CProcessVisualizzaSingolaScadenza(QWidget* parent, CDatabase* database);
    bool Run() override;
    CDomainScadenza m_scadenza;
};

class CProcessStampaListaScadenzari : public CProcessClass {
public:
    CProcessStampaListaScadenzari(QWidget* parent, CDatabase* database);
    bool Run() override;
    // 1 the schedule form, 2 the instalment receipts.
    void SetTipoStampa(int tipo) { m_nTipoStampa = tipo; }
    void SetPreview(bool preview) { m_bPreview = preview; }
    int AddScadenzario(long id) {
        m_ids.append(id);
        return int(m_ids.size()) - 1;
    }

private:
    int m_nTipoStampa = 0;
    bool m_bPreview = false;
    QList<long> m_ids;
};
