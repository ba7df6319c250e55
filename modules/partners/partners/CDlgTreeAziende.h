#pragma once
// The "Soggetti" pane: the alphabetical partner tree with a relation filter, an agent filter,
// five tool buttons (search menu, load all, reload, insert, delete) and one of four search
// panes (code, company name, VAT number, contact channel). Choosing a partner in the tree (or
// double-clicking it, in double-click mode) asks the main program to open it.
#include "framework/dialogs/CDorvoChildDialog.h"

class CAziendeTreeCtrl;
class CDlgRicercaAziendaTesto;
class CDlgRicercaAziendaXCodice;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTreeWidgetItem;

class CDlgTreeAziende : public CDorvoChildDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgTreeAziende)

public:
    CDlgTreeAziende(QWidget* parent, CDatabase* database);
    ~CDlgTreeAziende() override;

    void SetSelectOnDblClick(int flag) { m_nSelectOnDblClick = flag; }
    // Brings the partner into view; the name is read when empty. 1 when shown, else 0.
    int SelectAzienda(unsigned int id, QString name);

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;

    // The panes: 0 code, 1 company name, 2 VAT number, 3 contact channel.
    void MostraRicerca(int pane);
    CAziendeTreeCtrl* GetTree() const { return m_Tree; }
    CDlgRicercaAziendaXCodice* GetRicercaCodice() const { return m_ricercaCodice; }
    CDlgRicercaAziendaTesto* GetRicerca(int pane) const;
    QComboBox* GetComboClienteFornitore() const { return m_comboClienteFornitore; }
    QComboBox* GetComboAgente() const { return m_comboAgente; }
    QMenu* GetMenuRicerca() const { return m_menuRicerca; }

    void OnReloadTree();
    void OnLoadAll();
    void OnAziendaAdd();
    void OnAziendaDel();
    void OnSelchangeClienteFornitore();
    void OnSelchangeAgente();

private:
    void OnTreeSelChanged(QTreeWidgetItem* item);
    void OnTreeDblClick(QTreeWidgetItem* item);
    void Apri(QTreeWidgetItem* item);

    CAziendeTreeCtrl* m_Tree;
    QComboBox* m_comboClienteFornitore;
    QComboBox* m_comboAgente;
    QLabel* m_labelAgente;
    QPushButton* m_btnRicerca;
    QPushButton* m_btnLoadAll;
    QPushButton* m_btnReload;
    QPushButton* m_btnAdd;
    QPushButton* m_btnDel;
    QMenu* m_menuRicerca;
    QWidget* m_placeholder;
    CDlgRicercaAziendaXCodice* m_ricercaCodice = nullptr;
    CDlgRicercaAziendaTesto* m_ricerche[3] = {};
    int m_nClienteFornitore = 0;
    long m_lIdAgente = -1;
    int m_nSelectOnDblClick = 0;
};
