#pragma once
// The partner card (form 16): one partner at a glance. The upper left quarter holds the master
// data in tabs, the upper right quarter the detail tree, the lower half the lists linked to the
// partner; the three areas keep their proportions when the window is resized.
//
// The card holds no data of its own: its twelve panes come from the modules by name (a
// registered action or a class name), each taking the partner and its mode through virtual
// properties; a pane whose module is not there gives no tab. A pane that changed the partner
// tells the card through its AggiornaScheda signal (connected by signature, queued):
//   1 (the "Info" page saved): the relation goes to the "Contabilità" page, the tree reloads;
//   otherwise (edited from the detail tree): the six master pages reload from the database.
// The lists are never reloaded by it. Print and preview ask the program for the partner's card
// report (request 1/4). The partner id is the document's (its module code, as the program
// fills it); -1 without a document.
#include "framework/mdi/CDorvoFormView.h"
#include <QPointer>
#include <array>

class CDorvoChildDialog;
class CDorvoTabCtrl;
class QPushButton;

class CViewAzienda : public CDorvoFormView {
    Q_OBJECT
    DECLARE_DYNCREATE(CViewAzienda)
public:
    enum { IDD = 16, IDC_TAB_SUPERIORE = 218, IDC_STATICO = 350, IDC_TAB_INFERIORE = 221 };
    // The panes, in the order the card builds them.
    enum EPane {
        eAlbero,
        eContatti,
        eOrdini,
        eDocumenti,
        eScadenzari,
        eCrediti,
        eInfo,
        eInfoAddizionali,
        eTipo,
        ePagamento,
        eSconto,
        eContabilita,
        ePanes
    };

    CViewAzienda();
    ~CViewAzienda() override;

    void OnInitialUpdate() override;
    bool OnCmdMsg(UINT nID) override;

    long GetIdAzienda() const;
    // The pane, null when its module is not there (or before the initial update).
    CDorvoChildDialog* GetPane(EPane pane) const;
    CDorvoTabCtrl* GetTabSuperiore() const { return m_tabSuperiore; }
    CDorvoTabCtrl* GetTabInferiore() const { return m_tabInferiore; }

    // The panes' notice that the partner changed (1: the "Info" page saved; other values:
    // edited from the detail tree). Answers 1.
    long OnAggiornaScheda(long wParam);

public slots:
    void AggiornaScheda(int wParam);
    void AggiornaSchedaAlbero(int wParam, long lParam);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreaPane(EPane pane);
    void Disponi();
    // The relation the "Info" page loaded, to the "Contabilità" page.
    void PassaRapporto();
    void RicaricaAnagrafica();

    CDorvoTabCtrl* m_tabSuperiore;
    QPushButton* m_statico;
    CDorvoTabCtrl* m_tabInferiore;
    std::array<QPointer<CDorvoChildDialog>, ePanes> m_panes;
};
