#pragma once
// The persons pane: the persons tree by initial, a search menu, "reload" and "load all", and
// the search by name below. Choosing a person (or double-clicking one, when asked so) asks the
// main program to open the card of the person's partner.
#include "controls/TreeViewTypes.h"
#include "framework/dialogs/CDorvoChildDialog.h"

class CDlgRicercaPersonaXNome;
class CPersoneTreeCtrl;
class QMenu;
class QPushButton;

class CDlgTreePersone : public CDorvoChildDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgTreePersone)
public:
    CDlgTreePersone(QWidget* parent, CDatabase* database);
    ~CDlgTreePersone() override;

    void SetSelectOnDblClick(int flag) { m_nSelectOnDblClick = flag; }
    // Opens the surname's initial and selects the person "surname name" below it.
    void SelectPersona(UINT, const QString& cognome, const QString& nome);

    bool OnEventLoad() override;

    CPersoneTreeCtrl* GetTree() const { return m_Tree; }
    CDlgRicercaPersonaXNome* GetRicerca() const { return m_ricerca; }
    QPushButton* m_btnRicerca;
    QPushButton* m_btnReload;
    QPushButton* m_btnLoadAll;

private:
    void OnTreeSelChanged(HTREEITEM item);
    void OnTreeDblClick();

    CPersoneTreeCtrl* m_Tree;
    CDlgRicercaPersonaXNome* m_ricerca = nullptr;
    QWidget* m_placeholder;
    QMenu* m_menuRicerca;
    int m_nSelectOnDblClick = 0;
};
