#pragma once
// The ledger accounts of one chart as a tree: the chart (root), its groupings, the accounts of
// each grouping and their sub-accounts. A level is read when its node is first expanded or
// selected; the popup menu and the owner's command buttons add, modify, show and delete nodes.
#include "controls/CBaseTreeCtrl.h"

class CPianoDeiContiTreeCtrl : public CBaseTreeCtrl {
    Q_OBJECT
    DECLARE_DYNAMIC(CPianoDeiContiTreeCtrl)

public:
    static constexpr BYTE TypePiano = 1;
    static constexpr BYTE TypeRaggruppamento = 2;
    static constexpr BYTE TypeConto = 3;
    static constexpr BYTE TypeSottoconto = 4;

    // The popup commands.
    enum {
        ID_AGGIUNGI_RAGGRUPPAMENTO = 101,
        ID_MODIFICA_RAGGRUPPAMENTO = 102,
        ID_ELIMINA_RAGGRUPPAMENTO = 103,
        ID_AGGIUNGI_CONTO = 104,
        ID_MODIFICA_CONTO = 105,
        ID_ELIMINA_CONTO = 106,
        ID_AGGIUNGI_SOTTOCONTO = 107,
        ID_MODIFICA_SOTTOCONTO = 108,
        ID_ELIMINA_SOTTOCONTO = 109,
        ID_CHIUDI_MENU = 110,
    };

    explicit CPianoDeiContiTreeCtrl(QWidget* parent = nullptr);

    // The chart the root stands for (read at Init); -1: none, no root.
    void SetIdPianoDeiConti(long id) { m_lIdPianoDeiConti = id; }
    long GetIdPianoDeiConti() const { return m_lIdPianoDeiConti; }
    // The root takes the chart and its description; made when there is none yet.
    void SetRoot(long id, const QString& descrizione);
    HTREEITEM GetRootItem() const { return topLevelItemCount() ? topLevelItem(0) : nullptr; }

    int GetItemSelectdImage(BYTE type) override;
    int GetItemUnSelectdImage(BYTE type) override;
    void InsertRootItem() override;
    void LoadItem(HTREEITEM item) override;

    // The commands of one node; a node of another type is left alone.
    void OnAggiungiRaggruppamento(HTREEITEM item);
    void OnModificaRaggruppamento(HTREEITEM item);
    void OnVisualizzaRaggruppamento(HTREEITEM item);
    void OnEliminaRaggruppamento(HTREEITEM item);
    void OnAggiungiConto(HTREEITEM item);
    void OnModificaConto(HTREEITEM item);
    void OnVisualizzaConto(HTREEITEM item);
    void OnEliminaConto(HTREEITEM item);
    void OnAggiungiSottoconto(HTREEITEM item);
    void OnModificaSottoconto(HTREEITEM item);
    void OnVisualizzaSottoconto(HTREEITEM item);
    void OnEliminaSottoconto(HTREEITEM item);

    // The popup menu of a node's type (its entries with their command ids as data), run at
    // the point; the chosen command runs on the node.
    void ShowPopupMenu(HTREEITEM item, const QPoint& globalPos);
    // What the popup menu of a node holds: command ids, 0 for the separator.
    static QList<int> MenuCommands(BYTE type);
    static QString MenuText(int command);
    void RunCommand(int command, HTREEITEM item);

signals:
    // The selected node changed (after its children were read).
    void nodeSelected();

protected:
    void OnSelChanged(HTREEITEM item) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void LoadRoot(HTREEITEM item);
    void LoadRaggruppamento(HTREEITEM item);
    void LoadContoLivello1(HTREEITEM item);
    // Reads the node's row again and rewrites its text; false when the row is gone.
    bool RefreshText(HTREEITEM item);
    // A new loaded node at the end of the parent, scrolled into view and selected.
    HTREEITEM AppendNode(HTREEITEM parent, const QString& text, long id, BYTE type, bool lastLevel);
    void ShowNode(HTREEITEM item);
    // Runs the account editor; the account's id after OK, else -1.
    long RunConto(int operation, long id, long idRaggruppamento, long idPadre, bool lockAll);
    long RunRaggruppamento(int operation, long id);
    void DeleteNode(HTREEITEM item, const QString& question);
    QWidget* Owner() const;

    long m_lIdPianoDeiConti = -1;
};
