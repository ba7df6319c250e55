#pragma once
// The tree of next contacts (form 25, "Albero dei contatti"): the partners whose next contact
// is due, chosen by own company ("TUTTE" or one, which narrows the tree to it), collaborator
// ("TUTTI" or one) and number of working days ("TUTTI" or 15 to 150). It opens on the user's
// company and collaborator and every date; the apply button and every change of a combo load
// the tree again. A double click on a partner opens its card (request 1/1); print and preview
// print the tree as it is expanded.
#include "framework/mdi/CDorvoFormView.h"
#include <memory>

class CContattiSocietaTreeCtrl;
class CTreePrintView;
class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidgetItem;

class CViewContattiTreeCtrl : public CDorvoFormView {
    Q_OBJECT
    DECLARE_DYNCREATE(CViewContattiTreeCtrl)
public:
    enum {
        IDD = 25,
        IDC_NUMERO_GIORNI = 170,
        IDC_COLLABORATORE = 171,
        IDC_APPLICA = 172,
        IDC_SOCIETA = 173,
        IDC_ALBERO = 222,
        IDC_TITOLO = 223
    };

    CViewContattiTreeCtrl();
    ~CViewContattiTreeCtrl() override;

    void OnEventInitForm() override;
    bool OnCmdMsg(UINT nID) override;

    // Hands the three choices to the tree and loads it again.
    void OnApplica();
    void OnDblclkTree(QTreeWidgetItem* item);

    CContattiSocietaTreeCtrl* GetTree() const { return m_Tree; }
    CTreePrintView* GetPrintView() const { return m_printView.get(); }

    QComboBox* m_comboSocieta;
    QComboBox* m_comboCollaboratore;
    QComboBox* m_comboGiorni;
    QPushButton* m_btnApplica;
    QLabel* m_lblTitolo;

private:
    void CaricaSocieta();
    void CaricaCollaboratori();
    void CaricaGiorni();
    void Errore(const QString& text);

    CContattiSocietaTreeCtrl* m_Tree;
    std::unique_ptr<CTreePrintView> m_printView;
};
