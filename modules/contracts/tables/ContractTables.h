#pragma once
// The three tables of contracts (types, states, periodicities), each kept with the framework's
// automatic windows: a list (description and hidden id), a form (the description in capitals,
// at most 255 characters; a periodicity also its number of months, 1 to 120 or none) and a
// combo selector whose "..." opens the list. A new row takes its key from the table's
// generator; a row that a contract still names is not deleted (the framework's message).
#include "framework/autowindows/CDorvoAutoChildComboSelect.h"
#include "framework/autowindows/CDorvoAutoFormDialog.h"
#include "framework/autowindows/CDorvoAutoListDialog.h"

class QLineEdit;

// --- Forms ------------------------------------------------------------------------------

// The form of a table of contracts: ID from `procedure`, DESCRIZIONE in `m_editDescrizione`.
class CDlgTabellaContratto : public CDorvoAutoFormDialog {
    Q_OBJECT
public:
    CDlgTabellaContratto(UINT nIDTemplate, QWidget* parent, CDatabase* database, const CRuntimeClass* set,
                         const QString& caption, const QString& procedure);

    QLineEdit* m_editDescrizione;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The record's key and description (the set is the form's).
    virtual long& Id() = 0;
    virtual QString& Descrizione() = 0;

private:
    QString m_strProcedure;
};

class CDlgTipoContratto : public CDlgTabellaContratto {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgTipoContratto)
public:
    enum { IDD = 3157, IDC_DESCRIZIONE = 3257 };
    explicit CDlgTipoContratto(QWidget* parent = nullptr, CDatabase* database = nullptr);

protected:
    long& Id() override;
    QString& Descrizione() override;
};

class CDlgStatoContratto : public CDlgTabellaContratto {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgStatoContratto)
public:
    enum { IDD = 3159, IDC_DESCRIZIONE = 3258 };
    explicit CDlgStatoContratto(QWidget* parent = nullptr, CDatabase* database = nullptr);

protected:
    long& Id() override;
    QString& Descrizione() override;
};

class CDlgPeriodicitaContratto : public CDlgTabellaContratto {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgPeriodicitaContratto)
public:
    enum { IDD = 3163, IDC_DESCRIZIONE = 3259, IDC_NUMERO_MESI = 3260 };
    explicit CDlgPeriodicitaContratto(QWidget* parent = nullptr, CDatabase* database = nullptr);

    // "Numero mesi": empty (none) or a whole number from 1 to 120.
    QLineEdit* m_editNumeroMesi;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    long& Id() override;
    QString& Descrizione() override;
};

// --- Lists ------------------------------------------------------------------------------

class CDlgListaTipoContratto : public CDorvoAutoListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaTipoContratto)
public:
    enum { IDD = 3158 };
    explicit CDlgListaTipoContratto(QWidget* parent = nullptr, CDatabase* database = nullptr);
};

class CDlgListaStatoContratto : public CDorvoAutoListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaStatoContratto)
public:
    enum { IDD = 3160 };
    explicit CDlgListaStatoContratto(QWidget* parent = nullptr, CDatabase* database = nullptr);
};

class CDlgListaPeriodicitaContratto : public CDorvoAutoListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaPeriodicitaContratto)
public:
    enum { IDD = 3162 };
    explicit CDlgListaPeriodicitaContratto(QWidget* parent = nullptr, CDatabase* database = nullptr);
};

// --- Selectors --------------------------------------------------------------------------

class CChildComboSelectTipoContratto : public CDorvoAutoChildComboSelect {
    Q_OBJECT
    DECLARE_DYNCREATE(CChildComboSelectTipoContratto)
public:
    explicit CChildComboSelectTipoContratto(QWidget* parent = nullptr, CDatabase* database = nullptr);
};

class CChildComboSelectStatoContratto : public CDorvoAutoChildComboSelect {
    Q_OBJECT
    DECLARE_DYNCREATE(CChildComboSelectStatoContratto)
public:
    explicit CChildComboSelectStatoContratto(QWidget* parent = nullptr, CDatabase* database = nullptr);
};

class CChildComboSelectPeriodicitaContratto : public CDorvoAutoChildComboSelect {
    Q_OBJECT
    DECLARE_DYNCREATE(CChildComboSelectPeriodicitaContratto)
public:
    explicit CChildComboSelectPeriodicitaContratto(QWidget* parent = nullptr, CDatabase* database = nullptr);
};
