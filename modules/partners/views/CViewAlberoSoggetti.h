#pragma once
// What the three partner explorers share (by initial and agent, by geography, by geography
// and sector): a form around one partner tree with four search fields (code, company name,
// VAT number, fiscal code), the agent filter and the search frame's commands.
//   search (F5):  all four empty: a message; the same four as the last search: the next hit;
//                 otherwise a new search. No (further) hit: "Ricerca terminata", also at every
//                 later press until a text changes. A code that is not a number is refused
//                 before any query.
//   reset (F8):   the search ends, the fields empty, the agent goes back to all agents and
//                 the tree is loaded again without the agent filter.
//   new (F2):     the partner editor with the document's relation; the new partner is shown
//                 in the tree and its card opened (request 1/1).
//   view, modify, double click: the card of the selected partner node; other nodes nothing.
//   delete (F6):  the shared partner deletion of the selected partner node.
//   print (F7):   the preview of the tree as it is expanded; ID_FILE_PRINT prints it.
// The relation is the document's module code (1 customers, 2 suppliers, else all).
#include "framework/search/CDorvoSearchFormView.h"
#include <memory>

class CBaseTreeCtrl;
class CPartnerTreeCriteria;
class CTreePrintView;
class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidgetItem;

class CViewAlberoSoggetti : public CDorvoSearchFormView {
    Q_OBJECT
    DECLARE_DYNAMIC(CViewAlberoSoggetti)
public:
    ~CViewAlberoSoggetti() override;

    void OnSetResizableLayout() override {}
    void OnEventInitForm() override;
    void OnEventLoad() override;
    void OnEventResetFilters() override;
    void OnEventNew() override;
    void OnEventUpdate() override { OnEventView(); }
    void OnEventView() override;
    void OnEventDelete() override;
    void OnEventPrint() override;
    void OnDestroy() override;
    bool OnCmdMsg(UINT nID) override;

    void OnSelchangeAgente();
    void OnDblclkTree(QTreeWidgetItem* item);

    // 1 customers, 2 suppliers, anything else all partners.
    long GetClienteFornitore() const;
    long GetIdAgente() const { return m_lIdAgente; }
    CBaseTreeCtrl* GetTree() const { return m_pTree; }
    CTreePrintView* GetPrintView() const { return m_printView.get(); }

    QLineEdit* m_editCodice;
    QLineEdit* m_editRagioneSociale;
    QLineEdit* m_editPartitaIva;
    QLineEdit* m_editCodiceFiscale;
    QLabel* m_lblAgente;
    QComboBox* m_comboAgente;

protected:
    // The form, its tree (of the type of a partner node `tipoAzienda`) and the ids of its
    // controls: tree, the four edits, agent label and combo.
    CViewAlberoSoggetti(UINT idd, CBaseTreeCtrl* tree, CPartnerTreeCriteria* criteria, BYTE tipoAzienda,
                        const int (&ids)[7]);

    // The tree's own operations.
    virtual bool Search() = 0;
    virtual bool SearchNext() = 0;
    virtual void SearchStop() = 0;
    virtual void InsertAzienda(long id) = 0;
    // Before the tree is bound: a tree's own settings.
    virtual void PreparaAlbero() {}

private:
    void Messaggio(const QString& text);
    void RicaricaRadice();

    CBaseTreeCtrl* m_pTree;
    CPartnerTreeCriteria* m_pCriteria;
    BYTE m_nTipoAzienda;
    std::unique_ptr<CTreePrintView> m_printView;
    // The texts of the last search, as the fields hold them.
    QString m_strCodice;
    QString m_strRagioneSociale;
    QString m_strPartitaIva;
    QString m_strCodiceFiscale;
    long m_lIdAgente = -1;
    // The last search found nothing more: the same texts give the message again.
    bool m_bTerminata = false;
    bool m_bCercato = false;
};

// An explorer over one tree type: the tree's search and insertion, forwarded. The tree's
// header is needed only where the explorer is constructed.
template <class Tree> class CViewAlberoSoggettiDi : public CViewAlberoSoggetti {
public:
    Tree* GetTreeCtrl() const { return m_Tree; }

protected:
    CViewAlberoSoggettiDi(UINT idd, Tree* tree, BYTE tipoAzienda, const int (&ids)[7])
        : CViewAlberoSoggetti(idd, tree, tree, tipoAzienda, ids), m_Tree(tree) {}

    bool Search() override { return m_Tree->Search(); }
    bool SearchNext() override { return m_Tree->SearchNext(); }
    void SearchStop() override { m_Tree->SearchStop(); }
    void InsertAzienda(long id) override { m_Tree->InsertAzienda(static_cast<unsigned int>(id)); }

    Tree* m_Tree;
};
