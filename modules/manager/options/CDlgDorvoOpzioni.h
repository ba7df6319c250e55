#pragma once
// "Opzioni": the system-wide options of table CONFIGURAZIONE on twelve tabs. Opening reads the
// keys of every page in one query; OK stores the pages in order (the first page refusing a
// value shows its message and its tab) and writes all their keys, and the module switches, in
// one transaction: all or nothing. The configuration map of the application is reloaded
// afterwards, whatever the outcome. "Annulla" writes nothing.
#include "framework/dialogs/CDorvoDialog.h"
#include "framework/dialogs/CUnsavedChanges.h"

#include <QHash>
#include <QList>

class CChildDorvoOpzioniRistorazione;
class CDlgDorvoOpzioniArticolo;
class CDlgDorvoOpzioniBanco;
class CDlgDorvoOpzioniBanco2;
class CDlgDorvoOpzioniCarburante;
class CDlgDorvoOpzioniDorvoManager;
class CDlgDorvoOpzioniMagazzino;
class CDlgDorvoOpzioniMagazzino2;
class CDlgDorvoOpzioniModuli;
class CDlgDorvoOpzioniPrecisione;
class CDlgDorvoOpzioniScadenzario;
class CDlgDorvoOpzioniTrasporto;
class CDorvoTabCtrl;
class COptionsPage;

class CDlgDorvoOpzioni : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgDorvoOpzioni)
public:
    enum { IDD = 10190 };
    explicit CDlgDorvoOpzioni(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgDorvoOpzioni() override;

    BOOL OnInitDialog() override;
    bool OnEventLoad() override;
    bool OnEventOK() override;
    // Changes made on any page are thrown away only when the user confirms.
    bool OnEventCancel() override;

    // The pages in tab order.
    QList<COptionsPage*> Pages() const;

    CDorvoTabCtrl* m_tabCtrl;
    CDlgDorvoOpzioniDorvoManager* m_pDorvoManager = nullptr;
    CDlgDorvoOpzioniPrecisione* m_pPrecisione = nullptr;
    CDlgDorvoOpzioniArticolo* m_pArticolo = nullptr;
    CDlgDorvoOpzioniMagazzino* m_pMagazzino = nullptr;
    CDlgDorvoOpzioniMagazzino2* m_pMagazzino2 = nullptr;
    CDlgDorvoOpzioniTrasporto* m_pTrasporto = nullptr;
    CDlgDorvoOpzioniScadenzario* m_pScadenzario = nullptr;
    CDlgDorvoOpzioniBanco* m_pBanco = nullptr;
    CDlgDorvoOpzioniBanco2* m_pBanco2 = nullptr;
    CChildDorvoOpzioniRistorazione* m_pRistorazione = nullptr;
    CDlgDorvoOpzioniCarburante* m_pCarburante = nullptr;
    CDlgDorvoOpzioniModuli* m_pModuli = nullptr;

private:
    CUnsavedChanges m_loaded;
    // The stored values of every page's keys, read once at opening.
    QHash<QString, QString> m_stored;
};
