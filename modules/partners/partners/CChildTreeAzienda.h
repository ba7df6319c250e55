#pragma once
// The partner explorer pane: one partner as its information tree, with the commands that add,
// change and delete its branches, shipping addresses, contact channels and persons, change
// the partner itself through the partner editor, and reach its contacts (dial, e-mail, web,
// map search). The commands come from the context menu, the three button menus and the
// double click; each acts on the node it was opened on (the node in use).
#include "controls/TreeViewTypes.h"
#include "framework/dialogs/CDorvoChildDialog.h"
#include "partners/partners/CPopupMenu.h"
#include <QPersistentModelIndex>
#include <initializer_list>

class CInfoAziendaTreeCtrl;
class QPushButton;
class QTreeWidgetItem;

class CChildTreeAzienda : public CDorvoChildDialog, public CPopupMenuOwner {
    Q_OBJECT
    DECLARE_DYNCREATE(CChildTreeAzienda)
public:
    explicit CChildTreeAzienda(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CChildTreeAzienda() override;

    void SetAziendaID(long id) { m_lIdAzienda = id; }
    // "idAzienda" (long*): the partner, for the windows that create the pane by name.
    void SetVirtualProperty(const QString& name, void* value) override;

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventNew() override { return true; }
    bool OnEventUpdate() override { return true; }

    void OnPopupMenuCommand(UINT nID) override;

    // The context menu of the node at the point (tree viewport coordinates); nothing there:
    // no menu.
    void OnRclickChtreeazTree(const QPoint& pos);
    void OnDblclkChtreeazTree();
    void OnChtreeazAggiungi();
    void OnChtreeazModifica();
    void OnChtreeazElimina();

    void OnNuovoSede();
    void OnNuovoSedeSpedizione();
    void OnNuovoRecapito();
    void OnNuovoPersona();
    void OnModificaAzienda();
    void OnModificaSede();
    void OnModificaSedeSpedizione();
    void OnModificaRecapito();
    void OnModificaPersona();
    void OnEliminaSede();
    void OnEliminaSedeSpedizione();
    void OnEliminaRecapito();
    void OnEliminaPersona();
    void OnPopupComunicazioniTelefona();
    void OnPopupComunicazioniInviaEmail();
    void OnPopupComunicazioniVaiAUrl();
    void OnPopupComunicazioniCercaConGoogleMaps();
    void OnPopupComunicazioniNonDisponibile();

    CInfoAziendaTreeCtrl* GetTree() const { return m_Tree; }
    // The node the last menu or double click acted on; none once the tree lost it.
    HTREEITEM GetItemInUse() const;
    void SetItemInUse(HTREEITEM item) { Use(item); }
    QPushButton* m_btnAggiungi;
    QPushButton* m_btnModifica;
    QPushButton* m_btnElimina;

    // The configuration key of the map search address, and its default.
    static const QString kChiaveMappa;
    static const QString kMappaPredefinita;

Q_SIGNALS:
    // The partner was changed through the partner editor: the card view refreshes itself
    // (both values 0, as the card view's reload notice has them).
    void AggiornaScheda(int wParam, long lParam);

protected:
    // The value of the contact channel; empty when there is none (or on an error, shown).
    QString RicercaRecapito(long id);

private:
    void OnDestroy();
    // The node the pane acts on (null: none).
    void Use(HTREEITEM item);
    // The node in use when it is of one of the types; null otherwise.
    HTREEITEM InUse(std::initializer_list<BYTE> types) const;
    HTREEITEM TopAzienda() const;
    void TrackButtonMenu(QPushButton* button, int subMenu);
    // Runs the form (insert or modify) and reloads the partner after OK.
    template <class Form, class Setup> void RunForm(EDorvoWindowOperation operation, Setup setup);
    // Asks, then deletes the row of the node in use and removes the node.
    void Elimina(BYTE type, const QString& question, const QString& table);
    // The text after the node's last colon when something follows it, else empty.
    static QString DopoDuePunti(const QString& text);
    void Apri(const QString& url);

    CInfoAziendaTreeCtrl* m_Tree;
    CPopupMenu m_popup;
    long m_lIdAzienda = -1;
    HTREEITEM m_itemInUse = nullptr;
    QPersistentModelIndex m_indexInUse; // invalid once the node is removed
};
