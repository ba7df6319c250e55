#pragma once
// What the two contact tree panes share: the group "Filtro" with the collaborator and
// working-days combos (and, for the company pane, the company combo), the buttons
// reload-selected, load-all and new-partner, and the tree. A partner chosen in the tree
// (selected, or double-clicked when asked so) is opened by the main program.
#include "controls/TreeViewTypes.h"
#include "framework/dialogs/CDorvoChildDialog.h"

class CContattiTreeBase;
class QComboBox;
class QPushButton;

class CDlgTreeContattiBase : public CDorvoChildDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgTreeContattiBase)
public:
    ~CDlgTreeContattiBase() override;

    bool OnEventLoad() override;

    CContattiTreeBase* GetTree() const { return m_pTree; }
    // Refill the combos, keeping their choice when it is still there.
    void LoadPersonaTp();
    void LoadSocieta();
    void LoadNumeroGiorni();

    QComboBox* m_comboSocieta = nullptr;
    QComboBox* m_comboCollaboratore;
    QComboBox* m_comboGiorni;
    QPushButton* m_btnReloadSocieta = nullptr;
    QPushButton* m_btnReloadCollaboratore;
    QPushButton* m_btnReload;
    QPushButton* m_btnLoadAll;
    QPushButton* m_btnNuovo;

    // The ids of the pane's controls, and its texts.
    struct Ids {
        int societa, reloadSocieta; // 0: the pane has no company filter
        int collaboratore, reloadCollaboratore, giorni, reload, loadAll, nuovo, tree;
        const char* collaboratoreLabel;
        const char* tutti; // the collaborator combo's first item
    };

Q_SIGNALS:
    // A partner was inserted through the new-partner button (queued to the owner).
    void AziendaInserita(long id);

protected:
    CDlgTreeContattiBase(UINT templateId, const Ids& ids, CContattiTreeBase* tree, QWidget* parent,
                         CDatabase* database);

    void OnReloadSelected();
    void OnLoadAll();
    void OnNuovoSoggetto();
    void OnCombo();
    void OnSelChanged(HTREEITEM item);
    void OnDblClick(HTREEITEM item);

    CContattiTreeBase* m_pTree;
    int m_nSelectOnDblClick = 0;

private:
    QString m_strTutti;
};
