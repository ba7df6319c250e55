#pragma once
// What the panes of the geography tree and of the geography-and-sector tree share: the tree,
// a relation filter, an agent filter and four buttons (reload, load all, new partner, delete
// partner). Choosing a partner in the tree (or double-clicking it, in double-click mode) asks
// the main program to open it.
#include "framework/dialogs/CDorvoChildDialog.h"

class CGeografiaTreeBase;
class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidgetItem;

class CDlgTreeGeografiaBase : public CDorvoChildDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgTreeGeografiaBase)

public:
    ~CDlgTreeGeografiaBase() override;

    void SetSelectOnDblClick(int flag) { m_nSelectOnDblClick = flag; }
    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;

    CGeografiaTreeBase* GetTree() const { return m_pTree; }
    QComboBox* GetComboClienteFornitore() const { return m_comboClienteFornitore; }
    QComboBox* GetComboAgente() const { return m_comboAgente; }

    void OnReloadTree();
    void OnLoadAll();
    void OnAziendaAdd();
    void OnAziendaDel();
    void OnCbnSelchangeClienteFornitore();
    void OnCbnSelchangeAgente();

protected:
    // The control ids of the template: tree, reload, load all, new, delete, relation, agent,
    // agent's label.
    struct Ids {
        int tree, reload, loadAll, add, del, relation, agent, agentLabel;
    };
    CDlgTreeGeografiaBase(UINT templateId, const Ids& ids, CGeografiaTreeBase* tree, QWidget* parent,
                          CDatabase* database);

    void CaricaClienteFornitore();
    void SelezionaClienteFornitore();
    void MemorizzaClienteFornitore();
    void CaricaAgente();
    void SelezionaAgente();
    void MemorizzaAgente();

private:
    void OnSelchangedTree(QTreeWidgetItem* item);
    void OnDblclkTree(QTreeWidgetItem* item);
    void Apri(QTreeWidgetItem* item);

    CGeografiaTreeBase* m_pTree;
    QComboBox* m_comboClienteFornitore;
    QComboBox* m_comboAgente;
    QLabel* m_labelAgente;
    QPushButton* m_btnReload;
    QPushButton* m_btnLoadAll;
    QPushButton* m_btnAdd;
    QPushButton* m_btnDel;
    int m_nClienteFornitore = 0;
    long m_lIdAgente = -1;
    int m_nSelectOnDblClick = 0;
};
